// The whole program as a user goes through it, offscreen: a real sounding
// imported, the pile entered, both profilings and every pile method from the
// Analysis menu, each results window, the summary, the CPT graphs and a pile
// graph, File > Print for each kind of window (to PDF files), Save All, New
// and the recent file. Every step reaches its window and none raises an
// error.

#include "app/program_fixture.h"

#include "graphs/ui/print_scaled_dialog.h"
#include "platform/printer_surface.h"

#include <QAction>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::Layer;
using testing::Type;

// Steps whose window is not built yet: left out of the road until it is.
const std::set<std::string> kStepsAwaitingTheirWindow = {
};

class UserRoadTest : public testing::ProgramTest {
protected:
    // A File > Print command, to a PDF file of its own: the file is written.
    // A printout that asks a question first (colour or not) gets the answer.
    void PrintsToPdf(MenuId item, const std::string& name, std::optional<MsgResult> answer = std::nullopt)
    {
        SCOPED_TRACE(name);
        const std::string pdf = root + "/" + name + ".pdf";
        Form().Printer().SetPdfOutputFile(pdf);
        if (answer)
            ui.answers.push_back(*answer);
        ASSERT_TRUE(Choose(item));
        ASSERT_TRUE(fs::is_regular_file(pdf));
        EXPECT_GT(fs::file_size(pdf), 1000u);
        if (answer) {
            EXPECT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(ui.answers.empty());
            ui.messages.clear();
        }
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    }
};

TEST_F(UserRoadTest, FromImportThroughEveryAnalysisWindowAndPrintoutToTheRecentFile)
{
    // File > Import ASCII: a public CPTU sounding, comma-separated, values from row 2.
    ImportSampleSounding();
    NoMessages();
    ASSERT_EQ(Core().CPTData.Count(), 100);

    // Input > Pile: a 400 mm square pile with its toe at 15 m.
    EnterSquarePile("400", "15");
    NoMessages();
    ASSERT_TRUE(Core().Pile_Info.Initialized);

    // Input > CPT Data, and its printout.
    ASSERT_TRUE(Choose(menu::CptData));
    EXPECT_EQ(ActiveCaption(), "CPT Data");
    PrintsToPdf(menu::CptDataToPrinter, "cpt-data");

    // Analysis > Soil Profiling > Eslami-Fellenius, then its Results item.
    {
        auto dialog = testing::OnModal<ProfilingDialog>([](ProfilingDialog& d) { d.ProceedButton()->click(); });
        ASSERT_TRUE(Choose(menu::RunEslamiFelleniusProfiling));
    }
    NoMessages();
    EXPECT_EQ(ActiveCaption(), "Eslami-Fellenius Profiling Results");
    ASSERT_TRUE(Choose(menu::EslamiFelleniusProfilingResults));
    EXPECT_EQ(ActiveCaption(), "Soil Profiling Results: Eslami-Fellenius");
    PrintsToPdf(menu::PrintResultsWindow, "profiling-eslami-fellenius");
    // Analysis > Soil Profiling > Robertson (1991), with the soil's unit weight.
    {
        auto dialog = testing::OnModal<RobertsonParamDialog>([](RobertsonParamDialog& d) {
            Type(d.DensityBox(), "1835");
            d.ProceedButton()->click();
        });
        ASSERT_TRUE(Choose(menu::RunRobertsonProfiling));
    }
    NoMessages();
    EXPECT_EQ(ActiveCaption(), "Soil Profiling Results: Robertson (1991)");
    ASSERT_TRUE(Choose(menu::RobertsonProfilingResults));
    EXPECT_EQ(ActiveCaption(), "Soil Profiling Results: Robertson (1991)");
    PrintsToPdf(menu::PrintResultsWindow, "profiling-robertson");

    // Analysis > Pile Capacity, each of the six methods.
    const std::vector<Layer> layers = {{"6", 0}, {"8", 1}, {"10", 1}};
    const std::vector<testing::PileMethodItems>& methods = testing::EveryPileMethod();
    for (const auto& m : methods) {
        SCOPED_TRACE(m.method);
        if (!Core().Menus.HasCommand(m.run)) {
            ADD_FAILURE() << "Analysis > Pile Capacity > " << m.method << " has no command";
            continue;
        }
        RunPileMethod(m, layers);
        NoMessages();
        EXPECT_EQ(ActiveCaption(), std::string("Pile Capacity Results: ") + m.method);
        ASSERT_TRUE(Choose(m.results));
        EXPECT_EQ(ActiveCaption(), std::string("Pile Capacity: ") + m.method);
        PrintsToPdf(menu::PrintResultsWindow, std::string("results-") + m.method);
        if (m.graph != MenuId::Bar) { // the Tumay graph is not offered
            ASSERT_TRUE(Choose(m.graph));
            EXPECT_EQ(ActiveCaption(), std::string("Pile Capacity: ") + m.method);
            PrintsToPdf(menu::PrintGraphWindow, std::string("pile-graph-") + m.method);
        }
    }

    // Results > Pile Capacity > Summary, and File > Print Summary.
    ASSERT_TRUE(Choose(menu::ResultsSummary));
    EXPECT_EQ(ActiveCaption(), "Summary");
    PrintsToPdf(menu::PrintSummary, "summary");

    // Graphic > CPT & Profiling, each view, printed.
    const struct {
        MenuId graph;
        const char* caption;
    } cptGraphs[] = {
        {menu::CptOnlyGraph, "CPT Data "}, // its caption as designed, with the blank
        {menu::CptEslamiFelleniusGraph, "Eslami-Fellenius Profiling Results"},
        {menu::CptRobertsonGraph, "Robertson Profiling Results"},
    };
    for (const auto& g : cptGraphs) {
        ASSERT_TRUE(Choose(g.graph));
        EXPECT_EQ(ActiveCaption(), g.caption);
        if (!kStepsAwaitingTheirWindow.count("CPT graph: File > Print Graph > Print Window"))
            PrintsToPdf(menu::PrintGraphWindow, "cpt-graph-" + MenuControlName(g.graph));
    }
    // The data view once more: printed to scale, and exported for the plotting program.
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    {
        auto scaled = testing::OnModal<PrintScaledDialog>([](PrintScaledDialog& d) { d.OkButton()->click(); });
        PrintsToPdf(menu::PrintGraphScaled, "cpt-graph-scaled");
    }
    const std::string kurvex = root + "/cpt-graph.kvx";
    files->choices.push_back(FileDialogChoice{kurvex, 0});
    ASSERT_TRUE(Choose(menu::PrintGraphToKurvex));
    NoMessages();
    // The plotting program's format opens with its name on the first line.
    const std::string exported = testing::ReadFileBytes(kurvex);
    EXPECT_NE(exported.substr(0, exported.find('\n')).find("KURVEX 2.0"), std::string::npos) << exported.substr(0, 40);

    // Graphic > Classification Chart, printed.
    ASSERT_TRUE(Choose(menu::EslamiFelleniusChart));
    EXPECT_EQ(ActiveCaption(), "Soil Classification");
    PrintsToPdf(menu::PrintGraphWindow, "chart", MsgResult::Yes);

    // File > Save All, File > New, then the project again from the recent files.
    const std::string project = root + "/berth.sdx";
    files->choices.push_back(FileDialogChoice{project, 0});
    ASSERT_TRUE(Choose(menu::SaveAll));
    NoMessages();
    ASSERT_TRUE(fs::is_regular_file(project));
    ASSERT_TRUE(Choose(menu::New));
    NoMessages();
    EXPECT_EQ(Core().CPTData.Count(), 0);
    const auto& recent = Form().MenuBar().WorkFileActions();
    ASSERT_GE(recent.size(), 2u);
    ASSERT_TRUE(recent[1]->isVisible());
    recent[1]->trigger();
    QApplication::processEvents();
    NoMessages();
    EXPECT_EQ(Core().ProjectFileName, project);
    EXPECT_EQ(Core().CPTData.Count(), 100);
    for (const auto& m : methods)
        EXPECT_TRUE(Core().Menus.Enabled(m.results)) << m.method << " came back with the project";
}

} // namespace
} // namespace sondrix
