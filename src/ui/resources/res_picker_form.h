#pragma once
// The resource picker's window: the groups on the left, the group's names as a list or a grid
// of thumbnails with a filter, a preview of the clicked name, and the chosen name. It shows
// what TResPicker says and forwards the user's acts; decoding runs on the preview thread.
#include "resources/preview_worker.h"
#include "resources/res_picker.h"

#include <QDialog>
#include <QPersistentModelIndex>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dw {

class THelpViewer;
class TResNameModel;
class TWavPlayer;

class TResPickerForm : public QDialog {
    Q_OBJECT
public:
    TResPickerForm(const TAppContext& ctx, TResourceFiles& files, THelpViewer* help, QWidget* parent = nullptr);
    ~TResPickerForm() override;

    // One pick operation: builds the groups, shows the window modally, answers the result.
    std::string Run(const TPickRequest& request, const std::vector<std::string>& usedNames);
    // The same without the modal loop, for tests and for Run: Begin, then Accept or reject.
    void Begin(const TPickRequest& request, const std::vector<std::string>& usedNames);
    std::string Finish(bool confirmed);

    TResPicker& Logic() { return FLogic; }
    // The picture shown in the preview, for tests (null when none).
    QPixmap PreviewPixmap() const;
    TResNameModel& Names() { return *FModel; }

    QTreeWidget* TVGroups = nullptr;
    QLineEdit* EBFilter = nullptr;
    QCheckBox* CBUsed = nullptr;
    QCheckBox* CBThumbnails = nullptr;
    QListView* ResList = nullptr;
    QLabel* BMPreview = nullptr;
    QLabel* LBDetails = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QLineEdit* EBResName = nullptr;
    QListWidget* LBTauntList = nullptr;
    QPushButton *BNToList = nullptr, *BNFromList = nullptr;
    QPushButton *BNOK = nullptr, *BNCancel = nullptr, *SBHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FillGroups();
    void ShowNames();
    void MeasureNames();
    void SelectTextInList();
    void Preview(const std::string& name);
    void ShowPreview(const TPreviewResult& r);
    void ShowThumbnail(const TThumbnailResult& t);
    void StartWorker();
    void StopWorker();
    void TVGroupsChange(QTreeWidgetItem* item);
    void ResListClick(const QModelIndex& index);
    void EBResNameChange(const QString& text);
    void EBFilterChange(const QString& text);
    void BNToListClick();
    void BNFromListClick();
    void LBTauntListClick();
    void ShowTaunts();
    void SetTauntLayout(bool taunts);

    const TAppContext& FCtx;
    TResourceFiles& FFiles;
    THelpViewer* FHelp;
    TResPicker FLogic;
    TResNameModel* FModel = nullptr;
    TWavPlayer* FPlayer = nullptr;
    std::unique_ptr<TPreviewWorker> FWorker;
    std::string FCacheProject; // thumbnails belong to the project directory they were made for
    std::map<TPickKind, bool> FGridOn;
    int FNameWidth = 0;
    QPersistentModelIndex FJustChanged;
};

} // namespace dw
