#pragma once
// Shows each message of the log on err as it is logged, for the length of one command, and
// tells whether an error was among them.
#include "base/log.h"

#include <functional>
#include <ostream>

namespace dw::cli {

class TLogEcho {
public:
    TLogEcho(TMessageLog& log, std::ostream& err) : FLog(log), FOld(log.OnChange), FErrors(log.ErrorCount()) {
        log.OnChange = [&log, &err] {
            if (!log.Lines().empty()) err << log.Lines().front() << "\n";
        };
    }
    ~TLogEcho() { FLog.OnChange = FOld; }
    TLogEcho(const TLogEcho&) = delete;
    TLogEcho& operator=(const TLogEcho&) = delete;

    bool ErrorsReported() const { return FLog.ErrorCount() != FErrors; }

private:
    TMessageLog& FLog;
    std::function<void()> FOld;
    unsigned long FErrors;
};

} // namespace dw::cli
