#include "platform/ftp.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct ProgressState {
    std::atomic<bool>* aborted;
    const Ftp::Progress* progress;
    bool upload;
    long stallSeconds = 0;
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
    bool stalled = false;
};

int OnProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* state = static_cast<ProgressState*>(p);
    if (state->aborted->load())
        return 1;
    // Our own stall guard: libcurl's low-speed limit makes it check the end of
    // every upload only once a second, which made trees of small files crawl.
    // libcurl calls back at least once a second while a transfer is idle.
    const auto now = std::chrono::steady_clock::now();
    if (dlnow + ulnow != state->moved) {
        state->moved = dlnow + ulnow;
        state->lastMove = now;
    } else if (state->stallSeconds > 0 && now - state->lastMove >= std::chrono::seconds(state->stallSeconds)) {
        state->stalled = true;
        return 1;
    }
    if (state->progress && *state->progress) {
        if (state->upload)
            (*state->progress)(static_cast<std::uint64_t>(ulnow), static_cast<std::uint64_t>(ultotal));
        else
            (*state->progress)(static_cast<std::uint64_t>(dlnow), static_cast<std::uint64_t>(dltotal));
    }
    return 0;
}

size_t ReadFile(char* buffer, size_t size, size_t count, void* file)
{
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

size_t WriteFile(char* buffer, size_t size, size_t count, void* file)
{
    return std::fwrite(buffer, size, count, static_cast<std::FILE*>(file));
}

size_t WriteString(char* buffer, size_t size, size_t count, void* text)
{
    static_cast<std::string*>(text)->append(buffer, size * count);
    return size * count;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Line breaks would end a command early and start another one.
bool HasLineBreak(const std::string& s)
{
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string NormalFolder(const std::string& folder)
{
    std::string f = folder.empty() ? "/" : folder;
    if (f.front() != '/')
        f = "/" + f;
    if (f.back() != '/')
        f += '/';
    return f;
}

std::string StalledMessage(long seconds)
{
    return "Nothing moved for " + std::to_string(seconds) + " seconds";
}

} // namespace

Ftp::Ftp(Settings settings) : m_settings(std::move(settings))
{
    GlobalInit();
    m_easy = curl_easy_init();
}

Ftp::~Ftp()
{
    if (m_easy)
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
}

std::string Ftp::scrub(std::string message) const
{
    const std::string& secret = m_settings.password;
    if (secret.empty())
        return message;
    for (std::size_t at = message.find(secret); at != std::string::npos; at = message.find(secret, at + 3))
        message.replace(at, secret.size(), "***");
    return message;
}

std::string Ftp::url(const std::string& folder, const std::string& name) const
{
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string host = m_settings.proxyHost.empty() ? m_settings.host : m_settings.proxyHost;
    const bool v6 = host.find(':') != std::string::npos && host.front() != '[';
    std::string u = "ftp://" + (v6 ? "[" + host + "]" : host) + ":" +
                    std::to_string(m_settings.port > 0 ? m_settings.port : 21) + "/";
    // A leading "%2F" makes libcurl start from the server's root, so that
    // "/www" means the same folder whatever the login folder is.
    const std::string f = NormalFolder(folder);
    u += "%2F";
    std::size_t start = 1;
    while (start < f.size()) {
        const std::size_t slash = f.find('/', start);
        const std::string segment = f.substr(start, slash - start);
        if (!segment.empty()) {
            char* escaped = curl_easy_escape(curl, segment.data(), static_cast<int>(segment.size()));
            u += escaped;
            curl_free(escaped);
            u += '/';
        }
        start = slash + 1;
    }
    if (!name.empty()) {
        char* escaped = curl_easy_escape(curl, name.data(), static_cast<int>(name.size()));
        u += escaped;
        curl_free(escaped);
    }
    return u;
}

void Ftp::prepare()
{
    CURL* curl = static_cast<CURL*>(m_easy);
    // Resets the options only: the logged-in connection stays in the handle.
    curl_easy_reset(curl);
    m_errorBuffer[0] = 0;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const std::string user = m_settings.proxyHost.empty() ? m_settings.user : m_settings.user + "@" + m_settings.host;
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, m_settings.tryTls ? static_cast<long>(CURLUSESSL_TRY)
                                                              : static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_settings.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_settings.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, m_settings.timeoutSeconds * 1000L);
    if (!m_settings.passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, m_settings.binary ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
}

Ftp::Result Ftp::perform(Failure pathFailure)
{
    CURL* curl = static_cast<CURL*>(m_easy);
    ProgressState state{&m_aborted, &m_progress, false};
    state.stallSeconds = m_settings.timeoutSeconds;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    Result result;
    if (m_aborted.load()) {
        result.failure = Failure::Aborted;
        result.message = "Aborted";
        return result;
    }
    const CURLcode code = curl_easy_perform(curl);
    result.curlCode = static_cast<int>(code);
    if (code == CURLE_OK) {
        m_connected = true;
        return result;
    }
    result.message = scrub(m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl_easy_strerror(code)));
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        result.failure = state.stalled ? Failure::Transfer : Failure::Aborted;
        if (state.stalled)
            result.message = StalledMessage(m_settings.timeoutSeconds);
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
        result.failure = Failure::Connect;
        m_connected = false;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        result.failure = m_connected ? Failure::Transfer : Failure::Connect;
        break;
    case CURLE_LOGIN_DENIED:
        result.failure = Failure::Login;
        m_connected = false;
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_QUOTE_ERROR:
        result.failure = pathFailure;
        break;
    default:
        result.failure = Failure::Other;
        break;
    }
    return result;
}

Ftp::Result Ftp::login()
{
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url("/");
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    m_progress = {};
    return perform(Failure::Other);
}

Ftp::Result Ftp::changeDir(const std::string& folder)
{
    if (HasLineBreak(folder))
        return {Failure::Path, 0, "Bad folder name"};
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url(folder);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    m_progress = {};
    return perform(Failure::Path);
}

Ftp::Result Ftp::makeDir(const std::string& folder)
{
    std::string f = NormalFolder(folder);
    if (HasLineBreak(f))
        return {Failure::Path, 0, "Bad folder name"};
    if (f.size() > 1)
        f.pop_back();
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url("/");
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const std::string command = "MKD " + f;
    curl_slist* quote = curl_slist_append(nullptr, command.c_str());
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    m_progress = {};
    Result r = perform(Failure::Path);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quote);
    return r;
}

Ftp::Result Ftp::removeDir(const std::string& folder)
{
    std::string f = NormalFolder(folder);
    if (HasLineBreak(f))
        return {Failure::Path, 0, "Bad folder name"};
    if (f.size() > 1)
        f.pop_back();
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url("/");
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const std::string command = "RMD " + f;
    curl_slist* quote = curl_slist_append(nullptr, command.c_str());
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    m_progress = {};
    Result r = perform(Failure::Path);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quote);
    return r;
}

Ftp::Result Ftp::put(const std::string& localFile, const std::string& folder, const std::string& name,
                     const Progress& progress)
{
    if (HasLineBreak(folder) || HasLineBreak(name) || name.empty())
        return {Failure::Path, 0, "Bad file name"};
    File file(std::fopen(localFile.c_str(), "rb"));
    if (!file)
        return {Failure::Transfer, 0, "Cannot read " + localFile};
    std::error_code ec;
    const auto size = std::filesystem::file_size(localFile, ec);
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url(folder, name);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
    if (!ec)
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    m_progress = progress;
    ProgressState state{&m_aborted, &m_progress, true};
    state.stallSeconds = m_settings.timeoutSeconds;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    Result r;
    if (m_aborted.load())
        return {Failure::Aborted, 0, "Aborted"};
    const CURLcode code = curl_easy_perform(curl);
    m_progress = {};
    if (code == CURLE_OK)
        return r;
    r.curlCode = code;
    r.message = scrub(m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl_easy_strerror(code)));
    if (state.stalled)
        return {Failure::Transfer, static_cast<int>(code), StalledMessage(m_settings.timeoutSeconds)};
    r.failure = code == CURLE_ABORTED_BY_CALLBACK                                         ? Failure::Aborted
                : code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND ? Failure::Path
                : code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST       ? Failure::Connect
                : code == CURLE_LOGIN_DENIED                                                ? Failure::Login
                                                                                            : Failure::Transfer;
    return r;
}

Ftp::Result Ftp::get(const std::string& folder, const std::string& name, const std::string& localFile,
                     const Progress& progress)
{
    if (HasLineBreak(folder) || HasLineBreak(name) || name.empty())
        return {Failure::Path, 0, "Bad file name"};
    const std::string partial = localFile + ".part";
    File file(std::fopen(partial.c_str(), "wb"));
    if (!file)
        return {Failure::Transfer, 0, "Cannot write " + localFile};
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url(folder, name);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file.get());
    m_progress = progress;
    Result r = perform(Failure::Path);
    m_progress = {};
    const bool flushed = std::fflush(file.get()) == 0;
    file.reset();
    std::error_code ec;
    if (r.ok() && flushed) {
        std::filesystem::rename(partial, localFile, ec);
        if (ec)
            r = {Failure::Transfer, 0, "Cannot write " + localFile};
    } else {
        std::filesystem::remove(partial, ec);
        if (r.ok())
            r = {Failure::Transfer, 0, "Cannot write " + localFile};
    }
    return r;
}

Ftp::Result Ftp::list(const std::string& folder, std::string* listing)
{
    if (HasLineBreak(folder))
        return {Failure::Path, 0, "Bad folder name"};
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url(folder);
    listing->clear();
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, listing);
    m_progress = {};
    return perform(Failure::Path);
}

void Ftp::quit()
{
    if (m_easy) {
        // Closing the handle sends QUIT on the open connection.
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = curl_easy_init();
    }
    m_connected = false;
}
