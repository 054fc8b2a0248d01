#pragma once

// The pieces the report's HTML tables are made of; colours come from the
// report's style sheet (report.css).

#include <string>
#include <vector>

namespace report_html {

inline const char* const kBr = "\r\n";

inline std::string tableStart(const std::string& title, int columns, bool wide = false)
{
    return std::string("<table class=\"rt") + (wide ? " wide" : "") + "\">" + kBr + "<tr class=\"title\"><th colspan=\"" +
           std::to_string(columns) + "\">" + title + "</th></tr>" + kBr;
}

inline std::string headings(const std::vector<std::string>& names)
{
    std::string s = "<tr>";
    for (std::size_t k = 0; k < names.size(); ++k)
        s += std::string("<th class=\"") + (k % 2 ? "h2" : "h1") + "\">" + names[k] + "</th>";
    return s + "</tr>" + kBr;
}

inline std::string dataRow(int index, const std::vector<std::string>& cells)
{
    std::string s = std::string("<tr class=\"") + (index % 2 ? "r2" : "r1") + "\">";
    for (const std::string& cell : cells)
        s += "<td>" + (cell.empty() ? std::string("&nbsp;") : cell) + "</td>";
    return s + "</tr>" + kBr;
}

inline std::string closingBar(int columns)
{
    return "<tr class=\"title\"><td colspan=\"" + std::to_string(columns) + "\"></td></tr>" + kBr + "</table>" + kBr;
}

} // namespace report_html
