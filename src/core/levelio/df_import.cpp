/*
 * Turns a Dark Forces level into the editor's own model in two passes over two text files.
 * ImportLEV first clears the level and runs TLevReader on the LEV file, which collects the texture
 * table and then the sectors with their vertices and walls; the table must come before the
 * sectors, because these name textures by row number. TOReader then goes through the O file and
 * adds player starts alone. Both readers turn heights over, and flag words go through rule tables
 * that yield a single flag.
 */
#include "levelio/df_import.h"

#include "levelio/part_reader.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/progress.h"
#include "base/text_case.h"
#include "base/text_file.h"
#include "base/values.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <cctype>
#include <climits>
#include <memory>
#include <string_view>
#include <vector>

namespace dw {

namespace {

constexpr std::string_view kWallFormat =
    "WALL LEFT: %d RIGHT: %d MID: %d %f %f TOP: %d %f %f BOT: %d %f %f SIGN: %d %f %f "
    "ADJOIN: %d MIRROR: %d FLAGS: %s 0 %s LIGHT: %d";
constexpr std::string_view kObjectFormat = "CLASS: %s DATA: %d X: %f Y: %f Z: %f PCH: %f YAW: %f ROL: %f DIFF: %d";

// A texture row whose label was missing from its line: the texture keeps its name.
constexpr std::int32_t NoRow = INT32_MIN;

// Test is a mask looked for in the source word, and Result is the flag handed back in its place. A
// sector word of 0x81 meets the 0x1 row first and gives 0x1; its 0x80 bit, worth 0x2 alone, is
// lost.
struct FlagRule {
    std::uint32_t Test, Result;
};

// The first matching row wins: each Dark Forces word gives at most one Outlaws flag.
constexpr FlagRule kSectorFlags[] = {
    {0x1, 0x1},    {0x80, 0x2},      {0x8, 0x4},        {0x100, 0x8},
    {0x400, 0x10}, {0x800, 0x40000}, {0x1000, 0x80000}, {0x80000, 0x2000000},
};
constexpr FlagRule kWallFlags1[] = {
    {0x1, 0x1},   {0x2, 0x2},    {0x4, 0x4},     {0x10, 0x8},    {0x1000, 0x10},   {0x20, 0x40},
    {0x40, 0x80}, {0x80, 0x100}, {0x100, 0x200}, {0x200, 0x400}, {0x400, 0x20000},
};
constexpr FlagRule kWallFlags3[] = {{0x1, 0x1000}, {0x2, 0x800}, {0x4, 0x2000}};

// Leaves result untouched when no row matches, so callers start it at 0; the answer tells
// DFWallFlags whether to try its second word.
template <std::size_t N>
bool FirstMatch(const FlagRule (&rules)[N], std::uint32_t word, std::uint32_t& result) {
    for (const FlagRule& r : rules) {
        if (word & r.Test) {
            result = r.Result;
            return true;
        }
    }
    return false;
}

// Dark Forces measures heights downwards; 0 - v keeps a zero height +0.
double Negated(double v) { return 0.0 - v; }

class TLevReader : public TPartReader {
public:
    TLevReader(TLevel& level, TLECTextFile& file, TMessageLog& log, TProgress& progress, int levTextures)
        : TPartReader(file, log), L(level), FProgress(progress), FLevTextures(levTextures) {}

    // ReadTextures and ReadSectors take their own lines from the same file, so this loop resumes
    // wherever they stop. Unknown keys are passed over.
    void Run() {
        while (!F.Eof()) {
            TKeyLine l = Next();
            const std::string_view k = l.Key;
            if (k.empty() || k == "LEV") continue;
            if (k == "LEVELNAME")
                L.LevelName.assign(l.Value);
            else if (k == "TEXTURES")
                ReadTextures(StrToInt(l.Value));
            else if (k == "PARALLAX")
                Scanned(ScanFormat(l.Text, "PARALLAX %f %f", {&L.ParallaxX, &L.ParallaxY}));
            else if (k == "NUMSECTORS")
                ReadSectors(StrToInt(l.Value));
        }
    }

private:
    void ReadTextures(std::int32_t n) {
        std::string name = "TEXTURES"; // what a first row without its label is given
        for (std::int32_t k = 0; k < n && !F.Eof(); ++k) {
            // Every line counted adds an entry, even one without the label, which repeats the name
            // before it. The row numbers used by sectors and walls thus stay in step with the
            // list.
            Scanned(ScanFormat(F.ReadlnView(), "TEXTURE: %s", {&name}));
            FTextures.push_back(FLevTextures == 2 ? ChangeFileExt(name, ".PCX") : name);
        }
    }

    // Row -1 means no texture and gives an empty name. Setting 0, or a row outside the table,
    // gives the default picture: with 10 textures, rows 0 to 9 are looked up and row 10 is not.
    std::string TextureName(std::int32_t row) const {
        if (row == -1) return {};
        if (FLevTextures != 0 && row >= 0 && row < static_cast<std::int32_t>(FTextures.size()))
            return FTextures[static_cast<std::size_t>(row)];
        return "DEFAULT.PCX";
    }

    void SetTexture(TTexture& t, std::int32_t row) const {
        if (row != NoRow) t.Name = TextureName(row);
    }

    void ReadSectors(std::int32_t n) {
        FProgress.ResetProgress(n);
        FProgress.SetProgressTitle("Loading Sectors...");
        // Stays null until the first SECTOR line; the vertex and wall readers accept that and
        // consume their rows without storing them.
        TSector* cur = nullptr;
        // Reading stops right after the header of one sector more than announced.
        for (std::int32_t i = 0; !F.Eof() && i <= n;) {
            TKeyLine l = Next();
            if (l.Key.empty()) continue;
            if (l.Key == "SECTOR") {
                cur = &L.Sectors.Add(ReadSector());
                FProgress.AdvanceProgress(1);
                ++i;
            } else if (l.Key == "VERTICES") {
                ReadVertices(cur, StrToInt(l.Value));
            } else if (l.Key == "WALLS") {
                ReadWalls(cur, StrToInt(l.Value));
            }
        }
    }

    std::unique_ptr<TSector> ReadSector() {
        std::unique_ptr<TSector> s = L.NewSector();
        s->CeilingY = 0;
        s->Layer = 0;
        // The header ends at LAYER or at a line without a key, whichever comes first. Header lines
        // after LAYER are left to ReadSectors, which knows none of them and skips them.
        for (;;) {
            TKeyLine l = Next();
            const std::string_view k = l.Key, v = l.Value;
            if (k.empty()) break;
            if (k == "NAME")
                s->Name = UpperCase(v);
            else if (k == "AMBIENT")
                s->Ambient = static_cast<std::uint8_t>(Int(v));
            else if (k == "FLOOR" && v == "ALTITUDE") {
                double y = 0;
                Scanned(ScanFormat(l.Text, "FLOOR ALTITUDE %f", {&y}));
                s->FloorY = Negated(y);
            } else if (k == "CEILING" && v == "ALTITUDE") {
                double y = 0;
                Scanned(ScanFormat(l.Text, "CEILING ALTITUDE %f", {&y}));
                s->CeilingY = Negated(y);
            } else if (k == "FLOOR" && v == "TEXTURE") {
                std::int32_t row = NoRow;
                Scanned(ScanFormat(l.Text, "FLOOR TEXTURE %d %f %f", {&row, &s->FloorTx.OffsetX, &s->FloorTx.OffsetY}));
                SetTexture(s->FloorTx, row);
            } else if (k == "CEILING" && v == "TEXTURE") {
                std::int32_t row = NoRow;
                Scanned(ScanFormat(l.Text, "CEILING TEXTURE %d %f %f",
                                   {&row, &s->CeilingTx.OffsetX, &s->CeilingTx.OffsetY}));
                SetTexture(s->CeilingTx, row);
            } else if (k == "FLAGS") {
                s->Flags = DFSectorFlags(Dword(v));
                // Plain equality is enough here, because DFSectorFlags returns the Result of one
                // rule and never a combination.
                if (s->Flags == SF_NOWALLS) s->Friction = 0;
            } else if (k == "LAYER") {
                s->Layer = Int(v);
                break;
            }
        }
        return s;
    }

    void ReadVertices(TSector* cur, std::int32_t n) {
        for (std::int32_t k = 0; k < n && !F.Eof(); ++k) {
            // Read before cur is tested, so that the rows are used up in either case and the next
            // key line is found. Unlike in ReadWalls, a blank line counts towards n.
            std::string_view row = F.ReadlnView();
            if (!cur) continue; // no sector to hold them
            std::unique_ptr<TVertex> v = L.NewVertex();
            Scanned(ScanFormat(row, "X: %f Z: %f", {&v->X, &v->Z}));
            cur->Vertices.Add(std::move(v));
        }
    }

    // Blank rows (also those blank once the comment is gone) are not walls.
    void ReadWalls(TSector* cur, std::int32_t n) {
        for (std::int32_t k = 0; k < n && !F.Eof();) {
            std::string_view row = F.ReadlnView();
            int pos = 1;
            if (NextWordView(row, pos).empty()) continue;
            ++k;
            if (cur) cur->Walls.Add(ReadWall(row));
        }
    }

    std::unique_ptr<TWall> ReadWall(std::string_view row) {
        std::unique_ptr<TWall> w = L.NewWall();
        // Each row number starts at NoRow so that a label the scan did not reach can be told from
        // a row of -1, which clears the name.
        std::int32_t mid = NoRow, top = NoRow, bot = NoRow, sign = NoRow, light = 0;
        // These two strings are members reused for each wall; without clearing, a row that ends
        // early would pass on the flags of the wall before.
        FFlags1.clear();
        FFlags3.clear();
        Scanned(ScanFormat(row, kWallFormat,
                           {&w->V1, &w->V2, &mid, &w->Mid.OffsetX, &w->Mid.OffsetY, &top, &w->Top.OffsetX,
                            &w->Top.OffsetY, &bot, &w->Bot.OffsetX, &w->Bot.OffsetY, &sign, &w->Overlay.OffsetX,
                            &w->Overlay.OffsetY, &w->Adjoin, &w->Mirror, &FFlags1, &FFlags3, &light}));
        SetTexture(w->Mid, mid);
        SetTexture(w->Top, top);
        SetTexture(w->Bot, bot);
        // A sign's own texture is not carried over: it would be a Dark Forces picture.
        if (sign != NoRow && sign != -1) w->Overlay.Name = "DEFAULT.PCX";
        const std::uint32_t w1 = static_cast<std::uint32_t>(Int(FFlags1));
        const std::uint32_t w3 = static_cast<std::uint32_t>(Int(FFlags3));
        w->Flags = DFWallFlags(w1, w3);
        // Keeps the low eight bits: 300 becomes 44.
        w->Light = static_cast<std::uint8_t>(light);
        return w;
    }

    TLevel& L;
    TProgress& FProgress;
    int FLevTextures;
    std::vector<std::string> FTextures;
    std::string FFlags1, FFlags3;
};

// Reads the O file for the objects that mark player starts, SPIRIT and SAFE, and drops the other
// classes. Once OBJECTS with a positive count is met, the inner loop runs to the end of the file
// and ends the outer one with it.
class TOReader : public TPartReader {
public:
    TOReader(TLevel& level, TLECTextFile& file, TMessageLog& log) : TPartReader(file, log), L(level) {}

    void Run() {
        while (!F.Eof()) {
            TKeyLine l = Next();
            if (l.Key != "OBJECTS" || StrToInt(l.Value) <= 0) continue;
            // Every line after OBJECTS may hold a start; the count only says there are some.
            while (!F.Eof()) {
                TKeyLine o = Next();
                if (o.Key != "CLASS:") continue;
                if (o.Value == "SPIRIT")
                    ReadStart(o.Text, "PLAYER");
                else if (o.Value == "SAFE")
                    ReadStart(o.Text, "STARTPOS");
            }
        }
    }

private:
    void ReadStart(std::string_view row, const char* name) {
        std::unique_ptr<TOB> o = L.NewObject();
        std::string cls;
        std::int32_t data = 0, diff = 0;
        double y = 0;
        // cls, data and diff only give the scanner somewhere to put those columns; their values
        // are dropped. The height goes through y because it has to be negated.
        Scanned(ScanFormat(row, kObjectFormat, {&cls, &data, &o->X, &y, &o->Z, &o->Pch, &o->Yaw, &o->Rol, &diff}));
        o->Y = Negated(y);
        o->Name = name;
        L.Objects.Add(std::move(o));
    }

    TLevel& L;
};

} // namespace

std::uint32_t DFSectorFlags(std::uint32_t f) {
    std::uint32_t r = 0;
    FirstMatch(kSectorFlags, f, r);
    return r;
}

std::uint32_t DFWallFlags(std::uint32_t w1, std::uint32_t w3) {
    std::uint32_t r = 0;
    // The third word counts only when the first matches no rule: 0x2 with 0x1 gives 0x2, while 0
    // with 0x1 gives 0x1000.
    if (!FirstMatch(kWallFlags1, w1, r)) FirstMatch(kWallFlags3, w3, r);
    return r;
}

void ImportLEV(const TAppContext& ctx, TLevel& level, const std::string& path, int levTextures) {
    RunPart(ctx, path, [&](TLECTextFile& tf) {
        // Cleared only once the file is open: a level that cannot be read stays as it was.
        level.Clear();
        level.Music = "NULL";
        level.Version = 1535.022197;
        level.SetDefaultShades();
        TLevReader(level, tf, ctx.Log, ctx.Progress, levTextures).Run();
    });
    const std::string o = FindFileNoCase(ChangeFileExt(path, ".O"));
    // Runs second because the first part begins by clearing the level.
    RunPart(ctx, o, [&](TLECTextFile& tf) { TOReader(level, tf, ctx.Log).Run(); });
    ctx.Progress.HideProgress();
}

} // namespace dw
