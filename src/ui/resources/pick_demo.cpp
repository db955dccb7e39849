// dustwork-pickdemo [LEVEL.lvt]: the editor's map window with the resource pickers, and two
// commands of its own: "Pick floor texture..." (Ctrl+Shift+F) picks the current sector's floor
// texture through the picker port, as the sector editor's picker row does, and "Pick
// message..." (Ctrl+Shift+M) shows the message picker, and "Pick..." (Ctrl+Shift+P) runs any pick
// operation and tells its answer. It is for trying the pickers on a level
// before the property editors and the script editor are at hand.
#include "app/dw_application.h"
#include "app/game_resource_files.h"
#include "app/help_viewer.h"
#include "app/msg_form.h"
#include "app/qt_prompts.h"
#include "app/qt_settings_store.h"
#include "base/batch_context.h"
#include "base/dirs.h"
#include "containers/cache.h"
#include "mapper/map_edit.h"
#include "mapper/map_form.h"
#include "mapper/map_project_link.h"
#include "resources/qt_picker.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>

namespace {

void PickFloorTexture(dw::TMapWindow& w, dw::TPickPort& picker, dw::TPrompts& prompts) {
    dw::TLevel& level = w.Doc().EditedLevel();
    const int sc = w.Doc().CurSC();
    if (!level.IsSectorIndexValid(sc)) return;
    if (!picker.Available()) {
        prompts.MessageBox("No resource picker is available", "Pick floor texture", dw::MsgButtons::OK,
                           dw::MsgIcon::Information);
        return;
    }
    const std::string picked = picker.Pick({dw::TPickKind::Texture, level.Sectors[sc].FloorTx.Name, {}});
    if (picked == level.Sectors[sc].FloorTx.Name) return;
    dw::TMapEdit edit(w, "Floor texture");
    edit.Sector(sc);
    level.Sectors[sc].FloorTx.Name = picked;
}

} // namespace

int main(int argc, char** argv) {
    dw::TDwApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // Silent services but for the prompts and the settings of the editor, which name the game.
    dw::TBatchContext batch(&dw::OpenContainerEntry);
    dw::TQtPrompts prompts;
    app.SetErrorPrompts(prompts);
    dw::TMessageLog log(prompts);
    dw::TQtSettingsStore store;
    if (!batch.Settings.ReadSettings(store, prompts)) {
        prompts.MessageBox("Set the game directory in the editor's Options first", "dustwork-pickdemo",
                           dw::MsgButtons::OK, dw::MsgIcon::Information);
        return 1;
    }
    for (int lab = 0; lab < dw::GameLabCount; ++lab) batch.Locations.Labs[lab] = batch.Settings.LabPaths[lab];
    const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    batch.Dirs = {programDir, "", dw::FindAppDataDirFromEnvironment(programDir)};
    dw::THelpViewer help(prompts, "");
    dw::TGameResourceFiles resourceFiles(batch.Locations);
    dw::TQtPicker picker(resourceFiles, &help);
    const dw::TAppContext ctx{prompts,         log,        batch.Progress, batch.Settings, batch.Clipboard, batch.Files,
                              batch.Locations, batch.Dirs, batch.Options,  picker};
    picker.Attach(ctx);
    dw::TMapForm map(ctx, help);
    picker.SetLevelSource([&map]() -> const dw::TLevel* { return &map.Logic().Doc().EditedLevel(); });
    dw::TMsgForm messages(log);

    QAction pick("Pick floor texture...", &map);
    pick.setShortcut(QKeySequence("Ctrl+Shift+F"));
    map.addAction(&pick);
    QObject::connect(&pick, &QAction::triggered, &map, [&] { PickFloorTexture(map.Logic(), picker, prompts); });
    QAction message("Pick message...", &map);
    message.setShortcut(QKeySequence("Ctrl+Shift+M"));
    map.addAction(&message);
    QObject::connect(&message, &QAction::triggered, &map, [&] {
        const int id = picker.PickMessage(100);
        prompts.MessageBox("Message " + std::to_string(id), "Pick message", dw::MsgButtons::OK,
                           dw::MsgIcon::Information);
    });
    QAction any("Pick...", &map);
    any.setShortcut(QKeySequence("Ctrl+Shift+P"));
    map.addAction(&any);
    QObject::connect(&any, &QAction::triggered, &map, [&] {
        static const QStringList kinds = {
            "Texture",  "Palette",   "Object", "UseId", "Sound", "Taunts", "Sprite", "SpriteItemSound", "SpriteItem",
            "Model3DO", "SoundName", "Music",  "Level", "Movie", "Text",   "Check",  "ItemPhysics",     "SectorName"};
        bool ok = false;
        const QString kind = QInputDialog::getItem(&map, "Pick", "Operation:", kinds, 0, false, &ok);
        if (!ok) return;
        const QString value = QInputDialog::getText(&map, "Pick", "Current value:", QLineEdit::Normal, "", &ok);
        if (!ok) return;
        const std::string answer = picker.Pick(
            {static_cast<dw::TPickKind>(kinds.indexOf(kind)), value.toStdString(), {"YARD", "PORCH", "HALL"}});
        prompts.MessageBox("Answer: " + answer, "Pick", dw::MsgButtons::OK, dw::MsgIcon::Information);
    });
    QObject::connect(&map, &dw::TMapForm::Closed, &app, &QCoreApplication::quit);

    map.show();
    const QStringList args = QCoreApplication::arguments();
    map.Project().HandleCommandLine(args.size() > 1 ? args[1].toStdString() : std::string());
    messages.show();
    const int rc = app.exec();
    dw::FreeContainerCache();
    return rc;
}
