#pragma once
// The directory of one container file, read into memory: entry names with their records,
// looked up without regard to case, and entries opened as read-only files.
#include "base/files.h"
#include "containers/creator.h"
#include "containers/disk_files.h"
#include "containers/file_change.h"
#include "containers/file_info.h"

#include <memory>
#include <mutex>
#include <string>

namespace dw {

// One lock serialises the open-container cache and every directory object, which the preview
// thread reaches through FindGameResource while the user-interface thread goes on.
std::recursive_mutex& ContainerMutex();

// A directory that points outside its file: refused, naming the file.
[[noreturn]] void RaiseDamaged(const std::string& fileName, const std::string& what);
// Reads exactly count bytes or raises the damaged-file error.
void ReadExact(TFile& f, void* buf, std::int32_t count, const std::string& fileName);

class TContainerFile {
public:
    virtual ~TContainerFile() = default;
    TContainerFile(const TContainerFile&) = delete;
    TContainerFile& operator=(const TContainerFile&) = delete;

    // Held pinned in the open-container cache: never evicted, freed only at shutdown.
    bool Shared = false;

    virtual std::string GetFullName() const { return FFileName; }
    virtual std::unique_ptr<TFile> OpenFile(const std::string& name, bool write);
    virtual std::unique_ptr<TFile> OpenFilebyFI(const TFileInfo* info);
    virtual int ChDir() { return 0; }
    // The list belongs to the container; it is re-read first when the file changed on disk.
    virtual const TFileList& ListFiles();
    virtual const TFileList& ListDirs();
    virtual TFileInfo* GetFileInfo(const std::string& name);
    // Creates the file at path and answers a writer of this container's kind.
    virtual std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path);
    virtual void Refresh();
    virtual std::string GetColName(int column) const;
    virtual int GetColWidth(int column) const { return column == 0 ? 13 : 10; }
    virtual int ColumnCount() const { return 2; }
    virtual std::string GetShortName() const;
    virtual TContainerKind Kind() const = 0;

    // Whether the directory lists the name (under the lock; no change check).
    bool HasFile(const std::string& name);
    // Whether the container file changed on disk since this object was made.
    bool FileChanged() const { return FChange.Changed(); }

protected:
    explicit TContainerFile(std::string path);
    // The entries of the container's bytes, in directory order.
    virtual TFileList ReadDirectory(TFile& f) = 0;

private:
    std::string FFileName;
    TFileList FFiles;
    TFileList FDirs; // always empty: none of the kinds has subdirectories
    TFileChangeControl FChange;
};

} // namespace dw
