#pragma once
// Printing of the CPT graph: one page with the charts as they are on the
// screen, stretched over the height of the page (CPTGraph::LPrint), or the
// sounding to a depth scale over several pages, each showing one depth
// interval and labelled "p/N" (CPTGraph::PrintScaled). Both draw with the
// window's own axes and charts, switched from the window's drawing to the
// printer and back (graphs/cpt_graph.h).
//
// The page plan of a scaled print and the page geometry are plain numbers,
// worked out here for the printing and for the dialog that checks its
// values before printing (graphs/print_scaled.h).

#include "core/core_state.h"

#include <functional>
#include <string>
#include <vector>

namespace sondrix {

class InfoForm;
class Surface;

inline constexpr const char* kPrintingPageStatus = "Printing page: ";
inline constexpr const char* kNoPageToPrint = "There is no page to print: the depth per page gives none.";
inline constexpr const char* kPageLabelFont = "Arial";
inline constexpr int kPageLabelFontSize = 10;
// The line width of the curves on paper, in printer dots.
inline constexpr int kPrintedCurveWidth = 3;
// The header stands this far from the page's left and top edges.
inline constexpr int kGraphHeaderOffset = 1440;

// One page of a scaled print: its number p of N and the depths at its top
// and bottom edge, in the sounding's depth unit.
struct ScaledPage {
    int number = 1;
    int count = 1;
    double top = 0;
    double bottom = 0;
    // "p/N".
    std::string Label() const;
    // The status text while it prints: "Printing page: p/N" and p dots.
    std::string StatusText() const;
};

// What a scaled print covers: the range the depth axis shows (top and
// bottom depth) and the depths of the shallowest and deepest reading.
struct ScaledPrintRange {
    double shownTop = 0;
    double shownBottom = 0;
    double firstReading = 0;
    double lastReading = 0;
};

// The pages for depthPerPage of depth a page. The shown range gives
// CLng((bottom - top) / D + 0.4999) pages from its top down. The full data
// set (allData) starts at the whole multiple of D at or above the shallowest
// reading and takes as many pages as it needs to reach the deepest one, at
// least one. Empty when the values give no page: D not above 0, a range
// that rounds to no page, counts beyond a long.
std::vector<ScaledPage> PlanScaledPages(double depthPerPage, bool allData, const ScaledPrintRange& range);

// Where the page label of a scaled page stands: right-aligned at the right
// margin, at the top margin.
struct PageLabelPlace {
    double x = 0;
    double y = 0;
};
PageLabelPlace PlacePageLabel(double pageWidth, double labelWidth, double rightMargin, double topMargin);

// The depth axis on paper: as long as the page allows below the header, and
// its lower end.
struct PrintedDepthAxis {
    double length = 0;
    double y = 0;
};
PrintedDepthAxis PrintedDepthAxisFor(double pageHeight, double chartsTop, double headerHeight, double topMargin,
                                     double bottomMargin);
// The top edge of the charts on paper (the x axes' line): below the header.
double PrintedChartsTop(double chartsTop, double headerHeight, double topMargin);
// A screen font size (a cell height in screen pixels) for the printer:
// scaled by the screen's twips per pixel over the printer's, to the nearest
// whole dot.
int PrinterFontSize(int screenSize, double screenTwipsPerPixel, double printerTwipsPerPixel);

// What a print of the graph needs besides the graph: the printer, the test
// information for the header, the printer fonts, and the printer's say on
// the document.
struct GraphPrintJob {
    Surface& printer;
    const InfoForm& info;
    PrinterFontsRecord fonts;
    // True when the document cannot be printed (it could not be started,
    // or a page could not be made). May be empty: never.
    std::function<bool()> failed;
    // Throws the open document away, so that nothing half printed goes
    // out. May be empty: the document is ended instead.
    std::function<void()> abort;
    // Why the document failed, for the user. May be empty: no printer or
    // file to print to.
    std::function<std::string()> failure;
};

// What a print came to.
enum class GraphPrintOutcome { Printed, Refused, Failed };

} // namespace sondrix
