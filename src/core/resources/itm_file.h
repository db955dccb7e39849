#pragma once
// What other files read out of an object (ITM) script.
#include "base/files.h"

#include <string>

namespace dw {

// The check list an ITM preloads: the second word of its first "PRELOAD:" line (the keyword in
// any letter case, comments skipped); empty when it has none.
std::string ItmCheckName(const TFileOpener& files, const std::string& itmPath);

} // namespace dw
