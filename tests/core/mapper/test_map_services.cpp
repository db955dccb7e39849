// Each map window reaches the services of the context it was made with, and no other's.
#include "map_fixture.h"
#include "model/clipboard.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace dw;

namespace {

struct Side {
    test::TestContext Ctx;
    TMapWindow W{Ctx};
    dwtest::RecordingCanvas Canvas;

    Side() {
        W.SetCanvas(&Canvas);
        W.View().UpdateViewSize(200, 200);
        W.Doc().EditedLevel().Clear();
        dwtest::AddSquare(W.Doc().EditedLevel(), 0, 0, 64);
        dwtest::AddSquare(W.Doc().EditedLevel(), 100, 0, 64);
        W.Doc().SetLoaded(true);
        W.ResetViewForLevel();
    }
};

} // namespace

TEST(MapServices, TwoWindowsOnTwoContextsShareNoClipboardLogPromptsOrSettings) {
    Side a, b;

    a.W.CopySectors();
    EXPECT_TRUE(a.Ctx.Clipboard.HasFormat(CF_OLSECTORS));
    EXPECT_FALSE(b.Ctx.Clipboard.HasFormat(CF_OLSECTORS));
    EXPECT_TRUE(a.W.EditMenuState().Paste);
    EXPECT_FALSE(b.W.EditMenuState().Paste);
    b.W.PasteSectorsAt(0, 0);
    EXPECT_EQ(b.W.Doc().Level().Sectors.Count(), 2);
    a.W.PasteSectorsAt(0, 0);
    EXPECT_EQ(a.W.Doc().Level().Sectors.Count(), 3);

    // A wall naming a vertex its sector lacks: the warning of painting it is a's alone.
    a.W.Doc().EditedLevel().Sectors[0].Walls[1].V2 = 7;
    a.W.PaintNow();
    b.W.PaintNow();
    EXPECT_EQ(a.Ctx.Logged(), std::vector<std::string>{"Warning: Vertex index is out of bounds: 7"});
    EXPECT_TRUE(b.Ctx.Logged().empty());

    // Only a's settings ask before a sector is deleted, and only a's prompts are asked.
    a.Ctx.Settings.SetConfirmation(TConfirm::SectorDelete, true);
    b.Ctx.Settings.SetConfirmation(TConfirm::SectorDelete, false);
    a.Ctx.Prompts.Answers.push_back(MsgResult::No);
    a.W.ClearMultiSelection();
    b.W.ClearMultiSelection();
    a.W.DeleteSectors();
    b.W.DeleteSectors();
    ASSERT_EQ(a.Ctx.Prompts.Asked.size(), 1u);
    EXPECT_EQ(a.Ctx.Prompts.Asked[0].Text, "Confirm SECTOR DELETE ?");
    EXPECT_TRUE(b.Ctx.Prompts.Asked.empty());
    EXPECT_EQ(a.W.Doc().Level().Sectors.Count(), 3);
    EXPECT_EQ(b.W.Doc().Level().Sectors.Count(), 1);
}
