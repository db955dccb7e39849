#pragma once
// The script editor window: a plain-text editor for the game's scripts over TScriptEditor, with
// templates, Assist, the insertion menus, highlighting, completion, find and replace.
#include "base/app_context.h"
#include "scripts/script_assist.h"
#include "scripts/script_editor.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace dw {

class TGetFileOpen;
class TGetFileOpenForm;
class THelpViewer;
class TScriptFindDialog;
class TScriptHighlighter;
class TScriptTextEdit;

class TScriptForm : public QMainWindow, public TScriptView, public TAssistPort {
    Q_OBJECT
public:
    TScriptForm(const TAppContext& ctx, THelpViewer& help, QWidget* parent = nullptr);
    ~TScriptForm() override;

    TScriptEditor& Logic() { return FLogic; }
    TScriptTextEdit* Memo = nullptr;
    QMenu *FileMenu = nullptr, *TemplatesMenu = nullptr, *InfClassMenu = nullptr, *InfMessageMenu = nullptr,
          *ItmFunctionMenu = nullptr;
    QAction *FileSave = nullptr, *FileSaveAs = nullptr, *EditAssist = nullptr;

    // Shows the window on a script (the map window's I, the mission editor's buttons).
    void OpenScript(const std::string& path);
    // Shows the window as it is.
    void ShowEditor();
    // Where the sector-name picks get the open level's sectors.
    void SetSectorNames(std::function<std::vector<std::string>()> f) { FSectorNames = std::move(f); }
    // The script font and "Stay On Top" of the settings, applied to the window.
    void ApplySettings();
    void Assist();
    void InsertTemplate(int index);

    // TScriptView
    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool Modified() const override;
    void SetModified(bool modified) override;
    void StateChanged() override;
    // TAssistPort
    std::optional<std::uint32_t> EditFlags(TAssistFlags which, std::uint32_t value) override;
    const TMenuNode* PopupMenu(TAssistMenu menu) override;
    std::vector<std::string> SectorNames() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenus();
    // The caption and what is enabled, as the text's state stands.
    void UpdateControls();
    void FillTemplatesMenu();
    void FillMenu(QMenu* menu, const TMenuNode& node, const std::function<void(const TMenuNode&)>& chosen);
    // The caret's line rewritten as one undoable step.
    void ReplaceCaretLine(const std::string& line);
    void ApplyInsertMenu(TAssistMenu menu, const TMenuNode& leaf);
    void FindNext();
    void ReplaceOne();
    void ReplaceAll();
    // Runs a command, showing what it raises.
    void Guarded(const std::function<void()>& f);

    const TAppContext FCtx;
    THelpViewer& FHelp;
    TScriptEditor FLogic;
    TScriptKeywords FKeys;
    TScriptAssist FAssist;
    TScriptHighlighter* FHighlighter = nullptr;
    TScriptFindDialog* FFind = nullptr;
    TGetFileOpenForm* FOpenForm = nullptr;
    std::unique_ptr<TGetFileOpen> FOpen;
    std::function<std::vector<std::string>()> FSectorNames;
};

} // namespace dw
