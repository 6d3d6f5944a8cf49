#pragma once

#include <cstddef>
#include <functional>

// Shares out work on `items` pieces: part(first, end) runs for consecutive
// ranges of `perPart` pieces (the last may be shorter), taken in turn by the
// calling thread and a few threads of a pool of its own (one a core at most,
// eight at most); returns when all have ended. An exception of a part is
// thrown then, that of the first range that threw, so that a failure is the
// one a single pass would have met first. For work already off the UI thread;
// each range must touch pieces of its own.
void inParts(std::size_t items,
             std::size_t perPart,
             const std::function<void(std::size_t first, std::size_t end)>& part);
