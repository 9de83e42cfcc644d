#pragma once
// The pile capacity graph window: the Qt controls of a ResultGraphs model.
// The drawing area (GraphContainer) is a picture box that keeps what the
// model drew on it; the toolbar along the right edge holds the Scale button,
// the message bar along the bottom the readout. The window sizes the drawing
// area, hands the mouse, the keys and the button to the model and shows the
// readout; Esc hides the window, which stays loaded.

#include "graphs/pile_graph.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace sondrix {

class PictureBox;

class ResultGraphWindow : public QWidget {
    Q_OBJECT
public:
    // printer: the page the graph lays out on and prints to (may be null);
    // it outlives the window.
    ResultGraphWindow(PileGraphInputs inputs, Surface* printer, QWidget* parent = nullptr);
    ~ResultGraphWindow() override;

    ResultGraphs& Model() { return *model_; }
    // The Scale button's dialog; the default shows ScalePileDialog.
    void SetScaleDialog(ResultGraphs::ScaleDialogRun dialog) { scaleDialog_ = std::move(dialog); }

    // The controls, for tests.
    PictureBox& GraphContainer() { return *container_; }
    QWidget* ToolBar() const { return toolbar_; }
    QWidget* MessageBar() const { return messageBar_; }
    QPushButton* CallScale() const { return callScale_; }
    QLabel* LocationIndicator() const { return readout_; }

    // The Scale button: the dialog, then the graphs drawn again.
    void Rescale();
    // The mouse over the drawing area at (x, y) of its user scale.
    void MouseOverGraph(double x, double y);
    // Shows the window or its frame in the main window's area.
    void ShowFrame();
    void HideFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();
    void PlaceReadout();

    std::unique_ptr<ResultGraphs> model_;
    ResultGraphs::ScaleDialogRun scaleDialog_;
    PictureBox* container_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QWidget* messageBar_ = nullptr;
    QPushButton* callScale_ = nullptr;
    QLabel* readout_ = nullptr;
};

} // namespace sondrix
