/*
 * Sets up global engine state and a one-node world for each test, and puts that state back
 * afterwards. The constructor redirects the folders before it resets the records, then fixes the
 * time step and creates the HUD. Derived fixtures add their nodes with Node, register panels
 * through hud() and advance the world with Frames or Seconds.
 */
#pragma once
// A small world for the interface's components: a fresh player record and counters in a
// temporary folder, the shipped catalogue, a fixed 1/60 s step, and a HUD to register panels in.

#include <gtest/gtest.h>

#include <optional>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "engine/core/time.h"
#include "engine/device/folders.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/game_records.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"

namespace facet::test {

class UiWorldTest : public testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    UiWorldTest() {
        // The resource root is global, so the old one is kept for the destructor to restore.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(FACET_SOURCE_DIR "/resources");
        engine::Folders::OverridePersistentData(dir_.path());
        engine::Folders::OverrideCache(dir_.path() / "cache");
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        engine::Input::Reset();
        hud_ = world_.CreateNode(hud_nodes::kCanvas)->AddComponent<HUD>();
    }
    ~UiWorldTest() override {
        // Reset while the temporary folders are still in force; the overrides are lifted only
        // afterwards.
        GameRecords::Reset();
        engine::Time::Reset();
        engine::Folders::OverridePersistentData(std::nullopt);
        engine::Folders::OverrideCache(std::nullopt);
        engine::Resources::SetRoot(previousRoot_);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world_.Step();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient such as 47.9999 still gives 48 frames
    // and not 47.
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    engine::Node* Node(const char* name, engine::Node* parent = nullptr) {
        return world_.CreateNode(name, parent);
    }

    engine::World& world() { return world_; }
    HUD& hud() { return *hud_; }
    const TempDir& dir() const { return dir_; }

  private:
    // Declared first and so destroyed last: the folder outlives the world and its components.
    TempDir dir_;
    std::filesystem::path previousRoot_;
    engine::World world_;
    HUD* hud_ = nullptr;
};

}  // namespace facet::test
