#pragma once

#include <string_view>

// The rules every project name passes, typed, imported or read from the
// project table (blanks around it aside), before it names a folder: not
// empty, no "..", no final ".", no control byte, none of / \ < > : " | ? *,
// no device name (CON, COM1 ...). TProjectTable::ProjectFolder gives no
// folder for a name that fails them, so a crafted table never leads a path
// outside the projects folder.
bool SafeProjectName(std::string_view name);
