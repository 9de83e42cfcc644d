#include "core/file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sondrix {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Below this a file goes to the ordinary heap, whose memory is mostly warm.
constexpr std::size_t kMappedFrom = kHugePage;

class Descriptor {
public:
    explicit Descriptor(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// read() that goes on after a signal.
ssize_t ReadSome(int fd, char* to, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, to, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

FileBytes::~FileBytes() { Unmap(); }

FileBytes::FileBytes(FileBytes&& other) noexcept { *this = std::move(other); }

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept
{
    if (this != &other) {
        Unmap();
        small_ = std::move(other.small_);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappingLength_ = std::exchange(other.mappingLength_, 0);
        mapped_ = std::exchange(other.mapped_, nullptr);
        size_ = std::exchange(other.size_, 0);
        other.small_.clear();
    }
    return *this;
}

void FileBytes::Unmap()
{
    if (mapping_)
        ::munmap(mapping_, mappingLength_);
    mapping_ = nullptr;
    mappingLength_ = 0;
    mapped_ = nullptr;
}

void FileBytes::Clear()
{
    Unmap();
    small_ = std::string();
    size_ = 0;
}

void FileBytes::Assign(std::string bytes)
{
    Clear();
    small_ = std::move(bytes);
    size_ = small_.size();
}

std::string_view FileBytes::View() const
{
    return mapped_ ? std::string_view(mapped_, size_) : std::string_view(small_.data(), size_);
}

char* FileBytes::Room(std::size_t size)
{
    if (size >= kMappedFrom) {
        // Measured against a plain std::string of the file's size, on a
        // project of 100,000 readings (6 MB), medians of alternated runs: a
        // first Open in a fresh process 558 page faults against 2,174 and
        // 32.9 ms against 35.1; Open in bench_files 37.1 ms against 37.2,
        // the same within the noise.
        // A huge page must start at a multiple of its size: map one more
        // than the file needs and start at the first such boundary. The
        // pages never touched take no memory.
        const std::size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
        const std::size_t length = rounded + kHugePage;
        void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            const auto address = reinterpret_cast<std::uintptr_t>(mapping);
            const std::uintptr_t aligned = (address + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
            char* start = reinterpret_cast<char*>(aligned);
            // Only a hint: without huge pages the memory works the same.
            ::madvise(start, rounded, MADV_HUGEPAGE);
            mapping_ = mapping;
            mappingLength_ = length;
            mapped_ = start;
            return mapped_;
        }
    }
    small_.resize(size);
    return small_.data();
}

// The file grew since its size was taken: the bytes move to the string,
// which then takes the rest.
void FileBytes::Grow(std::size_t size)
{
    if (mapped_) {
        std::string bytes(mapped_, size_);
        Unmap();
        small_ = std::move(bytes);
    }
    small_.resize(size);
}

bool FileBytes::Read(const std::string& name)
{
    Clear();
    const Descriptor file(name);
    if (file.Get() < 0)
        return false;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::size_t capacity = static_cast<std::size_t>(info.st_size);
    char* room = Room(capacity);
    for (;;) {
        // At the size taken, the end, unless the file grew since.
        char more[4096];
        const bool atSize = size_ == capacity;
        const ssize_t n = ReadSome(file.Get(), atSize ? more : room + size_, atSize ? sizeof more : capacity - size_);
        if (n < 0) {
            Clear();
            return false;
        }
        if (n == 0)
            break;
        if (atSize) {
            capacity = size_ + static_cast<std::size_t>(n);
            Grow(capacity);
            room = small_.data();
            std::memcpy(room + size_, more, static_cast<std::size_t>(n));
        }
        size_ += static_cast<std::size_t>(n);
    }
    if (!mapped_)
        small_.resize(size_);
    return true;
}

} // namespace sondrix
