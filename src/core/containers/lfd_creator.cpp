/*
 * Writes an LFD as a chain of resources, each with a 16-byte header, led by a directory that
 * repeats those headers. PrepareHeader leaves room for the directory and splits the stored names
 * into type and name; AddFile writes a header and its data; WriteDirectory fills the room at the
 * start. Files must be added in the order of the prepared names.
 */
#include "containers/lfd_creator.h"

#include "containers/bytes.h"
#include "containers/paths.h"

namespace dw {

std::string LFDType(const std::string& ext) {
    std::string letters = UpperCase(ext.empty() ? ext : ext.substr(1));
    if (letters.empty()) return "DATA";
    static const struct {
        const char* ext;
        const char* type;
    } table[] = {{"TXT", "TEXT"}, {"DLT", "DELT"}, {"ANM", "ANIM"}, {"FON", "FONT"},
                 {"PLT", "PLTT"}, {"GMD", "GMID"}, {"VOC", "VOIC"}, {"FLM", "FILM"}};
    for (const auto& t : table)
        if (letters == t.ext) return t.type;
    // Short extensions are padded and long ones cut: ".ab" gives "ABXX" and ".jpeg" gives "JPEG".
    // A four-letter type such as "TEXT" comes through unchanged, so validating a stored name again
    // keeps its type.
    if (letters.size() < 4) letters.resize(4, 'X');
    return letters.substr(0, 4);
}

// "MYLEVEL01.txt" becomes "mylevel0.TEXT". The result always ends in a dot and four characters,
// which PrepareHeader relies on.
std::string ValidateLFDName(const std::string& name) {
    std::string ext = PathExt(name);
    std::string base = LowerCase(name.substr(0, name.size() - ext.size()));
    if (base.size() > 8) base.resize(8);
    return base + "." + LFDType(ext);
}

// Compared as stored, so case does not matter. Callers use this to leave out an old directory,
// since WriteDirectory makes a new one.
bool TLFDCreator::IsDirectoryEntry(const std::string& name) const {
    return ValidateName(PathName(name)) == "resource.RMAP";
}

void TLFDCreator::PrepareHeader(const std::vector<std::string>& paths) {
    BeginPrepare(paths.size());
    cf->Fseek(static_cast<std::int32_t>(16 + 16 * paths.size()));
    pes.clear();
    pes.reserve(paths.size());
    for (const std::string& p : paths) {
        std::string v = ValidateName(PathName(p));
        TRecord r;
        r.Type = PathExt(v).substr(1, 4);
        // Drops the dot and the four-letter type.
        r.Name = v.substr(0, v.size() - 5);
        if (r.Name.size() > 8) r.Name.resize(8);
        pes.push_back(std::move(r));
    }
}

void TLFDCreator::Put(unsigned char* p, const TRecord& r) const {
    PutField(p, 4, r.Type);
    PutField(p + 4, 8, r.Name);
    PutLE32(p + 12, r.Length);
}

void TLFDCreator::AddFile(TFile& f) {
    TRecord& r = pes[static_cast<std::size_t>(NextRecord())];
    std::int32_t size = f.Fsize();
    CheckRoom(16 + static_cast<std::int64_t>(size));
    // The header goes out before the data and needs the size already, while the record itself must
    // keep length 0 until the copy succeeds.
    TRecord filled = r;
    filled.Length = size;
    unsigned char hdr[16];
    Put(hdr, filled);
    Write(hdr, 16);
    CopyFileData(f, *cf, size);
    // Filled only once the data is in: a failed entry keeps length 0 in the directory.
    r.Length = size;
    ++count;
}

void TLFDCreator::WriteDirectory() {
    std::vector<unsigned char> dir(16 + 16 * pes.size());
    // The directory's length leaves out its own header: 3 entries give 48, so the first resource
    // follows at byte 64, where PrepareHeader left the position.
    Put(dir.data(), {"RMAP", "resource", static_cast<std::int32_t>(16 * pes.size())});
    unsigned char* p = dir.data() + 16;
    for (const TRecord& r : pes) {
        Put(p, r);
        p += 16;
    }
    cf->Fseek(0);
    Write(dir.data(), static_cast<std::int32_t>(dir.size()));
}

} // namespace dw
