// `zephlon`: the entry point a user starts. A verb runs here, in a process
// that loads no widget library; without a verb the window program beside it
// (zephlon.bin) takes over the process, with the same arguments.
#include "cli/cli.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Set for the window program: an entry point started by it again (a program
// update that put the wrong file in its place) stops instead of looping.
constexpr const char* kHandedOver = "ZEPHLON_WINDOW_HANDOVER";

int startWindowProgram(char* argv[])
{
    char self[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = size > 0 ? std::string(self, static_cast<size_t>(size)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + "zephlon.bin";
    if (std::getenv(kHandedOver) == nullptr) {
        setenv(kHandedOver, "1", 1);
        execv(path.c_str(), argv);
        std::fprintf(stderr, "Cannot start the window program %s: %s.\n", path.c_str(), std::strerror(errno));
    } else {
        std::fprintf(stderr, "The window program %s is not the window program (it started this entry point again).\n",
                     path.c_str());
    }
    std::fputs("Every job also runs without a window: zephlon VERB (see: zephlon --help).\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!IsCliInvocation(argc, argv))
        return startWindowProgram(argv);
    return RunCli(argc, argv);
}
