#pragma once
// Writers of new containers. The protocol, always in this order: create (the file is made at
// once), PrepareHeader with every entry's path or name, AddFile once per entry in that order,
// then Finish (or destruction) writes the header and directory and closes the file.
#include "base/files.h"
#include "containers/disk_files.h"

#include <memory>
#include <string>
#include <vector>

namespace dw {

class TContainerCreator {
public:
    explicit TContainerCreator(const std::string& path);
    virtual ~TContainerCreator() = default;
    TContainerCreator(const TContainerCreator&) = delete;
    TContainerCreator& operator=(const TContainerCreator&) = delete;

    // Each entry's stored name comes from PathName of its string.
    virtual void PrepareHeader(const std::vector<std::string>& paths) = 0;
    // Copies the whole of f (positioned at its start) as the next entry.
    virtual void AddFile(TFile& f) = 0;
    virtual std::string ValidateName(const std::string& name) const = 0;
    // Whether the name stands for the container's own directory, which the writer makes
    // afresh and which must therefore never be copied in as an entry.
    virtual bool IsDirectoryEntry(const std::string& name) const { return false; }
    virtual TContainerKind Kind() const = 0;

    // Writes the header and directory and closes the file; write failures raise here.
    void Finish();
    const std::string& FileName() const { return FFileName; }
    int EntryCount() const { return FEntries; }
    int AddedCount() const { return count; }

protected:
    virtual void WriteDirectory() = 0;
    // Called by the destructor of each writer: a creator that was never finished still
    // leaves a complete (if partly empty) container behind.
    void FinishQuietly() noexcept;
    // Every PrepareHeader starts here.
    void BeginPrepare(std::size_t n);
    // The next record to fill; raises when every record is filled already.
    int NextRecord();
    // Raises when the file would outgrow 32-bit offsets.
    void CheckRoom(std::int64_t extra);
    void Write(const void* buf, std::int32_t n);

    std::unique_ptr<TDiskFile> cf;
    int count = 0;

private:
    std::string FFileName;
    int FEntries = 0;
    bool FPrepared = false;
    bool FFinished = false;
};

// Raises as CreateContainerCreator would for a kind that cannot be written.
void RequireWritableKind(TContainerKind kind, const std::string& path);
// A writer for the kind at path (the file is created at once). WAD files cannot be written.
std::unique_ptr<TContainerCreator> CreateContainerCreator(TContainerKind kind, const std::string& path);

} // namespace dw
