#include "core/ui/vor_form.h"

#include "core/core_state.h"
#include "core/pile_info.h"
#include "core/shared_routines.h"
#include "core/startup.h"
#include "core/ui/menu_bar_builder.h"
#include "platform/common_dialog.h"
#include "platform/printer_surface.h"
#include "platform/qt_ui_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace sondrix {

namespace fs = std::filesystem;

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The items whose command this window carries out itself.
constexpr MenuId kOwnCommands[] = {MenuId::MFile0, MenuId::MFile17, MenuId::MExit};

} // namespace

std::string DefaultSettingsFolder()
{
    const char* fromEnvironment = std::getenv("SONDRIX_CONFIG_DIR");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation).toStdString() + "/Sondrix";
}

VorForm::VorForm(CoreState& core, QWidget* parent) : QMainWindow(parent), core_(core)
{
    setWindowTitle(kMainCaptionLoading);

    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);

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

    if (auto* qtUi = dynamic_cast<QtUiServices*>(&core_.Ui)) {
        qtUi->SetStatusLabel(status_);
        qtUi->SetDialogParent(this);
    }

    menuBar_ = new MenuBarView(menuBar(), Menus(), [this](MenuId id) { RunCommand(id); });
    connect(menuBar_, &MenuBarView::workFileChosen, this, [this](int index) {
        try {
            OpenRecentFile(index);
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        }
    });
    historyKey_ = History().Associate(
        [this](const std::vector<HistoryMenuElement>& elements) { menuBar_->ShowHistory(elements); });

    RegisterOwnCommands();
    // However the program comes to its end, the settings are written.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Finish(); });
}

VorForm::~VorForm()
{
    History().Dissociate(historyKey_);
    for (MenuId id : kOwnCommands)
        Menus().SetCommand(id, nullptr);
    Menus().SetCommand(MenuId::MFile6, nullptr);
    if (auto* qtUi = dynamic_cast<QtUiServices*>(&core_.Ui)) {
        qtUi->SetStatusLabel(nullptr);
        qtUi->SetDialogParent(nullptr);
    }
}

void VorForm::RegisterOwnCommands()
{
    // The items that the opening of their menu enables follow the sounding.
    for (const MenuItemSpec& row : MenuTable()) {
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
    Menus().SetCommand(MenuId::MFile0, [this] { NewProject(); });
    Menus().SetCommand(MenuId::MFile17, [this] { ChooseDefaultDirectory(); });
    Menus().SetCommand(MenuId::MExit, [this] { Exit(); });
}

void StartProgram(VorForm& form, const std::string& settingsFolder, const std::string& commandLineProject)
{
    PrepareStartUp(form.Core());
    form.Load(settingsFolder, commandLineProject);
}

// ------------------------------------------------------------ registration

void VorForm::SetCommand(MenuId id, std::function<void()> command) { Menus().SetCommand(id, std::move(command)); }

MenuState& VorForm::Menus() { return core_.Menus; }

void VorForm::AddResetHook(std::function<void()> hook)
{
    if (hook)
        resetHooks_.push_back(std::move(hook));
}

void VorForm::AddNewProjectHook(std::function<void()> hook)
{
    if (hook)
        newProjectHooks_.push_back(std::move(hook));
}

void VorForm::SetProjectOpener(ProjectOpener opener) { opener_ = std::move(opener); }

void VorForm::SetProjectSaver(ProjectSaver saver)
{
    saver_ = std::move(saver);
    // Save All is this window's save; it exists once a project can be written.
    if (saver_)
        Menus().SetCommand(MenuId::MFile6, [this] { SaveProjectWithDialog(); });
    else
        Menus().SetCommand(MenuId::MFile6, nullptr);
}

FileHistory& VorForm::History() { return core_.History; }

const AppSettings& VorForm::Settings() const { return core_.Settings; }

const std::string& VorForm::DefaultDir() const { return Settings().DefaultDir; }

void VorForm::SetDefaultDir(const std::string& folder) { core_.Settings.DefaultDir = folder; }

PrinterSurface& VorForm::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<PrinterSurface>();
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
    std::error_code ec;

    menus.SetEnabled(MFile(10), true);
    if (!app.ProgramFolder.empty())
        fs::current_path(app.ProgramFolder, ec);
    fileManDlg_->SetFlags(kFlagOverwritePrompt | kFlagHideReadOnly);
    // The whole screen, also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowTitle(kMainCaptionLoading);

    settingsPath_ = SettingsFilePath(settingsFolder);
    app.Settings = ReadOrCreateSettings(app.Ini, settingsPath_, app.ProgramFolder);
    LoadHistory(app.Ini, settingsPath_, History());

    try {
        if (!DefaultDir().empty())
            fs::current_path(DefaultDir(), ec);
        menus.SetEnabled(MMain(2), false);
        ResetFile();
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }

    if (commandLineProject.empty() || !FileExists(commandLineProject)) {
        showMaximized();
        return;
    }
    showMaximized();
    if (!opener_) {
        core_.Ui.Message(kOpenNotAvailable, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    try {
        app.ProjectFileName = commandLineProject;
        opener_(commandLineProject);
        setWindowTitle(kMainCaption);
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    }
}

// ------------------------------------------------------------ reset

void VorForm::ResetFile()
{
    CoreState& app = core_;
    MenuState& menus = Menus();
    BusyPointer busy(core_.Ui);
    app.CurrentSummary = &app.ProjectSummary;

    for (MenuId id : {MenuId::MResultsClasification, MenuId::MResultsRobertson, MenuId::MResultsRobertsonCampanella})
        menus.SetEnabled(id, false);
    menus.SetEnabled(MResults(0), false);
    for (int i = 2; i <= 6; ++i) {
        menus.SetEnabled(MResults(i), false);
        menus.SetEnabled(MPr(i), false);
    }
    for (int i = SummaryClass::kPileLb; i <= SummaryClass::kPileUb; ++i)
        app.ProjectSummary.SetUsed(i, false);
    menus.SetEnabled(MResults(8), false);
    menus.SetEnabled(MPr(0), false);
    for (MenuId id : {MenuId::MCPTOnly, MenuId::MCPT, MenuId::MCPTRobertson, MenuId::MCPTRobertsonCampanella})
        menus.SetEnabled(id, false);
    menus.SetEnabled(MFile(10), false);
    app.ProjectFileName.clear();

    // The windows of other parts close before the sounding they show goes.
    for (const auto& hook : resetHooks_)
        hook();

    setWindowTitle(kMainCaption);
    app.CPTData.Reset();
    app.UnitWeight = 10.0f;
}

// ------------------------------------------------------------ saving

bool VorForm::SaveProjectWithDialog()
{
    CoreState& app = core_;
    if (!saver_) {
        core_.Ui.Message(kSaveNotAvailable, MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    CommonDialog& dialog = FileMan_dlg();
    std::string proposed = app.ProjectFileName;
    std::string target;
    for (;;) {
        dialog.SetFlags(kFlagOverwritePrompt);
        dialog.SetFileName(proposed);
        dialog.SetFilter(kProjectFilter);
        dialog.SetFilterIndex(1);
        dialog.SetDialogTitle(kSaveProjectTitle);
        if (proposed.empty() && !DefaultDir().empty())
            dialog.SetInitDir(DefaultDir());
        if (dialog.ChooseSave() == DialogResult::Cancelled)
            return false;
        target = dialog.FileName();
        if (!GetExtension(target).empty())
            break;
        // A file name without an extension gets the project's (a point in a
        // folder name does not count); the file of that name is replaced
        // only with the user's word, too.
        target = ChangeExtension(target, "sdx");
        std::error_code ec;
        if (!fs::exists(target, ec))
            break;
        const MsgResult answer = core_.Ui.Message(StripPath(target) + " already exists.\rDo you want to replace it?",
                                              MsgButtons::YesNo, MsgIcon::Exclamation, kSaveProjectTitle);
        if (answer == MsgResult::Yes)
            break;
        proposed = target;
    }

    bool saved = false;
    {
        BusyPointer busy(core_.Ui);
        saved = saver_(target);
    }
    if (!saved)
        return false; // Modified stays, the saver has said why
    app.ProjectFileName = target;
    setWindowTitle(kMainCaption);
    History().Add(target);
    app.Modified = false;
    return true;
}

bool VorForm::AskToSaveChanges() { return SaveQuestion(false); }

bool VorForm::SaveQuestion(bool leavingProgram)
{
    CoreState& app = core_;
    if (!app.Modified)
        return true;
    switch (core_.Ui.Message(kSaveQuestion, MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes:
        // A save that is cancelled or fails keeps everything as it was.
        return SaveProjectWithDialog();
    case MsgResult::No:
        if (leavingProgram)
            app.ClosingWithoutSave = true;
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------ File menu

void VorForm::NewProject()
{
    if (!AskToSaveChanges())
        return;
    CoreState& app = core_;
    ResetFile();
    app.Info.Reset();
    ResetPileInfo(app.Pile_Info, app.Units.System());
    for (const auto& hook : newProjectHooks_)
        hook();
    app.Modified = false;
    Menus().SetEnabled(MInput(4), false);
}

void VorForm::ChooseDefaultDirectory()
{
    std::optional<std::string> chosen;
    if (folderChooser_) {
        chosen = folderChooser_(DefaultDir());
    } else {
        QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Directory"), Text(DefaultDir()));
        if (!folder.isEmpty())
            chosen = folder.toStdString();
    }
    if (chosen && !chosen->empty())
        SetDefaultDir(*chosen);
    core_.Modified = true;
}

void VorForm::OpenRecentFile(int index)
{
    if (index < 1 || index > History().Count())
        return;
    if (!opener_) {
        core_.Ui.Message(kOpenNotAvailable, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (!AskToSaveChanges())
        return;
    const std::string file = History().GetFileName(index);
    if (checker_ && !checker_(file))
        return;
    CoreState& app = core_;
    ResetFile();
    app.ProjectFileName = file;
    setWindowTitle(Text(StripPath(file)));
    History().Add(file);
    opener_(file);
    setWindowTitle(kMainCaption);
}

void VorForm::Exit() { close(); }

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
    const bool goOn = SaveQuestion(true);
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
