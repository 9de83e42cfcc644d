/*
 * Implements the bevelled toolbar button. Its state lives in four flag bits, and each setter
 * repaints. Paint erases the frame around the bound image on the image's container, draws a sunken
 * or raised one-pixel bevel, then refreshes the image. The frame is the image's rectangle grown by
 * one device pixel on each side, using the twips per pixel from SetDevice. SetImage must come
 * before anything is drawn.
 */
#include "charting/push_button.h"

namespace sondrix {

std::string PushButton::CreationName(const std::tm& t)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the fields are joined without
    // padding or separators.
    return "PushButton" + std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) +
           std::to_string(t.tm_mday) + std::to_string(t.tm_hour) + std::to_string(t.tm_min) +
           std::to_string(t.tm_sec);
}

PushButton::PushButton()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared static one.
    localtime_r(&now, &local);
    Name = CreationName(local);
}

void PushButton::SetImage(ButtonImage& image)
{
    image_ = &image;
    // The bevel is drawn on whatever surface the image sits on.
    container_ = image.Container();
    if (image.Visible() != Visible())
        image.SetVisible(Visible());
}

void PushButton::SetDevice(double twipsPerPixelX, double twipsPerPixelY)
{
    twipsPerPixelX_ = twipsPerPixelX;
    twipsPerPixelY_ = twipsPerPixelY;
}

void PushButton::SetEnabled(bool on)
{
    SetFlag(kEnabled, on);
    Paint();
}

void PushButton::SetVisible(bool on)
{
    SetFlag(kVisible, on);
    if (image_)
        image_->SetVisible(on);
    Paint();
}

void PushButton::SetValue(bool down)
{
    SetFlag(kValue, down);
    Paint();
}

void PushButton::Click()
{
    SetValue(!Value());
    Paint();
    // Without a mailbox a click only toggles; with one, it receives for example "Tool_Click" and
    // the index, which is −1 outside a control array.
    if (notificationTarget_) {
        notificationTarget_->Description = Name + "_Click";
        notificationTarget_->Index = index_;
    }
}

void PushButton::GotFocus(std::optional<int> button)
{
    SetFlag(kHighlighted, true);
    Paint(button);
}

void PushButton::LostFocus()
{
    SetFlag(kHighlighted, false);
    Paint();
}

// At 15 twips per pixel, an image at (300, 600) of 450 × 450 gives a frame at (285, 585) of 480 ×
// 480.
double PushButton::Left() const { return image_ ? image_->Left() - twipsPerPixelX_ : 0.0; }
double PushButton::Top() const { return image_ ? image_->Top() - twipsPerPixelY_ : 0.0; }
double PushButton::Width() const { return image_ ? image_->Width() + 2 * twipsPerPixelX_ : 0.0; }
double PushButton::Height() const { return image_ ? image_->Height() + 2 * twipsPerPixelY_ : 0.0; }

void PushButton::EraseFrame()
{
    const double l = Left(), t = Top();
    // Fills the whole frame with the background, or white when the container has none, so the
    // previous bevel disappears.
    container_->Line(l, t, l + Width(), t + Height(), container_->BackColor().value_or(kWhite), BoxMode::FilledBox);
}

void PushButton::DrawBevel(Colour topLeft, Colour bottomRight)
{
    const double l = Left(), t = Top(), w = Width(), h = Height();
    const double px = twipsPerPixelX_, py = twipsPerPixelY_;
    Surface& c = *container_;
    c.Line(l, t, l + w, t + py, topLeft, BoxMode::FilledBox);
    c.Line(l, t, l + px, t + h, topLeft, BoxMode::FilledBox);
    // The right and bottom edges are one-pixel boxes reaching inward from the frame's far edges.
    c.Line(l + w, t, l + w - px, t + h, bottomRight, BoxMode::FilledBox);
    c.Line(l, t + h, l + w, t + h - py, bottomRight, BoxMode::FilledBox);
}

void PushButton::Paint(std::optional<int> button)
{
    // Nothing to draw on until the image (and with it the container) is bound.
    if (!image_)
        return;
    const int b = button.value_or(0);
    if (container_) {
        EraseFrame();
        // Sunken takes precedence over raised: a held mouse button or Value puts the shadow on top
        // and left; otherwise a highlight puts the light there.
        if (Visible() && Enabled() && (b != 0 || Value()))
            DrawBevel(kBevelShadow, kBevelLight);
        else if (Visible() && Enabled() && Highlighted())
            DrawBevel(kBevelLight, kBevelShadow);
    }
    if (!Visible())
        image_->SetVisible(false);
    // The image is refreshed last so that it shows over the frame just drawn.
    image_->Refresh();
}

} // namespace sondrix
