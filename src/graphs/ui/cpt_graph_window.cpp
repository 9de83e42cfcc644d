/*
 * Implements the CPT graph window's Qt side. The constructor builds child controls on a background
 * picture box and a toolbar. It hands the model their surfaces, the comment metrics and a change
 * listener, then connects each control's mouse and key signals to model calls. The model holds the
 * graph's state: its listener calls Sync, which moves, shows and raises each control as the model
 * reports and applies any focus request. Comment labels, the Scales label and the status strip are
 * handled through this window's event filter rather than through signals.
 */
#include "graphs/ui/cpt_graph_window.h"

#include "platform/image_control.h"
#include "platform/input_codes.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sondrix {

using namespace cpt_design;

namespace {

QFont CommentFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

// Twips are converted to pixels only at the controls; the model works in twips throughout.
int Px(double twips) { return TwipsToPixels(twips); }

// The far edges are converted rather than the sizes, so rects that share an edge in twips also
// share it in pixels. A negative width or height becomes 0.
QRect PixelRect(double left, double top, double width, double height)
{
    const int l = Px(left), t = Px(top);
    return QRect(l, t, std::max(0, Px(left + width) - l), std::max(0, Px(top + height) - t));
}

// The pictures of the three tools (25 x 24 pixels): a divider across a
// column, a comment's letter, and a column of colour bands.
QImage ToolPicture(int tool)
{
    QImage image(Px(kToolImageWidth), Px(kToolImageHeight), QImage::Format_ARGB32);
    image.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter p(&image);
    const int w = image.width(), h = image.height();
    // Any index other than the divider and comment tools draws the colour-band picture.
    switch (tool) {
    case CPTGraph::kDividerTool:
        p.fillRect(8, 2, 9, h - 4, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(8, 2, 9, h - 5);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(3, h / 2, w - 4, h / 2);
        break;
    case CPTGraph::kCommentTool: {
        p.fillRect(3, 3, w - 6, h - 9, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(3, 3, w - 7, h - 10);
        const QPoint tail[3] = {QPoint(7, h - 7), QPoint(7, h - 2), QPoint(12, h - 7)};
        p.setBrush(Qt::white);
        p.drawPolygon(tail, 3);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(3, 3, w - 6, h - 9), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    default: {
        const QColor bands[4] = {QColor(0, 0, 255), QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 255)};
        // Integer division: with h = 24, bandHeight is 5, so the four bands start at rows 2, 7, 12
        // and 17 and end at row 21.
        const int top = 2, bandHeight = (h - 4) / 4;
        for (int k = 0; k < 4; ++k)
            p.fillRect(8, top + k * bandHeight, 9, bandHeight, bands[k]);
        p.setPen(Qt::black);
        p.drawRect(8, top, 9, 4 * bandHeight - 1);
        break;
    }
    }
    return image;
}

// A translucent grey square laid over a tool; Sync shows it when the model reports the tool's mask
// as visible.
QImage MaskPicture()
{
    QImage image(Px(kMaskSize), Px(kMaskSize), QImage::Format_ARGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0, 200));
    return image;
}

} // namespace

// The comment labels' and the editor's font, measured in twips.
class CPTGraphWindow::Metrics : public CommentMetrics {
public:
    // Holds a reference to the window's editor_ pointer, so it sees the editor once BuildControls
    // creates it. Before then, EditorHeight falls back to the font height plus 6 pixels.
    explicit Metrics(QLineEdit*& editor) : editor_(editor), metrics_(CommentFont()) {}
    double TextWidth(const std::string& text) override
    {
        return PixelsToTwips(metrics_.horizontalAdvance(QString::fromStdString(text)));
    }
    double LabelHeight() override { return PixelsToTwips(metrics_.height()); }
    double EditorHeight() override
    {
        return PixelsToTwips(editor_ ? editor_->sizeHint().height() : metrics_.height() + 6);
    }

private:
    QLineEdit*& editor_;
    QFontMetrics metrics_;
};

// metrics_ is declared before model_, so it is destroyed after the model that points at it.
CPTGraphWindow::CPTGraphWindow(std::unique_ptr<CPTGraph> model, ScalesDialogShow showScales, QWidget* parent)
    : QWidget(parent), metrics_(std::make_unique<Metrics>(editor_)), showScales_(std::move(showScales))
{
    // The window deletes itself when closed, so closing runs the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    model_ = std::move(model);
    // BuildControls must run before the Set calls below, which take the controls' surfaces, the
    // tool images and the Scales label's size.
    BuildControls();
    // The model measures its comments with the window's font.
    model_->SetCommentMetrics(metrics_.get());
    model_->SetBackground(background_->AsSurface());
    model_->SetToolbar(toolbar_->AsSurface(), {toolImages_[0], toolImages_[1], toolImages_[2]});
    model_->SetCallScaleSize(PixelsToTwips(callScale_->width()), PixelsToTwips(callScale_->height()));
    model_->SetChangeListener([this] { Sync(); });
    ConnectControls();
    setWindowTitle(QString::fromStdString(model_->Caption()));
    setMinimumSize(Px(kLeastClientWidth), Px(kLeastClientHeight));
    resize(Px(kFormWidth), Px(kFormHeight));
    // The window is sized in pixels first, then the model is sized in twips without repainting.
    SetClientSizeTwips(kFormWidth, kFormHeight);
}

// Runs before the members are destroyed; the model itself goes only afterwards.
CPTGraphWindow::~CPTGraphWindow()
{
    // The model's listener points here.
    model_->SetChangeListener({});
}

// Every control is a child of this window, the background or the toolbar, so Qt deletes them; the
// arrays hold plain pointers only. Later siblings stack above earlier ones, which is why Sync
// raises the visible ones.
void CPTGraphWindow::BuildControls()
{
    background_ = new PictureBox(this);
    background_->SetBackColor(kWhite);
    background_->DrawingSurface().SetName("Background");
    toolbar_ = new PictureBox(this);
    toolbar_->SetBackColor(0xC8D0D4);
    toolbar_->DrawingSurface().SetName("Toolbar");
    toolbar_->DrawingSurface().Cls();
    strip_ = new QWidget(this);
    strip_->setMouseTracking(true);
    // The strip's mouse events reach eventFilter, which clears the readout as the pointer moves
    // over it.
    strip_->installEventFilter(this);
    coords_ = new QLabel(strip_);
    coords_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (std::size_t j = 0; j < chartAnchors_.size(); ++j) {
        chartAnchors_[j] = new ImageControl(*background_);
        chartAnchors_[j]->SetMousePointer(MousePointer::Crosshair);
    }
    profileAnchor_ = new ImageControl(*background_);
    profileAnchor_->SetMousePointer(MousePointer::Crosshair);
    // Entry i - 1 of lines_, zones_ and comments_ belongs to the model's slot i, since slots are
    // numbered from 1.
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        QWidget* line = new QWidget(background_);
        // The divider line ignores the mouse, so events pass through to the control beneath it.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, Qt::black);
        line->setPalette(palette);
        line->hide();
        lines_[i] = line;
        zones_[i] = new ImageControl(*background_);
        zones_[i]->hide();
    }
    for (QWidget*& handle : handles_) {
        handle = new QWidget(background_);
        handle->setAttribute(Qt::WA_TransparentForMouseEvents);
        handle->setAutoFillBackground(true);
        QPalette palette = handle->palette();
        palette.setColor(QPalette::Window, Qt::red);
        handle->setPalette(palette);
        handle->setFixedSize(Px(kSelectHandleSize), Px(kSelectHandleSize));
        handle->hide();
    }
    for (std::size_t i = 0; i < comments_.size(); ++i) {
        QLabel* label = new QLabel(background_);
        label->setFont(CommentFont());
        label->setAutoFillBackground(true);
        label->setMouseTracking(true);
        // Label mouse events go to eventFilter, which routes them to CommentEvent by slot.
        label->installEventFilter(this);
        label->hide();
        comments_[i] = label;
    }
    editor_ = new QLineEdit(background_);
    editor_->setFont(CommentFont());
    editor_->setCursor(Qt::IBeamCursor);
    editor_->hide();

    // Tool image i is drawn by ToolPicture(i), so each index must match the model's tool numbers.
    for (std::size_t i = 0; i < toolImages_.size(); ++i) {
        toolImages_[i] = new ImageControl(*toolbar_);
        toolImages_[i]->SetPicture(ToolPicture(static_cast<int>(i)));
        toolImages_[i]->MoveTwips(kToolImageLeft, kToolImageTops[i], kToolImageWidth, kToolImageHeight);
        masks_[i] = new ImageControl(*toolbar_);
        masks_[i]->SetStretch(true);
        masks_[i]->SetPicture(MaskPicture());
        masks_[i]->MoveTwips(kMaskLeft, kMaskTops[i], kMaskSize, kMaskSize);
        masks_[i]->hide();
    }
    callScale_ = new QLabel(QStringLiteral("Scales"), toolbar_);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    callScale_->setFont(bold);
    callScale_->setAlignment(Qt::AlignCenter);
    // The label takes the size of its bold text; the constructor passes that size to the model.
    callScale_->adjustSize();
    callScale_->move(Px(kCallScaleLeft), Px(kCallScaleTop));
    callScale_->installEventFilter(this);
}

// The lambdas capture the model by reference and the controls by pointer; using this window as the
// connection context drops them when the window goes.
void CPTGraphWindow::ConnectControls()
{
    CPTGraph& m = *model_;
    PictureBox* bg = background_;
    connect(bg, &PictureBox::MouseDown, this, [&m](int, int, double x, double y) {
        m.MouseDownAt(x, y);
        m.HoverBackground();
    });
    // Moving over bare drawing, off the charts, clears the readout and its text.
    connect(bg, &PictureBox::MouseMove, this, [this, &m](int, int, double, double) {
        m.ClearReadout();
        m.HoverBackground();
        coords_->clear();
    });
    connect(bg, &PictureBox::MouseUp, this, [&m](int, int, double, double) { m.HoverBackground(); });
    connect(bg, &PictureBox::Click, this, [&m] { m.ClickBackground(); });
    connect(bg, &PictureBox::KeyDown, this, [&m](int key, int) { m.KeyDownBackground(key); });

    connect(toolbar_, &PictureBox::MouseDown, this, [&m](int, int, double, double) { m.HoverToolbar(); });
    connect(toolbar_, &PictureBox::MouseMove, this, [this, &m](int, int, double, double) {
        m.HoverToolbar();
        m.ClearReadout();
        coords_->clear();
    });
    connect(toolbar_, &PictureBox::MouseUp, this, [&m](int, int, double, double) { m.HoverToolbar(); });
    connect(toolbar_, &PictureBox::KeyDown, this, [&m](int, int) { m.KeyDownWindow(); });
    // The toolbar repaints itself after the window system cleared it.
    connect(toolbar_, &PictureBox::Resized, this, [this, &m] {
        toolbar_->DrawingSurface().Cls();
        m.ToolbarRepaint();
    });

    for (int j = 0; j < CPTGraph::kCharts; ++j) {
        ImageControl* a = chartAnchors_[static_cast<std::size_t>(j)];
        // The anchor reports positions relative to itself, so adding its Left and Top gives the
        // position on the drawing.
        connect(a, &ImageControl::MouseDown, this, [&m, a](int, int, double x, double y) {
            m.HoverBackground();
            m.MouseDownAt(a->Left() + x, a->Top() + y);
        });
        connect(a, &ImageControl::MouseMove, this, [this, &m, j](int, int, double x, double y) {
            m.ChartReadout(j, x, y);
            coords_->setText(QString::fromStdString(m.Coords()));
        });
        connect(a, &ImageControl::MouseUp, this, [&m](int, int, double, double) { m.HoverBackground(); });
        connect(a, &ImageControl::Click, this, [&m, j] { m.ClickChart(j); });
    }
    ImageControl* p = profileAnchor_;
    connect(p, &ImageControl::MouseDown, this,
            [&m, p](int, int, double x, double y) { m.MouseDownAt(p->Left() + x, p->Top() + y); });
    // A nonzero button tells the model a button is held, so the move drags.
    connect(p, &ImageControl::MouseMove, this, [this, &m](int button, int, double x, double y) {
        m.ProfileMouseMove(button != 0, x, y);
        coords_->setText(QString::fromStdString(m.Coords()));
    });
    connect(p, &ImageControl::MouseUp, this, [&m](int, int, double x, double y) { m.ProfileMouseUp(x, y); });
    connect(p, &ImageControl::Click, this, [&m] { m.ClickProfile(); });

    for (int i = 1; i <= CPTGraph::kSlots; ++i) {
        ImageControl* z = zones_[static_cast<std::size_t>(i - 1)];
        connect(z, &ImageControl::MouseDown, this, [&m, i](int, int, double x, double y) { m.ZoneMouseDown(i, x, y); });
        connect(z, &ImageControl::MouseMove, this, [this, &m, i](int button, int, double x, double y) {
            m.ZoneMouseMove(i, button != 0, x, y);
            coords_->setText(QString::fromStdString(m.Coords()));
        });
        connect(z, &ImageControl::MouseUp, this, [&m, i](int, int, double x, double y) { m.ZoneMouseUp(i, x, y); });
        connect(z, &ImageControl::Click, this, [&m, i] { m.ClickDividerZone(i); });
    }

    for (int i = 0; i < CPTGraph::kTools; ++i) {
        ImageControl* t = toolImages_[static_cast<std::size_t>(i)];
        connect(t, &ImageControl::Click, this, [&m, i] { m.ToolClick(i); });
        // Mouse up reports button 0, so the model sees the tool released.
        connect(t, &ImageControl::MouseDown, this, [&m, i](int button, int, double, double) { m.HoverTool(i, button); });
        connect(t, &ImageControl::MouseMove, this,
                [&m, i](int button, int, double, double) { m.HoverTool(i, button); });
        connect(t, &ImageControl::MouseUp, this, [&m, i](int, int, double, double) { m.HoverTool(i, 0); });
        ImageControl* k = masks_[static_cast<std::size_t>(i)];
        // A click on a mask is a click on the disabled tool beneath it.
        connect(k, &ImageControl::Click, this, [&m, i] { m.ToolClick(i); });
        connect(k, &ImageControl::MouseDown, this, [&m, i](int, int, double, double) { m.HoverMask(i); });
        connect(k, &ImageControl::MouseMove, this, [&m, i](int, int, double, double) { m.HoverMask(i); });
        connect(k, &ImageControl::MouseUp, this, [&m, i](int, int, double, double) { m.HoverMask(i); });
    }

    // textEdited fires only for the user's edits, not for Sync's setText, so the model's own text
    // is not echoed back to it.
    connect(editor_, &QLineEdit::textEdited, this,
            [&m](const QString& text) { m.EditorTextChanged(text.toStdString()); });
    connect(editor_, &QLineEdit::returnPressed, this, [this, &m] { m.EditorEnter(editor_->text().toStdString()); });
}

// The previous loading flag is restored rather than cleared, so a call made during loading leaves
// loading on.
void CPTGraphWindow::SetClientSizeTwips(double width, double height)
{
    const bool wasLoading = model_->Loading();
    model_->SetLoading(true);
    model_->Resize(width, height);
    model_->SetLoading(wasLoading);
    LayOutFrame();
}

// The background sits at the top left at the model's size. The toolbar takes the width to its
// right at full height, and the strip takes the height below it. For example, a 700-pixel
// background in an 800-pixel window gets a toolbar 100 pixels wide at x = 700. Leftover sizes
// below zero clamp to 0.
void CPTGraphWindow::LayOutFrame()
{
    const int bgWidth = Px(model_->BackgroundWidth());
    const int bgHeight = Px(model_->BackgroundHeight());
    background_->DrawingSurface().Resize(bgWidth, bgHeight);
    background_->setGeometry(0, 0, bgWidth, bgHeight);
    toolbar_->setGeometry(bgWidth, 0, std::max(0, width() - bgWidth), height());
    strip_->setGeometry(0, bgHeight, bgWidth, std::max(0, height() - bgHeight));
    // The readout is right-aligned, 4 pixels in from the strip's right edge.
    coords_->setGeometry(0, 0, strip_->width() - 4, strip_->height());
}

void CPTGraphWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The drawing takes its new size before the model repaints on it.
    const double w = PixelsToTwips(width()), h = PixelsToTwips(height());
    const CPTGraphLayout next = LayOutCPTGraphClient(w, h);
    background_->DrawingSurface().Resize(Px(next.backgroundWidth), Px(next.backgroundHeight));
    model_->Resize(w, h);
    LayOutFrame();
    Sync();
}

void CPTGraphWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys of the drawing reach here too when it does not use them.
    if (background_->hasFocus() || editor_->hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    model_->KeyDownWindow();
    event->accept();
}

void CPTGraphWindow::closeEvent(QCloseEvent* event)
{
    // Listeners hear Closing before the base class handles the close.
    emit Closing();
    QWidget::closeEvent(event);
}

void CPTGraphWindow::Sync()
{
    // A call made while Sync is running returns at once, so a change the model reports mid-pass
    // does not re-enter it.
    if (syncing_)
        return;
    syncing_ = true;
    CPTGraph& m = *model_;
    setWindowTitle(QString::fromStdString(m.Caption()));

    for (int j = 0; j < CPTGraph::kCharts; ++j) {
        const FixedAnchor& a = m.ChartAnchor(j);
        chartAnchors_[static_cast<std::size_t>(j)]->MoveTwips(a.Left(), a.Top(), a.Width(), a.Height());
    }
    const FixedAnchor& p = m.ProfileAnchor();
    profileAnchor_->MoveTwips(p.Left(), p.Top(), p.Width(), p.Height());
    profileAnchor_->SetMousePointer(m.ProfilePointer());
    background_->SetMousePointer(m.BackgroundPointer());

    for (int i = 1; i <= CPTGraph::kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const DividerControl& d = m.Divider(i);
        QWidget* line = lines_[k];
        // The line is 2 pixels tall and centred on Y1.
        line->setGeometry(Px(d.X1), Px(d.Y1) - 1, std::max(0, Px(d.X2) - Px(d.X1)), 2);
        line->setVisible(d.Visible);
        zones_[k]->MoveTwips(d.ZoneLeft, d.ZoneTop, d.ZoneWidth, kDividerZoneHeight);
        // Every pointer the model reports other than Default is shown as a crosshair.
        zones_[k]->SetMousePointer(m.ZonePointer(i) == MousePointer::Default ? MousePointer::Default
                                                                              : MousePointer::Crosshair);
        zones_[k]->setVisible(d.Visible);
        // Visible zones, labels and handles are raised above earlier siblings so they receive the
        // mouse.
        if (d.Visible)
            zones_[k]->raise();

        const sondrix::CommentLabel& c = m.Comment(i);
        QLabel* label = comments_[k];
        label->setText(QString::fromStdString(c.Caption));
        // The width is at least 15 twips, so a label with an empty caption can still be hit.
        label->setGeometry(PixelRect(c.Left, c.Top, std::max(m.CommentWidth(i), 15.0), m.CommentHeight()));
        label->setVisible(c.Visible);
        if (c.Visible)
            label->raise();
    }
    for (int h = 0; h < 2; ++h) {
        const SelectHandle& s = m.Handle(h);
        handles_[static_cast<std::size_t>(h)]->move(Px(s.Left), Px(s.Top));
        handles_[static_cast<std::size_t>(h)]->setVisible(s.Visible);
        if (s.Visible)
            handles_[static_cast<std::size_t>(h)]->raise();
    }

    const CommentEditorState& e = m.Editor();
    if (e.Visible) {
        // setText resets the cursor and the selection, so it is called only when the model's text
        // differs from what the user typed.
        if (editor_->text().toStdString() != e.Text)
            editor_->setText(QString::fromStdString(e.Text));
        editor_->setGeometry(PixelRect(e.Left, e.Top, e.Width, m.EditorHeight()));
        editor_->show();
        editor_->raise();
    } else {
        editor_->hide();
    }
    const FocusRequest focus = m.TakeFocusRequest();
    if (focus == FocusRequest::Editor) {
        editor_->setFocus();
        // Selecting all follows the focus request only, so typing after a later Sync is not
        // reselected.
        if (e.SelectAll)
            editor_->selectAll();
    } else if (focus == FocusRequest::Background) {
        background_->setFocus();
    }

    for (int i = 0; i < CPTGraph::kTools; ++i)
        masks_[static_cast<std::size_t>(i)]->setVisible(m.MaskVisible(i));
    coords_->setText(QString::fromStdString(m.Coords()));
    syncing_ = false;
}

// A press draws the Scales bevel down; a release draws it up again. Only a left-button release
// still over the label calls Rescale, so dragging off the label cancels. Press and release are
// consumed, while moves pass on.
bool CPTGraphWindow::CallScaleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        model_->DrawCallScaleBevel(true);
        model_->HoverBackground();
        return true;
    case QEvent::MouseButtonRelease: {
        model_->DrawCallScaleBevel(false);
        model_->HoverBackground();
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (callScale_->rect().contains(mouse->position().toPoint()) && mouse->button() == Qt::LeftButton)
            model_->Rescale([this](bool& changed) {
                if (showScales_)
                    showScales_(changed, *this);
            });
        return true;
    }
    case QEvent::MouseMove:
        model_->HoverBackground();
        return false;
    default:
        return false;
    }
}

// A press records the comment and its pixel. Moving the drag distance with the left button held
// turns the gesture into a drag. A release then either drops the comment or, without a drag,
// clicks it if the pointer is still over the label.
bool CPTGraphWindow::CommentEvent(int i, QEvent* event)
{
    QLabel* label = comments_[static_cast<std::size_t>(i - 1)];
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pressedComment_ = i;
        draggingComment_ = false;
        pressPixel_ = mouse->position().toPoint();
        model_->CommentMouseDown(i, PixelsToTwips(pressPixel_.x()), PixelsToTwips(pressPixel_.y()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (pressedComment_ == i && (mouse->buttons() & Qt::LeftButton) && !draggingComment_ &&
            (mouse->position().toPoint() - pressPixel_).manhattanLength() >= QApplication::startDragDistance()) {
            draggingComment_ = true;
            label->setCursor(Qt::DragMoveCursor);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release on any comment other than the pressed one is passed on untouched.
        if (pressedComment_ != i)
            return false;
        pressedComment_ = 0;
        if (draggingComment_) {
            draggingComment_ = false;
            label->unsetCursor();
            // The drop point in the drawing's twips.
            const QPointF at = background_->mapFromGlobal(mouse->globalPosition());
            model_->DropComment(i, at.x() * kScreenTwipsPerPixel, at.y() * kScreenTwipsPerPixel);
        } else if (label->rect().contains(mouse->position().toPoint())) {
            model_->ClickComment(i);
        }
        return true;
    }
    default:
        return false;
    }
}

// Events are routed by watched object: the Scales label, then the strip, whose events are never
// consumed, then the comment labels by slot.
bool CPTGraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == callScale_)
        return CallScaleEvent(event);
    if (watched == strip_) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease) {
            if (event->type() == QEvent::MouseMove) {
                model_->ClearReadout();
                coords_->clear();
            }
            model_->HoverBackground();
        }
        return false;
    }
    for (int i = 1; i <= CPTGraph::kSlots; ++i)
        if (watched == comments_[static_cast<std::size_t>(i - 1)])
            return CommentEvent(i, event);
    return QWidget::eventFilter(watched, event);
}

} // namespace sondrix
