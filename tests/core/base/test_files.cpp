/*
 * Checks reading and writing of disk files, the choice between a disk file and an entry in a
 * container, and the path helpers beside them. A path with '>' names an entry inside a container
 * and goes to the function given to TFileOpener; other paths are opened on disk. Failures on
 * either route arrive as EInOutError.
 */
#include "base/errors.h"
#include "base/files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace dw;

TEST(DiskFile, WriteReadSeekSize) {
    test::TempDir dir;
    std::string path = dir.Path("a.bin");
    {
        auto f = CreateDiskFile(path);
        EXPECT_EQ(f->Fwrite("hello world", 11), 11);
        f->Close();
    }
    auto f = TFileOpener().OpenFileRead(path);
    EXPECT_EQ(f->Fsize(), 11);
    EXPECT_EQ(f->GetShortName(), "a.bin");
    EXPECT_EQ(f->GetFullName(), path);
    // Six of the 11 bytes are skipped, so 5 remain although 16 are asked for; the zeroed buffer
    // ends the text for the comparison.
    f->Fseek(6);
    char buf[16] = {};
    EXPECT_EQ(f->Fread(buf, 16), 5); // a short read at the end is not an error
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f->Fpos(), 11);
}

TEST(DiskFile, MissingFileAndContainerPathWithoutOpener) {
    test::TempDir dir;
    TFileOpener files;
    EXPECT_THROW(files.OpenFileRead(dir.Path("missing.lvt")), EInOutError);
    // An opener built without an entry function cannot reach into containers and throws instead of
    // trying the name on disk.
    EXPECT_THROW(files.OpenFileRead(dir.Path("x.lab>a.lvt")), EInOutError);
}

TEST(DiskFile, ContainerPathsGoToTheEntryOpenerOnly) {
    test::TempDir dir;
    std::vector<std::string> asked;
    // Records the paths it is asked for, so the last check can prove that the missing disk file
    // was not passed here.
    TFileOpener files([&](const std::string& p) -> std::unique_ptr<TFile> {
        asked.push_back(p);
        return std::make_unique<TDiskFile>(dir.Write("entry.lvt", "x"), TDiskFile::Mode::Read);
    });
    EXPECT_EQ(files.OpenFileRead("x.lab>a.lvt")->Fsize(), 1);
    EXPECT_THROW(files.OpenFileRead(dir.Path("missing.lvt")), EInOutError); // a disk path never asks it
    EXPECT_EQ(asked, std::vector<std::string>{"x.lab>a.lvt"});
}

TEST(Paths, NameAndDirectorySplitAtEitherSlash) {
    EXPECT_EQ(ExtractFileName("/a/b/c.lvt"), "c.lvt");
    EXPECT_EQ(ExtractFileName("C:\\GAMES\\x.lab"), "x.lab");
    // With no slash present, the drive colon ends the directory part.
    EXPECT_EQ(ExtractFileName("C:x.lab"), "x.lab");
    EXPECT_EQ(ExtractFilePath("/a/b/c.lvt"), "/a/b/");
    // A bare name has an empty directory, not "./".
    EXPECT_EQ(ExtractFilePath("c.lvt"), "");
}

TEST(DiskFile, SameDirectoryFollowsLinksAndTrailingSlashes) {
    dw::test::TempDir tmp;
    std::filesystem::create_directories(tmp.Path("a/b"));
    std::filesystem::create_directory_symlink(tmp.Path("a"), tmp.Path("link"));
    EXPECT_TRUE(dw::SameDirectory(tmp.Path("a"), tmp.Path("a") + "/"));
    EXPECT_TRUE(dw::SameDirectory(tmp.Path("link/"), tmp.Path("a")));
    EXPECT_TRUE(dw::SameDirectory(tmp.Path("a/b/.."), tmp.Path("a")));
    EXPECT_FALSE(dw::SameDirectory(tmp.Path("a"), tmp.Path("a/b")));
    // Case matters on this file system: A is another directory.
    EXPECT_FALSE(dw::SameDirectory(tmp.Path("a"), tmp.Path("A")));
    // A directory not made yet is compared by its name.
    EXPECT_TRUE(dw::SameDirectory(tmp.Path("new/"), tmp.Path("new")));
    // One side exists and the other does not, so they cannot be the same.
    EXPECT_FALSE(dw::SameDirectory(tmp.Path("new"), tmp.Path("a")));
}
