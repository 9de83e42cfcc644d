/*
 * Builds and writes the Kurvex export of a CPT sounding. CPTKurvexDocument fills a KurvexDocument
 * with the test information's header lines, axes sized from the sounding's maxima in the chosen
 * unit system, and four curves (qc, fs, Rf, u) sampled at every index of the sounding.
 * ExportCPTKurvex refuses an empty sounding, asks the FileChooser for a path, and hands the
 * document to WriteKurvexFile, reporting any thrown error through UiServices.
 */
#include "graphs/cpt_kurvex.h"

#include "core/data.h"
#include "core/info_form.h"
#include "base/ui_services.h"

#include <algorithm>
#include <exception>

namespace sondrix {

namespace {

struct ExportUnits {
    std::string depth, qc, fs, u;
};

// Only the metric flag chooses the unit texts; each text is passed to the Data accessors, which
// return values in that unit.
ExportUnits UnitsFor(bool metric)
{
    if (metric)
        return {"m", "MPa", "KPa", "KPa"};
    return {"ft", "ksi", "psi", "psi"};
}

// Splits 0..end into five equal divisions, with the minor step the same as the major: an end of 25
// gives steps of 5.
KurvexAxis FifthSteps(double end) { return {0, end, end / 5, end / 5}; }

} // namespace

KurvexDocument CPTKurvexDocument(const Data& sounding, const InfoForm& info, bool metric)
{
    const ExportUnits u = UnitsFor(metric);
    KurvexDocument d;
    for (int i = 0; i < InfoForm::kHeaderLineCount; ++i)
        d.header[static_cast<std::size_t>(i)] = info.InfoLine(i);
    d.layoutFlags = {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    // qc and fs share the first x axis, each number in its own unit.
    const float m = std::max(sounding.Maxqc(u.qc), sounding.Maxfs(u.fs));
    const float depth = sounding.MaxDepth(u.depth);
    const float rf = sounding.MaxRf();
    d.x1 = FifthSteps(m);
    d.y1 = FifthSteps(depth);
    // Rf values are plotted as percent, so the fraction from MaxRf is scaled by 100 and split in
    // fifths: a maximum of 0.05 gives an axis to 5 with steps of 1.
    d.x2 = {0, 100 * rf, 20 * rf, 20 * rf};
    d.y2 = d.y1;
    d.x1Title = "qc (" + u.qc + "), fs (" + u.fs + "), u (" + u.u + ")";
    d.y1Title = "Depth (" + u.depth + ")";
    d.x2Title = "Rf (%)";
    d.y2Title = d.y1Title;
    for (std::size_t i = 0; i < d.axisPairs.size(); ++i)
        d.axisPairs[i] = i < 4 ? std::pair<int, int>{-1, -1} : std::pair<int, int>{0, 0};

    struct CurveSpec {
        bool first;
        int colour;
        int column;
        const char* name;
        std::string unit;
    };
    const CurveSpec specs[] = {
        {true, 12, 2, "qc", u.qc},
        {true, 2, 4, "fs", u.fs},
        {false, 3, 6, "Rf", "%"},
        {true, 9, 8, "u", u.u},
    };
    const int32_t lb = sounding.LBnd();
    // An empty sounding gets an upper bound below the lower one, so the sampling loop below adds
    // no points.
    const int32_t ub = sounding.Uninitialized() ? lb - 1 : sounding.UBnd();
    for (std::size_t k = 0; k < 4; ++k) {
        KurvexCurve c;
        c.onFirstXAxis = specs[k].first;
        c.colour = specs[k].colour;
        c.depthColumn = {1, "Depth", u.depth};
        c.valueColumn = {specs[k].column, specs[k].name, specs[k].unit};
        // Every curve takes one point per index from LBnd to UBnd inclusive, in index order, with
        // the depth in the chosen depth unit.
        for (int32_t i = lb; i <= ub; ++i) {
            float value = 0;
            switch (k) {
            case 0: value = sounding.qc(i, u.qc); break;
            case 1: value = sounding.fs(i, u.fs); break;
            // Scaled by 100 to match the percent scale of the second x axis.
            case 2: value = sounding.Rf(i) * 100; break;
            default: value = sounding.u2(i, u.u); break;
            }
            c.points.push_back({sounding.depth(i, u.depth), value});
        }
        d.curves.push_back(std::move(c));
    }
    return d;
}

bool ExportCPTKurvex(const Data& sounding, const InfoForm& info, bool metric, const FileChooser& choose,
                     UiServices& ui)
{
    if (sounding.Uninitialized()) {
        ui.Message(kNoDataToExport, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // With no chooser there is no dialog to show, so nothing is written and no message is given.
    if (!choose)
        return false;
    const std::optional<std::string> path = choose(KurvexSaveRequest(kCPTKurvexFileName));
    if (!path || path->empty())
        return false;
    // A thrown error's text is shown to the user, and the export then reports false.
    try {
        WriteKurvexFile(*path, CPTKurvexDocument(sounding, info, metric));
    } catch (const std::exception& e) {
        ui.Message(e.what(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace sondrix
