#pragma once

// The process-wide modal-window flag: set while any modal dialog, wizard or
// wait window of the program is shown; the scheduler starts no task while set.
class ModalFlag {
public:
    // For windows that set the flag when shown and clear it when closed.
    static void set();
    static void clear();
    // Set by set() or by any live Guard.
    static bool isSet();

    // Holds the flag for its lifetime. Guards are counted, so windows that
    // close in any order leave the flag set exactly while one is still open.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
};
