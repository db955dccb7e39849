#include "base/files.h"
#include "base/text_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace dw;

namespace {

// Every line the reader delivers while Eof is false.
template <class File = TTextFile>
std::vector<std::string> ReadAll(const std::string& bytes) {
    test::TempDir dir;
    File tf(TFileOpener().OpenFileRead(dir.Write("t.txt", bytes)));
    std::vector<std::string> lines;
    while (!tf.Eof()) lines.push_back(tf.Readln());
    EXPECT_EQ(tf.LineNo, static_cast<int>(lines.size()));
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(TextFile, LineEnds) {
    EXPECT_EQ(ReadAll("a\nb"), (Lines{"a", "b"}));       // last line without a line feed
    EXPECT_EQ(ReadAll("a\r\nb\r\n"), (Lines{"a", "b"})); // Eof right after the last line
    EXPECT_EQ(ReadAll("\n\nx\n"), (Lines{"", "", "x"})); // blank lines are lines
    EXPECT_EQ(ReadAll("a\r\r\n"), (Lines{"a\r"}));       // only one carriage return is dropped
    EXPECT_EQ(ReadAll(""), Lines{});
}

TEST(TextFile, ReadlnAtEndGivesEmptyAndCounts) {
    test::TempDir dir;
    TTextFile tf(TFileOpener().OpenFileRead(dir.Write("t.txt", "only\n")));
    EXPECT_EQ(tf.Readln(), "only");
    EXPECT_TRUE(tf.Eof());
    EXPECT_EQ(tf.Readln(), "");
    EXPECT_EQ(tf.LineNo, 2);
    EXPECT_EQ(tf.FSize(), 5);
    EXPECT_EQ(tf.FPos(), 5);
}

TEST(TextFile, LongLinesAreCutAndTheRestSkipped) {
    std::string a(5000, 'a');
    Lines got = ReadAll(a + "\nnext\n");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::string(4096, 'a'));
    EXPECT_EQ(got[1], "next");

    // A line over three blocks: cut, and the line after it still comes whole.
    std::string b(20000, 'b');
    got = ReadAll("x\n" + b + "\r\ny\r\n");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], std::string(4096, 'b'));
    EXPECT_EQ(got[2], "y");
}

TEST(TextFile, LinesAcrossTheBlockBoundary) {
    const int B = TTextFile::BlockSize;
    struct Case {
        std::string name;
        std::string bytes;
        Lines want;
    };
    // Short lines that end 5 bytes before the first block does.
    std::string fill;
    Lines fillLines;
    while (fill.size() < static_cast<std::size_t>(B - 5)) {
        std::size_t n = std::min<std::size_t>(99, B - 5 - fill.size() - 1);
        fillLines.push_back(std::string(n, 'f'));
        fill += fillLines.back() + "\n";
    }
    ASSERT_EQ(fill.size(), static_cast<std::size_t>(B - 5));
    auto with = [&](Lines tail) {
        Lines all = fillLines;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    std::vector<Case> cases = {
        {"line straddles", fill + "abcdefgh\r\nz", with({"abcdefgh", "z"})},
        {"CR is the block's last byte", fill + "abcd\r\nz", with({"abcd", "z"})},
        {"LF is the block's last byte", fill + "abcd\nz", with({"abcd", "z"})},
        {"LF is the block's first byte", fill + "abcde\nz", with({"abcde", "z"})},
        {"second block ends the file without LF", fill + "abcdefgh", with({"abcdefgh"})},
        {"file ends at the block's end", std::string(B - 1, 'g') + "\n", {std::string(4096, 'g')}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.want) << c.name;
}

TEST(TextFile, LineAfterLongLineInTheSameBlock) {
    // The cut line's remainder and its line end are skipped inside one block.
    std::string bytes = std::string(4500, 'q') + "\r\nrest\r\n";
    EXPECT_EQ(ReadAll(bytes), (Lines{std::string(4096, 'q'), "rest"}));
}

// Lines of every length over many blocks, read against the rule: up to the line feed, at most
// MaxLine characters, one carriage return before the line feed (or the cut) dropped; from '#'
// on a comment for the script reader.
TEST(TextFile, ManyBlocksReadAsTheRuleSays) {
    std::string bytes;
    Lines plain, cut;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const std::size_t target = 3 * TTextFile::BlockSize + 777;
    while (bytes.size() < target) {
        // Mostly short lines, now and then one longer than the limit or the block.
        const std::uint32_t kind = next(100);
        std::size_t len = kind < 90 ? next(120) : kind < 98 ? TTextFile::MaxLine - 2 + next(5) : next(300000);
        std::string line;
        for (std::size_t k = 0; k < len; ++k) line.push_back(next(40) == 0 ? '#' : next(30) == 0 ? '\r' : 'a' + k % 26);
        const bool crlf = next(2) == 0;
        bytes += line + (crlf ? "\r\n" : "\n");
        std::string kept = (line + (crlf ? "\r" : "")).substr(0, TTextFile::MaxLine);
        if (!kept.empty() && kept.back() == '\r') kept.pop_back();
        plain.push_back(kept);
        cut.push_back(kept.substr(0, kept.find('#')));
    }
    bytes += "last\r"; // no line feed: kept as it stands
    plain.push_back("last\r");
    cut.push_back("last\r");
    EXPECT_EQ(ReadAll(bytes), plain);
    EXPECT_EQ(ReadAll<TLECTextFile>(bytes), cut);
}

TEST(LECTextFile, CommentsAreCut) {
    EXPECT_EQ(ReadAll<TLECTextFile>("  SECTOR 1A # 3\n# whole line\nA#B#C\n"), (Lines{"  SECTOR 1A ", "", "A"}));

    // A first block without any '#', then a line across its end with one in the next block.
    std::string fill;
    Lines want;
    while (fill.size() < static_cast<std::size_t>(TTextFile::BlockSize - 10)) {
        fill += "0123456789\n";
        want.push_back("0123456789");
    }
    const std::size_t room = TTextFile::BlockSize - fill.size();
    want.push_back(std::string(room + 5, 'x'));
    want.push_back("after");
    EXPECT_EQ(ReadAll<TLECTextFile>(fill + want[want.size() - 2] + "#comment\nafter\n"), want);
}

TEST(TextFile, WritelnEndsWithLineFeedOnly) {
    test::TempDir dir;
    std::string path = dir.Path("w.txt");
    {
        TTextFile tf(CreateDiskFile(path));
        tf.Writeln("abc");
        tf.WritelnFmt("%d %f", 7, 1.5);
    }
    EXPECT_EQ(test::TempDir::Read(path), "abc\n7 1.50\n");
}
