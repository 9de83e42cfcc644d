#pragma once
// The program's INI-style file engine: sequential, one output file and one
// input file open between calls, append-only writing in the order of the
// calls, reading fastest in file order (one pass for a section read in
// order). Project files, the settings file and chart files go through it.
//
// The engine is one object; the running program keeps exactly one in its
// core state (CoreState::Ini), tests make their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sondrix {

class IniFile {
public:
    IniFile();
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Appends one key line; returns 0. '\0' is removed from every argument,
    // CR and LF in the section, key or value become blanks. The file is
    // written beside its target and replaces it at CloseIniFiles (or at the
    // switch to another name). Throws std::runtime_error naming the file when
    // the output file cannot be opened or written.
    int WriteIniEntry(std::string_view section, std::string_view key, std::string_view value,
                      std::string_view fileName);
    // A long run of keys written to one section of one file (the readings
    // of a sounding): each key gives the line WriteIniEntry would write, but
    // the section and the file are taken at the first key, not again at
    // every one. Any other write, or a close, between two keys of the run
    // makes its next key take them again.
    class KeyRun {
    public:
        KeyRun(IniFile& ini, std::string_view section, std::string_view fileName);
        void Write(std::string_view key, std::string_view value);
        // Whole lines made by the caller in the file's own form, "key=value"
        // and CR LF each, with no '\0' and no other line break: what Write
        // would write for each key and value, for callers that build many
        // lines in one buffer.
        void WriteLines(std::string_view lines);

    private:
        IniFile& ini_;
        std::string section_;
        std::string fileName_;
        std::uint64_t output_ = 0; // the output of the last key; 0: none yet
    };

    // -1 when the key was found, 0 when not. result receives the value (or
    // the default) followed by one '\0'. size is not used. The arguments are
    // cut at their first '\0'. A file that cannot be opened reads as missing
    // keys (see InputOpenFailed). Switching from an output file closes it
    // first, so this throws like CloseIniFiles when that output failed.
    int ReadIniEntry(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::string& result, int size, std::string_view fileName);
    // Closes and flushes both files. Throws std::runtime_error when the
    // output could not be written whole.
    void CloseIniFiles();
    // Closes both files, dropping what was written to the output: its target
    // stays as it was (a writer that failed half-way). Never throws.
    void AbandonOutput();
    // ReadIniEntry with every '\0' removed; never tells whether the key was found.
    std::string GetIniString(const std::string& section, const std::string& key,
                             const std::string& defaultValue, const std::string& fileName);

    // True when the last ReadIniEntry could not open its file.
    bool InputOpenFailed() const;

    // True when the next section header of the input, from where the last
    // read stopped, is that section's; the reads of its keys then start
    // there. Looks no further than that one header, so asking for a section
    // that a file may hold at its place costs nothing where it does not.
    bool SectionFollows(std::string_view section, std::string_view fileName);

    // The program writes a line end after every line of its own files, so a
    // last line without one was cut off. While this is set, such a line is
    // not read from the input file that is open (a check of its first keys
    // and the read of the rest share one load) nor from those opened from
    // then on.
    void SetSkipUnendedLastLine(bool skip);
    // For the input file opened last: whether a last line without a line
    // end was skipped, and the section it stood in (empty when it was the
    // header of a section itself, or stood before the first header).
    bool SkippedUnendedLine() const;
    const std::string& SkippedLineSection() const;

    // For the input file that is open: the sections holding a line that no
    // read took, a key that no reader asked for or a line that is neither a
    // key, a comment (";") nor blank, or an empty line but one before a
    // header. A reader that asks for every key its
    // writer writes learns so that its file was damaged (a byte that turned
    // a header or a line end into something else). In file order, each name
    // once as the header gives it; the lines before the first header are
    // the section with the empty name.
    std::vector<std::string> SectionsWithUnreadLines() const;

    // While set, input files opened from then on are read only up to the
    // header of that section (as if the file ended there), so a reader that
    // needs only what stands before it neither waits for nor holds the rest
    // of a large file. The empty name reads whole files again.
    void SetInputEndsAtSection(const std::string& section);
    // While set, input files opened from then on are read only up to the
    // first section header that follows all these sections, wherever they
    // stand (or up to the end section's header, whichever comes first): a
    // reader of a few sections stops once it has them, even in a file whose
    // end section's header is damaged. The empty list reads on.
    void SetInputEndsAfterSections(std::vector<std::string> sections);
    // While set, input files opened from then on are read only as far as
    // their whole lines within the first `bytes` bytes: a reader of the
    // first sections stops there even in a file whose headers are damaged.
    // SIZE_MAX (the start) reads on.
    void SetInputReadLimit(std::size_t bytes);

    // Typed wrappers. The value's text: a text as it is, a number in the
    // invariant short form (".5", "-1", "1E-06"), a Boolean "True"/"False".
    // A single or double that is not finite is not written: that throws
    // std::runtime_error naming the key.
    int WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, const char* value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, bool value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, int16_t value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, int32_t value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, int64_t value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, float value,
                      const std::string& fileName);
    int WriteIniValue(const std::string& section, const std::string& key, double value,
                      const std::string& fileName);

    // 0 when found, 1 when missing (the variable is then unchanged and
    // IniError() is true). The receiving type decides the conversion; a
    // number too large for an integer reads as missing; an empty or
    // unreadable text into a Boolean reads as missing.
    int ReadIniValue(const std::string& section, const std::string& key, std::string& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, bool& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, int16_t& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, int32_t& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, int64_t& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, float& variable,
                     const std::string& fileName);
    int ReadIniValue(const std::string& section, const std::string& key, double& variable,
                     const std::string& fileName);

    // The settings file's writer. Our files always use "." as the decimal
    // separator, so it writes what WriteIniValue writes.
    template <typename T>
    int WriteIniVariant(const std::string& section, const std::string& key, const T& value,
                        const std::string& fileName)
    {
        return WriteIniValue(section, key, value, fileName);
    }

    // The value ReadIniValue would give a text, without copying it: nothing
    // when the key is missing (IniError() tells the same). The view stays
    // valid until the next call that reads, writes or closes. For the long
    // sections that are read key by key.
    std::optional<std::string_view> ReadIniView(std::string_view section, std::string_view key,
                                                std::string_view fileName);

    // A long run of keys read from one section of one file in the order the
    // file holds them: each reads as ReadIniView reads it, but the section
    // and the file are compared at the first key, not again at every one.
    // Any other read, a write or a close between two keys makes the next
    // key take them again.
    class ReadRun {
    public:
        ReadRun(IniFile& ini, std::string_view section, std::string_view fileName);
        std::optional<std::string_view> Read(std::string_view key);

        // The lines of the section after the key this run found last (and
        // read since), for a reader that takes a long run of them at once:
        // each line as NextInputLine steps over it, its key and value as
        // InOrderKeyValue finds them. Empty before a key has been found, or
        // when something else was read, written or closed since.
        std::string_view Ahead() const;
        // Takes the first `bytes` of Ahead(), `lines` key lines in all, as
        // reading their keys one by one would have taken them.
        void TakeAhead(std::size_t bytes, std::size_t lines);

    private:
        IniFile& ini_;
        std::string section_;
        std::string fileName_;
        std::uint64_t input_ = 0; // where the last key was found; 0: none yet
    };

    // The line of `text` that starts at `pos`, without its line end (CR LF,
    // LF or CR); pos moves past the line end.
    static std::string_view NextInputLine(std::string_view text, std::size_t& pos);
    // The value of `key` on a line that starts with exactly "key=" and whose
    // value holds no comment. Nothing otherwise (the general look-up decides
    // such a line). Whether the key itself may be read this way is the
    // caller's test.
    static std::optional<std::string_view> InOrderKeyValue(std::string_view line, std::string_view key);

    // True when the last ReadIniValue found no key.
    bool IniError() const { return iniError_; }
    void SetIniError(bool value) { iniError_ = value; }

private:
    // The key when it stands on the next line of the input, plainly as
    // "key=value"; nothing (and the position unchanged) otherwise.
    std::optional<std::string_view> NextLineKey(std::string_view key);
    // The value of the key as the file holds it (up to its line end),
    // nothing when the key or the file is missing. Valid until the next call.
    std::optional<std::string_view> LookUp(std::string_view section, std::string_view key,
                                           std::string_view fileName);
    // The value of the key as the typed readers take it, nothing when it is
    // missing; valid until the next call.
    std::optional<std::string_view> ReadIniText(std::string_view section, std::string_view key,
                                                std::string_view fileName);
    // The named file open for reading, opened anew when another file (or
    // none) is open; false when it cannot be opened. A file that cannot be
    // opened reads as holding no keys, and the next read of the name tries
    // again.
    bool InputOpenFor(std::string_view fileName);
    template <typename Convert>
    int ReadIniConverted(const std::string& section, const std::string& key, const std::string& fileName,
                         Convert convert);

    struct State;
    std::unique_ptr<State> state_;
    bool iniError_ = false;
};

} // namespace sondrix
