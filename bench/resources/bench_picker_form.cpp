// The texture picker on a game of 2,000 textures: from nothing (no open container, a new
// window) until every thumbnail of the first screen is decoded and painted, and one typed
// character of the filter narrowing the 2,000 names with the list laid out and painted again.
#include "app/game_resource_files.h"
#include "base/batch_context.h"
#include "containers/cache.h"
#include "resources/res_name_model.h"
#include "resources/res_picker_form.h"
#include "sample_game/sample_game.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace dw;

namespace {

struct Game {
    std::string Dir;
    TBatchContext Batch;
    TGameResourceFiles Files{Batch.Locations};

    Game() {
        Dir = (std::filesystem::temp_directory_path() / "dw-bench-picker").string() + "/";
        std::filesystem::remove_all(Dir);
        TSampleGameOptions options;
        options.ExtraTextures = 2000 - static_cast<int>(SampleTextureNames().size());
        options.WithProject = false;
        MakeSampleGame(Dir, options);
        for (int lab = 0; lab < GameLabCount; ++lab)
            Batch.Locations.Labs[lab] = Dir + GameLabName(static_cast<TGameLab>(lab));
    }
    ~Game() { std::filesystem::remove_all(Dir); }
};

Game& TheGame() {
    static Game g;
    return g;
}

// The number of rows on the first screen once each has its picture; 0 while any lacks it
// (or while the view has not laid the rows out yet).
int FirstScreenDone(TResPickerForm& form) {
    const QRect view = form.ResList->viewport()->rect();
    int shown = 0;
    for (int r = 0; r < form.Names().rowCount(); ++r) {
        const QRect at = form.ResList->visualRect(form.Names().index(r));
        if (!at.intersects(view)) {
            if (at.top() > view.bottom()) break;
            continue;
        }
        if (!form.Names().HasThumbnail(r)) return 0;
        ++shown;
    }
    return shown;
}

void BM_OpenTexturePickerToFirstThumbnails(benchmark::State& state) {
    Game& g = TheGame();
    for (auto _ : state) {
        FreeContainerCache();
        TResPickerForm form(g.Batch.Context, g.Files, nullptr);
        form.Begin({TPickKind::Texture, "", {}}, {});
        form.show();
        int shown = 0;
        while ((shown = FirstScreenDone(form)) == 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
        form.ResList->viewport()->repaint();
        state.counters["thumbnails"] = shown;
        form.hide();
    }
    state.counters["names"] = 2000;
}

void BM_FilterNarrows2000Names(benchmark::State& state) {
    Game& g = TheGame();
    TResPickerForm form(g.Batch.Context, g.Files, nullptr);
    form.Begin({TPickKind::Texture, "", {}}, {});
    form.show();
    form.CBThumbnails->setChecked(false);
    QApplication::processEvents();
    bool narrow = true;
    for (auto _ : state) {
        form.EBFilter->setText(narrow ? "TEX01" : "TEX0"); // 1,000 of the names, then 10 of them
        form.ResList->viewport()->repaint();
        narrow = !narrow;
    }
    form.hide();
}

} // namespace

BENCHMARK(BM_OpenTexturePickerToFirstThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterNarrows2000Names)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
