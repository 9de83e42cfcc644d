// The CPT graph's comments: labels placed with the comment tool, edited in
// place and dragged, each stored as a fraction of the drawing in its slot.
#include "graphs/cpt_graph.h"

#include "core/data.h"
#include "base/number_text.h"
#include "results/result_form.h"

namespace sondrix {

namespace {

// Strips only leading and trailing spaces, not tabs or other whitespace, so "  ab " gives "ab"
// (first 2, last 3, length 2). A text of nothing but spaces gives an empty string, which is how
// EditorEnter tells an empty comment.
std::string Trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

double PlainCommentMetrics::TextWidth(const std::string& text)
{
    // Estimates width at 90 twips per print column, so the single "W" that the editor adds for
    // room measures 90.
    return 90.0 * static_cast<double>(PrintColumns(text));
}

double CPTGraph::CommentWidth(int i) const { return metrics_->TextWidth(Comment(i).Caption); }
double CPTGraph::CommentHeight() const { return metrics_->LabelHeight(); }
double CPTGraph::EditorHeight() const { return metrics_->EditorHeight(); }

void CPTGraph::MouseDownAt(double x, double y)
{
    // The point pressed on the background is kept for NewComment and ClickProfile, which place a
    // new comment or divider there.
    clickX_ = x;
    clickY_ = y;
}

// The position is kept as fractions of the drawing's size, so RestoreCommentsAndDividers can
// multiply it back for any window size. A data-only graph stores to the sounding. Otherwise the
// note goes to the profile object, and nothing is stored when there is none.
void CPTGraph::StoreNote(int i)
{
    const CommentLabel& label = comments_[Slot(i)];
    Annotation note;
    note.X = static_cast<float>(Fraction(label.Left, backgroundWidth_));
    note.Y = static_cast<float>(Fraction(label.Top, backgroundHeight_));
    note.Comment = label.Caption;
    if (dataOnly_)
        in_.sounding.SetNote(i, note);
    else if (profileObject_)
        profileObject_->Note(i, note);
}

void CPTGraph::ClearSelection()
{
    // Slot 0 means no divider is selected, since slots count from 1.
    if (selectedDivider_ == 0)
        return;
    handles_[0].Visible = false;
    handles_[1].Visible = false;
    selectedDivider_ = 0;
}

void CPTGraph::NewComment()
{
    // Only the comment tool opens an editor. The label is centred on the click height: a click at
    // 1000 with a 200-twip label gives Top 900.
    if (tools_[kCommentTool].Value()) {
        const int i = FreeSlot(comments_);
        CommentLabel& label = comments_[Slot(i)];
        label.Left = clickX_;
        label.Top = clickY_ - 0.5 * metrics_->LabelHeight();
        editor_.Left = clickX_;
        editor_.Top = clickY_ - 0.5 * metrics_->EditorHeight();
        editor_.Tag = i;
        editor_.Text.clear();
        editor_.Width = metrics_->TextWidth("W");
        editor_.Visible = true;
        editor_.SelectAll = false;
        focus_ = FocusRequest::Editor;
        label.Visible = true;
        // The note is stored without its text until Enter commits it.
        Annotation note;
        note.X = static_cast<float>(Fraction(label.Left, backgroundWidth_));
        note.Y = static_cast<float>(Fraction(label.Top, backgroundHeight_));
        // With no profile object this stores to the sounding even when the graph is not data-only,
        // unlike StoreNote.
        if (profileObject_ && !dataOnly_)
            profileObject_->Note(i, note);
        else
            in_.sounding.SetNote(i, note);
    }
    // Every background click drops a divider selection, whichever tool is active.
    ClearSelection();
    Changed();
}

void CPTGraph::ClickComment(int i)
{
    const CommentLabel& label = comments_[Slot(i)];
    editor_.Tag = i;
    editor_.Left = label.Left;
    editor_.Top = label.Top;
    // One "N" of spare width leaves room to type. SelectAll makes the first keystroke replace the
    // whole caption.
    editor_.Width = CommentWidth(i) + metrics_->TextWidth("N");
    editor_.Text = label.Caption;
    editor_.Visible = true;
    editor_.SelectAll = true;
    focus_ = FocusRequest::Editor;
    Changed();
}

void CPTGraph::EditorTextChanged(const std::string& text)
{
    editor_.Text = text;
    editor_.Width = metrics_->TextWidth(text + "W");
    Changed();
}

void CPTGraph::EditorEnter(const std::string& text)
{
    editor_.Text = text;
    const int i = editor_.Tag;
    // A Tag outside 1..kSlots updates no label, but the editor is still hidden.
    if (i >= 1 && i <= kSlots) {
        CommentLabel& label = comments_[Slot(i)];
        // A blank text hides the label and stores a note with an empty Comment, which
        // RestoreCommentsAndDividers then skips.
        if (!Trimmed(text).empty()) {
            label.Caption = text;
            label.Visible = true;
        } else {
            label.Caption.clear();
            label.Visible = false;
        }
        StoreNote(i);
    }
    editor_.Visible = false;
    editor_.SelectAll = false;
    editor_.Width = metrics_->TextWidth(text + "W");
    Changed();
}

void CPTGraph::CommentMouseDown(int i, double x, double y)
{
    const CommentLabel& label = comments_[Slot(i)];
    grabX_ = x;
    grabY_ = y;
    // The press is relative to the label, so the label's corner is added to give a point on the
    // drawing.
    clickX_ = label.Left + x;
    clickY_ = label.Top + y;
}

void CPTGraph::DropComment(int i, double x, double y)
{
    CommentLabel& label = comments_[Slot(i)];
    // Subtracting the grab offset keeps the same point of the label under the pointer. Grabbed at
    // (40, 10) and dropped at (500, 300), the label lands at Left 460, Top 290.
    label.Left = x - grabX_;
    label.Top = y - grabY_;
    StoreNote(i);
    Changed();
}
} // namespace sondrix
