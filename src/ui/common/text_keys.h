#pragma once
// Every localization key the game's code and scene use, with the parameters its text takes.
// The texts live in resources/Localization/<code>.txt; a test checks that each key listed here
// has a text in every language and that the texts use exactly the parameters named here.
// Keys built from data (chapter, pen and pigment titles) are listed for the content we ship.

#include <array>
#include <string>
#include <string_view>

namespace facet::ui {

struct TextKey {
    std::string_view key;
    std::string_view parameters;  // space-separated parameter names, empty when none
};

namespace text_keys {

// Rewards and catalogue words (the pen and pigment titles are joined with these).
inline constexpr std::string_view kPenWord = "PEN_WORD";
inline constexpr std::string_view kPigmentWord = "PIGMENT_WORD";
inline constexpr std::string_view kPlusPigmentPiece = "PLUS_PIGMENT_PIECE";
inline constexpr std::string_view kLevelName = "LEVEL_NAME";          // {number}
inline constexpr std::string_view kPigmentPieces = "PIGMENT_PIECES";  // {n1} / {n2}

// System messages.
inline constexpr std::string_view kNoInternet = "NO_INTERNET";
inline constexpr std::string_view kFailToPurchase = "FAIL_TO_PURCHASE";
inline constexpr std::string_view kLoading = "LOADING";
// Progress that cannot be written, by the reason the system gave.
inline constexpr std::string_view kSaveFailedReadOnly = "SAVE_FAILED_READ_ONLY";
inline constexpr std::string_view kSaveFailedDiskFull = "SAVE_FAILED_DISK_FULL";
inline constexpr std::string_view kSaveFailed = "SAVE_FAILED";

// The desktop sponsor break.
inline constexpr std::string_view kSponsorBreakTitle = "SPONSOR_BREAK_TITLE";
inline constexpr std::string_view kSponsorBreakCountdown = "SPONSOR_BREAK_COUNTDOWN";  // {n}
inline constexpr std::string_view kSponsorBreakClose = "SPONSOR_BREAK_CLOSE";

// Labels with parameters.
inline constexpr std::string_view kSellPrice = "SELL_PRICE";              // {price}
inline constexpr std::string_view kOfflineEarnings = "OFFLINE_EARNINGS";  // {earnings}
inline constexpr std::string_view kRewardPenPower = "REWARD_PEN_POWER";   // {power}
inline constexpr std::string_view kRewardNextPen = "REWARD_NEXT_PEN";     // {n}
inline constexpr std::string_view kNextPenLevel = "NEXT_PEN_LEVEL";       // {n}
inline constexpr std::string_view kNextPenPower = "NEXT_PEN_POWER";       // {power}
inline constexpr std::string_view kChapterUnlock = "CHAPTER_UNLOCK";      // {n}
inline constexpr std::string_view kStartPageLevel = "START_PAGE_LEVEL";   // {number}

// Money texts: the money line while drawing and the bonus popup's amount. In Chinese they
// carry the word for coins; in English the coin icon beside them says it.
inline constexpr std::string_view kMoneyLine = "MONEY_LINE";          // {money}
inline constexpr std::string_view kBonusEarnings = "BONUS_EARNINGS";  // {amount}
// The price line of the shop's offers paid for by watching a video.
inline constexpr std::string_view kShopVideoPrice = "SHOP_VIDEO_PRICE";

// The sell screen's rating of the drawing time, best first.
inline constexpr std::string_view kRatingPerfect = "RATING_PERFECT";
inline constexpr std::string_view kRatingExcellent = "RATING_EXCELLENT";
inline constexpr std::string_view kRatingWonderful = "RATING_WONDERFUL";
inline constexpr std::string_view kRatingBravo = "RATING_BRAVO";
inline constexpr std::string_view kRatingGood = "RATING_GOOD";

// Plain interface words.
inline constexpr std::string_view kSell = "SELL";
inline constexpr std::string_view kDoubleIt = "DOUBLE_IT";
inline constexpr std::string_view kCollect = "COLLECT";
inline constexpr std::string_view kThanks = "THANKS";
inline constexpr std::string_view kUpgradePens = "UPGRADE_PENS";
inline constexpr std::string_view kUpgradeSpeed = "UPGRADE_SPEED";
inline constexpr std::string_view kUpgradeWidth = "UPGRADE_WIDTH";
inline constexpr std::string_view kUpgradeReward = "UPGRADE_REWARD";
inline constexpr std::string_view kUpgradeSell = "UPGRADE_SELL";
inline constexpr std::string_view kUpgradeOffline = "UPGRADE_OFFLINE";
inline constexpr std::string_view kBoosterSpeed = "BOOSTER_SPEED";
inline constexpr std::string_view kBoosterMoney = "BOOSTER_MONEY";
inline constexpr std::string_view kShop = "SHOP";
inline constexpr std::string_view kSettings = "SETTINGS";
inline constexpr std::string_view kSound = "SOUND";
inline constexpr std::string_view kVibration = "VIBRATION";
inline constexpr std::string_view kChapters = "CHAPTERS";
inline constexpr std::string_view kRestore = "RESTORE";
inline constexpr std::string_view kTapToPlay = "TAP_TO_PLAY";
inline constexpr std::string_view kTools = "TOOLS";
inline constexpr std::string_view kPens = "PENS";
inline constexpr std::string_view kPigments = "PIGMENTS";
inline constexpr std::string_view kCredits = "CREDITS";
inline constexpr std::string_view kCreditsText = "CREDITS_TEXT";
inline constexpr std::string_view kShare = "SHARE";
inline constexpr std::string_view kBack = "BACK";
inline constexpr std::string_view kUnlock = "UNLOCK";
inline constexpr std::string_view kWatchVideo = "WATCH_VIDEO";
inline constexpr std::string_view kCrystals = "CRYSTALS";
inline constexpr std::string_view kSuperBundle = "SUPER_BUNDLE";
inline constexpr std::string_view kSuperBundleInfo = "SUPER_BUNDLE_INFO";
inline constexpr std::string_view kRemoveAds = "REMOVE_ADS";
inline constexpr std::string_view kWelcomeBack = "WELCOME_BACK";
inline constexpr std::string_view kBonus = "BONUS";
inline constexpr std::string_view kNewPen = "NEW_PEN";
inline constexpr std::string_view kNewPigment = "NEW_PIGMENT";
inline constexpr std::string_view kPigmentPiece = "PIGMENT_PIECE";
inline constexpr std::string_view kChapterCompleted = "CHAPTER_COMPLETED";
inline constexpr std::string_view kLevelUp = "LEVEL_UP";
inline constexpr std::string_view kHelpTitle = "HELP_TITLE";
inline constexpr std::string_view kHelpText = "HELP_TEXT";
inline constexpr std::string_view kTutorialUpgrade = "TUTORIAL_UPGRADE";
inline constexpr std::string_view kTutorialTapToSpeedUp = "TUTORIAL_TAP_TO_SPEED_UP";
inline constexpr std::string_view kTutorialSwipeToRotate = "TUTORIAL_SWIPE_TO_ROTATE";
inline constexpr std::string_view kTutorialUsePigment = "TUTORIAL_USE_PIGMENT";
inline constexpr std::string_view kTutorialCompleted = "TUTORIAL_COMPLETED";

// Share, the end of the game, the first minutes and the tap gauge.
inline constexpr std::string_view kSharedPicture = "SHARED_PICTURE";  // {path}
inline constexpr std::string_view kGameCompleted = "GAME_COMPLETED";
inline constexpr std::string_view kGameCompletedStats =
    "GAME_COMPLETED_STATS";  // {sold} {hours} {minutes}
inline constexpr std::string_view kGameCompletedReplay = "GAME_COMPLETED_REPLAY";
inline constexpr std::string_view kUpgradesOpenLater = "UPGRADES_OPEN_LATER";
inline constexpr std::string_view kTutorialUpgradeAgain = "TUTORIAL_UPGRADE_AGAIN";
inline constexpr std::string_view kTapGauge = "TAP_GAUGE";

// Moving the save out of the game and back in (the settings panel, where the platform offers it).
inline constexpr std::string_view kExportSave = "EXPORT_SAVE";
inline constexpr std::string_view kImportSave = "IMPORT_SAVE";
inline constexpr std::string_view kSaveRefused = "SAVE_REFUSED";  // {reason}

}  // namespace text_keys

// The chapter title key of a 0-based chapter index: "CHAPTER1" for index 0.
inline std::string ChapterTitleKey(int chapterIndex) {
    return "CHAPTER" + std::to_string(chapterIndex + 1);
}
inline constexpr int kChapterTitleCount = 20;

// The pen types and pigments of the shipped "Configs/pens.config" and "Configs/pigment.config"
// (plus the no-pigment choice); their title keys are "PEN_" + upper-cased name and "PIGMENT_" +
// upper-cased name with spaces as '_'.
inline constexpr std::array<std::string_view, 15> kShippedPens{
    "basic", "marker",   "brush", "crayon", "felt_tip",      "pencil",      "fountain", "quill",
    "chalk", "airbrush", "spray", "roller", "palette_knife", "calligraphy", "golden"};
inline constexpr std::array<std::string_view, 11> kShippedPigments{
    "no_pigment", "rainbow",       "jade_green",  "grape_purple", "ocean_blue",  "coral_red",
    "frankish",   "sunset_orange", "rose_quartz", "midnight",     "kingdom_gold"};

// Every fixed key and its parameters.
inline constexpr std::array kFixedTextKeys{
    TextKey{text_keys::kPenWord, ""},
    TextKey{text_keys::kPigmentWord, ""},
    TextKey{text_keys::kPlusPigmentPiece, ""},
    TextKey{text_keys::kLevelName, "number"},
    TextKey{text_keys::kPigmentPieces, "n1 n2"},
    TextKey{text_keys::kNoInternet, ""},
    TextKey{text_keys::kFailToPurchase, ""},
    TextKey{text_keys::kLoading, ""},
    TextKey{text_keys::kSaveFailedReadOnly, ""},
    TextKey{text_keys::kSaveFailedDiskFull, ""},
    TextKey{text_keys::kSaveFailed, ""},
    TextKey{text_keys::kSponsorBreakTitle, ""},
    TextKey{text_keys::kSponsorBreakCountdown, "n"},
    TextKey{text_keys::kSponsorBreakClose, ""},
    TextKey{text_keys::kSellPrice, "price"},
    TextKey{text_keys::kOfflineEarnings, "earnings"},
    TextKey{text_keys::kRewardPenPower, "power"},
    TextKey{text_keys::kRewardNextPen, "n"},
    TextKey{text_keys::kNextPenLevel, "n"},
    TextKey{text_keys::kNextPenPower, "power"},
    TextKey{text_keys::kChapterUnlock, "n"},
    TextKey{text_keys::kStartPageLevel, "number"},
    TextKey{text_keys::kMoneyLine, "money"},
    TextKey{text_keys::kBonusEarnings, "amount"},
    TextKey{text_keys::kShopVideoPrice, ""},
    TextKey{text_keys::kRatingPerfect, ""},
    TextKey{text_keys::kRatingExcellent, ""},
    TextKey{text_keys::kRatingWonderful, ""},
    TextKey{text_keys::kRatingBravo, ""},
    TextKey{text_keys::kRatingGood, ""},
    TextKey{text_keys::kSell, ""},
    TextKey{text_keys::kDoubleIt, ""},
    TextKey{text_keys::kCollect, ""},
    TextKey{text_keys::kThanks, ""},
    TextKey{text_keys::kUpgradePens, ""},
    TextKey{text_keys::kUpgradeSpeed, ""},
    TextKey{text_keys::kUpgradeWidth, ""},
    TextKey{text_keys::kUpgradeReward, ""},
    TextKey{text_keys::kUpgradeSell, ""},
    TextKey{text_keys::kUpgradeOffline, ""},
    TextKey{text_keys::kBoosterSpeed, ""},
    TextKey{text_keys::kBoosterMoney, ""},
    TextKey{text_keys::kShop, ""},
    TextKey{text_keys::kSettings, ""},
    TextKey{text_keys::kSound, ""},
    TextKey{text_keys::kVibration, ""},
    TextKey{text_keys::kChapters, ""},
    TextKey{text_keys::kRestore, ""},
    TextKey{text_keys::kTapToPlay, ""},
    TextKey{text_keys::kTools, ""},
    TextKey{text_keys::kPens, ""},
    TextKey{text_keys::kPigments, ""},
    TextKey{text_keys::kCredits, ""},
    TextKey{text_keys::kCreditsText, ""},
    TextKey{text_keys::kShare, ""},
    TextKey{text_keys::kBack, ""},
    TextKey{text_keys::kUnlock, ""},
    TextKey{text_keys::kWatchVideo, ""},
    TextKey{text_keys::kCrystals, ""},
    TextKey{text_keys::kSuperBundle, ""},
    TextKey{text_keys::kSuperBundleInfo, ""},
    TextKey{text_keys::kRemoveAds, ""},
    TextKey{text_keys::kWelcomeBack, ""},
    TextKey{text_keys::kBonus, ""},
    TextKey{text_keys::kNewPen, ""},
    TextKey{text_keys::kNewPigment, ""},
    TextKey{text_keys::kPigmentPiece, ""},
    TextKey{text_keys::kChapterCompleted, ""},
    TextKey{text_keys::kLevelUp, ""},
    TextKey{text_keys::kHelpTitle, ""},
    TextKey{text_keys::kHelpText, ""},
    TextKey{text_keys::kTutorialUpgrade, ""},
    TextKey{text_keys::kTutorialTapToSpeedUp, ""},
    TextKey{text_keys::kTutorialSwipeToRotate, ""},
    TextKey{text_keys::kTutorialUsePigment, ""},
    TextKey{text_keys::kTutorialCompleted, ""},
    TextKey{text_keys::kSharedPicture, "path"},
    TextKey{text_keys::kGameCompleted, ""},
    TextKey{text_keys::kGameCompletedStats, "sold hours minutes"},
    TextKey{text_keys::kGameCompletedReplay, ""},
    TextKey{text_keys::kUpgradesOpenLater, ""},
    TextKey{text_keys::kTutorialUpgradeAgain, ""},
    TextKey{text_keys::kTapGauge, ""},
    TextKey{text_keys::kExportSave, ""},
    TextKey{text_keys::kImportSave, ""},
    TextKey{text_keys::kSaveRefused, "reason"},
};

}  // namespace facet::ui
