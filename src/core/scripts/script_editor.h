#pragma once
// The script editor's logic: which file is open and of what kind, its templates, opening,
// new scripts, saving, the save question and find. The text itself lives in the window's edit
// control, reached through TScriptView; lines there end in LF, on disk in CR LF.
#include "base/prompts.h"
#include "scripts/script_kinds.h"
#include "scripts/script_templates.h"

#include <optional>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;
class TFileSteps;
class TGetFileOpen;

inline constexpr const char* ScriptFilter =
    "All scripts|*.lab;*.inf;*.itm;*.rc?;*.atx;*.phy;*.chk;*.msc|INF Scripts|*.inf|RCP Scripts(*.rc?)|*.rc?|ITM "
    "files|*.ITM|Other scripts|*.atx;*.phy;*.chk;*.msc";
inline constexpr const char* ScriptPlaceholder = "Use Open or New to start editing";
// The edit control holds at most this many characters of a file.
inline constexpr std::size_t MaxScriptLength = 100000;

// The edit control as the logic sees it.
class TScriptView {
public:
    virtual ~TScriptView() = default;
    virtual std::string Text() const = 0; // lines joined with LF
    virtual void SetText(const std::string& text) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // The file, its kind, its templates, the caption or the editable state changed.
    virtual void StateChanged() = 0;
};

// Where a template goes: its text at Position (the start of the caret's line) and the caret
// after it, just before the line break that follows the template.
struct TTemplateInsert {
    int Position;
    std::string Text; // ends in LF
    int Caret;
};
TTemplateInsert TemplateInsertAt(const std::string& text, int caret, const std::string& templateText);

// Text with CR LF or lone CR line ends, with LF ones; and back, every line ended by CR LF.
std::string ToEditText(std::string_view fileText);
std::string ToFileText(std::string_view editText);

// The next match of needle at or after from; case compared as ASCII unless matchCase.
std::optional<int> FindInText(std::string_view text, int from, std::string_view needle, bool matchCase);

class TScriptEditor {
public:
    TScriptEditor(const TAppContext& ctx, TScriptView& view) : FCtx(ctx), FView(view) {}

    const std::string& FileName() const { return FFileName; }
    bool NeedsName() const { return FNeedsName; }
    std::optional<TScriptKind> Kind() const { return FKind; }
    const std::vector<TScriptTemplate>& Templates() const { return FTemplates; }
    // False until the first file is opened or made.
    bool Started() const { return FStarted; }
    // A file too long for the editor is shown cut, read-only, and cannot be saved from here.
    bool ReadOnly() const { return FReadOnly; }
    bool Editable() const { return FStarted && !FReadOnly; }
    std::string Caption() const;

    // Opens a disk file or container entry, or starts a new script of that name when no such
    // file exists; false when the user kept the current text.
    bool OpenScript(const std::string& path);
    // Asks about a modified text; false: the user wants to keep it.
    bool CanAbandon();
    // Asks for a script (also one inside a container) and opens it; false when nothing opened.
    bool Open();
    // The open dialog that reaches into containers; without one, a plain one is used.
    void SetOpenDialog(TGetFileOpen* d) { FOpenDialog = d; }
    // Reads the file as the script; errors raise and leave the editor as it was. A file
    // holding binary bytes is refused with a message (false).
    bool LoadScript(const std::string& path);
    // A name of no known kind starts empty, without templates.
    void NewScript(const std::string& path, std::optional<TScriptKind> kind);
    // Asks for a disk name first when the script has none; false when that is cancelled or the
    // file may not be saved. A failed write raises and leaves the old file as it was.
    bool Save();
    bool SaveAs();
    // The save dialog as it opens now.
    FileDialogOptions SaveDialogOptions() const;
    // Finds from the end of the selection; says "Text not found" when nothing follows.
    std::optional<int> FindNext(int selectionEnd, const std::string& needle, bool matchCase);

    // For tests of a failing write.
    void SetFileSteps(TFileSteps* steps) { FSteps = steps; }

private:
    void LoadTemplates();
    void WriteTo(const std::string& path);

    const TAppContext& FCtx;
    TScriptView& FView;
    std::string FFileName;
    bool FNeedsName = false;
    std::optional<TScriptKind> FKind;
    std::vector<TScriptTemplate> FTemplates;
    bool FStarted = false;
    bool FReadOnly = false;
    TFileSteps* FSteps = nullptr;
    TGetFileOpen* FOpenDialog = nullptr;
};

} // namespace dw
