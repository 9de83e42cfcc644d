#pragma once
// A text file read line by line, and the cache of the lines read so far that
// the import dialog's preview reads from: only the lines asked for are read,
// however large the file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

// Reads a text file line by line. CR LF, LF and CR all end a line; a last
// line without a line end counts, a line end at the very end adds no empty
// line. A line that is not valid UTF-8 is taken as Latin-1 and handed out as
// UTF-8.
class TextLineReader {
public:
    TextLineReader();
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False when the path cannot be opened for reading (no file, a folder).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The next line without its line end; false at the end of the file.
    // Of a longer line only the first maxBytes bytes are kept (never half a
    // UTF-8 character); the rest is read past.
    bool ReadLine(std::string& line, std::size_t maxBytes = static_cast<std::size_t>(-1));
    // The same line, whole, as a view that stays valid until the next read:
    // into the reader's block when the line is valid UTF-8 and lies in it,
    // which spares a long file a string for every line.
    bool ReadLine(std::string_view& line);
    bool AtEnd();
    // Bytes consumed so far, and the file's length when it was opened.
    std::uint64_t Position() const { return consumed_; }
    std::uint64_t Length() const { return length_; }
    // A NUL byte was met in a line read so far: the file is not text.
    bool SawNul() const { return sawNul_; }

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t consumed_ = 0;
    std::uint64_t length_ = 0;
    bool fileEnd_ = false;
    bool sawNul_ = false;
    std::string converted_; // a line ReadLine(std::string_view&) could not hand out in place
};

// The lines of a file read so far, numbered from 1; line 0 and lines at or
// below 0 are the empty text. Reading stops at the line asked for, so a
// preview of the first rows reads only those rows however large the file;
// and of each line only its beginning is kept, so a file that is one huge
// line costs no more.
class LineCache {
public:
    static constexpr std::size_t kMaxLineBytes = 32 * 1024;

    bool Open(const std::string& path);
    // Closes the file and empties the cache.
    void Close();
    bool IsOpen() const { return reader_.IsOpen(); }

    // Line lineNo, reading and caching every line up to it; the empty text
    // past the end of the file.
    const std::string& Line(long long lineNo);
    // Whether line lineNo has been read (line 0 always counts as read).
    bool Cached(long long lineNo) const;
    long long Count() const { return static_cast<long long>(lines_.size()); }
    bool AtEnd() const { return atEnd_; }

private:
    TextLineReader reader_;
    std::vector<std::string> lines_;
    bool atEnd_ = false;
    std::string empty_;
};

} // namespace sondrix
