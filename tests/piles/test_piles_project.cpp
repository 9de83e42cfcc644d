/*
 * Tests that saving a project writes a soil-layer section for each pile method marked used in the
 * project summary, and that opening the file restores those layer windows. Each test builds a
 * CoreState over fake UI services and registers the soil-layer sections against a PilesState. It
 * then marks methods used, types layers and saves. The second test checks that a single used
 * method yields a single layer section.
 */
#include "core/core_state.h"
#include "core/project_file.h"
#include "piles/piles_sections.h"
#include "piles/piles_state.h"
#include "support/fake_ui_services.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sondrix {
namespace {

using testing::FakeUiServices;
using testing::MakeTempDir;
using testing::ReadFileBytes;

const SoilLayerKind kKinds[] = {SoilLayerKind::Pile, SoilLayerKind::Euro, SoilLayerKind::LCPC,
                                SoilLayerKind::Schmer};

// The count is set first; each layer's row is then picked by its 1-based index before its
// thickness and soil are typed, and the soil choice alternates 0, 1, 0 across the layers.
void TypeLayers(SoilLayerModel& window, const std::vector<std::string>& thicknesses)
{
    window.SetNumberText(std::to_string(thicknesses.size()));
    for (size_t i = 0; i < thicknesses.size(); ++i) {
        window.SetIndexText(std::to_string(i + 1));
        window.SetThicknessText(thicknesses[i]);
        window.ChooseSoil(static_cast<int>(i % 2));
    }
}

TEST(PilesProject, SaveAllAndOpenBringBackTheLayersOfEachUsedMethod)
{
    FakeUiServices ui;
    const std::string path = MakeTempDir() + "/layers.sdx";
    // One table of cell text per kind, in kKinds order, taken before saving and compared with the
    // reopened windows.
    std::vector<std::vector<std::string>> saved[4];
    {
        CoreState core(ui);
        core.ApplyStartUpSettings();
        PilesState piles;
        RegisterSoilLayerSections(core.Sections, piles, core.CPTData);
        for (int s : {1, 2, 3, 5}) // Eslami-Fellenius, Dutch, LCPC, Schmertmann
            core.ProjectSummary.SetUsed(s, true);
        TypeLayers(piles.soilPile, {"2.5", "3", "7"});
        TypeLayers(piles.soilEuro, {"4", "8.25"});
        piles.soilEuro.SetOcrText("3");
        TypeLayers(piles.soilLCPC, {"1", "2", "3", "4"});
        TypeLayers(piles.soilSchmer, {"12.125"});
        for (int k = 0; k < 4; ++k) {
            const SoilLayerModel& window = piles.LayerWindow(kKinds[k]);
            for (int32_t r = 0; r < window.Rows(); ++r) {
                saved[k].emplace_back();
                for (int c = 0; c < window.Columns(); ++c)
                    saved[k].back().push_back(window.Cell(r, c));
            }
        }
        // The inner scope ends this CoreState before the file is read and reopened by a fresh
        // state, so restored values can only come from the file.
        ASSERT_TRUE(SaveProject(path, core).saved);
    }
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("[Pile/Eslami-Fellenius:Soil_Layers]"), std::string::npos);
    // Section headers must appear in the order Dutch, LCPC, Schmertmann.
    EXPECT_LT(text.find("[Pile/Dutch:Soil_Layers]"), text.find("[Pile/LCPC:Soil_Layers]"));
    EXPECT_LT(text.find("[Pile/LCPC:Soil_Layers]"), text.find("[Pile/Schmertmann:Soil_Layers]"));

    CoreState core(ui);
    core.ApplyStartUpSettings();
    PilesState piles;
    RegisterSoilLayerSections(core.Sections, piles, core.CPTData);
    ASSERT_TRUE(OpenProject(path, core).loaded);
    for (int k = 0; k < 4; ++k) {
        const SoilLayerModel& window = piles.LayerWindow(kKinds[k]);
        ASSERT_EQ(window.Rows(), static_cast<int32_t>(saved[k].size())) << window.Design().name;
        // The count read back is one less than the rows, so a window of 4 rows must report 3
        // layers.
        EXPECT_EQ(window.Number(), window.Rows() - 1);
        for (int32_t r = 0; r < window.Rows(); ++r)
            for (int c = 0; c < window.Columns(); ++c)
                EXPECT_EQ(window.Cell(r, c), saved[k][static_cast<size_t>(r)][static_cast<size_t>(c)])
                    << window.Design().name << " R" << r << "C" << c;
    }
    EXPECT_EQ(piles.soilEuro.OCR(), 3);
}

TEST(PilesProject, AMethodNotUsedWritesNoLayerSection)
{
    FakeUiServices ui;
    CoreState core(ui);
    core.ApplyStartUpSettings();
    PilesState piles;
    RegisterSoilLayerSections(core.Sections, piles, core.CPTData);
    core.ProjectSummary.SetUsed(2, true); // Dutch only
    const std::string path = MakeTempDir() + "/dutch.sdx";
    ASSERT_TRUE(SaveProject(path, core).saved);
    const std::string text = ReadFileBytes(path);
    const std::string header = "[Pile/Dutch:Soil_Layers]";
    const auto at = text.find(header);
    ASSERT_NE(at, std::string::npos);
    // Searching for the header's tail after the Dutch header checks that no later layer section is
    // written.
    EXPECT_EQ(text.find("Soil_Layers]", at + header.size()), std::string::npos);
}

} // namespace
} // namespace sondrix
