#pragma once
// The bytes of a whole file in memory, read with one pass over the file.
//
// A large file is read into memory mapped for it alone, in huge pages where
// the system offers them: fresh memory costs a page fault at the first touch
// of each of its pages, and in small pages those faults take longer than
// reading the file itself (a 6 MB project: some 1,500 of them). The memory
// is the process's own, never the file's pages, so a file that another
// program cuts short while it is read cannot pull the bytes away.

#include <cstddef>
#include <string>
#include <string_view>

namespace sondrix {

class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Reads the regular file name; false (and no bytes) when it cannot be
    // read. A file that grows while it is read is read to its new end.
    bool Read(const std::string& name);
    // Takes bytes already in a string.
    void Assign(std::string bytes);
    void Clear();

    std::string_view View() const;

private:
    void Unmap();
    // Room for at least size bytes: mapped for a large file, else the string.
    char* Room(std::size_t size);
    void Grow(std::size_t size);

    std::string small_;
    void* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    char* mapped_ = nullptr; // the first byte, inside the mapping
    std::size_t size_ = 0;
};

} // namespace sondrix
