#pragma once

#include <string>

// The program directory (the program home) under which "db/" lies. Set by
// the application at start-up; always ends with '/' once set.
void SetProgramDir(std::string dir);
const std::string& ProgramDir();
