#pragma once

#include <string>
#include <vector>

// The reports the generator offers, by their index in "Available Reports".
enum class ReportKind { Full = 0, LastSubmission = 1, Ranking = 2, ProjectData = 3, Promotional = 4 };

struct ReportKindInfo {
    const char* entry;        // list entry
    const char* textTemplate; // in reports/
    const char* textOutput;   // in the target folder
    const char* subject;      // e-mail subject
    const char* description;
    std::vector<std::string> fixedPages; // HTML pages before the rh pages
    bool rhPages;
};

const ReportKindInfo& reportKindInfo(ReportKind kind);
// The context under which the report page translates the entries and descriptions.
inline constexpr const char* kReportKindContext = "ReportKind";
inline constexpr int kReportKindCount = 5;

// The person and client the report is for (the report page's fields).
struct ReportSettings {
    std::string companyName;
    std::string companyUrl;
    std::string logoFile;
    std::string clientName;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string phone;
    std::string clientUrl;
};
