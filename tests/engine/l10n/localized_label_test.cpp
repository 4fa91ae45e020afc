/*
 * Checks that a LocalizedLabel component translates its key, fills in parameters and writes the
 * result to the Text on its node or to a target function. The two language tables are set in code,
 * without files. A language switch reaches an active label at the next world.Step and an inactive
 * one when it is activated.
 */
#include "engine/l10n/localized_label.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/l10n/localization.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace facet::engine {
namespace {

class LocalizedLabelTest : public testing::Test {
  protected:
    LocalizedLabelTest() {
        Time::SetFixedStep(0.1f);
        Time::Reset();
        auto& l10n = Localization::Instance();
        l10n.Reset();
        LocalizationTable en;
        en.Set("LEVEL_NAME", "Level {number}");
        en.Set("SELL", "Sell");
        LocalizationTable zh;
        zh.Set("LEVEL_NAME", "第{number}关");
        zh.Set("SELL", "出售");
        l10n.SetTable("en", std::move(en));
        l10n.SetTable("zh", std::move(zh));
        l10n.SetLanguage("en");
    }
    // This body runs before world is destroyed, so the nodes and labels still exist while
    // Localization and Time are put back.
    ~LocalizedLabelTest() override {
        Localization::Instance().Reset();
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
    }
    World world;
};

TEST_F(LocalizedLabelTest, WritesIntoTheTextOfItsNode) {
    Node* node = world.CreateNode("LevelNumber");
    auto* text = node->AddComponent<Text>();
    auto* label = node->AddComponent<LocalizedLabel>();
    label->SetKey("LEVEL_NAME");
    label->SetParameter("number", "12");
    EXPECT_EQ(text->text(), "Level 12");
    EXPECT_EQ(label->text(), "Level 12");
}

TEST_F(LocalizedLabelTest, FindsATextAddedAfterIt) {
    Node* node = world.CreateNode("Sell");
    auto* label = node->AddComponent<LocalizedLabel>();
    // The Text comes after the label, so a label that looked for it only on being added would have
    // nothing to write to.
    auto* text = node->AddComponent<Text>();
    label->SetKey("SELL");
    EXPECT_EQ(text->text(), "Sell");
}

TEST_F(LocalizedLabelTest, FollowsALanguageSwitchOnTheNextFrame) {
    Node* node = world.CreateNode("LevelNumber");
    auto* text = node->AddComponent<Text>();
    auto* label = node->AddComponent<LocalizedLabel>();
    label->SetKey("LEVEL_NAME");
    label->SetParameter("number", "3");
    world.Step();
    EXPECT_EQ(text->text(), "Level 3");
    // The switch alone is not expected to change the Text; the check waits for the Step that
    // follows.
    Localization::Instance().SetLanguage("zh");
    world.Step();
    EXPECT_EQ(text->text(), "第3关");
}

TEST_F(LocalizedLabelTest, AnInactiveLabelCatchesUpWhenShownAgain) {
    Node* node = world.CreateNode("Panel");
    std::string shown;
    auto* label = node->AddComponent<LocalizedLabel>();
    label->SetTarget([&shown](const std::string& t) { shown = t; });
    label->SetKey("SELL");
    node->SetActive(false);
    Localization::Instance().SetLanguage("zh");
    world.Step();
    // The step passed over the inactive label, so its target still holds the English text.
    EXPECT_EQ(shown, "Sell");
    // Activation itself must refresh the label, since no Step runs before the next check.
    node->SetActive(true);
    EXPECT_EQ(shown, "出售");
}

TEST_F(LocalizedLabelTest, AClonedLabelKeepsKeyAndParametersAndWritesItsOwnText) {
    Node* node = world.CreateNode("Caption");
    node->AddComponent<Text>();
    auto* label = node->AddComponent<LocalizedLabel>();
    label->SetKey("LEVEL_NAME");
    label->SetParameter("number", "7");
    Node* copy = world.Instantiate(*node, {}, {});
    auto* copiedLabel = copy->GetComponent<LocalizedLabel>();
    auto* copiedText = copy->GetComponent<Text>();
    ASSERT_NE(copiedLabel, nullptr);
    ASSERT_NE(copiedText, nullptr);
    // Changing only the parameter shows that the key was copied too, as "Level 8" needs both. The
    // original's Text must stay at 7, which fails if the clone still writes to the first node.
    copiedLabel->SetParameter("number", "8");
    EXPECT_EQ(copiedText->text(), "Level 8");
    EXPECT_EQ(node->GetComponent<Text>()->text(), "Level 7");
}

}  // namespace
}  // namespace facet::engine
