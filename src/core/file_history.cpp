#include "core/file_history.h"

#include "core/ini_file.h"
#include "base/number_text.h"
#include "core/shared_routines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace sondrix {

namespace {

// A whole number from a stored text, kept within lo..hi so that a damaged
// file can neither stall the program nor make the list misbehave.
int StoredCount(const std::string& text, int lo, int hi)
{
    double v = Val(text);
    if (!(v >= lo)) // also NaN
        return lo;
    if (v > hi)
        return hi;
    return static_cast<int>(std::nearbyint(v)); // halves to the even one
}

// The stored maximum: a whole number of 0..kLargestMaxItems (rounded);
// anything else is a damaged setting, which gives the default rather than
// turning the list off for good.
int StoredMaxItems(const std::string& text)
{
    const std::optional<double> v = FiniteVal(text);
    if (!v)
        return FileHistory::kDefaultMaxItems;
    const double whole = std::nearbyint(*v); // halves to the even one
    if (!(whole >= 0 && whole <= FileHistory::kLargestMaxItems))
        return FileHistory::kDefaultMaxItems;
    return static_cast<int>(whole);
}

// More stored entries than this is a damaged file, not a history.
constexpr int kLargestStoredCount = 9999;

std::string SectionOf(const std::string& defaultSection)
{
    return defaultSection.empty() ? std::string("Settings") : defaultSection;
}

} // namespace

void FileHistory::Add(const std::string& fileName)
{
    if (!fileName.empty()) {
        files_.erase(std::remove(files_.begin(), files_.end(), fileName), files_.end());
        files_.push_back(fileName);
        TrimToMax();
    }
    Redraw();
}

std::string FileHistory::Associate(MenuRedraw redraw)
{
    std::string key = "HistoryMenu" + std::to_string(++nextKey_);
    menus_.emplace_back(key, std::move(redraw));
    if (menus_.back().second)
        menus_.back().second(MenuElements());
    return key;
}

void FileHistory::Dissociate(const std::string& key)
{
    menus_.erase(std::remove_if(menus_.begin(), menus_.end(), [&](const auto& m) { return m.first == key; }),
                 menus_.end());
}

const std::string& FileHistory::GetFileName(int index) const
{
    if (index < 1 || index > Count())
        throw std::out_of_range("no recent file number " + std::to_string(index));
    return files_[static_cast<size_t>(index - 1)];
}

void FileHistory::SetMaxItems(int maxItems)
{
    maxItems_ = std::clamp(maxItems, 0, kLargestMaxItems);
    TrimToMax();
    Redraw();
}

std::vector<HistoryMenuElement> FileHistory::MenuElements() const
{
    std::vector<HistoryMenuElement> elements;
    elements.reserve(files_.size() + 1);
    elements.push_back({"-", !files_.empty()});
    for (const auto& f : files_)
        elements.push_back({StripPath(f), true});
    return elements;
}

void FileHistory::SaveTo(IniFile& ini, const std::string& fileName, const std::string& defaultSection) const
{
    const std::string section = SectionOf(defaultSection);
    ini.WriteIniEntry(section, "MaxHistoryItems", NumText(maxItems_), fileName);
    ini.WriteIniEntry(section, "HistoryItems", NumText(Count()), fileName);
    for (int i = 1; i <= Count(); ++i)
        ini.WriteIniEntry(section, "HistoryItem" + std::to_string(i), files_[static_cast<size_t>(i - 1)], fileName);
}

void FileHistory::LoadFrom(IniFile& ini, const std::string& fileName, const std::string& defaultSection)
{
    const std::string section = SectionOf(defaultSection);
    SetMaxItems(StoredMaxItems(ini.GetIniString(section, "MaxHistoryItems", "", fileName)));
    const int count = StoredCount(ini.GetIniString(section, "HistoryItems", "", fileName), 0, kLargestStoredCount);
    for (int i = 1; i <= count; ++i)
        Add(ini.GetIniString(section, "HistoryItem" + std::to_string(i), "", fileName));
}

void FileHistory::TrimToMax()
{
    if (static_cast<int>(files_.size()) > maxItems_)
        files_.erase(files_.begin(), files_.end() - maxItems_);
}

void FileHistory::Redraw() const
{
    if (menus_.empty())
        return;
    const auto elements = MenuElements();
    for (const auto& m : menus_)
        if (m.second)
            m.second(elements);
}

} // namespace sondrix
