#pragma once
// The results windows of the running program and the main window's commands
// that act on them: File > Print Results (Print Window, Print to File...),
// enabled while a results window is the active child window, and the part
// of the project reset that hides and clears the results windows.
//
// Each window index (kFirstWindowIndex..kLastWindowIndex) has at most one
// window, created on first use in the main window's MDI area over its model
// in the results' state. The windows are the Qt side of the results:
// start-up makes one ResultWindows and hands it to the commands that show or
// print results windows.

#include "core/analysis_index.h"

#include <QMdiArea>
#include <QPointer>

#include <array>
#include <functional>
#include <string>

namespace sondrix {

class CommonDialog;
class CoreState;
class ResultWindow;
class ResultsState;
class Surface;
class UiServices;
class VorForm;

inline constexpr const char* kPrintResultsFilter = "Text files (*.txt)|*.txt";
inline constexpr const char* kPrintResultsTitle = "Print to File";

class ResultWindows {
public:
    // Both states outlive the windows over their models.
    ResultWindows(ResultsState& results, CoreState& core);
    // Deletes the windows that no MDI area owns.
    ~ResultWindows();
    ResultWindows(const ResultWindows&) = delete;
    ResultWindows& operator=(const ResultWindows&) = delete;

    // The window of a window index, created on first use (inside the MDI
    // area when one is set). Throws std::out_of_range outside
    // kFirstWindowIndex..kLastWindowIndex.
    ResultWindow& Window(int windowIndex);
    ResultWindow* Find(int windowIndex) const;
    // The results window that is the active child window, if any.
    ResultWindow* Active() const;
    // Captions the window, shows it and makes it the active one.
    void Show(int windowIndex, const std::string& caption);
    // Hides the window if it exists (closing a results window only hides it).
    void Hide(int windowIndex);
    // Where new windows go; its active child window decides Active().
    void SetMdiArea(QMdiArea* area);
    // Called with true when a results window becomes active and false when
    // none is any more (File > Print Results follows it).
    void SetActiveListener(std::function<void(bool)> listener) { activeListener_ = std::move(listener); }
    bool HasActiveListener() const { return static_cast<bool>(activeListener_); }

private:
    void OnActiveChanged(ResultWindow* window, bool active);
    void SetActive(ResultWindow* window);

    ResultsState& results_;
    CoreState& core_;
    std::array<QPointer<ResultWindow>, kWindowCount> windows_{};
    QPointer<ResultWindow> active_;
    QPointer<QMdiArea> mdi_;
    QMetaObject::Connection activation_;
    std::function<void(bool)> activeListener_;
    // The receiver of the windows' signals: the windows belong to the MDI
    // area and may outlive this object, their connections to it may not.
    // Declared last, so that it goes first.
    QObject connections_;
};

// Print Results > Print Window: the active window's report on the device,
// ending the document. Failures are told to the user.
void PrintResultsWindow(ResultWindow* active, Surface& device, UiServices& ui);
// Print Results > Print to File...: the save dialog with the project's name
// and the extension txt, then the report. Cancel does nothing; a file that
// cannot be written is told to the user and nothing is replaced.
void PrintResultsToFile(ResultWindow* active, CommonDialog& dialog, const std::string& projectFileName,
                        UiServices& ui);
// The name the save dialog proposes: the project file with the extension
// "txt" (the extension of the file name only, never of a folder).
std::string ReportFileNameFor(const std::string& projectFileName);

// Registers the Print Results commands, the enabling of File > Print
// Results and the reset hook with the main window, and the results windows'
// part of the project file (RegisterResultSections).
void RegisterResultsCommands(VorForm& form, ResultsState& results, ResultWindows& windows);

} // namespace sondrix
