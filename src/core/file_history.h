#pragma once
// The recent-file list of the File menu: remembered project paths, oldest
// first, and the menus that show them. A bound menu shows element 0 as a
// separator (visible only when the list is not empty) and one element per
// path with its file name, in list order.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sondrix {

class IniFile;

// One element of a menu array that shows the list.
struct HistoryMenuElement {
    std::string caption;
    bool visible = false;
};

class FileHistory {
public:
    static constexpr int kDefaultMaxItems = 8;
    // Beyond this a stored maximum is not a real setting but a damaged file.
    static constexpr int kLargestMaxItems = 99;

    // Redraws one bound menu array from its elements (element 0 first).
    using MenuRedraw = std::function<void(const std::vector<HistoryMenuElement>&)>;

    // Makes the path the newest entry: an equal path (compared exactly, file
    // names being case-sensitive here) moves to the end; the oldest entries
    // go while there are more than MaxItems. An empty path adds nothing.
    void Add(const std::string& fileName);
    // Binds a menu array and draws it at once; returns the binding's key.
    std::string Associate(MenuRedraw redraw);
    // Unbinds a menu array (when its window goes away).
    void Dissociate(const std::string& key);

    // Path number index of the list, 1 = oldest. Throws std::out_of_range.
    const std::string& GetFileName(int index) const;
    int Count() const { return static_cast<int>(files_.size()); }
    const std::vector<std::string>& Files() const { return files_; }

    int MaxItems() const { return maxItems_; }
    // Clamped to 0..kLargestMaxItems; the list is cut to the new maximum.
    void SetMaxItems(int maxItems);

    // What a bound menu array shows: the separator and one element per path.
    std::vector<HistoryMenuElement> MenuElements() const;

    // The section is defaultSection when not empty, else "Settings".
    void SaveTo(IniFile& ini, const std::string& fileName, const std::string& defaultSection = std::string()) const;
    void LoadFrom(IniFile& ini, const std::string& fileName, const std::string& defaultSection = std::string());

private:
    void TrimToMax();
    void Redraw() const;

    int maxItems_ = kDefaultMaxItems;
    std::vector<std::string> files_;
    std::vector<std::pair<std::string, MenuRedraw>> menus_;
    unsigned nextKey_ = 0;
};

} // namespace sondrix
