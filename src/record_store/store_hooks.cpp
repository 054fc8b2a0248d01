#include "record_store/store_hooks.h"

#include <cstdlib>
#include <utility>

namespace {
StoreHooks& hooksInstance()
{
    static StoreHooks hooks;
    return hooks;
}
} // namespace

StoreHooks& storeHooks()
{
    return hooksInstance();
}

void setStoreHooks(StoreHooks hooks)
{
    hooksInstance() = std::move(hooks);
}

void resetStoreHooks()
{
    hooksInstance() = StoreHooks{};
}

StoreHooks::Answer storePrompt(const std::string& text, StoreHooks::Kind kind, StoreHooks::Buttons buttons)
{
    const StoreHooks& hooks = hooksInstance();
    if (hooks.prompt)
        return hooks.prompt(text, kind, buttons);
    return buttons == StoreHooks::Buttons::Ok ? StoreHooks::Answer::Ok : StoreHooks::Answer::Cancel;
}

std::string storeText(const char* text, std::initializer_list<std::string_view> values)
{
    const StoreHooks& hooks = storeHooks();
    const std::string pattern = hooks.translate ? hooks.translate(text) : std::string(text);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out.append(*(values.begin() + index));
                ++i;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

void storeMessage(const std::string& text)
{
    storePrompt(text, StoreHooks::Kind::Information, StoreHooks::Buttons::Ok);
}

void storeExit(int code)
{
    const StoreHooks& hooks = hooksInstance();
    if (hooks.exitProgram) {
        hooks.exitProgram(code);
        return;
    }
    std::exit(code);
}

void storeReportToSupport(const std::string& text)
{
    const StoreHooks& hooks = hooksInstance();
    if (hooks.reportToSupport)
        hooks.reportToSupport(text);
}
