#pragma once
// One abstract file class for everything the program reads: files on disk and entries
// inside game containers.
#include "base/paths.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dw {

class TFile {
public:
    virtual ~TFile() = default;
    virtual std::string GetFullName() const;
    virtual std::string GetShortName() const;
    virtual std::int32_t Fread(void* buf, std::int32_t count);
    virtual std::int32_t Fwrite(const void* buf, std::int32_t count);
    virtual std::int32_t Fsize();
    virtual std::int32_t Fpos();
    virtual void Fseek(std::int32_t pos);
};

class TDiskFile : public TFile {
public:
    enum class Mode { Read, Create };
    TDiskFile(const std::string& path, Mode mode);
    ~TDiskFile() override;
    TDiskFile(const TDiskFile&) = delete;
    TDiskFile& operator=(const TDiskFile&) = delete;

    std::string GetFullName() const override { return FPath; }
    std::string GetShortName() const override;
    std::int32_t Fread(void* buf, std::int32_t count) override;
    std::int32_t Fwrite(const void* buf, std::int32_t count) override;
    std::int32_t Fsize() override;
    std::int32_t Fpos() override;
    void Fseek(std::int32_t pos) override;

    // Closes now and reports a failure to close (the destructor cannot).
    void Close();
    // Pushes written bytes to the disk, so a file renamed over another is complete.
    void Flush();
    // The open file's descriptor, for reads by position that leave this file's own position.
    int Descriptor() const;

private:
    std::FILE* FHandle = nullptr;
    std::string FPath;
};

// The bytes of an open disk file from an offset on, as a file of their own, read by position:
// a reader on another thread reads the very file its owner opened (even if a save has renamed
// another over its path since) without moving the owner's position. Read only; the owner stays
// open while this is used.
class TFilePart final : public TFile {
public:
    // size: the whole file's size, as its owner found it.
    TFilePart(const TDiskFile& file, std::int32_t from, std::int32_t size);

    std::string GetFullName() const override { return FPath; }
    std::int32_t Fread(void* buf, std::int32_t count) override;
    std::int32_t Fsize() override { return FSize; }
    std::int32_t Fpos() override { return FPos; }
    void Fseek(std::int32_t pos) override { FPos = pos; }

private:
    std::string FPath;
    int FDescriptor;
    std::int64_t FFrom;
    std::int32_t FSize;
    std::int32_t FPos = 0;
};

// Opens what the program reads by path. A path with ">" names an entry inside a container:
// the containers subsystem supplies the opener for those; without one, such a path is
// reported as not found.
class TFileOpener {
public:
    using EntryOpener = std::function<std::unique_ptr<TFile>(const std::string& path)>;

    TFileOpener() = default;
    explicit TFileOpener(EntryOpener entries) : FEntries(std::move(entries)) {}
    void SetEntryOpener(EntryOpener entries) { FEntries = std::move(entries); }

    std::unique_ptr<TFile> OpenFileRead(const std::string& path) const;

private:
    EntryOpener FEntries;
};

std::unique_ptr<TDiskFile> CreateDiskFile(const std::string& path);

// Helpers over the file system that several readers share.
bool FileExists(const std::string& path);
// Game files were named on a case-insensitive file system: these find them whatever their
// letter case. The path of the regular file in dir whose name equals name ignoring case (an
// exact match first); empty when dir is empty or holds no such file.
std::optional<std::string> FindFileIgnoreCase(const std::string& dir, const std::string& name);
// The same for a subdirectory; the result ends in '/'.
std::optional<std::string> FindDirIgnoreCase(const std::string& dir, const std::string& name);
// The path of an existing file whose name matches path's name in any letter case (the
// directory as given); path itself when it exists, names a container entry, or has no match.
std::string FindFileNoCase(const std::string& path);
// Whether two directory paths (empty: the current directory) name the same directory: the same
// directory on disk when both exist, else the same absolute path.
bool SameDirectory(const std::string& a, const std::string& b);

} // namespace dw
