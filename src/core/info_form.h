#pragma once
// The test information: six free text lines about the sounding. Lines 0 to 3
// are the header that every printout and text report begins with, lines 4
// and 5 are notes. Stored as section "Info" of the project file.

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sondrix {

class IniFile;
class Surface;

class InfoForm {
public:
    static constexpr int kLineCount = 6;
    static constexpr int kHeaderLineCount = 4;
    // Where the lines are stored in the project file: section kSection, keys
    // LineKey(0) ... LineKey(kLineCount - 1).
    static constexpr const char* kSection = "Info";
    static std::string LineKey(int index);

    // Throws std::out_of_range outside 0..5.
    const std::string& InfoLine(int index) const;
    // An edit of a line; a change of its text sets Changed.
    void SetInfoLine(int index, const std::string& text);
    // Some line was edited since the program started; nothing clears it, so
    // every later OK of the dialog marks the project modified again.
    bool Changed() const { return changed_; }

    // False when the section is missing or short (its lines are then read
    // as far as they are there, the others empty).
    bool Load_from(IniFile& ini, const std::string& fileName);
    void Save_to(IniFile& ini, const std::string& fileName) const;
    // Lines 0..3, one per line, then one empty line; CR LF line ends.
    void Print2File(std::ostream& out) const;
    // Prints lines 0..3 and an empty line on the device, each line starting
    // at headerOffset from the left, the first at headerOffset from the top.
    // A line that would pass `right` (by default the right edge of the
    // device's scale) goes on in further lines; where the lines then take
    // more height than PrintHeight, they are printed in a font small enough
    // for them to fit, and the font is given back for the empty line. The
    // caller chooses the font and ends the document.
    void LPrint(Surface& device, double headerOffset, std::optional<double> right = std::nullopt) const;
    // The height in twips that the printed header takes: eight lines of the
    // dialog's font.
    int PrintHeight() const;
    void Reset();

    // The cell height in twips of one line in the dialog's font (Arial 9.75
    // points bold at 96 dpi: 15 pixels of 15 twips).
    static constexpr int kDialogLineHeightTwips = 225;

private:
    // The header lines as printed in the device's font: each broken where
    // it would be wider than the width.
    std::vector<std::string> PrintedLines(Surface& device, double width) const;

    std::array<std::string, kLineCount> lines_{};
    bool changed_ = false;
};

} // namespace sondrix
