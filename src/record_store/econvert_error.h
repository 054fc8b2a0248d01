#pragma once

#include <stdexcept>
#include <string>

// Text that should have been a number (a table file's counter or count line).
class EConvertError : public std::invalid_argument {
public:
    explicit EConvertError(const std::string& text)
        : std::invalid_argument("'" + text + "' is not a valid integer value")
    {
    }
};
