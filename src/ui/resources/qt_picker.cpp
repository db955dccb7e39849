/*
 * Answers the editors' requests by running the resource or the message picker window. Attach must
 * come before the first pick, because the windows are built from the context on first use and then
 * kept.
 */
#include "resources/qt_picker.h"

#include "base/errors.h"
#include "resources/msg_picker_form.h"
#include "resources/res_picker_form.h"
#include "resources/used_names.h"

namespace dw {

TQtPicker::TQtPicker(TResourceFiles& files, THelpViewer* help) : FFiles(files), FHelp(help) {}

// The windows have no parent: they belong to this object, which outlives none of them.
TQtPicker::~TQtPicker() = default;

TResPickerForm& TQtPicker::ResourceForm() {
    if (!FCtx) throw EDwError("The resource picker is not ready");
    if (!FResForm) FResForm = std::make_unique<TResPickerForm>(*FCtx, FFiles, FHelp);
    return *FResForm;
}

TMsgPickerForm& TQtPicker::MessageForm() {
    if (!FCtx) throw EDwError("The message picker is not ready");
    if (!FMsgForm) {
        // The form keeps a reference to the logic, so the logic is made first.
        FMsgLogic = std::make_unique<TMsgPicker>(FFiles, FCtx->Log, FCtx->Settings.GameDir);
        FMsgForm = std::make_unique<TMsgPickerForm>(*FMsgLogic, FCtx->Prompts);
    }
    return *FMsgForm;
}

std::string TQtPicker::Pick(const TPickRequest& request) {
    // Stays empty without a level source or an open level; the form then disables its "Used in
    // this level" box.
    std::vector<std::string> used;
    if (FLevel)
        if (const TLevel* level = FLevel()) used = LevelResourceNames(*level, request.Kind);
    return ResourceForm().Run(request, used);
}

int TQtPicker::PickMessage(int id) { return MessageForm().PickMessage(id); }

} // namespace dw
