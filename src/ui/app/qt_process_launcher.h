#pragma once
// Starts the game detached through QProcess: an argument list, no shell in between.
#include "base/process_launcher.h"

namespace dw {

class TQtProcessLauncher : public TProcessLauncher {
public:
    TStartResult Start(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir) override;
};

} // namespace dw
