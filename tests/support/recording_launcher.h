#pragma once
// A process launcher that starts nothing and records each start it was asked for.
#include "base/process_launcher.h"

#include <string>
#include <vector>

namespace dw::test {

class RecordingLauncher : public TProcessLauncher {
public:
    struct Start_ {
        std::string Program;
        std::vector<std::string> Args;
        std::string WorkDir;
    };
    std::vector<Start_> Starts;
    TStartResult Answer{true, {}}; // what each start answers

    TStartResult Start(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir) override {
        Starts.push_back({program, args, workDir});
        return Answer;
    }
};

} // namespace dw::test
