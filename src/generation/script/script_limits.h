#pragma once

#include <cstddef>

// Bounds that keep a runaway script from exhausting memory or the stack; a
// script that reaches one stops with an error code instead.
struct ScriptLimits {
    std::size_t maxStringLength = 64u << 20;   // bytes; seRangeError beyond
    std::size_t maxArrayLength = 4u << 20;     // elements; seRangeError beyond
    int maxCallDepth = 256;                    // nested routine calls; seOutOfRange beyond
    int maxEvalDepth = 3000;                   // nested evaluation steps; seOutOfRange beyond
};
