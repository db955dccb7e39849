#include "base/errors.h"
#include "containers/cache.h"
#include "containers/give_files.h"

#include "container_bytes.h"
#include "support/error_of.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dw;
namespace fs = std::filesystem;

namespace {

struct Giving {
    test::TestContext Ctx;
    test::TempDir Dir;
    TTransferFolder Folder{Dir.Path("cache")};

    ~Giving() { FreeContainerCache(); }

    // Every file and folder under the transfer folder.
    std::vector<std::string> Left() const {
        std::vector<std::string> r;
        std::error_code ec;
        for (const auto& p : fs::recursive_directory_iterator(Folder.Dir(), ec)) r.push_back(p.path().string());
        return r;
    }
};

} // namespace

TEST(GiveFiles, EveryEntryLandsInOneBatchInTheOrderAdded) {
    Giving g;
    const std::string big(200000, 'b'); // several rounds of the kernel's copy
    const std::string lab = g.Dir.Write("x.lab", test::MakeLAB({{"a.pcx", "1"}, {"big.pcx", big}, {"none.pcx", ""}}));
    auto c = OpenContainer(lab);
    const TFileList& files = c->ListFiles();
    TGiveFiles give(*c, g.Folder, g.Ctx.Clipboard, g.Ctx.Progress);
    for (int i : {2, 0, 1}) give.AddFile(files.Name(i), files.Info(i));
    give.CopyIt();
    ASSERT_EQ(give.Paths().size(), 3u);
    const std::string batch = fs::path(give.Paths()[0]).parent_path().string() + "/";
    EXPECT_TRUE(g.Folder.Holds(batch));
    EXPECT_EQ(give.Paths(), (std::vector<std::string>{batch + "none.pcx", batch + "a.pcx", batch + "big.pcx"}));
    EXPECT_EQ(test::TempDir::Read(batch + "none.pcx"), "");
    EXPECT_EQ(test::TempDir::Read(batch + "a.pcx"), "1");
    EXPECT_EQ(test::TempDir::Read(batch + "big.pcx"), big);
    EXPECT_EQ(g.Ctx.Clipboard.GetFiles(), give.Paths());

    // A name that leads out of the folder is cut to its last part; one that leaves nothing is refused.
    const std::string evil = g.Dir.Write("evil.lab", test::MakeLAB({{"../up.txt", "u"}, {"..", "x"}}));
    auto e = OpenContainer(evil);
    TGiveFiles out(*e, g.Folder, g.Ctx.Clipboard, g.Ctx.Progress);
    out.AddFile(e->ListFiles().Name(0), e->ListFiles().Info(0));
    const std::vector<std::string> dragged = out.DragFiles();
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(fs::path(dragged[0]).filename(), "up.txt");
    EXPECT_EQ(fs::path(dragged[0]).parent_path().parent_path(), fs::path(batch).parent_path().parent_path());
    TGiveFiles refused(*e, g.Folder, g.Ctx.Clipboard, g.Ctx.Progress);
    refused.AddFile(e->ListFiles().Name(1), e->ListFiles().Info(1));
    EXPECT_EQ(test::ErrorOf<EDwError>([&] { refused.DragFiles(); }),
              "Cannot extract an entry named \"..\": no file name is left");
}

// A failure in the middle of the batch removes the whole batch, leaves the clipboard as it was,
// and says what went wrong naming the file the user would have got.
TEST(GiveFiles, AFailureInTheMiddleLeavesNoBatchAndNamesTheFile) {
    const std::string longName = std::string(300, 'n') + ".pcx";
    struct Case {
        const char* what;
        std::string middle;  // the entry that fails, added second of three
        std::int32_t cut;    // bytes the entry claims past the container's end
        rlim_t limit;        // file size limit, 0 for none
        std::string message; // after the batch's path
    } cases[] = {
        {"a cut entry", "last.pcx", 1000, 0, ""},
        {"a full disk", "big.pcx", 0, 1000, "big.pcx: write error (File too large)"},
        {"a failed create", longName, 0, 0, longName + ": cannot create (File name too long)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Giving g;
        const std::string lab = g.Dir.Write(
            "x.lab", test::MakeLAB(
                         {{"a.pcx", "1"}, {"big.pcx", std::string(40000, 'b')}, {longName, "2"}, {"last.pcx", "333"}}));
        auto c = OpenContainer(lab);
        const TFileList& files = c->ListFiles();
        files.Info(files.IndexOf("last.pcx"))->Size += k.cut; // as a container cut after it was read
        g.Ctx.Clipboard.SetFiles({lab});
        std::string error;
        {
            TGiveFiles give(*c, g.Folder, g.Ctx.Clipboard, g.Ctx.Progress);
            give.AddFile("a.pcx", files.Info(files.IndexOf("a.pcx")));
            give.AddFile(k.middle, files.Info(files.IndexOf(k.middle)));
            give.AddFile("a.pcx", files.Info(files.IndexOf("a.pcx")));
            {
                std::unique_ptr<test::TFileSizeLimit> limit;
                if (k.limit) limit = std::make_unique<test::TFileSizeLimit>(k.limit);
                error = test::ErrorOf<EInOutError>([&] { give.CopyIt(); });
            }
            EXPECT_FALSE(give.Extracted());
            EXPECT_TRUE(give.Paths().empty());
            EXPECT_EQ(g.Left(), std::vector<std::string>{});
        }
        const std::string expected =
            k.cut ? lab + ">last.pcx: unexpected end of file" : g.Folder.Dir() + "1/" + k.message;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(g.Ctx.Clipboard.GetFiles(), std::vector<std::string>{lab});
    }
}
