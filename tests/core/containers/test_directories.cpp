/*
 * Checks how the directories of GOB, LFD, LAB and WAD files are read, using files put together
 * byte by byte. Most tests write such a file, open it through OpenContainer and compare the listed
 * names, offsets and sizes with values worked out by hand. Others look entries up by name or by
 * record, and feed in damaged directories that must be refused with an exact message. The last two
 * change a file while it is open: the listing follows the new contents, but records of the changed
 * file are no longer accepted.
 */
#include "base/errors.h"
#include "containers/cache.h"
#include "containers/file_info.h"

#include "container_bytes.h"
#include "support/error_of.h"
#include "support/read_all.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace dw;
using dw::test::Bytes;
using dw::test::ErrorOf;
using dw::test::ReadAll;

namespace {

struct Listed {
    std::string name;
    std::int32_t offset, size;
    // The defaulted comparison covers name, offset and size, so a whole listing can be checked
    // with one EXPECT_EQ.
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> Entries(TContainerFile& c) {
    std::vector<Listed> r;
    // Asks the container for its list on every call, so after a change on disk it returns the new
    // entries.
    for (const TFileEntry& e : c.ListFiles()) r.push_back({e.Name, e.Info->Offset, e.Info->Size});
    return r;
}

} // namespace

TEST(GOBDirectory, ReadsTheLayoutWithNameFieldEdges) {
    test::TempDir dir;
    // Data at 8 ("hello", then "XY"), the directory right after.
    Bytes g;
    // The directory offset is 15: an 8-byte header, five bytes of "hello" at 8 and two of "XY" at
    // 13.
    g.Raw("GOB\n").Le32(15).Raw("hello").Raw("XY");
    g.Le32(2);
    g.Le32(8).Le32(5).Field("TWELVECHARS1", 13); // 12 characters and the NUL fill the field
    g.Le32(13).Le32(2).Raw("THIRTEENCHARS");     // 13 characters without NUL
    auto c = OpenContainer(dir.Write("t.gob", g));
    EXPECT_EQ(Entries(*c), (std::vector<Listed>{{"TWELVECHARS1", 8, 5}, {"THIRTEENCHARS", 13, 2}}));
    auto f = c->OpenFile("twelvechars1", false); // any letter case
    // The opened file carries the name as it was asked for, not the upper-case spelling stored in
    // the directory.
    EXPECT_EQ(f->GetFullName(), dir.Path("t.gob") + ">twelvechars1");
    EXPECT_EQ(f->GetShortName(), "twelvechars1");
    EXPECT_EQ(ReadAll(*f), "hello");
    EXPECT_EQ(c->Kind(), TContainerKind::GOB);
    // Column 1 is the size as text. Column 0, the name, comes back empty because it is kept in the
    // list entry and not in the record.
    EXPECT_EQ(c->ListFiles().Info(0)->GetString(1), "5");
    EXPECT_EQ(c->ListFiles().Info(0)->GetString(0), "");
}

TEST(LFDDirectory, WalksTheChainAndListsTheDirectoryFirst) {
    test::TempDir dir;
    Bytes b;
    // The map's length of 32 covers the two 16-byte records that follow it.
    b.Raw("RMAP").Field("resource", 8).Le32(32);
    b.Raw("PLTT").Field("DEFAULT", 8).Le32(3);
    // The map says menu here, while the resource's own header further down says eightchr. The
    // listing shows eightchr, so names come from the chain of headers and not from the map.
    b.Raw("ANIM").Field("menu", 8).Le32(2);
    // This header starts at 16 + 32 = 48, so its data lies at 64. Three bytes later, at 67, the
    // next header begins, which puts that entry's data at 83.
    b.Raw("PLTT").Field("DEFAULT", 8).Le32(3).Raw("abc");
    b.Raw("ANIM").Field("eightchr", 8).Le32(2).Raw("xy"); // an 8-character name has no NUL
    auto c = OpenContainer(dir.Write("t.lfd", b));
    EXPECT_EQ(Entries(*c),
              (std::vector<Listed>{{"resource.RMAP", 16, 32}, {"DEFAULT.PLTT", 64, 3}, {"eightchr.ANIM", 83, 2}}));
    EXPECT_EQ(ReadAll(*c->OpenFile("default.pltt", false)), "abc");
}

TEST(LABDirectory, ReadsRecordsNameTableAndTypeCodesWhateverTheVersion) {
    test::TempDir dir;
    Bytes b;
    // The second number is the version, set to an arbitrary value here and accepted all the same.
    // The name table takes 15 bytes: 9 for "wood.pcx" and 6 for "a.lvt", each with its NUL.
    b.Raw("LABN").Le32(12345).Le32(2).Le32(15);
    // Data begins at 16 + 2 * 16 + 15 = 63, and the second entry at 63 + 4 = 67.
    b.Le32(0).Le32(63).Le32(4).Raw("MTXT");
    b.Le32(9).Le32(67).Le32(1).Le32(0);
    b.Raw("wood.pcx").Raw(std::string(1, '\0')).Raw("a.lvt").Raw(std::string(1, '\0'));
    b.Raw("WOODZ");
    // Guards the offsets worked out by hand: the last data byte is at 67, so the file must be 68
    // bytes long.
    ASSERT_EQ(b.Size(), 68u);
    auto c = OpenContainer(dir.Write("t.lab", b));
    EXPECT_EQ(Entries(*c), (std::vector<Listed>{{"wood.pcx", 63, 4}, {"a.lvt", 67, 1}}));
    auto* info = dynamic_cast<const TLABFileInfo*>(c->GetFileInfo("WOOD.PCX"));
    ASSERT_NE(info, nullptr);
    // The four characters are kept as one little-endian number, so the expected value is read from
    // the text in the same way.
    EXPECT_EQ(info->TypeCode, test::Le32At("MTXT", 0));
    EXPECT_EQ(ReadAll(*c->OpenFile("A.LVT", false)), "Z");
    // Reads past the end of an entry go on into whatever follows; callers bound them by Fsize.
    auto f = c->OpenFile("wood.pcx", false);
    char buf[5];
    // The entry has four bytes, yet five are delivered: the Z belongs to a.lvt, which follows
    // directly.
    EXPECT_EQ(f->Fread(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "WOODZ");
    EXPECT_EQ(f->Fpos(), 5);
    // Positions count from the start of the entry, so 1 is the first O of WOOD and not byte 1 of
    // the container.
    f->Fseek(1);
    EXPECT_EQ(f->Fread(buf, 1), 1);
    EXPECT_EQ(buf[0], 'O');
    EXPECT_THROW(f->Fwrite("x", 1), EAbstractError);
}

TEST(WADDirectory, ReadsBothMagicsAndEightCharacterNames) {
    test::TempDir dir;
    for (const char* magic : {"IWAD", "PWAD"}) {
        Bytes b;
        // The directory offset is the 12-byte header plus three data bytes, which makes 15.
        b.Raw(magic).Le32(2).Le32(15).Raw("abc");
        // An eight-character name fills its field and leaves no room for a NUL, so the reader must
        // stop at the field's width.
        b.Le32(12).Le32(2).Field("EIGHTCHR", 8);
        b.Le32(14).Le32(1).Field("E1M1", 8);
        auto c = OpenContainer(dir.Write(std::string(magic) + ".wad", b));
        EXPECT_EQ(Entries(*c), (std::vector<Listed>{{"EIGHTCHR", 12, 2}, {"E1M1", 14, 1}}));
        EXPECT_EQ(ReadAll(*c->OpenFile("e1m1", false)), "c");
        // Reading is supported for this kind, but asking for a writer throws.
        EXPECT_THROW(c->GetContainerCreator(dir.Path("no.wad")), EAbstractError);
    }
}

TEST(ContainerDirectories, WrongMagicAndUnknownEntriesAndWrites) {
    test::TempDir dir;
    // Each of these is long enough to hold its kind's header, so it is the magic that fails and
    // not the length.
    std::string gob = dir.Write("bad.gob", "GOBX12345678");
    std::string lab = dir.Write("bad.lab", "LABX0000000000000000");
    std::string wad = dir.Write("bad.wad", "XWAD00000000");
    EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(gob); }), gob + " is not a GOB file");
    EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(lab); }), lab + " is not a LAB file");
    EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(wad); }), wad + " is not a WAD file");
    EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(dir.Path("none.lab")); }),
              dir.Path("none.lab") + " not found");
    // The file exists but is empty, and the extension .txt stands for no container kind.
    EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(dir.Write("a.txt", "")); }),
              dir.Path("a.txt") + " is not a container");

    auto c = OpenContainer(dir.Write("ok.gob", test::MakeGOB({{"A.TXT", "a"}})));
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFile("B.TXT", false); }), "File not found: B.TXT");
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFile("A.TXT", true); }),
              "Cannot write file inside container: A.TXT");
    // This record was made here and not taken from the container's list, so it cannot be used to
    // open an entry.
    TFileInfo foreign(1, 8);
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFilebyFI(&foreign); }), "OpenFileByFI: Cannot find file");
    // Asking for a record that does not exist gives null, whereas opening a missing name throws.
    EXPECT_EQ(c->GetFileInfo("b.txt"), nullptr);
    EXPECT_EQ(c->ListDirs().Count(), 0);
    EXPECT_EQ(c->GetColName(0), "Name");
    EXPECT_EQ(c->GetColName(1), "Size");
    EXPECT_EQ(c->GetColName(2), "");
    EXPECT_EQ(c->GetColWidth(0), 13);
    EXPECT_EQ(c->GetColWidth(1), 10);
    EXPECT_EQ(c->ColumnCount(), 2);
    EXPECT_EQ(c->GetShortName(), "ok.gob");
}

TEST(ContainerDirectories, DuplicateNamesAreKeptAndLookupsGiveTheFirst) {
    test::TempDir dir;
    auto c = OpenContainer(dir.Write("d.gob", test::MakeGOB({{"A.TXT", "one"}, {"a.txt", "two"}})));
    // The two names differ only in letter case. Both stay in the list, but a lookup by name
    // ignores case and stops at the first, so the second can be reached only through its record.
    ASSERT_EQ(c->ListFiles().Count(), 2);
    EXPECT_EQ(ReadAll(*c->OpenFile("A.txt", false)), "one");
    EXPECT_EQ(ReadAll(*c->OpenFilebyFI(c->ListFiles().Info(1))), "two");
}

// Every damaged directory is refused with a message naming the file, before anything is
// read out of bounds or allocated by a damaged count.
TEST(ContainerDirectories, DamagedDirectoriesAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        // The text expected after "is damaged: ", while what labels the case when a comparison
        // fails.
        const char* reason;
    };
    // Given as a count and a character because the literal "\0" would be taken for an empty
    // string.
    const std::string nul(1, '\0');
    // Several values sit right at a limit. A name offset of 2 is the first one outside a 2-byte
    // table. The LAB count 0x10000000 times 16-byte records is 2 to the power of 32, which would
    // wrap to 0 in 32-bit arithmetic and seem to fit. An LFD length of -16 cancels the 16-byte
    // header, so a walk that accepted it would stay at position 0 forever.
    std::vector<Case> cases = {
        {"GOB header cut short", "a.gob", Bytes().Raw("GOB\n").Raw("12"), "the header is cut short"},
        {"GOB directory past the end", "b.gob", Bytes().Raw("GOB\n").Le32(1000),
         "the directory offset points outside the file"},
        {"GOB negative directory", "c.gob", Bytes().Raw("GOB\n").Le32(-4).Le32(0),
         "the directory offset points outside the file"},
        {"GOB huge count", "d.gob", Bytes().Raw("GOB\n").Le32(8).Le32(0x7FFFFFFF),
         "the entry count 2147483647 does not fit the file"},
        {"GOB negative count", "e.gob", Bytes().Raw("GOB\n").Le32(8).Le32(-1),
         "the entry count -1 does not fit the file"},
        {"GOB entry past the end", "f.gob", Bytes().Raw("GOB\n").Le32(8).Le32(1).Le32(8).Le32(100).Field("X", 13),
         "entry 0 lies outside the file"},
        {"GOB negative size", "g.gob", Bytes().Raw("GOB\n").Le32(8).Le32(1).Le32(8).Le32(-1).Field("X", 13),
         "entry 0 lies outside the file"},
        {"LFD length past the end", "h.lfd", Bytes().Raw("RMAP").Field("resource", 8).Le32(1000),
         "the resource resource.RMAP at 0 runs past the end of the file"},
        {"LFD negative length", "i.lfd", Bytes().Raw("RMAP").Field("resource", 8).Le32(-16),
         "the resource resource.RMAP at 0 runs past the end of the file"},
        {"LFD header cut short", "j.lfd", Bytes().Raw("RMAP").Field("resource", 8).Le32(0).Raw("ANIM"),
         "the resource header at 16 is cut short"},
        {"LAB header cut short", "k.lab", Bytes().Raw("LABN").Le32(65536), "the header is cut short"},
        {"LAB huge count", "l.lab", Bytes().Raw("LABN").Le32(65536).Le32(0x10000000).Le32(0),
         "the entry count 268435456 and name table of 0 bytes do not fit the file"},
        {"LAB huge name table", "m.lab", Bytes().Raw("LABN").Le32(65536).Le32(0).Le32(0x7FFFFFF0),
         "the entry count 0 and name table of 2147483632 bytes do not fit the file"},
        {"LAB name offset outside the table", "n.lab",
         Bytes().Raw("LABN").Le32(65536).Le32(1).Le32(2).Le32(2).Le32(0).Le32(0).Le32(0).Raw("a").Raw(nul),
         "the name of entry 0 lies outside the name table"},
        {"LAB negative name offset", "o.lab",
         Bytes().Raw("LABN").Le32(65536).Le32(1).Le32(2).Le32(-1).Le32(0).Le32(0).Le32(0).Raw("a").Raw(nul),
         "the name of entry 0 lies outside the name table"},
        {"LAB data past the end", "p.lab",
         Bytes().Raw("LABN").Le32(65536).Le32(1).Le32(2).Le32(0).Le32(34).Le32(5).Le32(0).Raw("a").Raw(nul),
         "entry 0 lies outside the file"},
        {"WAD directory past the end", "q.wad", Bytes().Raw("PWAD").Le32(0).Le32(13),
         "the directory offset points outside the file"},
        {"WAD huge count", "r.wad", Bytes().Raw("PWAD").Le32(0x40000000).Le32(12),
         "the entry count 1073741824 does not fit the file"},
        {"WAD entry past the end", "s.wad", Bytes().Raw("PWAD").Le32(1).Le32(12).Le32(0).Le32(29).Field("X", 8),
         "entry 0 lies outside the file"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        std::string path = dir.Write(c.file, c.bytes);
        // Compares the whole message, so a file refused for a different reason than the intended
        // one fails too.
        EXPECT_EQ(ErrorOf<std::exception>([&] { OpenContainer(path); }), path + " is damaged: " + c.reason) << c.what;
    }
}

TEST(ContainerDirectories, AnEmptyLFDIsAnEmptyChain) {
    test::TempDir dir;
    // An LFD has no fixed header to check. The walk along the resources ends at once at the end of
    // the file, so zero bytes are valid here.
    auto c = OpenContainer(dir.Write("e.lfd", ""));
    EXPECT_EQ(c->ListFiles().Count(), 0);
}

TEST(ContainerDirectories, RewrittenFileIsReReadAndOldRecordsAreRefused) {
    test::TempDir dir;
    std::string path = dir.Write("c.gob", test::MakeGOB({{"A.TXT", "old"}}));
    auto c = OpenContainer(path);
    const TFileInfo* before = c->ListFiles().Info(0);
    // Right after opening, the file still matches the stamp taken then, so later refusals are due
    // to the replacement.
    EXPECT_FALSE(c->FileChanged());

    // Replaced the way a rebuild does it: a new file renamed over the old one.
    std::string fresh = dir.Write("fresh.gob", test::MakeGOB({{"B.TXT", "new!"}, {"C.TXT", "c"}}));
    std::filesystem::rename(fresh, path);
    EXPECT_TRUE(c->FileChanged());
    // The old record describes data that is no longer there. Using its offset on the new file
    // would return bytes of another entry, so it is refused.
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFilebyFI(before); }), "File has be changed! reload.");
    // Listing again reads the new directory: "new!" takes the four bytes from 8, so C.TXT starts
    // at 12.
    EXPECT_EQ(Entries(*c), (std::vector<Listed>{{"B.TXT", 8, 4}, {"C.TXT", 12, 1}}));
    // Opening by name still works after the change, unlike opening by record.
    EXPECT_EQ(ReadAll(*c->OpenFile("b.txt", false)), "new!");
    // The stamp is not renewed: every record of the changed file is refused from now on.
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFilebyFI(c->ListFiles().Info(0)); }),
              "File has be changed! reload.");
}

TEST(ContainerDirectories, RewrittenInPlaceWithAnotherSizeIsNoticed) {
    test::TempDir dir;
    std::string path = dir.Write("c.lab", test::MakeLAB({{"a.pcx", "1"}}));
    auto c = OpenContainer(path);
    const TFileInfo* before = c->ListFiles().Info(0);
    // Writes to the same path without a rename. The second entry makes the file longer, and that
    // difference in size is there to be noticed.
    dir.Write("c.lab", test::MakeLAB({{"a.pcx", "1"}, {"b.pcx", "22"}}));
    EXPECT_EQ(ErrorOf<std::exception>([&] { c->OpenFilebyFI(before); }), "File has be changed! reload.");
    // The refusal does not block the listing, which now shows both entries.
    EXPECT_EQ(c->ListFiles().Count(), 2);
}
