#pragma once

#include <functional>

// Whether the machine is on a network at all: an interface other than the
// loopback is up and has an address. The one answer the windows show and the
// jobs that need the network ask, so an indicator and a status text never
// disagree.
namespace NetworkState {

bool online();
// Tests replace the probe; an empty one restores the system's.
void setProbe(std::function<bool()> probe);

} // namespace NetworkState
