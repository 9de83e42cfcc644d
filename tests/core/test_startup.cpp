/*
 * Tests start-up. PrepareStartUp fills a CoreState built on a fake UI, and the fake's empty
 * message list shows that no question was asked. CommandLineProject joins the arguments into one
 * absolute path, and FindProgramFolder picks the folder that holds the chart files.
 */
#include "core/core_state.h"
#include "core/startup.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sondrix {
namespace {

TEST(StartUp, FillsTheSummaryAndChoosesMetricUnitsWithoutAQuestion)
{
    testing::FakeUiServices ui;
    CoreState core(ui);
    core.ProgramFolder = "/opt/sondrix";
    // Set to a value other than 10, so the later check shows that PrepareStartUp sets the unit
    // weight.
    core.UnitWeight = 3;
    PrepareStartUp(core);

    const SummaryClass& s = *core.CurrentSummary;
    EXPECT_EQ(core.CurrentSummary, &core.ProjectSummary);
    const char* names[] = {"Eslami-Fellenius", "Dutch", "LCPC", "Meyerhof", "Schmertmann", "Tumay"};
    // Window numbers do not follow table position: the fourth method has window 6.
    const int windows[] = {1, 2, 3, 6, 4, 5};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(s.Method(i), names[i - 1]);
        EXPECT_EQ(s.MethodIndex(i), windows[i - 1]);
        EXPECT_FALSE(s.Used(i));
    }
    EXPECT_TRUE(core.Units.Metric());
    EXPECT_EQ(core.Units.Tag, "Loading");
    EXPECT_FLOAT_EQ(core.UnitWeight, 10.0f);
    EXPECT_EQ(core.PrinterFonts.TitleFontName, "Arial");
    EXPECT_EQ(core.PrinterFonts.TitleFontSize, 16);
    EXPECT_EQ(core.PrinterFonts.LabelFontName, "Arial");
    EXPECT_EQ(core.PrinterFonts.LabelFontSize, 12);
    // The help path is built from ProgramFolder.
    EXPECT_EQ(core.HelpFile, "/opt/sondrix/help/index.html");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(StartUp, CommandLineProjectIsOnePathWithoutQuotes)
{
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"\"\""}, ""},
        {{"\"/data/my site/pier 1.sdx\""}, "/data/my site/pier 1.sdx"},
        {{"/data/my", "site/pier.sdx"}, "/data/my site/pier.sdx"},
        {{"projects/a.sdx"}, "/home/u/projects/a.sdx"},
        {{"../b.sdx"}, "/home/b.sdx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineProject(c.args, "/home/u"), c.expected);
}

TEST(StartUp, TheProgramFolderIsTheOneThatHoldsTheChartFiles)
{
    namespace fs = std::filesystem;
    const fs::path root = testing::MakeTempDir();
    const auto put = [](const fs::path& folder) {
        fs::create_directories(folder);
        // A folder holding e-f.cla is what FindProgramFolder looks for.
        testing::WriteFileBytes((folder / "e-f.cla").string(), "[Settings]\r\n");
    };
    // Build tree: the data files beside the program.
    put(root / "build" / "bin");
    EXPECT_EQ(FindProgramFolder((root / "build" / "bin").string()), (root / "build" / "bin").string());
    // Installed: <prefix>/bin and <prefix>/share/sondrix.
    fs::create_directories(root / "usr" / "bin");
    put(root / "usr" / "share" / "sondrix");
    // The bin folder lacks the file but the data folder under share holds it, so the data folder
    // wins.
    EXPECT_EQ(FindProgramFolder((root / "usr" / "bin").string()), (root / "usr" / "share" / "sondrix").string());
    // Neither holds the files: the installed folder when it exists, else beside.
    fs::create_directories(root / "opt" / "bin");
    EXPECT_EQ(FindProgramFolder((root / "opt" / "bin").string()), (root / "opt" / "bin").string());
    fs::create_directories(root / "opt" / "share" / "sondrix");
    // Once the data folder under share exists, it is chosen even without the chart file.
    EXPECT_EQ(FindProgramFolder((root / "opt" / "bin").string()), (root / "opt" / "share" / "sondrix").string());
}

} // namespace
} // namespace sondrix
