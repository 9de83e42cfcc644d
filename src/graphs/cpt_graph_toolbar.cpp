// The CPT graph's toolbar: the divider, comment and profile tools, the
// Scales label's bevel and the hover reports of the window's controls.
#include "graphs/cpt_graph.h"

namespace sondrix {

using namespace cpt_design;

// Draws a 20-unit bevel around the Scales label as four filled strips: light along the top and
// left, shadow along the bottom and right. sunken swaps the two colours.
void CPTGraph::DrawCallScaleBevel(bool sunken)
{
    if (!toolbar_)
        return;
    Surface& t = *toolbar_;
    const double l = kCallScaleLeft - 20, top = kCallScaleTop - 20;
    const double r = kCallScaleLeft + callScaleWidth_ + 20, b = kCallScaleTop + callScaleHeight_ + 20;
    const Colour light = sunken ? kBevelShadow : kBevelLight;
    const Colour shadow = sunken ? kBevelLight : kBevelShadow;
    t.Line(l, top, r, top + 20, light, BoxMode::FilledBox);
    t.Line(l, top, l + 20, b, light, BoxMode::FilledBox);
    t.Line(l, b, r, b - 20, shadow, BoxMode::FilledBox);
    t.Line(r, top, r - 20, b, shadow, BoxMode::FilledBox);
}

void CPTGraph::ToolbarRepaint()
{
    // The divider tool follows the profile tool's enabled state, and each disabled tool gets its
    // mask set.
    tools_[kDividerTool].SetEnabled(tools_[kProfileTool].Enabled());
    masks_[kDividerTool] = !tools_[kDividerTool].Enabled();
    masks_[kProfileTool] = !tools_[kProfileTool].Enabled();
    DrawCallScaleBevel(false);
    for (PushButton& tool : tools_)
        tool.Refresh();
    Changed();
}

void CPTGraph::ToolClick(int i)
{
    PushButton& tool = tools_.at(static_cast<std::size_t>(i));
    // A disabled tool only beeps. Otherwise the click toggles the tool before ToolChange reads its
    // new state.
    if (!tool.Enabled()) {
        in_.ui.Beep();
        return;
    }
    tool.Click();
    ToolChange();
    Changed();
}

void CPTGraph::ToolChange()
{
    // Acts only on a tool click reported by the notifier, and takes the index from the notifier
    // rather than from ToolClick's i.
    if (notifier_.Description != "Tool_Click")
        return;
    const int i = notifier_.Index;
    if (i < 0 || i >= kTools)
        return;
    const bool down = tools_[static_cast<std::size_t>(i)].Value();
    if (i == kDividerTool || i == kCommentTool) {
        if (down) {
            // The divider and comment tools exclude each other: pressing one raises the other, and
            // either one down gives the crosshair pointer.
            tools_[i == kDividerTool ? kCommentTool : kDividerTool].SetValue(false);
            backgroundPointer_ = MousePointer::Crosshair;
        } else {
            backgroundPointer_ = MousePointer::Default;
        }
    } else {
        // The profile tool repaints the whole column when down and only the canvas when up, then
        // refreshes the background.
        if (down)
            PaintGuarded("Repainting Profile", [&] { profileColumn_.Paint(); });
        else
            PaintGuarded("Repainting Profile", [&] { profileColumn_.PaintCanvas(); });
        if (background_)
            background_->Refresh();
    }
}

void CPTGraph::HoverBackground() { monitor_.MouseOver(backgroundControl_); }
void CPTGraph::HoverToolbar() { monitor_.MouseOver(toolbarControl_); }
void CPTGraph::HoverMask(int i) { monitor_.MouseOver(maskControls_.at(static_cast<std::size_t>(i))); }
void CPTGraph::HoverTool(int i, std::optional<int> button)
{
    monitor_.MouseOver(tools_.at(static_cast<std::size_t>(i)), button);
}
} // namespace sondrix
