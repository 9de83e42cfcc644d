#include "core/text_files.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sondrix {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string CannotWriteMessage(const std::string& path, const std::string& reason)
{
    return "Cannot write the file \"" + path + "\": " + reason;
}

FileReplacement::FileReplacement(const std::string& target)
{
    if (target.empty())
        throw std::runtime_error("Cannot write a file without a name");
    fs::path path(target);
    std::error_code ec;
    // Replacing a link would cut it; replace the file it points to instead.
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            path = resolved;
    }
    if (fs::is_directory(path, ec))
        throw std::runtime_error(CannotWriteMessage(target, "a folder has that name"));
    if (fs::exists(path, ec)) {
        // A rename passes over a read-only file; refuse what writing the file
        // itself would refuse.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error(CannotWriteMessage(target, ErrnoText(errno)));
        ::close(fd);
    }
    target_ = path.string();

    // The temporary name is built from the file-name part and made unique by
    // the system, so it can never be another file of the user's.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error(CannotWriteMessage(target, ErrnoText(errno)));
    ::close(fd);
    temp_ = name.data();
}

FileReplacement::~FileReplacement()
{
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
}

void FileReplacement::Commit()
{
    const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(CannotWriteMessage(target_, ErrnoText(errno)));
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!synced)
        throw std::runtime_error(CannotWriteMessage(target_, ErrnoText(syncError)));

    // mkstemp makes the file private: give it the permissions of the file it
    // replaces, or those a new file would get.
    struct stat existing {};
    mode_t mode;
    if (::stat(target_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(temp_.c_str(), mode);

    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        throw std::runtime_error(CannotWriteMessage(target_, ErrnoText(errno)));
    committed_ = true;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    FileReplacement replacement(path);
    const int fd = ::open(replacement.TempPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(CannotWriteMessage(path, ErrnoText(errno)));
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 || !written)
        throw std::runtime_error(CannotWriteMessage(path, ErrnoText(written ? errno : writeError)));
    replacement.Commit();
}

FileBlockWriter::FileBlockWriter(const std::string& target) : replacement_(target)
{
    fd_ = ::open(replacement_.TempPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0)
        throw std::runtime_error(CannotWriteMessage(target, ErrnoText(errno)));
    block_.reserve(kBlockBytes + (kBlockBytes >> 2));
}

FileBlockWriter::~FileBlockWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileBlockWriter::WriteBlock()
{
    if (!WriteAll(fd_, block_))
        throw std::runtime_error(CannotWriteMessage(replacement_.Target(), ErrnoText(errno)));
    block_.clear();
}

void FileBlockWriter::Commit()
{
    WriteBlock();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw std::runtime_error(CannotWriteMessage(replacement_.Target(), ErrnoText(errno)));
    replacement_.Commit();
}

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        // Eight ASCII bytes at a time: nearly all of a project file.
        if (i + 8 <= n) {
            std::uint64_t eight;
            std::memcpy(&eight, s.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        unsigned long min;
        unsigned long cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string TextAsUtf8(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

} // namespace sondrix
