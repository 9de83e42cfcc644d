#pragma once
// The model of a pile method's parameter dialog: the values the run reads,
// their project section, and the designed defaults that the dialog comes
// back with after its close box. Each method derives its own (Dutch, LCPC,
// ...); the Qt dialog over it derives from PileMethodDialog
// (piles/ui/pile_method_dialog.h).

#include <string>

namespace sondrix {

class IniFile;

// A box's text as the parameter keeps it: without the blanks and tabs
// around it.
inline std::string TrimmedBoxText(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

class MethodParameters {
public:
    virtual ~MethodParameters() = default;

    // The dialog has shown its soil layer window since it was last closed by
    // its close box (the rule of when the window opens by itself is the
    // dialog's, piles/ui/pile_method_dialog.h).
    bool ChildShown = false;

    // The dialog closed by its close box: it comes back as designed.
    void Unload()
    {
        ChildShown = false;
        RestoreDefaults();
    }

    // The project section, or nullptr for a dialog without parameters.
    virtual const char* Section() const = 0;
    // One key per parameter; LoadFrom reads each key typed by the value it
    // replaces, so a missing key leaves the parameter as it is. LoadFrom is
    // false when the section is damaged: a key missing, or a value that the
    // writer never writes (what could be read is kept). A key that only this
    // program's writer adds is required only in a file of this writer
    // (fromThisWriter, Data::ReadFromThisWriter); earlier files lack it.
    virtual void SaveTo(IniFile& ini, const std::string& fileName) const = 0;
    virtual bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) = 0;
    // Every parameter back to the dialog's design.
    virtual void RestoreDefaults() = 0;
};

} // namespace sondrix
