/*
 * Checks what the GOB, LFD and LAB writers put on disk and what extraction takes out again. Layout
 * tests compare whole files with byte strings built by hand, and a round trip goes through
 * CreateContainerFromFiles, OpenContainer and ExtractEntries. A creator used directly gets the
 * full file list in PrepareHeader before the first AddFile, and its file is complete once it is
 * freed. The remaining tests cover name conversion for each kind and failures, where existing
 * files must stay whole and temporaries must go.
 */
#include "base/errors.h"
#include "containers/cache.h"
#include "containers/extract.h"
#include "containers/gob_creator.h"
#include "containers/lab_creator.h"
#include "containers/lfd_creator.h"
#include "containers/rebuild.h"

#include "container_bytes.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace dw;
using dw::test::Bytes;

TEST(ContainerCreators, EmptyContainersAreByteExact) {
    test::TestContext ctx;
    test::TempDir dir;
    const std::string z4(4, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"e.gob", Bytes().Raw("GOB\n").Le32(8).Le32(0)},
        {"e.lfd", Bytes().Raw("RMAP").Raw("resource").Le32(0)},
        {"e.lab", Bytes().Raw("LABN").Le32(65536).Le32(0).Le32(0)},
    };
    for (const Case& c : cases) {
        std::string path = dir.Path(c.name);
        CreateContainerFromFiles(ctx, path, {});
        EXPECT_EQ(test::TempDir::Read(path), c.bytes) << c.name;
        // A creator freed without PrepareHeader leaves the same file.
        std::string again = dir.Path(std::string("again_") + c.name);
        // The returned creator is not kept, so it is freed at the end of this statement and its
        // destructor has to finish the file.
        CreateContainerCreator(ContainerKindOfName(again), again);
        EXPECT_EQ(test::TempDir::Read(again), c.bytes) << c.name;
    }
    // A WAD can be read but has no writer.
    EXPECT_THROW(CreateContainerCreator(TContainerKind::WAD, dir.Path("x.wad")), EAbstractError);
}

TEST(ContainerCreators, NameRulesPerKind) {
    // GOB names are cut to eight characters plus a three-character extension, and their letter
    // case is kept.
    EXPECT_EQ(ValidateGOBName("LONGFILENAME.TEXT"), "LONGFILE.TEX");
    EXPECT_EQ(ValidateGOBName("Mixed.Pcx"), "Mixed.Pcx");
    EXPECT_EQ(ValidateGOBName("NOEXTENSIONNAME"), "NOEXTENS");
    struct Case {
        const char* in;
        const char* out;
    } lfd[] = {{"Menu.anm", "menu.ANIM"}, {"readme", "readme.DATA"},
               {"a.pcx", "a.PCXX"},       {"x.", "x.DATA"},
               {"x.txt", "x.TEXT"},       {"x.dlt", "x.DELT"},
               {"x.fon", "x.FONT"},       {"x.plt", "x.PLTT"},
               {"x.gmd", "x.GMID"},       {"x.voc", "x.VOIC"},
               {"x.flm", "x.FILM"},       {"x.ab", "x.ABXX"},
               {"x.abcdef", "x.ABCD"},    {"LongBaseName.flm", "longbase.FILM"}};
    for (const Case& c : lfd) EXPECT_EQ(ValidateLFDName(c.in), c.out) << c.in;
    auto code = [](const char* n) {
        auto c = LABTypeCode(n);
        // Built from the iterator range because a code may consist of zero bytes, which a C string
        // would drop.
        return std::string(c.begin(), c.end());
    };
    EXPECT_EQ(code("wall.pcx"), "MTXT");
    // An extension without a code of its own gives four zero bytes.
    EXPECT_EQ(code("notes.doc"), std::string(4, '\0'));
    struct Code {
        const char* ext;
        const char* code;
    } codes[] = {{"a.ITM", "METI"}, {"a.atx", "FXTA"}, {"a.nwx", "FXAW"}, {"a.wav", "DVAW"},
                 {"a.phy", "SYHP"}, {"a.rcs", "BPCR"}, {"a.msc", "BCSM"}, {"a.laf", "TNFN"},
                 {"a.lvt", "FTVL"}, {"a.obt", "FTBO"}, {"a.inf", "FFNI"}};
    for (const Code& c : codes) EXPECT_EQ(code(c.ext), c.code) << c.ext;
}

TEST(ContainerCreators, GOBLayoutWithStoredNames) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string a = dir.Write("LONGFILENAME.TEXT", "abc");
    std::string b = dir.Write("b.bm", "");
    CreateContainerFromFiles(ctx, dir.Path("n.gob"), {a, b});
    Bytes expect;
    // Data starts at 8 behind the header, so three bytes put the directory at 11.
    expect.Raw("GOB\n").Le32(11).Raw("abc").Le32(2);
    expect.Le32(8).Le32(3).Field("LONGFILE.TEX", 13);
    // The empty file still gets a record. Its offset of 11 equals the directory's, as it adds no
    // data of its own. A record takes 21 bytes: offset, size and a 13-byte name field.
    expect.Le32(11).Le32(0).Field("b.bm", 13);
    EXPECT_EQ(test::TempDir::Read(dir.Path("n.gob")), expect.Str());
}

TEST(ContainerCreators, LFDLayoutWithTypesAndOwnHeaders) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string a = dir.Write("Menu.anm", "12");
    std::string b = dir.Write("readme", "xyz");
    std::string c = dir.Write("a.pcx", "");
    CreateContainerFromFiles(ctx, dir.Path("n.lfd"), {a, b, c});
    Bytes expect;
    // The map's length is 48, that is three records of 16 bytes, and it does not count its own
    // header.
    expect.Raw("RMAP").Raw("resource").Le32(48);
    expect.Raw("ANIM").Field("menu", 8).Le32(2);
    expect.Raw("DATA").Field("readme", 8).Le32(3);
    expect.Raw("PCXX").Field("a", 8).Le32(0);
    // Each resource repeats its 16-byte header right before its data, so a reader can walk the
    // file without using the map. The empty a.pcx consists of that header alone.
    expect.Raw("ANIM").Field("menu", 8).Le32(2).Raw("12");
    expect.Raw("DATA").Field("readme", 8).Le32(3).Raw("xyz");
    expect.Raw("PCXX").Field("a", 8).Le32(0);
    EXPECT_EQ(test::TempDir::Read(dir.Path("n.lfd")), expect.Str());
    auto lfd = OpenContainer(dir.Path("n.lfd"));
    // When read back, the map itself is entry 0, which moves the stored files up by one.
    EXPECT_EQ(lfd->ListFiles().Name(0), "resource.RMAP");
    EXPECT_EQ(lfd->ListFiles().Info(0)->Size, 48);
    EXPECT_EQ(lfd->ListFiles().Name(1), "menu.ANIM");
}

TEST(ContainerCreators, LABLayoutNameTableThenDataWithoutPadding) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string a = dir.Write("wall.pcx", "PCX!");
    std::string b = dir.Write("notes.doc", "n");
    CreateContainerFromFiles(ctx, dir.Path("n.lab"), {a, b});
    Bytes expect;
    // The name table takes 19 bytes: "wall.pcx" with its NUL makes 9 and "notes.doc" with its NUL
    // makes 10.
    expect.Raw("LABN").Le32(65536).Le32(2).Le32(19);
    // Data begins at 67, after the 16-byte header, two 16-byte records and the 19 name bytes. The
    // second entry follows at 67 + 4 = 71, with no padding between them.
    expect.Le32(0).Le32(67).Le32(4).Raw("MTXT");
    expect.Le32(9).Le32(71).Le32(1).Le32(0);
    expect.Raw("wall.pcx").Raw(std::string(1, '\0')).Raw("notes.doc").Raw(std::string(1, '\0'));
    expect.Raw("PCX!n");
    EXPECT_EQ(test::TempDir::Read(dir.Path("n.lab")), expect.Str());
}

TEST(ContainerCreators, UnfilledRecordsStayZeroAndTheCountIsTheFullList) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string a = dir.Write("a.txt", "aa");
    {
        TGOBCreator gob(dir.Path("p.gob"));
        // Announces two files, of which just one will be added. The directory is sized and named
        // from this list, not from what arrives later.
        gob.PrepareHeader({a, "missing.txt"});
        auto f = ctx.Files.OpenFileRead(a);
        gob.AddFile(*f);
        // The second file cannot be opened, so its AddFile never happens, and the creator is freed
        // with one record unfilled.
        EXPECT_THROW(ctx.Files.OpenFileRead(dir.Path("missing.txt")), EInOutError);
    }
    Bytes expect;
    // Two data bytes put the directory at 8 + 2 = 10, and the count is the announced 2.
    expect.Raw("GOB\n").Le32(10).Raw("aa").Le32(2);
    expect.Le32(8).Le32(2).Field("a.txt", 13);
    // The name was known from the list, but offset and size stay zero because no data came.
    expect.Le32(0).Le32(0).Field("missing.txt", 13);
    EXPECT_EQ(test::TempDir::Read(dir.Path("p.gob")), expect.Str());

    TLABCreator lab(dir.Path("p.lab"));
    lab.PrepareHeader({a});
    auto f = ctx.Files.OpenFileRead(a);
    lab.AddFile(*f);
    auto g = ctx.Files.OpenFileRead(a);
    // The list held a single file, so a second one has no record to go into and is refused.
    EXPECT_THROW(lab.AddFile(*g), EDwError); // more files than prepared
}

TEST(ContainerCreators, CreateListExtractGivesBackEveryFile) {
    test::TestContext ctx;
    test::TempDir dir;
    std::string big(100000, '\0');
    // The pattern repeats every 251 bytes, which fits no power-of-two buffer size, so a lost or
    // repeated block would shift the contents and show up.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
    // Covers a large file, an empty one, and one with a NUL and bytes above ASCII. The length 5 is
    // given because the constructor would otherwise stop at the leading NUL.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"big.anm", big}, {"empty.txt", ""}, {"small.pcx", std::string("\0\1\2\x7f\xff", 5)}};
    std::vector<std::string> paths;
    for (const auto& [n, content] : files) paths.push_back(dir.Write(n, content));
    struct Kind {
        const char* container;
        std::vector<std::string> stored; // the names as the kind stores them, in order
    } kinds[] = {
        {"r.gob", {"big.anm", "empty.txt", "small.pcx"}},
        {"r.lab", {"big.anm", "empty.txt", "small.pcx"}},
        {"r.lfd", {"resource.RMAP", "big.ANIM", "empty.TEXT", "small.PCXX"}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.container);
        std::string path = dir.Path(k.container);
        CreateContainerFromFiles(ctx, path, paths);
        auto c = OpenContainer(path);
        std::vector<std::string> listed;
        std::vector<TKeptEntry> all;
        for (const TFileEntry& e : c->ListFiles()) {
            listed.push_back(e.Name);
            // Keeps plain pointers into the container's own list, so c has to stay alive until the
            // extraction is done.
            all.push_back({e.Name, e.Info.get()});
        }
        EXPECT_EQ(listed, k.stored);
        std::string out = dir.Dir() + "out_" + k.container + "/";
        std::filesystem::create_directory(out);
        ExtractEntries(ctx.Progress, *c, all, out);
        // An LFD lists four names for three files, so 4 - 3 = 1 skips its map. For the other kinds
        // the result is 0.
        std::size_t first = k.stored.size() - files.size(); // after an LFD's own directory
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(test::TempDir::Read(out + k.stored[first + i]), files[i].second) << k.stored[first + i];
    }
}

TEST(Extraction, NamesFromTheContainerNeverLeaveTheTargetDirectory) {
    test::TempDir dir;
    std::string lab =
        dir.Write("evil.lab", test::MakeLAB({{"../escape.txt", "1"}, {"..\\..\\win.ini", "2"}, {"..", "3"}}));
    auto c = OpenContainer(lab);
    std::string out = dir.Dir() + "out/";
    std::filesystem::create_directory(out);
    const TFileList& files = c->ListFiles();
    // Only the part after the last slash or backslash is kept, so both names end up directly
    // inside the target directory.
    EXPECT_EQ(ExtractTargetPath(out, files.Name(0)), out + "escape.txt");
    EXPECT_EQ(ExtractTargetPath(out, files.Name(1)), out + "win.ini");
    test::TestContext ctx;
    ExtractEntries(ctx.Progress, *c, {{files.Name(0), files.Info(0)}, {files.Name(1), files.Info(1)}}, out);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("escape.txt")));
    EXPECT_EQ(test::TempDir::Read(out + "escape.txt"), "1");
    EXPECT_EQ(test::TempDir::Read(out + "win.ini"), "2");
    // Nothing usable as a file name is left of "..", so the entry is refused instead of being
    // given another name.
    EXPECT_THROW(ExtractEntries(ctx.Progress, *c, {{files.Name(2), files.Info(2)}}, out), EDwError);
    // A target directory without a trailing slash gets one added.
    EXPECT_EQ(ExtractTargetPath("/d", "a.pcx"), "/d/a.pcx");
}

// A failure ends the extraction: what landed before stays, a name that held a file still holds
// it whole, a new name is removed, and no temporary is left.
TEST(Extraction, AFailedCopyLeavesAnExistingTargetWholeAndNoNewOne) {
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over an existing file" : "a new name");
        test::TempDir dir;
        const std::string lab = dir.Write("x.lab", test::MakeLAB({{"a.pcx", "1"}, {"b.pcx", "22"}, {"c.pcx", "3"}}));
        auto c = OpenContainer(lab);
        const TFileList& files = c->ListFiles();
        const std::string out = dir.Dir() + "out/";
        std::filesystem::create_directory(out);
        if (existed) dir.Write("out/b.pcx", "old");
        // A copy of the genuine record, so the container's own list stays as it was. The larger
        // size makes the copy run out of data partway.
        TFileInfo cut(*files.Info(1));
        cut.Size += 1000; // past the container's end
        test::TestContext ctx;
        try {
            ExtractEntries(ctx.Progress, *c,
                           {{files.Name(0), files.Info(0)}, {"b.pcx", &cut}, {files.Name(2), files.Info(2)}}, out);
            // Reached only if nothing was thrown. Without it the catch block would be skipped and
            // the missing error would go unnoticed here.
            ADD_FAILURE() << "a cut entry was extracted";
        } catch (const EInOutError& e) {
            // The message joins container and entry with ">", so it shows which entry of which
            // file failed.
            EXPECT_EQ(std::string(e.what()), lab + ">b.pcx: unexpected end of file");
        }
        EXPECT_EQ(test::TempDir::Read(out + "a.pcx"), "1");
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(out)) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        // The exact list shows three things at once: c.pcx was never reached, no temporary stayed
        // behind, and b.pcx exists only if it did before.
        const std::vector<std::string> kept =
            existed ? std::vector<std::string>{"a.pcx", "b.pcx"} : std::vector<std::string>{"a.pcx"};
        EXPECT_EQ(left, kept);
        if (existed) {
            EXPECT_EQ(test::TempDir::Read(out + "b.pcx"), "old");
        }
    }
}

// A creator's refusal names the container the user asked for, never the temporary it writes,
// whether the container is new or rebuilt; the old one stays and no temporary is left.
TEST(ContainerCreators, ARefusalNamesTheContainerNotItsTemporary) {
    test::TestContext ctx;
    test::TempDir dir;
    const std::string huge = dir.Path("huge.bin");
    // This is 2147483643 bytes, four short of the largest signed 32-bit number. The 8-byte GOB
    // header alone already takes the container past that limit. Resizing sets the length without
    // writing the contents.
    std::filesystem::resize_file(dir.Write("huge.bin", ""), INT32_MAX - 4); // sparse: nothing on disk
    for (const char* name : {"n.lab", "n.gob", "n.lfd"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path(name);
        auto refused = [&](const std::function<void()>& write) {
            try {
                write();
                ADD_FAILURE() << "a container beyond 2 GB was written";
            } catch (const EDwError& e) {
                const std::string what = e.what();
                // Searching backwards from position 0 can match only at the very start, so this
                // checks that the message begins with the container's path.
                EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
                // The temporary's name is the path with "new" appended, and it must not turn up in
                // the message.
                EXPECT_EQ(what.find(path + "new"), std::string::npos) << what;
            }
        };
        refused([&] { CreateContainerFromFiles(ctx, path, {huge}); });
        EXPECT_FALSE(std::filesystem::exists(path));
        // The same path now gets a small valid container, so the second refusal has an old file it
        // could damage.
        CreateContainerFromFiles(ctx, path, {dir.Write("small.txt", "s")});
        const std::string before = test::TempDir::Read(path);
        refused([&] { RebuildContainerAdding(ctx, *OpenContainer(path), {huge}); });
        EXPECT_EQ(test::TempDir::Read(path), before);
    }
    // The complete directory listing would reveal a temporary or backup left by any of the three
    // kinds.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"huge.bin", "n.gob", "n.lab", "n.lfd", "small.txt"}));
}
