#include "core/ui/vor_form.h"

#include "core/core_state.h"
#include "core/pile_info.h"
#include "core/shared_routines.h"
#include "core/startup.h"
#include "core/project_file.h"
#include "core/ui/about_dialog.h"
#include "core/ui/dir_sel_dialog.h"
#include "core/ui/file_sel_dialog.h"
#include "core/ui/help_window.h"
#include "core/ui/menu_bar_builder.h"
#include "platform/common_dialog.h"
#include "platform/mdi_child.h"
#include "platform/printer_surface.h"
#include "platform/qt_ui_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdlib>
#include <stdexcept>

namespace sondrix {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The items whose command this window carries out itself, or hands to the
// project controller.
constexpr MenuId kOwnCommands[] = {menu::New,  menu::Open,         menu::SaveAll, menu::PrinterSetup,
                                   menu::DefaultDirectory, menu::Exit, menu::HelpContents, menu::About};

} // namespace

std::string DefaultSettingsFolder()
{
    const char* fromEnvironment = std::getenv("SONDRIX_CONFIG_DIR");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation).toStdString() + "/Sondrix";
}

VorForm::VorForm(CoreState& core, ProjectController& project, QWidget* parent)
    : QMainWindow(parent), core_(core), project_(project)
{
    setWindowTitle(kMainCaption);

    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    FollowMdiRule(*mdi_);

    // The status line: a grey bar with the bold label that progress texts go to.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setTextFormat(Qt::PlainText); // file names, shown as they are
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    status_->setFont(font);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background-color: #C0C0C0; }"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status_, 1);

    fileManDlg_ = std::make_unique<CommonDialog>(core_.Ui, std::make_unique<QtFileDialogBackend>(this));
    fileManDlg_->KeepCurrentFolderIn(core_.LastFolder);

    if (auto* qtUi = dynamic_cast<QtUiServices*>(&core_.Ui)) {
        qtUi->SetStatusLabel(status_);
        qtUi->SetDialogParent(this);
    }

    menuBar_ = new MenuBarView(menuBar(), Menus(), [this](MenuId id) { RunCommand(id); });
    connect(menuBar_, &MenuBarView::workFileChosen, this, [this](int index) {
        try {
            project_.OpenRecentFile(index);
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        }
    });
    historyKey_ = History().Associate(
        [this](const std::vector<HistoryMenuElement>& elements) { menuBar_->ShowHistory(elements); });

    RegisterOwnCommands();
    project_.SetWindows(this);
    // Once a command is over, every open window shows what it left.
    Menus().SetAfterCommand([this] { project_.ViewsFollow(); });
    // However the program comes to its end, the settings are written.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Finish(); });
}

VorForm::~VorForm()
{
    for (const auto& hook : teardownHooks_)
        hook();
    project_.SetWindows(nullptr);
    Menus().SetAfterCommand(nullptr);
    History().Dissociate(historyKey_);
    for (MenuId id : kOwnCommands)
        Menus().SetCommand(id, nullptr);
    if (auto* qtUi = dynamic_cast<QtUiServices*>(&core_.Ui)) {
        qtUi->SetStatusLabel(nullptr);
        qtUi->SetDialogParent(nullptr);
    }
}

void VorForm::RegisterOwnCommands()
{
    // The items that the opening of their menu enables follow the sounding.
    for (const MenuRow& row : MenuTable()) {
        switch (row.openRule) {
        case OpenRule::SoundingHasReadings:
            Menus().SetOpenRule(row.id, [this] { return core_.CPTData.Count() != 0; });
            break;
        case OpenRule::SoundingInitialised:
            Menus().SetOpenRule(row.id, [this] { return !core_.CPTData.Uninitialized(); });
            break;
        case OpenRule::None:
            break;
        }
    }
    Menus().SetCommand(menu::New, [this] { project_.New(); });
    Menus().SetCommand(menu::Open, [this] { project_.Open(); });
    Menus().SetCommand(menu::SaveAll, [this] { project_.SaveAll(); });
    Menus().SetCommand(menu::PrinterSetup, [this] { SetUpPrinter(); });
    Menus().SetCommand(menu::DefaultDirectory, [this] { ChooseDefaultDirectory(); });
    Menus().SetCommand(menu::Exit, [this] { Exit(); });
    Menus().SetCommand(menu::HelpContents, [this] { ShowHelpContents(); });
    Menus().SetCommand(menu::About, [this] {
        About box(this);
        box.Display(windowIcon());
    });
}

void StartProgram(VorForm& form, const std::string& settingsFolder, const std::string& commandLineProject)
{
    PrepareStartUp(form.Core());
    form.Load(settingsFolder, commandLineProject);
}

// ------------------------------------------------------------ registration

void VorForm::SetCommand(MenuId id, std::function<void()> command) { Menus().SetCommand(id, std::move(command)); }

MenuState& VorForm::Menus() { return core_.Menus; }

FileHistory& VorForm::History() { return core_.History; }

void VorForm::AddTeardownHook(std::function<void()> hook)
{
    if (hook)
        teardownHooks_.push_back(std::move(hook));
}

const AppSettings& VorForm::Settings() const { return core_.Settings; }

const std::string& VorForm::DefaultDir() const { return Settings().DefaultDir; }

void VorForm::SetDefaultDir(const std::string& folder) { core_.Settings.DefaultDir = folder; }

PrinterSurface& VorForm::Printer()
{
    if (!printer_) {
        printer_ = std::make_unique<PrinterSurface>();
        // Every printout says where it went. A file the program named itself
        // (there is no printer) is also told in a message, since the user
        // has never seen its name.
        printer_->SetDocumentEndListener([this](const std::string& pdfFile) {
            if (pdfFile.empty()) {
                core_.Ui.SetStatusText("The printout was sent to the printer.");
                return;
            }
            core_.Ui.SetStatusText("Printed to " + pdfFile);
            if (printer_->LastFileChosenHere())
                core_.Ui.Message("There is no printer: the printout was saved as the PDF file\n" + pdfFile,
                                 MsgButtons::Ok, MsgIcon::Information);
        });
    }
    return *printer_;
}

// ------------------------------------------------------------ commands

void VorForm::RunCommand(MenuId id)
{
    try {
        Menus().Choose(id);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

void VorForm::ReportFailure(const std::string& what)
{
    // A command that failed part-way leaves the program running; the user
    // learns what went wrong.
    core_.Ui.Message(what, MsgButtons::Ok, MsgIcon::Exclamation);
}

// ------------------------------------------------------------ load

void VorForm::Load(const std::string& settingsFolder, const std::string& commandLineProject)
{
    CoreState& app = core_;
    MenuState& menus = Menus();

    menus.SetEnabled(menu::PrintCptData, true);
    fileManDlg_->SetFlags(kFlagOverwritePrompt | kFlagHideReadOnly);
    // The whole screen, also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowTitle(kMainCaption);

    settingsPath_ = SettingsFilePath(settingsFolder);
    app.Settings = ReadOrCreateSettings(app.Ini, settingsPath_, app.ProgramFolder);
    LoadHistory(app.Ini, settingsPath_, History());

    // The file dialogs start in the default folder (the program never
    // changes the process's current folder; paths it keeps are absolute).
    app.LastFolder = app.DefaultFolder();
    try {
        menus.SetEnabled(menu::EditMenu, false);
        project_.ResetFile();
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }

    showMaximized();
    try {
        project_.OpenAtStartUp(commandLineProject);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

// ------------------------------------------------------------ the project's windows

void VorForm::SetCaption(const std::string& caption) { setWindowTitle(Text(caption)); }

std::optional<std::string> VorForm::ChooseProjectToOpen(const std::string& folder)
{
    // The Open dialog is made once and keeps its place and folder between
    // uses; this window owns it.
    FileSel* found = findChild<FileSel*>(QString(), Qt::FindDirectChildrenOnly);
    FileSel& dialog = found ? *found : *new FileSel(core_, this);
    dialog.SetFilter(kProjectFileFilter);
    dialog.SetDialogTitle(kOpenTitle);
    dialog.SetInitDir(folder);
    dialog.SetCancelError(true);
    try {
        dialog.Action(1);
    } catch (const CommonDialogCancelled&) {
        return std::nullopt;
    }
    return dialog.FileName();
}

std::optional<std::string> VorForm::ChooseFileToSave(const FileChoiceRequest& request)
{
    return CommonDialogChooser(FileMan_dlg())(request);
}

void VorForm::ProjectOpenedFrom(const std::string& path) { FileMan_dlg().SetFileName(path); }

// ------------------------------------------------------------ File menu

void VorForm::ChooseDefaultDirectory()
{
    std::optional<std::string> chosen;
    if (folderChooser_) {
        chosen = folderChooser_(DefaultDir());
    } else {
        DirSel chooser(this);
        chooser.SetPath(Text(core_.DefaultFolder()));
        if (chooser.Display())
            chosen = chooser.Path().toStdString();
    }
    // The default folder is a setting of the program, kept in the settings
    // file: the project stays as it was.
    if (chosen && !chosen->empty())
        SetDefaultDir(*chosen);
}

void VorForm::Exit() { close(); }

void VorForm::SetUpPrinter()
{
    // The print set-up flag is this command's own: the file dialogs that
    // follow get back the flags they had.
    CommonDialog& dialog = FileMan_dlg();
    const int flags = dialog.Flags();
    dialog.SetFlags(kFlagPrintSetup);
    dialog.SetPrinter(&Printer().Printer());
    try {
        dialog.ShowPrinter();
    } catch (const CommonDialogCancelled&) {
        // Cancel keeps the printer as it was.
    }
    dialog.SetFlags(flags);
}

// ------------------------------------------------------------ Help menu

HelpWindow* VorForm::Help() const { return findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly); }

void VorForm::ShowHelpContents()
{
    // One help window, made on first use; it keeps its page history.
    HelpWindow* help = Help();
    if (!help)
        help = new HelpWindow(core_.Ui, this);
    help->ShowContents(core_.HelpFile);
}

// ------------------------------------------------------------ the end

void VorForm::closeEvent(QCloseEvent* event)
{
    if (finished_) {
        event->accept();
        return;
    }
    // A second close while the question is still open waits for its answer.
    if (inCloseQuestion_) {
        event->ignore();
        return;
    }
    inCloseQuestion_ = true;
    const bool goOn = project_.AskToSaveChanges(true);
    inCloseQuestion_ = false;
    if (!goOn) {
        event->ignore();
        return;
    }
    Finish();
    event->accept();
}

void VorForm::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    std::string failure;
    if (!settingsPath_.empty()) {
        BusyPointer busy(core_.Ui);
        try {
            WriteSettings(core_.Ini, settingsPath_, Settings(), History());
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty())
        core_.Ui.Message(failure, MsgButtons::Ok, MsgIcon::Exclamation);
    emit finished();
}

} // namespace sondrix
