// zupdate: builds the folder an update server publishes, from a program home
// and a build, and makes the signing key.
//
//   zupdate keygen SECRET-KEY-FILE
//   zupdate build --home DIR --program FILE --db-version N --program-version TEXT
//                 --key SECRET-KEY-FILE OUT-DIR
//
// OUT-DIR gets the shared tables, system.pdb, pl.temp and update.manifest
// (every file's size and SHA-256 and the versions) with its detached
// signature update.manifest.sig: the updater takes nothing the signed list
// does not name. The files are readable by all, for the web or FTP server.
#include "ftp/update_manifest.h"
#include "ftp/update_signature.h"
#include "ftp/updater.h"
#include "record_store/my_field.h"
#include "record_store/my_table.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::cerr << "usage: zupdate keygen SECRET-KEY-FILE\n"
                 "       zupdate build --home DIR --program FILE --db-version N --program-version TEXT\n"
                 "                     --key SECRET-KEY-FILE OUT-DIR\n";
    return 2;
}

int keygen(const std::string& secretFile)
{
    if (fs::exists(secretFile)) {
        std::cerr << "zupdate: " << secretFile << " exists; not overwritten\n";
        return 1;
    }
    std::string publicKey, secretKey;
    UpdateSignature::generateKeyPair(&publicKey, &secretKey);
    // Owner-only from the start: the file never exists readable by others.
    const mode_t old = umask(077);
    std::ofstream out(secretFile, std::ios::trunc);
    out << secretKey << "\n";
    out.close();
    umask(old);
    if (!out) {
        std::cerr << "zupdate: cannot write " << secretFile << "\n";
        return 1;
    }
    std::cout << publicKey << "\n";
    return 0;
}

std::string readKey(const std::string& path)
{
    std::ifstream in(path);
    std::string key;
    std::getline(in, key);
    return key;
}

int build(const std::map<std::string, std::string>& options, const std::string& outDir)
{
    for (const char* required : {"home", "program", "db-version", "program-version", "key"})
        if (!options.count(required))
            return usage();
    const fs::path home = options.at("home");
    const fs::path out = outDir;
    std::error_code ec;
    fs::create_directories(out, ec);
    // Published files: a server running as another user must read them.
    umask(022);
    UpdateManifest manifest;
    manifest.programVersion = options.at("program-version");
    try {
        manifest.databaseVersion = std::stoi(options.at("db-version"));
    } catch (...) {
        std::cerr << "zupdate: --db-version wants a number\n";
        return 2;
    }
    if (manifest.programVersion.find_first_of("\r\n") != std::string::npos)
        return usage();
    std::vector<std::string> published;
    // The shared tables as they are in the home.
    for (const QString& name : TUpdater::sharedFiles()) {
        const fs::path source = home / "db" / name.toStdString();
        if (!fs::exists(source)) {
            std::cerr << "zupdate: " << source.string() << " missing; left out\n";
            continue;
        }
        TMyTable probe;
        const bool plain = name.startsWith(QStringLiteral("d001")) || name == QStringLiteral("linkage.pdb") ||
                           name == QStringLiteral("search.pdb");
        if (!plain && probe.CheckFile(source.string()) != TMyTable::kCheckOk) {
            std::cerr << "zupdate: " << source.string() << " is not a valid table\n";
            return 1;
        }
        fs::copy_file(source, out / name.toStdString(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "zupdate: cannot copy " << source.string() << ": " << ec.message() << "\n";
            return 1;
        }
        published.push_back(name.toStdString());
    }
    // system.pdb with the new database version.
    TMyTable system;
    if (!system.LoadFromFile((home / "db" / "system.pdb").string()) || system.RecordCount() == 0) {
        std::cerr << "zupdate: cannot read " << (home / "db" / "system.pdb").string() << "\n";
        return 1;
    }
    system.First();
    system.Edit();
    system.FieldByName("Version")->SetAsString(options.at("db-version"));
    system.Post();
    if (!system.SaveToFile((out / "system.pdb").string()))
        return 1;
    fs::remove(out / "system.bak", ec);
    published.push_back("system.pdb");
    fs::copy_file(options.at("program"), out / "pl.temp", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "zupdate: cannot copy " << options.at("program") << ": " << ec.message() << "\n";
        return 1;
    }
    published.push_back("pl.temp");
    // Table saves keep the home's owner-only mode; published files are for everyone to read.
    for (const std::string& name : published) {
        fs::permissions(out / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read,
                        ec);
        UpdateManifest::Entry entry;
        entry.sha256 = Sha256OfFile((out / name).string(), &entry.size);
        if (entry.sha256.empty()) {
            std::cerr << "zupdate: cannot read " << (out / name).string() << "\n";
            return 1;
        }
        manifest.files[name] = entry;
    }
    const fs::path list = out / UpdateManifest::fileName();
    {
        std::ofstream m(list, std::ios::binary | std::ios::trunc);
        m << manifest.text();
        if (!m.flush()) {
            std::cerr << "zupdate: cannot write " << list.string() << "\n";
            return 1;
        }
    }
    if (!UpdateSignature::signFile(list.string(), (out / UpdateManifest::signatureName()).string(),
                                   readKey(options.at("key")))) {
        std::cerr << "zupdate: cannot sign with " << options.at("key") << "\n";
        return 1;
    }
    // Files of an older layout would be served unchecked by nothing; they go.
    fs::remove(out / "pl.temp.sig", ec);
    fs::remove(out / "version.txt", ec);
    std::cout << "update written to " << out.string() << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string verb = argv[1];
    if (verb == "keygen")
        return argc == 3 ? keygen(argv[2]) : usage();
    if (verb != "build")
        return usage();
    std::map<std::string, std::string> options;
    std::string outDir;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc)
                return usage();
            options[arg.substr(2)] = argv[++i];
        } else if (outDir.empty()) {
            outDir = arg;
        } else {
            return usage();
        }
    }
    return outDir.empty() ? usage() : build(options, outDir);
}
