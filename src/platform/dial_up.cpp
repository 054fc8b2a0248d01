#include "platform/dial_up.h"

#include "platform/nm_dial_up.h"

#include <QSettings>
#include <QVariant>

namespace {
std::function<std::unique_ptr<DialUp>()>& factory()
{
    static std::function<std::unique_ptr<DialUp>()> f;
    return f;
}

std::optional<int>& autodialOverride()
{
    static std::optional<int> value;
    return value;
}

#ifdef Q_OS_WIN
int readAutodial()
{
    QSettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"),
                  QSettings::NativeFormat);
    if (key.status() != QSettings::NoError || (key.childKeys().isEmpty() && key.childGroups().isEmpty()))
        return -1;
    const QVariant value = key.value(QStringLiteral("EnableAutodial"));
    if (!value.isValid())
        return 0;
    if (value.typeId() == QMetaType::QByteArray) {
        // A binary value counts only in its four-byte form.
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() != 4)
            return 0;
        return bytes != QByteArray(4, '\0') ? 1 : 0;
    }
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::ULongLong)
        return value.toLongLong() != 0 ? 1 : 0;
    return 0;
}
#endif
}

std::unique_ptr<DialUp> DialUp::create()
{
    if (factory())
        return factory()();
    return std::make_unique<NmDialUp>();
}

void DialUp::setFactory(std::function<std::unique_ptr<DialUp>()> f)
{
    factory() = std::move(f);
}

int DialUp::autodialSetting()
{
    if (autodialOverride())
        return *autodialOverride();
#ifdef Q_OS_WIN
    return readAutodial();
#else
    return 0;
#endif
}

void DialUp::setAutodialOverride(std::optional<int> value)
{
    autodialOverride() = value;
}
