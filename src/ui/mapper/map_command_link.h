#pragma once
// Joins the map window's editing commands to the form: the Edit menu, the map popup, the key
// releases over the window, the wait cursor, help and the consistency checks.
#include "app/qt_process_launcher.h"
#include "mapper/map_ports.h"

#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;

namespace dw {

class TMapForm;

// The key table's code of a Qt key (0 for keys it does not know), and the modifiers held.
int MapKeyOf(const QKeyEvent& e);
unsigned MapShiftOf(const QKeyEvent& e);

class TMapCommandLink : public QObject, public TMapShellPort {
    Q_OBJECT
signals:
    // The script and mission editors live beside the map window; the program joins them.
    void ScriptRequested(const QString& path);
    void ScriptEditorRequested();
    void MissionEditorRequested(const QString& projectDir, const QString& levelName);
    // The container manager is asked for, on a container or (empty) as it is.
    void ContainerManagerAsked(const QString& path);

public:
    explicit TMapCommandLink(TMapForm& form);
    ~TMapCommandLink() override;

    QMenu* MapPopup = nullptr;
    QAction *PopupNew = nullptr, *PopupOpen = nullptr, *PopupDuplicate = nullptr, *PopupSplit = nullptr,
            *PopupExtrude = nullptr, *PopupAdjoin = nullptr, *PopupUnAdjoin = nullptr, *PopupDelete = nullptr;
    QAction *PopupBreak1 = nullptr, *PopupBreak2 = nullptr;

    // Shows the popup's items as the logic has them, as before it opens.
    void MapPopupPopup();
    // The Edit menu's items as enabled when it opens.
    void EditMenuPopup();

    void OpenScript(const std::string& path) override;
    void ShowScriptEditor() override;
    void ShowMissionEditor(const std::string& projectDir, const std::string& levelName) override;
    void SetWaitCursor(bool on) override;
    void HelpContents() override;
    bool AskValues(TValueForm& form) override;
    void ShowTools(TToolsPage page) override;
    void RunChecks() override;
    void ShowContainerManager(const std::string& path) override;
    void ShowStatistics(const TLevel* level) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool OverWindow(QObject* watched) const;
    bool InChecker(QObject* watched) const;

    TMapForm& FForm;
    TQtProcessLauncher FLauncher; // Test starts the game through it
};

} // namespace dw
