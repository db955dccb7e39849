/*
 * Reads a LAB's header, records and name table into a file list, and supplies the matching
 * creator. The three parts lie one behind the other from byte 0, so they are read in sequence
 * without further seeks. Sizes are checked against the file before the buffers are allocated, and
 * each record is checked before its entry is added.
 */
#include "containers/lab_dir.h"

#include "base/errors.h"
#include "base/format.h"
#include "containers/bytes.h"
#include "containers/lab_creator.h"

#include <cstring>
#include <vector>

namespace dw {

TFileList ReadLABDirectory(TFile& f, const std::string& fileName) {
    TFileList files;
    const std::int64_t size = f.Fsize();
    unsigned char hdr[16] = {};
    f.Fseek(0);
    std::int32_t got = f.Fread(hdr, 16);
    if (got < 4 || std::memcmp(hdr, "LABN", 4) != 0) throw EDwError(fileName + " is not a LAB file");
    if (got < 16) RaiseDamaged(fileName, "the header is cut short");
    const std::int64_t count = GetLE32(hdr + 8);
    const std::int64_t tableSize = GetLE32(hdr + 12);
    // The sum is done in 64 bits, where two 32-bit header values cannot overflow it. For 2 entries
    // and a 12-byte name table the file needs at least 60 bytes.
    if (count < 0 || tableSize < 0 || 16 + 16 * count + tableSize > size)
        RaiseDamaged(fileName,
                     Format("the entry count %d and name table of %d bytes do not fit the file", count, tableSize));
    std::vector<unsigned char> dir(static_cast<std::size_t>(16 * count));
    ReadExact(f, dir.data(), static_cast<std::int32_t>(dir.size()), fileName);
    std::vector<char> names(static_cast<std::size_t>(tableSize));
    ReadExact(f, names.data(), static_cast<std::int32_t>(names.size()), fileName);
    files.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const unsigned char* r = dir.data() + 16 * i;
        const std::int64_t nameOffset = GetLE32(r), offset = GetLE32(r + 4), length = GetLE32(r + 8);
        // An offset equal to the table size is refused too, so at least one byte is left to search
        // for the terminator.
        if (nameOffset < 0 || nameOffset >= tableSize)
            RaiseDamaged(fileName, Format("the name of entry %d lies outside the name table", i));
        if (offset < 0 || length < 0 || offset + length > size)
            RaiseDamaged(fileName, Format("entry %d lies outside the file", i));
        const char* start = names.data() + nameOffset;
        std::size_t room = static_cast<std::size_t>(tableSize - nameOffset);
        // The search stops at the end of the table; a last name without a terminator takes all the
        // remaining bytes. In a 12-byte table holding "a.pcx" and "b.wav", offset 6 leaves 6 bytes
        // and gives a length of 5.
        const void* nul = std::memchr(start, 0, room);
        std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : room;
        files.Add(std::string(start, len),
                  std::make_unique<TLABFileInfo>(static_cast<std::int32_t>(length), static_cast<std::int32_t>(offset),
                                                 GetLE32(r + 12)));
    }
    return files;
}

std::unique_ptr<TContainerCreator> TLABDirectory::GetContainerCreator(const std::string& path) {
    return std::make_unique<TLABCreator>(path);
}

} // namespace dw
