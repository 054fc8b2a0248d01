#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Sending one e-mail over SMTP (libcurl). Logs in (AUTH LOGIN) when a user
// name is set, and switches to TLS when the server offers it
// (CURLUSESSL_TRY), so plain servers still work. The message is composed as
// MIME: a plain-text body, optionally an HTML alternative whose pictures
// travel as related parts (referred to as "cid:<name>").
class Smtp {
public:
    struct Server {
        std::string host;
        int port = 25;
        std::string user;
        std::string password;
        long timeoutSeconds = 60;
    };
    struct Picture {
        std::string name; // file name; also the Content-ID
        std::string mimeType;
        std::string bytes;
    };
    struct Message {
        std::string fromAddress;
        std::string fromName;
        std::vector<std::string> to;
        std::string subject;
        std::string text;
        std::string html; // empty: plain text only
        std::vector<Picture> pictures;
    };

    // True when the text can stand in a header or an SMTP command: no CR or LF.
    static bool isSafeHeaderValue(const std::string& text);
    // A bare address as the program accepts one: letters, digits, "_", "-"
    // and "." before the "@", a domain of at least two such labels after it.
    static bool isPlainAddress(const std::string& text);
    // The addresses of a recipient line: pieces split at "," or ";" outside
    // quotes and angle brackets, each a bare address, "<address>" or
    // "Display Name <address>". False at the first piece that holds no
    // address (returned in `badPiece`); an empty line gives no address.
    static bool parseAddressList(const std::string& line, std::vector<std::string>& addresses,
                                 std::string* badPiece = nullptr);
    // The message as sent (headers and MIME body, CR LF line ends). Empty
    // when a header value holds CR or LF.
    static std::string compose(const Message& message, const std::string& boundarySeed = {});

    // Sends; blocks. `progress` gets the bytes sent so far and the total.
    // False with error(); the password never appears in error() or any log.
    bool send(const Server& server, const Message& message,
              const std::function<void(std::size_t sent, std::size_t total)>& progress = {});
    // From any thread: the transfer stops at its next progress step.
    void abort() { m_abort.store(true); }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
    std::atomic<bool> m_abort{false};
};
