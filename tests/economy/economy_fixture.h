#pragma once
// A fresh player record and a fresh upgrade set for every test, with the record kept in memory
// in a temporary data folder so no test reads or writes the player's real progress.

#include <gtest/gtest.h>

#include "economy/upgrades.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "game/game_records.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"

namespace facet::test {

class EconomyTest : public testing::Test {
  protected:
    EconomyTest() {
        engine::Folders::OverridePersistentData(dir_.path());
        GameRecords::Reset();
        engine::Time::Reset();
    }
    ~EconomyTest() override {
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    // One frame of `seconds` on the engine's clock.
    static void Frame(float seconds) {
        engine::Time::SetFixedStep(seconds);
        engine::Time::BeginFrame(0.0);
    }

  private:
    TempDir dir_;
};

}  // namespace facet::test
