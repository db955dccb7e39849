/*
 * Turns a launcher setting into words and finds the program that a word names. FindExecutable
 * takes the PATH text as an argument, which ProcessPath can supply, so a search does not depend on
 * the process environment.
 */
#include "base/process_launcher.h"

#include "base/paths.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace dw {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const std::string& path) {
    std::error_code ec;
    // Directories can pass the X_OK test as well, hence the check for a regular file. With ec, a
    // failed lookup gives false instead of throwing.
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

// Quotes only switch blanks on and off as separators, so a"b c"d is the single word ab cd. An
// unclosed quote runs to the end of the text.
std::vector<std::string> SplitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true; // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::optional<std::string> FindExecutable(const std::string& word, std::string_view pathVar) {
    if (word.empty()) return std::nullopt;
    if (word.find('/') != std::string::npos) {
        if (IsExecutableFile(word)) return word;
        return std::nullopt;
    }
    std::size_t start = 0;
    // For "/usr/bin:/bin" the entries are 0 to 8 and 9 to 13. After a trailing colon start equals
    // the size, which gives one last empty entry.
    while (start <= pathVar.size()) {
        std::size_t colon = pathVar.find(':', start);
        std::size_t end = colon == std::string_view::npos ? pathVar.size() : colon;
        // An empty entry means the current directory, which a launcher must never come from.
        if (end > start) {
            std::string candidate = WithTrailingSlash(pathVar.substr(start, end - start)) + word;
            if (IsExecutableFile(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

// Returns the bare word, not the path found, so PATH is searched again when it is used.
std::string DefaultGameLauncher(std::string_view pathVar) { return FindExecutable("wine", pathVar) ? "wine" : ""; }

std::string ProcessPath() {
    const char* p = std::getenv("PATH");
    return p ? p : "";
}

} // namespace dw
