/*
 * Checks that work split over a worker team gives the same result as doing it in sequence, and
 * that failures come back to the caller with no thread left over. MakeRun builds text whose size
 * and content depend only on the run number, so Expected can make the reference on one thread and
 * any lost, repeated or misplaced run shows up as a difference. Thread counts are compared only
 * after the team's scope has ended.
 */
#include "levelio/row_runs.h"
#include "levelio/text_rows.h"

#include "support/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace dw;

namespace {

// Run r is r+1 lines of its own number, some of them longer than the buffer they start in.
void MakeRun(std::size_t r, TTextOut& out) {
    const std::string line = std::to_string(r) + std::string(r % 7 == 0 ? 3000 : 10, '.');
    // The line count wraps at 13: run 12 has 13 lines, run 13 has one again. Run 7 has 8 lines of
    // 3001 characters, far beyond a 64-byte start.
    for (std::size_t k = 0; k <= r % 13; ++k) {
        TTextRow o(out, line.size() + 2);
        o << line;
        o.End();
    }
}

std::string Expected(std::size_t count) {
    std::string all;
    for (std::size_t r = 0; r < count; ++r) {
        TTextOut out(16);
        MakeRun(r, out);
        all += out.Text();
    }
    return all;
}

} // namespace

TEST(MakeRunsInOrder, HandsEveryRunOnInOrderOnTheCallingThread) {
    const long threadsBefore = test::ThreadCount();
    const std::size_t count = 200;
    const std::string want = Expected(count);
    // One thread means a team with no workers, as the caller counts as one; 300 is more threads
    // than there are runs.
    for (unsigned threads : {1u, 2u, 3u, 8u, 300u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        std::string got;
        std::vector<std::size_t> order;
        const auto caller = std::this_thread::get_id();
        bool elsewhere = false;
        {
            TWorkerTeam team(threads);
            EXPECT_EQ(team.Workers(), threads - 1);
            MakeRunsInOrder(team, count, 64, MakeRun, [&](std::size_t r, std::string_view text) {
                order.push_back(r);
                // Sticky, so a single call on another thread is enough to fail the check below.
                elsewhere |= std::this_thread::get_id() != caller;
                got += text;
            });
        }
        EXPECT_TRUE(got == want);
        // Must stop here on a mismatch, or the loop below could index past the end.
        ASSERT_EQ(order.size(), count);
        for (std::size_t r = 0; r < count; ++r) ASSERT_EQ(order[r], r);
        EXPECT_FALSE(elsewhere);
        EXPECT_TRUE(test::ThreadsBackTo(threadsBefore));
    }
}

// A failure on either side stops the rest, reaches the caller as it was raised, and leaves no
// worker running.
TEST(MakeRunsInOrder, AFailureStopsEveryWorkerAndReachesTheCaller) {
    struct TCase {
        const char* What;
        bool InMake;
        std::size_t At;
    };
    const long threadsBefore = test::ThreadCount();
    for (const TCase& c : {TCase{"make", true, 0}, TCase{"make", true, 37}, TCase{"put", false, 0},
                           TCase{"put", false, 37}, TCase{"make", true, 199}}) {
        for (unsigned threads : {1u, 4u}) {
            SCOPED_TRACE(std::string(c.What) + " at " + std::to_string(c.At) + ", threads " + std::to_string(threads));
            std::size_t put = 0;
            try {
                // Declared inside the try, so unwinding destroys the team before the handler and
                // the thread count run.
                TWorkerTeam team(threads);
                MakeRunsInOrder(
                    team, 200, 64,
                    [&](std::size_t r, TTextOut& out) {
                        if (c.InMake && r == c.At) throw std::runtime_error("make " + std::to_string(r));
                        MakeRun(r, out);
                    },
                    [&](std::size_t r, std::string_view) {
                        if (!c.InMake && r == c.At) throw std::runtime_error("put " + std::to_string(r));
                        // Counts the runs handed on and checks their order; a put that throws is
                        // not counted, so failing at 37 leaves 37.
                        EXPECT_EQ(r, put++);
                    });
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), std::string(c.What) + " " + std::to_string(c.At));
            }
            // An upper bound, since a failed make may end the work before all earlier runs are
            // handed on.
            EXPECT_LE(put, c.At); // nothing after the failed run is handed on
            EXPECT_TRUE(test::ThreadsBackTo(threadsBefore));
        }
    }
}

TEST(RunEach, DoesEachItemOnceAndRaisesAFailureOnceEveryThreadIsDone) {
    const long threadsBefore = test::ThreadCount();
    for (unsigned threads : {1u, 4u, 50u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        TWorkerTeam team(threads);
        std::vector<std::atomic<int>> done(40);
        RunEach(team, done.size(), [&](std::size_t i) { ++done[i]; });
        for (const auto& d : done) EXPECT_EQ(d.load(), 1);

        std::atomic<int> started{0};
        try {
            RunEach(team, 40, [&](std::size_t i) {
                ++started;
                if (i == 7) throw std::runtime_error("item 7");
            });
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 7");
        }
        // One thread takes items 0 to 7 and stops; with more, the number started depends on
        // timing.
        if (threads == 1) EXPECT_EQ(started.load(), 8); // none after the failure
        // The same team takes the next task.
        RunEach(team, done.size(), [&](std::size_t i) { --done[i]; });
        // Back from 1 to 0, so the task after a failure also did each item once.
        for (const auto& d : done) EXPECT_EQ(d.load(), 0);
    }
    EXPECT_TRUE(test::ThreadsBackTo(threadsBefore));
}
