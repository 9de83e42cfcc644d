/*
 * Checks that a chart source asks for its chart file through the common dialog and takes the file
 * chosen there. The scripted backend answers each open request with the next queued choice and
 * records every request, so the tests can read both what was asked and what came back.
 */
#include "results/ui/chart_file_dialog.h"

#include "platform/common_dialog.h"
#include "platform/scripted_file_dialog.h"
#include "results/chart_source.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sondrix {
namespace {

namespace fs = std::filesystem;

class ChartFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startFolder_ = fs::current_path();
        auto backend = std::make_unique<ScriptedFileDialogBackend>();
        // The raw pointer is taken before the move, which empties the unique_ptr; the dialog then
        // owns the backend for the fixture's lifetime.
        files = backend.get();
        dialog.SetBackend(std::move(backend));
        programFolder = testing::MakeTempDir();
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed restore from throwing during teardown.
        fs::current_path(startFolder_, ec);
    }

    testing::FakeUiServices ui;
    CommonDialog dialog{ui};
    ScriptedFileDialogBackend* files = nullptr;
    std::string programFolder;

private:
    fs::path startFolder_;
};

TEST_F(ChartFileDialogTest, AsksWithTheMainWindowsDialogAndTakesTheChosenFile)
{
    const std::string chosen = testing::MakeTempDir() + "/mine.cla";
    fs::copy_file(testing::FixturePath("charts/overlap.cla"), chosen);
    files->choices.push_back(FileDialogChoice{chosen, 0});
    CommonDialogChartFileHost host(dialog, programFolder);
    ChartSource source(kEslamiChartFile);

    ASSERT_TRUE(source.LoadChart(host));
    EXPECT_EQ(source.ChartPath(), chosen);
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].kind, FileDialogKind::Open);
    EXPECT_EQ(files->requests[0].title, "Soil Description File");
    EXPECT_EQ(files->requests[0].nameFilters, QStringList{QStringLiteral("*.cla (*.cla)")});
    EXPECT_EQ(dialog.Filter(), "*.cla | *.cla");
}

TEST_F(ChartFileDialogTest, ACancelEndsTheSearchEvenWithTheCancelErrorSwitchedOn)
{
    // The cancel error switch is left on here, so this test shows that a cancel does not throw.
    dialog.SetCancelError(true); // as an earlier File menu command may leave it
    CommonDialogChartFileHost host(dialog, programFolder);
    ChartSource source(kRobertsonChartFile);
    ChartStep step;
    EXPECT_NO_THROW(step = source.LoadChart(host));
    EXPECT_FALSE(step);
    EXPECT_EQ(files->requests.size(), 1u);
    EXPECT_TRUE(dialog.CancelError()); // left as the other command wants it
    // The failure message names the program folder where the chart file was looked for.
    EXPECT_NE(step.message.find(programFolder), std::string::npos);
}

} // namespace
} // namespace sondrix
