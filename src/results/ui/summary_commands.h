#pragma once
// The summary window of the running program and the main window's commands
// that reach it: Results > Pile Capacity > Summary shows it, File > Print
// Summary prints its table.

#include <QMdiArea>
#include <QPointer>

#include <functional>

namespace sondrix {

class InfoForm;
class PrinterSurface;
class SummaryForm;
class SummaryWindow;
class UiServices;
class VorForm;

// The one summary window, created on first use inside the main window's
// MDI area.
class SummaryWindowHost {
public:
    SummaryWindowHost(SummaryForm& model, UiServices& ui, std::function<bool()> closingWithoutSave);
    // Deletes the window when no MDI area owns it.
    ~SummaryWindowHost();
    SummaryWindowHost(const SummaryWindowHost&) = delete;
    SummaryWindowHost& operator=(const SummaryWindowHost&) = delete;

    void SetMdiArea(QMdiArea* area) { mdi_ = area; }
    SummaryWindow& Window();
    SummaryWindow* Find() const;
    // Shows the window and makes it the active one, which refreshes it.
    void Show();
    // The window, while it stands open, shows the summary as it now is.
    void ShowAgain();

private:
    SummaryForm& model_;
    UiServices& ui_;
    std::function<bool()> closingWithoutSave_;
    QPointer<QMdiArea> mdi_;
    QPointer<SummaryWindow> window_;
};

// File > Print Summary: the table with the test-information header on the
// printer, as one document. A print that cannot start or fails is told to
// the user.
void PrintSummary(SummaryForm& model, const InfoForm& info, PrinterSurface& printer, UiServices& ui,
                  double headerOffset);

// Registers Results > Pile Capacity > Summary (shows the window) and File >
// Print Summary (calls print) with the main window; the open window follows
// every change of the project.
void RegisterSummaryCommands(VorForm& form, SummaryWindowHost& host, std::function<void()> print);

} // namespace sondrix
