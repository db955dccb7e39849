/*
 * Lists an LFD by walking its resource headers from byte 0, and supplies the matching creator. The
 * contents of the directory resource are not consulted; the chain of lengths alone decides what is
 * listed. An empty file gives an empty list.
 */
#include "containers/lfd_dir.h"

#include "base/format.h"
#include "containers/bytes.h"
#include "containers/lfd_creator.h"

namespace dw {

TFileList ReadLFDDirectory(TFile& f, const std::string& fileName) {
    TFileList files;
    const std::int64_t size = f.Fsize();
    std::int64_t pos = 0;
    while (pos < size) {
        if (size - pos < 16) RaiseDamaged(fileName, Format("the resource header at %d is cut short", pos));
        unsigned char hdr[16];
        f.Fseek(static_cast<std::int32_t>(pos));
        ReadExact(f, hdr, 16, fileName);
        const std::int64_t offset = pos + 16;
        const std::int64_t length = GetLE32(hdr + 12);
        std::string name = FieldText(hdr + 4, 8) + "." + FieldText(hdr, 4);
        if (length < 0 || offset + length > size)
            RaiseDamaged(fileName, Format("the resource %s at %d runs past the end of the file", name, pos));
        files.Add(std::move(name),
                  std::make_unique<TFileInfo>(static_cast<std::int32_t>(length), static_cast<std::int32_t>(offset)));
        // The length is known not to be negative here, so every round moves on by at least 16
        // bytes and the loop ends.
        pos = offset + length;
    }
    return files;
}

std::unique_ptr<TContainerCreator> TFLDDirectory::GetContainerCreator(const std::string& path) {
    return std::make_unique<TLFDCreator>(path);
}

} // namespace dw
