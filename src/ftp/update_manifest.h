#pragma once

#include <cstdint>
#include <map>
#include <string>

// The list an update server publishes beside its files: the versions and,
// for every file, its size and SHA-256. The publisher signs the list's bytes
// (update.manifest.sig, a detached Ed25519 signature); the updater takes a
// file only when the signature holds and the file matches its line.
//
//   zephlon-update-manifest 1
//   database-version 7
//   program-version 6.59
//   file 20480 3f0c...64 hex digits... engine.pdb
struct UpdateManifest {
    struct Entry {
        std::uint64_t size = 0;
        std::string sha256;  // 64 lower-case hexadecimal digits
    };
    int databaseVersion = 0;
    std::string programVersion;
    std::map<std::string, Entry> files;

    static const char* fileName();       // "update.manifest"
    static const char* signatureName();  // "update.manifest.sig"

    // Strict: an unknown line, a malformed hash or a file name that is not a
    // plain name makes the whole list invalid (false, `error` says which line).
    static bool parse(const std::string& text, UpdateManifest* out, std::string* error = nullptr);
    std::string text() const;

    // True when `path` holds the bytes the entry of `name` describes.
    bool matches(const std::string& name, const std::string& path) const;
};

// The SHA-256 of a file as lower-case hexadecimal; empty when it cannot be read.
std::string Sha256OfFile(const std::string& path, std::uint64_t* size = nullptr);
