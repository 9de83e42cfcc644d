#pragma once
// The data grid window of the running program and the main window's
// commands that act on it: Input > CPT Data (which opens the window, over an
// empty sounding too, so that a user can type one in), the Edit menu over
// the grid's selection, and File > Print CPT Data (Send to Printer, Print to
// File, Export to ASCII). A project reset closes the window and empties the
// row clipboard.

#include "core/data_edits.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QMdiArea;

namespace sondrix {

class CommonDialog;
class Data;
class DataForm;
class DataFormWindow;
class InfoForm;
class MenuState;
class Scales;
class Surface;
class Units;

inline constexpr const char* kPrintCptFilter = "Print Files|*.prn";
inline constexpr const char* kPrintCptTitle = "Print CPT Data to File";
inline constexpr const char* kExportCptFilter =
    "Data Files (*.dat)|*.dat|Comma Delimited Files (*.csv)|*.csv|Text Files (*.txt)|*.txt";
inline constexpr const char* kExportCptTitle = "Export CPT Data to ASCII";

// What the window and its commands work on; everything outlives them.
struct DataFormContext {
    Data& sounding;
    Scales& scales;
    const Units& units;
    InfoForm& info;
    // Every change of the sounding marks the project modified.
    std::function<void()> markModified;
    // Empty while no project file is open.
    const std::string& projectFileName;
    // Where the printed header starts, in twips from the left and the top.
    const int& headerOffset;
    MenuState& menus;
    UiServices& ui;
    // The readings (or the water table, the unit weight) changed: called
    // once the edit's command has finished, for every burst of changes that
    // the same pass of the event loop made.
    std::function<void()> readingsChanged = {};
};

class VorForm;
// The running program's: the core's state and the project's controller.
DataFormContext DataFormContextOf(VorForm& form);

class DataFormCommands {
public:
    // The window opens in the MDI area (a window of its own without one);
    // the printer is asked for when something is printed.
    DataFormCommands(DataFormContext context, CommonDialog& fileDialog, std::function<Surface&()> printer,
                     QMdiArea* mdi = nullptr);
    ~DataFormCommands();
    DataFormCommands(const DataFormCommands&) = delete;
    DataFormCommands& operator=(const DataFormCommands&) = delete;

    // Input > CPT Data: with no project file and no readings, an empty
    // sounding of one reading in the unit system's units; then the window,
    // built afresh from the sounding, shown and made active.
    void OpenCptData();
    // One item of the Edit menu on the window's selection; the grid is
    // rebuilt when the sounding changed. Nothing without the window, or
    // while the Edit menu is disabled.
    void RunEdit(EditCommand command);
    // File > Print CPT Data. Nothing without the window; Cancel in the save
    // dialog writes nothing; a file that cannot be written is told.
    void SendToPrinter();
    void PrintToFile();
    void ExportToAscii();
    // The project reset: the window closes, the row clipboard empties.
    void Reset();

    DataFormWindow* Window() const;
    RowClipboard& Clipboard() { return clipboard_; }

private:
    void WindowClosed();
    bool ChooseFile(const char* filter, const char* title, std::string& path);

    DataFormContext context_;
    CommonDialog& fileDialog_;
    std::function<Surface&()> printer_;
    QPointer<QMdiArea> mdi_;
    RowClipboard clipboard_;
    std::unique_ptr<DataForm> form_;
    QPointer<DataFormWindow> window_;
    QPointer<QWidget> frame_; // the MDI sub-window around the window, or the window
    QMetaObject::Connection activation_;
    QPointer<QWidget> lastActive_; // the sub-window the MDI area activated last
    // Starts readingsChanged when the edit that changed the readings is done.
    QTimer readingsChanged_;
};

class VorForm;

// Registers the commands with the main window: Input > CPT Data (always
// offered, since it opens an empty grid too), the seven Edit items, the three
// Print CPT Data items, and the reset hook.
void RegisterDataFormCommands(VorForm& form, DataFormCommands& commands);

} // namespace sondrix
