#pragma once
// The long-lived state of the pile capacity methods: the layer tables of the
// four soil layer windows, the parameters of the method dialogs, and the
// guard that lets one run go at a time.
// Start-up creates one PilesState and hands it to the code that needs it;
// the windows over these models are made when they are shown.

#include "core/unit_system.h"
#include "piles/dutch_parameters.h"
#include "piles/eslami_parameters.h"
#include "piles/lcpc_parameters.h"
#include "piles/meytum_pile.h"
#include "piles/pile_run.h"
#include "piles/schmertman_parameters.h"
#include "piles/soil_layers.h"
#include "results/chart_source.h"

#include <initializer_list>

namespace sondrix {

class PilesState {
public:
    // The layer windows start in the program's unit system.
    explicit PilesState(UnitSystem units = UnitSystem::Metric)
        : soilPile(units), soilEuro(units), soilLCPC(units), soilSchmer(units)
    {
    }
    PilesState(const PilesState&) = delete;
    PilesState& operator=(const PilesState&) = delete;

    SoilPile soilPile;     // Eslami-Fellenius, without sleeve friction
    SoilEuro soilEuro;     // Dutch
    SoilLCPC soilLCPC;     // LCPC
    SoilSchmer soilSchmer; // Schmertmann

    // The method dialogs' parameters.
    Dutch dutch;
    LCPC lcpc;
    MeyTumPile meyTum; // Meyerhof's parameters and the method of the shared run
    TumayParameters tumay;
    Schmertman schmertman;
    Sondrix sondrix; // Eslami-Fellenius

    ChartSource eslamiChart{kEslamiChartFile}; // read at the method's first run

    PileRunGuard runGuard;

    // A project starts from what a fresh program has: every method
    // parameter as its dialog designs it, and each layer window as it loads,
    // in the unit system given (File > New, an open before the file is read).
    void ForgetProjectInputs(UnitSystem units)
    {
        soilPile = SoilPile(units);
        soilEuro = SoilEuro(units);
        soilLCPC = SoilLCPC(units);
        soilSchmer = SoilSchmer(units);
        for (MethodParameters* parameters : std::initializer_list<MethodParameters*>{
                 &dutch, &lcpc, &meyTum.meyerhof, &tumay, &schmertman, &sondrix})
            parameters->Unload();
    }

    SoilLayerModel& LayerWindow(SoilLayerKind kind)
    {
        switch (kind) {
        case SoilLayerKind::Pile:
            return soilPile;
        case SoilLayerKind::Euro:
            return soilEuro;
        case SoilLayerKind::LCPC:
            return soilLCPC;
        case SoilLayerKind::Schmer:
            break;
        }
        return soilSchmer;
    }
};

} // namespace sondrix
