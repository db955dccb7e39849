#pragma once
// Joins the map window's editing commands to the form: the Edit menu, the map popup, the key
// releases over the window, the wait cursor and help.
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

    void SetWaitCursor(bool on) override;
    void HelpContents() override;
    void ShowContainerManager(const std::string& path) override;
    void ShowStatistics(const TLevel* level) override;

signals:
    // The container manager is asked for, on a container or (empty) as it is.
    void ContainerManagerAsked(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool OverWindow(QObject* watched) const;

    TMapForm& FForm;
    TMapFindPort FNoFind; // the find dialogs come later
};

} // namespace dw
