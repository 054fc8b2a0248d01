#include "platform/pump.h"

#include <QCoreApplication>

namespace {
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
}

void Pump::processEvents()
{
    if (handler()) {
        handler()();
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void Pump::setHandler(std::function<void()> h)
{
    handler() = std::move(h);
}

void Pump::resetHandler()
{
    handler() = nullptr;
}
