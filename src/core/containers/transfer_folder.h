#pragma once
// The folder where entries handed to other programs (by the clipboard or a drag) live as
// files: one per running program under a base directory, a numbered batch per transfer,
// all removed when the program ends. Folders that crashed runs left behind go at start-up.
#include <string>

namespace dw {

class TTransferFolder {
public:
    // base: an existing or creatable directory (the user's cache directory); nothing is made
    // until the first batch.
    explicit TTransferFolder(std::string base);
    ~TTransferFolder();
    TTransferFolder(const TTransferFolder&) = delete;
    TTransferFolder& operator=(const TTransferFolder&) = delete;

    // A new empty directory for one transfer, ending in '/'.
    std::string NewBatch();
    // Removes a batch with the files in it.
    static void RemoveBatch(const std::string& batch);
    // This program's folder, ending in '/'.
    const std::string& Dir() const { return FDir; }
    // Whether path lies inside this program's folder.
    bool Holds(const std::string& path) const;

    // Removes the folders under base of programs that no longer run.
    static void RemoveStale(const std::string& base);

private:
    std::string FDir;
    int FBatches = 0;
};

} // namespace dw
