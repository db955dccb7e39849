/*
 * Checks the text and file helpers that container code builds on: splitting paths, cutting entry
 * names down to file names, telling container kinds, matching masks, and listing, copying and
 * backing up files. Several tests run a table through one loop and name the failing row in the
 * message. The path functions work on text alone, so their paths need not exist, while tests that
 * touch the disk work in a temporary folder. A recording file replaces real ones where the size of
 * each read and write matters.
 */
#include "base/errors.h"
#include "containers/disk_files.h"
#include "containers/paths.h"
#include "containers/wildcard.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace dw;

// The directory part runs up to and including the last slash, backslash or colon, or the first ">"
// if that comes later. Directory and name joined give the path back in each row, and the extension
// keeps its dot.
TEST(PathFunctions, SplitAtSeparatorsAndTheFirstGreaterThan) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\GAME\\OLTEX.LAB>WOOD.PCX", "C:\\GAME\\OLTEX.LAB>", "WOOD.PCX", ".PCX"},
        {"/games/ol/oltex.lab>wood.pcx", "/games/ol/oltex.lab>", "wood.pcx", ".pcx"},
        {"/games/x.lab>sub\\a.itm", "/games/x.lab>sub\\", "a.itm", ".itm"},
        {"x.lab>a>b.pcx", "x.lab>", "a>b.pcx", ".pcx"}, // later ">" are part of the name
        {"/a.b/readme", "/a.b/", "readme", ""},         // a dot in the directory is no extension
        {"C:x.gob", "C:", "x.gob", ".gob"},
        {"plain.lvt", "", "plain.lvt", ".lvt"},
        {"x.lab>", "x.lab>", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathDir(c.path), c.dir);
        EXPECT_EQ(PathName(c.path), c.name);
        EXPECT_EQ(PathExt(c.path), c.ext);
    }
    EXPECT_EQ(PathChangeExt("/p/level.lvt", ".obt"), "/p/level.obt");
    EXPECT_EQ(PathChangeExt("x.lab>level.lvt", ".obt"), "x.lab>level.obt");
    // With no extension to replace, the new one is appended; the dot in "/p.d" is not mistaken for
    // one.
    EXPECT_EQ(PathChangeExt("/p.d/readme", ".txt"), "/p.d/readme.txt");
    EXPECT_TRUE(IsContainerPath("a.lab>b"));
    // Only a ">" makes a container path. The path of the LAB itself is an ordinary disk path.
    EXPECT_FALSE(IsContainerPath("/a/b.lab"));
}

// Slash, backslash and drive colon all end a component, whatever the platform, because entry names
// come from inside a container.
TEST(PathFunctions, EntryNamesWrittenToDiskKeepOnlyTheirLastComponent) {
    EXPECT_EQ(SafeEntryFileName("wood.pcx"), "wood.pcx");
    EXPECT_EQ(SafeEntryFileName("../../etc/passwd"), "passwd");
    EXPECT_EQ(SafeEntryFileName("..\\..\\evil.dll"), "evil.dll");
    EXPECT_EQ(SafeEntryFileName("/abs/x"), "x");
    EXPECT_EQ(SafeEntryFileName("C:boot.ini"), "boot.ini");
    // In these the last component is empty, "." or "..", none of which can name a file. The empty
    // result means refusal, and a caller must test for it before joining it to a folder.
    for (const char* refused : {"", ".", "..", "a/..", "dir/", "x\\."})
        EXPECT_EQ(SafeEntryFileName(refused), "") << refused;
}

TEST(ContainerKinds, ByExtensionAndMissingFiles) {
    test::TempDir dir;
    dir.Write("a.LaB", "x");
    dir.Write("b.txt", "x");
    EXPECT_EQ(ContainerKind(dir.Path("a.LaB")), TContainerKind::LAB);
    EXPECT_EQ(ContainerKind(dir.Path("b.txt")), TContainerKind::NotContainer);
    // The extension would say GOB, but a file that does not exist is reported as missing first.
    EXPECT_EQ(ContainerKind(dir.Path("none.gob")), TContainerKind::Missing);
    EXPECT_TRUE(IsContainerFile(dir.Path("none.txt"))); // a missing file answers true
    EXPECT_FALSE(IsContainerFile(dir.Path("b.txt")));
    // This variant looks at the name only, so no such file has to exist.
    EXPECT_EQ(ContainerKindOfName("x.wad"), TContainerKind::WAD);
    EXPECT_EQ(ContainerKindOfName("x.Lfd"), TContainerKind::LFD);
    EXPECT_EQ(ContainerKindOfName("x.GOB"), TContainerKind::GOB);
}

// One matching pattern of the ";" list is enough. A "*" skips to the first place where the text
// after it occurs: for "W*D*" on WOOD.PCX it runs to the D, and the last "*" takes ".PCX".
TEST(WildCardMask, MatchesLeftToRightWithoutBacktracking) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    } cases[] = {
        {"*.PCX;*.ATX", "WOOD.pcx", true},
        {"*.PCX;*.ATX", "fire.ATX", true},
        {"*.PCX;*.ATX", "WOOD.BM", false},
        {"*.PCX", "A.PCX.PCX", false}, // the first ".PCX" is taken, the rest is left over
        {"AB?", "AB", true},           // "?" at the end of the name consumes nothing
        {"A?C", "ABC", true},
        {"A*", "A", true},
        {"*", "ANYTHING.AT.ALL", true},
        {"*?X", "ABX", false}, // "*?" is read as "?"
        {"W*D*", "WOOD.PCX", true},
        {"", "A", false}, // an empty mask matches nothing
        {"A;;B", "B", true},
        {"a.pcx", "A.PCX", true}, // patterns and names are upper-cased
    };
    for (const Case& c : cases) {
        TWildCardMask m;
        m.Parse(c.mask);
        EXPECT_EQ(m.Matches(c.name), c.match) << c.mask << " / " << c.name;
    }
    TWildCardMask m;
    m.Parse("a;");
    // A trailing ";" adds no pattern, while an empty one between two others is kept, as the next
    // case shows. Each Parse replaces the patterns of the one before.
    EXPECT_EQ(m.Patterns(), std::vector<std::string>{"A"});
    m.Parse("a;;b");
    EXPECT_EQ(m.Patterns(), (std::vector<std::string>{"A", "", "B"}));
}

TEST(ListDiskFiles, MaskByMaskInAnyCaseSkippingDirectories) {
    test::TempDir dir;
    for (const char* n : {"b.PCX", "a.pcx", "c.atx", "d.bm"}) dir.Write(n, "x");
    std::filesystem::create_directory(dir.Path("e.pcx"));
    // The old element must be gone afterwards: the list is replaced, not appended to.
    std::vector<std::string> list{"stale"};
    ListDiskFiles(dir.Dir(), "*.atx;*.pcx", list);
    // The order of the masks comes first, so c.atx leads, and the names are sorted within each
    // mask. The directory e.pcx fits the second mask but is left out.
    EXPECT_EQ(list, (std::vector<std::string>{"c.atx", "a.pcx", "b.PCX"}));
    ListDiskFiles(dir.Dir(), "*.*", list);
    EXPECT_EQ(list.size(), 4u);
}

namespace {

// Records the size of every read and write.
class RecordingFile : public TFile {
public:
    explicit RecordingFile(std::int32_t size) : FSize(size) {}
    std::string GetFullName() const override { return "rec"; }
    std::int32_t Fread(void* buf, std::int32_t n) override {
        std::int32_t k = std::min(n, FSize - FPos);
        std::memset(buf, 'a', static_cast<std::size_t>(k));
        FPos += k;
        // Records the size asked for, not the size delivered, so the test sees the chunks that
        // CopyFileData requests even when the source runs short.
        Reads.push_back(n);
        return k;
    }
    // The data is dropped and neither size nor position changes; only the write sizes matter here.
    std::int32_t Fwrite(const void*, std::int32_t n) override {
        Writes.push_back(n);
        return n;
    }
    std::int32_t Fsize() override { return FSize; }
    std::int32_t Fpos() override { return FPos; }
    void Fseek(std::int32_t p) override { FPos = p; }
    std::vector<std::int32_t> Reads, Writes;

private:
    std::int32_t FSize, FPos = 0;
};

} // namespace

TEST(CopyFileData, MovesWholeChunksThenTheRemainder) {
    struct Case {
        std::int32_t count;
        std::vector<std::int32_t> chunks;
    } cases[] = {{32768, {32768}}, {32769, {32768, 1}}, {0, {0}}, {70000, {32768, 32768, 4464}}};
    for (const Case& c : cases) {
        RecordingFile src(c.count), dst(0);
        // The result is the size of the last chunk, not the total: 70000 = 2 x 32768 + 4464
        // returns 4464. An exact multiple has no extra empty chunk, but a count of 0 still makes
        // one read and one write of 0 bytes.
        EXPECT_EQ(CopyFileData(src, dst, c.count), c.chunks.back());
        EXPECT_EQ(src.Reads, c.chunks) << c.count;
        EXPECT_EQ(dst.Writes, c.chunks) << c.count;
    }
    // A source that ends early is an error, not a copy padded with stale bytes.
    RecordingFile shortSrc(10), dst(0);
    // The single request for 20 bytes gets 10 back, and that shortfall raises the error.
    EXPECT_THROW(CopyFileData(shortSrc, dst, 20), EInOutError);
}

TEST(BackupContainer, InsertsTildeAndReplacesAnOlderBackup) {
    // The "~" goes in after the dot and the last letter drops out, so a three-letter extension
    // stays three characters long. Without an extension the "~" is appended.
    EXPECT_EQ(BackupName("/d/X.LAB"), "/d/X.~LA");
    EXPECT_EQ(BackupName("/d/x.gob"), "/d/x.~go");
    EXPECT_EQ(BackupName("/d/x.Lfd"), "/d/x.~Lf");
    EXPECT_EQ(BackupName("/d.e/noext"), "/d.e/noext~");
    test::TempDir dir;
    std::string lab = dir.Write("X.LAB", "new");
    dir.Write("X.~LA", "older");
    EXPECT_EQ(BackupContainer(lab), dir.Path("X.~LA"));
    // The backup is made beside the file, which stays until something is renamed over it.
    EXPECT_EQ(test::TempDir::Read(lab), "new");
    EXPECT_EQ(test::TempDir::Read(dir.Path("X.~LA")), "new");
    auto names = std::filesystem::directory_iterator(dir.Path(""));
    // The two are X.LAB and X.~LA.
    EXPECT_EQ(std::distance(begin(names), end(names)), 2); // no temporary left
}

TEST(CopyWholeFile, CopiesEveryByte) {
    test::TempDir dir;
    std::string content(100000, '\0');
    // As 7 is odd, the pattern passes through all 256 byte values, zero included, before it
    // repeats.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    std::string src = dir.Write("src.bin", content);
    EXPECT_TRUE(CopyWholeFile(TFileOpener(), src, dir.Path("dst.bin")));
    EXPECT_EQ(test::TempDir::Read(dir.Path("dst.bin")), content);
}
