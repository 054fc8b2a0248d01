#include "generation/doorway_generator.h"

#include "platform/core/regex.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "https://" counts as a scheme too: putting "http://" before it would break the address.
std::string withScheme(const std::string& url)
{
    if (url.find("http://") != std::string::npos || url.find("https://") != std::string::npos)
        return url;
    return "http://" + url;
}

std::string withFinalSlash(std::string url)
{
    url = trimmed(url);
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

bool readFile(const fs::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const std::string kRedirectLines[] = {"<script language=\"JavaScript\">", "bName=navigator.appName;",
                                      "if(bName==\"Netscape\")"};

} // namespace

bool DoorwayGenerator::NoCase::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

DoorwayGenerator::DoorwayGenerator(std::string templatesDir, std::uint32_t seed)
    : m_templatesDir(std::move(templatesDir)), m_host(TemplateHost::LineBreak::LfCr), m_random(seed)
{
    m_host.setLogStyle(TemplateHost::LogStyle::EveryRun);
    std::error_code ec;
    for (fs::directory_iterator it(m_templatesDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".tst" && it->is_regular_file(ec))
            m_templateNames.push_back(p.filename().string());
    }
    std::sort(m_templateNames.begin(), m_templateNames.end());
    registerFunctions();
}

void DoorwayGenerator::useTemplateFile(const std::string& path)
{
    const fs::path p(path);
    m_templatesDir = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    m_templateNames = {p.filename().string()};
}

std::string DoorwayGenerator::randomPick(const std::vector<std::string>& list)
{
    if (list.empty())
        return {};
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(m_random)];
}

std::string DoorwayGenerator::randomPicks(const std::vector<std::string>& list, std::int64_t count,
                                          const std::string& separator)
{
    std::string out;
    if (count <= 0 || list.empty())
        return out;
    for (std::int64_t k = 0; k < count; ++k) {
        if (k)
            out += separator;
        out += randomPick(list);
    }
    return out;
}

void DoorwayGenerator::registerFunctions()
{
    TemplateHost& h = m_host;
    h.addWriteFunctions();
    h.addEscapeFunctions();
    auto text = [this](std::string DoorwayInputs::*field) {
        return [this, field](ScriptCall& call) {
            call.setResultString(m_in.*field);
            return 0;
        };
    };
    h.addFunction("8 GETCOMPANY", text(&DoorwayInputs::company));
    h.addFunction("8 GETDESCRIPTION", text(&DoorwayInputs::description));
    h.addFunction("8 GETAUTHOR", text(&DoorwayInputs::author));
    h.addFunction("8 GETTITLE", text(&DoorwayInputs::title));
    h.addFunction("8 GETRANDOMPHRASE", [this](ScriptCall& call) {
        call.setResultString(randomPick(m_in.phrases));
        return 0;
    });
    h.addFunction("8 GETRANDOMKEYWORD", [this](ScriptCall& call) {
        call.setResultString(randomPick(m_in.keywords));
        return 0;
    });
    // Every key phrase in turn, for a page that shows the project's own text.
    h.addFunction("6 GETPHRASECOUNT", [this](ScriptCall& call) {
        call.setResultInt(static_cast<std::int64_t>(m_in.phrases.size()));
        return 0;
    });
    h.addFunction("8 GETPHRASE I 6", [this](ScriptCall& call) {
        const std::int64_t k = call.paramInt(0);
        call.setResultString(k >= 1 && k <= static_cast<std::int64_t>(m_in.phrases.size())
                                 ? m_in.phrases[static_cast<std::size_t>(k - 1)]
                                 : std::string());
        return 0;
    });
    h.addFunction("8 GETTEXTBEFOREURL", text(&DoorwayInputs::textBeforeUrl));
    h.addFunction("8 GETURL", text(&DoorwayInputs::siteUrl));
    h.addFunction("8 GETGLOBALVAR S 8", [this](ScriptCall& call) {
        const auto it = m_vars.find(call.paramString(0));
        call.setResultString(it == m_vars.end() ? std::string() : it->second);
        return 0;
    });
    h.addFunction("8 SETGLOBALVAR S 8 N 8", [this](ScriptCall& call) {
        m_vars[call.paramString(0)] = call.paramString(1);
        call.setResultString({});
        return 0;
    });
    h.addFunction("8 GETRANDOMPHRASES I 6 S 8", [this](ScriptCall& call) {
        call.setResultString(randomPicks(m_in.phrases, call.paramInt(0), call.paramString(1)));
        return 0;
    });
    h.addFunction("8 GETRANDOMKEYWORDS I 6 S 8", [this](ScriptCall& call) {
        call.setResultString(randomPicks(m_in.keywords, call.paramInt(0), call.paramString(1)));
        return 0;
    });
    h.addFunction("0 SETCURRENTFILENAME S 8", [this](ScriptCall& call) {
        m_currentFileName = call.paramString(0);
        return 0;
    });
    h.addFunction("8 GETRANDOMLINK", [this](ScriptCall& call) {
        std::size_t page = m_current;
        if (m_fileNames.size() > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, m_fileNames.size() - 1);
            do
                page = pick(m_random);
            while (page == m_current);
        }
        call.setResultString(m_in.doorwayUrl + (page < m_fileNames.size() ? m_fileNames[page] : std::string()));
        return 0;
    });
    h.addFunction("8 REDIRECTOR", [this](ScriptCall& call) {
        const std::string br = "\n\r";
        std::string s;
        for (const std::string& line : kRedirectLines)
            s += line + br;
        // The address is a value inside a script string: it cannot end the
        // string, the script or point anywhere but a web address.
        const std::string target = TemplateHost::escapeJs(TemplateHost::escapeUrl(m_in.siteUrl));
        s += "  window.location=\"" + target + "\";" + br;
        s += "else" + br;
        s += "  window.location =\"" + target + "\";" + br;
        s += "</script>";
        call.setResultString(s);
        return 0;
    });
    h.addFunction("8 BACKGROUND", [](ScriptCall& call) {
        call.setResultString("background=\"color.gif\"");
        return 0;
    });
}

DoorwayGenerator::Check DoorwayGenerator::prepare()
{
    m_in.siteUrl = withScheme(m_in.siteUrl);
    m_in.doorwayUrl = withFinalSlash(withScheme(m_in.doorwayUrl));
    if (m_templateNames.empty())
        return Check::NoTemplates;
    std::error_code ec;
    if (!m_in.upload && !fs::is_directory(m_in.localPath, ec))
        return Check::NoDirectory;
    return Check::Ok;
}

std::string DoorwayGenerator::fileNameBase(const std::string& currentFileName)
{
    static const Regex notNameChar("[^\\w\\d-]*");
    std::string base = notNameChar.replaceAll(currentFileName, "");
    if (base.size() > 100)
        base.resize(100);
    return base.empty() ? "dwPage" : base;
}

std::string DoorwayGenerator::uniqueFileName(const std::string& base)
{
    // The first free of base.htm, base1.htm, base2.htm ... Names only ever
    // get taken, so the search for a base goes on from where it last stopped:
    // thousands of pages of one keyword cost one look-up each.
    std::string name = base + ".htm";
    if (m_takenNames.count(name)) {
        int& n = m_nextSuffix[base];
        do
            name = base + std::to_string(++n) + ".htm";
        while (m_takenNames.count(name));
    }
    m_takenNames.insert(name);
    return name;
}

void DoorwayGenerator::fail(const char* text, std::string subject)
{
    m_failure = {text, std::move(subject)};
    m_error = m_failure.message();
}

bool DoorwayGenerator::run(const Progress& progress)
{
    fail(nullptr);
    m_host.clearLog();
    m_host.script().clearCancel();
    m_pages.clear();
    m_fileNames.clear();
    m_takenNames.clear();
    m_nextSuffix.clear();
    m_vars.clear();
    m_in.doorwayUrl = withFinalSlash(m_in.doorwayUrl);
    m_in.localPath = trimmed(m_in.localPath);
    if (!m_in.localPath.empty() && m_in.localPath.back() != '/' && m_in.localPath.back() != fs::path::preferred_separator)
        m_in.localPath += static_cast<char>(fs::path::preferred_separator);

    const std::size_t n = static_cast<std::size_t>(std::clamp(m_in.count, 0, kMaxCount));
    if (n > 0 && m_templateNames.empty()) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "No templates. Cannot generate doorway pages."));
        return false;
    }

    // Templates in turn from a random start; each file is read once.
    std::vector<std::string> templates(m_templateNames.size());
    std::vector<bool> read(m_templateNames.size(), false);
    std::size_t start = 0;
    if (!m_templateNames.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, m_templateNames.size() - 1);
        start = pick(m_random);
    }
    m_pages.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t t = (start + k) % m_templateNames.size();
        if (!read[t]) {
            if (!readFile(fs::path(m_templatesDir) / m_templateNames[t], templates[t])) {
                fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot read the template %1."), m_templateNames[t]);
                m_pages.clear();
                return false;
            }
            read[t] = true;
        }
        m_pages.push_back(templates[t]);
    }
    if (progress.setMaximum)
        progress.setMaximum(static_cast<int>(m_in.addToSubmission ? 4 * n : 2 * n));
    m_fileNames.assign(n, std::string());

    try {
        return expandPages(n, progress);
    } catch (const Regex::Error& e) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot expand the template %1."),
             m_templateNames[(start + m_current) % m_templateNames.size()] + " (" + e.what() + ")");
        m_pages.clear();
        m_fileNames.clear();
        return false;
    }
}

bool DoorwayGenerator::expandPages(std::size_t n, const Progress& progress)
{
    const auto cancelled = [&] { return progress.cancelled && progress.cancelled(); };
    const auto advance = [&](int by) {
        if (progress.advance)
            progress.advance(by);
    };
    static const Regex directive(kDirectivePattern);
    for (std::size_t k = 0; k < n; ++k) {
        if (cancelled())
            return false;
        advance(1);
        m_current = k;
        m_currentFileName.clear();
        const std::string& page = m_pages[k];
        std::string kept;
        kept.reserve(page.size());
        std::size_t at = 0;
        for (const Regex::Match& m : directive.findAll(page)) {
            kept.append(page, at, m.start() - at);
            at = m.end();
            if (m.group(page, 1) == "filename")
                m_host.runScript("begin \n\rSetCurrentFileName(" + m.group(page, 2) + ");\n\r" + "end.");
        }
        kept.append(page, at, std::string::npos);
        m_pages[k] = std::move(kept);
        m_fileNames[k] = uniqueFileName(fileNameBase(m_currentFileName));
    }

    m_host.appendLog("@@@@@@@@Second");
    for (std::size_t k = 0; k < n; ++k) {
        if (cancelled())
            return false;
        advance(m_in.addToSubmission ? 2 : 1);
        m_vars.clear();
        m_current = k;
        m_pages[k] = m_host.expand(m_pages[k]);
        // A cancel inside the page's scripts stops the run too.
        if (m_host.script().cancelRequested())
            return false;
    }
    return true;
}

std::vector<std::string> DoorwayGenerator::pageUrls() const
{
    std::vector<std::string> urls;
    urls.reserve(m_fileNames.size());
    for (const std::string& name : m_fileNames)
        urls.push_back(m_in.doorwayUrl + name);
    return urls;
}

std::string DoorwayGenerator::fileText(const std::string& page)
{
    std::string out;
    out.reserve(page.size() + page.size() / 16);
    std::size_t k = 0;
    while (k < page.size()) {
        const std::size_t end = page.find_first_of("\r\n", k);
        if (end == std::string::npos) {
            out.append(page, k, std::string::npos).append("\r\n");
            break;
        }
        out.append(page, k, end - k).append("\r\n");
        k = end + (page[end] == '\r' && end + 1 < page.size() && page[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

bool DoorwayGenerator::savePages(const std::string& dir)
{
    fail(nullptr);
    for (std::size_t k = 0; k < m_pages.size(); ++k) {
        const fs::path path = fs::path(dir) / m_fileNames[k];
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string text = fileText(m_pages[k]);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot write the file %1."), path.string());
            return false;
        }
    }
    return true;
}
