#pragma once
// A property editor's window: a button strip (commit, rollback, the multiselection marker,
// help), the field grid and the information panel. It forwards what the user does to the
// editor's logic and shows what the logic holds.
#include "editors/property_editor.h"

#include <QWidget>

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace dw {

class TFieldGrid;

class TPropertyWindow : public QWidget {
    Q_OBJECT
public:
    // A tool window of parent; errors of a commit go to onError.
    TPropertyWindow(TPropertyEditor& editor, std::function<void(const std::exception&)> onError, QWidget* parent);

    TPropertyEditor& Editor() { return FEditor; }
    TFieldGrid& Grid() { return *FGrid; }
    // Caption, information panel and values as the logic holds them now.
    void ShowEditor();
    void SetStayOnTop(bool on);
    bool StayOnTop() const;

    void Commit();
    void Rollback();
    // Another item is about to be loaded: changed rows are asked about first, not dropped.
    void ItemChanging();

    QToolButton *SBCommit = nullptr, *SBRollback = nullptr, *SBHelp = nullptr;
    QLabel* ShapeMulti = nullptr;
    QMenu* Popup = nullptr;
    QAction *PopupCommit = nullptr, *PopupRollback = nullptr, *CopyMidTx = nullptr, *ForceField = nullptr,
            *StayOnTopItem = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void GridKeyReleased(int key, Qt::KeyboardModifiers m);
    void Guarded(const std::function<void()>& f);
    void ShowMarker(bool red);

    TPropertyEditor& FEditor;
    std::function<void(const std::exception&)> FOnError;
    TFieldGrid* FGrid = nullptr;
    // The window runs a commit, a rollback, a picker or a question of its own.
    bool FBusy = false;
    QWidget* FInfoPanel = nullptr;
    QGridLayout* FInfoLayout = nullptr;
    std::vector<QLabel*> FInfoValues;
    QWidget* FInfoLeft = nullptr;
};

} // namespace dw
