#include "app/modal_flag.h"

#include <atomic>

namespace {
std::atomic<bool> g_modal{false};
std::atomic<int> g_guards{0};
} // namespace

void ModalFlag::set()
{
    g_modal.store(true);
}

void ModalFlag::clear()
{
    g_modal.store(false);
}

bool ModalFlag::isSet()
{
    return g_modal.load() || g_guards.load() > 0;
}

ModalFlag::Guard::Guard()
{
    ++g_guards;
}

ModalFlag::Guard::~Guard()
{
    --g_guards;
}
