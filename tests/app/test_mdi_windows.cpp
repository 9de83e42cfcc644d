// The main window's child windows together, offscreen, over the sample
// project: windows that open while another one is maximized, and the items
// of the menus that act on the active window once that window is hidden,
// closed or minimised.

#include "app/program.h"

#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/ui/vor_form.h"
#include "piles/ui/pile_method_dialog.h"
#include "platform/printer_surface.h"
#include "platform/scripted_file_dialog.h"
#include "results/ui/profile_param_dialog.h"
#include "results/ui/result_window.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/menu_choice.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

class MdiWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override { program.reset(); }

    // A program of its own over a copy of the sample project, with both
    // pile methods of the test and the Eslami-Fellenius profiling run.
    void StartProgram()
    {
        program.reset();
        root = testing::MakeTempDir();
        const std::string programFolder = root + "/program";
        fs::copy(testing::DataPath(""), programFolder, fs::copy_options::recursive);
        program = std::make_unique<Program>(ui, programFolder);
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        files = backend.get();
        Form().FileMan_dlg().SetBackend(std::move(backend));
        program->Start(root + "/config", programFolder + "/samples/sample.sdx");
        QApplication::processEvents();
        ASSERT_GT(Core().CPTData.Count(), 0);
        for (MenuId run : {menu::RunEslamiFelleniusPile, menu::RunMeyerhofPile}) {
            auto dialog = testing::OnModal<PileMethodDialog>([](PileMethodDialog& d) { d.ProceedButton()->click(); });
            ASSERT_TRUE(Choose(run));
        }
        {
            auto dialog = testing::OnModal<ProfilingDialog>([](ProfilingDialog& d) { d.ProceedButton()->click(); });
            ASSERT_TRUE(Choose(menu::RunEslamiFelleniusProfiling));
        }
        ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    }

    VorForm& Form() { return program->Form(); }
    CoreState& Core() { return program->Core(); }
    QMdiArea& Area() { return *Form().MdiArea(); }
    // The user opens the menus down to the item, then chooses it.
    bool Choose(MenuId id) { return testing::ChooseMenuItem(Form(), Core().Menus, id); }
    QMdiSubWindow* Active() { return Area().activeSubWindow(); }
    std::string Caption(const QMdiSubWindow* sub) { return sub ? sub->windowTitle().toStdString() : std::string(); }
    // Whether the window has the title bar and the frame of a normal window.
    static bool HasFrame(const QMdiSubWindow& sub)
    {
        const QMargins frame = sub.contentsMargins();
        return frame.top() > frame.left() && frame.left() > 0 && frame.bottom() > 0;
    }
    // A window by its caption and its kind (a results window and its graph
    // share a caption).
    static std::string Name(const QMdiSubWindow* sub)
    {
        return sub->windowTitle().toStdString() + " (" + sub->widget()->metaObject()->className() + ")";
    }
    // Every window the user sees, with its geometry.
    std::map<std::string, QRect> Shown()
    {
        std::map<std::string, QRect> shown;
        for (QMdiSubWindow* sub : Area().subWindowList())
            if (sub->isVisible())
                shown[Name(sub)] = sub->geometry();
        return shown;
    }

    testing::FakeUiServices ui;
    std::string root;
    std::unique_ptr<Program> program;
    ScriptedFileDialogBackend* files = nullptr;
};

// The windows a user opens over a results window, in that order, with the
// caption each comes up with and whether it has a size of its own.
struct Opening {
    MenuId item;
    const char* caption;
    bool fixedSize;
};
const std::vector<Opening> kOpenings = {
    {menu::CptOnlyGraph, "CPT Data ", false},
    {menu::EslamiFelleniusPileGraph, "Pile Capacity: Eslami-Fellenius", false},
    {menu::CptEslamiFelleniusGraph, "Eslami-Fellenius Profiling Results", false},
    {menu::MeyerhofPileGraph, "Pile Capacity: Meyerhof", false},
    {menu::ResultsSummary, "Summary", true},
    {menu::EslamiFelleniusChart, "Soil Classification", true},
    {menu::CptData, "CPT Data", true},
};

TEST_F(MdiWindowsTest, WindowsOpenedOverAMaximizedOneFollowItAndComeBackWithTheirFramesAndSizes)
{
    // The windows as they come up with nothing maximized.
    ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
    for (const Opening& o : kOpenings)
        ASSERT_TRUE(Choose(o.item)) << o.caption;
    const std::map<std::string, QRect> designed = Shown();
    ASSERT_EQ(designed.size(), kOpenings.size() + 3) << "every window and the three results windows";
    for (QMdiSubWindow* sub : Area().subWindowList()) {
        SCOPED_TRACE(Name(sub));
        EXPECT_TRUE(HasFrame(*sub));
        EXPECT_FALSE(sub->isMaximized() || sub->isMinimized());
    }

    // The same road in a program of its own, with the results window
    // maximized first.
    StartProgram();
    ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
    QMdiSubWindow* results = Active();
    ASSERT_NE(results, nullptr);
    const std::string mainTitle = Form().windowTitle().toStdString();
    results->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(results->isMaximized());
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.caption);
        ASSERT_TRUE(Choose(o.item));
        QMdiSubWindow* sub = Active();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(Caption(sub), o.caption);
        EXPECT_TRUE(sub->isVisible());
        const std::string title = Form().windowTitle().toStdString();
        if (o.fixedSize) {
            // Not stretched: it leaves the maximized state for a normal
            // frame with its own title bar, and every window with it.
            EXPECT_FALSE(sub->isMaximized());
            EXPECT_TRUE(HasFrame(*sub));
            EXPECT_EQ(sub->widget()->size(), sub->widget()->minimumSize());
            for (QMdiSubWindow* other : Area().subWindowList())
                EXPECT_FALSE(other->isMaximized()) << Name(other);
            EXPECT_EQ(title, mainTitle);
        } else {
            // Maximized over the whole area, its caption in the main window's title.
            EXPECT_TRUE(sub->isMaximized());
            EXPECT_EQ(sub->geometry(), Area().viewport()->rect());
            EXPECT_NE(title.find(std::string("[") + o.caption + "]"), std::string::npos) << title;
        }
        for (QMdiSubWindow* other : Area().subWindowList())
            EXPECT_FALSE(other->isMinimized()) << Name(other) << " was minimised";
    }

    // Leaving the maximized state: every window has its frame and its size.
    if (QMdiSubWindow* maximized = Active(); maximized && maximized->isMaximized())
        maximized->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(Form().windowTitle().toStdString(), mainTitle);
    const std::map<std::string, QRect> after = Shown();
    ASSERT_EQ(after.size(), designed.size());
    for (QMdiSubWindow* sub : Area().subWindowList()) {
        const std::string name = Name(sub);
        SCOPED_TRACE(name);
        EXPECT_FALSE(sub->isMaximized() || sub->isMinimized());
        EXPECT_TRUE(HasFrame(*sub));
        ASSERT_EQ(designed.count(name), 1u);
        EXPECT_EQ(sub->size(), designed.at(name).size());
        EXPECT_TRUE(Area().viewport()->rect().contains(sub->geometry().topLeft()));
    }
}

// The items of File > Print Graph act on the window the user sees active.
bool PrintGraphItemsOn(MenuState& menus)
{
    return menus.Enabled(menu::PrintGraph) && menus.Enabled(menu::PrintGraphWindow) &&
           menus.Enabled(menu::PrintGraphToKurvex);
}

TEST_F(MdiWindowsTest, AHiddenClosedOrMinimisedGraphIsNotTheOneThePrintGraphItemsActOn)
{
    const struct {
        const char* what;
        std::function<void(QMdiSubWindow& graph)> leave;
    } cases[] = {
        {"hidden by Esc", [](QMdiSubWindow& graph) { QTest::keyClick(graph.widget(), Qt::Key_Escape); }},
        {"minimised", [](QMdiSubWindow& graph) { graph.showMinimized(); }},
        {"closed", [](QMdiSubWindow& graph) { graph.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
        ASSERT_TRUE(Choose(menu::MeyerhofPileGraph));
        QMdiSubWindow* graph = Active();
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(Caption(graph), "Pile Capacity: Meyerhof");
        EXPECT_TRUE(PrintGraphItemsOn(Core().Menus));

        c.leave(*graph);
        QApplication::processEvents();
        EXPECT_FALSE(Core().Menus.Enabled(menu::PrintGraph));
        EXPECT_FALSE(Core().Menus.Enabled(menu::PrintGraphToKurvex));

        // Even reached by another road, the commands leave the graph alone:
        // no file is asked for, nothing is printed.
        Core().Menus.SetEnabled(menu::PrintGraph, true);
        Core().Menus.SetEnabled(menu::PrintGraphWindow, true);
        Core().Menus.SetEnabled(menu::PrintGraphToKurvex, true);
        const std::string pdf = root + "/" + c.what + ".pdf";
        Form().Printer().SetPdfOutputFile(pdf);
        files->requests.clear();
        Choose(menu::PrintGraphToKurvex);
        Choose(menu::PrintGraphWindow);
        EXPECT_TRUE(files->requests.empty()) << "a file was asked for: " << files->requests.front().fileName;
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        ui.messages.clear();

        // The graph brought back is the active one again.
        ASSERT_TRUE(Choose(menu::MeyerhofPileGraph));
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Caption(Active()), "Pile Capacity: Meyerhof");
        EXPECT_TRUE(Active()->isVisible() && !Active()->isMinimized());
        EXPECT_TRUE(PrintGraphItemsOn(Core().Menus));
    }
}

TEST_F(MdiWindowsTest, AResultsWindowHiddenByEscIsNotTheOnePrintResultsActsOn)
{
    ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
    QMdiSubWindow* results = Active();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(Core().Menus.Enabled(menu::PrintResults));

    // What Esc in the window does (its shortcut needs a focused window,
    // which the offscreen main window is not).
    auto* window = qobject_cast<ResultWindow*>(results->widget());
    ASSERT_NE(window, nullptr);
    window->HideWindow();
    QApplication::processEvents();
    ASSERT_FALSE(results->isVisible());
    EXPECT_FALSE(Core().Menus.Enabled(menu::PrintResults));
    Core().Menus.SetEnabled(menu::PrintResults, true);
    const std::string pdf = root + "/hidden-results.pdf";
    Form().Printer().SetPdfOutputFile(pdf);
    Choose(menu::PrintResultsWindow);
    EXPECT_FALSE(fs::exists(pdf));

    ASSERT_TRUE(Choose(menu::EslamiFelleniusPileResults));
    EXPECT_TRUE(Core().Menus.Enabled(menu::PrintResults));
    ASSERT_TRUE(Choose(menu::PrintResultsWindow));
    EXPECT_TRUE(fs::exists(pdf));
}

} // namespace
} // namespace sondrix
