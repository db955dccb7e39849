#pragma once
// The script templates of a kind: read from its templates file in the data folder, else the
// kind's built-in one. A templates file is read line by line: "[Caption]Shortcut" starts a
// template, the lines below are its text.
#include "scripts/script_kinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct TAppContext;
struct TAppDirs;
class TFileOpener;

struct TScriptTemplate {
    std::string Caption;
    std::string Shortcut; // in the platform's shortcut text form ("Ctrl+1"); empty: none
    std::string Text;     // lines joined with CR LF, none after the last
};

struct TTemplatesRead {
    std::vector<TScriptTemplate> Templates;
    int BadLines = 0;     // lines the grammar could not take (binary bytes, an empty caption)
    int FirstBadLine = 0; // 1-based; 0 when none
};

// Templates files are small; more than this is not a templates file and the rest is ignored.
inline constexpr std::size_t MaxTemplatesFileSize = 1 << 20;

// Reads the grammar from a whole file's bytes, as far as it allows: a line holding control
// bytes is skipped, and a template with an empty caption is dropped with its text.
TTemplatesRead ParseTemplates(std::string_view content);

// The data file holding the check-list template: DWDATA's usrlevel.chk, else the program
// directory's; empty when neither exists.
std::string FindCheckTemplateFile(const TAppDirs& dirs);

// The bytes of a file opened through files, at most limit of them; read errors raise.
std::string ReadFileBytes(const TFileOpener& files, const std::string& path, std::size_t limit);

// The templates of a kind. A templates file that cannot be read gives the built-in template; one
// with bad lines gives what it holds and one warning naming it (ctx.Log). The check list's
// template is the whole of usrlevel.chk; when that cannot be read its error is reported and the
// kind has none.
std::vector<TScriptTemplate> LoadTemplates(const TAppContext& ctx, TScriptKind kind);

} // namespace dw
