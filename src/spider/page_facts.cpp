#include "spider/page_facts.h"

#include "platform/core/html_tokenizer.h"
#include "platform/core/url_codec.h"
#include "spider/spider_url.h"

#include <algorithm>
#include <unordered_set>

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::string collapse(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : trim(text)) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The TITLE element's text: the tokenizer reports tags, not text, so the
// element is found in the bytes (outside comments and scripts is good enough
// for a head element).
bool findTitle(std::string_view page, std::string& title)
{
    const std::string lowered = SpiderUrl::lower(page.substr(0, std::min<size_t>(page.size(), 1 << 20)));
    size_t at = 0;
    while ((at = lowered.find("<title", at)) != std::string::npos) {
        const char next = at + 6 < lowered.size() ? lowered[at + 6] : '>';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r')
            break;
        at += 6;
    }
    if (at == std::string::npos)
        return false;
    const size_t open = lowered.find('>', at);
    if (open == std::string::npos)
        return false;
    size_t close = lowered.find("</title", open);
    if (close == std::string::npos)
        close = lowered.size();
    title = collapse(HtmlTokenizer::decodeEntities(page.substr(open + 1, close - open - 1)));
    return true;
}

bool hasToken(std::string_view list, std::string_view token)
{
    const std::string lowered = SpiderUrl::lower(list);
    size_t start = 0;
    while (start <= lowered.size()) {
        size_t end = lowered.find_first_of(" \t,", start);
        if (end == std::string::npos)
            end = lowered.size();
        if (std::string_view(lowered).substr(start, end - start) == token)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

void RobotsDirectives::add(std::string_view list)
{
    if (hasToken(list, "noindex") || hasToken(list, "none"))
        noindex = true;
    if (hasToken(list, "nofollow") || hasToken(list, "none"))
        nofollow = true;
}

void RobotsDirectives::addHeaders(const Http::Headers& headers, std::string_view productToken)
{
    const std::string token = SpiderUrl::lower(productToken);
    for (const auto& [name, value] : headers) {
        if (SpiderUrl::lower(name) != "x-robots-tag")
            continue;
        std::string_view v = trim(value);
        // "crawler: directives" binds only that crawler.
        const size_t colon = v.find(':');
        if (colon != std::string_view::npos) {
            const std::string who = SpiderUrl::lower(trim(v.substr(0, colon)));
            const bool isDirective = who.find_first_of(" ,") != std::string::npos || who == "unavailable_after";
            if (!isDirective) {
                if (who != token)
                    continue;
                v = v.substr(colon + 1);
            }
        }
        add(v);
    }
}

std::string RobotsDirectives::text() const
{
    if (noindex && nofollow)
        return "noindex, nofollow";
    return noindex ? "noindex" : nofollow ? "nofollow" : "";
}

std::string CanonicalFromLinkHeaders(const Http::Headers& headers)
{
    for (const auto& [name, value] : headers) {
        if (SpiderUrl::lower(name) != "link")
            continue;
        // A header may hold several links separated by commas outside <...>.
        size_t at = 0;
        while ((at = value.find('<', at)) != std::string::npos) {
            const size_t close = value.find('>', at);
            if (close == std::string::npos)
                break;
            size_t next = value.find('<', close);
            const std::string params = SpiderUrl::lower(value.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1));
            const size_t rel = params.find("rel=");
            if (rel != std::string::npos) {
                std::string_view relValue = std::string_view(params).substr(rel + 4);
                if (!relValue.empty() && relValue.front() == '"')
                    relValue = relValue.substr(1, relValue.find('"', 1) - 1);
                else
                    relValue = relValue.substr(0, relValue.find_first_of(";, "));
                if (hasToken(relValue, "canonical"))
                    return value.substr(at + 1, close - at - 1);
            }
            at = close;
        }
    }
    return {};
}

PageFacts PageFacts::read(std::string_view page, std::string_view charset, std::string_view productToken,
                          const std::function<bool()>& stop, bool* complete)
{
    static const std::vector<std::string> tagNames = {"a", "frame", "iframe", "meta", "link", "h1"};
    // Addresses the spider never reads; https is read like http.
    static const char* const dropped[] = {"file:", "mailto:", "ftp:", "news:", "javascript:"};
    PageFacts facts;
    if (complete)
        *complete = true;
    if (page.empty())
        return facts;
    facts.hasTitle = findTitle(page, facts.title);
    const std::string token = SpiderUrl::lower(productToken);
    std::unordered_set<std::string> seen;
    RobotsDirectives directives;
    std::vector<std::string> robotsTexts;
    auto addLink = [&](std::string value) {
        const std::string lowered = SpiderUrl::lower(value);
        for (const char* prefix : dropped)
            if (lowered.find(prefix) != std::string::npos)
                return;
        value = value.substr(0, value.find('\0'));
        // Bytes of another code page stay the page's bytes, escaped, instead
        // of turning into other characters on their way to the table.
        value = UrlCodec::escapeInvalidUtf8(value);
        if (value.empty() || !seen.insert(SpiderUrl::lower(value)).second)
            return;
        facts.links.push_back(std::move(value));
    };
    const HtmlTokenizer tokenizer(tagNames);
    const bool done = tokenizer.parse(
        page,
        [&](const HtmlTokenizer::Tag& tag) {
            if (stop && stop())
                return false;
            if (tag.name == "h1") {
                ++facts.h1Count;
            } else if (tag.name == "meta") {
                const HtmlTokenizer::Attribute* name = tag.attribute("name");
                const HtmlTokenizer::Attribute* content = tag.attribute("content");
                const HtmlTokenizer::Attribute* equiv = tag.attribute("http-equiv");
                if (name && content) {
                    const std::string n = SpiderUrl::lower(trim(name->value));
                    if (n == "description" && !facts.hasDescription) {
                        facts.hasDescription = true;
                        facts.description = collapse(content->value);
                    } else if (n == "robots" || n == token) {
                        robotsTexts.push_back(SpiderUrl::lower(trim(content->value)));
                    }
                } else if (equiv && content && SpiderUrl::lower(trim(equiv->value)) == "refresh") {
                    // "5; url=next.html": the page sends its reader on.
                    const std::string lowered = SpiderUrl::lower(content->value);
                    const size_t url = lowered.find("url=");
                    if (url != std::string::npos) {
                        std::string target(trim(std::string_view(content->value).substr(url + 4)));
                        if (target.size() >= 2 && (target.front() == '\'' || target.front() == '"'))
                            target = target.substr(1, target.size() - 2);
                        addLink(std::move(target));
                    }
                }
            } else if (tag.name == "link") {
                const HtmlTokenizer::Attribute* rel = tag.attribute("rel");
                const HtmlTokenizer::Attribute* href = tag.attribute("href");
                if (rel && href && facts.canonical.empty() && hasToken(rel->value, "canonical"))
                    facts.canonical = std::string(trim(href->value));
            } else {
                const HtmlTokenizer::Attribute* target = tag.attribute(tag.name == "a" ? "href" : "src");
                if (target)
                    addLink(target->value);
            }
            return true;
        },
        charset);
    if (complete)
        *complete = done;
    for (const std::string& text : robotsTexts) {
        if (!facts.robots.empty())
            facts.robots += ", ";
        facts.robots += text;
    }
    return facts;
}
