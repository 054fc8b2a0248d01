#include "app/modal_flag.h"

#include <atomic>

namespace {
std::atomic<bool> g_modal{false};
}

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
    return g_modal.load();
}

ModalFlag::Guard::Guard() : m_previous(g_modal.exchange(true)) {}

ModalFlag::Guard::~Guard()
{
    g_modal.store(m_previous);
}
