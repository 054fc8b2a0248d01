#include "submission/pattern_file.h"

#include <fstream>
#include <iterator>

TPatternFile::TPatternFile(std::string path) : m_path(std::move(path)) {}

std::vector<std::string> TPatternFile::splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string TPatternFile::Line(const std::string& label, int n) const
{
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty())
        return {};
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != label)
        ++i;
    if (i == lines.size())
        return lines.back();
    const std::size_t target = i + static_cast<std::size_t>(n < 0 ? 0 : n);
    return target < lines.size() ? lines[target] : lines.back();
}
