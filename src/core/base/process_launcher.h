#pragma once
// Starting another program (the game, through its launcher): an argument list, never a shell
// string, so no name or setting can change what runs. The Qt side starts it detached; tests
// record what would have run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct TStartResult {
    bool Started = false;
    std::string Error; // why not, when not started
};

class TProcessLauncher {
public:
    virtual ~TProcessLauncher() = default;
    // Starts program with args in workDir and does not wait for it.
    virtual TStartResult Start(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir) = 0;
};

// A command setting cut into words: blanks separate them, double quotes keep blanks inside
// one ("C:/my tools/run" a b). Nothing else is special: no variables, no globbing.
std::vector<std::string> SplitCommandWords(std::string_view text);

// The program a command word names: a word with a '/' names a file itself, any other is
// looked for in the directories of pathVar (the PATH variable's text, ':'-separated). Only
// an executable regular file counts; none when there is no such file.
std::optional<std::string> FindExecutable(const std::string& word, std::string_view pathVar);

// The launcher of a first start: "wine" when PATH holds it, else none (the game is started
// directly, as a wrapper or a native build would be).
std::string DefaultGameLauncher(std::string_view pathVar);
// The PATH of this process; empty when unset.
std::string ProcessPath();

} // namespace dw
