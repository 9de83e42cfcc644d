#include "core/app_state.h"

namespace sondrix {
namespace {

// The one pointer behind App(); AppStateScope sets and restores it.
AppState* g_current = nullptr;

} // namespace

AppState::AppState() = default;

AppState::~AppState()
{
    // Parts may refer to each other and to the members: undo their creation
    // in reverse order while everything else still stands.
    parts_.clear();
    while (!partsInOrder_.empty())
        partsInOrder_.pop_back();
}

UiServices& AppState::RequireUi() const
{
    if (!Ui)
        throw std::logic_error("no user-interface services are installed");
    return *Ui;
}

void AppState::ApplyStartUpSettings()
{
    UnitWeight = 10.0f;
    CurrentSummary = &ProjectSummary;
    CurrentSummary->FillMethodTable();
    PrinterFonts.TitleFontName = "Arial";
    PrinterFonts.TitleFontSize = 16;
    PrinterFonts.LabelFontName = "Arial";
    PrinterFonts.LabelFontSize = 12;
}

AppState& App()
{
    if (!g_current)
        throw std::logic_error("the program's shared state is not installed");
    return *g_current;
}

bool HasApp() { return g_current != nullptr; }

AppStateScope::AppStateScope() : state_(std::make_unique<AppState>()), previous_(g_current)
{
    g_current = state_.get();
}

AppStateScope::~AppStateScope()
{
    // Parts may still reach the state through App() while they are destroyed.
    state_.reset();
    g_current = previous_;
}

} // namespace sondrix
