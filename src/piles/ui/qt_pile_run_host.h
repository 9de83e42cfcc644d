#pragma once
// The run host of the running program. While a run is under way (from its
// hourglass to the end) the pending window events it lets run leave out the
// user's input, and the main window does not close: no menu command, second
// run or project command can start in the middle of a run.

#include "piles/pile_run.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

namespace sondrix {

class UiServices;

class QtPileRunHost : public QObject, public PileRunHost {
    Q_OBJECT
public:
    using ChartLocator = UiPileRunHost::ChartLocator;
    QtPileRunHost(UiServices& ui, QWidget* mainWindow, ChartLocator locator = {});
    ~QtPileRunHost() override;

    void SetStatus(const std::string& text) override;
    void PushBusyPointer() override;
    void PopBusyPointer() override;
    std::optional<std::string> LocateChartFile(const std::string& fileName) override;

    bool Running() const { return depth_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UiServices& ui_;
    QPointer<QWidget> mainWindow_;
    ChartLocator locator_;
    int depth_ = 0;
    QElapsedTimer sinceEvents_;
};

} // namespace sondrix
