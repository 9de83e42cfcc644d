/*
 * Tests the information dialog and the printing of an InfoForm's lines. The dialog is built over a
 * model and a reference to a modified flag. Typing writes straight into the model, while only OK
 * sets the flag, and only once a line has been changed. Printing is checked on a RecordingSurface,
 * whose recorded print calls give each text and its position.
 */
#include "core/ui/info_form_dialog.h"

#include "charting/recording_surface.h"
#include "core/info_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(InfoFormDialog, CaptionsAndBoxes)
{
    InfoForm model;
    bool modified = false;
    InfoFormDialog dialog(model, modified);
    EXPECT_EQ(dialog.windowTitle(), "Information");
    EXPECT_EQ(dialog.OkButton()->text(), "&OK");
    auto* notes = dialog.findChild<QLabel*>("NotesLabel");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text(), "Notes:");
    // Every one of the kLineCount boxes uses a bold 13-pixel font.
    for (int i = 0; i < InfoForm::kLineCount; ++i) {
        QFont f = dialog.InfoLine(i)->font();
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(f.pixelSize(), 13);
    }
}

TEST(InfoFormDialog, TypingEditsTheModelAndOkMarksTheProject)
{
    InfoForm model;
    model.SetInfoLine(0, "");
    bool modified = false;
    InfoFormDialog dialog(model, modified);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(modified); // nothing typed
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    // Each keystroke goes into the model at once, without waiting for OK.
    QTest::keyClicks(dialog.InfoLine(4), "loose sand");
    EXPECT_EQ(model.InfoLine(4), "loose sand");
    // Rejecting leaves the flag alone but keeps what was typed.
    dialog.reject(); // closing without OK
    EXPECT_FALSE(modified);
    EXPECT_EQ(model.InfoLine(4), "loose sand"); // the lines survive closing

    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(modified);
    modified = false; // a save in between
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(modified); // an OK after an earlier edit marks it again
}

TEST(InfoFormDialog, ShowsLinesReadSinceTheLastShowing)
{
    InfoForm model;
    bool modified = false;
    InfoFormDialog dialog(model, modified);
    // The line is set after the dialog was built; show reads the model again, so the box shows it.
    model.SetInfoLine(1, "CPT-7");
    dialog.show();
    EXPECT_EQ(dialog.InfoLine(1)->text(), "CPT-7");
    dialog.hide();
}

TEST(InfoFormPrint, HeaderLinesOnTheDevice)
{
    InfoForm model;
    for (int i = 0; i < InfoForm::kLineCount; ++i)
        model.SetInfoLine(i, "line " + std::to_string(i));
    RecordingSurface device({true});
    // 1440 is the offset from the device's left and top at which the header starts.
    model.LPrint(device, 1440);
    auto prints = device.CallsOf(SurfaceCall::Kind::Print);
    std::vector<std::string> texts;
    for (const SurfaceCall& c : prints)
        if (!c.text.empty())
            texts.push_back(c.text);
    // Calls with empty text are left out; only these four lines print text.
    EXPECT_EQ(texts, (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3"}));
    ASSERT_FALSE(prints.empty());
    EXPECT_DOUBLE_EQ(prints.front().x1, 1440);
    EXPECT_DOUBLE_EQ(prints.front().y1, 1440);
    for (const SurfaceCall& c : prints)
        if (!c.text.empty()) {
            EXPECT_DOUBLE_EQ(c.x1, 1440) << c.text;
        }
    // Five lines down from the top offset: four lines and the empty one.
    double lineHeight = device.TextHeight("H");
    EXPECT_NEAR(device.CurrentY(), 1440 + 5 * lineHeight, 1e-6);
    // Printing the header does not end the document on the device.
    EXPECT_EQ(device.DocumentsEnded(), 0);
}

} // namespace
} // namespace sondrix
