// The editor's start-up and shut-down: the services of the program and the context that hands
// them on, the windows created once each in their order, the event loop, and the settings
// written at exit.
#include "app/about_box.h"
#include "app/app_dirs.h"
#include "app/autosave.h"
#include "app/autosave_recovery.h"
#include "app/autosave_timer.h"
#include "app/color_scheme.h"
#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "app/msg_form.h"
#include "app/options_form.h"
#include "app/progress_form.h"
#include "app/qt_prompts.h"
#include "app/qt_settings_store.h"
#include "base/app_context.h"
#include "base/dirs.h"
#include "containers/cache.h"
#include "mapper/map_form.h"
#include "mapper/map_project_link.h"
#include "mapper/qt_clipboard.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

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
void HandOverGameLocations(const dw::TSettings& settings, dw::TGameLocations& loc) {
    static_assert(dw::LabPathCount == dw::GameLabCount);
    for (int lab = 0; lab < dw::GameLabCount; ++lab)
        for (int i = 0; i < dw::LabPathCount; ++i)
            if (std::string_view(dw::GameLabName(static_cast<dw::TGameLab>(lab))) == dw::LabPathNames[i])
                loc.Labs[lab] = settings.LabPaths[i];
}

} // namespace

int main(int argc, char** argv) {
    dw::TDwApplication app(argc, argv);
    // The map window ends the program, whatever other windows are open.
    app.setQuitOnLastWindowClosed(false);
    // Every window light or dark as the desktop prefers, before the first one is made.
    dw::TColorSchemes schemes(app);
    schemes.Apply(dw::DesktopColorScheme());

    const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    // Installed, DWDATA and the help sit under ../share/dustwork/; in the build tree, beside the program.
    const std::string dataDir = dw::FindAppDataDirFromEnvironment(programDir);
    dw::TAppDirs dirs{programDir, dw::HelpFileOf(dataDir), dataDir};
    // New projects go under the user's documents (XDG user-dirs, which Qt reads), not the program's.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) dirs.DocumentsDir = documents.toStdString() + "/";
    // The desktop's installed icon first, else the copy beside the data (the build tree).
    const QString iconId = "io.github.brakenfold.Dustwork";
    app.setWindowIcon(QIcon::fromTheme(iconId, QIcon(QString::fromStdString(dataDir) + iconId + ".svg")));
    dw::TQtPrompts prompts;
    app.SetErrorPrompts(prompts);
    dw::TMessageLog log(prompts);
    dw::TProgress progress;
    dw::TSettings settings;
    dw::TQtClipboard clipboard;
    dw::TFileOpener files(&dw::OpenContainerEntry);
    dw::TGameLocations locations;
    dw::TQtSettingsStore store;
    dw::THelpViewer help(prompts, dirs.HelpFile);

    dw::TOptionsForm options(settings, store, prompts, help);
    dw::TNoPicker picker; // the resource picker's window replaces it
    const dw::TAppContext ctx{prompts, log,       progress, settings,        clipboard,
                              files,   locations, dirs,     options.Logic(), picker};
    dw::TMapForm map(ctx, help);
    if (!options.Logic().ReadAtStartUp()) { // the first start was not confirmed: nothing is written
        dw::FreeContainerCache();
        return 0;
    }
    HandOverGameLocations(settings, locations);
    dw::TProgressForm progressForm;
    progress.SetDisplay(&progressForm);
    dw::TMsgForm messages(log);

    QObject::connect(map.Menu.Messagewindow1, &QAction::triggered, &messages, [&messages] {
        messages.show();
        messages.raise();
        messages.activateWindow();
    });
    QObject::connect(map.Menu.ViewOptions, &QAction::triggered, &map,
                     [&ctx] { ctx.Options.ShowOptions(dw::TOptionsPage::Keep); });
    QObject::connect(map.Menu.HelpAbout, &QAction::triggered, &map, [&map] { dw::ShowAboutBox(&map); });
    QObject::connect(map.Menu.HelpContents, &QAction::triggered, &map, [&help] { help.ShowTopic({}); });
    QObject::connect(&map, &dw::TMapForm::Closed, &app, &QCoreApplication::quit);

    map.show();
    // The first argument: a level to open, or a container kept for the container manager. The
    // recent projects read with the settings are shown either way.
    const QStringList args = QCoreApplication::arguments();
    map.Project().HandleCommandLine(args.size() > 1 ? args[1].toStdString() : std::string());
    PlaceMessageWindow(&messages);
    messages.show();

    // Autosaves go to the user's state directory; what a crashed run left is offered once the
    // map window is on screen.
    dw::TAutosave autosave(dw::AutosaveDirectory(), std::to_string(QCoreApplication::applicationPid()));
    dw::TAutosaveTimer autosaveTimer(autosave, map.Logic(), settings, log);
    try {
        autosave.BeginSession();
        autosaveTimer.Start();
        QTimer::singleShot(0, &map, [&] { dw::OfferRecovery(map.Logic(), ctx, autosave); });
    } catch (const std::exception& e) {
        log.LogMessage(dw::MsgWarning, std::string("Autosave is off: ") + e.what());
    }
    int rc = app.exec();

    autosaveTimer.Stop();
    autosave.EndSession(); // the clean close
    settings.WriteAtExit(store);
    progress.SetDisplay(nullptr);
    dw::FreeContainerCache();
    return rc;
}
