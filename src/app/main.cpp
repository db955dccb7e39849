// The editor's start-up and shut-down: the services of the program and the context that hands
// them on, the windows created once each in their order, the event loop, and the settings
// written at exit.
#include "app/about_box.h"
#include "app/app_dirs.h"
#include "app/autosave.h"
#include "app/autosave_recovery.h"
#include "app/autosave_timer.h"
#include "app/color_scheme.h"
#include "app/command_line.h"
#include "app/dw_application.h"
#include "app/game_resource_files.h"
#include "app/help_viewer.h"
#include "app/msg_form.h"
#include "app/options_form.h"
#include "app/progress_form.h"
#include "app/qt_prompts.h"
#include "app/qt_settings_store.h"
#include "app/window_front.h"
#include "base/app_context.h"
#include "base/dirs.h"
#include "containers/cache.h"
#include "containers/con_man_window.h"
#include "mapper/map_command_link.h"
#include "mapper/map_form.h"
#include "mapper/map_project_link.h"
#include "mapper/qt_clipboard.h"
#include "resources/qt_picker.h"
#include "scripts/mission_form.h"
#include "scripts/script_form.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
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
    // --help, --version and bad options are answered before a display is needed.
    const dw::TCommandLine commandLine = dw::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const dw::TStartReply reply = dw::ReplyTo(commandLine, "dustwork");
    if (reply.ExitCode >= 0) {
        std::fputs(reply.Out.c_str(), stdout);
        std::fputs(reply.Err.c_str(), stderr);
        return reply.ExitCode;
    }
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
    dw::TGameResourceFiles resourceFiles(locations);
    dw::TQtPicker picker(resourceFiles, &help);
    const dw::TAppContext ctx{prompts, log,       progress, settings,        clipboard,
                              files,   locations, dirs,     options.Logic(), picker};
    picker.Attach(ctx);
    dw::TMapForm map(ctx, help);
    picker.SetLevelSource([&map]() -> const dw::TLevel* { return &map.Logic().Doc().EditedLevel(); });
    if (!options.Logic().ReadAtStartUp()) { // the first start was not confirmed: nothing is written
        dw::FreeContainerCache();
        return 0;
    }
    HandOverGameLocations(settings, locations);
    // Entries handed to other programs are files in a folder of this run under the user's cache.
    const std::string transferBase = QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    dw::TTransferFolder::RemoveStale(transferBase);
    dw::TTransferFolder transfers(transferBase);
    dw::TConManWindow conMan(ctx, transfers, help);
    QObject::connect(&map.Commands(), &dw::TMapCommandLink::ContainerManagerAsked, &conMan,
                     [&conMan](const QString& path) {
                         if (path.isEmpty())
                             conMan.Present();
                         else
                             conMan.ShowOn(path.toStdString());
                     });
    dw::TProgressForm progressForm;
    progress.SetDisplay(&progressForm);
    dw::TMsgForm messages(log);

    QObject::connect(map.Menu.Messagewindow1, &QAction::triggered, &messages,
                     [&messages] { dw::BringToFront(&messages); });
    // The script editor is made once and only hidden when closed; the mission editor opens
    // its files there.
    dw::TScriptForm scripts(ctx, help);
    scripts.SetSectorNames([&map] {
        std::vector<std::string> names;
        for (const dw::TSector& s : map.Logic().Doc().Level().Sectors)
            if (!s.Name.empty()) names.push_back(s.Name);
        return names;
    });
    dw::TMissionForm missions(
        ctx, [&scripts](const std::string& path) { scripts.OpenScript(path); }, &map);
    QObject::connect(&map.Commands(), &dw::TMapCommandLink::ScriptRequested, &scripts,
                     [&scripts](const QString& path) { scripts.OpenScript(path.toStdString()); });
    QObject::connect(&map.Commands(), &dw::TMapCommandLink::ScriptEditorRequested, &scripts,
                     [&scripts] { scripts.ShowEditor(); });
    QObject::connect(&map.Commands(), &dw::TMapCommandLink::MissionEditorRequested, &missions,
                     [&missions](const QString& dir, const QString& level) {
                         missions.ShowMissionEditor(dir.toStdString(), level.toStdString());
                     });
    // The font and "Stay On Top" follow the Options dialog wherever it was opened.
    options.Logic().OnScriptFontChanged = [&scripts] { scripts.ApplySettings(); };
    // The program ends with the map window: a modified script is asked about first.
    QObject::connect(&map, &dw::TMapForm::Closed, &scripts, [&scripts] { scripts.close(); });

    QObject::connect(map.Menu.ViewOptions, &QAction::triggered, &map,
                     [&ctx] { ctx.Options.ShowOptions(dw::TOptionsPage::Keep); });
    // After the dialog: the script editor takes its "Stay On Top".
    QObject::connect(map.Menu.ViewOptions, &QAction::triggered, &scripts, [&scripts] { scripts.ApplySettings(); });
    QObject::connect(map.Menu.HelpAbout, &QAction::triggered, &map, [&map] { dw::ShowAboutBox(&map); });
    QObject::connect(map.Menu.HelpContents, &QAction::triggered, &map, [&help] { help.ShowTopic({}); });
    QObject::connect(&map, &dw::TMapForm::Closed, &app, &QCoreApplication::quit);

    map.show();
    // The file argument: a level to open, or a container the container manager shows. The recent
    // projects read with the settings are shown either way.
    map.Project().HandleCommandLine(commandLine.File);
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
