#pragma once
// Stops a file replacement at its nth step: by throwing (a failed step) or, in a forked child,
// by ending the process there (a kill).
#include "base/atomic_file.h"
#include "base/errors.h"

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace dw::test {

class TStepAt : public TFileSteps {
public:
    enum class How { Fail, Kill };
    TStepAt(int n, How how) : FN(n), FHow(how) {}
    void Before(const char* step, const std::string&) override {
        if (FSeen++ != FN) return;
        if (FHow == How::Kill) _exit(0);
        throw EInOutError(std::string("injected failure at ") + step);
    }
    bool Reached() const { return FSeen > FN; }

private:
    int FN;
    How FHow;
    int FSeen = 0;
};

// Runs body in a child that is killed at step n. Answers false once body runs to its end
// without reaching step n, that is, when n is past the last step.
inline bool KilledAt(int n, const std::function<void(TFileSteps&)>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        TStepAt at(n, TStepAt::How::Kill);
        try {
            body(at);
        } catch (...) {
            _exit(2);
        }
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (rc != 0 && rc != 3) throw EDwError("the child failed before its step: " + std::to_string(rc));
    return rc == 0;
}

// Runs body failing at step n; answers false once n is past the last step (body succeeded).
inline bool FailedAt(int n, const std::function<void(TFileSteps&)>& body) {
    TStepAt at(n, TStepAt::How::Fail);
    try {
        body(at);
    } catch (const EInOutError&) {
        if (at.Reached()) return true;
        throw;
    }
    return false;
}

} // namespace dw::test
