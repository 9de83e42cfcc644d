#pragma once
// Reads one section of a project file key by key, in the order its writer
// wrote the keys, and keeps note of every key that was missing or held no
// value its variable can take (a number that is not finite, an empty
// number, a text that is no Boolean). Such a variable is left as it was.
//
// The program's own writer writes every key of its sections, so a section
// with a note is damaged: cut short, or edited into something the program
// would never write.

#include <cstdint>
#include <string>

namespace sondrix {

class IniFile;

class SectionReader {
public:
    SectionReader(IniFile& ini, std::string section, std::string fileName);

    // Each is true when the key was found and its value taken.
    bool Text(const std::string& key, std::string& variable);
    bool Flag(const std::string& key, bool& variable);
    // A finite number that the variable holds; the invariant number reading
    // otherwise ("12.5 m" is 12.5), but never a text without a number. No
    // writer puts anything after a number, so "12.5 m" (a damaged byte
    // inside "12.55") is taken as 12.5 and the section counts as damaged.
    bool Number(const std::string& key, float& variable);
    bool Number(const std::string& key, double& variable);
    // A whole number (halves to even) in the 32-bit range.
    bool Whole(const std::string& key, int32_t& variable);
    // A text that its writer writes as one number (a box of the pile),
    // taken as it stands; the section counts as damaged when it holds
    // anything else (blanks around the number aside). An empty text is
    // taken without a note.
    bool NumberText(const std::string& key, std::string& variable);
    // The same for a list of numbers separated by commas ("0,0,0,0,0,0").
    bool NumberListText(const std::string& key, std::string& variable);

    // The same without a note when the key is missing: for keys that older
    // files lack. A value that is there but cannot be taken still counts.
    bool OptionalText(const std::string& key, std::string& variable);
    bool OptionalFlag(const std::string& key, bool& variable);
    bool OptionalNumber(const std::string& key, float& variable);
    bool OptionalNumber(const std::string& key, double& variable);

    // Notes a damage that the caller found itself (a count that the keys do
    // not fill, say).
    void NoteDamage() { damaged_ = true; }
    bool Damaged() const { return damaged_; }
    // Whether any key of the section was found at all.
    bool AnyFound() const { return anyFound_; }

    IniFile& Ini() { return ini_; }
    const std::string& Section() const { return section_; }
    const std::string& FileName() const { return fileName_; }

private:
    enum class Need { Required, Optional };
    // The raw value; false when the key is missing.
    bool Raw(const std::string& key, std::string& text);
    template <typename Convert>
    bool Read(const std::string& key, Need need, Convert convert);
    bool NumbersText(const std::string& key, std::string& variable, bool list);

    IniFile& ini_;
    std::string section_;
    std::string fileName_;
    bool damaged_ = false;
    bool anyFound_ = false;
};

} // namespace sondrix
