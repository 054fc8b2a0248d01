#pragma once

#include <string>
#include <string_view>

class TMySimpleTable;

// Keeps a one-field assignment table (classes, engines, page types, ranking
// engines of a project) in step with one checked entry: a checked id missing
// from the table is appended, an unchecked one present is deleted.
void SetAssigned(TMySimpleTable& table, std::string_view field, const std::string& id, bool checked);
