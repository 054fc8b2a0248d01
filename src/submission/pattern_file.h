#pragma once

#include <string>
#include <vector>

// A directory pattern file: plain text in sections, each a label line followed
// by numbered lines of markers. The database updater replaces these files, so
// each lookup reads the file afresh.
class TPatternFile {
public:
    explicit TPatternFile(std::string path);

    // Line n (1-based) after the line that equals `label` exactly. When the
    // label is missing, or fewer lines follow, the last line of the file is
    // what was read last and is returned; an unreadable file gives "".
    std::string Line(const std::string& label, int n) const;

    const std::string& path() const { return m_path; }

    // Splits text into lines without their CR/LF ends.
    static std::vector<std::string> splitLines(const std::string& text);

private:
    std::string m_path;
};
