/*
 * Gets the list of templates offered for a script kind. LoadTemplates picks the route: a check
 * list becomes one template holding a whole file, while the other kinds go through ReadFileBytes
 * and then ParseTemplates, with the built-in template as the fallback. An EDwError raised while
 * the file is read stops in LoadTemplates and turns into a log line or the fallback.
 */
#include "scripts/script_templates.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "base/format.h"
#include "base/values.h"

#include <algorithm>

#include <memory>

namespace dw {

namespace {

bool HasControlBytes(std::string_view line) {
    // Taken as unsigned, so bytes from 0x80 up, such as accented letters, do not compare as
    // negative and pass as text.
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t') return true;
    return false;
}

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

TTemplatesRead ParseTemplates(std::string_view content) {
    TTemplatesRead r;
    TScriptTemplate* current = nullptr; // null before the first "[" and inside a dropped template
    bool textStarted = false;
    int lineNo = 0;
    const auto bad = [&r, &lineNo] {
        // BadLines counts them all, but only the first number is kept, for the single warning
        // LoadTemplates logs.
        if (r.BadLines++ == 0) r.FirstBadLine = lineNo;
    };
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The CR has to go before the control byte check, which would otherwise refuse each line
        // of a CR LF file.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (HasControlBytes(line)) {
            bad();
            continue;
        }
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            // In "[Door]Ctrl+1" close is 5, so the caption is the 4 characters after the bracket.
            // With no "]" the rest of the line is the caption and the shortcut stays empty.
            std::string_view caption = line.substr(1, close == std::string_view::npos ? line.npos : close - 1);
            if (caption.empty()) {
                bad();
                current = nullptr;
                continue;
            }
            TScriptTemplate t;
            t.Caption = std::string(caption);
            if (close != std::string_view::npos) t.Shortcut = std::string(Trimmed(line.substr(close + 1)));
            r.Templates.push_back(std::move(t));
            // Taken after the push, which may have moved the vector's storage and left the earlier
            // pointer dangling.
            current = &r.Templates.back();
            textStarted = false;
            continue;
        }
        if (!current) continue;
        if (!textStarted && line.empty()) continue; // empty lines at a template's start
        // The break goes in front of each line but the first, so empty lines inside the text
        // survive: A, an empty line and B give A, two CR LF pairs and B.
        if (textStarted) current->Text += "\r\n";
        current->Text += line;
        textStarted = true;
    }
    return r;
}

std::string FindCheckTemplateFile(const TAppDirs& dirs) {
    const std::string& data = dirs.DataDir.empty() ? dirs.ProgramDir : dirs.DataDir;
    if (auto d = FindDirIgnoreCase(data, "DWDATA"))
        if (auto f = FindFileIgnoreCase(*d, "usrlevel.chk")) return *f;
    if (auto f = FindFileIgnoreCase(dirs.ProgramDir, "usrlevel.chk")) return *f;
    return {};
}

std::string ReadFileBytes(const TFileOpener& files, const std::string& path, std::size_t limit) {
    std::unique_ptr<TFile> f = files.OpenFileRead(path);
    // The size is later passed to Fread as a 32-bit signed number, so limit must fit in one.
    const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(f->Fsize()), limit);
    std::string bytes(size, '\0');
    const std::int32_t got = f->Fread(bytes.data(), static_cast<std::int32_t>(size));
    // A short read shrinks the buffer to what arrived, and a negative count gives an empty string
    // instead of a huge size.
    bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    return bytes;
}

std::vector<TScriptTemplate> LoadTemplates(const TAppContext& ctx, TScriptKind kind) {
    const TScriptKindInfo& info = KindInfo(kind);
    if (kind == TScriptKind::Chk) {
        const std::string file = FindCheckTemplateFile(ctx.Dirs);
        try {
            if (file.empty()) throw EInOutError(std::string(info.TemplatesFile) + " not found");
            return {{info.BuiltInCaption, {}, ReadFileBytes(ctx.Files, file, MaxTemplatesFileSize)}};
        } catch (const EDwError& e) {
            ctx.Log.LogMessage(MsgError, e.what());
            return {};
        }
    }
    const std::string file = FindDataFile(ctx.Dirs, ctx.Locations.ProjectDir, info.TemplatesFile);
    std::string bytes;
    try {
        // Thrown so that a missing file takes the same path as an unreadable one: the built-in
        // template, with no message.
        if (!FileExists(file)) throw EInOutError(file);
        bytes = ReadFileBytes(ctx.Files, file, MaxTemplatesFileSize);
    } catch (const EDwError&) {
        return {{info.BuiltInCaption, {}, BuiltInTemplate(kind)}};
    }
    TTemplatesRead r = ParseTemplates(bytes);
    if (r.BadLines > 0)
        ctx.Log.LogMessage(MsgWarning, Format("%s: %d lines are not template lines (the first is line %d)", file,
                                              r.BadLines, r.FirstBadLine));
    // Reached for an empty file, or one where no line starts a template with a caption.
    if (r.Templates.empty()) return {{info.BuiltInCaption, {}, BuiltInTemplate(kind)}};
    return std::move(r.Templates);
}

} // namespace dw
