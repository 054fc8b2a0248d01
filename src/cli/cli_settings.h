#pragma once

#include <QString>

class CliContext;

// Where a verb takes a password from when the variable is set; otherwise one
// line of standard input (typed unseen on a terminal).
inline constexpr const char* kCliPasswordVariable = "ZEPHLON_PASSWORD";

// Reads a password for the setting `name`; false with the message written when
// none came.
bool CliReadPassword(const QString& name, QString* out);

// `project show NAME [--raw]`, `project set NAME NAME=VALUE... [PASSWORD-NAME]`
// and `settings [set NAME=VALUE... [PASSWORD-NAME]]`.
int CliProjectShow(CliContext& cli, const QString& name);
int CliProjectSet(CliContext& cli, const QString& name);
int CliSettings(CliContext& cli);
