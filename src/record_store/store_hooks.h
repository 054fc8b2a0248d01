#pragma once

#include "platform/core/translation_mark.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The store's texts are marked with QT_TRANSLATE_NOOP("TableStore", ...) and
// are templates with %1, %2 ... for their values.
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
    // Translates a text template (context "TableStore"); may stay empty.
    std::function<std::string(const char* text)> translate;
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
// A text template, translated when a translator is installed, with %1..%9
// replaced by the values in one pass (a value's own "%1" stays as it is).
std::string storeText(const char* text, std::initializer_list<std::string_view> values = {});
void storeExit(int code);
void storeReportToSupport(const std::string& text);
