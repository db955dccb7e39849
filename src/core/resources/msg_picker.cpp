/*
 * Loads the message list and keeps one selected index into it, which picking, searching and the
 * final answer share. Load drops the selection, so Begin comes after it; Select and FindNext then
 * move the index, and Finish turns it into a message number.
 */
#include "resources/msg_picker.h"

#include "base/errors.h"
#include "base/format.h"
#include "base/text_case.h"
#include "resources/resource_lists.h"

namespace dw {

void TMsgPicker::Load() {
    FItems.clear();
    FSelected = -1;
    try {
        std::unique_ptr<TFile> file = FFiles.OpenResource("local.msg");
        if (!file && !FGameDir.empty())
            if (auto loose = FindFileIgnoreCase(FGameDir, "local.msg"))
                file = std::make_unique<TDiskFile>(*loose, TDiskFile::Mode::Read);
        if (!file) throw EInOutError("local.msg not found");
        if (file->Fsize() > MaxResourceTextBytes)
            throw EInOutError(file->GetFullName() + " is too large for a message file");
        file->Fseek(0);
        TLECTextFile text(std::move(file));
        FItems = ReadMessageFile(text);
    } catch (const std::exception& e) {
        // FWarned is not reset, so later failed loads stay silent.
        if (!FWarned) FLog.LogMessage(MsgWarning, e.what());
        FWarned = true;
    }
}

void TMsgPicker::Begin(int id) {
    FId = id;
    // An unknown number falls back to item 0, so confirming without another choice returns that
    // item's number and not id.
    FSelected = FItems.empty() ? -1 : 0;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].ID == id) {
            FSelected = static_cast<int>(i);
            break;
        }
}

void TMsgPicker::Select(int index) {
    // An index out of range leaves the selection as it was; -1 clears it.
    if (index >= -1 && index < static_cast<int>(FItems.size())) FSelected = index;
}

std::string TMsgPicker::Details() const {
    return FSelected < 0 ? std::string() : Format("ID: %d", FItems[static_cast<std::size_t>(FSelected)].ID);
}

bool TMsgPicker::FindNext(const std::string& what) {
    const std::string needle = UpperCase(what);
    std::string text;
    // With nothing selected, -1 converts to the largest size_t and the + 1 wraps it to 0, the
    // first item.
    for (std::size_t i = static_cast<std::size_t>(FSelected) + 1; i < FItems.size(); ++i) {
        text = FItems[i].Text;
        MakeUpperCase(text);
        if (text.find(needle) != std::string::npos) {
            FSelected = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

int TMsgPicker::Finish(bool confirmed) const {
    return confirmed && FSelected >= 0 ? FItems[static_cast<std::size_t>(FSelected)].ID : FId;
}

} // namespace dw
