#include "levelio/lvt.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/progress.h"
#include "base/text_case.h"
#include "base/values.h"
#include "levelio/row_runs.h"
#include "levelio/text_rows.h"
#include "model/level.h"
#include "model/name_index.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dw {

namespace {

constexpr const char* kCreatedBy = "#This file was created by Dustwork Version 1.0 beta 3";

constexpr std::size_t IntRoom = TTextRow::IntRoom, FixedRoom = TTextRow::FixedRoom, GeneralRoom = TTextRow::GeneralRoom;

// Per sector: palette, colour map, floor, ceiling, floor overlay, ceiling overlay; then per
// wall: mid, top, bottom, overlay. Tables take names in this order, so rows follow first use.
constexpr std::size_t SectorRows = 6, WallRows = 4;

// Sectors [First, End), whose table rows start at Row.
struct TSectorRun {
    int First, End;
    std::size_t Row;
};

// The names of a part of the level (whole runs), numbered in the part's own first-use order,
// and the file's table row of each of those numbers.
struct TPartNames {
    TNameIndex Palettes, ColorMaps, Textures;
    std::vector<std::int32_t> PaletteRow, ColorMapRow, TextureRow;
};

// The name tables (each name once whatever its letter case, in the order first met) and, in
// writing order, the part's number of every name a sector or wall uses. The rows are the
// writer's own: the level is only read.
struct TTables {
    TFoldedNames Palettes, ColorMaps, Textures;
    std::unique_ptr<std::int32_t[]> Rows; // not zeroed: each part's thread fills its own
    std::vector<std::unique_ptr<TPartNames>> Parts;
    std::vector<std::size_t> PartOfRun;
};

void NumberPart(const TLevel& L, int first, int end, TPartNames& part, std::int32_t* rows) {
    for (int i = first; i < end; ++i) {
        const TSector& s = L.Sectors[i];
        *rows++ = part.Palettes.IndexOf(s.Palette);
        *rows++ = part.ColorMaps.IndexOf(s.ColorMap);
        *rows++ = part.Textures.IndexOf(s.FloorTx.Name);
        *rows++ = part.Textures.IndexOf(s.CeilingTx.Name);
        *rows++ = part.Textures.IndexOf(s.FloorOverlay.Name);
        *rows++ = part.Textures.IndexOf(s.CeilingOverlay.Name);
        for (const TWall& w : s.Walls) {
            *rows++ = part.Textures.IndexOf(w.Mid.Name);
            *rows++ = part.Textures.IndexOf(w.Top.Name);
            *rows++ = part.Textures.IndexOf(w.Bot.Name);
            *rows++ = part.Textures.IndexOf(w.Overlay.Name);
        }
    }
}

void MergeNames(const TNameIndex& part, TFoldedNames& table, std::vector<std::int32_t>& rows) {
    for (const std::string& name : part.Names()) rows.push_back(table.Add(name));
}

// Each part numbers its names on a thread of its own; the parts' names then go into the tables
// part after part. A name new to the tables is first met in the first part that uses it, in that
// part's order, so the tables are those of one pass over the whole level, first spellings too.
TTables BuildTables(const TLevel& L, const std::vector<TSectorRun>& runs, std::size_t walls, TWorkerTeam& team) {
    TTables t;
    t.Rows = std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(L.Sectors.Count()) * SectorRows +
                                                            walls * WallRows);
    const std::size_t parts = std::clamp<std::size_t>(team.Workers() + 1, 1, std::max<std::size_t>(runs.size(), 1));
    std::vector<std::size_t> firstRun(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) firstRun[p] = runs.size() * p / parts;
    for (std::size_t p = 0; p < parts; ++p) {
        t.Parts.push_back(std::make_unique<TPartNames>());
        t.PartOfRun.insert(t.PartOfRun.end(), firstRun[p + 1] - firstRun[p], p);
    }
    RunEach(team, runs.empty() ? 0 : parts, [&](std::size_t p) {
        const TSectorRun &first = runs[firstRun[p]], &last = runs[firstRun[p + 1] - 1];
        NumberPart(L, first.First, last.End, *t.Parts[p], t.Rows.get() + first.Row);
    });
    for (const auto& part : t.Parts) {
        MergeNames(part->Palettes, t.Palettes, part->PaletteRow);
        MergeNames(part->ColorMaps, t.ColorMaps, part->ColorMapRow);
        MergeNames(part->Textures, t.Textures, part->TextureRow);
    }
    return t;
}

void WriteTable(TTextOut& out, std::string_view head, std::string_view row, const TFoldedNames& t) {
    {
        TTextRow o(out, head.size() + IntRoom + 2);
        o << head;
        o.D(static_cast<std::int64_t>(t.Names().size())).End();
    }
    for (const std::string& n : t.Names()) {
        TTextRow o(out, row.size() + n.size() + 2);
        o << row << n;
        o.End();
    }
}

// The rows of a sector: its lines up to the vertex count with both slopes but without the two
// names (under 350 bytes of words, 21 %.2f, 17 integers, one %.15g), a vertex, a wall (under 120
// bytes of words, 8 %.2f, 13 integers), the wall count.
constexpr std::size_t SectorHeadRoom = 512 + 22 * FixedRoom + 18 * IntRoom + GeneralRoom;
constexpr std::size_t VertexRoom = 16 + 2 * FixedRoom;
constexpr std::size_t WallRoom = 160 + 8 * FixedRoom + 14 * IntRoom;
constexpr std::size_t CountRoom = 16 + IntRoom;

// A floor's or ceiling's texture row, offsets and angle, to the line's end.
void Surface(TTextRow& o, std::int32_t row, const TTexture& t, double angle) {
    o.D(row) << ' ';
    o.F(t.OffsetX) << ' ';
    o.F(t.OffsetY) << ' ';
    o.F(angle).End();
}

// The file's table row of a part's number; the empty name's -1 stays.
std::int32_t TableRow(const std::vector<std::int32_t>& rows, std::int32_t n) {
    return n < 0 ? n : rows[static_cast<std::size_t>(n)];
}

// part: the names of the part the sector is in; numbers: its numbers of the sector's names
// followed by those of its walls.
void WriteSector(TTextOut& out, const TSector& s, int index, const TPartNames& part, const std::int32_t* numbers) {
    const auto tx = [&part](std::int32_t n) { return TableRow(part.TextureRow, n); };
    {
        TTextRow o(out, SectorHeadRoom + s.Name.size() + s.FloorSound.size());
        o << "SECTOR ";
        o.X(s.ID) << " # ";
        o.D(index).End();
        o << " NAME " << s.Name;
        o.End();
        o << " AMBIENT ";
        o.D(s.Ambient).End();
        o << " PALETTE ";
        o.D(TableRow(part.PaletteRow, numbers[0])).End();
        o << " CMAP ";
        o.D(TableRow(part.ColorMapRow, numbers[1])).End();
        o << " FRICTION ";
        o.F(s.Friction).End();
        o << " GRAVITY ";
        o.G(s.Gravity).End();
        o << " ELASTICITY ";
        o.F(s.Elasticity).End();
        o << " VELOCITY ";
        o.F(s.VelocityX) << ' ';
        o.F(s.VelocityY) << ' ';
        o.F(s.VelocityZ).End();
        o << " VADJOIN ";
        o.D(s.VAdjoin).End();
        o << " FLOOR SOUND " << s.FloorSound;
        o.End();
        o << " FLOOR Y ";
        o.F(s.FloorY) << ' ';
        Surface(o, tx(numbers[2]), s.FloorTx, s.FloorAngle);
        o << " CEILING Y ";
        o.F(s.CeilingY) << ' ';
        Surface(o, tx(numbers[3]), s.CeilingTx, s.CeilingAngle);
        o << " F_OVERLAY ";
        Surface(o, tx(numbers[4]), s.FloorOverlay, s.FloorOverlayAngle);
        o << " C_OVERLAY ";
        Surface(o, tx(numbers[5]), s.CeilingOverlay, s.CeilingOverlayAngle);
        o.Line(" FLOOR OFFSETS 0");
        o << " FLAGS ";
        o.D(static_cast<std::int32_t>(s.Flags)) << " 0";
        o.End();
        if (s.Flags & SF_FLOORSLOPED) {
            o << " SLOPEDFLOOR ";
            o.U(static_cast<std::uint32_t>(s.FloorSlope.Sector)) << ' ';
            o.U(static_cast<std::uint32_t>(s.FloorSlope.Wall)) << ' ';
            o.F(s.FloorSlope.Angle).End();
        }
        if (s.Flags & SF_CEILINGSLOPED) {
            o << " SLOPEDCEILING ";
            o.U(static_cast<std::uint32_t>(s.CeilingSlope.Sector)) << ' ';
            o.U(static_cast<std::uint32_t>(s.CeilingSlope.Wall)) << ' ';
            o.F(s.CeilingSlope.Angle).End();
        }
        o << " LAYER ";
        o.D(s.Layer).End();
        o.End();
        o << " VERTICES ";
        o.D(s.Vertices.Count()).End();
    }
    for (const TVertex& v : s.Vertices) {
        TTextRow o(out, VertexRoom);
        o << "  X: ";
        o.F(v.X) << " Z: ";
        o.F(v.Z).End();
    }
    {
        TTextRow o(out, CountRoom);
        o.End();
        o << " WALLS ";
        o.D(s.Walls.Count()).End();
    }
    const std::int32_t* wr = numbers + SectorRows;
    for (const TWall& w : s.Walls) {
        TTextRow o(out, WallRoom);
        o << "  WALL: ";
        o.X(w.ID) << " V1: ";
        o.D(w.V1) << " V2: ";
        o.D(w.V2) << " MID: ";
        o.D(tx(wr[0])) << ' ';
        o.F(w.Mid.OffsetX) << ' ';
        o.F(w.Mid.OffsetY) << " TOP: ";
        o.D(tx(wr[1])) << ' ';
        o.F(w.Top.OffsetX) << ' ';
        o.F(w.Top.OffsetY) << " BOT: ";
        o.D(tx(wr[2])) << ' ';
        o.F(w.Bot.OffsetX) << ' ';
        o.F(w.Bot.OffsetY) << " OVERLAY: ";
        o.D(tx(wr[3])) << ' ';
        o.F(w.Overlay.OffsetX) << ' ';
        o.F(w.Overlay.OffsetY) << " ADJOIN: ";
        o.D(w.Adjoin) << " MIRROR: ";
        o.D(w.Mirror) << " DADJOIN: ";
        o.D(w.DAdjoin) << " DMIRROR: ";
        o.D(w.DMirror) << " FLAGS: ";
        o.U(w.Flags) << " 0 LIGHT: ";
        o.D(w.Light).End();
        wr += WallRows;
    }
    TTextRow(out, 2).End();
}

// About what a sector's rows take (its head and names, 30 bytes a vertex, 150 a wall), to cut
// the sectors into runs of some runBytes of text each.
std::vector<TSectorRun> CutRuns(const TLevel& L, std::size_t runBytes, std::size_t& walls) {
    std::vector<TSectorRun> runs;
    std::size_t row = 0, bytes = 0;
    int first = 0, i = 0;
    walls = 0;
    for (const TSector& s : L.Sectors) {
        const auto w = static_cast<std::size_t>(s.Walls.Count());
        walls += w;
        bytes +=
            600 + s.Name.size() + s.FloorSound.size() + 30 * static_cast<std::size_t>(s.Vertices.Count()) + 150 * w;
        if (++i == L.Sectors.Count() || bytes >= runBytes) {
            runs.push_back({first, i, row});
            row = SectorRows * static_cast<std::size_t>(i) + WallRows * walls;
            first = i;
            bytes = 0;
        }
    }
    return runs;
}

void WriteLvt(TProgress& progress, const TLevel& L, TTextOut& out, const TLvtSaveOptions& options) {
    std::size_t walls = 0;
    const std::vector<TSectorRun> runs = CutRuns(L, options.RunBytes, walls);
    // A thread for every four runs: threads cost more than they give on a small level.
    TWorkerTeam team(options.Threads ? options.Threads
                                     : std::min(UsableThreads(8), static_cast<unsigned>(runs.size() / 4)));
    const TTables tables = BuildTables(L, runs, walls, team);
    progress.AdvanceProgress(1);
    progress.SetProgressTitle("Writing Sectors...");

    {
        TTextRow o(out, 256 + L.LevelName.size());
        o.Line("LVT 1.1");
        o.End();
        o.Line(kCreatedBy);
        o.End();
        o << "LEVELNAME " << L.LevelName;
        o.End();
        o.Line("VERSION 1535.022197");
    }
    WriteTable(out, "PALETTES ", " PALETTE: ", tables.Palettes);
    WriteTable(out, "CMAPS ", " CMAP: ", tables.ColorMaps);
    {
        TTextRow o(out, 128 + L.Music.size() + 2 * FixedRoom + IntRoom);
        o << "MUSIC " << L.Music;
        o.End();
        o << "PARALLAX ";
        o.F(L.ParallaxX) << ' ';
        o.F(L.ParallaxY).End();
        o.Line("LIGHT SOURCE 0.0 0.0 0.0 0.0");
        o << "SHADES ";
        o.D(L.Shades.Count()).End();
    }
    int i = 0;
    for (const TShade& sh : L.Shades) {
        TTextRow o(out, 16 + 5 * IntRoom + 1);
        o << " SHADE: ";
        o.D(++i) << ' ';
        o.D(sh.Red) << ' ';
        o.D(sh.Green) << ' ';
        o.D(sh.Blue) << ' ';
        o.D(sh.Level) << ' ';
        if (sh.Kind) o << sh.Kind;
        o.End();
    }
    TTextRow(out, 2).End();
    WriteTable(out, "TEXTURES ", " TEXTURE: ", tables.Textures);
    {
        TTextRow o(out, 32 + IntRoom);
        o.End();
        o << "NUMSECTORS ";
        o.D(L.Sectors.Count()).End();
        o.End();
    }
    // Runs are made apart (on several threads for a large level) and written in order; only
    // this thread writes and reports progress.
    MakeRunsInOrder(
        team, runs.size(), std::min<std::size_t>(options.RunBytes, 1 << 22) / 4 * 5,
        [&](std::size_t r, TTextOut& o) {
            const TSectorRun& run = runs[r];
            const TPartNames& part = *tables.Parts[tables.PartOfRun[r]];
            const std::int32_t* numbers = tables.Rows.get() + run.Row;
            for (int k = run.First; k < run.End; ++k) {
                const TSector& s = L.Sectors[k];
                WriteSector(o, s, k, part, numbers);
                numbers += SectorRows + static_cast<std::size_t>(s.Walls.Count()) * WallRows;
            }
        },
        [&](std::size_t r, std::string_view text) {
            out.Put(text);
            progress.AdvanceProgress(runs[r].End - runs[r].First);
        });
    out.Flush();
}

// The last name of a level name written by Windows tools.
std::string_view LastComponent(std::string_view name) {
    std::size_t p = name.find_last_of("\\:");
    return p == std::string_view::npos ? name : name.substr(p + 1);
}

std::string BuildObt(const TLevel& L) {
    std::string text;
    TTextOut out([&text](std::string_view t) { text.append(t); }, 1 << 16);
    {
        const std::string_view name = LastComponent(L.LevelName);
        TTextRow o(out, 128 + name.size() + IntRoom);
        o.Line("OBT 1.0");
        o.End();
        o.Line(kCreatedBy);
        o.End();
        o << "LEVELNAME " << name;
        o.End();
        o.End();
        o << "OBJECTS ";
        o.D(L.Objects.Count()).End();
    }
    for (const TOB& ob : L.Objects) {
        // Checked access: an object whose sector index is out of range stops the save.
        std::uint32_t sectorID = ob.Sector == -1 ? 0 : L.Sectors[ob.Sector].ID;
        TTextRow o(out, 96 + ob.Name.size() + 6 * FixedRoom + 4 * IntRoom);
        o << " NAME: " << ob.Name << " ID: ";
        o.X(ob.ID) << " SECTOR: ";
        o.X(sectorID) << " X: ";
        o.F(ob.X) << " Y: ";
        o.F(ob.Y) << " Z: ";
        o.F(ob.Z) << " PCH: ";
        o.F(ob.Pch) << " YAW: ";
        o.F(ob.Yaw) << " ROL: ";
        o.F(ob.Rol) << " FLAGS: ";
        o.U(ob.Flags1) << ' ';
        o.U(ob.Flags2).End();
    }
    out.Flush();
    return text;
}

// Hides the progress however the save ends.
struct HideProgressOnExit {
    TProgress& P;
    ~HideProgressOnExit() { P.HideProgress(); }
};

} // namespace

std::string LevelJournalPath(const std::string& lvtPath) { return lvtPath + ".journal"; }

std::vector<std::string> CutSaveTemporaries(const std::string& lvtPath) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const std::string& temp : {lvtPath + ".tmp", FindFileNoCase(ChangeFileExt(lvtPath, ".obt")) + ".tmp"})
        if (std::filesystem::is_regular_file(temp, ec)) found.push_back(temp);
    return found;
}

bool RollLevelJournalForward(const std::string& lvtPath) {
    const std::string journal = LevelJournalPath(lvtPath);
    std::ifstream in(journal, std::ios::binary);
    if (!in) return false;
    // The journal is only ever complete (it was renamed in), and names files of its directory.
    const std::string dir = ExtractFilePath(lvtPath);
    std::string temp, target;
    while (std::getline(in, temp) && std::getline(in, target)) {
        if (temp.empty() || target.empty() || temp.find('/') != std::string::npos ||
            target.find('/') != std::string::npos)
            continue;
        // A temporary already gone was renamed before the cut.
        if (std::filesystem::exists(dir + temp) && std::rename((dir + temp).c_str(), (dir + target).c_str()) != 0) {
            int err = errno;
            throw EInOutError(dir + target + ": cannot finish the cut save (" + std::strerror(err) + ")");
        }
    }
    in.close();
    SyncDirectoryOf(lvtPath);
    std::remove(journal.c_str());
    return true;
}

void SaveLVT(TProgress& progress, const TLevel& level, const std::string& path, TFileSteps* steps,
             const TLvtSaveOptions& options) {
    // One saver at a time: the temporaries have fixed names beside the level.
    TFileLock lock(path);
    SaveLVT(progress, level, path, lock, steps, options);
}

void SaveLVT(TProgress& progress, const TLevel& level, const std::string& path, const TFileLock& held,
             TFileSteps* steps, const TLvtSaveOptions& options) {
    if (!held.Holds(path)) throw EDwError(path + ": saved without its lock");
    RollLevelJournalForward(path);
    HideProgressOnExit hide{progress};
    progress.ResetProgress(level.Sectors.Count() + 1);
    progress.SetProgressTitle("Compiling list of textures...");
    // The objects first: a bad sector index stops the save before any file is made.
    const std::string obt = BuildObt(level);

    // Both files are complete and fsynced before either replaces its old one; the journal
    // between the two renames lets the next open finish a save that was cut there.
    const std::string obtPath = FindFileNoCase(ChangeFileExt(path, ".obt"));
    const std::string journal = LevelJournalPath(path);
    RemoveStaleTemporaries({path, obtPath, journal});
    TAtomicFile lvtFile(path, steps, path + ".tmp", TStaleCheck::DoneByCaller);
    TAtomicFile obtFile(obtPath, steps, obtPath + ".tmp", TStaleCheck::DoneByCaller);
    {
        TTextOut out([&lvtFile](std::string_view t) { lvtFile.Append(t); }, 1 << 18);
        WriteLvt(progress, level, out, options);
    }
    obtFile.Write(obt);
    TAtomicFile j(journal, steps, {}, TStaleCheck::DoneByCaller);
    j.Write(ExtractFileName(lvtFile.TempPath()) + "\n" + ExtractFileName(lvtFile.Target()) + "\n" +
            ExtractFileName(obtFile.TempPath()) + "\n" + ExtractFileName(obtFile.Target()) + "\n");
    lvtFile.Sync();
    obtFile.Sync();
    // The journal lands only when both files are on the disk.
    j.Commit();
    // Once the LVT is renamed in, the journal rolls the OBT forward, so its temporary must
    // stay if anything after fails.
    try {
        lvtFile.Rename();
    } catch (...) {
        std::remove(journal.c_str()); // nothing renamed: the old pair stands
        throw;
    }
    obtFile.Keep();
    obtFile.Rename();
    // One fsync of the directory makes both renames last; the journal goes only after it.
    if (steps) steps->Before("fsync directory", path);
    SyncDirectoryOf(path);
    if (steps) steps->Before("remove journal", journal);
    std::remove(journal.c_str());
    SyncDirectoryOf(journal);
}

} // namespace dw
