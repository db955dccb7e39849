/*
 * Holds a container's directory in memory and answers lookups and entry opens from it. Each kind
 * supplies ReadDirectory, which Refresh calls to fill the list. OpenFile, ListFiles and ListDirs
 * refresh first when the file has changed, while GetFileInfo answers from the list as last read.
 * These methods hold the recursive ContainerMutex, so they can call Refresh, which locks it again.
 */
#include "containers/container.h"

#include "base/errors.h"
#include "containers/creator.h"
#include "containers/paths.h"
#include "containers/sub_file.h"

namespace dw {

std::recursive_mutex& ContainerMutex() {
    static std::recursive_mutex m;
    return m;
}

void RaiseDamaged(const std::string& fileName, const std::string& what) {
    throw EDwError(fileName + " is damaged: " + what);
}

void ReadExact(TFile& f, void* buf, std::int32_t count, const std::string& fileName) {
    if (f.Fread(buf, count) != count) RaiseDamaged(fileName, "unexpected end of file");
}

// The parameter has been moved from by the time the body runs, hence FFileName there.
TContainerFile::TContainerFile(std::string path) : FFileName(std::move(path)) { FChange.SetFile(FFileName); }

void TContainerFile::Refresh() {
    std::lock_guard lock(ContainerMutex());
    // Cleared before the file is opened, so a failed read leaves an empty list rather than
    // outdated offsets.
    FFiles.Clear();
    // A container is a file on disk (the cache opens only existing ones).
    auto f = TFileOpener().OpenFileRead(FFileName);
    FFiles = ReadDirectory(*f);
}

std::unique_ptr<TFile> TContainerFile::OpenFile(const std::string& name, bool write) {
    std::lock_guard lock(ContainerMutex());
    if (FChange.Changed()) Refresh();
    if (write) throw EDwError("Cannot write file inside container: " + name);
    int i = FFiles.IndexOf(name);
    if (i < 0) throw EDwError("File not found: " + name);
    const TFileInfo* fi = FFiles.Info(i);
    return std::make_unique<TSubFile>(FFileName, name, fi->Offset, fi->Size);
}

std::unique_ptr<TFile> TContainerFile::OpenFilebyFI(const TFileInfo* info) {
    std::lock_guard lock(ContainerMutex());
    // Refreshing, as OpenFile does, would replace the list that info was taken from, so a changed
    // file raises instead.
    if (FChange.Changed()) throw EDwError("File has be changed! reload.");
    int i = FFiles.IndexOfInfo(info);
    if (i < 0) throw EDwError("OpenFileByFI: Cannot find file");
    return std::make_unique<TSubFile>(FFileName, FFiles.Name(i), info->Offset, info->Size);
}

const TFileList& TContainerFile::ListFiles() {
    std::lock_guard lock(ContainerMutex());
    if (FChange.Changed()) Refresh();
    return FFiles;
}

const TFileList& TContainerFile::ListDirs() {
    std::lock_guard lock(ContainerMutex());
    if (FChange.Changed()) Refresh();
    return FDirs;
}

// Answers null for an unknown name. The record belongs to the list, which Refresh replaces, so
// callers should not keep the pointer across a refresh.
TFileInfo* TContainerFile::GetFileInfo(const std::string& name) {
    std::lock_guard lock(ContainerMutex());
    int i = FFiles.IndexOf(name);
    return i < 0 ? nullptr : FFiles.Info(i);
}

bool TContainerFile::HasFile(const std::string& name) { return GetFileInfo(name) != nullptr; }

// Raises for any kind that does not override it.
std::unique_ptr<TContainerCreator> TContainerFile::GetContainerCreator(const std::string&) { throw EAbstractError(); }

std::string TContainerFile::GetColName(int column) const {
    if (column == 0) return "Name";
    if (column == 1) return "Size";
    return {};
}

std::string TContainerFile::GetShortName() const { return ExtractFileName(FFileName); }

} // namespace dw
