#include "platform/app_exit.h"

#include <cstdlib>

namespace {
std::function<void(int)>& hook()
{
    static std::function<void(int)> h;
    return h;
}
}

void AppExit::request(int code)
{
    if (hook()) {
        hook()(code);
        return;
    }
    std::exit(code);
}

void AppExit::setHook(std::function<void(int)> h)
{
    hook() = std::move(h);
}

void AppExit::resetHook()
{
    hook() = nullptr;
}
