#include "platform/smtp.h"

#include "platform/core/base64.h"

#include "platform/curl_api.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

namespace {

bool isAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// RFC 2047 encoded words for text with bytes above 127 (taken as UTF-8),
// each at most 75 characters and cut between characters, folded onto lines
// of their own.
std::string encodedWords(const std::string& text)
{
    constexpr std::size_t kBytesPerWord = 45; // 60 base64 characters
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + kBytesPerWord);
        // Never split a UTF-8 sequence: back up to the start of a character.
        while (end < text.size() && end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + Base64::encode(text.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string headerText(const std::string& text)
{
    if (isAscii(text))
        return text;
    return encodedWords(text);
}

// A display name as a phrase: ASCII goes in quotes with '"' and '\\' escaped;
// other text becomes encoded words, which never stand inside quotes.
std::string displayName(const std::string& name)
{
    if (!isAscii(name))
        return encodedWords(name);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Line ends made CR LF, as a MIME text part wants them.
std::string crlfText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\r') {
            out += "\r\n";
            if (k + 1 < text.size() && text[k + 1] == '\n')
                ++k;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string domainOf(const std::string& address)
{
    const std::size_t at = address.rfind('@');
    const std::string domain = at == std::string::npos ? std::string() : address.substr(at + 1);
    return Smtp::isPlainAddress(address) ? domain : std::string("zephlon.invalid");
}

std::string trimmedText(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string crlfBase64(const std::string& bytes)
{
    std::string encoded = Base64::encode(bytes, 76);
    std::string out;
    out.reserve(encoded.size() + encoded.size() / 76 + 2);
    for (char c : encoded) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    if (!out.empty() && out.back() != '\n')
        out += "\r\n";
    return out;
}

std::string rfc2822Date()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &now);
#else
    gmtime_r(&now, &tm);
#endif
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buffer;
}

struct Upload {
    const std::string* data;
    std::size_t offset = 0;
    const std::function<void(std::size_t, std::size_t)>* progress;
    std::atomic<bool>* abort;
};

size_t readBody(char* buffer, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    if (up->abort->load())
        return CURL_READFUNC_ABORT;
    const std::size_t room = size * count;
    const std::size_t left = up->data->size() - up->offset;
    const std::size_t n = left < room ? left : room;
    std::memcpy(buffer, up->data->data() + up->offset, n);
    up->offset += n;
    if (*up->progress)
        (*up->progress)(up->offset, up->data->size());
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Upload*>(user)->abort->load() ? 1 : 0;
}

} // namespace

bool Smtp::isSafeHeaderValue(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

bool Smtp::isPlainAddress(const std::string& text)
{
    const auto word = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string::npos)
        return false;
    for (std::size_t k = 0; k < at; ++k)
        if (!word(text[k]) && text[k] != '.')
            return false;
    int labels = 0;
    std::size_t length = 0;
    for (std::size_t k = at + 1; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == '.') {
            if (length == 0)
                return false;
            ++labels;
            length = 0;
        } else if (word(text[k])) {
            ++length;
        } else {
            return false;
        }
    }
    return labels >= 2;
}

bool Smtp::parseAddressList(const std::string& line, std::vector<std::string>& addresses, std::string* badPiece)
{
    std::vector<std::string> pieces;
    std::string piece;
    bool quoted = false, angled = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted && c == '\\' && k + 1 < line.size()) {
            piece += c;
            piece += line[++k];
            continue;
        }
        if (c == '"' && !angled)
            quoted = !quoted;
        else if (c == '<' && !quoted)
            angled = true;
        else if (c == '>' && !quoted)
            angled = false;
        if ((c == ',' || c == ';') && !quoted && !angled) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    for (const std::string& raw : pieces) {
        const std::string p = trimmedText(raw);
        if (p.empty())
            continue;
        std::string address = p;
        const std::size_t open = p.rfind('<');
        if (open != std::string::npos) {
            const std::size_t close = p.find('>', open);
            // Nothing may follow the closing bracket.
            if (close == std::string::npos || !trimmedText(p.substr(close + 1)).empty())
                address.clear();
            else
                address = trimmedText(p.substr(open + 1, close - open - 1));
        }
        if (!isPlainAddress(address)) {
            if (badPiece)
                *badPiece = p;
            return false;
        }
        addresses.push_back(address);
    }
    return true;
}

std::string Smtp::compose(const Message& m, const std::string& boundarySeed)
{
    if (!isSafeHeaderValue(m.fromAddress) || !isSafeHeaderValue(m.fromName) || !isSafeHeaderValue(m.subject))
        return {};
    for (const std::string& to : m.to)
        if (!isSafeHeaderValue(to))
            return {};
    std::string seed = boundarySeed;
    if (seed.empty()) {
        std::random_device rd;
        seed = std::to_string(rd()) + std::to_string(rd());
    }
    const std::string outer = "=_zr_" + seed + "_rel", alt = "=_zr_" + seed + "_alt";

    std::string s;
    s += "Date: " + rfc2822Date() + "\r\n";
    s += "From: " + (m.fromName.empty() ? std::string() : displayName(m.fromName) + " ") + "<" + m.fromAddress + ">\r\n";
    s += "To: ";
    for (std::size_t k = 0; k < m.to.size(); ++k)
        s += (k ? ", " : "") + m.to[k];
    s += "\r\n";
    s += "Subject: " + headerText(m.subject) + "\r\n";
    s += "Message-ID: <" + std::to_string(std::time(nullptr)) + "." + seed + "@" + domainOf(m.fromAddress) + ">\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "X-Priority: 3\r\n";
    const auto textPart = [&](const char* type, const std::string& body) {
        return std::string("Content-Type: ") + type + "; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
               crlfBase64(crlfText(body));
    };
    if (m.html.empty()) {
        s += textPart("text/plain", m.text);
        return s;
    }
    const bool related = !m.pictures.empty();
    if (related) {
        s += "Content-Type: multipart/related; type=\"multipart/alternative\"; boundary=\"" + outer + "\"\r\n\r\n";
        s += "This is a multi-part message in MIME format.\r\n\r\n--" + outer + "\r\n";
    }
    s += "Content-Type: multipart/alternative; boundary=\"" + alt + "\"\r\n\r\n";
    if (!related)
        s += "This is a multi-part message in MIME format.\r\n";
    s += "--" + alt + "\r\n" + textPart("text/plain", m.text);
    s += "--" + alt + "\r\n" + textPart("text/html", m.html);
    s += "--" + alt + "--\r\n";
    if (related) {
        for (const Picture& p : m.pictures) {
            if (!isSafeHeaderValue(p.name) || !isSafeHeaderValue(p.mimeType))
                continue;
            s += "\r\n--" + outer + "\r\n";
            s += "Content-Type: " + p.mimeType + "; name=\"" + p.name + "\"\r\n";
            s += "Content-Transfer-Encoding: base64\r\n";
            s += "Content-ID: <" + p.name + ">\r\n";
            s += "Content-Disposition: inline; filename=\"" + p.name + "\"\r\n\r\n";
            s += crlfBase64(p.bytes);
        }
        s += "--" + outer + "--\r\n";
    }
    return s;
}

bool Smtp::send(const Server& server, const Message& message,
                const std::function<void(std::size_t, std::size_t)>& progress)
{
    m_error.clear();
    m_abort.store(false);
    if (server.host.empty() || !isSafeHeaderValue(server.host)) {
        m_error = "No SMTP server given.";
        return false;
    }
    if (message.to.empty()) {
        m_error = "No recipient.";
        return false;
    }
    const std::string data = compose(message);
    if (data.empty()) {
        m_error = "A recipient, sender or subject holds a line break.";
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        m_error = "Cannot start the SMTP client.";
        return false;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    const std::string from = "<" + message.fromAddress + ">";
    curl_slist* recipients = nullptr;
    for (const std::string& to : message.to)
        recipients = curl_slist_append(recipients, ("<" + to + ">").c_str());
    Upload upload{&data, 0, &progress, &m_abort};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!server.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &upload);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, server.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, server.timeoutSeconds);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        // libcurl's message names the step, never the password.
        m_error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
        if (m_abort.load())
            m_error = "Cancelled.";
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK;
}
