#include "app/support_message.h"

#include "platform/core/url_codec.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// An unanswered support script must not hold the form for ever.
constexpr long kPostTimeoutMs = 60000;

std::string encoded(const QString& value)
{
    return UrlCodec::formEncode(fromQ(value));
}
} // namespace

std::string SupportMessage::formBody() const
{
    return "recipient=" + encoded(recipient) + "&subject=" + encoded(subject) + "&realname=" + encoded(realName) +
           "&email=" + encoded(email) + "&pass=" + "&readhelp=" + (readHelp ? "Yes" : "No") +
           "&TextArea=" + encoded(text);
}

bool IsSupportEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+"));
    return pattern.match(text).hasMatch();
}

SupportPostResult PostSupportMessage(const QString& address, const std::string& body, const ProxySettings& proxy,
                                     Http::Abort* abort)
{
    SupportPostResult result;
    Http http;
    Http::Request request;
    request.method = "POST";
    request.url = fromQ(address.trimmed());
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = body;
    request.proxyHost = proxy.host;
    request.proxyPort = proxy.port;
    request.proxyUser = proxy.user;
    request.proxyPassword = proxy.password;
    request.maxRedirects = 5;
    request.timeoutMs = kPostTimeoutMs;
    request.kind = Http::Kind::Answer;
    const Http::Response response = http.perform(request, abort);
    if (!response.completed()) {
        result.failure = QCoreApplication::translate("SupportMessage", "The message could not be sent to %1 (%2).")
                             .arg(address, toQ(response.error));
        return result;
    }
    if (response.status >= 400) {
        result.failure =
            QCoreApplication::translate("SupportMessage", "The support script at %1 refused the message (status %2).")
                .arg(address, QString::number(response.status));
        return result;
    }
    result.sent = true;
    return result;
}
