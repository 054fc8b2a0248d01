#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/http.h"

class CliContext;
class TMySimpleTable;

// Helpers the verbs share.

// A field of a row as text; empty when the table has no such field.
QString cell(TMySimpleTable& table, int row, const char* field);
// A comma-separated option as its trimmed, non-empty parts.
QStringList listOption(const CliContext& cli, const char* name);
// Runs the event loop until `done` says so; `onInterrupt` runs once at Ctrl+C.
void runUntil(const std::function<bool()>& done, const std::function<void()>& onInterrupt);
// Runs `work` (a blocking fetch given `abort`) on a worker thread while the
// event loop turns; Ctrl+C aborts it, so the verb stops within a moment.
// Returns false when Ctrl+C came.
bool runAbortable(const std::function<void()>& work, Http::Abort& abort);
