/*
 * Shows an ImageSurface's image in a widget and turns the widget's mouse and key events into
 * signals, with the button, shift and key codes of input_codes.h and points in the surface's
 * scale. The surface's changed handler queues an update, and its refresh handler repaints at once.
 * Each resize gives the surface the widget's new size and then emits Resized. A paint copies the
 * damaged part of the image and fills whatever the image does not cover with the back colour.
 */
#include "platform/picture_box.h"

#include "platform/input_codes.h"
#include "platform/paint_guard.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace sondrix {

// The surface starts at one pixel square and takes the widget's size in the body.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent), surface_(1, 1)
{
    // Every paint covers its whole rectangle, with the image or the back colour, so Qt need not
    // clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    surface_.Resize(width(), height());
    surface_.SetChangedHandler([this] { update(); });
    surface_.SetRefreshHandler([this] { repaint(); });
}

void PictureBox::SetMousePointer(MousePointer pointer) { setCursor(QCursor(CursorShapeFor(pointer))); }

void PictureBox::SetBackColor(Colour c) { surface_.SetBackColor(c); }

int PictureBox::LeftTwips() const { return PixelsToTwips(x()); }
int PictureBox::TopTwips() const { return PixelsToTwips(y()); }
int PictureBox::WidthTwips() const { return PixelsToTwips(width()); }
int PictureBox::HeightTwips() const { return PixelsToTwips(height()); }

void PictureBox::MoveTwips(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QSize PictureBox::sizeHint() const { return QSize(320, 240); }

void PictureBox::paintEvent(QPaintEvent* event)
{
    PaintEventScope scope;
    QPainter p(this);
    const QImage& image = surface_.Image();
    p.drawImage(event->rect(), image, event->rect());
    // With a 300 × 200 image and a 320 × 240 damaged rectangle, this is the L-shaped strip right
    // of and below the image.
    QRegion outside = QRegion(event->rect()).subtracted(QRegion(image.rect()));
    for (const QRect& r : outside)
        p.fillRect(r, ToQColor(*surface_.BackColor()));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    surface_.Resize(width(), height());
    emit Resized();
}

QPointF PictureBox::UserPoint(const QPointF& pixel) const { return surface_.FromDevice(pixel); }

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    QPointF u = UserPoint(event->position());
    // button() is the one button that changed, while a move reports buttons(), all those held:
    // left and right held give 3.
    emit MouseDown(MouseButtonCode(event->button()), ShiftStateCode(event->modifiers()), u.x(), u.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    QPointF u = UserPoint(event->position());
    emit MouseMove(MouseButtonCode(event->buttons()), ShiftStateCode(event->modifiers()), u.x(), u.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    QPointF u = UserPoint(event->position());
    emit MouseUp(MouseButtonCode(event->button()), ShiftStateCode(event->modifiers()), u.x(), u.y());
    // A press dragged off the widget and released outside it gives MouseUp but no Click.
    if (pressed_ && rect().contains(event->position().toPoint()))
        emit Click();
    pressed_ = false;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release that follows a double click is no second click.
    Q_UNUSED(event);
    pressed_ = false;
    emit DblClick();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(VirtualKeyCode(event->key()), ShiftStateCode(event->modifiers()));
    QWidget::keyPressEvent(event);
}

} // namespace sondrix
