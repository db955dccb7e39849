#pragma once
// Copying bytes between two open files inside the kernel (copy_file_range), with a plain
// read/write loop where the file systems do not allow it.
#include <cstdint>
#include <string>

namespace dw {

// Copies count bytes of in, from offset on, to out at its current position. A short source
// raises EInOutError "<inName>: unexpected end of file"; a failed write names outName.
void CopyFileBytes(int in, std::int64_t offset, int out, std::int64_t count, const std::string& inName,
                   const std::string& outName);

} // namespace dw
