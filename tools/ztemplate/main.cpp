// ztemplate: expands a template the way the generators do, for template
// authors. Usage: ztemplate [--doorway] [--define NAME=TEXT]... FILE
// The result goes to standard output, the run log to standard error.

#include "generation/template_host.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::cerr << "usage: ztemplate [--doorway] [--define NAME=TEXT]... FILE\n"
                 "  Expands the script blocks of FILE with the standard functions, WRITE, WRITELN\n"
                 "  and each NAME (a function without parameters returning TEXT).\n"
                 "  --doorway  doorway page conventions (line feed + carriage return)\n";
    return 2;
}

bool validName(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool doorway = false;
    std::vector<std::pair<std::string, std::string>> defines;
    std::string file;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--doorway") {
            doorway = true;
        } else if (arg == "--define" || arg.rfind("--define=", 0) == 0) {
            std::string definition;
            if (arg == "--define") {
                if (++k >= argc)
                    return usage();
                definition = argv[k];
            } else {
                definition = arg.substr(9);
            }
            const std::size_t eq = definition.find('=');
            const std::string name = definition.substr(0, eq);
            if (eq == std::string::npos || !validName(name)) {
                std::cerr << "ztemplate: bad definition '" << definition << "' (expected NAME=TEXT)\n";
                return 2;
            }
            defines.emplace_back(name, definition.substr(eq + 1));
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage();
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty())
        return usage();

    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad()) {
        std::cerr << "ztemplate: cannot read '" << file << "'\n";
        return 1;
    }

    TemplateHost host(doorway ? TemplateHost::LineBreak::LfCr : TemplateHost::LineBreak::CrLf);
    host.setLogStyle(doorway ? TemplateHost::LogStyle::EveryRun : TemplateHost::LogStyle::FailuresOnly);
    host.addWriteFunctions();
    for (const auto& [name, value] : defines) {
        host.addFunction("8 " + name, [value = value](ScriptCall& call) {
            call.setResultString(value);
            return 0;
        });
    }
    const std::string result = host.expand(text.str());
    std::cout.write(result.data(), static_cast<std::streamsize>(result.size()));
    std::cout.flush();
    for (const std::string& line : host.log())
        std::cerr << line << '\n';
    return 0;
}
