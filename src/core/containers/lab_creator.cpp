/*
 * Writes a LAB, whose directory and name table come before the data. PrepareHeader skips the space
 * for the header and records, then writes the names; AddFile appends data and completes the next
 * record; WriteDirectory returns to the start and fills the skipped space. This works because the
 * number of records is fixed by PrepareHeader, so nothing written later has to move.
 */
#include "containers/lab_creator.h"

#include "base/errors.h"
#include "containers/bytes.h"
#include "containers/paths.h"

#include <climits>

namespace dw {

// The extension is compared in upper case, so "a.pcx" and "A.PCX" both give MTXT.
std::array<char, 4> LABTypeCode(const std::string& name) {
    static const struct {
        const char* ext;
        const char* code;
    } table[] = {{".PCX", "MTXT"}, {".ITM", "METI"}, {".ATX", "FXTA"}, {".NWX", "FXAW"},
                 {".WAV", "DVAW"}, {".PHY", "SYHP"}, {".RCS", "BPCR"}, {".MSC", "BCSM"},
                 {".LAF", "TNFN"}, {".LVT", "FTVL"}, {".OBT", "FTBO"}, {".INF", "FFNI"}};
    std::string ext = UpperCase(PathExt(name));
    for (const auto& t : table)
        if (ext == t.ext) return {t.code[0], t.code[1], t.code[2], t.code[3]};
    return {0, 0, 0, 0};
}

void TLABCreator::PrepareHeader(const std::vector<std::string>& paths) {
    BeginPrepare(paths.size());
    Count = static_cast<std::int32_t>(paths.size());
    NameTableSize = 0;
    // With 3 entries the name table starts at byte 64, right behind the 16-byte header and 48
    // bytes of records.
    cf->Fseek(16 + 16 * Count);
    pes.clear();
    pes.reserve(paths.size());
    std::string table;
    for (const std::string& p : paths) {
        std::string name = ValidateName(PathName(p));
        if (static_cast<std::int64_t>(table.size()) + name.size() + 1 > INT32_MAX / 2)
            throw EDwError(FileName() + ": the name table is too large");
        TRecord r;
        // The offset counts from the start of the name table, not of the file: "a.pcx" and "b.wav"
        // get 0 and 6, and the table takes 12 bytes with the terminators.
        r.NameOffset = static_cast<std::int32_t>(table.size());
        r.TypeCode = LABTypeCode(name);
        pes.push_back(r);
        table += name;
        table += '\0';
    }
    NameTableSize = static_cast<std::int32_t>(table.size());
    Write(table.data(), NameTableSize);
}

void TLABCreator::AddFile(TFile& f) {
    TRecord& r = pes[static_cast<std::size_t>(NextRecord())];
    std::int32_t size = f.Fsize();
    CheckRoom(size);
    std::int32_t offset = cf->Fpos();
    CopyFileData(f, *cf, size);
    // Filled only once the data is in: a failed entry keeps offset 0 and size 0.
    r.DataOffset = offset;
    r.Size = size;
    ++count;
}

void TLABCreator::WriteDirectory() {
    std::vector<unsigned char> dir(16 + 16 * pes.size());
    std::memcpy(dir.data(), Magic, 4);
    PutLE32(dir.data() + 4, Version);
    // The number of names prepared, not of files added, so it agrees with the records written even
    // when an entry failed.
    PutLE32(dir.data() + 8, Count);
    PutLE32(dir.data() + 12, NameTableSize);
    unsigned char* p = dir.data() + 16;
    for (const TRecord& r : pes) {
        PutLE32(p, r.NameOffset);
        PutLE32(p + 4, r.DataOffset);
        PutLE32(p + 8, r.Size);
        std::memcpy(p + 12, r.TypeCode.data(), 4);
        p += 16;
    }
    cf->Fseek(0);
    Write(dir.data(), static_cast<std::int32_t>(dir.size()));
}

} // namespace dw
