// The CPT graph's layer dividers: lines across the profile column, placed
// with the divider tool, selected, dragged and deleted, each stored as a
// fraction of the depth axis in its slot of the profiling's results. The
// comments and dividers are shown again from their storage here too.
#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "results/result_form.h"

namespace sondrix {

using namespace cpt_design;

void CPTGraph::StoreDivider(int i)
{
    // Dividers are stored only in the profile object. A data-only graph shows them but never
    // stores them.
    if (dataOnly_ || !profileObject_)
        return;
    const double length = depthAxis_.Length();
    DividerInfo info;
    info.Visible = true;
    // Y is measured from the depth axis's top end, depthAxis_.Y() minus its length.
    // RestoreCommentsAndDividers inverts it as info.Y * length + top, so with top 1000 and length
    // 4000, a stored 0.25 comes back at 2000.
    info.Y = static_cast<float>(Fraction(dividers_[Slot(i)].Y1 - (depthAxis_.Y() - length), length));
    profileObject_->Divider(i, info);
}

void CPTGraph::ClickProfile()
{
    // A profile click first goes through NewComment, so it may also open a comment editor, and it
    // always clears the divider selection.
    NewComment();
    if (!tools_[kDividerTool].Value())
        return;
    // The line spans the profile axis at the click height. Its zone, kDividerZoneHeight tall and
    // centred on the line, is what takes the mouse for selecting and dragging.
    const int i = FreeSlot(dividers_);
    DividerControl& d = dividers_[Slot(i)];
    d.Visible = true;
    d.X1 = profileAxis_.X();
    d.X2 = profileAxis_.X() + profileAxis_.Length();
    d.Y1 = clickY_;
    d.ZoneLeft = profileAxis_.X();
    d.ZoneWidth = profileAxis_.Length();
    d.ZoneTop = clickY_ - 0.5 * kDividerZoneHeight;
    StoreDivider(i);
    focus_ = FocusRequest::Background;
    Changed();
}

void CPTGraph::MoveHandles(int i)
{
    const DividerControl& d = dividers_[Slot(i)];
    // The left handle is centred on the line's left end, while the right one starts half a handle
    // beyond the right end. Both are centred on the line's height.
    handles_[0].Left = d.X1 - 0.5 * kSelectHandleSize;
    handles_[0].Top = d.Y1 - 0.5 * kSelectHandleSize;
    handles_[1].Left = d.X2 + 0.5 * kSelectHandleSize;
    handles_[1].Top = d.Y1 - 0.5 * kSelectHandleSize;
}

void CPTGraph::SelectDivider(int i)
{
    MoveHandles(i);
    handles_[0].Visible = true;
    handles_[1].Visible = true;
    focus_ = FocusRequest::Background;
    // The slot kept here is what KeyDownBackground deletes and what PlaceDividerLine moves the
    // handles for.
    selectedDivider_ = i;
}

void CPTGraph::ClickDividerZone(int i)
{
    NewComment();
    SelectDivider(i);
    Changed();
}

void CPTGraph::PlaceDividerLine(int k, double y)
{
    dividers_[Slot(k)].Y1 = y;
    StoreDivider(k);
    // The handles follow only when the moved line is the selected one.
    if (k == selectedDivider_)
        MoveHandles(k);
}

// The dragged line stays where it was let go, in its storage too.
void CPTGraph::DropDividerLine(double y)
{
    // dragObject_ is the divider whose zone started the drag, not necessarily the one under the
    // pointer at release. Only here is its zone rebuilt around the new line; during the drag just
    // the line moves.
    const int k = dragObject_;
    PlaceDividerLine(k, y);
    DividerControl& d = dividers_[Slot(k)];
    d.ZoneTop = d.Y1 - 0.5 * kDividerZoneHeight;
    d.ZoneLeft = profileAnchor_.Left();
    d.ZoneWidth = profileAnchor_.Width();
    dragging_ = false;
    in_.ui.SetStatusText("");
}

void CPTGraph::ZoneMouseDown(int i, double x, double y)
{
    const DividerControl& d = dividers_[Slot(i)];
    zonePointers_[Slot(i)] = MousePointer::Crosshair;
    clickX_ = d.ZoneLeft + x;
    clickY_ = d.ZoneTop + y;
    Changed();
}

void CPTGraph::ZoneMouseMove(int i, bool button, double x, double y)
{
    if (button) {
        // The first move with the button down only starts the drag. The line follows from the next
        // move on.
        if (!dragging_) {
            dragging_ = true;
            dragObject_ = i;
            in_.ui.SetStatusText(kDraggingStatus);
        } else {
            // y is relative to zone i, the zone under the pointer, and is turned into a drawing
            // height for the dragged line.
            PlaceDividerLine(dragObject_, dividers_[Slot(i)].ZoneTop + y);
        }
    }
    ZoneReadout(i, x, y);
    Changed();
}

void CPTGraph::ProfileMouseMove(bool button, double x, double y)
{
    ProfileReadout(x, y);
    // Once dragging, moves over the profile column carry the line as well, measured from the
    // profile anchor's top.
    if (dragging_ && button)
        PlaceDividerLine(dragObject_, profileAnchor_.Top() + y);
    Changed();
}

void CPTGraph::ZoneMouseUp(int i, double, double y)
{
    zonePointers_[Slot(i)] = MousePointer::Default;
    if (dragging_)
        DropDividerLine(dividers_[Slot(i)].ZoneTop + y);
    Changed();
}

void CPTGraph::ProfileMouseUp(double, double y)
{
    if (!dragging_)
        return;
    DropDividerLine(profileAnchor_.Top() + y);
    Changed();
}

void CPTGraph::KeyDownBackground(int keyCode)
{
    if (keyCode != kDeleteKey || selectedDivider_ == 0)
        return;
    const int s = selectedDivider_;
    handles_[0].Visible = false;
    handles_[1].Visible = false;
    dividers_[Slot(s)].Visible = false;
    // The stored divider is read back first so its Y is kept and only Visible changes.
    if (!dataOnly_ && profileObject_) {
        DividerInfo info = profileObject_->Divider(s);
        info.Visible = false;
        profileObject_->Divider(s, info);
    }
    Changed();
}

void CPTGraph::KeyDownWindow() { in_.ui.Beep(); }

void CPTGraph::RestoreCommentsAndDividers()
{
    for (int i = 1; i <= kSlots; ++i) {
        const Annotation& note =
            (!dataOnly_ && profileObject_) ? profileObject_->Note(i) : in_.sounding.Note(i);
        // Notes that NewComment stored before any text was entered are skipped here.
        if (note.Comment.empty())
            continue;
        CommentLabel& label = comments_[Slot(i)];
        label.Left = note.X * backgroundWidth_;
        label.Top = note.Y * backgroundHeight_;
        label.Caption = note.Comment;
        label.Visible = true;
    }
    // Dividers come only from the profile object, matching StoreDivider.
    if (dataOnly_ || !profileObject_)
        return;
    const double length = depthAxis_.Length();
    const double top = depthAxis_.Y() - length;
    for (int i = 1; i <= kSlots; ++i) {
        const DividerInfo& info = profileObject_->Divider(i);
        if (!info.Visible)
            continue;
        DividerControl& d = dividers_[Slot(i)];
        d.X1 = profileAnchor_.Left();
        d.X2 = d.X1 + profileAnchor_.Width();
        d.Y1 = info.Y * length + top;
        d.ZoneLeft = d.X1;
        d.ZoneWidth = profileAnchor_.Width();
        d.ZoneTop = d.Y1 - 0.5 * kDividerZoneHeight;
        d.Visible = true;
    }
}
} // namespace sondrix
