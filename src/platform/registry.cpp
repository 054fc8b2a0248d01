#include "platform/registry.h"

#include <QSettings>

namespace {
std::unique_ptr<QSettings>& settings()
{
    static std::unique_ptr<QSettings> s;
    if (!s)
        s = std::make_unique<QSettings>(QStringLiteral("Velk"), QStringLiteral("Zephlon"));
    return s;
}
}

QString Registry::value(const QString& name, const QString& defaultValue)
{
    return settings()->value(name, defaultValue).toString();
}

void Registry::setValue(const QString& name, const QString& value)
{
    settings()->setValue(name, value);
}

bool Registry::contains(const QString& name)
{
    return settings()->contains(name);
}

void Registry::remove(const QString& name)
{
    settings()->remove(name);
}

void Registry::sync()
{
    settings()->sync();
}

void Registry::useFile(const QString& iniPath)
{
    if (iniPath.isEmpty())
        settings() = std::make_unique<QSettings>(QStringLiteral("Velk"), QStringLiteral("Zephlon"));
    else
        settings() = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}
