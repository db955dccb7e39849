// dustwork-mapdemo: the map window on a level, in a chosen mode with a multiselection, to look
// at the map (and take pictures of it) before the editor can open levels itself.
//   dustwork-mapdemo [--mode sc|wl|vx|ob] [--type normal|lights|damage|skies] [--grid]
//                    [--zoom Z] [--size WxH] [--quit-after MS] [--save-bmp FILE] [LEVEL.lvt]
// Without a level file it shows a small level made in code.
#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "app/qt_prompts.h"
#include "base/batch_context.h"
#include "demo_level.h"
#include "levelio/lvt.h"
#include "map_controller.h"
#include "map_form.h"
#include "map_widget.h"

#include <QStringList>
#include <QTimer>

#include <cstdio>

using namespace dw;

namespace {

// Two elements of the mode besides the current one, so the multiselection shows.
void Preselect(TMapWindow& w) {
    const int n = w.Doc().EditedLevel().Sectors.Count();
    if (n == 0) return;
    const int a = n > 1 ? 1 : 0, b = n > 2 ? 2 : a;
    switch (w.Doc().Mode()) {
    case TMapMode::Sector:
        w.Doc().SCMultiSel().AddSector(b);
        w.Doc().SetCurSC(0);
        break;
    case TMapMode::Wall:
        for (int i = 0; i < w.Doc().EditedLevel().Sectors[b].Walls.Count(); i += 2) w.Doc().WLMultiSel().AddWall(b, i);
        w.Doc().SetCurSC(0);
        w.Doc().SetCurWL(0);
        break;
    case TMapMode::Vertex:
        for (int i = 0; i < w.Doc().EditedLevel().Sectors[a].Vertices.Count(); ++i)
            w.Doc().VXMultiSel().AddVertex(a, i);
        w.Doc().SetCurSC(0);
        w.Doc().SetCurVX(1);
        break;
    case TMapMode::Object:
        for (int i = 1; i < w.Doc().EditedLevel().Objects.Count() && i < 5; i += 2) w.Doc().OBMultiSel().AddObject(i);
        w.Doc().SetCurOB(0);
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    TDwApplication app(argc, argv);
    // Silent services but for the prompts: the demo asks nothing of its own, and the commands
    // tried on it answer in real boxes.
    TBatchContext batch;
    TQtPrompts prompts;
    app.SetErrorPrompts(prompts);
    const TAppContext ctx{prompts,     batch.Log,       batch.Progress, batch.Settings, batch.Clipboard,
                          batch.Files, batch.Locations, batch.Dirs,     batch.Options,  batch.Picker};
    THelpViewer help(prompts, "");

    QStringList args = app.arguments();
    args.removeFirst();
    int mode = 0, quitAfter = 0, width = 1000, height = 700;
    double zoom = 0;
    bool grid = false;
    TMapType type = TMapType::Normal;
    QString level, bmp;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == "--mode") {
            mode = static_cast<int>(QStringList{"sc", "wl", "vx", "ob"}.indexOf(next.toLower()));
            ++i;
        } else if (a == "--type") {
            const auto t = static_cast<int>(QStringList{"normal", "lights", "damage", "skies"}.indexOf(next.toLower()));
            type = static_cast<TMapType>(t < 0 ? 0 : t);
            ++i;
        } else if (a == "--grid") {
            grid = true;
        } else if (a == "--zoom") {
            zoom = next.toDouble();
            ++i;
        } else if (a == "--size") {
            QStringList wh = next.split('x');
            if (wh.size() == 2) width = wh[0].toInt(), height = wh[1].toInt();
            ++i;
        } else if (a == "--quit-after") {
            quitAfter = next.toInt();
            ++i;
        } else if (a == "--save-bmp") {
            bmp = next;
            ++i;
        } else if (!a.startsWith("--")) {
            level = a;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.toLocal8Bit().constData());
            return 2;
        }
    }
    if (mode < 0) mode = 0; // sectors

    TMapForm form(ctx, help);
    form.resize(width, height);
    TMapWindow& w = form.Logic();
    if (level.isEmpty())
        BuildDemoLevel(ctx.Log, w.Doc().EditedLevel());
    else
        LoadLVT(ctx, w.Doc().EditedLevel(), level.toStdString());
    form.Menu.SetLevelCommandsEnabled(true);
    form.Controller().LevelShown();
    w.SetMapMode(static_cast<TMapMode>(mode));
    Preselect(w);
    if (grid) w.View().ToggleGrid();
    w.View().SetMapType(type);
    if (zoom > 0) w.View().SetZoom(zoom);
    w.Repaint();
    form.Controller().SyncControls();
    form.show();

    if (!bmp.isEmpty())
        QTimer::singleShot(300, &form, [&] {
            form.Controller().Controls().Map->RenderNow();
            form.Controller().Controls().Map->Canvas().SaveBMP(bmp.toStdString());
        });
    if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
