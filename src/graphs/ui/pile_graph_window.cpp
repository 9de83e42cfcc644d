/*
 * Builds the pile capacity graph window around a ResultGraphs model it owns: a picture box to draw
 * on, a grey toolbar holding the Scale button, and a message bar holding the readout label. The
 * constructor lays the controls out and only then loads the model onto the drawing surface. Later
 * resizes lay out again and tell the model, except before loading, while the model is busy, or
 * while the window is minimised. Mouse moves over the drawing area go to the model, which sends
 * back the readout and the cursor.
 */
#include "graphs/ui/pile_graph_window.h"

#include "graphs/ui/scale_pile_dialog.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace sondrix {

using namespace pile_design;

namespace {

int Px(double twips) { return TwipsToPixels(twips); }

Qt::CursorShape CursorOf(MousePointer pointer)
{
    // Any pointer other than Crosshair shows the arrow.
    return pointer == MousePointer::Crosshair ? Qt::CrossCursor : Qt::ArrowCursor;
}

} // namespace

ResultGraphWindow::ResultGraphWindow(PileGraphInputs inputs, Surface* printer, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<ResultGraphs>(std::move(inputs)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setWindowTitle(QString::fromStdString(model_->Caption));

    container_ = new PictureBox(this);
    container_->SetBackColor(kWhite);
    container_->DrawingSurface().SetName("GraphContainer");
    // The drawing area and the button take no focus, so keys stay with the window and reach
    // keyPressEvent.
    container_->setFocusPolicy(Qt::NoFocus);

    toolbar_ = new QWidget(this);
    toolbar_->setAutoFillBackground(true);
    QPalette grey = toolbar_->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    toolbar_->setPalette(grey);
    callScale_ = new QPushButton(QStringLiteral("Scale"), toolbar_);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    callScale_->setFont(bold);
    callScale_->setFocusPolicy(Qt::NoFocus);
    callScale_->setGeometry(Px(kCallScaleLeft), Px(kCallScaleTop), Px(kCallScaleWidth), Px(kCallScaleHeight));

    messageBar_ = new QWidget(this);
    readout_ = new QLabel(messageBar_);
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    scaleDialog_ = [this](const PileScaleTexts& texts) {
        ScalePileDialog dialog(model_->Ui(), this);
        return dialog.Display(texts);
    };
    connect(callScale_, &QPushButton::clicked, this, [this] { Rescale(); });
    connect(container_, &PictureBox::MouseMove, this,
            [this](int, int, double x, double y) { MouseOverGraph(x, y); });

    // The set-up size, then the model's set-up on the drawing area.
    resize(Px(kClientWidth), Px(kClientHeight));
    // Laid out here explicitly because resizeEvent returns early until the model is loaded; Load
    // then sees the surface at its set-up size.
    LayOut();
    model_->Load(container_->DrawingSurface(), printer);
}

ResultGraphWindow::~ResultGraphWindow() = default;

void ResultGraphWindow::LayOut()
{
    const int toolbarWidth = Px(kToolbarWidth);
    const int barHeight = Px(kMessageBarHeight);
    // Clamped at zero when the window is narrower than the toolbar. For example, a width of 800
    // with a 100 px toolbar gives a 700 px drawing area.
    const int graphWidth = std::max(0, width() - toolbarWidth);
    const int graphHeight = std::max(0, height() - barHeight);
    container_->setGeometry(0, 0, graphWidth, graphHeight);
    container_->DrawingSurface().Resize(graphWidth, graphHeight);
    toolbar_->setGeometry(graphWidth, 0, toolbarWidth, graphHeight);
    messageBar_->setGeometry(0, graphHeight, width(), barHeight);
    PlaceReadout();
}

void ResultGraphWindow::PlaceReadout()
{
    readout_->adjustSize();
    // Leaves a right margin of a fifth of the label's width. For example, a window of 600 and a
    // label of 150 give left 420, so the label ends at 570.
    const int left = std::max(0, static_cast<int>(width() - 1.2 * readout_->width()));
    readout_->move(left, (messageBar_->height() - readout_->height()) / 2);
}

void ResultGraphWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!model_->Loaded() || model_->Busy())
        return;
    QWidget* frame = parentWidget() ? parentWidget() : this;
    // A minimised frame or an empty client area is skipped, so the drawing surface is never
    // resized to nothing.
    const bool minimised = frame->isMinimized() || width() == 0 || height() == 0;
    if (minimised)
        return;
    LayOut();
    model_->Resize(false);
}

void ResultGraphWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches the model as kEscapeKey and any other key as 0; keys the model does not take
    // go on to QWidget.
    if (!model_->Busy() && model_->KeyHides(event->key() == Qt::Key_Escape ? kEscapeKey : 0)) {
        HideFrame();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ResultGraphWindow::Rescale() { model_->Rescale(scaleDialog_); }

void ResultGraphWindow::MouseOverGraph(double x, double y)
{
    model_->MouseMove(x, y);
    readout_->setText(QString::fromStdString(model_->Readout()));
    container_->setCursor(CursorOf(model_->GraphPointer()));
    PlaceReadout();
}

void ResultGraphWindow::ShowFrame()
{
    // Both are shown because HideFrame hides only the frame when there is one, and the window
    // itself otherwise.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->show();
    show();
}

void ResultGraphWindow::HideFrame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

} // namespace sondrix
