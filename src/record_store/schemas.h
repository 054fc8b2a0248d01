#pragma once

#include "record_store/meta_record.h"

#include <string>
#include <string_view>

// The built-in schema of a table by its name ("project" for the project
// table), matched without regard to case; null for an unknown name.
const TMetaRecord* BuiltInSchema(std::string_view tableName);

// Writes an empty table file (counter 1, no records) with the built-in
// schema of the named table as dir + lower-case name + ".pdb". An unknown
// name shows "ERROR! Unknown table <lower-case name>" and writes nothing.
// Returns whether the file was written.
bool CreateTableFile(std::string_view tableName, const std::string& dir);

// ASCII lower case, other bytes kept.
std::string LowerCaseAscii(std::string_view text);
