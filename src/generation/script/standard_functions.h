#pragma once

class TCs2PascalScript;

// The functions every script sees through the unit "SYSTEM": string and
// character helpers, array length, conversions and a little arithmetic.
class StandardFunctions {
public:
    static void registerAll(TCs2PascalScript& script);
};
