/*
 * Writes a GOB from front to back: PrepareHeader reserves 8 bytes and fixes the stored names,
 * AddFile appends data and fills the next record, and WriteDirectory puts the directory behind the
 * data and goes back to fill in the header. The records in pes link the three, so files must be
 * added in the order their names were given.
 */
#include "containers/gob_creator.h"

#include "containers/bytes.h"
#include "containers/paths.h"

namespace dw {

// The extension's 4 characters include the dot, so "longfilename.jpeg" becomes "longfile.jpe". The
// longest result is 12 characters, one less than the 13-byte name field.
std::string ValidateGOBName(const std::string& name) {
    std::string ext = PathExt(name);
    std::string base = name.substr(0, name.size() - ext.size());
    if (ext.size() > 4) ext.resize(4);
    if (base.size() > 8) base.resize(8);
    return base + ext;
}

void TGOBCreator::PrepareHeader(const std::vector<std::string>& paths) {
    BeginPrepare(paths.size());
    cf->Fseek(8);
    pes.clear();
    pes.reserve(paths.size());
    for (const std::string& p : paths) pes.push_back({0, 0, ValidateName(PathName(p))});
}

void TGOBCreator::AddFile(TFile& f) {
    TRecord& r = pes[static_cast<std::size_t>(NextRecord())];
    std::int32_t size = f.Fsize();
    CheckRoom(size);
    std::int32_t offset = cf->Fpos();
    CopyFileData(f, *cf, size);
    // Filled only once the data is in: a failed entry keeps offset 0 and size 0.
    r.Offset = offset;
    r.Size = size;
    ++count;
}

void TGOBCreator::WriteDirectory() {
    // Taken before the seek to 0, since this position is both the header's value and the place to
    // return to.
    const std::int32_t dirOffset = cf->Fpos();
    unsigned char hdr[8];
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the four bytes of the signature, no terminator
    std::memcpy(hdr, "GOB\n", 4);
    PutLE32(hdr + 4, dirOffset);
    cf->Fseek(0);
    Write(hdr, 8);
    cf->Fseek(dirOffset);
    // A 4-byte count and 21 bytes per record: two entries take 46 bytes.
    std::vector<unsigned char> dir(4 + 21 * pes.size());
    PutLE32(dir.data(), static_cast<std::int32_t>(pes.size()));
    unsigned char* p = dir.data() + 4;
    for (const TRecord& r : pes) {
        PutLE32(p, r.Offset);
        PutLE32(p + 4, r.Size);
        PutField(p + 8, 13, r.Name);
        p += 21;
    }
    Write(dir.data(), static_cast<std::int32_t>(dir.size()));
}

} // namespace dw
