#pragma once
// Joins the map window's project commands to the form: the Project menu's New, Open, Save,
// Save As and recent items, the file buttons, the caption, and the commands a level enables.
#include "containers/file_dialogs.h"
#include "containers/get_file_open_form.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QToolButton;

namespace dw {

class TMapForm;

class TMapProjectLink : public QObject {
    Q_OBJECT
public:
    explicit TMapProjectLink(TMapForm& form);
    ~TMapProjectLink() override;

    QToolButton *SpeedButtonNewProject = nullptr, *SpeedButtonOpen = nullptr, *SpeedButtonSave = nullptr;
    QAction* ProjectSaveAs = nullptr;
    TGetFileOpenForm* OpenForm = nullptr;

    // The first command-line argument; failures are shown, the program goes on.
    void HandleCommandLine(const std::string& arg);
    // Shows the project's state: caption, recent items, enabled commands.
    void Sync();

private:
    void RebuildRecent();

    TMapForm& FForm;
    std::unique_ptr<TGetFileOpen> FOpen;
    std::vector<QAction*> FRecentItems;
    std::vector<std::string> FRecentShown;
    bool FLevelCommandsOn = false;
};

} // namespace dw
