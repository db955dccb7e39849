#pragma once
// The map form shown on a new level ("Field"), for tests of the windows joined to it.
#include "form_context.h"
#include "map_form.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dw::test {

class NewLevelForm : public ::testing::Test {
protected:
    FormContext Ctx;
    std::unique_ptr<TMapForm> Form;
    std::vector<std::string> Recent;

    void SetUp() override {
        Form = std::make_unique<TMapForm>(Ctx, Ctx.Help);
        Form->Logic().Project().SetRecentList(&Recent);
        Form->resize(900, 600);
        Form->show();
        Settle();
        Ctx.Fakes.Prompts.Inputs.emplace_back("Field");
        Form->Menu.ProjectNew->trigger();
        Settle();
    }
    void TearDown() override { Form.reset(); }
    void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    TMapWindow& L() { return Form->Logic(); }
};

} // namespace dw::test
