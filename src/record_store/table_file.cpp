#include "record_store/table_file.h"

#include "record_store/meta_record.h"
#include "record_store/my_field.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

void ScrambleBytes(char* data, size_t size)
{
    // Eight bytes at a time: tables run to tens of megabytes.
    constexpr uint64_t kWideKey = 0x0101010101010101ULL * kScrambleKey;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        word ^= kWideKey;
        std::memcpy(data + i, &word, 8);
    }
    for (; i < size; ++i)
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ kScrambleKey);
}

std::string BakPath(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".bak";
    return path.substr(0, dot) + ".bak";
}

namespace {
std::string systemMessage(int error)
{
    return std::generic_category().message(error);
}

// Flushes a file, or a folder's entries, to the disk. A rename is only
// durable once the folder holding it is synced.
void syncPath(const std::string& path)
{
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)path;
#endif
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}
} // namespace

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = systemMessage(errno);
        return false;
    }
    std::string data;
    bool ok = true;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0)
        data.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, file);
        data.append(chunk, n);
        if (n < sizeof chunk) {
            if (std::ferror(file)) {
                error = systemMessage(errno ? errno : EIO);
                ok = false;
            }
            break;
        }
    }
    if (std::fclose(file) != 0 && ok) {
        error = systemMessage(errno);
        ok = false;
    }
    if (ok)
        out = std::move(data);
    return ok;
}

namespace {

// Tables hold account data (passwords of the sites and servers): whatever
// this program writes is its owner's only.
constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

std::FILE* openPrivate(const std::string& path)
{
#ifdef _WIN32
    return std::fopen(path.c_str(), "wb");
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    // A leftover temporary file keeps its old mode through O_CREAT.
    if (::fchmod(fd, 0600) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file)
        ::close(fd);
    return file;
#endif
}

} // namespace

WriteFailure WriteFileAtomically(const std::string& path, std::string_view data, bool sync, std::string& error)
{
    return WriteFileAtomically(
        path, [&](std::FILE* file) { return data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size(); },
        sync, error);
}

WriteFailure WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, bool sync,
                                 std::string& error)
{
    const std::string temp = path + ".tmp";
    errno = 0;
    std::FILE* file = openPrivate(temp);
    if (!file) {
        error = systemMessage(errno);
        return WriteFailure::Save;
    }
    bool ok = write(file);
    ok = ok && std::fflush(file) == 0;
    if (ok && sync) {
#ifdef _WIN32
        ok = _commit(_fileno(file)) == 0;
#else
        ok = fsync(fileno(file)) == 0;
#endif
    }
    if (!ok) {
        error = systemMessage(errno ? errno : EIO);
        std::fclose(file);
        std::remove(temp.c_str());
        return WriteFailure::Save;
    }
    if (std::fclose(file) != 0) {
        error = systemMessage(errno);
        std::remove(temp.c_str());
        return WriteFailure::Close;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = ec.message();
        std::remove(temp.c_str());
        return WriteFailure::Save;
    }
    if (sync)
        syncPath(folderOf(path));
    return WriteFailure::None;
}

bool CopyFileAtomically(const std::string& from, const std::string& to, std::string& error)
{
    const std::string temp = to + ".tmp";
    std::error_code ec;
    std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::filesystem::permissions(temp, kOwnerOnly, std::filesystem::perm_options::replace, ec);
    if (!ec) {
        syncPath(temp);
        std::filesystem::rename(temp, to, ec);
    }
    if (!ec)
        syncPath(folderOf(to));
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool ParseDecimal(std::string_view text, int& out)
{
    return TMyField::ParseInteger(text, out);
}

namespace {
std::atomic<int> g_saveFailures{0};
}

int TableSaveFailures()
{
    return g_saveFailures.load();
}

void NoteTableSaveFailure()
{
    ++g_saveFailures;
}

bool ValidFieldType(int type)
{
    return type >= 0 && type <= 0xFF && (type & 0x7F) <= TMetaRecord::kMaxFieldType;
}

bool EnoughRecords(std::string_view data, long long count, int fields)
{
    if (count <= 0)
        return true;
    if (data.empty())
        return false;
    // Record r begins after the (r * fields)-th NUL; the last one must begin
    // inside the data.
    auto need = static_cast<unsigned long long>(count - 1) * static_cast<unsigned long long>(std::max(fields, 1));
    if (need == 0)
        return true;
    constexpr size_t kBlock = 1 << 16;
    size_t at = 0;
    while (at < data.size()) {
        const size_t n = std::min(kBlock, data.size() - at);
        const auto nuls = static_cast<unsigned long long>(std::count(data.data() + at, data.data() + at + n, '\0'));
        if (nuls < need) {
            need -= nuls;
            at += n;
            continue;
        }
        for (;;) {
            const void* hit = std::memchr(data.data() + at, '\0', data.size() - at);
            at = static_cast<size_t>(static_cast<const char*>(hit) - data.data()) + 1;
            if (--need == 0)
                return at < data.size();
        }
    }
    return false;
}
