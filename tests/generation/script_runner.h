#pragma once

#include "generation/template_host.h"

#include <string>

// Runs one program through a report-style host and keeps what it wrote and
// how it ended.
struct ScriptOutcome {
    std::string output;
    int code = 0;
    int position = -1;
};

inline ScriptOutcome runProgram(const std::string& program)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.runScript(program);
    return {host.output(), host.script().errorCode(), host.script().errorPosition()};
}
