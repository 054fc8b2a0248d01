#pragma once

// A built language module (".deu", ".esn") in force for a test's scope,
// installed the way the program installs it: from a program folder that holds
// that module alone. An empty extension installs nothing (English).
#include "app/ui/start_up.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>
#include <vector>

class LanguageModuleInForce {
public:
    explicit LanguageModuleInForce(const char* extension)
    {
        if (!*extension) {
            m_ok = true;
            return;
        }
        const QString name = QStringLiteral("zephlon") + QLatin1String(extension);
        if (!m_programDir.isValid() ||
            !QFile::copy(QStringLiteral(ZEPHLON_BINARY_DIR "/languages/") + name, m_programDir.filePath(name)))
            return;
        m_modules = StartUp::installLanguageModules(m_programDir.filePath(QStringLiteral("zephlon")));
        m_ok = m_modules.size() == 1;
    }

    // True when the module asked for is in force (always for English).
    bool ok() const { return m_ok; }
    // Takes the module away before the end of the scope: English again.
    void remove() { m_modules.clear(); }

private:
    QTemporaryDir m_programDir;
    std::vector<std::unique_ptr<QTranslator>> m_modules;
    bool m_ok = false;
};
