#include "levelio/lvt.h"

#include "levelio/part_reader.h"
#include "levelio/sector_ranges.h"
#include "levelio/sector_reader.h"

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/progress.h"
#include "base/text_file.h"
#include "base/values.h"
#include "model/level.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace dw {

namespace {

constexpr std::string_view kObjectFormat =
    "NAME: %s ID: %x SECTOR: %x X: %f Y: %f Z: %f PCH: %f YAW: %f ROL: %f FLAGS: %s %s";

// The line formats, taken apart once.
const TScanFormat kObjectRow(kObjectFormat), kParallax("PARALLAX %f %f");

struct TObjectRow {
    std::string_view Name, Flags1, Flags2;
    std::uint32_t ID, SectorID;
    double X, Y, Z, Pch, Yaw, Rol;
};

bool QuickObjectRow(std::string_view row, TObjectRow& o) {
    TFieldCursor c(row);
    return c.Lit<"NAME:">() && c.Word(o.Name) && c.Lit<"ID:">() && c.Hex(o.ID) && c.Lit<"SECTOR:">() &&
           c.Hex(o.SectorID) && c.Lit<"X:">() && c.Fixed(o.X) && c.Lit<"Y:">() && c.Fixed(o.Y) && c.Lit<"Z:">() &&
           c.Fixed(o.Z) && c.Lit<"PCH:">() && c.Fixed(o.Pch) && c.Lit<"YAW:">() && c.Fixed(o.Yaw) && c.Lit<"ROL:">() &&
           c.Fixed(o.Rol) && c.Lit<"FLAGS:">() && c.Word(o.Flags1) && c.Word(o.Flags2);
}

using Names = TNameRows;

class TLevelReader : public TPartReader {
public:
    TLevelReader(TLevel& level, TLECTextFile& file, TMessageLog& log, TProgress& progress, const TLevelReading& how)
        : TPartReader(file, log), L(level), FProgress(progress), FHow(how) {}

    void ReadNames(Names& t, std::string_view count, std::string_view fmt, const char* keyword) {
        std::int32_t n = StrToInt(count);
        std::string name = keyword; // what a first row without its label is given
        std::int32_t k = 0;
        for (; MoreRows(k, n); ++k) {
            Scanned(ScanFormat(F.ReadlnView(), fmt, {&name}));
            t.push_back(name);
        }
        RowsRead(k, n, Format("the %s table", keyword));
    }

    void ReadShades(std::string_view count) {
        std::int32_t n = StrToInt(count);
        std::int32_t k = 0;
        for (; MoreRows(k, n); ++k) {
            auto s = std::make_unique<TShade>();
            s->Red = s->Green = s->Blue = s->Level = 0;
            std::uint8_t number = 0;
            Scanned(ScanFormat(F.ReadlnView(), "SHADE: %b %b %b %b %b %c",
                               {&number, &s->Red, &s->Green, &s->Blue, &s->Level, &s->Kind}));
            L.Shades.Add(std::move(s));
        }
        RowsRead(k, n, "the SHADES table");
    }

    void Run() {
        while (!F.Eof() && !FRestOfFileRead) {
            TKeyLine l = Next();
            const std::string_view k = l.Key;
            if (k.empty() || k == "LVT") continue;
            if (k == "LEVELNAME")
                L.LevelName.assign(l.Value);
            else if (k == "VERSION")
                L.Version = Float(l.Value);
            else if (k == "PALETTES")
                ReadNames(Palettes, l.Value, "PALETTE: %s", "PALETTES");
            else if (k == "MUSIC")
                L.Music.assign(l.Value);
            else if (k == "PARALLAX")
                Scanned(kParallax.Scan(l.Text, {&L.ParallaxX, &L.ParallaxY}));
            else if (k == "CMAPS")
                ReadNames(ColorMaps, l.Value, "CMAP: %s", "CMAPS");
            else if (k == "SHADES")
                ReadShades(l.Value);
            else if (k == "TEXTURES")
                ReadNames(Textures, l.Value, "TEXTURE: %s", "TEXTURES");
            else if (k == "NUMSECTORS")
                ReadSectors(StrToInt(l.Value));
        }
    }

private:
    void ReadSectors(std::int32_t n) {
        FProgress.ResetProgress(n);
        FProgress.SetProgressTitle("Loading Sectors...");
        const TSectorTables tables{Textures, Palettes, ColorMaps};
        std::int32_t heads = 0;
        // Read on several threads only while nothing has been said: a read abandoned there is
        // read again from the start, and would say it twice.
        const TRangesRead ranges = FHow.Threads != 1 && Said() == 0
                                       ? ReadSectorsInRanges(F, FLog, L.Sectors, tables, n, FProgress, FHow, heads)
                                       : TRangesRead::NotTried;
        if (ranges == TRangesRead::Abandoned) throw TAbandoned{};
        if (ranges == TRangesRead::Read) {
            FRestOfFileRead = true;
        } else {
            L.Sectors.Reserve(RowsAhead(n, 64));
            TSectorReader reader(F, FLog, L.Sectors, tables);
            try {
                heads = reader.ReadBlocks(n, -1, [this] { FProgress.AdvanceProgress(1); }).Heads;
            } catch (...) {
                CountSaid(reader.Said());
                throw;
            }
            CountSaid(reader.Said());
        }
        RowsRead(heads, n, "the sectors");
    }

    TLevel& L;
    TProgress& FProgress;
    const TLevelReading& FHow;
    Names Textures, Palettes, ColorMaps;
    bool FRestOfFileRead = false; // the sectors were read in ranges, to the end of the file
};

class TObjectReader : public TPartReader {
public:
    TObjectReader(TLevel& level, TLECTextFile& file, TMessageLog& log) : TPartReader(file, log), L(level) {
        // The first sector with each ID, as SectorIndexFromID finds it, without a search per object:
        // pairs sorted by ID (a stable sort keeps the first of equal IDs first), a third of a hash map's bytes.
        SectorOfID.reserve(static_cast<std::size_t>(L.Sectors.Count()));
        int i = 0;
        for (const TSector& s : L.Sectors) SectorOfID.push_back({s.ID, i++});
        std::stable_sort(SectorOfID.begin(), SectorOfID.end(),
                         [](const TIDIndex& a, const TIDIndex& b) { return a.ID < b.ID; });
    }

    void Run() {
        while (!F.Eof()) {
            std::string_view line = F.ReadlnView();
            int pos = 1;
            std::string_view k = NextWordView(line, pos);
            if (k != "OBJECTS") continue; // also skips blank lines, OBT and LEVELNAME
            std::int32_t n = StrToInt(NextWordView(line, pos));
            L.Objects.Reserve(RowsAhead(n, 64));
            std::int32_t i = 0;
            for (; MoreRows(i, n); ++i) ReadObject(F.ReadlnView());
            RowsRead(i, n, "the objects");
        }
    }

private:
    void ReadObject(std::string_view row) {
        if (ReadQuickObject(row)) return;
        TOB o;
        o.Sector = -1;
        o.Flags2 = 0;
        std::uint32_t sectorID = 0;
        Flags1.clear();
        Flags2.clear();
        FName.clear();
        bool ok = kObjectRow.Scan(
            row, {&FName, &o.ID, &sectorID, &o.X, &o.Y, &o.Z, &o.Pch, &o.Yaw, &o.Rol, &Flags1, &Flags2});
        o.Name = FNames.Get(FName);
        Scanned(ok);
        o.Flags1 = Dword(Flags1);
        o.Flags2 = Dword(Flags2);
        o.Sector = SectorOf(sectorID);
        L.Objects.Emplace(std::move(o));
    }

    // A row in the writer's form, read without the general scan; false for any other.
    bool ReadQuickObject(std::string_view row) {
        TObjectRow q;
        if (!QuickObjectRow(row, q)) return false;
        TOB o;
        o.Name = FNames.Get(q.Name);
        o.ID = q.ID;
        o.X = q.X;
        o.Y = q.Y;
        o.Z = q.Z;
        o.Pch = q.Pch;
        o.Yaw = q.Yaw;
        o.Rol = q.Rol;
        o.Flags1 = Dword(q.Flags1);
        o.Flags2 = Dword(q.Flags2);
        o.Sector = SectorOf(q.SectorID);
        L.Objects.Emplace(std::move(o));
        return true;
    }

    TLevel& L;
    std::string Flags1, Flags2, FName;
    TNameCache FNames;
    struct TIDIndex {
        std::uint32_t ID;
        int Index;
    };
    std::vector<TIDIndex> SectorOfID;

    int SectorOf(std::uint32_t id) const {
        auto it = std::lower_bound(SectorOfID.begin(), SectorOfID.end(), id,
                                   [](const TIDIndex& e, std::uint32_t v) { return e.ID < v; });
        return it != SectorOfID.end() && it->ID == id ? it->Index : -1;
    }
};

} // namespace

namespace {

void LoadLevel(const TAppContext& ctx, TLevel& level, const std::string& path, const TFileLock* held,
               const TLevelReading& how) {
    // A save cut between its two renames is finished first, so the pair read is the new one.
    std::error_code ec;
    if (std::filesystem::exists(LevelJournalPath(path), ec)) {
        try {
            // Under the savers' lock: a save still running finishes its own renames.
            std::optional<TFileLock> lock;
            if (!held || !held->Holds(path)) lock.emplace(path);
            if (RollLevelJournalForward(path))
                ctx.Log.LogMessage(MsgWarning, "File " + path + ": finished a save that was cut off");
        } catch (const std::exception& e) {
            ctx.Log.LogMessage(MsgError, e.what());
        }
    } else if (!CutSaveTemporaries(path).empty()) {
        // A save killed before its journal left half-made files; a save running now holds the lock.
        try {
            std::optional<TFileLock> lock;
            if (!held || !held->Holds(path)) lock.emplace(path, std::chrono::milliseconds(0));
            for (const std::string& temp : CutSaveTemporaries(path)) std::filesystem::remove(temp, ec);
            RemoveStaleTemporaries(LevelJournalPath(path)); // a journal killed while written
        } catch (const EInOutError&) {
            // Another process saves the level now: the files are its own.
        }
    }
    RunPart(ctx, path, [&](TLECTextFile& tf) {
        // Cleared only once the file is open: a level that cannot be read stays as it was.
        level.Clear();
        try {
            TLevelReader(level, tf, ctx.Log, ctx.Progress, how).Run();
        } catch (const TPartReader::TAbandoned&) {
            // The ranges met something to say: the one-thread reader says it, with its line.
            level.Clear();
            tf.Restart();
            TLevelReader(level, tf, ctx.Log, ctx.Progress, TLevelReading{1}).Run();
        }
    });
    ctx.Progress.HideProgress();

    const std::string obt = FindFileNoCase(ChangeFileExt(path, ".obt"));
    RunPart(ctx, obt, [&](TLECTextFile& tf) { TObjectReader(level, tf, ctx.Log).Run(); });
}

} // namespace

void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path) {
    LoadLevel(ctx, level, path, nullptr, TLevelReading{});
}

void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path, const TFileLock& held) {
    LoadLevel(ctx, level, path, &held, TLevelReading{});
}

void LoadLVT(const TAppContext& ctx, TLevel& level, const std::string& path, const TLevelReading& how) {
    LoadLevel(ctx, level, path, nullptr, how);
}

} // namespace dw
