#pragma once
// The message picker's logic: the messages of local.msg (the project's copy first, then the
// game's), the selected one, and the search that runs on from it.
#include "base/log.h"
#include "resources/msg_file.h"
#include "resources/resource_files.h"

#include <string>
#include <vector>

namespace dw {

class TMsgPicker {
public:
    // gameDir: where a loose local.msg of the game lies, looked at after the containers.
    TMsgPicker(TResourceFiles& files, TMessageLog& log, const std::string& gameDir)
        : FFiles(files), FLog(log), FGameDir(gameDir) {}

    // Reads local.msg again; a missing or unreadable file warns once, naming it, and leaves the
    // list empty.
    void Load();
    const std::vector<TMsgItem>& Items() const { return FItems; }

    // Selects the first message of that number, else the first message.
    void Begin(int id);
    int Selected() const { return FSelected; }
    void Select(int index);
    // "ID: %d" of the selected message; empty when none is.
    std::string Details() const;

    // From the message after the selected one (the first when none is) to the end, the first
    // whose text holds what, ignoring case; it becomes selected. False: "Text not found".
    bool FindNext(const std::string& what);

    // The selected message's number when confirmed, else the number Begin was given.
    int Finish(bool confirmed) const;

private:
    TResourceFiles& FFiles;
    TMessageLog& FLog;
    const std::string& FGameDir;
    std::vector<TMsgItem> FItems;
    int FSelected = -1;
    int FId = 0;
    bool FWarned = false;
};

} // namespace dw
