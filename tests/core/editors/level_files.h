#pragma once
// Levels through their files: the bytes SaveLVT writes (to tell whether anything changed) and
// a reload that must come back without a message.
#include "base/log.h"
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/temp_dir.h"

#include <string>

namespace dwtest {

// The LVT and OBT text of the level as it stands.
inline std::string Snapshot(dw::TLevel& l) {
    dw::test::TempDir dir;
    std::string path = dir.Path("snap.lvt");
    dw::SaveLVT(l, path);
    return dw::test::TempDir::Read(path) + dw::test::TempDir::Read(dir.Path("snap.obt"));
}

struct Reloaded {
    std::size_t Messages = 0; // log lines the load added
    unsigned long Errors = 0; // error-level messages among them
};

inline Reloaded Reload(dw::TLevel& into, const std::string& path) {
    dw::MessageLog().Clear();
    unsigned long before = dw::ErrorCount();
    dw::LoadLVT(into, path);
    return {dw::MessageLog().Lines().size(), dw::ErrorCount() - before};
}

} // namespace dwtest
