// A large level's sectors read in ranges on several threads give the level and the messages
// that one thread gives, whatever the file holds around the cuts.
#include "base/files.h"
#include "base/text_file.h"
#include "levelio/lvt.h"
#include "levelio/sector_ranges.h"
#include "model/level.h"

#include "support/temp_dir.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace dw;

namespace {

// One palette, one colour map and five textures, so texture rows 0 to 4 are valid. Blocks draws
// its rows from -1 to 4 to match; fewer textures here would bring messages into the plain file.
const std::string kHead = "LVT 1.1\nLEVELNAME T\nPALETTES 1\n PALETTE: P.PAL\nCMAPS 1\n CMAP: C.CMP\nTEXTURES 5\n"
                          " TEXTURE: A.PCX\n TEXTURE: b.pcx\n TEXTURE: C.PCX\n TEXTURE: D.PCX\n TEXTURE: E.PCX\n";

// Gives a number from -99.99 to 99.99 with exactly two decimals. It is put together from an
// integer so that no rounding comes in. The sign is written apart because -5 / 100 is 0 and would
// lose it: -5 gives -0.05, with the added zero in front of the 5.
std::string Fixed(std::mt19937& rng) {
    std::uniform_int_distribution<int> d(-9999, 9999);
    std::ostringstream o;
    const int v = d(rng);
    o << (v < 0 ? "-" : "") << std::abs(v) / 100 << '.' << (std::abs(v) % 100 < 10 ? "0" : "") << std::abs(v) % 100;
    return o.str();
}

// Sector blocks in the writer's form, each i-th block's rows tagged so a misplaced row shows.
std::vector<std::string> Blocks(int sectors, std::mt19937& rng) {
    std::vector<std::string> out;
    // A count of 0 is allowed, so some sectors have empty vertex and wall tables.
    std::uniform_int_distribution<int> row(-1, 4), count(0, 6);
    for (int i = 0; i < sectors; ++i) {
        std::ostringstream s;
        // The IDs run 1, 4, 7 and so on in hex, so an ID differs from the block's index. Since
        // C++17 the operands of a << chain are evaluated left to right, so the random draws fall
        // in a fixed order.
        s << "SECTOR " << std::hex << (i * 3 + 1) << std::dec << "\n NAME s" << i << "\n AMBIENT " << i % 32
          << "\n PALETTE 0\n CMAP 0\n FRICTION 1.00\n GRAVITY -60\n ELASTICITY 0.30\n VELOCITY " << Fixed(rng)
          << " 0.00 0.00\n VADJOIN -1\n FLOOR SOUND S" << i % 3 << ".VOC\n FLOOR Y " << Fixed(rng) << ' ' << row(rng)
          << ' ' << Fixed(rng) << " 0.00 0.00\n CEILING Y " << Fixed(rng) << ' ' << row(rng)
          << " 0.00 0.00 0.00\n F_OVERLAY -1 0.00 0.00 0.00\n C_OVERLAY " << row(rng)
          << " 0.00 0.00 0.00\n FLOOR OFFSETS 0\n FLAGS " << i << " 0\n LAYER " << i % 3 << "\n\n";
        // Vertices and walls share this count, which keeps each V1 and V2 within the table. With 4
        // walls the last one runs from 3 back to 0; with none the loop body, and so the % n, is
        // never reached.
        const int n = count(rng);
        s << " VERTICES " << n << "\n";
        for (int v = 0; v < n; ++v) s << "  X: " << Fixed(rng) << " Z: " << Fixed(rng) << "\n";
        s << "\n WALLS " << n << "\n";
        for (int w = 0; w < n; ++w)
            s << "  WALL: " << std::hex << w << std::dec << " V1: " << w << " V2: " << (w + 1) % n
              << " MID: " << row(rng) << ' ' << Fixed(rng) << " 0.00 TOP: " << row(rng) << " 0.00 " << Fixed(rng)
              << " BOT: 0 0.00 0.00 OVERLAY: -1 0.00 0.00 ADJOIN: " << (i + 1) % sectors << " MIRROR: " << w
              << " DADJOIN: -1 DMIRROR: -1 FLAGS: " << w * 7 << " 0 LIGHT: " << i % 30 << "\n";
        s << "\n";
        out.push_back(s.str());
    }
    return out;
}

// The announced count is given apart from the blocks, so that a file can promise more or fewer
// sectors than it holds.
std::string Join(const std::vector<std::string>& blocks, int announced) {
    std::string t = kHead + "\nNUMSECTORS " + std::to_string(announced) + "\n\n";
    for (const std::string& b : blocks) t += b;
    return t;
}

std::string Slurp(const std::string& path) {
    // Binary mode keeps the line ends as they are on disk, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// All that is compared between two readings of one file.
struct TRead {
    std::vector<std::string> Messages;
    int Sectors = 0;
    std::string Lvt, Obt; // the level saved again
};

// In one folder for every reading of a file: the messages name it.
TRead Read(const test::TempDir& dir, const std::string& lvt, const TLevelReading& how) {
    // A new context for each reading, so the log holds the messages of this one alone.
    test::TestContext ctx;
    const std::string path = dir.Write("r.lvt", lvt);
    dir.Write("r.obt",
              "OBT 1.0\nOBJECTS 1\n NAME: OB ID: 1 SECTOR: 4 X: 0 Y: 0 Z: 0 PCH: 0 YAW: 0 ROL: 0 FLAGS: 0 0\n");
    TLevel level;
    LoadLVT(ctx, level, path, how);
    TRead r;
    // Taken before the level is saved, so that only the loading can have put messages here.
    r.Messages = ctx.Logged();
    r.Sectors = level.Sectors.Count();
    // Saving writes w.obt beside w.lvt. Comparing the two saved files covers every field the
    // writer puts out, without a list of fields to keep up to date.
    SaveLVT(ctx.Progress, level, dir.Path("w.lvt"));
    r.Lvt = Slurp(dir.Path("w.lvt"));
    r.Obt = Slurp(dir.Path("w.obt"));
    return r;
}

TLevelReading Threads(int n) {
    TLevelReading how;
    how.Threads = n;
    how.MinBytes = 512; // cuts every few sectors of these small files
    return how;
}

} // namespace

TEST(LevelRanges, ReadAsOneThreadReadsWhateverTheFileHolds) {
    // The fixed seed gives the same blocks in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::vector<std::string> blocks = Blocks(60, rng);
    auto with = [&](int at, const std::string& row) { // a row put at the start of block `at`
        std::vector<std::string> b = blocks;
        b[static_cast<std::size_t>(at)].insert(0, row);
        return Join(b, 60);
    };
    // A row put in block `at`, or in every third block from it on: some lie just after a cut.
    auto inBlock = [&](int at, const std::string& after, const std::string& row, bool many = false,
                       int announced = 60) {
        std::vector<std::string> b = blocks;
        // Without many, the step of 60 leaves the loop after its first pass and only block at is
        // changed. With it, a start of 1 changes blocks 1, 4, 7 and so on.
        for (int i = at; i < 60; i += many ? 3 : 60) {
            std::string& s = b[static_cast<std::size_t>(i)];
            // The text in after must occur in each block that is changed. If it did not, npos plus
            // its length would wrap round to a small offset, and the row would land near the start
            // of the block with no error.
            s.insert(s.find(after) + after.size(), row);
        }
        return Join(b, announced);
    };
    std::string crlf;
    for (char c : Join(blocks, 60)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string unterminated = Join(blocks, 60);
    while (unterminated.back() == '\n') unterminated.pop_back();
    std::string comments = Join(blocks, 60);
    // The note is 9 characters long and goes in behind the line feed, so the same pattern now
    // stands at p + 9. Moving on by 10 passes it; a smaller step would find it again and the loop
    // would not end.
    for (std::size_t p = 0; (p = comments.find("\n WALLS", p)) != std::string::npos; p += 10)
        comments.insert(p + 1, "# a note\n");

    // Several of these make a line look like a sector head where it is none. In the counted row
    // case the text becomes VERTICES 1 followed by SECTOR 99, so that line is used up as the one
    // vertex row, and a cut made there would split a sector.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"the writer's form", Join(blocks, 60)},
        {"CR LF line ends", crlf},
        {"no line feed at the end", unterminated},
        {"comment lines before every wall table", comments},
        {"fewer blocks than announced", Join(blocks, 64)},
        {"more blocks than announced", Join(blocks, 55)},
        {"a wild count", Join(blocks, 2000000000)},
        {"no sectors announced", Join(blocks, 0)},
        {"a wall row that does not convert", inBlock(31, "WALLS", "\n  WALL: zz V1: q")},
        {"a sector head as a counted row", inBlock(1, " VERTICES ", "1\n  SECTOR 99\n X: 1 Z: 1\n VERTICES ", true)},
        {"a sector head among the head rows", inBlock(2, " AMBIENT", "\nSECTOR 5A\n AMBIENT", true)},
        {"a sector head among the head rows, more announced",
         inBlock(2, " AMBIENT", "\nSECTOR 5A\n AMBIENT", true, 90)},
        {"walls before the first sector", Join(blocks, 60).insert(Join(blocks, 60).find("SECTOR 1"), " WALLS 1\n x\n")},
        {"a line longer than the limit", with(17, " NAME " + std::string(9000, 'n') + "\n")},
        {"unknown rows between blocks", with(45, "\nODD 1\nOTHER\n\n")},
        {"a texture row outside the table", inBlock(50, "FLOOR Y ", "7 ")},
    };
    for (const auto& [what, lvt] : files) {
        SCOPED_TRACE(what);
        const test::TempDir dir;
        // One thread is the reference: what a damaged file should give is not written down
        // anywhere here, only that more threads must not change it.
        const TRead one = Read(dir, lvt, Threads(1));
        // Two empty levels would compare equal and prove nothing, so some sectors must have been
        // read, even from the file that announces none.
        ASSERT_GT(one.Sectors, 0);
        // 64 is more threads than the 60 blocks of the plain file.
        for (int n : {2, 3, 8, 64}) {
            SCOPED_TRACE(n);
            const TRead many = Read(dir, lvt, Threads(n));
            EXPECT_EQ(many.Messages, one.Messages);
            EXPECT_EQ(many.Sectors, one.Sectors);
            // A plain == inside EXPECT_TRUE keeps a mismatch from printing both files in full.
            EXPECT_TRUE(many.Lvt == one.Lvt);
            EXPECT_TRUE(many.Obt == one.Obt);
        }
    }
}

// The clean file is read in ranges, not only read again on one thread; a file with anything to
// say is given back to the one-thread reader having said nothing.
TEST(LevelRanges, CutsAtSectorHeadsAndGivesUpSilently) {
    std::mt19937 rng(11);
    const std::vector<std::string> blocks = Blocks(40, rng);
    std::vector<std::string> odd = blocks;
    // The x is no number, so this count in block 25 is something the one-thread reader would have
    // to report. The ranges must then be given up.
    odd[25].insert(odd[25].find("WALLS"), "VERTICES x\n");
    for (const auto& [file, want] :
         {std::pair{Join(blocks, 40), TRangesRead::Read}, std::pair{Join(odd, 40), TRangesRead::Abandoned}}) {
        test::TempDir dir;
        test::TestContext ctx;
        // The text starts at NUMSECTORS because the tables are handed over ready-made below.
        // Reading one line then leaves the file just behind the count, where the sector blocks
        // begin.
        const std::string path = dir.Write("r.lvt", file.substr(file.find("NUMSECTORS")));
        TLECTextFile f(std::make_unique<TDiskFile>(path, TDiskFile::Mode::Read));
        f.ReadlnView();
        // The sizes match the rows used in the blocks, so no row falls outside its table and the
        // first file gives no cause for a message.
        const TNameRows textures(5, TName("T.PCX")), palettes(1, TName("P")), cmaps(1, TName("C"));
        TSectors out;
        std::int32_t heads = 0;
        ctx.Progress.ResetProgress(40);
        const TRangesRead got =
            ReadSectorsInRanges(f, ctx.Log, out, {textures, palettes, cmaps}, 40, ctx.Progress, Threads(4), heads);
        EXPECT_EQ(got, want);
        EXPECT_TRUE(ctx.Logged().empty());
        // After Abandoned only the silence of the log is checked; the sectors, the head count and
        // the progress are left open.
        if (want == TRangesRead::Read) {
            EXPECT_EQ(heads, 40);
            ASSERT_EQ(out.Count(), 40);
            // The names show that the ranges were joined in file order, whichever thread finished
            // first.
            for (int i = 0; i < 40; ++i) EXPECT_EQ(out[i].Name, "s" + std::to_string(i));
            // The progress ends at one step for each of the 40 sectors, as with the total it was
            // reset to.
            EXPECT_EQ(ctx.Progress.Position(), 40);
        }
    }
}
