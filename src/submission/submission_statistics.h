#pragma once

#include <string>
#include <string_view>
#include <vector>

class TMySimpleTable;

// The statistics of a submission run read off lnk_stat: one line per result
// (full view) or one line per URL and status with the summed RealCount
// (summary view). Shared by the statistics window and the command line.
class TSubmissionStatistics {
public:
    enum class View { Full, Summary };
    struct Line {
        int url = 0;     // index into the run's URLs
        int status = -1; // submission code 0..3, -1 for a text of its own
        std::string engine;
        std::string statusText;
        double date = 0;
        long long count = 0;
        std::string reason; // why a result failed or was skipped (full view)
    };

    // Each engine id in single quotes, joined by ", ".
    static std::string EngineFilter(const std::vector<std::string>& engineIds);
    // Parallel to the engine ids: each engine's HOMEURL, empty when unknown.
    static std::vector<std::string> HomeUrls(const std::vector<std::string>& engineIds, TMySimpleTable* engines);
    // The lines of the run: rows whose LastSub is "true", whose ENGINE_ID occurs
    // in the filter text and whose LINK_ID is one of the run's link ids.
    static std::vector<Line> Lines(View view, const std::vector<std::string>& urls,
                                   const std::vector<std::string>& linkIds, const std::string& engineFilter,
                                   TMySimpleTable* status);

    // "Registered" 0, "Failed Registration" 1, "Server Error" 2, "Skipped" 3, else -1.
    static int StatusCode(std::string_view status);
    // The stored status text as the statistics show it.
    static std::string ShownStatus(const std::string& status);
    static std::vector<std::string> Captions(View view);
    // A cell's text as bytes (what the list shows and the export writes).
    static std::string Cell(View view, const Line& line, const std::vector<std::string>& urls, int column);
};
