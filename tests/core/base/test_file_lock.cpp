/*
 * Checks that one writer at a time holds the lock on a file, between two lock objects in one
 * process, between processes, and when the file is replaced during the wait. A lock lasts as long
 * as its TFileLock object, so scopes decide when it is free again.
 */
#include "base/errors.h"
#include "base/file_lock.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace dw;
using namespace std::chrono_literals;

TEST(FileLock, ASecondWriterWaitsThenFailsNamingTheFileAndTheHolder) {
    test::TempDir dir;
    // The second path names a file that does not exist; it can be locked too, and the lock leaves
    // no file behind.
    for (const std::string& path : {dir.Write("x.lab", "x"), dir.Path("not_yet.lab")}) {
        TFileLock first(path);
        try {
            // The conflict arises inside one process, so the lock belongs to the object and the
            // holder named is this very process.
            TFileLock second(path, 100ms);
            ADD_FAILURE() << "both hold the lock on " << path;
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()),
                      path + ": in use by another writer (process " + std::to_string(getpid()) + "); try again later");
        }
    }
    // Released locks are free again, and no lock file is left.
    { TFileLock again(dir.Path("x.lab"), 0ms); }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"x.lab"});
}

TEST(FileLock, AKilledHolderNeverBlocks) {
    test::TempDir dir;
    std::string path = dir.Write("x.lab", "x");
    // The child writes a byte once it holds the lock; without that signal the parent could try
    // first and succeed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        TFileLock held(path);
        (void)!write(ready[1], "1", 1);
        // Keeps the lock held until SIGKILL, which runs no destructor.
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_THROW(TFileLock(path, 0ms), EInOutError);
    kill(pid, SIGKILL);
    // Waits until the child is really gone, so its lock has gone too.
    waitpid(pid, nullptr, 0);
    EXPECT_NO_THROW(TFileLock(path, 0ms));
    close(ready[0]);
    close(ready[1]);
}

TEST(FileLock, AWaiterLocksTheFileThatReplacedTheOneItWaitedFor) {
    test::TempDir dir;
    std::string path = dir.Write("x.lab", "old");
    std::atomic<bool> locked{false}, done{false};
    std::thread waiter;
    {
        TFileLock first(path);
        waiter = std::thread([&] {
            TFileLock mine(path, 5000ms);
            locked = true;
            while (!done) std::this_thread::sleep_for(1ms);
        });
        // Gives the waiter time to block on the old file before the rename.
        std::this_thread::sleep_for(50ms);
        // The first writer renames its new file in, then lets go.
        std::filesystem::rename(dir.Write("x.labnew", "new"), path);
    }
    while (!locked) std::this_thread::sleep_for(1ms);
    // Had the waiter kept the lock of the old file, the new one would be free.
    EXPECT_THROW(TFileLock(path, 0ms), EInOutError);
    // Must come before the join, as the waiter holds its lock until this is set.
    done = true;
    waiter.join();
}
