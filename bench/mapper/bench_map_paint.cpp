// Painting a large level into a full-HD image, and dragging a large multiselection.
// The level: 100 x 100 square cells of 64 units, each a sector of 10 walls whose inner walls
// adjoin the neighbours'; every seventh sector on another layer, every 23rd secret; one
// object per sector.
#include "base/batch_context.h"
#include "mapper/map_window.h"
#include "qt_canvas.h"
#include "support/synthetic_level.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace dw;

namespace {

constexpr int Cells = 100;
constexpr double Side = 64;

// Two walls up the left side and down the right, three along the top and the bottom.
const dwbench::CellShape kCell{Side, {32}, {16, 48}};

void BuildGrid(TLevel& l) {
    dwbench::BuildGrid(l, kCell, Cells, Cells);
    for (int i = 0; i < Cells * Cells; ++i) {
        TSector& s = l.Sectors[i];
        if (i % 7 == 3) s.Layer = 2;
        if (i % 23 == 5) s.Flags |= SF_SECRET;
        auto o = l.NewObject();
        const int row = i / Cells;
        o->X = (i % Cells) * Side + 32;
        o->Z = row * Side + 32;
        o->Sector = i;
        o->Yaw = (i * 37) % 360;
        l.Objects.Add(std::move(o));
    }
}

struct Fixture {
    TBatchContext Ctx;
    TMapWindow W{Ctx};
    TQtCanvas Canvas;

    Fixture() {
        BuildGrid(W.Doc().EditedLevel());
        Canvas.Resize(1920, 1080);
        W.SetCanvas(&Canvas);
        W.View().UpdateViewSize(1920, 1080);
        W.Doc().SetLoaded(true);
        W.ResetViewForLevel();
    }
    // The whole level in view, or a corner at 4 pixels per unit.
    void Whole() {
        W.View().SetZoom(1080.0 / (Cells * Side));
        W.View().SetMapCenterX(static_cast<int>(Cells * Side / 2));
        W.View().SetMapCenterZ(static_cast<int>(Cells * Side / 2));
    }
    void Corner() {
        W.View().SetZoom(4);
        W.View().SetMapCenterX(240);
        W.View().SetMapCenterZ(135);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// A repaint after the view moved (scrolling one unit back and forth), or after the level
// changed (painting reads the whole level afresh).
void Paint(benchmark::State& state, TMapMode mode, bool whole, bool grid, bool levelChanged = false) {
    Fixture& f = Shared();
    f.W.Doc().SCMultiSel().Clear();
    f.W.Doc().SetMode(mode);
    f.W.Doc().SetCurSC(5050);
    f.W.Doc().SetCurOB(5050);
    if (f.W.View().GridOn() != grid) f.W.View().ToggleGrid();
    whole ? f.Whole() : f.Corner();
    f.W.PaintNow();
    int d = 1;
    for (auto _ : state) {
        if (levelChanged)
            f.W.Repaint();
        else
            f.W.View().ScrollX(d = -d);
        f.W.PaintIfNeeded();
        benchmark::DoNotOptimize(f.Canvas.Image().constBits());
    }
    if (grid) f.W.View().ToggleGrid();
}

void BM_PaintSectorsWhole(benchmark::State& s) { Paint(s, TMapMode::Sector, true, false); }
void BM_PaintSectorsCorner(benchmark::State& s) { Paint(s, TMapMode::Sector, false, false); }
void BM_PaintSectorsWholeGrid(benchmark::State& s) { Paint(s, TMapMode::Sector, true, true); }
void BM_PaintVerticesWhole(benchmark::State& s) { Paint(s, TMapMode::Vertex, true, false); }
void BM_PaintObjectsWhole(benchmark::State& s) { Paint(s, TMapMode::Object, true, false); }
void BM_PaintSectorsWholeAfterEdit(benchmark::State& s) { Paint(s, TMapMode::Sector, true, false, true); }
void BM_PaintSectorsCornerAfterEdit(benchmark::State& s) { Paint(s, TMapMode::Sector, false, false, true); }

// One step of a Ctrl-drag of 1000 sectors: the move, then the whole map painted again, or
// (exclusive-or feedback) the old feedback erased and the new drawn.
void Drag(benchmark::State& state, bool xorDrag, bool paint = true) {
    Fixture& f = Shared();
    f.W.Doc().SetMode(TMapMode::Sector);
    f.W.Doc().SCMultiSel().Clear();
    for (int i = 0; i < 1000; ++i) f.W.Doc().SCMultiSel().AddSector(i * 10 % (Cells * Cells) + i / 1000);
    f.W.Doc().SetCurSC(0);
    f.W.Mouse().SetXorDrag(xorDrag);
    f.Whole();
    f.W.PaintNow();
    int x = 900, y = 500, d = 1;
    f.W.MouseDown(TMouseButton::Left, ssCtrl | ssLeft, x, y);
    for (auto _ : state) {
        x += d;
        d = -d; // back and forth, so the level stays where it was
        f.W.MouseMove(ssCtrl | ssLeft, x, y);
        if (!paint) continue;
        f.W.PaintIfNeeded();
        benchmark::DoNotOptimize(f.Canvas.Image().constBits()); // what the widget shows
    }
    f.W.MouseUp(TMouseButton::Left, ssCtrl, x, y);
    f.W.PaintIfNeeded();
    f.W.Mouse().SetXorDrag(false);
    f.W.Doc().SCMultiSel().Clear();
}

void BM_DragStep1000Sectors(benchmark::State& s) { Drag(s, false); }
void BM_DragStep1000SectorsXor(benchmark::State& s) { Drag(s, true); }
// The move alone, without the paint that follows it.
void BM_DragMove1000Sectors(benchmark::State& s) { Drag(s, false, false); }

} // namespace

BENCHMARK(BM_PaintSectorsWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSectorsCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSectorsWholeGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVerticesWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintObjectsWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSectorsWholeAfterEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSectorsCornerAfterEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep1000Sectors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep1000SectorsXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove1000Sectors)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
