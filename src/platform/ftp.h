#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Blocking FTP on libcurl, for worker threads; every FTP user of the program
// goes through it. One Ftp object keeps one logged-in connection between its
// calls. Remote paths are absolute ("/", "/www/img/"); each call names its
// folder, so there is no "current folder" to get out of step.
//
// TLS: required (AUTH TLS or nothing; the password never travels in clear),
// tried (used when the server offers it) or off. The certificate is checked
// against the system's authorities, or, when a fingerprint is trusted, must be
// exactly that certificate. SFTP (libssh2) checks the host key against
// known_hosts or the trusted fingerprint. The password is given to libcurl
// apart from the address and is cut out of every message this class returns,
// so it cannot reach a log or a report line.
class Ftp {
public:
    struct Settings {
        std::string host;
        int port = 21;  // 0: 21
        std::string user;
        std::string password;
        bool passive = true;
        bool binary = true;
        // Non-empty: connect to this FTP proxy and log in as user@host.
        std::string proxyHost;
        // Per command (connect, each reply, a stalled transfer).
        long timeoutSeconds = 600;
        enum class Tls { Try, Require, Off };
        Tls tls = Tls::Try;
        // SFTP in place of FTP (port 0 then means 22).
        bool sftp = false;
        // The one certificate (FTPS, SHA-256 of the certificate, hexadecimal
        // with or without colons) or host key (SFTP, "SHA256:" and base64, as
        // ssh-keygen -l shows it) trusted whoever signed it.
        std::string trustedFingerprint;
        // SFTP: the known_hosts file; empty: ~/.ssh/known_hosts.
        std::string knownHosts;
        // Uploads go to a temporary name beside the target and are renamed
        // when complete, so a broken transfer never leaves a truncated file.
        bool uploadViaTemporary = true;
        // Transient refusals (421, 425, 426, 450) are retried this many times.
        int retries = 2;
    };

    enum class Failure { None, Connect, Login, Path, Transfer, Aborted, Other, Untrusted };
    struct Result {
        Result() = default;
        Result(Failure f, int code, std::string text) : failure(f), curlCode(code), message(std::move(text)) {}
        Failure failure = Failure::None;
        int curlCode = 0;
        std::string message;  // ours, then libcurl's and the server's own words
        int serverCode = 0;   // the server's last reply code, when there was one
        // Untrusted: the fingerprint of the certificate or host key the server showed.
        std::string presentedFingerprint;
        // A download ended at its byte bound (message names the bound).
        bool overSize = false;
        bool ok() const { return failure == Failure::None; }
    };
    // Bytes done and expected (0 when unknown).
    using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

    explicit Ftp(Settings settings);
    ~Ftp();
    Ftp(const Ftp&) = delete;
    Ftp& operator=(const Ftp&) = delete;

    // Connects and logs in.
    Result login();
    bool connected() const { return m_connected; }
    // Fails with Failure::Path when the folder does not exist.
    Result changeDir(const std::string& folder);
    // Makes one folder (its parent must exist). A folder that is already
    // there is no failure.
    Result makeDir(const std::string& folder);
    // Removes one empty folder.
    Result removeDir(const std::string& folder);
    // Stores a local file as folder + name.
    Result put(const std::string& localFile, const std::string& folder, const std::string& name,
               const Progress& progress = {});
    // Fetches folder + name into a local file (written beside it, then renamed).
    // A file longer than `maxBytes` (when not negative) is a failure: the
    // transfer stops at that bound and nothing is kept.
    Result get(const std::string& folder, const std::string& name, const std::string& localFile,
               const Progress& progress = {}, std::int64_t maxBytes = -1);
    // The server's LIST lines of a folder, as sent.
    Result list(const std::string& folder, std::string* listing);
    // Ends the session (QUIT) and closes the connection.
    void quit();

    // From any thread: the running call ends with Failure::Aborted, and so
    // does every later one.
    void abort() { m_aborted.store(true); }
    bool aborted() const { return m_aborted.load(); }

    // ftp://host:port/ (sftp://) with the folder and name percent-encoded.
    std::string url(const std::string& folder, const std::string& name = {}) const;
    // A fingerprint as the user typed it, in the form compared: upper-case
    // hexadecimal with colons, or "SHA256:" and base64 without padding.
    static std::string normalFingerprint(const std::string& text);
    // A message with every occurrence of the password replaced by "***".
    std::string scrub(std::string message) const;

    // For the security checks run inside libcurl.
    struct Trust {
        std::string trusted;    // normalFingerprint of the setting
        std::string presented;  // what the server showed
        bool rejected = false;
    };

private:
    void prepare();
    Result perform(Failure pathFailure);
    Result classify(int code, Failure pathFailure, bool stalled);
    Result putOnce(const std::string& localFile, const std::string& folder, const std::string& name,
                   const Progress& progress);
    Result runCommands(const std::string& folder, const std::vector<std::string>& commands, Failure failure);
    bool exists(const std::string& folder);
    static bool transient(const Result& r);

    Settings m_settings;
    int drive();  // one transfer on the multi handle; a CURLcode

    void* m_easy = nullptr;
    void* m_multi = nullptr;
    std::atomic<bool> m_aborted{false};
    bool m_connected = false;
    char m_errorBuffer[256] = {};
    Progress m_progress;
    Trust m_trust;
    std::string m_lastReply;   // the server's last reply line
    std::string m_knownHosts;  // kept alive for libcurl
};
