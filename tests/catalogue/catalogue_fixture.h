#pragma once
// A fresh player record in a temporary data folder, default seams, and small configuration
// texts for the catalogue's tests.

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "engine/device/folders.h"
#include "game/game_records.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"

namespace facet::test {

class CatalogueTest : public testing::Test {
  protected:
    CatalogueTest() {
        engine::Folders::OverridePersistentData(dir_.path());
        GameRecords::Reset();
    }
    ~CatalogueTest() override {
        GameRecords::Reset();
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    static void SetLevel(int level) {
        CatalogueSeams::SetCurrentLevelNumberSource([level] { return level; });
    }

    // Chapters of the given sizes, all with a 60-second drawing time.
    static std::string ChaptersConfig(std::initializer_list<int> counts) {
        std::string text = "chapter_name,levels_count,max_draw_time\n";
        int i = 0;
        for (const int count : counts)
            text += "Chapter " + std::to_string(++i) + "," + std::to_string(count) + ",60\n";
        return text;
    }

    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
};

}  // namespace facet::test
