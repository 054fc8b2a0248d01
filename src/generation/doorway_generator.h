#pragma once

#include "generation/generation_error.h"
#include "generation/template_host.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What the doorway generator works from: the fields of its page.
struct DoorwayInputs {
    std::string author;
    std::string title;
    std::string company;
    std::string description;
    std::vector<std::string> keywords;
    std::vector<std::string> phrases;
    std::string textBeforeUrl;
    std::string siteUrl;
    std::string doorwayUrl;
    int count = 1;
    bool upload = false;
    std::string localPath;
    bool addToSubmission = true;
};

// Writes doorway pages: each page is a copy of a template (used in turn from a
// random start) whose "<<!filename:expr>>" directive names the file and whose
// script blocks are expanded with the generator's host functions.
//
// A run is two passes over the pages (names first, so that every page can link
// to the others), then the pages are saved and their URLs handed on. The
// caller drives the progress display and the cancel test through Progress.
class DoorwayGenerator {
public:
    static constexpr const char* kDirectivePattern = "<<!(\\w+):(([^>]|[^>]>|>[^>])*)>>";
    static constexpr int kMaxCount = 9999;
    // Shown once before pages are generated, by every front end.
    static constexpr const char* kSpamPolicyContext = "DoorwayPolicy";
    static constexpr const char* kSpamPolicyNote = QT_TRANSLATE_NOOP(
        "DoorwayPolicy",
        "Search engines treat doorway pages as spam. Google Search's published spam policies (the section "
        "\"Doorways\") describe them as many similar pages made to rank for variations of a search query that lead "
        "visitors on to another page instead of helping them. A site that uses them can rank lower or be dropped "
        "from the search results altogether. Generate only pages a visitor would want: real landing pages with "
        "your own content, one for each real topic.");

    // Reads the template names ("*.tst" in the folder, sorted) once and seeds
    // the random generator once.
    explicit DoorwayGenerator(std::string templatesDir, std::uint32_t seed = std::random_device{}());

    // Uses only this one template file instead of the folder's.
    void useTemplateFile(const std::string& path);

    DoorwayInputs& inputs() { return m_in; }
    const DoorwayInputs& inputs() const { return m_in; }
    const std::vector<std::string>& templateNames() const { return m_templateNames; }
    const std::string& templatesDir() const { return m_templatesDir; }
    TemplateHost& host() { return m_host; }

    enum class Check { Ok, NoTemplates, NoDirectory };
    // The checks before a run; puts the scheme on the URLs and a final "/" on
    // the doorway folder URL first.
    Check prepare();

    struct Progress {
        std::function<void(int)> setMaximum;
        std::function<void(int)> advance;
        // True once the user has cancelled; tested before every page.
        std::function<bool()> cancelled;
    };
    // Builds the pages in memory. False when cancelled (nothing to save) or a
    // template could not be read (error()).
    bool run(const Progress& progress);

    const std::vector<std::string>& pages() const { return m_pages; }
    const std::vector<std::string>& fileNames() const { return m_fileNames; }
    // Doorway folder URL + file name of each page.
    std::vector<std::string> pageUrls() const;
    // Writes every page into `dir` (a final separator is added) with CR LF
    // line ends. False with error() at the first page that fails.
    bool savePages(const std::string& dir);
    const std::string& error() const { return m_error; }
    // The same failure as message template and file, for a translated message.
    const GenerationError& failure() const { return m_failure; }
    const std::vector<std::string>& log() const { return m_host.log(); }

    // A page's text as saved: lines split at CR, LF or CR LF, each ended by CR LF.
    static std::string fileText(const std::string& page);
    // The file-name base: letters, digits, "_" and "-" of the name, at most
    // 100 of them, or "dwPage".
    static std::string fileNameBase(const std::string& currentFileName);

private:
    void registerFunctions();
    // The two passes over the pages; throws Regex::Error from the patterns.
    bool expandPages(std::size_t n, const Progress& progress);
    std::string randomPick(const std::vector<std::string>& list);
    std::string randomPicks(const std::vector<std::string>& list, std::int64_t count, const std::string& separator);
    std::string uniqueFileName(const std::string& base);
    void fail(const char* text, std::string subject = {});

    std::string m_templatesDir;
    std::vector<std::string> m_templateNames;
    DoorwayInputs m_in;
    TemplateHost m_host;
    std::mt19937 m_random;

    std::vector<std::string> m_pages;
    std::vector<std::string> m_fileNames;
    std::unordered_set<std::string> m_takenNames;
    std::unordered_map<std::string, int> m_nextSuffix;
    std::size_t m_current = 0;
    std::string m_currentFileName;
    // Names compared without regard to case.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, NoCase> m_vars;
    std::string m_error;
    GenerationError m_failure;
};
