/*
 * Forwards to the LVT reader and writer, supplying the process-wide context and progress itself.
 */
#include "levelio/legacy_levelio.h"

#include "base/app_context.h"
#include "levelio/lvt.h"

namespace dw {

void LoadLVT(TLevel& level, const std::string& path) { LoadLVT(LegacyContext(), level, path); }
void SaveLVT(const TLevel& level, const std::string& path) { SaveLVT(Progress(), level, path); }

} // namespace dw
