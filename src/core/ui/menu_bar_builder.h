#pragma once
// The main window's menu bar built from the menu table, kept in step with
// the live MenuState: every change of an item's state shows at once.

#include "core/file_history.h"
#include "core/menu_table.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace sondrix {

class MenuBarView : public QObject {
    Q_OBJECT
public:
    // Builds every menu of the table into the bar. run is called with the
    // item the user chose.
    MenuBarView(QMenuBar* bar, MenuState& state, std::function<void(MenuId)> run);
    ~MenuBarView() override;

    // The item's action; for a menu, the action that opens it.
    QAction* Action(MenuId id) const;
    // The menu of a menu item, nullptr for other items.
    QMenu* Menu(MenuId id) const;
    // The recent-file array WorkFile: element 0 the separator, then the files.
    const std::vector<QAction*>& WorkFileActions() const { return workFile_; }

    // Shows the item as the state has it.
    void Sync(MenuId id);
    // Redraws the recent-file array.
    void ShowHistory(const std::vector<HistoryMenuElement>& elements);

signals:
    // A recent file was chosen: its number in the list, 1 = oldest.
    void workFileChosen(int index);

private:
    void Build(QMenu* menu, MenuId parent);

    MenuState& state_;
    std::function<void(MenuId)> run_;
    std::vector<QAction*> actions_;
    std::vector<QMenu*> menus_;
    std::vector<QAction*> workFile_;
    QMenu* fileMenu_ = nullptr;
};

} // namespace sondrix
