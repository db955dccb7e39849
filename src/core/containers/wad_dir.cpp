/*
 * Reads the header, then the whole directory in one block, and checks each offset and count
 * against the file size before using it. A failed check raises, so the caller gets a complete list
 * or none.
 */
#include "containers/wad_dir.h"

#include "base/errors.h"
#include "base/format.h"
#include "containers/bytes.h"

#include <cstring>
#include <vector>

namespace dw {

TFileList ReadWADDirectory(TFile& f, const std::string& fileName) {
    TFileList files;
    const std::int64_t size = f.Fsize();
    unsigned char hdr[12] = {};
    f.Fseek(0);
    std::int32_t got = f.Fread(hdr, 12);
    // Fewer than 4 bytes, or another tag, means a different kind of file; a right tag with a short
    // header is reported as damage.
    if (got < 4 || (std::memcmp(hdr, "IWAD", 4) != 0 && std::memcmp(hdr, "PWAD", 4) != 0))
        throw EDwError(fileName + " is not a WAD file");
    if (got < 12) RaiseDamaged(fileName, "the header is cut short");
    const std::int64_t count = GetLE32(hdr + 4);
    const std::int64_t dirOffset = GetLE32(hdr + 8);
    if (dirOffset < 0 || dirOffset > size) RaiseDamaged(fileName, "the directory offset points outside the file");
    // Dividing the space left bounds the allocation below: size 100 and dirOffset 60 leave 40
    // bytes, room for 2 records, so a count of 3 raises.
    if (count < 0 || count > (size - dirOffset) / 16)
        RaiseDamaged(fileName, Format("the entry count %d does not fit the file", count));
    std::vector<unsigned char> dir(static_cast<std::size_t>(16 * count));
    f.Fseek(static_cast<std::int32_t>(dirOffset));
    ReadExact(f, dir.data(), static_cast<std::int32_t>(dir.size()), fileName);
    files.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned char* r = dir.data() + 16 * i;
        const std::int64_t offset = GetLE32(r), length = GetLE32(r + 4);
        // The sum is 64-bit and cannot wrap. An empty entry may start exactly at the end of the
        // file.
        if (offset < 0 || length < 0 || offset + length > size)
            RaiseDamaged(fileName, Format("entry %d lies outside the file", i));
        files.Add(FieldText(r + 8, 8),
                  std::make_unique<TFileInfo>(static_cast<std::int32_t>(length), static_cast<std::int32_t>(offset)));
    }
    return files;
}

} // namespace dw
