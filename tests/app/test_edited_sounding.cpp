// A sounding whose file writes depth as a negative level, imported and then
// turned around in the data window (Recalibrate, Multiply by -1), over the
// whole running program: the sounding's ranges, the graph scales, the CPT
// graph and the saved project follow the readings as they now are.

#include "app/program_fixture.h"

#include "core/core_state.h"
#include "core/data.h"
#include "core/ini_file.h"
#include "core/menu_table.h"
#include "core/scales.h"
#include "core/ui/ascii_format_dialog.h"
#include "core/ui/data_form_window.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"
#include "graphs/cpt_graph.h"
#include "graphs/ui/cpt_graph_window.h"
#include "platform/grid.h"
#include "platform/image_surface.h"
#include "platform/picture_box.h"
#include "platform/scripted_file_dialog.h"

#include "support/fake_ui_services.h"
#include "support/fixtures.h"
#include "support/modal_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sondrix {
namespace {

// Six readings from 0.5 to 3 m, written as levels below the ground (depth
// negative), comma-separated under a title line.
constexpr const char* kNegativeDepths = "depth,qc,fs,u2\r\n"
                                        "-0.5,2.0,0.020,0.010\r\n"
                                        "-1.0,3.0,0.030,0.020\r\n"
                                        "-1.5,4.0,0.040,0.030\r\n"
                                        "-2.0,5.0,0.050,0.040\r\n"
                                        "-2.5,6.0,0.060,0.050\r\n"
                                        "-3.0,7.0,0.070,0.060\r\n";

class EditedSoundingTest : public testing::ProgramTest {
protected:
    // File > Import ASCII of kNegativeDepths: comma-separated, the values
    // from line 2.
    void ImportNegativeDepths()
    {
        const std::string file = root + "/levels.csv";
        testing::WriteFileBytes(file, kNegativeDepths);
        files->choices.push_back(FileDialogChoice{file, 0});
        auto import = testing::OnModal<AsciiFormatDialog>([](AsciiFormatDialog& d) {
            d.findChild<QRadioButton*>("Deli_1")->click();
            testing::Type(d.findChild<QLineEdit*>("Row_val"), "2");
            d.findChild<QPushButton*>("OK")->click();
        });
        ASSERT_TRUE(Choose(menu::ImportAscii));
    }
    // Input > CPT Data: a cell of the depth column, Recalibrate, Multiply
    // by -1, Apply.
    void TurnDepthsAround() { MultiplyDepths("-1"); }
    void MultiplyDepths(const char* factor)
    {
        ASSERT_TRUE(Choose(menu::CptData));
        auto* window = Form().findChild<DataFormWindow*>();
        ASSERT_NE(window, nullptr);
        window->Check1()->setChecked(true);
        window->DataSet()->SelectBlock(2, 1, 2, 1);
        window->CalOption(1)->setChecked(true);
        window->CalValue()->setText(factor);
        window->ReCal()->click();
        QApplication::processEvents();
        ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    }
};

// The points of the graph's drawing, one a pixel, in the colour given.
int PixelsOf(ImageSurface& surface, Colour colour)
{
    int count = 0;
    for (double y = 0; y < surface.Height(); y += 15)
        for (double x = 0; x < surface.Width(); x += 15)
            if (surface.Point(x, y) == colour)
                ++count;
    return count;
}

TEST_F(EditedSoundingTest, NegativeDepthsTurnedAroundShowInTheScalesTheGraphAndTheSavedProject)
{
    ImportNegativeDepths();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Core().CPTData.Count(), 6);
    ASSERT_EQ(ui.messages.size(), 1u); // the import tells of the negative depths
    ui.messages.clear();
    ASSERT_FLOAT_EQ(Core().Scales.Maxd(), -0.5f);

    TurnDepthsAround();
    ASSERT_FALSE(HasFailure());
    const Data& sounding = Core().CPTData;
    ASSERT_FLOAT_EQ(sounding.depth(sounding.UBnd(), "m"), 3.0f);

    // The sounding's ranges are those of the depths as they now are.
    EXPECT_FLOAT_EQ(sounding.MinDepth("m"), 0.5f);
    EXPECT_FLOAT_EQ(sounding.MaxDepth("m"), 3.0f);
    // The graph scales: the depth axis from 0 to the deepest reading; the
    // Scales dialog's Reset offers the same.
    Scales& scales = Core().Scales;
    EXPECT_FLOAT_EQ(scales.Mind(), 0.0f);
    EXPECT_FLOAT_EQ(scales.Maxd(), 3.0f);
    EXPECT_EQ(scales.Text(Scales::DepthMax), "3");
    scales.Activate();
    scales.Reset(sounding);
    EXPECT_EQ(scales.Text(Scales::DepthMin), "0");
    EXPECT_EQ(scales.Text(Scales::DepthMax), "3");
    scales.Cancel();

    // Graphic > CPT & Profiling > CPT Data: the depth axis runs from 0 down
    // to 3 m and the curves lie on it (the f_s curve's colour is drawn).
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    EXPECT_FLOAT_EQ(graph->Model().DepthAxis().Max, 0.0f);
    EXPECT_FLOAT_EQ(graph->Model().DepthAxis().Min, 3.0f);
    EXPECT_GT(PixelsOf(graph->Background().DrawingSurface(), 0x0000FF), 20);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();

    // File > Save All writes the ranges of the positive depths.
    const std::string project = root + "/levels.sdx";
    files->choices.push_back(FileDialogChoice{project, 0});
    ASSERT_TRUE(Choose(menu::SaveAll));
    const std::string saved = testing::ReadFileBytes(project);
    EXPECT_NE(saved.find("\r\nMinDepth=0.5\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nMaxDepth=3\r\n"), std::string::npos);
}

// A CPT graph open while the readings are edited shows them as they now
// are, without being opened again.
TEST_F(EditedSoundingTest, AnOpenCptGraphFollowsAnEditOfTheReadings)
{
    ImportNegativeDepths();
    ASSERT_FALSE(HasFailure());
    ui.messages.clear();
    ASSERT_TRUE(Choose(menu::CptOnlyGraph));
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(PixelsOf(graph->Background().DrawingSurface(), 0x0000FF), 0); // no depth lies on the axis

    TurnDepthsAround();
    ASSERT_FALSE(HasFailure());

    ASSERT_EQ(Form().findChild<CPTGraphWindow*>(), graph);
    EXPECT_FLOAT_EQ(graph->Model().DepthAxis().Max, 0.0f);
    EXPECT_FLOAT_EQ(graph->Model().DepthAxis().Min, 3.0f);
    EXPECT_GT(PixelsOf(graph->Background().DrawingSurface(), 0x0000FF), 20);
}

// Whether the ground water table applies is decided again as the depths
// change: a table typed while the depths were levels (all below it) applies
// once they are turned around, stops applying once the readings no longer
// reach it, and one the user switched off stays off.
TEST_F(EditedSoundingTest, ARecalibrationOfTheDepthsDecidesAgainWhetherTheWaterTableApplies)
{
    ImportNegativeDepths();
    ASSERT_FALSE(HasFailure());
    ui.messages.clear();
    ASSERT_TRUE(Choose(menu::CptData));
    auto* window = Form().findChild<DataFormWindow*>();
    ASSERT_NE(window, nullptr);
    testing::Type(window->GWTEdit(), "2");
    QTest::keyClick(window->GWTEdit(), Qt::Key_Return);
    QApplication::processEvents();
    const Data& sounding = Core().CPTData;
    ASSERT_FALSE(sounding.Use_GWT) << "no reading lies as deep as 2 m";

    struct Step {
        const char* factor;
        bool applies;
        const char* shown;
    };
    for (const Step& step : {Step{"-1", true, "2.00"}, Step{".5", false, "none"}, Step{"2", true, "2.00"}}) {
        SCOPED_TRACE(std::string("depths multiplied by ") + step.factor);
        MultiplyDepths(step.factor);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(sounding.Use_GWT, step.applies);
        EXPECT_EQ(window->GWTEdit()->text().toStdString(), step.shown);
    }

    testing::Type(window->GWTEdit(), "none");
    QTest::keyClick(window->GWTEdit(), Qt::Key_Return);
    QApplication::processEvents();
    MultiplyDepths("1.5");
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(sounding.Use_GWT) << "switched off by the user";
    EXPECT_EQ(window->GWTEdit()->text().toStdString(), "none");
}

// A profile view open while the readings are edited shows the profiling as
// it was computed again from them.
TEST_F(EditedSoundingTest, AnOpenProfileViewShowsTheProfilingOfTheEditedReadings)
{
    ImportSampleSounding();
    RunBothProfilings();
    ASSERT_TRUE(Choose(menu::CptEslamiFelleniusGraph));
    NoMessages();
    auto* graph = Form().findChild<CPTGraphWindow*>();
    ASSERT_NE(graph, nullptr);
    ASSERT_FALSE(graph->Model().ProfileColumn().BandBounds().empty());
    const float deepest = graph->Model().ProfileColumn().BandBounds().back();

    MultiplyDepths("2");
    ASSERT_FALSE(HasFailure());

    ASSERT_EQ(Form().findChild<CPTGraphWindow*>(), graph);
    ASSERT_FALSE(graph->Model().ProfileColumn().BandBounds().empty());
    EXPECT_NEAR(graph->Model().ProfileColumn().BandBounds().back(), 2 * deepest, 0.01);
}

} // namespace
} // namespace sondrix
