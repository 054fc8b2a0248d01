#include "platform/core/base64.h"
#include "platform/smtp.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace fs = std::filesystem;

namespace {

// The loopback SMTP peer (aiosmtpd), requiring AUTH LOGIN as mailer/secret.
class SmtpPeer {
public:
    SmtpPeer()
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/smtp_peer.py"), m_dir.path()});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(15000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmtpPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    int port() const { return m_port; }
    // The messages received so far, in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (int n = 1; fs::exists(fs::path(m_dir.path().toStdString()) / (std::to_string(n) + ".eml")); ++n)
            out.push_back(readWholeFile(fs::path(m_dir.path().toStdString()) / (std::to_string(n) + ".eml")));
        return out;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

Smtp::Message reportMessage()
{
    Smtp::Message m;
    m.fromAddress = "reports@acme.example";
    m.fromName = "Zephlon Report";
    m.to = {"client@boots.example", "owner@boots.example"};
    m.subject = "Full Report";
    m.text = "Project : Boots\r\nTotal submissions : 12\r\n";
    m.html = "<p>Project: Boots</p><img src=\"cid:logo.gif\" alt=\"\">";
    m.pictures.push_back({"logo.gif", "image/gif", readWholeFile(fs::path(ZEPHLON_SOURCE_DIR) / "data/reports/logo.gif")});
    return m;
}

std::string decodedParts(const std::string& message)
{
    // The peer keeps the wire form; base64 parts are checked by their encoded text.
    return message;
}

} // namespace

TEST(Smtp, ReportArrivesWithSubjectBodyAndPicture)
{
    SmtpPeer peer;
    ASSERT_GT(peer.port(), 0);
    Smtp smtp;
    std::size_t lastSent = 0, total = 0;
    const bool ok = smtp.send({"127.0.0.1", peer.port(), "mailer", "secret", 20}, reportMessage(),
                              [&](std::size_t sent, std::size_t all) {
                                  lastSent = sent;
                                  total = all;
                              });
    ASSERT_TRUE(ok) << smtp.error();
    EXPECT_EQ(lastSent, total);
    const std::vector<std::string> got = peer.messages();
    ASSERT_EQ(got.size(), 1u);
    const std::string& m = decodedParts(got[0]);
    EXPECT_NE(m.find("X-Auth-User: mailer"), std::string::npos);
    EXPECT_NE(m.find("X-Envelope-To: client@boots.example,owner@boots.example"), std::string::npos);
    EXPECT_NE(m.find("Subject: Full Report\r\n"), std::string::npos);
    EXPECT_NE(m.find("Content-Type: multipart/related"), std::string::npos);
    EXPECT_NE(m.find("Content-ID: <logo.gif>"), std::string::npos);
    // Body and picture travel base64-encoded.
    EXPECT_NE(m.find("UHJvamVjdCA6IEJvb3Rz"), std::string::npos); // "Project : Boots"
    EXPECT_NE(m.find("R0lGODlh"), std::string::npos);             // "GIF89a"
}

TEST(Smtp, WrongPasswordFailsWithoutShowingIt)
{
    SmtpPeer peer;
    ASSERT_GT(peer.port(), 0);
    Smtp smtp;
    EXPECT_FALSE(smtp.send({"127.0.0.1", peer.port(), "mailer", "hunter2-wrong", 20}, reportMessage()));
    EXPECT_FALSE(smtp.error().empty());
    EXPECT_EQ(smtp.error().find("hunter2"), std::string::npos) << smtp.error();
    EXPECT_TRUE(peer.messages().empty());
}

TEST(Smtp, LineBreaksInHeadersAreRefused)
{
    Smtp::Message m = reportMessage();
    m.subject = "Report\r\nBcc: victim@example.com";
    EXPECT_TRUE(Smtp::compose(m).empty());
    m = reportMessage();
    m.to.push_back("x@example.com\r\nRCPT TO:<y@example.com>");
    EXPECT_TRUE(Smtp::compose(m).empty());
    Smtp smtp;
    EXPECT_FALSE(smtp.send({"127.0.0.1", 9, "", "", 5}, m));
    // A non-ASCII subject is encoded, plain text alone is one part.
    m = reportMessage();
    m.subject = "Rapport \xC3\xA9t\xC3\xA9";
    m.html.clear();
    const std::string text = Smtp::compose(m, "seed");
    EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: text/plain; charset=utf-8"), std::string::npos);
    EXPECT_EQ(text.find("multipart"), std::string::npos);
}

namespace {

// The value of a header (unfolded), or "(none)".
std::string header(const std::string& message, const std::string& name)
{
    const std::size_t at = message.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return "(none)";
    std::string value;
    std::size_t k = at + 4 + name.size();
    for (;;) {
        const std::size_t end = message.find("\r\n", k);
        value += message.substr(k, end - k);
        if (message.compare(end + 2, 1, " ") != 0)
            return value;
        k = end + 2;
    }
}

// The decoded body of the first part of the given type.
std::string partText(const std::string& message, const std::string& type)
{
    const std::size_t head = message.find("Content-Type: " + type);
    const std::size_t body = message.find("\r\n\r\n", head) + 4;
    const std::size_t end = message.find("\r\n--", body);
    std::string encoded = message.substr(body, end == std::string::npos ? std::string::npos : end - body);
    std::string out;
    EXPECT_TRUE(Base64::decode(encoded, out)) << encoded;
    return out;
}

} // namespace

TEST(Smtp, HeadersAMailReaderTakesApart)
{
    SmtpPeer peer;
    ASSERT_GT(peer.port(), 0);
    Smtp::Message m = reportMessage();
    m.fromName = "Acme \"Best\" Promotion, Inc.";
    m.subject = "Rapport d'\xC3\xA9t\xC3\xA9 " + std::string(40, 'x') + " \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
    m.text = "line one\nline two\r\nline three\rend";
    Smtp smtp;
    ASSERT_TRUE(smtp.send({"127.0.0.1", peer.port(), "mailer", "secret", 20}, m)) << smtp.error();
    const std::vector<std::string> got = peer.messages();
    ASSERT_EQ(got.size(), 1u);
    const std::string& wire = got[0];

    EXPECT_EQ(header(wire, "From"), "\"Acme \\\"Best\\\" Promotion, Inc.\" <reports@acme.example>");
    const std::string id = header(wire, "Message-ID");
    EXPECT_EQ(id.front(), '<');
    EXPECT_NE(id.find("@acme.example>"), std::string::npos) << id;
    // The subject: encoded words of at most 75 characters, each a whole
    // piece of UTF-8, that join to the subject.
    const std::string subject = header(wire, "Subject");
    std::string joined;
    for (std::size_t at = subject.find("=?"); at != std::string::npos; at = subject.find("=?", at + 2)) {
        const std::size_t end = subject.find("?=", at + 10) + 2;
        EXPECT_LE(end - at, 75u);
        ASSERT_EQ(subject.compare(at, 10, "=?UTF-8?B?"), 0) << subject;
        std::string piece;
        ASSERT_TRUE(Base64::decode(subject.substr(at + 10, end - at - 12), piece));
        EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << "a word starts inside a character";
        joined += piece;
        at = end - 2;
    }
    EXPECT_EQ(joined, m.subject);
    EXPECT_EQ(partText(wire, "text/plain"), "line one\r\nline two\r\nline three\r\nend");

    // A name in another script is an encoded word, never inside quotes.
    m.fromName = "Agence \xC3\xA9t\xC3\xA9";
    m.html.clear();
    const std::string composed = Smtp::compose(m, "seed");
    EXPECT_EQ(header(composed, "From"), "=?UTF-8?B?" + Base64::encode(m.fromName) + "?= <reports@acme.example>");
}

TEST(Smtp, RecipientLinesGiveTheirAddresses)
{
    struct Case {
        const char* line;
        std::vector<std::string> addresses;
        const char* bad; // nullptr: the line is accepted
    };
    const Case cases[] = {
        {"bob@client.example", {"bob@client.example"}, nullptr},
        {"Bob Smith <bob@client.example>", {"bob@client.example"}, nullptr},
        {"<bob@client.example>", {"bob@client.example"}, nullptr},
        {"ann@client.example, Bob Smith <bob@client.example>; kim@client.example",
         {"ann@client.example", "bob@client.example", "kim@client.example"}, nullptr},
        {"\"Smith, Bob\" <bob@client.example>, ann@client.example", {"bob@client.example", "ann@client.example"}, nullptr},
        {"  ann@client.example ,  ", {"ann@client.example"}, nullptr},
        {"bob@localhost", {}, "bob@localhost"},
        {"Bob Smith bob@client.example", {}, "Bob Smith bob@client.example"},
        {"Bob <bob@client.example> extra", {}, "Bob <bob@client.example> extra"},
        {"ann@client.example, <bob@client.example", {}, "<bob@client.example"},
        {"a b@client.example", {}, "a b@client.example"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        std::string bad;
        const bool ok = Smtp::parseAddressList(c.line, got, &bad);
        EXPECT_EQ(ok, c.bad == nullptr) << c.line;
        if (ok)
            EXPECT_EQ(got, c.addresses) << c.line;
        else
            EXPECT_EQ(bad, c.bad) << c.line;
    }
}
