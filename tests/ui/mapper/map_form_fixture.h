#pragma once
// The map form on the fakes of a form context, shown at a fixed size, and a new level on it.
#include "form_context.h"
#include "map_controller.h"
#include "map_form.h"
#include "map_widget.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dw::test {

class MapFormTest : public ::testing::Test {
protected:
    FormContext Ctx;
    FakePrompts& Prompts = Ctx.Fakes.Prompts;
    std::unique_ptr<TMapForm> Form;
    std::vector<std::string> Recent;

    void SetUp() override {
        Form = std::make_unique<TMapForm>(Ctx, Ctx.Help);
        Form->Logic().Project().SetRecentList(&Recent);
        Form->resize(800, 600);
        Form->show();
        Settle();
    }
    void TearDown() override { Form.reset(); }
    void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A new level: one square sector around the origin and the player.
    void NewLevel() {
        Prompts.Inputs.emplace_back("Field");
        Form->Menu.ProjectNew->trigger();
        Settle();
    }
    QWidget* Map() { return Form->Controller().Controls().Map; }
    TMapWindow& L() { return Form->Logic(); }
};

} // namespace dw::test
