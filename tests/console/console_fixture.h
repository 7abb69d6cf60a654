#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/scripted_device.h"
#include "support/screen_text.h"

namespace kavren::test {

class ConsoleTest : public ::testing::Test {
  protected:
    const Screen& screen() const { return console.screen(); }
    std::string row(int r) const { return rowText(console.screen(), r); }
    std::string at(int column, int r, int length) const {
        return textAt(console.screen(), column, r, length);
    }

    ScriptedDevice device;
    Console console{device};
};

}  // namespace kavren::test
