/*
 * Tests that graph notes and dividers are saved into a project file by the registered graph
 * sections. It checks they are read back by OpenProject, which replaces what the project held. It
 * also checks that LoadGraphNotes rejects a [CPT Graph] section whose lists are damaged or
 * missing. The Project fixture registers the sections against its own core state and results and
 * holds one CPT reading.
 */
#include "graphs/graphs_sections.h"

#include "core/core_state.h"
#include "core/ini_file.h"
#include "core/project_file.h"
#include "results/result_forms.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace sondrix {
namespace {

// Builds an annotation at x, y with the given comment text.
Annotation Note(float x, float y, const std::string& text)
{
    Annotation a;
    a.X = x;
    a.Y = y;
    a.Comment = text;
    return a;
}

struct Project {
    testing::FakeUiServices ui;
    CoreState core{ui};
    ResultForms results;
    // Registering first ties the graph sections to this project's data and results. The single
    // reading at 1 m, with its units set, gives the project a sounding to save.
    Project()
    {
        RegisterGraphSections(core.Sections, core.CPTData, results);
        core.CPTData.DepthUnit = "m";
        core.CPTData.qcUnit = core.CPTData.fsUnit = core.CPTData.uUnit = "MPa";
        core.CPTData.AddItem();
        core.CPTData.SetDepth(0, "m", 1);
    }
};

TEST(GraphsSections, CommentsAndDividersSurviveSaveAllAndOpen)
{
    const std::string folder = testing::MakeTempDir();
    const std::string file = folder + "/notes.sdx";
    {
        Project p;
        p.core.CPTData.SetNote(2, Note(0.25f, 0.5f, "sand lens"));
        p.results(0).Note(16, Note(0.125f, 0.75f, "clay, soft"));
        DividerInfo divider;
        divider.Visible = true;
        divider.Y = 0.375f;
        p.results(0).Divider(3, divider);
        p.results(-1).Divider(1, divider);
        ASSERT_TRUE(SaveProject(file, p.core).saved);
    }
    const std::string text = testing::ReadFileBytes(file);
    // The [CPT Data] section is written ahead of the [CPT Graph] section.
    EXPECT_LT(text.find("[CPT Data]"), text.find("[CPT Graph]"));

    Project q;
    // What a project held before the open does not survive it.
    q.core.CPTData.SetNote(5, Note(0.1f, 0.1f, "old"));
    q.results(-1).Note(1, Note(0.1f, 0.1f, "old"));
    const ProjectOpenResult opened = OpenProject(file, q.core);
    ASSERT_TRUE(opened.loaded);
    EXPECT_TRUE(opened.failedSections.empty());
    EXPECT_EQ(q.core.CPTData.Note(2).Comment, "sand lens");
    EXPECT_FLOAT_EQ(q.core.CPTData.Note(2).X, 0.25f);
    EXPECT_FLOAT_EQ(q.core.CPTData.Note(2).Y, 0.5f);
    EXPECT_EQ(q.core.CPTData.Note(5).Comment, "");
    EXPECT_EQ(q.results(0).Note(16).Comment, "clay, soft");
    EXPECT_FLOAT_EQ(q.results(0).Note(16).Y, 0.75f);
    EXPECT_TRUE(q.results(0).Divider(3).Visible);
    EXPECT_FLOAT_EQ(q.results(0).Divider(3).Y, 0.375f);
    // Divider 2 was never set, so it loads invisible.
    EXPECT_FALSE(q.results(0).Divider(2).Visible);
    EXPECT_TRUE(q.results(-1).Divider(1).Visible);
    EXPECT_EQ(q.results(-1).Note(1).Comment, "");
}

TEST(GraphsSections, AProjectWithoutCommentsKeepsItsSectionsAndAnOlderFileOpensWithNone)
{
    const std::string folder = testing::MakeTempDir();
    const std::string file = folder + "/plain.sdx";
    {
        Project p;
        ASSERT_TRUE(SaveProject(file, p.core).saved);
    }
    // With no notes or dividers, no [CPT Graph] section is written at all.
    EXPECT_EQ(testing::ReadFileBytes(file).find("[CPT Graph]"), std::string::npos);

    Project q;
    q.core.CPTData.SetNote(1, Note(0.1f, 0.1f, "left from before"));
    const ProjectOpenResult opened = OpenProject(file, q.core);
    ASSERT_TRUE(opened.loaded);
    EXPECT_TRUE(opened.failedSections.empty());
    // Opening a file without the section still clears notes held before.
    EXPECT_EQ(q.core.CPTData.Note(1).Comment, "");
}

TEST(GraphsSections, ASlotListThatNamesNoSlotOrLacksItsKeysIsDamage)
{
    const std::string folder = testing::MakeTempDir();
    // Each list is written as the Comments key of an otherwise bare section. "2" is paired with a
    // slot that has only its X key.
    for (const char* list : {"0", "17", "1,,2", "x", "2"}) {
        const std::string file = folder + "/damaged.ini";
        std::string body = "[CPT Graph]\r\nComments=" + std::string(list) + "\r\n";
        if (std::string(list) == "2")
            body += "Comment2.X=.5\r\n"; // Y and the text are missing
        testing::WriteFileBytes(file, body);
        IniFile ini;
        Data sounding;
        ResultForms results;
        EXPECT_FALSE(LoadGraphNotes(ini, file, sounding, results)) << list;
        // The INI file is closed before the next case rewrites the same path.
        ini.CloseIniFiles();
    }
}

// The writer writes every view's lists with the section: one of them
// missing is a line lost, not a view without notes.
TEST(GraphsSections, ASectionWithoutOneOfItsListsIsDamage)
{
    const std::string folder = testing::MakeTempDir();
    const char* lists[] = {"Comments=", "Eslami Comments=", "Eslami Dividers=", "Robertson Comments=",
                           "Robertson Dividers="};
    for (const char* left : lists) {
        std::string body = "[CPT Graph]\r\n";
        for (const char* list : lists)
            if (list != left)
                body += std::string(list) + "\r\n";
        const std::string file = folder + "/without.ini";
        testing::WriteFileBytes(file, body);
        IniFile ini;
        Data sounding;
        ResultForms results;
        EXPECT_FALSE(LoadGraphNotes(ini, file, sounding, results)) << left;
        ini.CloseIniFiles();
    }
}

} // namespace
} // namespace sondrix
