/*
 * Sizes a group of threads by piece count and runs one shared job on all of them, the calling
 * thread included, joining every helper that started.
 */
#include "base/work_on_threads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace sondrix {

unsigned ThreadsFor(std::size_t parts)
{
    // hardware_concurrency may report 0; this counts that as one.
    const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min(machine, parts)));
}

void WorkOnThreads(unsigned threads, const std::function<void()>& work)
{
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // A refused thread stops further starts, and the threads already started still share
            // the work.
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace sondrix
