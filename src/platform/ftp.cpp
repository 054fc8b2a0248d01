#include "platform/ftp.h"

#include "platform/curl_api.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// The longest single wait of the transfer loop (see Ftp::drive).
constexpr int kPollSliceMs = 2;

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

// A download's file and its bound: one byte past it ends the transfer.
struct CappedFile {
    std::FILE* file;
    std::int64_t cap;  // negative: none
    std::uint64_t written = 0;
    bool over = false;
};

size_t WriteCapped(char* buffer, size_t size, size_t count, void* target)
{
    auto* f = static_cast<CappedFile*>(target);
    const size_t n = size * count;
    if (f->cap >= 0 && f->written + n > static_cast<std::uint64_t>(f->cap)) {
        f->over = true;
        return 0;  // less than given: libcurl ends the transfer with a write error
    }
    f->written += n;
    return std::fwrite(buffer, 1, n, f->file);
}

std::string BytesText(std::uint64_t bytes)
{
    constexpr std::uint64_t mb = std::uint64_t{1} << 20;
    if (bytes >= mb && bytes % mb == 0)
        return std::to_string(bytes / mb) + " MB";
    return std::to_string(bytes) + " bytes";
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

std::string HexFingerprint(const unsigned char* digest, unsigned length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        if (i)
            out += ':';
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

std::string SshFingerprint(const unsigned char* key, std::size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(key, length, digest, &size, EVP_sha256(), nullptr);
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(encoded, digest, static_cast<int>(size));
    std::string b64(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
    while (!b64.empty() && b64.back() == '=')
        b64.pop_back();
    return "SHA256:" + b64;
}

// The whole certificate check of a TLS connection: the leaf's fingerprint is
// noted for the message; a trusted fingerprint must match exactly, otherwise
// the chain must verify against the system's authorities.
int VerifyCertificate(X509_STORE_CTX* store, void* arg)
{
    auto* trust = static_cast<Ftp::Trust*>(arg);
    if (X509* leaf = X509_STORE_CTX_get0_cert(store)) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        if (X509_digest(leaf, EVP_sha256(), digest, &size))
            trust->presented = HexFingerprint(digest, size);
    }
    const bool ok = trust->trusted.empty() ? X509_verify_cert(store) > 0
                                           : !trust->presented.empty() && trust->presented == trust->trusted;
    if (!ok)
        trust->rejected = true;
    return ok ? 1 : 0;
}

CURLcode OnSslContext(CURL*, void* context, void* trust)
{
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), VerifyCertificate, trust);
    return CURLE_OK;
}

int OnHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* arg)
{
    auto* trust = static_cast<Ftp::Trust*>(arg);
    if (found) {
        if (found->len == 0) {
            // Base64 text: decode to the raw key blob first.
            const std::string text = found->key ? found->key : "";
            std::string raw(text.size(), '\0');
            const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(raw.data()),
                                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            if (n > 0) {
                std::size_t size = static_cast<std::size_t>(n);
                for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
                    --size;
                trust->presented = SshFingerprint(reinterpret_cast<const unsigned char*>(raw.data()), size);
            }
        } else {
            trust->presented = SshFingerprint(reinterpret_cast<const unsigned char*>(found->key), found->len);
        }
    }
    const bool ok = trust->trusted.empty() ? match == CURLKHMATCH_OK
                                           : !trust->presented.empty() && trust->presented == trust->trusted;
    if (!ok)
        trust->rejected = true;
    return ok ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

// libcurl hands every FTP reply line to the header function: the last one is
// the server's own reason when a command fails.
size_t OnReply(char* buffer, size_t size, size_t count, void* last)
{
    std::string line(buffer, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.size() >= 4 && line[0] >= '1' && line[0] <= '5')
        *static_cast<std::string*>(last) = line;
    return size * count;
}

std::string HomeKnownHosts()
{
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + "/.ssh/known_hosts" : std::string();
}

std::string SftpQuoted(const std::string& path)
{
    std::string q = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\')
            q += '\\';
        q += c;
    }
    return q + "\"";
}

} // namespace

Ftp::Ftp(Settings settings) : m_settings(std::move(settings))
{
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();
}

Ftp::~Ftp()
{
    // The multi handle holds the connection: closing it sends QUIT.
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    if (m_easy)
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
}

int Ftp::drive()
{
    // Our own loop in place of curl_easy_perform: libcurl (7.88) at times
    // waits its full second after the server's EPSV reply before it opens the
    // data connection; polling in short slices ends such a wait within
    // milliseconds. The connection stays in the multi handle between calls.
    CURLM* multi = static_cast<CURLM*>(m_multi);
    CURL* curl = static_cast<CURL*>(m_easy);
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    bool done = false;
    int running = 1;
    bool woken = false;
    while (!done) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                result = message->data.result;
                done = true;
            }
        }
        if (done || running == 0)
            break;
        // A reply that arrived may have opened a socket libcurl does not yet
        // wait on (the data connection after EPSV): one more turn at once
        // lets it go on, where polling would sleep out the slice.
        if (woken) {
            woken = false;
            continue;
        }
        long wanted = -1;
        curl_multi_timeout(multi, &wanted);
        const int slice = wanted >= 0 && wanted < kPollSliceMs ? static_cast<int>(wanted) : kPollSliceMs;
        int events = 0;
        curl_multi_poll(multi, nullptr, 0, slice, &events);
        woken = events > 0;
    }
    curl_multi_remove_handle(multi, curl);
    return result;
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

std::string Ftp::normalFingerprint(const std::string& text)
{
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            t += c;
    if (t.rfind("SHA256:", 0) == 0 || t.rfind("sha256:", 0) == 0) {
        std::string b64 = t.substr(7);
        while (!b64.empty() && b64.back() == '=')
            b64.pop_back();
        return "SHA256:" + b64;
    }
    std::string hex;
    for (char c : t) {
        if (c == ':')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (hex.size() != 64)
        return {};
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (i)
            out += ':';
        out += hex.substr(i, 2);
    }
    return out;
}

std::string Ftp::url(const std::string& folder, const std::string& name) const
{
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string host = m_settings.proxyHost.empty() ? m_settings.host : m_settings.proxyHost;
    const bool v6 = host.find(':') != std::string::npos && host.front() != '[';
    const int port = m_settings.port > 0 ? m_settings.port : m_settings.sftp ? 22 : 21;
    std::string u = std::string(m_settings.sftp ? "sftp://" : "ftp://") + (v6 ? "[" + host + "]" : host) + ":" +
                    std::to_string(port) + "/";
    // A leading "%2F" makes libcurl start from the server's root, so that
    // "/www" means the same folder whatever the login folder is. SFTP paths
    // are absolute already.
    const std::string f = NormalFolder(folder);
    if (!m_settings.sftp)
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
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_settings.sftp ? "sftp" : "ftp");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const std::string user = m_settings.proxyHost.empty() ? m_settings.user : m_settings.user + "@" + m_settings.host;
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_settings.password.c_str());
    m_trust.trusted = normalFingerprint(m_settings.trustedFingerprint);
    m_trust.rejected = false;
    m_lastReply.clear();
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_lastReply);
    if (m_settings.sftp) {
        m_knownHosts = m_settings.knownHosts.empty() ? HomeKnownHosts() : m_settings.knownHosts;
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, m_knownHosts.c_str());
        curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, OnHostKey);
        curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, &m_trust);
    } else {
        using Tls = Settings::Tls;
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         m_settings.tls == Tls::Require ? static_cast<long>(CURLUSESSL_ALL)
                         : m_settings.tls == Tls::Try   ? static_cast<long>(CURLUSESSL_TRY)
                                                        : static_cast<long>(CURLUSESSL_NONE));
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &m_trust);
        // A trusted fingerprint names the one certificate: its host name is not asked.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, m_trust.trusted.empty() ? 2L : 0L);
    }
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
    const auto code = static_cast<CURLcode>(drive());
    if (code == CURLE_OK) {
        m_connected = true;
        return result;
    }
    return classify(code, pathFailure, state.stalled);
}

Ftp::Result Ftp::classify(int curlCode, Failure pathFailure, bool stalled)
{
    CURL* curl = static_cast<CURL*>(m_easy);
    const auto code = static_cast<CURLcode>(curlCode);
    Result result;
    result.curlCode = curlCode;
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    result.serverCode = static_cast<int>(reply);
    result.message = m_errorBuffer[0] ? std::string(m_errorBuffer) : std::string(curl_easy_strerror(code));
    // The server's own words, when its last reply was a refusal and says more than the code.
    if (m_lastReply.size() > 4 && (m_lastReply[0] == '4' || m_lastReply[0] == '5') &&
        result.message.find(m_lastReply) == std::string::npos)
        result.message += " (" + m_lastReply + ")";
    result.message = scrub(result.message);
    if (m_trust.rejected) {
        result.failure = Failure::Untrusted;
        result.presentedFingerprint = m_trust.presented;
        result.message = (m_settings.sftp ? "The server's host key is not trusted (" : "The server's certificate is not trusted (") +
                         result.presentedFingerprint + ")";
        m_connected = false;
        return result;
    }
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        result.failure = stalled ? Failure::Transfer : Failure::Aborted;
        if (stalled)
            result.message = StalledMessage(m_settings.timeoutSeconds);
        break;
    case CURLE_USE_SSL_FAILED:
        // Not a wrong host: the server is there but would take the password in clear.
        result.failure = Failure::Other;
        result.message = "The server does not offer TLS, so the password was not sent (" + result.message + ")";
        m_connected = false;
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
    case CURLE_UPLOAD_FAILED:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
        result.failure = pathFailure == Failure::Other ? Failure::Other : Failure::Transfer;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        result.failure = Failure::Connect;
        m_connected = false;
        break;
    default:
        result.failure = Failure::Other;
        break;
    }
    return result;
}

bool Ftp::transient(const Result& r)
{
    // 421 service closing, 425 no data connection, 426 transfer aborted, 450 busy.
    return r.serverCode == 421 || r.serverCode == 425 || r.serverCode == 426 || r.serverCode == 450;
}

Ftp::Result Ftp::runCommands(const std::string& folder, const std::vector<std::string>& commands, Failure failure)
{
    for (const std::string& c : commands)
        if (HasLineBreak(c))
            return {Failure::Path, 0, "Bad name"};
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    const std::string u = url(folder);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_slist* quote = nullptr;
    for (const std::string& c : commands)
        quote = curl_slist_append(quote, c.c_str());
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    m_progress = {};
    Result r = perform(failure);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quote);
    return r;
}

bool Ftp::exists(const std::string& folder)
{
    return changeDir(folder).ok();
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
    // Over SFTP there is no folder to change to, and asking for no body
    // succeeds whether the folder is there or not: opening its listing
    // (read and dropped) is what tells.
    if (!m_settings.sftp)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    m_progress = {};
    return perform(Failure::Path);
}

Ftp::Result Ftp::makeDir(const std::string& folder)
{
    std::string f = NormalFolder(folder);
    if (f.size() > 1)
        f.pop_back();
    // A folder that is there already is left alone: libcurl drops the
    // connection after a refused MKD, and logging in again (TLS and all)
    // costs more than one CWD. Uploading a site again meets every folder.
    if (!m_settings.sftp && exists(f))
        return {};
    Result r = runCommands("/", {m_settings.sftp ? "mkdir " + SftpQuoted(f) : "MKD " + f}, Failure::Path);
    // Wanting a folder that is there already is wanting what is: no failure.
    if (!r.ok() && r.failure != Failure::Aborted && r.failure != Failure::Connect && r.failure != Failure::Login &&
        r.failure != Failure::Untrusted && exists(f))
        return {};
    return r;
}

Ftp::Result Ftp::removeDir(const std::string& folder)
{
    std::string f = NormalFolder(folder);
    if (f.size() > 1)
        f.pop_back();
    return runCommands("/", {m_settings.sftp ? "rmdir " + SftpQuoted(f) : "RMD " + f}, Failure::Path);
}

Ftp::Result Ftp::put(const std::string& localFile, const std::string& folder, const std::string& name,
                     const Progress& progress)
{
    if (HasLineBreak(folder) || HasLineBreak(name) || name.empty())
        return {Failure::Path, 0, "Bad file name"};
    for (int attempt = 0;; ++attempt) {
        Result r = putOnce(localFile, folder, name, progress);
        if (r.ok() || r.failure == Failure::Aborted || !transient(r) || attempt >= m_settings.retries)
            return r;
        // A busy or restarting server: a fresh connection after a short pause.
        for (int i = 0; i < 5 * (attempt + 1) && !m_aborted.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        quit();
    }
}

Ftp::Result Ftp::putOnce(const std::string& localFile, const std::string& folder, const std::string& name,
                         const Progress& progress)
{
    File file(std::fopen(localFile.c_str(), "rb"));
    if (!file)
        return {Failure::Transfer, 0, "Cannot read " + localFile};
    std::error_code ec;
    const auto size = std::filesystem::file_size(localFile, ec);
    prepare();
    CURL* curl = static_cast<CURL*>(m_easy);
    // Sent to a temporary name and renamed once complete: a dropped connection
    // or a full disk leaves the old file (or none), never a truncated one.
    const std::string temporary = m_settings.uploadViaTemporary ? "." + name + ".part" : name;
    const std::string dir = NormalFolder(folder);
    const std::string u = url(folder, temporary);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_slist* rename = nullptr;
    if (m_settings.uploadViaTemporary) {
        if (m_settings.sftp) {
            rename = curl_slist_append(rename, ("*rm " + SftpQuoted(dir + name)).c_str());
            rename = curl_slist_append(rename, ("rename " + SftpQuoted(dir + temporary) + " " + SftpQuoted(dir + name)).c_str());
        } else {
            rename = curl_slist_append(rename, ("RNFR " + dir + temporary).c_str());
            rename = curl_slist_append(rename, ("RNTO " + dir + name).c_str());
        }
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, rename);
    }
    struct FreeList {
        curl_slist* list;
        ~FreeList() { curl_slist_free_all(list); }
    } freeRename{rename};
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
    if (m_aborted.load())
        return {Failure::Aborted, 0, "Aborted"};
    const auto code = static_cast<CURLcode>(drive());
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    m_progress = {};
    if (code == CURLE_OK) {
        m_connected = true;
        return {};
    }
    Result r = classify(code, Failure::Transfer, state.stalled);
    if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND)
        r.failure = Failure::Path;
    // What arrived of it goes (a stopped transfer leaves at most the hidden temporary file).
    if (m_settings.uploadViaTemporary && r.failure != Failure::Aborted && r.failure != Failure::Connect &&
        r.failure != Failure::Login && r.failure != Failure::Untrusted)
        runCommands("/", {m_settings.sftp ? "*rm " + SftpQuoted(dir + temporary) : "DELE " + dir + temporary},
                    Failure::Other);
    return r;
}

Ftp::Result Ftp::get(const std::string& folder, const std::string& name, const std::string& localFile,
                     const Progress& progress, std::int64_t maxBytes)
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
    CappedFile target{file.get(), maxBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteCapped);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    // A size the server announces beyond the bound is refused before a byte moves.
    if (maxBytes >= 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    m_progress = progress;
    Result r = perform(Failure::Path);
    m_progress = {};
    if (target.over || r.curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.failure = Failure::Transfer;
        r.overSize = true;
        r.message = "Download larger than its declared " + BytesText(static_cast<std::uint64_t>(maxBytes));
    }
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
    // Closing the multi handle sends QUIT on the open connection.
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = curl_multi_init();
    if (m_easy) {
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        m_easy = curl_easy_init();
    }
    m_connected = false;
}
