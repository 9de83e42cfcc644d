/*
 * Exercises the chart windows that plot soil-classification points over a picture. The fixture
 * writes four identical chart pictures into a fresh program folder and builds the main MDI form
 * and a ChartWindows set with a fixed legend source. RegisterChartCommands then wires both to the
 * result forms, a unit-weight callback, a printer and fake UI services. Tests feed points either
 * through ResultForms::PlotValues on a filled results table or straight through ChartWindows. They
 * then read back the window's point model, the picture's colour at each point, the legend labels
 * and the Print Graph menu states; the last two tests use the shipped chart files and pictures
 * instead.
 */
#include "results/ui/chart_commands.h"

#include "../result_test_runs.h"
#include "core/core_state.h"
#include "core/project_controller.h"
#include "core/ui/active_window_tracker.h"
#include "core/ui/vor_form.h"
#include "pdf_pages.h"
#include "platform/picture_box.h"
#include "platform/printer_surface.h"
#include "results/chart_source.h"
#include "results/result_forms.h"
#include "support/fake_chart_file_host.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sondrix {
namespace {

// A chart picture: white, with the plotting area framed.
const char* kPicture = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1300' preserveAspectRatio='none'>"
                       "<rect x='0' y='0' width='1000' height='1300' fill='#ffffff'/>"
                       "<rect x='300' y='200' width='400' height='500' fill='none' stroke='#000000'/></svg>";

// Members are built in declaration order, so ui exists before core takes it and core before
// project. The destructor drops the chart windows and the form while those three are still alive.
class ChartWindowsTest : public ::testing::Test {
protected:
    ChartWindowsTest()
    {
        folder = testing::MakeTempDir();
        core.ProgramFolder = folder;
        // Every picture variant gets the same content, so whichever of the four a window or a
        // printout loads is there; the tests expect ef_c.svg on the Eslami window and rob_c.svg
        // for the Robertson printout.
        for (const char* name : {"ef_c.svg", "ef_b.svg", "rob_c.svg", "rob_b.svg"})
            testing::WriteFileBytes(folder + "/" + name, kPicture);
        form = std::make_unique<VorForm>(core, project);
        form->resize(1000, 700);
        form->show();
        // The legend source gives five region names for the Eslami chart and three for any other
        // kind, which is why the legends below count 5 and 3.
        windows = std::make_unique<ChartWindows>(folder, [](ChartKind kind) {
            return kind == ChartKind::Eslami
                       ? std::vector<std::string>{"Soft", "Clay", "Silty Clay", "Sandy Silt", "Sand"}
                       : std::vector<std::string>{"Sensitive", "Organic", "Clay"};
        });
        // The callback reads unitWeight through this at each use, so a test that changes it before
        // plotting changes the Robertson coordinates.
        RegisterChartCommands(*form, *windows, forms, [this] { return unitWeight; }, printer, ui);
        // Hooks MDI activation to the menus, which is what turns the Print Graph items on and off
        // as chart windows become active or go away.
        TrackActiveWindowMenus(*form->MdiArea(), form->Menus());
        QApplication::processEvents();
    }
    ~ChartWindowsTest() override
    {
        windows.reset();
        form.reset();
    }

    // The colour of the picture where a point of the chart was plotted.
    Colour DotColour(ClassChartWindow& window, float x, float y)
    {
        double px = 0;
        double py = 0;
        // The mapping from chart to picture coordinates must succeed for the pixel to mean
        // anything, so a failed mapping is recorded as a test failure.
        EXPECT_TRUE(window.Model().PicturePosition(x, y, px, py));
        // A point the surface cannot read yields a fixed fallback colour rather than an empty
        // optional.
        return window.Picture()->AsSurface().Point(px, py).value_or(0x123456);
    }

    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project{core};
    std::string folder;
    ResultForms forms;
    PrinterSurface printer;
    double unitWeight = 0.02;
    std::unique_ptr<VorForm> form;
    std::unique_ptr<ChartWindows> windows;
};

TEST_F(ChartWindowsTest, PlotValuesOfAnEslamiTableShowsTheChartWithThePointsOfTheRows)
{
    // Form 0 gets ID 8 before plotting, which routes its rows to the Eslami window looked up
    // below.
    ResultForm& profile = forms(0);
    testing::FillSmallProfileResult(profile);
    profile.ID = 8;
    ASSERT_TRUE(forms.PlotValues(profile, 1, 2));
    QApplication::processEvents();

    ClassChartWindow* window = windows->Find(ChartKind::Eslami);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Soil Classification");
    EXPECT_EQ(window->ShownPicture(), folder + "/ef_c.svg");
    // Rows 1 to 2 give two points; the first lands at (40, 0.785) and the second at (62.5, 12.48),
    // and each is drawn black on the white picture.
    ASSERT_EQ(window->Model().Count(), 2);
    EXPECT_NEAR(window->Model().Points()[0].X, 40.0f, 1e-4);
    EXPECT_NEAR(window->Model().Points()[0].Y, 0.785f, 1e-6);
    EXPECT_EQ(DotColour(*window, 40.0f, 0.785f), kBlack);
    EXPECT_EQ(DotColour(*window, 62.5f, 12.48f), kBlack);
    // Plotting leaves the chart window as the active one.
    EXPECT_EQ(windows->Active(), window);

    // A second click sends a new set: one row replaces the stored points,
    // while the dots already drawn stay.
    ASSERT_TRUE(forms.PlotValues(profile, 2, 2));
    ASSERT_EQ(window->Model().Count(), 1);
    EXPECT_NEAR(window->Model().Points()[0].Y, 12.48f, 1e-5);
    EXPECT_EQ(DotColour(*window, 40.0f, 0.785f), kBlack);

    // The legend has one entry per region, beside the picture.
    ASSERT_EQ(window->LegendNames().size(), 5u);
    EXPECT_EQ(window->LegendNames()[3]->text(), "Sandy Silt");
    // The names start at or past the picture's right edge, so they do not cover the chart.
    EXPECT_GE(window->LegendNames()[0]->x(), window->Picture()->width());
    // Each region also gets a numbered label; the fifth reads "5-".
    EXPECT_EQ(window->findChild<QLabel*>("IDNum5")->text(), "5-");
}

TEST_F(ChartWindowsTest, PlotValuesOfARobertsonTableSkipsRowsThatCannotBePlaced)
{
    // Form -1 holds the Robertson table; its unit list puts qt in MPa and fs and the pore
    // pressures in KPa.
    ResultForm& profile = forms(-1);
    profile.Reset();
    profile.Shaft_TitleList("Depth,qt,fs,u0,u2,Rf,Soil Denotation");
    profile.ProfileForm("Robertson");
    profile.Shaft_UnitList("m,MPa,KPa,KPa,KPa,%,--");
    profile.Add_ShaftLine({10.0, 2.0, 40.0, 50.0, 60.0, 2.0, std::string("Clay")});
    profile.Add_ShaftLine({10.0, 0.2, 40.0, 50.0, 60.0, 2.0, std::string("Clay")}); // qt = sigma v
    profile.ID = 9;
    unitWeight = 0.02;
    ASSERT_TRUE(forms.PlotValues(profile, 1, 2));
    QApplication::processEvents();

    ClassChartWindow* window = windows->Find(ChartKind::Robertson);
    ASSERT_NE(window, nullptr);
    // Only the first row is stored. With unit weight 0.02 at depth 10 the total stress is 0.2; net
    // resistance 2.0 - 0.2 = 1.8, fs 40 KPa is 0.04 MPa, and u0 50 KPa leaves 0.2 - 0.05 = 0.15.
    // That gives X = 100 × 0.04 / 1.8 and Y = 1.8 / 0.15. The second row's net resistance is zero,
    // so it is skipped.
    ASSERT_EQ(window->Model().Count(), 1);
    EXPECT_NEAR(window->Model().Points()[0].X, 100 * 0.04 / 1.8, 1e-5);
    EXPECT_NEAR(window->Model().Points()[0].Y, 1.8 / 0.15, 1e-4);
    // The Robertson dot is filled with the picture's fill colour.
    EXPECT_EQ(DotColour(*window, window->Model().Points()[0].X, window->Model().Points()[0].Y), kBlack);
    EXPECT_EQ(window->LegendNames().size(), 3u);
}

TEST_F(ChartWindowsTest, TheGraphicMenuResetsAndShowsAndOkUnloadsTheWindow)
{
    MenuState& menus = form->Menus();
    // No chart window exists yet, so Print Graph starts off.
    EXPECT_FALSE(menus.Enabled(menu::PrintGraph));
    windows->PlotValues(ChartKind::Eslami, {ChartPoint{10, 1}, ChartPoint{100, 10}});
    ClassChartWindow* window = windows->Find(ChartKind::Eslami);
    ASSERT_NE(window, nullptr);

    // Choosing the menu item for a chart that is already open reuses the same window and clears
    // its stored points.
    ASSERT_TRUE(menus.Choose(menu::EslamiFelleniusChart));
    QApplication::processEvents();
    EXPECT_EQ(windows->Find(ChartKind::Eslami), window);
    EXPECT_EQ(window->Model().Count(), 0);
    // The earlier dots are still on the picture.
    EXPECT_EQ(DotColour(*window, 10, 1), kBlack);

    // While it is active, Print Graph prints it and the scaled print and
    // the export are off.
    EXPECT_TRUE(menus.Enabled(menu::PrintGraph));
    EXPECT_FALSE(menus.Enabled(menu::PrintGraphScaled));
    EXPECT_FALSE(menus.Enabled(menu::PrintGraphToKurvex));

    // QPointer turns null once the window is deleted, which is how the test sees the unload.
    QPointer<ClassChartWindow> going = window;
    window->OkButton()->click();
    QApplication::processEvents();
    // OK deletes the window later, and processEvents does not run deferred deletions, so they are
    // sent explicitly before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(going.isNull());
    EXPECT_EQ(windows->Find(ChartKind::Eslami), nullptr);
    // With no graph window active, Print Graph and its items are off.
    EXPECT_FALSE(menus.Enabled(menu::PrintGraph));
    EXPECT_FALSE(menus.Enabled(menu::PrintGraphScaled));
    EXPECT_FALSE(menus.Enabled(menu::PrintGraphToKurvex));

    // A later show starts with the bare picture.
    ASSERT_TRUE(menus.Choose(menu::EslamiFelleniusChart));
    QApplication::processEvents();
    // A new window was made, so it is looked up again.
    window = windows->Find(ChartKind::Eslami);
    ASSERT_NE(window, nullptr);
    // The new window starts from the picture file, so the point at (10, 1) is no longer black.
    EXPECT_NE(DotColour(*window, 10, 1), kBlack);
}

TEST_F(ChartWindowsTest, TheCloseButtonUnloadsTheWindowToo)
{
    // Show opens the Robertson window with no points.
    windows->Show(ChartKind::Robertson);
    QApplication::processEvents();
    ClassChartWindow* window = windows->Find(ChartKind::Robertson);
    ASSERT_NE(window, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QPointer<ClassChartWindow> going = window;
    // Closing the MDI frame acts as OK does: the window is deleted, ChartWindows forgets it, and
    // Print Graph turns off.
    sub->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(going.isNull());
    EXPECT_EQ(windows->Find(ChartKind::Robertson), nullptr);
    EXPECT_FALSE(form->Menus().Enabled(menu::PrintGraph));
}

TEST_F(ChartWindowsTest, PrintWindowPrintsTheActiveChartOnOnePageAfterTheColourQuestion)
{
    // Three points go to the Robertson chart, making its window the active one that Print Graph
    // Window prints.
    windows->PlotValues(ChartKind::Robertson, {ChartPoint{1, 10}, ChartPoint{0, 10}, ChartPoint{3, 300}});
    QApplication::processEvents();
    ASSERT_NE(windows->Active(), nullptr);

    const std::string pdf = folder + "/chart.pdf";
    printer.SetPdfOutputFile(pdf);
    // The fake answers the colour question from this queue, so the answer must be queued before
    // the command asks.
    ui.answers.push_back(MsgResult::No);
    ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphWindow));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Do you want to print the chart in color?");
    EXPECT_EQ(printer.PageCount(), 1);
    // In the width check that follows, 1440 twips to the inch and 25.4 mm to the inch turn each
    // side margin into twips, with 15 twips of slack.
    EXPECT_EQ(testing::PdfPageCount(pdf), 1);
    // The printer is back in twips for the next printout: its printable
    // width, the sheet inside its margins.
    EXPECT_NEAR(printer.ScaleWidth(), printer.Width() - 2 * kPrinterMarginMillimetres / 25.4 * 1440, 15);

    // Without its picture the chart is not printed, and the user is told.
    std::filesystem::remove(folder + "/rob_c.svg");
    // The second print again asks the colour question first, so the missing-picture message comes
    // third and no PDF is started.
    ui.answers.push_back(MsgResult::Yes);
    printer.SetPdfOutputFile(folder + "/none.pdf");
    ASSERT_TRUE(form->Menus().Choose(menu::PrintGraphWindow));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_NE(ui.messages[2].text.find("rob_c.svg is missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder + "/none.pdf"));
}

TEST_F(ChartWindowsTest, AMissingPictureIsSaidOnTheWindow)
{
    // Without ef_c.svg the window still opens, with no picture file shown.
    std::filesystem::remove(folder + "/ef_c.svg");
    windows->Show(ChartKind::Eslami);
    ClassChartWindow* window = windows->Find(ChartKind::Eslami);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownPicture(), "");
    // Points are still stored and drawn.
    window->Plot(10, 1);
    EXPECT_EQ(window->Model().Count(), 1);
    // The dot is drawn black even with no picture loaded.
    EXPECT_EQ(DotColour(*window, 10, 1), kBlack);
}

// The shipped charts and pictures: each chart prints on one page, in colour
// or in black and white as the user answers, and the legends are the chart
// files' regions.
TEST(ShippedChartWindows, EachChartPrintsOnOnePageWithTheShippedPicturesAndLegends)
{
    testing::FakeUiServices ui;
    CoreState core{ui};
    ProjectController project(core);
    const std::string data = testing::DataPath("");
    testing::FakeChartFileHost files;
    files.programFolder = data;
    ChartSource eslami(kEslamiChartFile);
    ChartSource robertson(kRobertsonChartFile);
    // Legends come from the two chart sources, read from the shipped data folder through the fake
    // file host.
    ChartWindows windows(data, ChartLegendsFrom(eslami, robertson, files, ui));
    ResultForms forms;
    PrinterSurface printer;
    VorForm form(core, project);
    form.show();
    RegisterChartCommands(form, windows, forms, [] { return 0.018; }, printer, ui);

    windows.PlotValues(ChartKind::Eslami, {ChartPoint{20, 3}, ChartPoint{150, 20}});
    ClassChartWindow* window = windows.Find(ChartKind::Eslami);
    ASSERT_NE(window, nullptr);
    // DataPath("") ends with a separator, as the concatenation without a slash shows.
    EXPECT_EQ(window->ShownPicture(), data + "ef_c.svg");
    ASSERT_EQ(window->LegendNames().size(), 5u);
    // Legend entries count from 0 and regions from 1, so entry 1 is region 2.
    EXPECT_EQ(window->LegendNames()[1]->text().toStdString(), eslami.RegionName(2));
    // No question went to the file host: both chart files were found in the data folder.
    EXPECT_TRUE(files.questions.empty());

    const std::string folder = testing::MakeTempDir();
    struct Case {
        ChartKind kind;
        MsgResult answer;
        const char* pdf;
    };
    // Each case plots one point to make its chart active, answers the colour question with Yes or
    // No, and expects one new message and a one-page PDF.
    for (const Case& c : {Case{ChartKind::Eslami, MsgResult::Yes, "/ef.pdf"},
                          Case{ChartKind::Robertson, MsgResult::No, "/rob.pdf"}}) {
        windows.PlotValues(c.kind, {ChartPoint{2, 30}});
        QApplication::processEvents();
        ASSERT_EQ(windows.Active(), windows.Find(c.kind));
        printer.SetPdfOutputFile(folder + c.pdf);
        ui.answers.push_back(c.answer);
        const std::size_t before = ui.messages.size();
        ASSERT_TRUE(form.Menus().Choose(menu::PrintGraphWindow));
        ASSERT_EQ(ui.messages.size(), before + 1);
        EXPECT_EQ(ui.messages.back().text, kPrintInColourQuestion);
        EXPECT_EQ(printer.PageCount(), 1);
        EXPECT_EQ(testing::PdfPageCount(folder + c.pdf), 1);
    }
    // The shipped Robertson chart file gives nine regions.
    EXPECT_EQ(windows.Find(ChartKind::Robertson)->LegendNames().size(), 9u);
}

TEST(ShippedChartWindows, AChartFileThatCannotBeHadIsToldAndLeavesTheLegendEmpty)
{
    testing::FakeUiServices ui;
    testing::FakeChartFileHost files;
    // An empty program folder holds neither chart file.
    files.programFolder = testing::MakeTempDir();
    ChartSource eslami(kEslamiChartFile);
    ChartSource robertson(kRobertsonChartFile);
    const ChartWindows::LegendSource legend = ChartLegendsFrom(eslami, robertson, files, ui);
    // Asking for the Robertson legend puts one file question and one message naming the missing
    // file, and gives an empty legend.
    EXPECT_TRUE(legend(ChartKind::Robertson).empty());
    ASSERT_EQ(files.questions.size(), 1u);
    EXPECT_EQ(files.questions[0].title, "Soil Description File");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("Robrtsn.dta"), std::string::npos);

    // A file chosen in the question serves from then on.
    files.choices.push_back(testing::DataPath("e-f.cla"));
    // With a file queued, the first Eslami lookup asks once and reads five regions; the second
    // reuses that file, so the question count only rises to 2.
    EXPECT_EQ(legend(ChartKind::Eslami).size(), 5u);
    EXPECT_EQ(legend(ChartKind::Eslami).size(), 5u);
    EXPECT_EQ(files.questions.size(), 2u);
}

} // namespace
} // namespace sondrix
