#pragma once
// A text made in runs that several threads format at once while the calling thread hands them
// on strictly in order: the file is one stream, but its long parts do not depend on each other.
#include "base/worker_team.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace dw {

class TTextOut;

// Makes runs 0..count-1 by make(run, out) into a buffer of the run's own (out grows as needed
// and starts empty) and gives each to put(run, text) on the calling thread, in run order. The
// team's workers make the runs, into two buffers more than there are workers; a team without
// workers leaves them to the calling thread. The first exception of make or put stops the rest
// and is raised here once the workers are done.
void MakeRunsInOrder(TWorkerTeam& team, std::size_t count, std::size_t capacity,
                     const std::function<void(std::size_t run, TTextOut& out)>& make,
                     const std::function<void(std::size_t run, std::string_view text)>& put);

} // namespace dw
