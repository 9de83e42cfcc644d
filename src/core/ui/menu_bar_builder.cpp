/*
 * Builds the Qt menu bar from the menu table and keeps each QAction in step with MenuState. The
 * constructor walks the table's tree from MenuId::Bar, storing each item's action and, for menus,
 * its QMenu in vectors indexed by MenuId; it then syncs the items and registers Sync as the
 * state's listener, which the destructor removes. Commands run through run_ and are synced again
 * afterwards. The recent-file list is a growing run of actions that starts at the History
 * separator; ShowHistory fills it and workFileChosen reports a choice.
 */
#include "core/ui/menu_bar_builder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace sondrix {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A file name shows as it is: "&" in it is no accelerator mark.
QString EscapeAmpersands(const std::string& s) { return Text(s).replace('&', QStringLiteral("&&")); }

// MenuId values index actions_ and menus_, both sized kMenuIdCount, so every id has to be below
// that count.
size_t Slot(MenuId id) { return static_cast<size_t>(id); }

} // namespace

MenuBarView::MenuBarView(QMenuBar* bar, MenuState& state, std::function<void(MenuId)> run)
    : QObject(bar), state_(state), run_(std::move(run)), actions_(static_cast<size_t>(kMenuIdCount), nullptr),
      menus_(static_cast<size_t>(kMenuIdCount), nullptr)
{
    for (MenuId top : MenuChildren(MenuId::Bar)) {
        QMenu* menu = bar->addMenu(Text(state_.Caption(top)));
        menus_[Slot(top)] = menu;
        actions_[Slot(top)] = menu->menuAction();
        // aboutToShow lets the state bring its items up to date just before the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, top] { state_.MenuOpened(top); });
        Build(menu, top);
    }
    // Ids from 1 upwards are synced; Sync also returns at once for any id that has no action.
    for (int i = 1; i < kMenuIdCount; ++i)
        Sync(static_cast<MenuId>(i));
    // From here on each state change redraws only the item concerned.
    state_.SetListener([this](MenuId id) { Sync(id); });
}

// Removing the listener keeps the state from calling Sync on a destroyed view.
MenuBarView::~MenuBarView() { state_.SetListener(nullptr); }

void MenuBarView::Build(QMenu* menu, MenuId parent)
{
    for (MenuId id : MenuChildren(parent)) {
        const MenuRow& spec = MenuRowOf(id);
        QAction* action = nullptr;
        switch (spec.kind) {
        case MenuKind::Submenu: {
            QMenu* sub = menu->addMenu(Text(state_.Caption(id)));
            menus_[Slot(id)] = sub;
            action = sub->menuAction();
            connect(sub, &QMenu::aboutToShow, this, [this, id] { state_.MenuOpened(id); });
            Build(sub, id);
            break;
        }
        case MenuKind::Separator:
            action = menu->addSeparator();
            break;
        case MenuKind::History:
            // Element 0 of the recent-file array; the files follow it.
            fileMenu_ = menu;
            action = menu->addSeparator();
            workFile_.push_back(action);
            break;
        case MenuKind::Command:
            action = menu->addAction(Text(state_.Caption(id)));
            // An empty shortcut string in the table means the item has no key.
            if (*spec.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
            connect(action, &QAction::triggered, this, [this, id] {
                if (run_)
                    run_(id);
                Sync(id); // the command decides the check mark, not the click
            });
            break;
        }
        action->setObjectName(Text(MenuControlName(id)));
        actions_[Slot(id)] = action;
    }
}

QAction* MenuBarView::Action(MenuId id) const { return actions_.at(Slot(id)); }

QMenu* MenuBarView::Menu(MenuId id) const { return menus_.at(Slot(id)); }

void MenuBarView::Sync(MenuId id)
{
    QAction* action = Action(id);
    if (!action)
        return;
    const MenuRow& spec = MenuRowOf(id);
    if (spec.kind == MenuKind::History)
        return; // drawn by ShowHistory
    action->setVisible(state_.Visible(id));
    if (spec.kind == MenuKind::Separator)
        return;
    action->setText(Text(state_.Caption(id)));
    // A submenu follows Enabled, and a command follows Usable.
    action->setEnabled(spec.kind == MenuKind::Submenu ? state_.Enabled(id) : state_.Usable(id));
    if (spec.kind == MenuKind::Command) {
        const bool checked = state_.Checked(id);
        // The item is checkable only while checked, so an unchecked command shows no check box.
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

void MenuBarView::ShowHistory(const std::vector<HistoryMenuElement>& elements)
{
    // Without a History row in the table there is nowhere to put the files.
    if (!fileMenu_ || workFile_.empty())
        return;
    // Elements are loaded as needed, just below the last one, and those
    // beyond the list are hidden.
    while (workFile_.size() < elements.size()) {
        const int index = static_cast<int>(workFile_.size());
        // New actions go in just before MDiv, so that item always stays below the list.
        QAction* before = Action(MenuId::MDiv);
        auto* action = new QAction(fileMenu_);
        action->setObjectName(QStringLiteral("WorkFile(%1)").arg(index));
        fileMenu_->insertAction(before, action);
        // index is the action's position in workFile_, fixed when it is made: 1 for the first
        // file, because 0 is the separator.
        connect(action, &QAction::triggered, this, [this, index] { emit workFileChosen(index); });
        workFile_.push_back(action);
    }
    for (size_t i = 0; i < workFile_.size(); ++i) {
        const bool shown = i < elements.size() && elements[i].visible;
        // Element 0 is the separator and gets no text; actions beyond the list keep their old text
        // but are hidden.
        if (i > 0 && i < elements.size())
            workFile_[i]->setText(EscapeAmpersands(elements[i].caption));
        workFile_[i]->setVisible(shown);
    }
}

} // namespace sondrix
