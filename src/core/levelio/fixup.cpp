/*
 * Patches an already loaded level from a text file of FIXUP: blocks, each naming a wall or a
 * sector by ID. TFixUpReader::Run looks for the block headers and hands over to WallBlock or
 * SectorBlock, which write straight into the level. Inside a block the lines are read by position,
 * one Scan per line, so the calls must keep the order of the file. A block whose ID matches
 * nothing is logged as a warning and skipped.
 */
#include "levelio/fixup.h"

#include "base/app_context.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/progress.h"
#include "base/text_file.h"
#include "base/values.h"
#include "model/level.h"

#include <memory>
#include <string_view>

namespace dw {

namespace {

// The file writes "-" for no overlay, where the level has an empty name.
void ClearIfNone(TTexture& t) {
    if (t.Name == "-") t.Name.clear();
}

class TFixUpReader {
public:
    TFixUpReader(TLevel& level, TTextFile& file, TMessageLog& log, TProgress& progress)
        : L(level), F(file), FLog(log), FProgress(progress) {}

    void Run() {
        std::int32_t p = 0;
        while (!F.Eof()) {
            std::string_view line = F.ReadlnView();
            int pos = 1;
            if (NextWordView(line, pos) != "FIXUP:") continue;
            const std::string_view what = NextWordView(line, pos);
            if (what == "WALL")
                WallBlock();
            else if (what == "SECTOR")
                SectorBlock();
            else if (what == "DONE")
                break;
            // Advances by the bytes used since the last update. Skipped lines leave p alone, so
            // their bytes are counted with the block that follows.
            FProgress.AdvanceProgress(F.FPos() - p);
            p = F.FPos();
        }
    }

private:
    // Reads the next line of a block by its label format; a line without the label changes
    // nothing and is not reported.
    void Scan(std::string_view fmt, std::initializer_list<ScanArg> dest) { ScanFormat(F.ReadlnView(), fmt, dest); }
    // The scanner writes a string (FText, holding the name before the scan); the name takes it
    // only when it changed, shared with the equal names met before.
    void SetName(TName& name) {
        if (name != FText) name = FNames.Get(FText);
    }
    void ScanTexture(std::string_view fmt, TTexture& t) {
        FText = t.Name;
        Scan(fmt, {&FText, &t.OffsetX, &t.OffsetY});
        SetName(t.Name);
    }

    // Takes one line from the block and resolves its ID. On null the caller gives up, and Run
    // passes over the block's remaining lines because they do not begin with FIXUP:.
    TSector* FindSector(std::string_view fmt) {
        std::uint32_t id = 0;
        Scan(fmt, {&id});
        int sc = L.SectorIndexFromID(id);
        if (sc < 0) {
            FLog.LogMessage(MsgWarning, Format("Couldn't find sector with ID %x", id));
            return nullptr;
        }
        return &L.Sectors[sc];
    }

    void WallBlock() {
        TSector* s = FindSector("SECTOR_TAG: %x");
        if (!s) return;
        std::uint32_t id = 0;
        Scan("WALL_TAG: %x", {&id});
        int wl = s->WallIndexFromID(id);
        if (wl < 0) {
            FLog.LogMessage(MsgWarning, Format("Couldn't find wall with ID %x", id));
            return;
        }
        TWall& w = s->Walls[wl];
        ScanTexture("UPPER_TEXTURE: %s %f %f", w.Top);
        ScanTexture("MIDDLE_TEXTURE: %s %f %f", w.Mid);
        ScanTexture("LOWER_TEXTURE: %s %f %f", w.Bot);
        ScanTexture("OVERLAY_TEXTURE: %s %f %f", w.Overlay);
        // Wall offsets come in eighths; sector offsets are taken as they are.
        for (TTexture* t : {&w.Top, &w.Bot, &w.Mid, &w.Overlay}) {
            // A file value of 12 becomes 1.5.
            t->OffsetX *= 0.125;
            t->OffsetY *= 0.125;
        }
        ClearIfNone(w.Overlay);
        Scan("FLAG_1: %x", {&w.Flags});
    }

    void SectorBlock() {
        TSector* s = FindSector("TAG: %x");
        if (!s) return;
        // FLAG_2 and FLAG_3 have no use here, but their lines must still be read to reach CEILING.
        std::uint32_t ignored = 0;
        std::int32_t floors = 0;
        Scan("LIGHT: %b", {&s->Ambient});
        Scan("FLAG_1: %x", {&s->Flags});
        Scan("FLAG_2: %x", {&ignored});
        Scan("FLAG_3: %x", {&ignored});
        // The name sits between numbers in this line, so ScanTexture does not fit; FText is loaded
        // and stored back by hand.
        FText = s->CeilingTx.Name;
        Scan("CEILING: %f %s %f %f %f",
             {&s->CeilingY, &FText, &s->CeilingTx.OffsetX, &s->CeilingTx.OffsetY, &s->CeilingAngle});
        SetName(s->CeilingTx.Name);
        ScanTexture("OVERLAY: %s %f %f", s->CeilingOverlay);
        ClearIfNone(s->CeilingOverlay);
        // The count is read to get past its line; a single FLOOR line is taken whatever it says.
        Scan("FLOORS: %d", {&floors});
        FText = s->FloorTx.Name;
        Scan("FLOOR: %f %s %f %f %f", {&s->FloorY, &FText, &s->FloorTx.OffsetX, &s->FloorTx.OffsetY, &s->FloorAngle});
        SetName(s->FloorTx.Name);
        ScanTexture("OVERLAY: %s %f %f", s->FloorOverlay);
        ClearIfNone(s->FloorOverlay);
        Slope("FLOOR SLOPE: %x %x %f", s->FloorSlope);
        Slope("CEILING SLOPE: %x %x %f", s->CeilingSlope);
        Scan("FRICTION: %f", {&s->Friction});
        Scan("GRAVITY: %f", {&s->Gravity});
        Scan("ELASTICITY: %f", {&s->Elasticity});
        Scan("VELOCITY: %f %f %f", {&s->VelocityX, &s->VelocityY, &s->VelocityZ});
        FText = s->FloorSound;
        Scan("STEP SOUND: %s", {&FText});
        SetName(s->FloorSound);
    }

    // The hinge comes as sector and wall IDs; the level keeps indices. Sector ID 0: no hinge
    // given, only the angle changes.
    void Slope(std::string_view fmt, TSlope& slope) {
        std::uint32_t sid = 0, wid = 0;
        // The angle is written straight away, before the IDs are looked up, so it changes even
        // when the hinge is unknown.
        Scan(fmt, {&sid, &wid, &slope.Angle});
        if (sid == 0) return;
        int sc = L.SectorIndexFromID(sid);
        if (sc < 0) {
            FLog.LogMessage(MsgWarning, Format("Couldn't find sector with ID: %x", sid));
            return;
        }
        int wl = L.Sectors[sc].WallIndexFromID(wid);
        if (wl < 0) {
            FLog.LogMessage(MsgWarning, Format("Couldn't find wall with ID: SC %x WL %x", sid, wid));
            return;
        }
        // Set together once both lookups have succeeded, so a failed one leaves the old hinge
        // whole rather than a new sector with an old wall.
        slope.Sector = sc;
        slope.Wall = wl;
    }

    TLevel& L;
    TTextFile& F;
    TMessageLog& FLog;
    TProgress& FProgress;
    TNameCache FNames;
    // Scratch text shared by the name scans: it must hold the current name before each scan, or a
    // missing line would store the name scanned before it.
    std::string FText;
};

} // namespace

void ApplyFixUp(const TAppContext& ctx, TLevel& level, const std::string& path) {
    TTextFile tf(ctx.Files.OpenFileRead(path));
    // A destructor hides the progress display, so it goes away even if reading throws.
    struct HideAtEnd {
        TProgress& P;
        ~HideAtEnd() { P.HideProgress(); }
    } hide{ctx.Progress};
    ctx.Progress.ResetProgress(tf.FSize());
    ctx.Progress.SetProgressTitle("Applying FixUp...");
    TFixUpReader(level, tf, ctx.Log, ctx.Progress).Run();
}

} // namespace dw
