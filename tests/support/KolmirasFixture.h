// A fresh run of the launcher on the in-memory platform for every test.
#pragma once

#include <gtest/gtest.h>

#include "launcher/ProgramState.h"
#include "platform/memory/MemoryPlatform.h"

class KolmirasFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        MemoryPlatformReset();
        ResetProgramState();
    }
};
