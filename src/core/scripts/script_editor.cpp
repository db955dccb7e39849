/*
 * Keeps one open script in step between a file, on disk or inside a container, and the edit
 * control behind FView. Text passes through ToEditText on its way in and through ToFileText on its
 * way out, so the view works with LF alone. OpenScript and Open first ask CanAbandon, then end in
 * LoadScript or NewScript, which replace the file name, kind, templates and flags together and
 * finish with StateChanged. Saving goes through WriteTo, and FNeedsName sends it by way of SaveAs
 * first.
 */
#include "scripts/script_editor.h"

#include "base/app_context.h"
#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_lock.h"
#include "base/text_case.h"
#include "containers/file_dialogs.h"
#include "containers/paths.h"
#include "scripts/script_words.h"

namespace dw {

// The caret is clamped into the text, then moved back to the start of its line. With text
// "ab\ncd", caret 4 and template "X", the break at 2 puts Position at 3, Text is "X\n" and Caret
// is 3 + 2 - 1 = 4, right after the X.
TTemplateInsert TemplateInsertAt(const std::string& text, int caret, const std::string& templateText) {
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), text.size());
    // The search starts one before the caret, so a caret standing on a break belongs to the line
    // which that break ends. At 0 the subtraction would wrap round and search the whole text,
    // hence the separate case.
    const std::size_t previousBreak = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const std::size_t lineStart = previousBreak == std::string::npos ? 0 : previousBreak + 1;
    std::string ins = ToEditText(templateText) + "\n";
    const int position = static_cast<int>(lineStart);
    return {position, ins, position + static_cast<int>(ins.size()) - 1};
}

// A CR becomes LF and swallows an LF right after it, while a bare LF passes through: "a\r\nb\rc"
// gives "a\nb\nc".
std::string ToEditText(std::string_view fileText) {
    std::string r;
    r.reserve(fileText.size());
    for (std::size_t i = 0; i < fileText.size(); ++i) {
        const char c = fileText[i];
        if (c == '\r') {
            r += '\n';
            if (i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// Both "a\nb" and "a\nb\n" come out as "a\r\nb\r\n": a missing last break is added, and an
// existing one is not doubled.
std::string ToFileText(std::string_view editText) {
    std::string r;
    r.reserve(editText.size() + editText.size() / 16 + 2);
    std::size_t start = 0;
    while (start <= editText.size()) {
        std::size_t end = editText.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = editText.size();
        r += editText.substr(start, end - start);
        // Every line ends with CR LF; an empty text is no line at all.
        if (!last || end > start) r += "\r\n";
        // After the last line this is one past the size, which ends the loop.
        start = end + 1;
    }
    return r;
}

// An empty needle is refused because it would match at every position. A from equal to the text's
// size is allowed and simply finds nothing.
std::optional<int> FindInText(std::string_view text, int from, std::string_view needle, bool matchCase) {
    if (needle.empty() || from < 0 || static_cast<std::size_t>(from) > text.size()) return std::nullopt;
    std::size_t at;
    if (matchCase) {
        at = text.find(needle, static_cast<std::size_t>(from));
    } else {
        at = UpperCase(text).find(UpperCase(needle), static_cast<std::size_t>(from));
    }
    if (at == std::string::npos) return std::nullopt;
    return static_cast<int>(at);
}

std::string TScriptEditor::Caption() const {
    return FStarted ? "Script Editor - " + FFileName : std::string("Script Editor");
}

bool TScriptEditor::OpenScript(const std::string& path) {
    if (!CanAbandon()) return false;
    if (IsContainerPath(path)) return LoadScript(path);
    // The game's files were named on a case-insensitive system: LEVEL.INF is level.inf.
    const std::string onDisk = FindFileNoCase(path);
    if (FileExists(onDisk)) return LoadScript(onDisk);
    // Sets FNeedsName, so the first Save asks for a name even though the path is already known.
    NewScript(path, ScriptKindOf(path));
    // Started for a file of the level (its INF, say): the template names that level.
    FView.SetText(WithLevelName(FView.Text(), ChangeFileExt(ExtractFileName(path), "")));
    FView.SetModified(false);
    return true;
}

bool TScriptEditor::Open() {
    if (!CanAbandon()) return false;
    TGetFileOpen plain(FCtx);
    TGetFileOpen& dialog = FOpenDialog ? *FOpenDialog : plain;
    dialog.SetFileName(FStarted ? FFileName : FCtx.Locations.ProjectDir);
    dialog.SetFilter(ScriptFilter);
    if (!dialog.Execute()) return false;
    // Goes straight to LoadScript, since OpenScript would put the save question a second time.
    return LoadScript(dialog.FileName);
}

bool TScriptEditor::CanAbandon() {
    if (!FStarted || !FView.Modified()) return true;
    switch (FCtx.Prompts.MessageBox("Script modified. Save?", "Modified", MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgResult::Yes: return Save(); // a cancelled or refused save keeps the text
    case MsgResult::No: return true;
    default: return false;
    }
}

// Does not ask about a modified text, so callers run CanAbandon first. No member changes until the
// read and the binary check are over; that order is what keeps the current script intact on an
// exception or a refusal.
bool TScriptEditor::LoadScript(const std::string& path) {
    std::unique_ptr<TFile> f = FCtx.Files.OpenFileRead(path);
    const std::int32_t size = f->Fsize();
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(std::max(size, 0)), MaxScriptLength);
    std::string bytes(take, '\0');
    const std::int32_t got = f->Fread(bytes.data(), static_cast<std::int32_t>(take));
    // A short read shrinks the buffer; otherwise its zero filling would be taken for binary data
    // below.
    bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    if (bytes.find('\0') != std::string::npos) {
        FCtx.Prompts.MessageBox(path + " is not a text script: it holds binary data.", "Script Editor", MsgButtons::OK,
                                MsgIcon::Error);
        return false;
    }
    // A file of 100000 bytes stays editable; one of 100001 is cut and becomes read-only.
    const bool cut = static_cast<std::size_t>(size) > MaxScriptLength;
    FFileName = path;
    // WriteTo writes disk files, so an entry of a container needs a disk name before it can be
    // saved.
    FNeedsName = IsContainerPath(path);
    FKind = ScriptKindOf(path);
    FStarted = true;
    FReadOnly = cut;
    LoadTemplates();
    FView.SetText(ToEditText(bytes));
    FView.SetModified(false);
    FView.StateChanged();
    if (cut)
        FCtx.Prompts.MessageBox(path + " is longer than 100000 characters: only its start is shown, read-only.",
                                "Script Editor", MsgButtons::OK, MsgIcon::Warning);
    return true;
}

// Like LoadScript, it replaces the text without asking. FKind has to be set before LoadTemplates,
// which reads it, and the first template becomes the starting text.
void TScriptEditor::NewScript(const std::string& path, std::optional<TScriptKind> kind) {
    FFileName = path;
    FNeedsName = true;
    FKind = kind;
    FStarted = true;
    FReadOnly = false;
    LoadTemplates();
    FView.SetText(FTemplates.empty() ? std::string() : ToEditText(FTemplates.front().Text));
    FView.SetModified(false);
    FView.StateChanged();
}

void TScriptEditor::LoadTemplates() {
    FTemplates.clear();
    // The dw:: is needed: inside the class the bare name means this method, not the free function.
    if (FKind) FTemplates = dw::LoadTemplates(FCtx, *FKind);
}

FileDialogOptions TScriptEditor::SaveDialogOptions() const {
    FileDialogOptions o;
    o.Title = "Save script file As";
    o.Filter = ScriptFilter;
    const std::string ext = PathExt(FFileName);
    // Drops the leading dot, so ".inf" is passed as "inf".
    o.DefaultExt = ext.empty() ? std::string() : ext.substr(1);
    o.OverwritePrompt = true;
    // An entry of a container, or a new script named without a directory, goes to the project.
    const bool elsewhere = IsContainerPath(FFileName) || PathDir(FFileName).empty();
    o.FileName = elsewhere ? FCtx.Locations.ProjectDir + PathName(FFileName) : FFileName;
    return o;
}

bool TScriptEditor::Save() {
    // Tested before FReadOnly, so a cut container entry reaches SaveAs and its message.
    if (FNeedsName) return SaveAs();
    if (FReadOnly || !FStarted) return false;
    WriteTo(FFileName);
    return true;
}

bool TScriptEditor::SaveAs() {
    if (!FStarted) return false;
    if (FReadOnly) {
        FCtx.Prompts.MessageBox(FFileName + " was cut to fit the editor: saving it would lose its end.",
                                "Script Editor", MsgButtons::OK, MsgIcon::Warning);
        return false;
    }
    const std::optional<std::string> name = FCtx.Prompts.SaveFileDialog(SaveDialogOptions());
    if (!name) return false;
    WriteTo(*name);
    return true;
}

// The name and flags change only after Commit, so a write that throws leaves the text marked as
// modified under its old name. The lock is declared before the file and is therefore released
// after it.
void TScriptEditor::WriteTo(const std::string& path) {
    const TFileLock lock(path); // another editor saving the same script waits
    TAtomicFile file(path, FSteps);
    file.Write(ToFileText(FView.Text()));
    file.Commit();
    FFileName = path;
    FNeedsName = false;
    FView.SetModified(false);
    FView.StateChanged();
}

// Starting at the selection's end lets repeated calls step past the match just selected. The
// search does not wrap round to the top.
std::optional<int> TScriptEditor::FindNext(int selectionEnd, const std::string& needle, bool matchCase) {
    std::optional<int> at = FindInText(FView.Text(), selectionEnd, needle, matchCase);
    if (!at) FCtx.Prompts.MessageBox("Text not found", "Not found", MsgButtons::OK, MsgIcon::Information);
    return at;
}

} // namespace dw
