// The editor's start-up and shut-down: process-wide values, the windows created once each in
// their order, the event loop, and the settings written at exit.
#include "app/about_box.h"
#include "app/app_dirs.h"
#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "app/msg_form.h"
#include "app/options_form.h"
#include "app/progress_form.h"
#include "app/qt_prompts.h"
#include "app/qt_settings_store.h"
#include "base/log.h"
#include "base/progress.h"
#include "base/settings.h"
#include "base/values.h"
#include "containers/cache.h"
#include "containers/game_resources.h"
#include "mapper/map_form.h"
#include "mapper/map_project_link.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <string_view>

namespace {

// The message window starts in the lower right corner, beside the map rather than over it.
void PlaceMessageWindow(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect a = s->availableGeometry();
        w->move(a.right() - w->width() - 16, a.bottom() - w->height() - 48);
    }
}

// Game resources are looked up in the LAB paths the settings derived at start-up.
void HandOverGameLocations() {
    static_assert(dw::LabPathCount == dw::GameLabCount);
    dw::TGameLocations loc = dw::GameLocations();
    for (int lab = 0; lab < dw::GameLabCount; ++lab)
        for (int i = 0; i < dw::LabPathCount; ++i)
            if (std::string_view(dw::GameLabName(static_cast<dw::TGameLab>(lab))) == dw::LabPathNames[i])
                loc.Labs[lab] = dw::Settings().LabPaths[i];
    dw::SetGameLocations(loc);
}

} // namespace

int main(int argc, char** argv) {
    dw::TDwApplication app(argc, argv);
    // The map window ends the program, whatever other windows are open.
    app.setQuitOnLastWindowClosed(false);

    dw::InitContainers();
    const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    dw::SetProgramDir(programDir);
    dw::SetHelpFile(dw::HelpFileOf(programDir));
    dw::TQtPrompts prompts;
    dw::SetPrompts(&prompts);
    dw::TQtSettingsStore store;

    dw::TMapForm map;
    dw::TOptionsForm options(dw::Settings(), store);
    dw::SetOptions(&options.Logic());
    auto release = [] {
        dw::Progress().SetDisplay(nullptr);
        dw::SetOptions(nullptr);
        dw::SetPrompts(nullptr);
        dw::FreeContainerCache();
    };
    if (!options.Logic().FormCreate()) { // the first start was not confirmed: nothing is written
        release();
        return 0;
    }
    HandOverGameLocations();
    dw::TProgressForm progress;
    dw::Progress().SetDisplay(&progress);
    dw::TMsgForm messages(dw::MessageLog());

    QObject::connect(map.Menu.Messagewindow1, &QAction::triggered, &messages, [&messages] {
        messages.show();
        messages.raise();
        messages.activateWindow();
    });
    QObject::connect(map.Menu.ViewOptions, &QAction::triggered, &map, [] { dw::ShowOptions(); });
    QObject::connect(map.Menu.HelpAbout, &QAction::triggered, &map, [&map] { dw::ShowAboutBox(&map); });
    QObject::connect(map.Menu.HelpContents, &QAction::triggered, &map, [] { dw::ShowHelpTopic({}); });
    QObject::connect(&map, &dw::TMapForm::Closed, &app, &QCoreApplication::quit);

    map.show();
    // The first argument: a level to open, or a container kept for the container manager. The
    // recent projects read with the settings are shown either way.
    const QStringList args = QCoreApplication::arguments();
    map.Project().HandleCommandLine(args.size() > 1 ? args[1].toStdString() : std::string());
    PlaceMessageWindow(&messages);
    messages.show();
    int rc = app.exec();

    dw::Settings().WriteAtExit(store);
    release();
    return rc;
}
