#pragma once
// An image control on a picture box: a picture (or none) at a place given in
// twips of the picture box. Without a picture it is transparent and still
// takes the mouse, which is how a graph window marks where its axes and
// charts lie (an axis anchor) and where the mouse is over a chart. With a
// picture it is a toolbar tool that a PushButton draws its bevel around, on
// the picture box behind it.
//
// Its place is kept in twips as written (the widget snaps to whole pixels),
// so that an axis that writes its origin reads back the same value.

#include "surface/placement.h"
#include "charting/push_button.h"
#include "base/ui_services.h"

#include <QImage>
#include <QWidget>

#include <string>

namespace sondrix {

class PictureBox;

class ImageControl : public QWidget, public AxisAnchor, public ButtonImage {
    Q_OBJECT
public:
    // Shown, without a picture and of no size, at the picture box's corner.
    explicit ImageControl(PictureBox& container);

    // An empty image removes the picture. With Stretch the picture fills
    // the control; without it the control takes the picture's size.
    void SetPicture(const QImage& picture);
    bool HasPicture() const { return !picture_.isNull(); }
    void SetStretch(bool stretch);

    void SetMousePointer(MousePointer pointer);
    void MoveTwips(double left, double top, double width, double height);

    // The picture box's surface, on which the control's place is given.
    Surface* Container() const override;
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetLeft(double left) override;
    void SetTop(double top) override;
    void SetWidth(double width) override;
    void SetHeight(double height) override;

    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void Refresh() override { update(); }

signals:
    // Button and shift codes of input_codes.h; x and y in twips from the
    // control's top-left corner.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyGeometry();

    PictureBox& container_;
    QImage picture_;
    bool stretch_ = false;
    bool pressed_ = false;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace sondrix
