/*
 * Child widget of a picture box that shows a QImage at a place given in twips and reports mouse
 * input in twips. The place is kept as doubles; each setter goes through MoveTwips, and
 * ApplyGeometry turns the edges into pixel geometry. Without stretch, the control takes the
 * picture's size. A press followed by a release inside the control emits Click.
 */
#include "platform/image_control.h"

#include "platform/input_codes.h"
#include "platform/paint_guard.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sondrix {

ImageControl::ImageControl(PictureBox& container) : QWidget(&container), container_(container)
{
    // Tracking makes MouseMove fire with no button held.
    setMouseTracking(true);
    // No background is filled, so without a picture (paintEvent returns early) the picture box
    // shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    ApplyGeometry();
    show();
}

Surface* ImageControl::Container() const { return &container_.AsSurface(); }

void ImageControl::ApplyGeometry()
{
    // The pixels the twips cover, rounded at both edges.
    const int left = TwipsToPixels(left_), top = TwipsToPixels(top_);
    // Converting the right and bottom edges, not the size, keeps each edge where its twip value
    // lands, whatever rounding left or top got.
    const int right = TwipsToPixels(left_ + width_), bottom = TwipsToPixels(top_ + height_);
    setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void ImageControl::MoveTwips(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
}

void ImageControl::SetLeft(double left) { MoveTwips(left, top_, width_, height_); }
void ImageControl::SetTop(double top) { MoveTwips(left_, top, width_, height_); }
void ImageControl::SetWidth(double width) { MoveTwips(left_, top_, width, height_); }
void ImageControl::SetHeight(double height) { MoveTwips(left_, top_, width_, height); }

void ImageControl::SetPicture(const QImage& picture)
{
    picture_ = picture;
    // A null picture or stretch mode keeps the current size.
    if (!stretch_ && !picture_.isNull())
        MoveTwips(left_, top_, PixelsToTwips(picture_.width()), PixelsToTwips(picture_.height()));
    update();
}

void ImageControl::SetStretch(bool stretch)
{
    stretch_ = stretch;
    // Reapplying the picture makes turning stretch off resize the control to the picture.
    SetPicture(picture_);
}

void ImageControl::SetMousePointer(MousePointer pointer) { setCursor(QCursor(CursorShapeFor(pointer))); }

void ImageControl::paintEvent(QPaintEvent*)
{
    PaintEventScope scope;
    if (picture_.isNull())
        return;
    QPainter p(this);
    if (stretch_)
        p.drawImage(rect(), picture_);
    else
        p.drawImage(QPoint(0, 0), picture_);
}

namespace {

// Pixel positions are scaled to twips with kScreenTwipsPerPixel.
QPointF TwipsOf(const QPointF& pixel) { return pixel * static_cast<double>(kScreenTwipsPerPixel); }

} // namespace

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    const QPointF t = TwipsOf(event->position());
    emit MouseDown(MouseButtonCode(event->button()), ShiftStateCode(event->modifiers()), t.x(), t.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF t = TwipsOf(event->position());
    // Moves report the set of buttons held; press and release report only the button that changed.
    emit MouseMove(MouseButtonCode(event->buttons()), ShiftStateCode(event->modifiers()), t.x(), t.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF t = TwipsOf(event->position());
    emit MouseUp(MouseButtonCode(event->button()), ShiftStateCode(event->modifiers()), t.x(), t.y());
    // Click needs a press on this control and a release inside it.
    if (pressed_ && rect().contains(event->position().toPoint()))
        emit Click();
    pressed_ = false;
}

// Because this override replaces the press handling, a double click sends no MouseDown and leaves
// pressed_ false, so the following release gives MouseUp without Click.
void ImageControl::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace sondrix
