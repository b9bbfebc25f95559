// What the layer's own tests share: each case starts on a fresh manual clock, with no dialog
// recorded and no dialog hook or modal driver left by the case before; and a plain form of
// 200 × 100 to put components on; and a driver of a run given as a list of steps.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "platform/dialogs.h"
#include "platform/drive.h"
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

// A driver given as a list of steps.
class Script : public ui::Driver {
 public:
  std::deque<ui::DriverStep> steps;
  std::optional<ui::DriverStep> next() override {
    if (steps.empty()) return std::nullopt;
    ui::DriverStep s = steps.front();
    steps.pop_front();
    return s;
  }
};
