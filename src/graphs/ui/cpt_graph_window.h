#pragma once
// The CPT graph window: the Qt controls of a CPTGraph model. The drawing
// (Background) is a picture box the charts draw on once per repaint; the
// charts' and the profile column's mouse areas, the divider zones and the
// toolbar's tools are image controls on it; comments are labels and the
// comment editor a line edit on it; the readout stands in the status strip
// along the bottom. The window converts pixels to twips, hands every mouse
// and key event to the model, and after every change places its controls
// where the model says (Sync).

#include "graphs/cpt_graph.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace sondrix {

class GraphsState;
class ImageControl;
class PictureBox;

class CPTGraphWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the graph scales dialog modally over the window it is handed
    // (this one, at each click of "Scales"), so that the callable needs
    // nothing of the code that made the window.
    using ScalesDialogShow = std::function<void(bool& changed, QWidget& window)>;

    // The model outlives nothing but the window.
    CPTGraphWindow(std::unique_ptr<CPTGraph> model, ScalesDialogShow showScales, QWidget* parent = nullptr);
    ~CPTGraphWindow() override;

    CPTGraph& Model() { return *model_; }
    const std::string& Key() const { return model_->Tag; }

    // Sizes the window's client area (twips) without repainting, as the
    // set-up does before the view is first shown.
    void SetClientSizeTwips(double width, double height);

    // The controls, for tests.
    PictureBox& Background() { return *background_; }
    PictureBox& Toolbar() { return *toolbar_; }
    ImageControl& ChartAnchor(int j) { return *chartAnchors_.at(static_cast<std::size_t>(j)); }
    ImageControl& ProfileAnchor() { return *profileAnchor_; }
    ImageControl& ToolImage(int i) { return *toolImages_.at(static_cast<std::size_t>(i)); }
    ImageControl& Mask(int i) { return *masks_.at(static_cast<std::size_t>(i)); }
    ImageControl& DividerZone(int i) { return *zones_.at(static_cast<std::size_t>(i - 1)); }
    QWidget* DividerLine(int i) { return lines_.at(static_cast<std::size_t>(i - 1)); }
    QWidget* Handle(int i) { return handles_.at(static_cast<std::size_t>(i)); }
    QLabel* CommentLabel(int i) { return comments_.at(static_cast<std::size_t>(i - 1)); }
    QLineEdit* Editor() { return editor_; }
    QLabel* Coords() { return coords_; }
    QLabel* CallScale() { return callScale_; }

    // Places every control where the model says.
    void Sync();

signals:
    // The window is about to go (closed by the user or replaced).
    void Closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Metrics;
    void BuildControls();
    void ConnectControls();
    void LayOutFrame();
    bool CommentEvent(int i, QEvent* event);
    bool CallScaleEvent(QEvent* event);

    std::unique_ptr<Metrics> metrics_;
    std::unique_ptr<CPTGraph> model_;
    ScalesDialogShow showScales_;
    bool syncing_ = false;

    PictureBox* background_ = nullptr;
    PictureBox* toolbar_ = nullptr;
    QWidget* strip_ = nullptr;
    QLabel* coords_ = nullptr;
    QLabel* callScale_ = nullptr;
    std::array<ImageControl*, CPTGraph::kCharts> chartAnchors_{};
    ImageControl* profileAnchor_ = nullptr;
    std::array<ImageControl*, CPTGraph::kTools> toolImages_{};
    std::array<ImageControl*, CPTGraph::kTools> masks_{};
    std::array<ImageControl*, CPTGraph::kSlots> zones_{};
    std::array<QWidget*, CPTGraph::kSlots> lines_{};
    std::array<QWidget*, 2> handles_{};
    std::array<QLabel*, CPTGraph::kSlots> comments_{};
    QLineEdit* editor_ = nullptr;

    // A comment being taken by the mouse.
    int pressedComment_ = 0;
    bool draggingComment_ = false;
    QPoint pressPixel_;
};

} // namespace sondrix
