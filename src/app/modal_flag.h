#pragma once

// The process-wide modal-window flag: set while any modal dialog, wizard or
// wait window of the program is shown; the scheduler starts no task while set.
class ModalFlag {
public:
    static void set();
    static void clear();
    static bool isSet();

    // Sets the flag for its lifetime and restores the previous value after,
    // so nested dialogs do not clear it under an outer one.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        bool m_previous;
    };
};
