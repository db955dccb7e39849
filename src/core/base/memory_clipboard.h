/*
 * Holds either one block of bytes under its format name or one list of files, because both setters
 * call Empty before they store. The getters return copies, so a caller's changes do not reach the
 * clipboard.
 */
#pragma once
// A clipboard held in memory: for tests, batch tools, and runs without a display.
#include "base/clipboard_port.h"

#include <map>

namespace dw {

class TMemoryClipboard : public TClipboardPort {
public:
    bool HasFormat(const std::string& format) const override { return FBlocks.count(format) != 0; }
    // No value means the format is absent; an empty vector means it is there with no bytes.
    std::optional<std::vector<std::uint8_t>> GetBytes(const std::string& format) const override {
        auto it = FBlocks.find(format);
        if (it == FBlocks.end()) return std::nullopt;
        return it->second;
    }
    void SetBytes(const std::string& format, std::vector<std::uint8_t> bytes) override {
        Empty();
        FBlocks[format] = std::move(bytes);
    }
    bool HasFiles() const override { return FHasFiles; }
    std::vector<std::string> GetFiles() const override { return FFiles; }
    void SetFiles(const std::vector<std::string>& paths) override {
        Empty();
        FFiles = paths;
        FHasFiles = true;
    }
    void Empty() override {
        FBlocks.clear();
        FFiles.clear();
        FHasFiles = false;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> FBlocks;
    std::vector<std::string> FFiles;
    // Kept apart from FFiles so that an empty list given to SetFiles still counts as files.
    bool FHasFiles = false;
};

} // namespace dw
