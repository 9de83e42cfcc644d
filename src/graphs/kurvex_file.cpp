/*
 * Lays out a KurvexDocument as Kurvex file text and writes it to disk. RecordWriter builds records
 * one at a time, quoting strings and formatting numbers, and KurvexText calls it in the file's
 * fixed order: header, axes, titles, axis pairs, curve records, column records, then one data
 * block per curve. KurvexSaveRequest describes the save dialog, and WriteKurvexFile writes the
 * text atomically.
 */
#include "graphs/kurvex_file.h"

#include "base/number_text.h"
#include "core/text_files.h"

#include <cmath>

namespace sondrix {

namespace {

constexpr const char* kEndOfLine = "\r\n";
// The third number of a curve record: which x axis the curve belongs to.
constexpr int kFirstXAxis = -1;
constexpr int kSecondXAxis = 0;

// Accumulates the file text; Take hands it over when done.
class RecordWriter {
public:
    // One record: the items given, separated by commas.
    template <typename... Items>
    void Record(const Items&... items)
    {
        // The flag is shared by all items of one record, so a comma goes before every item but the
        // first.
        bool first = true;
        (Item(items, first), ...);
        text_ += kEndOfLine;
    }
    void EmptyLine() { text_ += kEndOfLine; }
    std::string Take() { return std::move(text_); }

private:
    void Separator(bool& first)
    {
        if (!first)
            text_ += ',';
        first = false;
    }
    void Item(const std::string& s, bool& first)
    {
        Separator(first);
        text_ += '"';
        text_ += s;
        text_ += '"';
    }
    // String literals are routed to the quoted string form instead of converting to another
    // overload.
    void Item(const char* s, bool& first) { Item(std::string(s), first); }
    void Item(int v, bool& first)
    {
        Separator(first);
        text_ += std::to_string(v);
    }
    // Doubles are written through single precision, so 0.1 prints as a float's text, not a
    // double's.
    void Item(double v, bool& first)
    {
        Separator(first);
        text_ += NumTextLeadingZero(static_cast<float>(v));
    }

    std::string text_;
};

void AxisLines(RecordWriter& w, const KurvexAxis& axis)
{
    w.Record(axis.start);
    w.Record(axis.end);
    w.Record(axis.majorStep);
    w.Record(axis.minorStep);
}

bool Writable(const KurvexPoint& p)
{
    // The test is made after narrowing to float, so a depth of 1e300 becomes infinite and is left
    // out as well.
    return std::isfinite(static_cast<float>(p.depth)) && std::isfinite(static_cast<float>(p.value));
}

} // namespace

std::string KurvexText(const KurvexDocument& d)
{
    RecordWriter w;
    const int curves = static_cast<int>(d.curves.size());
    w.Record("KURVEX 2.0");
    w.Record(curves);
    w.Record(d.header[0]);
    // An empty record follows the first header line, before the other three.
    w.Record("");
    for (std::size_t i = 1; i < d.header.size(); ++i)
        w.Record(d.header[i]);
    for (int flag : d.layoutFlags)
        w.Record(flag);
    AxisLines(w, d.x1);
    AxisLines(w, d.y1);
    AxisLines(w, d.x2);
    AxisLines(w, d.y2);
    w.Record(0, 0, 0, 0);
    w.Record(4, 1, 1, 1, 1, 1);
    w.Record(d.x1Title);
    w.Record(d.y1Title);
    w.Record(d.x2Title);
    w.Record(d.y2Title);
    for (int i = 0; i < 4; ++i)
        w.Record("");
    for (const auto& pair : d.axisPairs)
        w.Record(pair.first, pair.second);

    for (int k = 1; k <= curves; ++k) {
        const KurvexCurve& c = d.curves[static_cast<std::size_t>(k - 1)];
        // Curves are numbered from 1, and the third item selects the x axis with the constants
        // defined above.
        w.Record(k, "Graph " + std::to_string(k), c.onFirstXAxis ? kFirstXAxis : kSecondXAxis, -1, 0, 0, 1,
                 c.colour, 1, 0);
    }
    for (const KurvexCurve& c : d.curves) {
        w.Record(c.depthColumn.id, c.depthColumn.name, "(" + c.depthColumn.unit + ")", 2);
        w.Record(c.valueColumn.id, c.valueColumn.name, "(" + c.valueColumn.unit + ")", 2);
    }
    for (int k = 1; k <= curves; ++k) {
        const KurvexCurve& c = d.curves[static_cast<std::size_t>(k - 1)];
        int written = 0;
        // The count is taken first because the block's record gives it before the points. Both
        // passes use the same Writable test, so the count matches the lines written.
        for (const KurvexPoint& p : c.points)
            if (Writable(p))
                ++written;
        w.Record(k, written, c.depthColumn.id, c.valueColumn.id);
        for (const KurvexPoint& p : c.points)
            if (Writable(p))
                w.Record(p.depth, p.value);
    }
    for (int i = 0; i < 4; ++i)
        w.EmptyLine();
    return w.Take();
}

FileChoiceRequest KurvexSaveRequest(const std::string& fileName)
{
    FileChoiceRequest r;
    r.title = kKurvexDialogTitle;
    r.filter = kKurvexFilter;
    r.fileName = fileName;
    // The dialog asks before replacing an existing file.
    r.askBeforeOverwrite = true;
    return r;
}

void WriteKurvexFile(const std::string& path, const KurvexDocument& document)
{
    WriteFileAtomically(path, KurvexText(document));
}

} // namespace sondrix
