/*
 * Registers every pile method's dialogs and run with PilesUi at start-up from one table, and
 * checks at compile time that the table matches kPileMethods.
 */
#include "piles/ui/pile_methods.h"

#include "piles/pile_method_table.h"
#include "piles/ui/dutch_lcpc_commands.h"
#include "piles/ui/eslami_commands.h"
#include "piles/ui/meytum_schmertmann_commands.h"

#include <iterator>

namespace sondrix {
namespace {

struct MethodRegistration {
    AnalysisId id;
    void (*registerMethod)(PilesUi&);
};

// In the order start-up has always registered them.
constexpr MethodRegistration kRegistrations[] = {
    {AnalysisId::EslamiFelleniusPile, &RegisterEslamiMethod}, {AnalysisId::Dutch, &RegisterDutchMethod},
    {AnalysisId::LCPC, &RegisterLcpcMethod},                  {AnalysisId::Meyerhof, &RegisterMeyerhofMethod},
    {AnalysisId::Schmertmann, &RegisterSchmertmannMethod},    {AnalysisId::Tumay, &RegisterTumayMethod},
};

// Fails when the table's length differs from kPileMethodCount, or when any method of kPileMethods
// appears in it zero times or more than once.
constexpr bool RegistersEachPileMethodOnce()
{
    if (std::size(kRegistrations) != kPileMethodCount)
        return false;
    for (const PileMethodInfo& method : kPileMethods) {
        int found = 0;
        for (const MethodRegistration& r : kRegistrations)
            found += r.id == method.Id ? 1 : 0;
        if (found != 1)
            return false;
    }
    return true;
}
static_assert(RegistersEachPileMethodOnce(),
              "every pile method of kAnalyses registers its dialogs and run here, once");

} // namespace

void RegisterPileMethods(PilesUi& piles)
{
    for (const MethodRegistration& r : kRegistrations)
        r.registerMethod(piles);
}

} // namespace sondrix
