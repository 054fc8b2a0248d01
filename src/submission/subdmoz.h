#pragma once

#include "submission/category_page_client.h"
#include "submission/pattern_file.h"

#include <string>
#include <vector>

// Reads one category page of the first directory: its subcategories and, when
// the page links to a suggest page, the hidden form values a submission needs.
// The page layout comes from the pattern file, so a changed site needs a new
// file, not a new program. Open blocks: call it on a worker thread; Abort may
// be called from any thread.
class TSubdmoz {
public:
    static constexpr const char* kDefaultRoot = "https://curlie.org/";

    // Empty arguments: db/d001d.pdb of the program home and the default root.
    explicit TSubdmoz(std::string patternPath = {}, std::string root = {});

    void SetProxy(const std::string& host, int port, const std::string& user, const std::string& password);
    void Open(const std::string& address, const std::string& referer);
    // Stops the running download; the Open it interrupts ends with neither
    // subcategories nor a submittable category.
    void Abort();
    // Forgets an abort that came too late for the read it was meant for.
    void ResetAbort() { m_client.resetAbort(); }

    const std::string& Root() const { return m_root; }
    const std::string& CurrentUrl() const { return m_current; }

    std::vector<std::string> SubUrls;
    std::vector<std::string> SubNames;
    std::vector<std::string> Params;
    bool HasSubcategories = false;
    bool Submittable = false;
    bool Failed = false;

private:
    std::string download(const std::string& address, const std::string& referer);
    void findLinks(const std::string& region);
    std::string resolve(const std::string& address) const;
    void readParams(const std::string& page);
    std::string line(const char* label, int n) const { return m_patterns.Line(label, n); }

    TPatternFile m_patterns;
    std::string m_root;
    std::string m_current;
    CategoryPageClient m_client;
};
