#pragma once

#include <functional>

// Ends the program at once (no saving). Tests install a hook that records the
// request instead, and the caller then returns normally.
class AppExit {
public:
    static void request(int code);
    static void setHook(std::function<void(int)> hook);
    static void resetHook();
};
