#include "record_store/program_dir.h"

namespace {
std::string g_programDir;
}

void SetProgramDir(std::string dir)
{
    for (char& c : dir) {
        if (c == '\\')
            c = '/';
    }
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    g_programDir = std::move(dir);
}

const std::string& ProgramDir()
{
    return g_programDir;
}
