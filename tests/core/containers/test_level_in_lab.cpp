#include "base/log.h"
#include "containers/cache.h"
#include "containers/rebuild.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dw;

// A level published into a LAB is read back from it: the LVT by its container path and the
// OBT beside it inside the same container, whatever the letter case of the entries.
TEST(LevelInContainer, LoadLVTReadsTheLevelAndItsObjectsFromALab) {
    test::TestContext ctx;
    ctx.Files.SetEntryOpener(&OpenContainerEntry); // the level is read by its container path
    test::TempDir dir;
    const std::string fixtures = DW_FIXTURES_DIR "/levelio/";
    TLevel fromDisk;
    LoadLVT(ctx, fromDisk, fixtures + "ranch.lvt");
    ASSERT_GT(fromDisk.Sectors.Count(), 0);
    ASSERT_GT(fromDisk.Objects.Count(), 0);

    std::filesystem::copy_file(fixtures + "ranch.lvt", dir.Path("RANCH.LVT"));
    std::filesystem::copy_file(fixtures + "ranch.obt", dir.Path("RANCH.OBT"));
    std::string lab = dir.Path("ranch.lab");
    CreateContainerFromFiles(ctx, lab, {dir.Path("RANCH.LVT"), dir.Path("RANCH.OBT")});
    std::filesystem::remove(dir.Path("RANCH.LVT"));
    std::filesystem::remove(dir.Path("RANCH.OBT"));

    unsigned long errors = ctx.Log.ErrorCount();
    TLevel fromLab;
    LoadLVT(ctx, fromLab, lab + ">ranch.lvt");
    EXPECT_EQ(ctx.Log.ErrorCount(), errors);
    EXPECT_EQ(fromLab.Sectors.Count(), fromDisk.Sectors.Count());
    EXPECT_EQ(fromLab.Objects.Count(), fromDisk.Objects.Count());

    // Both levels save to the same bytes.
    SaveLVT(ctx.Progress, fromDisk, dir.Path("disk.lvt"));
    SaveLVT(ctx.Progress, fromLab, dir.Path("lab.lvt"));
    EXPECT_EQ(test::TempDir::Read(dir.Path("lab.lvt")), test::TempDir::Read(dir.Path("disk.lvt")));
    EXPECT_EQ(test::TempDir::Read(dir.Path("lab.obt")), test::TempDir::Read(dir.Path("disk.obt")));
    FreeContainerCache();
}
