#pragma once
// A picture box: a widget that shows a persistent drawing. Everything drawn
// on its surface stays in an image behind the widget and is shown again
// whenever the widget repaints; the charts draw on it once per refresh of
// their window, not on every paint message.

#include "base/ui_services.h"
#include "platform/image_surface.h"

#include <QWidget>

namespace sondrix {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The drawing surface (twips of the widget unless a user scale is set).
    ImageSurface& DrawingSurface() { return surface_; }
    Surface& AsSurface() { return surface_; }

    void SetMousePointer(MousePointer pointer);
    void SetBackColor(Colour c);

    // Geometry in twips of the parent.
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    void MoveTwips(int left, int top, int width, int height);

    QSize sizeHint() const override;

signals:
    // Button and shift codes of input_codes.h; x and y in the surface's scale.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF UserPoint(const QPointF& pixel) const;

    ImageSurface surface_;
    bool pressed_ = false;
};

} // namespace sondrix
