/*
 * Registers the input commands on a VorForm and triggers its Info and Pile menu actions, with
 * OnModal scripting each dialog while it is shown. The checks then read the shared CoreState
 * models, so whatever was typed in a dialog must be there after it closes.
 */
#include "core/core_state.h"
#include "core/menu_table.h"
#include "core/pile_info.h"
#include "core/ui/info_form_dialog.h"
#include "core/ui/input_commands.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/pile_info_dialog.h"
#include "core/ui/vor_form.h"
#include "support/fake_ui_services.h"
#include "support/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace sondrix {
namespace {

TEST(InputCommands, InfoAndPileOpenTheirDialogsOverTheSharedModels)
{
    testing::FakeUiServices ui;
    CoreState core(ui);
    ProjectController project(core);
    VorForm form(core, project);
    RegisterInputCommands(form);

    {
        auto modal = testing::OnModal<InfoFormDialog>([](InfoFormDialog& d) {
            QTest::keyClicks(d.InfoLine(0), "Quay wall, berth 4");
            d.OkButton()->click();
        });
        form.MenuBar().Action(menu::Info)->trigger();
    }
    EXPECT_EQ(core.Info.InfoLine(0), "Quay wall, berth 4");
    EXPECT_TRUE(project.Modified());

    {
        auto modal = testing::OnModal<PileInfoDialog>([](PileInfoDialog& d) {
            d.DescriptionBox()->selectAll();
            QTest::keyClicks(d.DescriptionBox(), "Precast square");
            d.close(); // the close box always closes
        });
        // The Pile dialog is shut with its close box, not OK, yet the description still reaches
        // the model, because the pile dialog writes edits into it while typing.
        form.MenuBar().Action(menu::Pile)->trigger();
    }
    EXPECT_EQ(core.Pile_Info.Description(), "Precast square");
}

} // namespace
} // namespace sondrix
