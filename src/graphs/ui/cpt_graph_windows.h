#pragma once
// The CPT graph windows of the running program, one at most per key ("CPT",
// "Eslami", "Robertson"), in the main window's MDI area, and the main
// window's commands that open them: Graphic > CPT && Profiling > CPT Data
// Only, CPT + Eslami-Fellenius and CPT + Robertson (1991). Choosing an item
// again replaces its window by a new one; the project reset closes them all.

#include <QPointer>

#include <map>
#include <string>

class QMdiArea;
class QWidget;

namespace sondrix {

class CPTGraphWindow;
class GraphsState;
class ProjectSections;
class VorForm;

class CPTGraphWindows {
public:
    explicit CPTGraphWindows(GraphsState& state);
    // Deletes the windows that no MDI area owns.
    ~CPTGraphWindows();
    CPTGraphWindows(const CPTGraphWindows&) = delete;
    CPTGraphWindows& operator=(const CPTGraphWindows&) = delete;

    // Where the windows go, and whose active child window is followed.
    void SetMdiArea(QMdiArea* area);

    // Closes the key's window if there is one, then opens a new one and
    // shows its view: the data view for "CPT", the profile view of the
    // key's profiling otherwise.
    CPTGraphWindow& Open(const std::string& key);
    CPTGraphWindow* Find(const std::string& key) const;
    int Count() const;
    // Closes every window.
    void CloseAll();
    // Each open window shows its view again from the sounding and the
    // profilings as they now are (after any change of the project), keeping
    // its place, its comments and its dividers.
    void ShowAllAgain();
    // The CPT graph window that is the active child window, if any.
    CPTGraphWindow* Active() const;

private:
    void OnSubWindowActivated(QWidget* widget);
    void Close(const std::string& key);

    GraphsState& state_;
    QPointer<QMdiArea> mdi_;
    std::map<std::string, QPointer<CPTGraphWindow>> windows_;
    QPointer<CPTGraphWindow> active_;
};

// Registers the Graphic menu's CPT items, the File > Print Graph items for
// the CPT graph windows (graphs/ui/cpt_graph_print_commands.h), the project
// reset (windows closed, comments and dividers emptied) and the project
// file's "CPT Graph" section.
void RegisterCPTGraphCommands(VorForm& form, CPTGraphWindows& windows, GraphsState& state,
                              ProjectSections& sections);

} // namespace sondrix
