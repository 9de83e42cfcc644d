#pragma once
// What every writer and reader of the program's text files shares: a file is
// replaced whole or not at all, and text that is not UTF-8 is taken as
// Latin-1 (files from older programs and other platforms).

#include <cstddef>
#include <string>
#include <string_view>

namespace sondrix {

// Replacing a file atomically: the caller writes the new content to
// TempPath(), a fresh file in the target's own folder, then calls Commit(),
// which renames it over the target. Until Commit() the target is untouched;
// a replacement that is never committed removes its temporary file. A new
// replacement first removes the temporary files of the same target that
// interrupted replacements left (a killed or crashed process), never one
// that a running replacement, of this process or another, still writes.
class FileReplacement {
public:
    // Throws std::runtime_error naming the file when it cannot be replaced
    // (no name, a folder of that name, a read-only file, no such folder).
    explicit FileReplacement(const std::string& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }

    // Flushes the temporary file to disk, gives it the permissions of the
    // file it replaces, and renames it over the target. Throws
    // std::runtime_error naming the file on failure (the target then stays
    // as it was).
    void Commit();

private:
    std::string target_; // symbolic links resolved: the link itself stays
    std::string temp_;
    int lock_ = -1; // open on temp_, locked, until it is renamed or removed
    bool committed_ = false;
};

// A file replaced atomically and written while its text is made: the text
// gathers in one block of memory that goes to the file each time it fills,
// so a long listing never stands whole in memory and the same memory serves
// every block. Until Commit() the target is untouched.
class FileBlockWriter {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;

    // Throws std::runtime_error naming the file, as FileReplacement does.
    explicit FileBlockWriter(const std::string& target);
    ~FileBlockWriter();
    FileBlockWriter(const FileBlockWriter&) = delete;
    FileBlockWriter& operator=(const FileBlockWriter&) = delete;

    // The text not yet written: append to it, then call Pass().
    std::string& Block() { return block_; }
    // Writes the block once it holds a block's worth.
    void Pass()
    {
        if (block_.size() >= kBlockBytes)
            WriteBlock();
    }
    // Writes the rest and replaces the target; throws std::runtime_error
    // naming the file on failure (the target then stays as it was).
    void Commit();

private:
    void WriteBlock();

    FileReplacement replacement_;
    int fd_ = -1;
    std::string block_;
};

// Writes the bytes as the whole new content of the file, atomically.
// Throws std::runtime_error naming the file on failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The message of a failed write: Cannot write the file "<path>": <reason>
std::string CannotWriteMessage(const std::string& path, const std::string& reason);

bool IsValidUtf8(std::string_view text);
std::string Latin1ToUtf8(std::string_view text);
// Valid UTF-8 as it is; anything else read as Latin-1.
std::string TextAsUtf8(std::string_view bytes);

} // namespace sondrix
