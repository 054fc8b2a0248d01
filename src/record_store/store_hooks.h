#pragma once

#include <functional>
#include <string>

// The record store reaches the user only through these hooks. The application
// installs window-based ones at start-up; tests and tools install scripted ones.
// With no prompt installed every question gets its safe answer (Cancel; Ok for
// a plain message).
struct StoreHooks {
    enum class Kind { Information, Warning, Error };
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    // Shows a message box and returns the button pressed.
    std::function<Answer(const std::string& text, Kind kind, Buttons buttons)> prompt;
    // Processes pending window messages once (used while Append waits for
    // another handler to finish its edit).
    std::function<void()> pump;
    // Ends the program at once; std::exit when not installed. A hook that
    // returns (tests) lets the caller return normally.
    std::function<void(int code)> exitProgram;
    // Sends an error report to support; may stay empty.
    std::function<void(const std::string& text)> reportToSupport;
    // The user's decimal separator, used when a real number is written as text.
    char decimalSeparator = '.';
};

// The hooks in force; change members in place or replace the whole set.
StoreHooks& storeHooks();
void setStoreHooks(StoreHooks hooks);
void resetStoreHooks();

// Calls used inside the store, each falling back to the safe default.
StoreHooks::Answer storePrompt(const std::string& text, StoreHooks::Kind kind,
                               StoreHooks::Buttons buttons = StoreHooks::Buttons::Ok);
void storeMessage(const std::string& text);
void storeExit(int code);
void storeReportToSupport(const std::string& text);
