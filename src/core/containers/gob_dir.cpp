/*
 * Reads a GOB's directory into a file list and supplies the matching creator for writing one. The
 * reader follows the header's offset to the count and records, and checks each value against the
 * file size before relying on it. Any mismatch raises an error, so a partial list is never
 * returned.
 */
#include "containers/gob_dir.h"

#include "base/errors.h"
#include "base/format.h"
#include "containers/bytes.h"
#include "containers/gob_creator.h"

#include <cstring>
#include <vector>

namespace dw {

namespace {
constexpr std::int32_t HeaderSize = 8;
constexpr std::int32_t RecordSize = 21;
constexpr std::int32_t NameWidth = 13;
} // namespace

TFileList ReadGOBDirectory(TFile& f, const std::string& fileName) {
    TFileList files;
    const std::int64_t size = f.Fsize();
    unsigned char hdr[HeaderSize] = {};
    f.Fseek(0);
    std::int32_t got = f.Fread(hdr, HeaderSize);
    if (got < 4 || std::memcmp(hdr, "GOB\n", 4) != 0) throw EDwError(fileName + " is not a GOB file");
    if (got < HeaderSize) RaiseDamaged(fileName, "the header is cut short");
    // Held in 64 bits, so that adding to a value near the 32-bit limit cannot wrap and slip past
    // the checks.
    const std::int64_t dirOffset = GetLE32(hdr + 4);
    if (dirOffset < 0 || dirOffset + 4 > size) RaiseDamaged(fileName, "the directory offset points outside the file");
    f.Fseek(static_cast<std::int32_t>(dirOffset));
    unsigned char countBytes[4];
    ReadExact(f, countBytes, 4, fileName);
    const std::int64_t count = GetLE32(countBytes);
    // Checked before the buffer is allocated, so a damaged count cannot ask for more memory than
    // the file could fill. With 100 bytes and the directory at 50, (100 - 50 - 4) / 21 allows 2
    // entries.
    if (count < 0 || count > (size - dirOffset - 4) / RecordSize)
        RaiseDamaged(fileName, Format("the entry count %d does not fit the file", count));
    std::vector<unsigned char> dir(static_cast<std::size_t>(count * RecordSize));
    ReadExact(f, dir.data(), static_cast<std::int32_t>(dir.size()), fileName);
    files.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned char* r = dir.data() + i * RecordSize;
        std::int64_t offset = GetLE32(r), length = GetLE32(r + 4);
        // An entry of offset 0 and size 0, as the creator leaves for a failed one, passes.
        if (offset < 0 || length < 0 || offset + length > size)
            RaiseDamaged(fileName, Format("entry %d lies outside the file", i));
        files.Add(FieldText(r + 8, NameWidth),
                  std::make_unique<TFileInfo>(static_cast<std::int32_t>(length), static_cast<std::int32_t>(offset)));
    }
    return files;
}

std::unique_ptr<TContainerCreator> TGOBDirectory::GetContainerCreator(const std::string& path) {
    return std::make_unique<TGOBCreator>(path);
}

} // namespace dw
