#pragma once
// The Meyerhof and the Tumay pile methods. They share one run: the dialog
// that proceeds (or the results window that recomputes) names the method in
// MeyTumMethod, and that name decides which law, window and summary entry the
// run fills. Neither reads soil layers: Meyerhof takes every reading as sand,
// Tumay's shaft follows fs alone.

#include "piles/method_parameters.h"
#include "piles/pile_run.h"

#include <memory>
#include <optional>
#include <string>

namespace sondrix {

// The Meyerhof dialog's values.
class MeyerhofParameters : public MethodParameters {
public:
    // 1 loose, 2 medium, 3 dense sand; 0 when none is chosen.
    int SoilCondition = 0;
    // The installation list's index: 0 driven, 1 bored, -1 none (which
    // counts as bored).
    int Bored = -1;
    // The penetration into the dense layer as a multiple of 10 b.
    float Penetration = 1;

    bool IsBored() const { return Bored != 0; }

    const char* Section() const override { return "Pile/Meyerhoff:parameters"; }
    void SaveTo(IniFile& ini, const std::string& fileName) const override;
    bool LoadFrom(IniFile& ini, const std::string& fileName, bool fromThisWriter = true) override;
    void RestoreDefaults() override;
};

// The Tumay method has no parameters of its own.
class TumayParameters : public MethodParameters {
public:
    const char* Section() const override { return nullptr; }
    void SaveTo(IniFile&, const std::string&) const override {}
    bool LoadFrom(IniFile&, const std::string&, bool = true) override { return true; }
    void RestoreDefaults() override {}
};

class MeyerhofMethod : public PileMethod {
public:
    explicit MeyerhofMethod(const MeyerhofParameters& parameters) : parameters_(parameters) {}

    const PileMethodInfo& Info() const override;
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    std::optional<std::string> Prepare(PileRun& run) override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<MeyerhofMethod>(*this); }

    // The width factor: 1 up to 0.5 m, ((b + 0.5)/(2 b))^n above.
    static double WidthFactor(double b, int soilCondition);

private:
    const MeyerhofParameters& parameters_;
    // What the run read of the dialog.
    bool bored_ = false;
};

class TumayMethod : public PileMethod {
public:
    const PileMethodInfo& Info() const override;
    ToeZoneSpec ToeZone(const PileGeometry& pile) const override;
    ToeResult Toe(PileRun& run) override;
    ShaftTableSpec ShaftTable(const PileRun& run) const override;
    ShaftStep ShaftLaw(PileRun& run, const ShaftPoint& point) override;
    bool ShaftRow(const PileRun& run, const ShaftPoint& point, const ShaftStep& step, double RsKN,
                  ShaftRowWriter& out) const override;
    std::unique_ptr<PileMethod> Clone() const override { return std::make_unique<TumayMethod>(*this); }

    // K = 0.5 + 9.5 × exp(-90 fs), fs in MPa.
    static double ShaftFactor(double fsMPa);

private:
    // exp(-90 fs) of the reading the law last took: its row shows it and
    // the K made from it, so each reading takes one exponential.
    double decay_ = 0;
};

// The shared run: "Meyerhof" or "Tumay" in MeyTumMethod.
struct MeyTumPile {
    std::string MeyTumMethod;
    MeyerhofParameters meyerhof;

    RunOutcome RunAnalysis(const PileRunInputs& inputs, const PileRunSinks& sinks, PileRunHost& host,
                           PileRunGuard& guard);
};

} // namespace sondrix
