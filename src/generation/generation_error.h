#pragma once

#include "platform/core/translation_mark.h"

#include <string>

// Why a generator stopped: an English message with "%1" standing for the file
// it is about. The windows look the message up in the language module under
// kContext and put the file in; message() is the English text.
struct GenerationError {
    static constexpr const char* kContext = "GenerationError";

    const char* text = nullptr; // marked with QT_TRANSLATE_NOOP("GenerationError", ...)
    std::string subject;

    bool empty() const { return text == nullptr; }
    std::string message() const
    {
        if (!text)
            return {};
        std::string out = text;
        const std::size_t at = out.find("%1");
        if (at != std::string::npos)
            out.replace(at, 2, subject);
        return out;
    }
};
