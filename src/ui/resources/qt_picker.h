#pragma once
// The pickers as the editors reach them (TPickPort): the resource picker and the message
// picker windows, made when first asked for and reused for the whole run.
#include "base/app_context.h"
#include "base/pick_port.h"
#include "model/level.h"
#include "resources/msg_picker.h"
#include "resources/resource_files.h"

#include <functional>
#include <memory>

class QWidget;

namespace dw {

class THelpViewer;
class TMsgPickerForm;
class TResPickerForm;

class TQtPicker : public TPickPort {
public:
    TQtPicker(TResourceFiles& files, THelpViewer* help);
    ~TQtPicker() override;

    // The context holds this picker, so it is handed over once it is built.
    void Attach(const TAppContext& ctx) { FCtx = &ctx; }
    // The open level, whose names "Used in this level" shows; none: the box is off.
    void SetLevelSource(std::function<const TLevel*()> level) { FLevel = std::move(level); }

    std::string Pick(const TPickRequest& request) override;
    int PickMessage(int id) override;
    bool Available() const override { return FCtx != nullptr; }

    TResPickerForm& ResourceForm();
    TMsgPickerForm& MessageForm();

private:
    TResourceFiles& FFiles;
    THelpViewer* FHelp;
    const TAppContext* FCtx = nullptr;
    std::function<const TLevel*()> FLevel;
    std::unique_ptr<TResPickerForm> FResForm;
    std::unique_ptr<TMsgPicker> FMsgLogic;
    std::unique_ptr<TMsgPickerForm> FMsgForm;
};

} // namespace dw
