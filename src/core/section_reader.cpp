/*
 * Every public reader funnels into Read. Read fetches the raw text through IniFile::ReadIniValue,
 * records that the section had some key, and hands the text to a conversion lambda. A missing
 * Required key or a refused conversion sets damaged_ and leaves the variable as it was. The number
 * conversions share NumberOf and pass damaged_ as its trailing flag, so a number followed by other
 * characters is taken and still marks the section damaged. The readers differ only in their
 * conversion and in whether a missing key counts.
 */
#include "core/section_reader.h"

#include "core/ini_file.h"
#include "base/number_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace sondrix {

namespace {

// A finite number as Val reads it; trailing is set when other characters
// follow it, which no writer of the program's files writes (a damaged byte
// inside a number: "1.-715E+07" reads 1).
std::optional<double> NumberOf(const std::string& text, bool& trailing)
{
    const NumberReading r = ReadNumber(text);
    // Infinity and NaN are refused outright.
    if (!r.isNumber || !r.finite)
        return std::nullopt;
    // The flag is only ever set here, never cleared, so damage noted earlier survives.
    trailing = trailing || !r.whole;
    return r.value;
}

std::optional<bool> BooleanOf(const std::string& text, bool& trailing)
{
    // As the engine reads a Boolean: "True" or "False" in any case, or a
    // number (not zero is True).
    std::string t = text;
    const auto first = t.find_first_not_of(' ');
    const auto last = t.find_last_not_of(' ');
    // Only spaces are trimmed, and the case folding covers only ASCII letters: " TRUE " is true,
    // "0" is false, "2.5" is true, and "yes" is refused.
    t = first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    std::string lower;
    for (char c : t)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    const std::optional<double> v = NumberOf(t, trailing);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

} // namespace

SectionReader::SectionReader(IniFile& ini, std::string section, std::string fileName)
    : ini_(ini), section_(std::move(section)), fileName_(std::move(fileName))
{
}

bool SectionReader::Raw(const std::string& key, std::string& text)
{
    // A zero result from ReadIniValue is taken as the key being found; any other result counts as
    // missing.
    return ini_.ReadIniValue(section_, key, text, fileName_) == 0;
}

template <typename Convert>
bool SectionReader::Read(const std::string& key, Need need, Convert convert)
{
    std::string text;
    if (!Raw(key, text)) {
        if (need == Need::Required)
            damaged_ = true;
        return false;
    }
    // Set before the conversion, so a key whose value is refused still counts as found.
    anyFound_ = true;
    if (!convert(text)) {
        damaged_ = true;
        return false;
    }
    return true;
}

// Any text is taken, an empty one included, so only a missing key can note damage here.
bool SectionReader::Text(const std::string& key, std::string& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) {
        variable = t;
        return true;
    });
}

bool SectionReader::OptionalText(const std::string& key, std::string& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) {
        variable = t;
        return true;
    });
}

namespace {

bool TakeBoolean(const std::string& text, bool& variable, bool& trailing)
{
    const std::optional<bool> b = BooleanOf(text, trailing);
    if (b)
        variable = *b;
    return b.has_value();
}

bool TakeSingle(const std::string& text, float& variable, bool& trailing)
{
    const std::optional<double> v = NumberOf(text, trailing);
    // Values beyond the float range are refused instead of becoming infinity: "1E39" is refused
    // and Read notes the damage. Tiny values such as 1E-50 pass this test and may underflow to
    // zero in the cast.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        return false;
    variable = static_cast<float>(*v);
    return true;
}

} // namespace

bool SectionReader::Flag(const std::string& key, bool& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeBoolean(t, variable, damaged_); });
}

bool SectionReader::OptionalFlag(const std::string& key, bool& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeBoolean(t, variable, damaged_); });
}

bool SectionReader::Number(const std::string& key, float& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeSingle(t, variable, damaged_); });
}

bool SectionReader::OptionalNumber(const std::string& key, float& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeSingle(t, variable, damaged_); });
}

namespace {

bool TakeDouble(const std::string& text, double& variable, bool& trailing)
{
    const std::optional<double> v = NumberOf(text, trailing);
    if (v)
        variable = *v;
    return v.has_value();
}

} // namespace

bool SectionReader::Number(const std::string& key, double& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeDouble(t, variable, damaged_); });
}

bool SectionReader::OptionalNumber(const std::string& key, double& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeDouble(t, variable, damaged_); });
}

bool SectionReader::NumberText(const std::string& key, std::string& variable)
{
    return NumbersText(key, variable, false);
}

bool SectionReader::NumberListText(const std::string& key, std::string& variable)
{
    return NumbersText(key, variable, true);
}

// Items are checked with a local trailing flag, and any bad item only sets damaged_: the whole
// text is still stored and true is returned.
bool SectionReader::NumbersText(const std::string& key, std::string& variable, bool list)
{
    return Read(key, Need::Required, [&](const std::string& t) {
        variable = t;
        if (t.empty())
            return true;
        for (std::size_t start = 0;;) {
            const std::size_t comma = list ? t.find(',', start) : std::string::npos;
            std::string item = t.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // The pile's boxes are stored as the user typed them, blanks
            // around a number included.
            item.erase(item.find_last_not_of(' ') + 1);
            bool trailing = false;
            if (!NumberOf(item, trailing) || trailing)
                damaged_ = true;
            if (comma == std::string::npos)
                return true;
            start = comma + 1;
        }
    });
}

bool SectionReader::Whole(const std::string& key, int32_t& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) {
        // CLng throws std::overflow_error outside the 32-bit range; refusing it here lets Read
        // note the damage. A value of 2.5 becomes 2 (halves to even).
        const std::optional<double> v = NumberOf(t, damaged_);
        if (!v)
            return false;
        try {
            variable = CLng(*v);
            return true;
        } catch (const std::overflow_error&) {
            return false;
        }
    });
}

} // namespace sondrix
