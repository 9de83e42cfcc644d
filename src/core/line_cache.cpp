#include "core/line_cache.h"

#include "core/text_files.h"

#include <cstring>
#include <string_view>

namespace sondrix {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// Per line, so that one line in another encoding does not change the rest.
void AppendAsUtf8(std::string& out, const char* s, std::size_t n)
{
    out += TextAsUtf8(std::string_view(s, n));
}

} // namespace

// ---------------------------------------------------------------- reader --

TextLineReader::TextLineReader() = default;

TextLineReader::~TextLineReader() { Close(); }

bool TextLineReader::Open(const std::string& path)
{
    Close();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // A folder opens on Linux but cannot be read.
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return false;
    }
    const long length = std::ftell(f);
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    file_ = f;
    length_ = static_cast<std::uint64_t>(length);
    buffer_.resize(kBlockSize);
    begin_ = end_ = 0;
    consumed_ = 0;
    fileEnd_ = false;
    sawNul_ = false;
    // A folder: the first read fails at once.
    if (!Fill() && std::ferror(file_)) {
        Close();
        return false;
    }
    return true;
}

void TextLineReader::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    begin_ = end_ = 0;
    fileEnd_ = true;
}

bool TextLineReader::Fill()
{
    if (!file_ || fileEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) {
        fileEnd_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool TextLineReader::AtEnd()
{
    if (!file_)
        return true;
    return begin_ == end_ && !Fill();
}

bool TextLineReader::ReadLine(std::string& line, std::size_t maxBytes)
{
    line.clear();
    if (AtEnd())
        return false;
    // The bytes of the line are moved out of the buffer as it is scanned,
    // so a line longer than a block does not grow the buffer, and beyond
    // maxBytes they are only looked at, not kept.
    std::string raw;
    bool cut = false;
    auto take = [&](std::size_t n) {
        const char* data = buffer_.data() + begin_;
        if (std::memchr(data, '\0', n))
            sawNul_ = true;
        const std::size_t room = maxBytes > raw.size() ? maxBytes - raw.size() : 0;
        raw.append(data, n < room ? n : room);
        if (n > room)
            cut = true;
        begin_ += n;
        consumed_ += n;
    };
    for (;;) {
        const char* data = buffer_.data();
        std::size_t i = begin_;
        while (i < end_ && data[i] != '\n' && data[i] != '\r')
            ++i;
        if (i == end_) {
            take(end_ - begin_);
            if (Fill())
                continue;
            break; // the last line, without a line end
        }
        std::size_t ending = 1;
        if (data[i] == '\r') {
            if (i + 1 == end_) {
                // CR at the end of the block: a LF may follow in the next one.
                take(i - begin_);
                Fill();
                i = begin_;
            }
            if (i + 1 < end_ && buffer_[i + 1] == '\n')
                ending = 2;
        }
        take(i - begin_);
        begin_ += ending;
        consumed_ += ending;
        break;
    }
    if (cut) {
        // Not in the middle of a UTF-8 sequence, which would make the line
        // read as Latin-1.
        std::size_t keep = raw.size();
        while (keep > 0 && (static_cast<unsigned char>(raw[keep - 1]) & 0xC0) == 0x80)
            --keep;
        if (keep > 0 && static_cast<unsigned char>(raw[keep - 1]) >= 0xC0)
            --keep;
        else
            keep = raw.size();
        raw.resize(keep);
    }
    AppendAsUtf8(line, raw.data(), raw.size());
    return true;
}

bool TextLineReader::ReadLine(std::string_view& line)
{
    line = {};
    if (AtEnd())
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const char* data = buffer_.data();
        const char* start = data + begin_;
        const char* stop = data + end_;
        const char* p = start;
        while (p < stop && *p != '\n' && *p != '\r')
            ++p;
        // The line and its whole line end lie in the block (a CR at its end
        // may be the first half of CR LF).
        if (p < stop && !(*p == '\r' && p + 1 == stop)) {
            const std::string_view raw(start, static_cast<std::size_t>(p - start));
            if (!IsValidUtf8(raw))
                break;
            if (std::memchr(raw.data(), '\0', raw.size()))
                sawNul_ = true;
            const std::size_t ending = (*p == '\r' && p + 1 < stop && p[1] == '\n') ? 2 : 1;
            begin_ += raw.size() + ending;
            consumed_ += raw.size() + ending;
            line = raw;
            return true;
        }
        // The rest of the block moves to its front and the block fills up;
        // a line longer than the block is left to the reader that copies.
        if (attempt > 0 || begin_ == 0 || !Fill())
            break;
    }
    if (!ReadLine(converted_))
        return false;
    line = converted_;
    return true;
}

// ----------------------------------------------------------------- cache --

bool LineCache::Open(const std::string& path)
{
    Close();
    if (!reader_.Open(path))
        return false;
    atEnd_ = false;
    return true;
}

void LineCache::Close()
{
    reader_.Close();
    lines_.clear();
    atEnd_ = false;
}

const std::string& LineCache::Line(long long lineNo)
{
    if (lineNo < 1)
        return empty_;
    std::string text;
    while (Count() < lineNo && !atEnd_) {
        if (!reader_.IsOpen() || !reader_.ReadLine(text, kMaxLineBytes)) {
            atEnd_ = true;
            break;
        }
        lines_.push_back(std::move(text));
    }
    if (lineNo > Count())
        return empty_;
    return lines_[static_cast<std::size_t>(lineNo - 1)];
}

bool LineCache::Cached(long long lineNo) const { return lineNo == 0 || (lineNo >= 1 && lineNo <= Count()); }

} // namespace sondrix
