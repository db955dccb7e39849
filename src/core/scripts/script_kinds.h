#pragma once
// The kinds of script the editor knows, told by the file's extension, and what each brings: the
// name of a new file, its templates file and the template used when that file cannot be read.
#include <optional>
#include <string>
#include <string_view>

namespace dw {

enum class TScriptKind { Inf, Itm, Atx, Phy, Rcs, Rca, Rcm, Chk, Msc };
inline constexpr int ScriptKindCount = 9;

// Which keyword table Assist reads a line of the kind with.
enum class TAssistKind { None, Inf, Itm, Atx, Rcp, Chk };

struct TScriptKindInfo {
    const char* Extension;     // upper case, with the dot
    const char* NewFileName;   // the name a new script of the kind gets
    const char* TemplatesFile; // in the data folder, found whatever its letter case
    const char* BuiltInCaption;
    TAssistKind Assist;
    const char* Header; // the first word of every script of the kind; a check list has none
};

const TScriptKindInfo& KindInfo(TScriptKind kind);
// The kind of a path (a disk path or a container entry) by its extension in any letter case.
std::optional<TScriptKind> ScriptKindOf(std::string_view path);
// The template used when the kind's templates file cannot be read (CR LF line ends).
std::string BuiltInTemplate(TScriptKind kind);

} // namespace dw
