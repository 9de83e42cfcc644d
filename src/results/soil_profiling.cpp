/*
 * Runs the two soil profilings and resets both dialogs' boxes. Each run has a chart step before
 * the profiling: RunEslami loads its chart in one call, while RunRobertson locates "Robrtsn.dta"
 * and then loads it. A step that fails returns its message as a refused outcome before
 * RunEslamiProfile or RunRobertsonProfile is reached, so the results window and the summary stay
 * as they were.
 */
#include "results/soil_profiling.h"

#include "results/eslami_profile.h"
#include "results/robertson_profile.h"

namespace sondrix {

void SoilProfiling::ForgetProjectInputs()
{
    // The boxes only: the water-table follower that start-up attached stays.
    const auto forget = [](ProfilePoints& points, const ProfilePoints& fresh) {
        points.FactorText = fresh.FactorText;
        points.GwtText = fresh.GwtText;
        points.SlidingText = fresh.SlidingText;
    };
    // Default-constructed parameter sets supply the fresh box texts; only the text members are
    // copied over.
    const ProfileParam eslami;
    forget(Eslami, eslami);
    const RobertsonParam robertson;
    forget(Robertson, robertson);
    // The unit weight box exists only in the Robertson dialog, so it is copied outside the shared
    // lambda.
    Robertson.DensityText = robertson.DensityText;
}

ProfileOutcome SoilProfiling::RunEslami(const Data& data, bool metric, ResultForm& window, SummaryClass& summary,
                                        ProfileRunHost& host)
{
    const ChartStep step = eslamiChart_.LoadChart(host);
    if (!step)
        return ProfileOutcome::Refused(step.message);
    RunEslamiProfile({data, Eslami.Points(), Eslami.Step(), metric}, eslamiChart_.SharedChart(), window, summary, host);
    return ProfileOutcome::Done();
}

ProfileOutcome SoilProfiling::RunRobertson(const Data& data, bool metric, ResultForm& window,
                                           SummaryClass& summary, ProfileRunHost& host)
{
    ChartStep step = robertsonChart_.Locate(host);
    // Load is tried only when Locate succeeded; a failure of either leaves step false, carrying
    // its message.
    if (step)
        step = robertsonChart_.Load();
    if (!step)
        return ProfileOutcome::Refused(step.message);
    // The chart goes in shared, so the row lambda inside the run can hold it for the rows read
    // again.
    RunRobertsonProfile({data, Robertson.Points(), Robertson.Step(), metric}, Robertson.Density(metric),
                        robertsonChart_.SharedChart(), window, summary, host);
    return ProfileOutcome::Done();
}

} // namespace sondrix
