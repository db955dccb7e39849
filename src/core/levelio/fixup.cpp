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
            FProgress.AdvanceProgress(F.FPos() - p);
            p = F.FPos();
        }
    }

private:
    // Reads the next line of a block by its label format; a line without the label changes
    // nothing and is not reported.
    void Scan(std::string_view fmt, std::initializer_list<ScanArg> dest) { ScanFormat(F.ReadlnView(), fmt, dest); }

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
        Scan("UPPER_TEXTURE: %s %f %f", {&w.Top.Name, &w.Top.OffsetX, &w.Top.OffsetY});
        Scan("MIDDLE_TEXTURE: %s %f %f", {&w.Mid.Name, &w.Mid.OffsetX, &w.Mid.OffsetY});
        Scan("LOWER_TEXTURE: %s %f %f", {&w.Bot.Name, &w.Bot.OffsetX, &w.Bot.OffsetY});
        Scan("OVERLAY_TEXTURE: %s %f %f", {&w.Overlay.Name, &w.Overlay.OffsetX, &w.Overlay.OffsetY});
        // Wall offsets come in eighths; sector offsets are taken as they are.
        for (TTexture* t : {&w.Top, &w.Bot, &w.Mid, &w.Overlay}) {
            t->OffsetX *= 0.125;
            t->OffsetY *= 0.125;
        }
        ClearIfNone(w.Overlay);
        Scan("FLAG_1: %x", {&w.Flags});
    }

    void SectorBlock() {
        TSector* s = FindSector("TAG: %x");
        if (!s) return;
        std::uint32_t ignored = 0;
        std::int32_t floors = 0;
        Scan("LIGHT: %b", {&s->Ambient});
        Scan("FLAG_1: %x", {&s->Flags});
        Scan("FLAG_2: %x", {&ignored});
        Scan("FLAG_3: %x", {&ignored});
        Scan("CEILING: %f %s %f %f %f",
             {&s->CeilingY, &s->CeilingTx.Name, &s->CeilingTx.OffsetX, &s->CeilingTx.OffsetY, &s->CeilingAngle});
        Scan("OVERLAY: %s %f %f", {&s->CeilingOverlay.Name, &s->CeilingOverlay.OffsetX, &s->CeilingOverlay.OffsetY});
        ClearIfNone(s->CeilingOverlay);
        Scan("FLOORS: %d", {&floors});
        Scan("FLOOR: %f %s %f %f %f",
             {&s->FloorY, &s->FloorTx.Name, &s->FloorTx.OffsetX, &s->FloorTx.OffsetY, &s->FloorAngle});
        Scan("OVERLAY: %s %f %f", {&s->FloorOverlay.Name, &s->FloorOverlay.OffsetX, &s->FloorOverlay.OffsetY});
        ClearIfNone(s->FloorOverlay);
        Slope("FLOOR SLOPE: %x %x %f", s->FloorSlope);
        Slope("CEILING SLOPE: %x %x %f", s->CeilingSlope);
        Scan("FRICTION: %f", {&s->Friction});
        Scan("GRAVITY: %f", {&s->Gravity});
        Scan("ELASTICITY: %f", {&s->Elasticity});
        Scan("VELOCITY: %f %f %f", {&s->VelocityX, &s->VelocityY, &s->VelocityZ});
        Scan("STEP SOUND: %s", {&s->FloorSound});
    }

    // The hinge comes as sector and wall IDs; the level keeps indices. Sector ID 0: no hinge
    // given, only the angle changes.
    void Slope(std::string_view fmt, TSlope& slope) {
        std::uint32_t sid = 0, wid = 0;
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
        slope.Sector = sc;
        slope.Wall = wl;
    }

    TLevel& L;
    TTextFile& F;
    TMessageLog& FLog;
    TProgress& FProgress;
};

} // namespace

void ApplyFixUp(const TAppContext& ctx, TLevel& level, const std::string& path) {
    TTextFile tf(ctx.Files.OpenFileRead(path));
    struct HideAtEnd {
        TProgress& P;
        ~HideAtEnd() { P.HideProgress(); }
    } hide{ctx.Progress};
    ctx.Progress.ResetProgress(tf.FSize());
    ctx.Progress.SetProgressTitle("Applying FixUp...");
    TFixUpReader(level, tf, ctx.Log, ctx.Progress).Run();
}

} // namespace dw
