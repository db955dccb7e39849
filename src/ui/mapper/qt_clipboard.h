#pragma once
// The system clipboard for the core: byte blocks travel under MIME types named after their
// formats, so that another running editor (or, on Windows, the registered format) finds them.
#include "base/clipboard_port.h"

#include <QString>

namespace dw {

// "OLSECTORS" travels as application/x-qt-windows-mime;value="OLSECTORS".
QString MimeTypeOfFormat(const std::string& format);

class TQtClipboard : public TClipboardPort {
public:
    bool HasFormat(const std::string& format) const override;
    std::optional<std::vector<std::uint8_t>> GetBytes(const std::string& format) const override;
    void SetBytes(const std::string& format, std::vector<std::uint8_t> bytes) override;
    bool HasFiles() const override;
    std::vector<std::string> GetFiles() const override;
    void SetFiles(const std::vector<std::string>& paths) override;
    void Empty() override;
};

} // namespace dw
