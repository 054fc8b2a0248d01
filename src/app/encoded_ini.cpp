#include "app/encoded_ini.h"

#include "platform/core/base64.h"
#include "platform/text.h"

#include <QFile>

bool ReadEncodedIni(const QString& path, Ini& ini, QString* error)
{
    ini = Ini();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Can't open ") + path;
        return false;
    }
    const QByteArray encoded = source.readAll();
    source.close();
    const std::string decoded = Base64::decodeLenient(std::string_view(encoded.constData(), encoded.size()));

    const QString plain = path + QLatin1Char('d');
    QFile temporary(plain);
    if (!temporary.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("Can't write ") + plain;
        return false;
    }
    temporary.write(decoded.data(), static_cast<qint64>(decoded.size()));
    temporary.close();
    std::string message;
    const bool ok = Ini::load(fromQ(plain), ini, &message);
    QFile::remove(plain);
    if (!ok && error)
        *error = toQ(message);
    return ok;
}
