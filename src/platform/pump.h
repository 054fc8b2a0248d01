#pragma once

#include <functional>

// Processes pending window messages, so long work on the main thread keeps the
// window live. Tests may replace the handler.
class Pump {
public:
    static void processEvents();
    static void setHandler(std::function<void()> handler);
    static void resetHandler();
};
