#pragma once

#include "platform/http.h"

#include <QtGlobal>
#include <functional>
#include <string>
#include <vector>

// Link popularity: how many pages an engine knows that link to (or mention)
// a site, cut out of the engine's answer page by text markers.
struct TLinkageEngine {
    std::string name;
    std::string url; // "[domain]" stands for the site
    std::string bef; // marker before the count, or "lead-in/%20marker"
    std::string aft; // marker after the count
    std::string ini; // start marker (may be empty)
};

class LinkageCheck {
public:
    static constexpr const char* kAccept = "text/html, image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    // The status texts are marked for the window, which translates them
    // under kContext; the command line prints them as they are.
    static constexpr const char* kContext = "LinkageCheck";
    static constexpr const char* kGettingResults = QT_TRANSLATE_NOOP("LinkageCheck", "Getting results...");
    // The engine gave no page to count (no connection, a time-out, an error
    // status, a page over the size limit): no count and no verdict.
    static constexpr const char* kNoAnswer = QT_TRANSLATE_NOOP("LinkageCheck", "Engine did not answer");

    // Every "[domain]" replaced by the site text exactly as typed.
    static std::string QueryUrl(const std::string& url, const std::string& site);
    // The count text cut out of a page (empty when a marker is missing).
    static std::string CountText(const std::string& page, const std::string& bef, const std::string& aft,
                                 const std::string& ini);
    // The count: "." and "," removed, a whole number or 0.
    static long long Count(const std::string& page, const std::string& bef, const std::string& aft,
                           const std::string& ini);
    // "Get Help Fast! " ... "You Rule!" (trailing blanks kept).
    static const char* Verdict(long long count);
    // Proxy values as the system row holds them.
    struct Proxy {
        std::string host, port, user, password;
    };
    struct Fetched {
        bool ok = false;     // a 2xx page arrived whole
        std::string page;
        std::string error;   // why not, for the user
    };
    // GET of the address, blocking, within the HTTP layer's page cap and
    // time-outs; `abort` ends it at once.
    static Fetched Fetch(const std::string& address, const Proxy& proxy, Http::Abort* abort = nullptr);
    // The engines of db/linkage.pdb in file order (decoded to a temporary
    // file beside it that is deleted again); false when it cannot be read.
    static bool LoadEngines(const std::string& encodedFile, std::vector<TLinkageEngine>& engines);
};
