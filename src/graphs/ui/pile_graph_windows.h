#pragma once
// The pile capacity graph windows of the running program, one at most per
// results window index (1 Eslami-Fellenius, 2 Dutch, 3 LCPC, 4 Schmertmann,
// 5 Tumay, 6 Meyerhof), in the main window's MDI area, and the main
// window's commands that reach them: Graphic > Pile Capacity, File > Print
// Graph > Print Window and Print to Kurvex while one is active. A project
// reset and a new run of a method close its window; the next use of the
// menu item makes it afresh.

#include "graphs/pile_graph.h"

#include <QPointer>

#include <functional>
#include <map>
#include <string>

class QMdiArea;

namespace sondrix {

class PilesUi;
class ResultForm;
class ResultForms;
class ResultGraphWindow;
class VorForm;

class ResultGraphWindows {
public:
    // printer gives the page the graphs lay out on (may answer null).
    ResultGraphWindows(PileGraphInputs inputs, std::function<Surface*()> printer);
    ~ResultGraphWindows();
    ResultGraphWindows(const ResultGraphWindows&) = delete;
    ResultGraphWindows& operator=(const ResultGraphWindows&) = delete;

    void SetMdiArea(QMdiArea* area) { mdi_ = area; }

    // Graphic > Pile Capacity: the window of the index (made and set up on
    // first use), MethodIndex and GotData set, shown, captioned "Pile
    // Capacity: " and the item's caption, and linked to the results.
    ResultGraphWindow& Show(int windowIndex, const std::string& itemCaption, ResultForm& results);
    ResultGraphWindow* Find(int windowIndex) const;
    int Count() const;
    // Closes the index's window, if there is one.
    void Close(int windowIndex);
    void CloseAll();
    // The pile graph window that is the main window's current child window.
    ResultGraphWindow* Active() const;

private:
    ResultGraphWindow& Make(int windowIndex);

    PileGraphInputs inputs_;
    std::function<Surface*()> printer_;
    QPointer<QMdiArea> mdi_;
    std::map<int, QPointer<ResultGraphWindow>> windows_;
    int linking_ = 0; // the index whose window is linking its results
};

// Start-up: the Graphic > Pile Capacity items of the pile methods, the
// project reset, the closing of a method's window before its analysis runs
// again, and File > Print Graph's Print Window and Print to Kurvex for the
// active pile graph window.
void RegisterPileGraphCommands(VorForm& form, ResultGraphWindows& windows, ResultForms& results, PilesUi& piles);

} // namespace sondrix
