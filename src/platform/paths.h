#pragma once

#include <QString>
#include <QStringList>
#include <string>

// The program home: the folder that holds db/, templates/, reports/ and the
// other run-time files. Chosen from --home DIR, else ZEPHLON_HOME, else the
// executable's folder when it holds db/ (a portable install), else
// ~/.local/share/zephlon. A new home is filled from the installation data.
class Paths {
public:
    // Resolves the home from the arguments and environment and creates it when
    // needed. Returns false with a message when it cannot be created.
    static bool init(const QStringList& arguments, QString* error = nullptr);
    // Points the home somewhere else (tests), creating it from the
    // installation data when `populate` is set and it holds no db/ yet.
    static bool setHome(const QString& dir, bool populate = true, QString* error = nullptr);

    // All with a trailing '/'.
    static QString home();
    static QString db();
    static QString projects();
    static QString debugDir();
    static QString templates();
    static QString reports();
    static QString help();
    static std::string homeBytes();

    // Where the installation data lives: ZEPHLON_DATA_DIR, else data/ beside
    // the executable (a build tree), else share/zephlon/data of the prefix the
    // program is installed in.
    static QString installDataDir();

    // Copies the installation data into `home` (files already there are kept)
    // and makes db/ readable by its owner only.
    static bool populate(const QString& home, QString* error = nullptr);
};
