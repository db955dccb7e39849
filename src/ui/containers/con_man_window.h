#pragma once
// The container manager window: the menu of the container manager over the list of entries,
// drops and pastes of files from the desktop, drags of entries out to it. The logic is TConMan.
#include "base/app_context.h"
#include "containers/container_manager.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;

namespace dw {

class THelpViewer;
class TEntryViews;

class TConManWindow : public QMainWindow, public TConManForm {
    Q_OBJECT
public:
    // The services, the transfer folder and the help viewer outlive the window.
    TConManWindow(const TAppContext& ctx, TTransferFolder& folder, THelpViewer& help, QWidget* parent = nullptr);
    ~TConManWindow() override;

    TConMan& Logic() { return *FLogic; }
    TEntryViews& Entries() const { return *FViews; }
    // Shows the window on a container; a failure is shown and the window comes up as it was.
    void ShowOn(const std::string& path);
    // Shows the window, on top.
    void Present();

    // TConManForm
    TDirListControl& DirList() override;
    std::vector<int> SelectedRows() const override;
    void SelectRows(const std::vector<int>& rows) override;
    void Changed() override;

    // The menu's items, by the names the Part gives them.
    QAction *FileNewLAB, *FileNewGOB, *FileNewLFD, *FileOpen, *FileAdd, *FileExtract, *FileDelete, *FileClose;
    QAction *EditCopy, *EditPaste, *EditSelectAll, *EditInvert;
    QAction *ViewLargeIcons, *ViewSmallIcons, *ViewList, *ViewDetails, *ArrangeName, *ArrangeType, *ArrangeSize,
        *ViewRefresh;
    QAction *HelpTopic, *HelpAbout;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void BuildMenu();
    // Runs a command; its failure is shown as the application shows failures.
    void Run(const std::function<void()>& command);
    void DragOut();

    const TAppContext& FCtx;
    THelpViewer& FHelp;
    TEntryViews* FViews;
    QLabel* FStatus;
    std::unique_ptr<TConMan> FLogic;
};

// The container manager's own about box.
void ShowAboutContMan(QWidget* parent);

inline constexpr const char* ContainerManagerTopic = "Hlp_Container_Manager";

} // namespace dw
