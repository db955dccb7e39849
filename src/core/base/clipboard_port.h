#pragma once
// The system clipboard as the core sees it: byte blocks under named formats, and file lists.
// Setting data replaces whatever the clipboard held (in every format).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class TClipboardPort {
public:
    virtual ~TClipboardPort() = default;
    virtual bool HasFormat(const std::string& format) const = 0;
    // Nothing when the clipboard holds no data in that format.
    virtual std::optional<std::vector<std::uint8_t>> GetBytes(const std::string& format) const = 0;
    virtual void SetBytes(const std::string& format, std::vector<std::uint8_t> bytes) = 0;
    virtual bool HasFiles() const = 0;
    virtual std::vector<std::string> GetFiles() const = 0;
    virtual void SetFiles(const std::vector<std::string>& paths) = 0;
    // Leaves the clipboard holding nothing.
    virtual void Empty() = 0;
};

} // namespace dw
