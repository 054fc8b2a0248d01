#include "platform/system_resources.h"

#include <atomic>

namespace {
// -1: no override.
std::atomic<int> overridePercent{-1};
} // namespace

int SystemResources::freePercent()
{
    const int value = overridePercent.load();
    return value >= 0 ? value : Unmeasured;
}

void SystemResources::setOverride(int percent)
{
    overridePercent.store(percent < 0 ? 0 : percent);
}

void SystemResources::clearOverride()
{
    overridePercent.store(-1);
}
