#pragma once

#include <stdexcept>
#include <string>

// A table file that cannot be parsed. Carries the file's path beside the message.
class EPDBFile : public std::logic_error {
public:
    EPDBFile(const std::string& message, std::string path) : std::logic_error(message), m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
