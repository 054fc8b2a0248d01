#pragma once

#include "submission/category_page_client.h"
#include "submission/pattern_file.h"

#include <stdexcept>
#include <string>
#include <vector>

// Reads one category page of the second directory (sites laid out like it):
// its subcategories and, when the category takes suggestions, the form values
// of its suggest page. Markers come from the pattern file. Open blocks: call it
// on a worker thread; Abort may be called from any thread.
class TSubyahoo {
public:
    static constexpr const char* kDefaultHome = "https://botw.org/";

    // A category page that could not be read; the text says why.
    class DownloadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Empty arguments: db/d001y_new.pdb of the program home and the default home.
    explicit TSubyahoo(std::string patternPath = {}, std::string home = {});

    void SetProxy(const std::string& host, int port, const std::string& user, const std::string& password);
    // Throws DownloadError when the category page itself cannot be read.
    void Open(const std::string& address, const std::string& referer);
    void Abort();
    // Forgets an abort that came too late for the read it was meant for.
    void ResetAbort() { m_client.resetAbort(); }

    const std::string& Home() const { return m_home; }
    const std::string& BaseUrl() const { return m_base; }

    std::vector<std::string> SubUrls;
    std::vector<std::string> SubNames;
    std::vector<std::string> Params;
    bool HasSubcategories = false;
    bool Submittable = false;
    bool Failed = false;

    // The address links of `page` (read from `address`) are resolved against:
    // the page's <base href>, else the page's own folder.
    static std::string baseOf(const std::string& page, const std::string& address);
    // A link resolved against a base: "/x" goes under the base's host, anything
    // else is appended to the base.
    static std::string resolve(const std::string& base, const std::string& link);

private:
    // Returns false (and sets Failed) when the download failed; `error` says why.
    bool download(const std::string& address, const std::string& referer, std::string& body, std::string& error);
    void findLinks(const std::string& region, const char* label);
    void readParams(const std::string& page);
    std::string line(const char* label, int n) const { return m_patterns.Line(label, n); }

    TPatternFile m_patterns;
    std::string m_home;
    std::string m_base;
    CategoryPageClient m_client;
};
