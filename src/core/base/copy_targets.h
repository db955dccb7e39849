#pragma once
// Files written as copies of a source that stays intact, as an extraction writes them. They
// are not flushed: the source can make them again. Yet a name that holds a file is never left
// half-written: a new name is created in place (exclusively, so never through a link) and
// removed when its copy fails; an existing one is written beside and renamed over.
#include <map>
#include <string>
#include <vector>

namespace dw {

class TCopyTargets {
public:
    TCopyTargets() = default;
    // Removes what was created and not landed.
    ~TCopyTargets();
    TCopyTargets(const TCopyTargets&) = delete;
    TCopyTargets& operator=(const TCopyTargets&) = delete;

    // Answers a file open for writing that becomes target when landed. An existing target
    // keeps its permissions.
    int Create(const std::string& target);
    // Closes what Create answered and puts it under its name; a failed close (a late write
    // error) raises naming the target, and the file is removed with the rest.
    void Land(int fd);

private:
    struct TOpen {
        std::string Target, Temp; // no temporary: written in place
        int Fd = -1;
        bool OverFile = false; // the temporary replaces a regular file
    };
    std::vector<TOpen> FOpen;
    std::map<std::string, std::vector<std::string>> FListed; // directory -> its names when first replaced in
};

} // namespace dw
