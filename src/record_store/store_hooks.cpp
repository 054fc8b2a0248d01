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
