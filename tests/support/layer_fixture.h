// What the layer's own tests share: each case starts on a fresh manual clock, with no dialog
// recorded and no dialog hook or modal driver left by the case before; and a plain form of
// 200 × 100 to put components on.
#pragma once

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/timer.h"

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Clock::Start(ui::Pacing::Manual);
    ui::Dialogs() = {};
    ui::SetDialogHook(nullptr);
    ui::SetModalDriver(nullptr);
  }
  void TearDown() override {
    ui::Clock::Start(ui::Pacing::Manual);
    ui::SetDialogHook(nullptr);
    ui::SetModalDriver(nullptr);
  }
};

class PlainForm : public ui::Form {
 public:
  PlainForm() { setClientSize(200, 100); }
};
