#include "core/section_reader.h"

#include "core/ini_file.h"
#include "base/number_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace sondrix {

namespace {

std::optional<bool> BooleanOf(const std::string& text)
{
    // As the engine reads a Boolean: "True" or "False" in any case, or a
    // number (not zero is True).
    std::string t = text;
    const auto first = t.find_first_not_of(' ');
    const auto last = t.find_last_not_of(' ');
    t = first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    std::string lower;
    for (char c : t)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    const std::optional<double> v = FiniteVal(t);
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
    anyFound_ = true;
    if (!convert(text)) {
        damaged_ = true;
        return false;
    }
    return true;
}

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

bool TakeBoolean(const std::string& text, bool& variable)
{
    const std::optional<bool> b = BooleanOf(text);
    if (b)
        variable = *b;
    return b.has_value();
}

bool TakeSingle(const std::string& text, float& variable)
{
    const std::optional<double> v = FiniteVal(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        return false;
    variable = static_cast<float>(*v);
    return true;
}

} // namespace

bool SectionReader::Flag(const std::string& key, bool& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeBoolean(t, variable); });
}

bool SectionReader::OptionalFlag(const std::string& key, bool& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeBoolean(t, variable); });
}

bool SectionReader::Number(const std::string& key, float& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeSingle(t, variable); });
}

bool SectionReader::OptionalNumber(const std::string& key, float& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeSingle(t, variable); });
}

namespace {

bool TakeDouble(const std::string& text, double& variable)
{
    const std::optional<double> v = FiniteVal(text);
    if (v)
        variable = *v;
    return v.has_value();
}

} // namespace

bool SectionReader::Number(const std::string& key, double& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) { return TakeDouble(t, variable); });
}

bool SectionReader::OptionalNumber(const std::string& key, double& variable)
{
    return Read(key, Need::Optional, [&](const std::string& t) { return TakeDouble(t, variable); });
}

bool SectionReader::Whole(const std::string& key, int32_t& variable)
{
    return Read(key, Need::Required, [&](const std::string& t) {
        const std::optional<double> v = FiniteVal(t);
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
