/*
 * Exercises copying sectors and objects to a clipboard and pasting them back. Most tests build a
 * small level, copy into an in-memory clipboard, then read the raw block at fixed byte offsets or
 * paste it and compare the new items with the originals. The damage test alters a good block one
 * fault at a time and feeds it back. The offsets restate the record layout, so a change to a
 * record must be repeated here. The last test leaves the clipboard aside and compares two ways of
 * joining walls on identical levels.
 */
#include "model/clipboard.h"

#include "base/errors.h"
#include "base/memory_clipboard.h"
#include "model/adjoins.h"
#include "model/clip_records.h"
#include "support/level_builder.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace dw;
using namespace dw::test;

namespace {

// Assembles the value from the lowest byte up, whatever the byte order of the host: 1, 0, 0, 0
// gives 1 and four 0xFF bytes give -1. at() throws when the offset runs past the block.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(b.at(at + i)) << (8 * i);
    return static_cast<std::int32_t>(v);
}
double F64(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(b.at(at + i)) << (8 * i);
    return std::bit_cast<double>(v);
}
// A text is a length byte followed by its characters; the offset must be that of the length byte.
std::string Str(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at + 1), b.at(at));
}
// The shift works on the unsigned value, so -1 is written as four 0xFF bytes.
void SetI32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = std::uint8_t(std::uint32_t(v) >> (8 * i));
}

// 26 capitals and 14 small letters, longer than the 31 characters a record keeps: a copied name
// ends at "abcde".
const std::string Long40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";

struct Clip : ::testing::Test {
    TLevel l;
    TestContext ctx;
    TMemoryClipboard clip;
    void SetUp() override { Fresh(l); }
};

} // namespace

TEST_F(Clip, SectorBlockLayout) {
    int sc = AddSquare(l, 100, 50, 8, {.FloorY = 2, .CeilingY = 10});
    TSector& s = l.Sectors[sc];
    s.Name = Long40;
    s.Ambient = 27;
    s.Friction = 0.75;
    s.VelocityZ = -3;
    s.FloorTx = {"FLOOR.PCX", 1.5, -2};
    s.CeilingOverlay = {"OVER.PCX", 4, 5};
    s.Flags = 0x80000001u;
    s.FloorSlope = {3, 2, 512};
    s.Layer = -4;
    TWall& w = s.Walls[1];
    w.Mid = {"MID.PCX", 7, 8};
    w.Overlay.Name = "SIGN.PCX";
    w.Flags = 0xF0000002u;
    w.Light = 200;
    TMultiSelection sel;
    CopySectorsToClipboard(clip, l, sc, sel);
    EXPECT_EQ(sel.Count(), 0); // the current sector was only borrowed

    auto b = *clip.GetBytes(CF_OLSECTORS);
    // A count of 4 bytes, one sector record of 468, four vertices of 16 and four walls of 208 make
    // 1368. The check is fatal because the reads below index into the block.
    ASSERT_EQ(b.size(), 4u + 468 + 4 * 16 + 4 * 208);
    EXPECT_EQ(I32(b, 0), 1);
    const std::size_t r = 4;
    // The vertex count comes first and the wall count second. Both are 4 for a square, so this
    // test would not notice them swapped.
    EXPECT_EQ(I32(b, r + 0), 4);
    EXPECT_EQ(I32(b, r + 4), 4);
    EXPECT_EQ(Str(b, r + 8), Long40.substr(0, 31));
    EXPECT_EQ(b[r + 40], 27);
    EXPECT_EQ(Str(b, r + 41), "RANCH");
    EXPECT_EQ(Str(b, r + 73), "RANCH");
    EXPECT_EQ(F64(b, r + 108), 0.75);
    EXPECT_EQ(F64(b, r + 116), -60);
    EXPECT_EQ(F64(b, r + 148), -3);
    EXPECT_EQ(Str(b, r + 156), "NULL");
    EXPECT_EQ(F64(b, r + 188), 2);
    EXPECT_EQ(Str(b, r + 196), "FLOOR.PCX");
    EXPECT_EQ(F64(b, r + 196 + 32), 1.5);
    EXPECT_EQ(F64(b, r + 196 + 40), -2);
    EXPECT_EQ(F64(b, r + 252), 10);
    EXPECT_EQ(Str(b, r + 372), "OVER.PCX");
    EXPECT_EQ(F64(b, r + 372 + 40), 5);
    // The top bit is set on purpose: the flags must survive being read as a negative 32-bit
    // number.
    EXPECT_EQ(std::uint32_t(I32(b, r + 428)), 0x80000001u);
    // The level has no sector 3, yet the slope's sector is written as it stands.
    EXPECT_EQ(I32(b, r + 432), 3);
    EXPECT_EQ(I32(b, r + 436), 2);
    EXPECT_EQ(F64(b, r + 440), 512);
    EXPECT_EQ(I32(b, r + 448), -1);
    EXPECT_EQ(I32(b, r + 464), -4);
    const std::size_t v = r + 468;
    EXPECT_EQ(F64(b, v + 16), 0); // vertex 1 (100, 58) relative to vertex 0
    EXPECT_EQ(F64(b, v + 24), 8);
    // Skips the four vertices and wall 0: 472 + 64 + 208 = 744. In a wall, each texture takes 48
    // bytes, a 32-byte name and two 8-byte offsets, so the middle one at 8 is followed by the next
    // at 56.
    const std::size_t wr = v + std::size_t{4} * 16 + 208; // wall 1
    EXPECT_EQ(I32(b, wr + 0), 1);
    EXPECT_EQ(I32(b, wr + 4), 2);
    EXPECT_EQ(Str(b, wr + 8), "MID.PCX");
    EXPECT_EQ(F64(b, wr + 8 + 40), 8);
    EXPECT_EQ(Str(b, wr + 56), "DEFAULT.PCX");
    EXPECT_EQ(Str(b, wr + 152), "SIGN.PCX");
    EXPECT_EQ(std::uint32_t(I32(b, wr + 200)), 0xF0000002u);
    EXPECT_EQ(b[wr + 204], 200);
}

TEST_F(Clip, PastedSectorIsPlacedAndGetsNewIdentity) {
    int sc = AddSquare(l, 100, 50, 8);
    TSector& s = l.Sectors[sc];
    s.Name = Long40;
    s.VAdjoin = 0;
    s.Flags = SF_FLOORSLOPED;
    s.FloorSlope = {0, 2, 100};
    TMultiSelection sel;
    CopySectorsToClipboard(clip, l, sc, sel);
    // The pasted sector takes the next ID and its walls the four after it, in wall order.
    std::uint32_t last = l.LastID;

    EXPECT_EQ(PasteSectors(ctx.Log, clip, l, 0, 0), 1);
    ASSERT_EQ(l.Sectors.Count(), 2);
    const TSector& p = l.Sectors[1];
    EXPECT_EQ(p.Name, Long40.substr(0, 31));
    EXPECT_EQ(p.Vertices[0].X, 0);
    EXPECT_EQ(p.Vertices[0].Z, 0);
    EXPECT_EQ(p.Vertices[2].X, 8);
    EXPECT_EQ(p.Vertices[2].Z, 8);
    EXPECT_EQ(p.VAdjoin, -1);
    EXPECT_EQ(p.ID, last + 1);
    EXPECT_EQ(p.Walls[0].ID, last + 2);
    EXPECT_EQ(p.Walls[3].ID, last + 5);
    EXPECT_EQ(p.FloorSlope.Sector, 1); // hinges on its own wall
    EXPECT_EQ(p.FloorSlope.Wall, 2);
    // The ceiling slope was not set here, but it too names the pasted sector.
    EXPECT_EQ(p.CeilingSlope.Sector, 1);
    for (const TWall& w : p.Walls) EXPECT_EQ(w.Adjoin, -1);

    EXPECT_EQ(PasteSectors(ctx.Log, clip, l, 0.004, -0.125), 2); // placed and rounded
    EXPECT_EQ(l.Sectors[2].Vertices[0].X, 0);
    // -0.125 + 8 is 7.875, which is kept to two decimals as 7.88.
    EXPECT_EQ(l.Sectors[2].Vertices[1].Z, 7.88);
}

TEST_F(Clip, PastedSectorsJoinEachOtherButNeverTheOriginals) {
    AddSquare(l, 0, 0, 8);
    AddSquare(l, 8, 0, 8);
    MakeAdjoin(ctx.Log, l, 0, 2);
    TMultiSelection sel;
    sel.AddSector(1);
    CopySectorsToClipboard(clip, l, 0, sel);
    EXPECT_EQ(sel.Count(), 1);
    // Pasted at its own reference point: every pasted wall coincides with an original one.
    ASSERT_EQ(PasteSectors(ctx.Log, clip, l, 0, 0), 2);
    ASSERT_EQ(l.Sectors.Count(), 4);
    // Selection order: sector 1 first, then the borrowed current sector 0.
    const TSector& pb = l.Sectors[2];
    const TSector& pa = l.Sectors[3];
    EXPECT_EQ(pb.Vertices[0].X, 8);
    EXPECT_EQ(pa.Walls[2].Adjoin, 2);
    EXPECT_EQ(pa.Walls[2].Mirror, 0);
    EXPECT_EQ(pb.Walls[0].Adjoin, 3);
    EXPECT_EQ(pb.Walls[0].DAdjoin, -1);
    // The originals still have their second pair free, so a paste that joined them to the new
    // walls would show here.
    EXPECT_EQ(l.Sectors[0].Walls[2].Adjoin, 1);
    EXPECT_EQ(l.Sectors[0].Walls[2].DAdjoin, -1);
    for (int s = 2; s < 4; ++s)
        for (const TWall& w : l.Sectors[s].Walls) {
            EXPECT_NE(w.Adjoin, 0);
            EXPECT_NE(w.Adjoin, 1);
        }
}

TEST_F(Clip, ObjectsKeepTheirHeight) {
    int a = AddObject(l, 10, 12, 20);
    int b = AddObject(l, 13, 1, 24);
    l.Objects[a].Name = Long40;
    l.Objects[a].Yaw = 90;
    l.Objects[a].Flags2 = 0x12345678;
    l.Objects[a].Sector = 0;
    TMultiSelection sel;
    EXPECT_EQ(PasteObjects(clip, l, 0, 0), -1);
    sel.AddObject(b);
    // The current object is added after the selected ones, so b is the first record and a the
    // second, while positions are relative to a.
    CopyObjectsToClipboard(clip, l, a, sel);
    auto block = *clip.GetBytes(CF_OLOBJECTS);
    ASSERT_EQ(block.size(), 4u + 2 * 88);
    EXPECT_EQ(F64(block, 4 + 32), 3); // b relative to a
    EXPECT_EQ(F64(block, 4 + 40), 1);
    EXPECT_EQ(std::uint32_t(I32(block, 4 + 88 + 84)), 0x12345678u);
    EXPECT_FALSE(CanPasteSectors(clip));
    EXPECT_TRUE(CanPasteObjects(clip));

    std::uint32_t last = l.LastID;
    EXPECT_EQ(PasteObjects(clip, l, 100, 200), 2);
    ASSERT_EQ(l.Objects.Count(), 4);
    const TOB& pa = l.Objects[3];
    EXPECT_EQ(pa.Name, Long40.substr(0, 31));
    EXPECT_EQ(pa.X, 100);
    EXPECT_EQ(pa.Y, 12);
    EXPECT_EQ(pa.Z, 200);
    EXPECT_EQ(pa.Yaw, 90);
    EXPECT_EQ(pa.Sector, -1);
    EXPECT_EQ(pa.ID, last + 2);
    // b keeps its distance from a: 100 + 3 and 200 + 4.
    EXPECT_EQ(l.Objects[2].X, 103);
    EXPECT_EQ(l.Objects[2].Z, 204);
}

TEST_F(Clip, BadIndicesRaiseBeforeTheClipboardChanges) {
    AddSquare(l, 0, 0, 8);
    // A valid block with a count of 0 stands in for earlier contents; it must still be there after
    // both failed copies.
    clip.SetBytes(CF_OLOBJECTS, {0, 0, 0, 0});
    TMultiSelection sel;
    sel.AddSector(5);
    EXPECT_THROW(CopySectorsToClipboard(clip, l, 0, sel), EListError);
    EXPECT_THROW(CopyObjectsToClipboard(clip, l, 3, sel), EListError);
    EXPECT_EQ(sel.Count(), 1);
    EXPECT_TRUE(CanPasteObjects(clip));
}

TEST_F(Clip, ADamagedBlockIsRefusedAndChangesNothing) {
    AddSquare(l, 0, 0, 8);
    TMultiSelection sel;
    CopySectorsToClipboard(clip, l, 0, sel);
    const auto good = *clip.GetBytes(CF_OLSECTORS);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than a count", {1, 0, 0}});
    auto b = good;
    SetI32(b, 0, -1);
    cases.push_back({"negative count", b});
    b = good;
    SetI32(b, 0, 2);
    cases.push_back({"two sectors in the room of one", b});
    b = good;
    SetI32(b, 4, 5);
    cases.push_back({"a vertex too many", b});
    b = good;
    // This count times 208 does not fit in 32 bits, so a size computed that narrowly could wrap
    // and seem to fit.
    SetI32(b, 8, 0x7FFFFFFF);
    cases.push_back({"a huge wall count", b});
    b = good;
    // The end vertex of wall 0, at byte 540; the valid indices are 0 to 3.
    SetI32(b, 4 + 468 + 4 * 16 + 4, 4);
    cases.push_back({"a wall ending past the vertices", b});
    b = good;
    b.pop_back();
    cases.push_back({"cut short", b});
    for (const Case& c : cases) {
        clip.SetBytes(CF_OLSECTORS, c.bytes);
        // A refused paste must not use up IDs either.
        std::uint32_t last = l.LastID;
        EXPECT_THROW(PasteSectors(ctx.Log, clip, l, 0, 0), EDwError) << c.what;
        EXPECT_EQ(l.Sectors.Count(), 1) << c.what;
        EXPECT_EQ(l.LastID, last) << c.what;
    }
    b = good;
    b.resize(b.size() + 5); // room to spare is fine
    clip.SetBytes(CF_OLSECTORS, b);
    EXPECT_EQ(PasteSectors(ctx.Log, clip, l, 0, 0), 1);

    // Two objects are announced but none follow; they would need 176 more bytes.
    clip.SetBytes(CF_OLOBJECTS, {2, 0, 0, 0});
    EXPECT_THROW(PasteObjects(clip, l, 0, 0), EDwError);
    EXPECT_EQ(l.Objects.Count(), 0);
}

TEST(AdjoinAmong, JoinsAsMakeAdjoinDoesWallByWall) {
    TestContext ctx;
    // A grid with stacked duplicates, so walls fill both pairs, get ordered, and some find none free.
    auto build = [](TLevel& l) {
        Fresh(l);
        // Its wall 2 lies on the line x = -16, where the last square added has its wall 0, so they
        // would join if sector 0 took part.
        AddSquare(l, -20, 0, 4); // before the first: never joined
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 4; ++j) AddSquare(l, 4.0 * i, 4.0 * j, 4, {.FloorY = double((i * 7 + j) % 5)});
        for (int i = 0; i < 3; ++i) AddSquare(l, 4.0 * i, 4, 4, {.FloorY = double(10 + i)});
        AddSquare(l, 4, 4, 4, {.FloorY = 3});
        AddSquare(l, -16, 0, 4);
    };
    TLevel a, b;
    build(a);
    build(b);
    AdjoinAmong(ctx.Log, a, 1);
    // The order matters: each join takes a free pair that a later wall can no longer have.
    for (int c = 1; c < b.Sectors.Count(); ++c)
        for (int j = 0; j < b.Sectors[c].Walls.Count(); ++j) MakeAdjoin(ctx.Log, b, c, j, 1);
    int joined = 0;
    for (int c = 0; c < a.Sectors.Count(); ++c)
        for (int j = 0; j < a.Sectors[c].Walls.Count(); ++j) {
            const TWall& x = a.Sectors[c].Walls[j];
            const TWall& y = b.Sectors[c].Walls[j];
            EXPECT_EQ(x.Adjoin, y.Adjoin) << c << "/" << j;
            EXPECT_EQ(x.Mirror, y.Mirror) << c << "/" << j;
            EXPECT_EQ(x.DAdjoin, y.DAdjoin) << c << "/" << j;
            EXPECT_EQ(x.DMirror, y.DMirror) << c << "/" << j;
            // Counts second pairs, so that the comparison can't pass on a level where no wall ever
            // got two.
            joined += x.DAdjoin != -1;
        }
    EXPECT_GT(joined, 0);
    EXPECT_EQ(a.Sectors[0].Walls[2].Adjoin, -1);
}
