#pragma once

#include <string>
#include <string_view>
#include <vector>

// The address rules of the crawl: how a URL is split, what the page directory
// and site base of a page are, how a link becomes absolute and which links
// look like pages. Pure functions on bytes, so the rules can be tried alone.
class SpiderUrl {
public:
    struct Parts {
        std::string proto;
        std::string user;
        std::string password;
        std::string host;
        std::string port;
        std::string path;
    };

    // The page a link sits on: its site base ("http://host:port") and its
    // directory (up to and including the last separator).
    struct Context {
        std::string base;
        std::string dir;
    };

    // Splits a URL the way the old HTTP client's parser did: "proto://" only
    // when "://" occurs, "/x" and "http:x" as paths, and everything before the
    // first "/" or "?" otherwise taken as user, password, host and port.
    static Parts parse(std::string_view url);
    static Context context(std::string_view url);

    // How an error line starts; the URL follows.
    static constexpr std::string_view kErrorLinePrefix = "URL with error: ";

    // The parent of a directory URL, or "!" + url when it has no parent; then
    // `error` (when given) gets the error line.
    static std::string prevUrl(std::string_view url, std::string* error);
    // Makes a link absolute against its page; `errors` gets one line for
    // every "../" step that found no parent.
    static std::string resolve(std::string link, const Parts& linkParts, const Context& page,
                               const std::vector<std::string>& extensions, std::vector<std::string>* errors);
    // True when the link looks like a page for one of the extensions.
    static bool isPage(std::string_view link, const Parts& linkParts, const std::vector<std::string>& extensions);

    // `text` ends with "." + ext and holds it only there (case as written).
    static bool endsWithOnlyExtension(std::string_view text, std::string_view ext);
    static std::string lower(std::string_view text);
    static bool startsWithNoCase(std::string_view text, std::string_view prefix);
    // The address with "http://" put in front when it names no scheme.
    static std::string withScheme(std::string_view url);

    // One spelling per address, so a page is listed once: the fragment goes,
    // scheme and host are lower-cased, a default port (80, 443) goes, an empty
    // path becomes "/"; with `dropTracking` the parameters that only tell
    // where a visitor came from (utm_*, gclid, fbclid) go too. Anything but an
    // http(s) address comes back as it was.
    static std::string normalize(std::string_view url, bool dropTracking);
    // "http://host[:port]" of an absolute address, lower-cased; empty if none.
    static std::string origin(std::string_view url);
    // What follows the origin ("/" at least), the query included.
    static std::string pathAndQuery(std::string_view url);
    // Makes `location` (a Location header, a canonical link) absolute
    // against the address it was found on, as a browser resolves a reference.
    static std::string resolveReference(std::string_view base, std::string_view location);
};
