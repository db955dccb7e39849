// The stand-in game holds what it promises: textures that decode, objects with sprites and use
// ids, sounds, messages, a level whose textures all come from oltex.lab, and an olwin.exe that
// records how it was started.
#include "app/game_resource_files.h"
#include "base/batch_context.h"
#include "containers/cache.h"
#include "levelio/lvt.h"
#include "resources/msg_picker.h"
#include "resources/preview.h"
#include "resources/used_names.h"
#include "resources/wav_format.h"
#include "sample_game/sample_game.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace dw {
namespace {

// Each test gets a newly made game in its own directory. Files is built from Ctx.Locations, so Ctx
// has to be declared before it; the constructor body then makes the game and points each lab
// location at its file there.
struct SampleGameTest : ::testing::Test {
    test::TempDir Dir;
    TBatchContext Ctx{&OpenContainerEntry};
    TGameResourceFiles Files{Ctx.Locations};

    SampleGameTest() {
        FreeContainerCache();
        MakeSampleGame(Dir.Dir());
        for (int lab = 0; lab < GameLabCount; ++lab)
            Ctx.Locations.Labs[lab] = Dir.Dir() + GameLabName(static_cast<TGameLab>(lab));
    }
    // Runs before the members are destroyed, so the cache is emptied while the directory still
    // exists and nothing cached carries over to the next test.
    ~SampleGameTest() override { FreeContainerCache(); }
};

TEST_F(SampleGameTest, ResourcesDecodeWhereTheGameLooksForThem) {
    const std::vector<std::string> textures = Files.ListContainer(Ctx.Locations.Labs[LabOltex], "*.pcx");
    EXPECT_GE(textures.size(), 24u);
    // Keyed by the pixels, so two textures with the same picture leave the set smaller than the
    // list and fail the size check below.
    std::set<std::vector<std::uint32_t>> distinct;
    for (const std::string& t : textures) {
        TPreviewResult r = PreviewResource(Files, t);
        ASSERT_EQ(r.Kind, TPreviewKind::Picture) << t << ": " << r.Details;
        EXPECT_TRUE(r.Warnings.empty()) << t;
        distinct.insert(r.Image.Pixels);
    }
    EXPECT_EQ(distinct.size(), textures.size());
    for (const char* palette : {"RANCH.PCX", "DESERT.PCX", "NIGHT.PCX"})
        EXPECT_EQ(PreviewResource(Files, palette).Kind, TPreviewKind::Picture) << palette;

    int withUseId = 0;
    for (TGameLab lab : {LabOlobj, LabOlweap})
        for (const std::string& itm : Files.ListContainer(Ctx.Locations.Labs[lab], "*.itm")) {
            std::vector<std::uint8_t> bytes = ReadResource(Files, itm);
            // The comparison adds 1 for an item whose bytes contain the text and 0 otherwise; the
            // total runs over both labs.
            withUseId += std::string(bytes.begin(), bytes.end()).find("INT USE_ID ") != std::string::npos;
        }
    EXPECT_GE(withUseId, 2);
    EXPECT_EQ(PreviewResource(Files, "BARREL.ITM").Kind, TPreviewKind::Picture); // its sprite
    const std::vector<std::string> sounds = Files.ListContainer(Ctx.Locations.Labs[LabOlsfx], "*.wav");
    EXPECT_GE(sounds.size(), 3u);
    for (const std::string& w : sounds) EXPECT_TRUE(ParseWav(ReadResource(Files, w))) << w;

    TMsgPicker messages(Files, Ctx.Log, Dir.Dir());
    messages.Load();
    EXPECT_GE(messages.Items().size(), 5u);
}

TEST_F(SampleGameTest, TheSampleLevelUsesOnlyTexturesOfOltex) {
    TLevel level;
    LoadLVT(Ctx.Context, level, Dir.Path("levels/sample/sample.lvt"));
    ASSERT_GT(level.Sectors.Count(), 0);
    // An empty log shows that the level loaded without a message.
    EXPECT_EQ(Ctx.Log.Lines().size(), 0u);
    const std::vector<std::string> oltex = Files.ListContainer(Ctx.Locations.Labs[LabOltex], "*.pcx");
    // Names are compared exactly, letter case included.
    for (const std::string& t : LevelResourceNames(level, TPickKind::Texture))
        EXPECT_NE(std::find(oltex.begin(), oltex.end(), t), oltex.end()) << t;
}

TEST_F(SampleGameTest, OlwinRecordsItsDirectoryAndArguments) {
    // The quotes keep "test log.txt" one argument despite its blank, and && makes a failed cd show
    // up in the exit status.
    const std::string cmd = "cd '" + Dir.Dir() + "levels' && '" + Dir.Path("olwin.exe") + "' /df 'test log.txt'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The program starts in levels, yet its log is expected beside olwin.exe: the working
    // directory without a final slash, then one argument to a line, so a split "test log.txt"
    // would show as two lines.
    EXPECT_EQ(test::TempDir::Read(Dir.Path("olwin.log")), Dir.Dir() + "levels\n/df\ntest log.txt\n");
}

} // namespace
} // namespace dw
