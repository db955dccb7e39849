#pragma once
// A text made in runs that several threads format at once while the calling thread hands them
// on strictly in order: the file is one stream, but its long parts do not depend on each other.
#include <cstddef>
#include <functional>
#include <string_view>

namespace dw {

class TTextOut;

// The threads worth using for work that scales with the machine: the processors this process
// may run on, at most max.
unsigned UsableThreads(unsigned max);

// Makes runs 0..count-1 by make(run, out) into a buffer of the run's own (out grows as needed
// and starts empty) and gives each to put(run, text) on the calling thread, in run order. With
// threads > 1 that many workers make the runs, at most two per worker waiting in memory; with
// fewer, the calling thread makes them itself. The first exception of make or put stops the
// rest and is raised here, once every worker has ended.
void MakeRunsInOrder(std::size_t count, unsigned threads, std::size_t capacity,
                     const std::function<void(std::size_t run, TTextOut& out)>& make,
                     const std::function<void(std::size_t run, std::string_view text)>& put);

// Calls work(i) for i in 0..count-1 on up to threads threads, the calling thread one of them.
// The first exception is raised here once every thread has ended; the rest are not started.
void RunEach(std::size_t count, unsigned threads, const std::function<void(std::size_t i)>& work);

} // namespace dw
