#pragma once
// The message log in the order it was written (it keeps the newest line first).
#include "base/log.h"

#include <string>
#include <vector>

namespace dw::test {

// The messages logged since the log was last cleared, oldest first.
inline std::vector<std::string> LoggedMessages(const TMessageLog& log) {
    const auto& lines = log.Lines();
    return std::vector<std::string>(lines.rbegin(), lines.rend());
}

} // namespace dw::test
