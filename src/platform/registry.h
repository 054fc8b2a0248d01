#pragma once

#include <QString>
#include <memory>

class QSettings;

// The user's settings branch (\Software\Velk\Zephlon): the real registry on
// Windows, ~/.config/Velk/Zephlon.conf elsewhere. Every value is text.
class Registry {
public:
    static QString value(const QString& name, const QString& defaultValue = {});
    static void setValue(const QString& name, const QString& value);
    static bool contains(const QString& name);
    static void remove(const QString& name);
    static void sync();
    // Tests point the settings at a file of their own; an empty path restores the default.
    static void useFile(const QString& iniPath);
};
