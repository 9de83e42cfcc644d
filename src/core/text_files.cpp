#include "core/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The temporary files of a target are named ".<file name>.XXXXXX", the six
// letters and digits chosen by mkstemp.
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

bool IsTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Whether the open file is still the one the name stands for.
bool NamesOpenFile(const std::string& path, int fd)
{
    struct stat byName {}, opened {};
    return ::stat(path.c_str(), &byName) == 0 && ::fstat(fd, &opened) == 0 && byName.st_dev == opened.st_dev &&
           byName.st_ino == opened.st_ino;
}

// A save holds an exclusive lock on its temporary file from the moment it
// makes it until the file is renamed or removed; the system lets go of the
// lock when the process ends, however it ends. So a temporary file of the
// target's own pattern that can be locked is one an interrupted save left
// (a kill, a crash, a power cut): no save, of this process or another, is
// writing it. Locks on different opens of a file exclude each other within
// one process too (except on NFS, where the system turns them into record
// locks, which one process never holds against itself: there only saves of
// other processes are told apart, and this program saves one file at a
// time). A file that cannot be opened (another user's) or locked stays, and
// so does every name outside the pattern.
void RemoveAbandonedTemporaries(const fs::path& target)
{
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    fs::directory_iterator it(FolderOf(target), fs::directory_options::skip_permission_denied, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string(), prefix))
            continue;
        std::error_code typeError;
        if (!fs::is_regular_file(it->symlink_status(typeError)))
            continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamesOpenFile(path, fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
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
    RemoveAbandonedTemporaries(path);

    // The temporary name is built from the file-name part and made unique by
    // the system, so it can never be another file of the user's.
    const std::string pattern = (FolderOf(path) / (TemporaryPrefix(path) + "XXXXXX")).string();
    for (;;) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            throw std::runtime_error(CannotWriteMessage(target, ErrnoText(errno)));
        // Held until the file is renamed or removed (see
        // RemoveAbandonedTemporaries). Another save may have taken the file
        // for abandoned between its making and the lock: then it is gone,
        // and a new one is made.
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        if (!locked || NamesOpenFile(name.data(), fd)) {
            lock_ = fd;
            temp_ = name.data();
            break;
        }
        ::close(fd);
    }
}

FileReplacement::~FileReplacement()
{
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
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
    ::close(lock_);
    lock_ = -1;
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
        // Measured against a byte at a time with callgrind, bench_files
        // 100000: the check takes 142 M instructions against 559 M over
        // the run's Opens and imports (about 29 M fewer for each Open of
        // the 6 MB project).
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
