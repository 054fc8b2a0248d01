// Feeds arbitrary templates and scripts to the template host. The first byte
// picks the host's conventions and whether the rest is a template or a whole
// script. A step budget (through the cancel request) bounds endless loops;
// small limits bound memory. Errors must come back as codes and positions.

#include "generation/template_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kStepBudget = 20000;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    TemplateHost host((mode & 1) ? TemplateHost::LineBreak::LfCr : TemplateHost::LineBreak::CrLf);
    host.setLogStyle((mode & 2) ? TemplateHost::LogStyle::EveryRun : TemplateHost::LogStyle::FailuresOnly);
    host.setMaxOutputLength(1 << 20);
    ScriptLimits limits;
    limits.maxStringLength = 1 << 16;
    limits.maxArrayLength = 1 << 12;
    host.script().setLimits(limits);
    host.addWriteFunctions();
    host.addFunction("8 GETTITLE", [](ScriptCall& call) {
        call.setResultString("Title");
        return 0;
    });
    host.addFunction("8 ECHO S 8 I 6", [](ScriptCall& call) {
        call.setResultString(call.paramString(0).substr(0, 64) + std::to_string(call.paramInt(1)));
        return 0;
    });
    host.addFunction("0 SWAPSTR !A 8 !B 8", [](ScriptCall& call) {
        std::swap(call.paramRef(0).s, call.paramRef(1).s);
        return 0;
    });
    int steps = 0;
    host.script().setStatementCallback([&steps](TCs2PascalScript& script) {
        if (++steps > kStepBudget)
            script.requestCancel();
        return 0;
    });

    if (mode & 4) {
        const bool ok = host.runScript(text);
        const int code = host.script().errorCode();
        const int position = host.script().errorPosition();
        check(ok == (code == 0));
        check(ok ? position == -1 : position >= 0 && static_cast<std::size_t>(position) <= text.size());
    } else {
        host.expand(text);
    }
    return 0;
}
