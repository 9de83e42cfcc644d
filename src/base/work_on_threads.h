#pragma once
// Long work shared out over the machine's threads.

#include <cstddef>
#include <functional>

namespace sondrix {

// The threads worth starting for work in `parts` pieces: the machine's, and
// no more than one a piece.
unsigned ThreadsFor(std::size_t parts);

// Runs `work` on this thread and at once on `threads` - 1 others, and
// returns when every one has returned. The calls share the work out among
// themselves (a counter of the next piece, say), so a thread that the system
// refuses only leaves more to the others. `work` must not throw.
void WorkOnThreads(unsigned threads, const std::function<void()>& work);

} // namespace sondrix
