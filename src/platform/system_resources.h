#pragma once

// Percentage of free system resources. Current systems keep no such measure,
// so the answer is a fixed, comfortable value; tests set their own.
class SystemResources {
public:
    static constexpr int Unmeasured = 90;

    static int freePercent();
    static void setOverride(int percent);
    static void clearOverride();
};
