/*
 * Turns the sector blocks of a level text file into sectors with their vertices and walls,
 * appended to the caller's list. ReadBlocks drives it: a SECTOR line appends a sector whose head
 * rows ReadSector takes, and the VERTICES and WALLS tables that follow go to the latest sector.
 * Rows of several values are first tried in the writer's exact form and, failing that, by the
 * general scan, whose failures are reported. Texture, palette and colour map numbers become names
 * through Row, which raises on a number outside its table. A sector head or wall that raises
 * midway is taken out of its list again.
 */
#include "levelio/sector_reader.h"

#include "base/format.h"
#include "base/values.h"

#include <cmath>
#include <string_view>

namespace dw {

namespace {

// The order of the fields is shared by hand with QuickWallRow and with the destinations in
// ScanWall: 22 conversions, 22 destinations. MIRROR stands before DADJOIN, so a change here must
// be made in all three.
constexpr std::string_view kWallFormat =
    "WALL: %x V1: %d V2: %d MID: %d %f %f TOP: %d %f %f BOT: %d %f %f OVERLAY: %d %f %f "
    "ADJOIN: %d MIRROR: %d DADJOIN: %d DMIRROR: %d FLAGS: %s %u LIGHT: %d";

// The line formats, taken apart once.
const TScanFormat kWallRow(kWallFormat), kVertexRow("X: %f Z: %f"), kParallax("PARALLAX %f %f"),
    kVelocity("VELOCITY %f %f %f"), kFloorSound("FLOOR SOUND %s"), kFloorY("FLOOR Y %f %d %f %f %f"),
    kCeilingY("CEILING Y %f %d %f %f %f"), kFloorOverlay("F_OVERLAY %d %f %f %f"),
    kCeilingOverlay("C_OVERLAY %d %f %f %f"), kSlopedFloor("SLOPEDFLOOR %u %u %f"),
    kSlopedCeiling("SLOPEDCEILING %u %u %f");

// Items read from a file start from zero, not from the editor's defaults: a missing field
// reads as 0 or empty.
void ZeroSector(TSector& s) {
    s.Palette.clear();
    s.ColorMap.clear();
    s.Friction = s.Gravity = s.Elasticity = 0;
    s.VAdjoin = 0;
    s.FloorSound.clear();
    s.FloorTx.Name.clear();
    s.CeilingY = 0;
    s.CeilingTx.Name.clear();
    s.FloorSlope = TSlope{0, 0, 0};
    s.CeilingSlope = TSlope{0, 0, 0};
    s.Layer = 0;
}

// Run once, by the constructor, to make the blank wall that each new wall is copied from.
void ZeroWall(TWall& w) {
    w.Mid.Name.clear();
    w.Top.Name.clear();
    w.Bot.Name.clear();
    w.Adjoin = w.DAdjoin = w.Mirror = w.DMirror = 0;
}

// Nearest integer, halves to even, kept inside the 32-bit range.
std::int32_t RoundToInt(double d) {
    // Only NaN differs from itself. It must be caught first: both range tests below are false for
    // it, and casting it to an integer is undefined.
    if (!(d == d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    double r = std::floor(d);
    double frac = d - r;
    // Halves go to the even neighbour: 2.5 has floor 2, which is even, and stays 2; 3.5 has floor
    // 3 and becomes 4; -2.5 has floor -3 and becomes -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<std::int32_t>(r);
}

// The rows in the form the writer gives them, read without the general scan; any other form
// answers false and takes the general scan, which reads these forms to the same values. A
// false answer may leave some destinations written.
bool QuickVertexRow(std::string_view row, TVertex& v) {
    // X may already be written when the Z part fails, so the caller resets the vertex before it
    // scans the row again.
    TFieldCursor c(row);
    c.SkipBlanks();
    return c.Exact<"X: ">() && c.FixedHere(v.X) && c.Exact<" Z: ">() && c.Fixed(v.Z);
}

// Walls in the writer's exact form: one blank between fields, so each separator and the next
// label are one comparison.
bool QuickWallRow(std::string_view row, TWall& w, std::int32_t& mid, std::int32_t& top, std::int32_t& bot,
                  std::int32_t& over, std::string_view& flags, std::int32_t& light) {
    // The chain stops at the first part that does not fit, with the fields to the left of it
    // already stored in w; ReadWalls therefore restores the blank wall before the general scan.
    // The flags come back as a view, not a copy, and must be used before the row's text goes.
    TFieldCursor c(row);
    c.SkipBlanks();
    // The second number after FLAGS has to be read to reach LIGHT, but it is not kept; ScanWall
    // drops it too.
    std::int32_t flags2;
    return c.Exact<"WALL: ">() && c.HexHere(w.ID) && c.Exact<" V1: ">() && c.IntHere(w.V1) && c.Exact<" V2: ">() &&
           c.IntHere(w.V2) && c.Exact<" MID: ">() && c.IntHere(mid) && c.Exact<" ">() && c.FixedHere(w.Mid.OffsetX) &&
           c.Exact<" ">() && c.FixedHere(w.Mid.OffsetY) && c.Exact<" TOP: ">() && c.IntHere(top) && c.Exact<" ">() &&
           c.FixedHere(w.Top.OffsetX) && c.Exact<" ">() && c.FixedHere(w.Top.OffsetY) && c.Exact<" BOT: ">() &&
           c.IntHere(bot) && c.Exact<" ">() && c.FixedHere(w.Bot.OffsetX) && c.Exact<" ">() &&
           c.FixedHere(w.Bot.OffsetY) && c.Exact<" OVERLAY: ">() && c.IntHere(over) && c.Exact<" ">() &&
           c.FixedHere(w.Overlay.OffsetX) && c.Exact<" ">() && c.FixedHere(w.Overlay.OffsetY) &&
           c.Exact<" ADJOIN: ">() && c.IntHere(w.Adjoin) && c.Exact<" MIRROR: ">() && c.IntHere(w.Mirror) &&
           c.Exact<" DADJOIN: ">() && c.IntHere(w.DAdjoin) && c.Exact<" DMIRROR: ">() && c.IntHere(w.DMirror) &&
           c.Exact<" FLAGS: ">() && c.Word(flags) && c.Int(flags2) && c.Lit<"LIGHT:">() && c.Int(light);
}

// Fills the caller's array rather than the sector, so a row that fails halfway leaves the sector's
// velocity as it was.
bool QuickVelocityRow(std::string_view row, double (&v)[3]) {
    TFieldCursor c(row);
    return c.Lit<"VELOCITY">() && c.Fixed(v[0]) && c.Fixed(v[1]) && c.Fixed(v[2]);
}

// Undoes the append of an item whose reading failed: the list stays as if it had never been
// made.
template <class List>
struct TAppendGuard {
    // Deletes whatever is last in the list, so nothing else may be appended to it while the guard
    // stands. Set Done once the item is complete.
    List& L;
    bool Done = false;
    ~TAppendGuard() {
        // Runs during unwinding too, whether a table lookup raised or a strict reader gave up with
        // TAbandoned.
        if (!Done) L.Delete(L.Count() - 1);
    }
};

} // namespace

TSectorReader::TSectorReader(TLECTextFile& file, TMessageLog& log, TSectors& out, const TSectorTables& tables)
    : TPartReader(file, log), FOut(out), FTextures(tables.Textures), FPalettes(tables.Palettes),
      FColorMaps(tables.ColorMaps), FBlankWall([] {
          // Zeroed once here and copied for each wall, instead of clearing the names wall by wall.
          TWall w;
          ZeroWall(w);
          return w;
      }()) {}

// Row -1 means no name and gives an empty one. With a table of three rows, 0 to 2 give names,
// while 3 or -2 raise; the error is not turned into a message here, so it ends the caller's read
// unless caught further up.
const TName& TSectorReader::Row(const TNameRows& t, std::int32_t row) {
    static const TName none;
    if (row == -1) return none;
    if (row < 0 || row >= static_cast<std::int32_t>(t.size())) throw EListError("List index out of bounds");
    return t[static_cast<std::size_t>(row)];
}

// Reads blocks until the end of the file, the position stop (none if negative), or one head too
// many: with n = 2 the third SECTOR makes Heads 3 and ends the loop. AtStop is set only when the
// position meets stop exactly, so a caller can tell a range read to its end from one cut short.
TSectorReader::TBlocksRead TSectorReader::ReadBlocks(std::int32_t n, std::int64_t stop,
                                                     const std::function<void()>& onSector) {
    TBlocksRead r;
    TSector* cur = nullptr;
    // Reading stops right after the header of one sector more than announced; what
    // follows is left to the header loop.
    for (; !F.Eof() && r.Heads <= n;) {
        if (stop >= 0 && F.FPos() >= stop) {
            // A head or a counted table ran across the cut, so the next range began inside this
            // one's data and the two cannot be joined.
            if (F.FPos() > stop) throw TAbandoned{};
            r.AtStop = true;
            break;
        }
        TKeyLine l = Next();
        if (l.Key.empty()) continue;
        if (l.Key == "SECTOR") {
            bool ok;
            std::uint32_t id = static_cast<std::uint32_t>(ValHex(l.Value, ok));
            // Made in place; a sector whose head fails is taken out again.
            TSector& s = FOut.Emplace();
            // Covers ReadSector only; once Done is set the sector stays, even if onSector raises.
            TAppendGuard<TSectors> guard{FOut};
            ZeroSector(s);
            s.ID = id;
            ReadSector(s);
            guard.Done = true;
            // Set anew after each append, so it does not matter whether the list moved its earlier
            // items while growing.
            cur = &s;
            ++r.Heads;
            // Called with the sector already counted and kept. The callback may throw to end the
            // read, as the range readers do when another range has failed.
            onSector();
        } else if (l.Key == "VERTICES") {
            // With no sector yet, cur is null; the rows are still consumed, so they are not taken
            // for keywords.
            ReadVertices(cur, StrToInt(l.Value));
        } else if (l.Key == "WALLS") {
            ReadWalls(cur, StrToInt(l.Value));
        }
    }
    return r;
}

// "FLOOR Y" and "CEILING Y" with the height y, "F_OVERLAY" and "C_OVERLAY" without (y
// null); then the texture row, its offsets and the angle.
template <TLiteral Label>
bool TSectorReader::QuickSurface(std::string_view text, double* y, TTexture& tx, double& angle) {
    // Everything is read into locals first, so a false answer leaves the sector untouched for the
    // general scan. "FLOOR Y 8 3 1.5 0 0" gives height 8, texture row 3, offsets 1.5 and 0, and
    // angle 0.
    std::int32_t row;
    double q[4] = {0, 0, 0, 0};
    TFieldCursor c(text);
    if (!(c.Lit<Label>() && (!y || c.Fixed(q[3])) && c.Int(row) && c.Fixed(q[0]) && c.Fixed(q[1]) && c.Fixed(q[2])))
        return false;
    if (y) *y = q[3];
    tx.OffsetX = q[0];
    tx.OffsetY = q[1];
    angle = q[2];
    // May raise after the offsets are stored; the guard in ReadBlocks then removes the whole
    // sector.
    tx.Name = Row(FTextures, row);
    return true;
}

// Takes head rows in any order until a LAYER row or an empty line. Unknown keywords are passed
// over, and a field with no row keeps the value it had on entry. Rows left after an early blank
// line fall to ReadBlocks, which heeds only its own three keywords.
void TSectorReader::ReadSector(TSector& s) {
    for (;;) {
        TKeyLine l = Next();
        const std::string_view k = l.Key, v = l.Value;
        if (k.empty()) break; // a blank or comment-only line ends the block
        // By the keyword's first letter: a head row is a few comparisons, not the whole list.
        switch (k.front()) {
        case 'N':
            if (k == "NAME") s.Name.assign(v);
            break;
        case 'A':
            // Only the low eight bits are kept: 300 is stored as 44.
            if (k == "AMBIENT") s.Ambient = static_cast<std::uint8_t>(Int(v));
            break;
        case 'P':
            if (k == "PALETTE") s.Palette = Row(FPalettes, Int(v));
            break;
        case 'G':
            if (k == "GRAVITY") s.Gravity = Float(v);
            break;
        case 'E':
            if (k == "ELASTICITY") s.Elasticity = Float(v);
            break;
        case 'V':
            if (k == "VELOCITY") {
                double q[3];
                if (QuickVelocityRow(l.Text, q)) {
                    s.VelocityX = q[0];
                    s.VelocityY = q[1];
                    s.VelocityZ = q[2];
                } else {
                    Scanned(kVelocity.Scan(l.Text, {&s.VelocityX, &s.VelocityY, &s.VelocityZ}));
                }
            } else if (k == "VADJOIN") {
                s.VAdjoin = Int(v);
            }
            break;
        case 'F':
            // FLOOR starts two kinds of row, SOUND and Y; ReadFloorRow tells them apart by the
            // second word.
            if (k == "FLOOR")
                ReadFloorRow(l, s);
            else if (k == "FRICTION")
                s.Friction = Float(v);
            else if (k == "F_OVERLAY")
                ReadFloorOverlay(l, s);
            else if (k == "FLAGS")
                s.Flags = Dword(v);
            break;
        case 'C':
            if (k == "CEILING" && v == "Y")
                ReadCeilingY(l, s);
            else if (k == "CMAP")
                s.ColorMap = Row(FColorMaps, Int(v));
            else if (k == "C_OVERLAY")
                ReadCeilingOverlay(l, s);
            break;
        case 'L':
            if (k == "LAYER") {
                // Read as a float, so a layer written with a fraction is accepted and rounded: 2.6
                // gives 3, 2.5 gives 2.
                s.Layer = RoundToInt(Float(v));
                // LAYER closes the head: the next line, usually a table's, must be left for
                // ReadBlocks.
                return;
            }
            break;
        case 'S':
            if (k == "SLOPEDFLOOR") {
                // The format's %u needs unsigned destinations while the slope's fields are signed,
                // hence the locals. They start at 0, which is what a number the scan does not
                // reach is stored as.
                std::uint32_t sc = 0, wl = 0;
                Scanned(kSlopedFloor.Scan(l.Text, {&sc, &wl, &s.FloorSlope.Angle}));
                s.FloorSlope.Sector = static_cast<std::int32_t>(sc);
                s.FloorSlope.Wall = static_cast<std::int32_t>(wl);
            } else if (k == "SLOPEDCEILING") {
                std::uint32_t sc = 0, wl = 0;
                Scanned(kSlopedCeiling.Scan(l.Text, {&sc, &wl, &s.CeilingSlope.Angle}));
                s.CeilingSlope.Sector = static_cast<std::int32_t>(sc);
                s.CeilingSlope.Wall = static_cast<std::int32_t>(wl);
            }
            break;
        default: break;
        }
    }
}

// The rows of several values: the writer's form read quickly, any other by the general scan.
void TSectorReader::ReadFloorRow(const TKeyLine& l, TSector& s) {
    if (l.Value == "SOUND") {
        std::string_view word;
        TFieldCursor c(l.Text);
        if (c.Lit<"FLOOR SOUND">() && c.Word(word)) {
            s.FloorSound = FNames.Get(word);
            return;
        }
        // Starts from the present sound, so a scan that writes no word puts the same one back.
        FText = s.FloorSound;
        Scanned(kFloorSound.Scan(l.Text, {&FText}));
        s.FloorSound = FNames.Get(FText);
    } else if (l.Value == "Y") {
        if (QuickSurface<"FLOOR Y">(l.Text, &s.FloorY, s.FloorTx, s.FloorAngle)) return;
        // Starts at -1, not 0: if the scan never reaches the row number, the surface gets no
        // texture rather than the table's first.
        std::int32_t row = -1;
        Scanned(kFloorY.Scan(l.Text, {&s.FloorY, &row, &s.FloorTx.OffsetX, &s.FloorTx.OffsetY, &s.FloorAngle}));
        s.FloorTx.Name = Row(FTextures, row);
    }
}

void TSectorReader::ReadCeilingY(const TKeyLine& l, TSector& s) {
    if (QuickSurface<"CEILING Y">(l.Text, &s.CeilingY, s.CeilingTx, s.CeilingAngle)) return;
    std::int32_t row = -1;
    Scanned(kCeilingY.Scan(l.Text, {&s.CeilingY, &row, &s.CeilingTx.OffsetX, &s.CeilingTx.OffsetY, &s.CeilingAngle}));
    s.CeilingTx.Name = Row(FTextures, row);
}

// Overlays share the surface's height, so their rows have none and the null pointer tells
// QuickSurface to skip it.
void TSectorReader::ReadFloorOverlay(const TKeyLine& l, TSector& s) {
    if (QuickSurface<"F_OVERLAY">(l.Text, nullptr, s.FloorOverlay, s.FloorOverlayAngle)) return;
    std::int32_t row = -1;
    Scanned(kFloorOverlay.Scan(l.Text, {&row, &s.FloorOverlay.OffsetX, &s.FloorOverlay.OffsetY, &s.FloorOverlayAngle}));
    s.FloorOverlay.Name = Row(FTextures, row);
}

void TSectorReader::ReadCeilingOverlay(const TKeyLine& l, TSector& s) {
    if (QuickSurface<"C_OVERLAY">(l.Text, nullptr, s.CeilingOverlay, s.CeilingOverlayAngle)) return;
    std::int32_t row = -1;
    Scanned(kCeilingOverlay.Scan(l.Text,
                                 {&row, &s.CeilingOverlay.OffsetX, &s.CeilingOverlay.OffsetY, &s.CeilingOverlayAngle}));
    s.CeilingOverlay.Name = Row(FTextures, row);
}

// Said once for a table, before its rows are read, so the line named is that of the keyword. A
// strict reader throws here instead.
void TSectorReader::IgnoredBeforeFirstSector(const char* what) {
    Say(MsgWarning,
        Format("%s before the first sector at line %d in file %s are ignored", what, F.LineNo, F.GetFullName()));
}

void TSectorReader::ReadVertices(TSector* cur, std::int32_t n) {
    if (!cur && n > 0) IgnoredBeforeFirstSector("Vertices");
    // Reserves by what the file can still hold: with 800 bytes left, a count of 1000000 sets aside
    // 800 / 8 + 1 = 101 rows.
    if (cur) cur->Vertices.Reserve(RowsAhead(n, 8));
    std::int32_t k = 0;
    for (; MoreRows(k, n); ++k) {
        std::string_view row = F.ReadlnView();
        if (!cur) continue;
        TVertex v;
        if (!QuickVertexRow(row, v)) {
            // Clears an X that the quick reader may have stored before it failed.
            v = TVertex();
            Scanned(kVertexRow.Scan(row, {&v.X, &v.Z}));
        }
        cur->Vertices.Emplace(v);
    }
    // The loop ends below n only when the file does; a zero or negative count reads nothing and
    // says nothing.
    if (k < n) RowsRead(k, n, Format("the vertices of sector %d", FOut.Count() - 1)); // formatted only when said
}

void TSectorReader::ReadWalls(TSector* cur, std::int32_t n) {
    if (!cur && n > 0) IgnoredBeforeFirstSector("Walls");
    if (cur) cur->Walls.Reserve(RowsAhead(n, 32));
    std::int32_t k = 0;
    for (; MoreRows(k, n); ++k) {
        std::string_view row = F.ReadlnView();
        if (!cur) continue;
        // Made in place; a wall whose texture rows fail is taken out again.
        TWall& w = cur->Walls.Emplace(FBlankWall);
        TAppendGuard<TWalls> guard{cur->Walls};
        // Texture rows start at -1, so a field the scan does not reach gives an empty name instead
        // of row 0.
        std::int32_t mid = -1, top = -1, bot = -1, over = -1, light = 0;
        std::string_view flags;
        if (QuickWallRow(row, w, mid, top, bot, over, flags, light)) {
            StoreWall(w, mid, top, bot, over, flags, light);
        } else {
            // The general scan starts again from untouched destinations.
            w = FBlankWall;
            mid = top = bot = over = -1;
            light = 0;
            ScanWall(row, w, mid, top, bot, over, light);
            StoreWall(w, mid, top, bot, over, FlagsWord, light);
        }
        // Only now is the wall kept. An exception from either branch above removes it and leaves
        // the earlier walls in place.
        guard.Done = true;
    }
    if (k < n) RowsRead(k, n, Format("the walls of sector %d", FOut.Count() - 1)); // formatted only when said
}

void TSectorReader::ScanWall(std::string_view row, TWall& w, std::int32_t& mid, std::int32_t& top, std::int32_t& bot,
                             std::int32_t& over, std::int32_t& light) {
    std::uint32_t flags2 = 0;
    // The word is a member reused from wall to wall; without clearing, a row that breaks off
    // before FLAGS would take the previous wall's flags.
    FlagsWord.clear();
    // Destinations are matched to the format by position alone, so their order must be that of
    // kWallFormat.
    Scanned(kWallRow.Scan(row, {&w.ID,
                                &w.V1,
                                &w.V2,
                                &mid,
                                &w.Mid.OffsetX,
                                &w.Mid.OffsetY,
                                &top,
                                &w.Top.OffsetX,
                                &w.Top.OffsetY,
                                &bot,
                                &w.Bot.OffsetX,
                                &w.Bot.OffsetY,
                                &over,
                                &w.Overlay.OffsetX,
                                &w.Overlay.OffsetY,
                                &w.Adjoin,
                                &w.Mirror,
                                &w.DAdjoin,
                                &w.DMirror,
                                &FlagsWord,
                                &flags2,
                                &light}));
}

// Shared by both ways of reading a wall, so the lookups and their messages come in the same order.
// A bad flags word is reported and reading goes on; a texture row outside the table raises, and
// ReadWalls drops the wall.
void TSectorReader::StoreWall(TWall& w, std::int32_t mid, std::int32_t top, std::int32_t bot, std::int32_t over,
                              std::string_view flags, std::int32_t light) {
    w.Mid.Name = Row(FTextures, mid);
    w.Top.Name = Row(FTextures, top);
    w.Bot.Name = Row(FTextures, bot);
    w.Flags = Dword(flags);
    w.Overlay.Name = Row(FTextures, over);
    // Keeps the low eight bits, as for the ambient light: -1 is stored as 255.
    w.Light = static_cast<std::uint8_t>(light);
}

} // namespace dw
