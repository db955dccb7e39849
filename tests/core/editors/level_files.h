#pragma once
// Levels through their files: the bytes SaveLVT writes (to tell whether anything changed) and
// a reload that must come back without a message.
#include "levelio/lvt.h"
#include "model/level.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <string>

namespace dwtest {

// The LVT and OBT text of the level as it stands.
inline std::string Snapshot(dw::TLevel& l) {
    dw::test::TempDir dir;
    std::string path = dir.Path("snap.lvt");
    dw::TProgress progress;
    dw::SaveLVT(progress, l, path);
    return dw::test::TempDir::Read(path) + dw::test::TempDir::Read(dir.Path("snap.obt"));
}

struct Reloaded {
    std::size_t Messages = 0; // log lines the load added
    unsigned long Errors = 0; // error-level messages among them
};

inline Reloaded Reload(dw::TLevel& into, const std::string& path) {
    dw::test::TestContext ctx;
    dw::LoadLVT(ctx, into, path);
    return {ctx.Log.Lines().size(), ctx.Log.ErrorCount()};
}

} // namespace dwtest
