/*
 * Answers whether the machine is online through the probe installed by setProbe or, when none is
 * set, by scanning the system's interfaces for a non-loopback one that is up, running and has an
 * IPv4 or IPv6 address.
 */
#include "platform/network_state.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace {

std::function<bool()>& probe()
{
    // One probe per process, empty until setProbe installs one.
    static std::function<bool()> installed;
    return installed;
}

bool systemOnline()
{
#ifdef Q_OS_UNIX
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return true;  // no answer is no reason to refuse the network
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
#else
    return true;
#endif
}

} // namespace

namespace NetworkState {

bool online()
{
    return probe() ? probe()() : systemOnline();
}

void setProbe(std::function<bool()> newProbe)
{
    probe() = std::move(newProbe);
}

} // namespace NetworkState
