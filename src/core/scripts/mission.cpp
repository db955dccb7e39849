/*
 * Builds the starting text of a level's mission files from the level name, and writes whole files
 * to disk. The template functions only return strings; the caller passes them on to
 * WriteWholeFile.
 */
#include "scripts/mission.h"

#include "base/atomic_file.h"
#include "base/file_lock.h"
#include "base/text_file.h"
#include "base/values.h"
#include "scripts/script_words.h"

namespace dw {

namespace {

std::string Rcp(const char* name, const std::string& level) {
    return std::string("RCP 1.0\r\nNAME:   ") + name + "\r\nFLAGS:  0\r\n\r\nSTORY:\r\nBEGIN\r\nLEVEL: " + level +
           "\r\nEND\r\n\r\nPATHS:  0";
}

} // namespace

std::string MissionTemplate(TMissionMode mode, const std::string& levelName) {
    switch (mode) {
    case TMissionMode::Solo: return Rcp("Outlaws Story", levelName);
    case TMissionMode::Historic: return Rcp("Marshal Training", levelName);
    case TMissionMode::Multi:
        // The MODES letters refer to the legend above them: CKMD turns on capture the flag, kill
        // man with ball, team play and death match.
        return "RCP 1.0\r\nNAME: " + levelName +
               "\r\n# c - capture the flag\r\n# t - tag\r\n# k - kill man with ball\r\n# s - secret doc\r\n"
               "# m - team play\r\n# d - death match\r\nMODES:\tCKMD\r\n\r\nSTORY:\r\nBEGIN\r\nLEVEL: " +
               levelName + "\r\nEND";
    }
    return {};
}

// PRELOAD names a CHK called after the level, the name under which TMissionEditor::Tick writes
// one.
std::string MissionItmTemplate(const std::string& levelName) {
    return "ITEM 1.0\r\nNAME " + levelName + "\r\nFUNC NULL\r\nANIM NULL\r\nPRELOAD: " + levelName + ".chk\r\nDATA 1";
}

const char* MissionExtension(TMissionMode mode) {
    switch (mode) {
    case TMissionMode::Solo: return ".rcs";
    case TMissionMode::Historic: return ".rca";
    case TMissionMode::Multi: return ".rcm";
    }
    return "";
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Declared first, the lock is released last, after the temporary has been committed or
    // dropped.
    const TFileLock lock(path);
    TAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace dw
