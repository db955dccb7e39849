#pragma once
// The threads of the test process, to show that work on several threads leaves none behind.
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace dw::test {

inline long ThreadCount() {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

// Whether the process is back to n threads within five seconds: a joined thread can stay listed for
// a moment after its join returns.
inline bool ThreadsBackTo(long n) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() != n) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace dw::test
