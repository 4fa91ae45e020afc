/*
 * Builds the pens and pigments from two configuration texts, then answers which pen is in use,
 * which comes next and which pigment earns a piece. The pens must be read before the chapters are
 * consulted, because the chapters replace unlock levels of pens that already exist. Later calls
 * combine these lists with the current level number and the player's record. Returned pointers
 * refer to objects owned by the lists, so they die with the catalogue.
 */
#include "catalogue/decorators.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/config_error.h"
#include "catalogue/config_reader.h"
#include "progress/user_progress.h"

namespace facet {

namespace {

// The record stores a position in the list, so reordering the pens file changes which pen a saved
// game selects.
constexpr const char* kCurrentPenKey = "current_pen_index";

std::unique_ptr<Decorators>& instance() {
    static std::unique_ptr<Decorators> catalogue;
    return catalogue;
}

}  // namespace

Decorators& Decorators::Instance() {
    auto& catalogue = instance();
    // Nothing is assigned until construction succeeds, so after a `ConfigError` the holder is
    // still empty and the next call tries again.
    if (!catalogue) {
        const Chapters& chapters = Chapters::Instance();
        const std::string pens = ConfigReader::LoadPackaged(kPensPath);
        const std::string pigments = ConfigReader::LoadPackaged(kPigmentsPath);
        catalogue = std::make_unique<Decorators>(pens, pigments, chapters);
    }
    return *catalogue;
}

// Destroys every pen and pigment, so pointers and references taken from the old catalogue must not
// be used afterwards.
void Decorators::ResetInstance() {
    instance().reset();
}

Decorators::Decorators(std::string_view pensText, std::string_view pigmentsText,
                       const Chapters& chapters) {
    ReadPens(pensText);
    TakeUnlockLevelsFromChapters(chapters);
    ReadPigments(pigmentsText);
}

void Decorators::ReadPens(std::string_view text) {
    ConfigReader reader(kPensPath, text, 1, "pens_icon");
    reader.RequireColumns({"pens_levels", "pens_upgrade"});
    while (reader.Next()) {
        const int level = reader.Int("pens_levels");
        const float power = reader.Percent("pens_upgrade");
        // Adding 1 to the largest int would overflow, so that value is refused first. The file
        // counts from 0 and level numbers from 1: a 9 in the file becomes unlock level 10.
        if (level == std::numeric_limits<int>::max())
            reader.Fail("pens_levels", "the level is out of range");
        Pens.push_back(std::make_unique<PenDecorator>(reader.Text("pens_icon"), level + 1, power));
    }
    // The pens always start with the first type: without one there is nothing to draw with.
    if (Pens.empty())
        throw ConfigError(fmt::format("{}: the file lists no pen", kPensPath));
}

// Chapter i sets the level of pen i + 1, so the first pen keeps its level from the file. A last
// picture at position 11 gives level 12. At the first missing or empty chapter the loop stops, and
// the remaining pens keep their file levels too.
void Decorators::TakeUnlockLevelsFromChapters(const Chapters& chapters) {
    // The sale of a chapter's last picture hands out the next pen.
    for (std::size_t i = 0; i + 1 < Pens.size(); ++i) {
        const Chapter* chapter = chapters.GetChapterByIndex(static_cast<int>(i));
        if (chapter == nullptr || chapter->LastPicture() == nullptr)
            break;
        Pens[i + 1]->UnlockLevel = chapter->LastPicture()->IndexInGame + 1;
    }
}

void Decorators::ReadPigments(std::string_view text) {
    ConfigReader reader(kPigmentsPath, text, 1, "pigments_name");
    reader.RequireColumns({"skin_piece", "upgrade_minprice", "upgrade_maxprice", "diamond_consumed",
                           "interval_levels", "first_display"});
    while (reader.Next()) {
        Pigments.push_back(std::make_unique<PigmentDecorator>(
            reader.Text("pigments_name"), reader.Int("skin_piece"),
            reader.Percent("upgrade_minprice"), reader.Percent("upgrade_maxprice"),
            reader.Int("diamond_consumed")));
        // The first line with a positive value decides for the whole list. Negative values count
        // as 0, which leaves the choice to a later line.
        if (PigmentPiecePerLevel <= 0)
            PigmentPiecePerLevel = std::max(0, reader.Int("interval_levels"));
        if (FirstPigmentPieceLevel <= 0)
            FirstPigmentPieceLevel = std::max(0, reader.Int("first_display"));
    }
    // The piece rule divides by the interval.
    if (PigmentPiecePerLevel <= 0)
        throw ConfigError(
            fmt::format("{}, column \"interval_levels\": no line gives a number of levels above 0",
                        kPigmentsPath));
}

// The record is read only until a pen is cached; after that the cached pointer answers. Falling
// back to position 0 relies on `ReadPens` refusing an empty list.
PenDecorator* Decorators::CurrentPen() {
    if (_currentPen != nullptr)
        return _currentPen;
    auto& record = UserProgress::Instance();
    int index = record.getIntForKey(kCurrentPenKey);
    if (index < 0 || index >= static_cast<int>(Pens.size())) {
        index = 0;
        record.setIntForKey(kCurrentPenKey, 0);
    }
    _currentPen = Pens[static_cast<std::size_t>(index)].get();
    return _currentPen;
}

void Decorators::CurrentPen(PenDecorator* pen) {
    for (std::size_t i = 0; i < Pens.size(); ++i) {
        if (Pens[i].get() == pen) {
            UserProgress::Instance().setIntForKey(kCurrentPenKey, static_cast<int32_t>(i));
            _currentPen = pen;
            return;
        }
    }
}

PenDecorator* Decorators::GetNextPen(PenDecorator* current) const {
    // Writing `i + 1 < Pens.size()` avoids `size() - 1`, which would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < Pens.size(); ++i) {
        if (Pens[i].get() == current)
            return Pens[i + 1].get();
    }
    return current;
}

int Decorators::GetPenIndex(const PenDecorator* pen) const {
    for (std::size_t i = 0; i < Pens.size(); ++i) {
        if (Pens[i].get() == pen)
            return static_cast<int>(i);
    }
    return 0;
}

PigmentDecorator* Decorators::getPigmentByName(std::string_view name) const {
    for (const auto& pigment : Pigments) {
        if (ConfigReader::SameName(pigment->Name, name))
            return pigment.get();
    }
    return nullptr;
}

// Only looks, and leaves the flag alone: the same pen is returned until its flag is set or the
// level number moves on.
PenDecorator* Decorators::GetPenToUnlock() const {
    for (const auto& pen : Pens) {
        if (!pen->IsUnlocked() && pen->IsUnlockedJustNow())
            return pen.get();
    }
    return nullptr;
}

PigmentDecorator* Decorators::UnlockPigmentPieceIfNeeded() {
    const int level = CatalogueSeams::CurrentLevelNumber();
    if (level < FirstPigmentPieceLevel)
        return nullptr;
    auto& record = UserProgress::Instance();
    // Setting the counter to one full interval makes the first level pay out at once. With
    // interval 3 and first level 5, level 5 sets 3 and gives a piece, two more sales make 4 and 5,
    // and the third reaches 6 and gives the next.
    if (level == FirstPigmentPieceLevel)
        record.PigmentPiecesCounter(PigmentPiecePerLevel);
    else
        record.AddToPigmentPiecesCounter(1);
    if (record.PigmentPiecesCounter() % PigmentPiecePerLevel != 0)
        return nullptr;

    // A pigment needing 3 pieces with none owned beats one needing 5 with 4 owned. When all are
    // unlocked the result is null, though the sale has been counted.
    PigmentDecorator* chosen = nullptr;
    for (const auto& pigment : Pigments) {
        if (pigment->IsUnlocked())
            continue;
        // Cheapest first, then the least advanced; the first in list order on a tie.
        if (chosen == nullptr || pigment->Pieces < chosen->Pieces ||
            (pigment->Pieces == chosen->Pieces && pigment->CurrentPieces < chosen->CurrentPieces))
            chosen = pigment.get();
    }
    if (chosen != nullptr)
        chosen->AddPiece();
    return chosen;
}

bool Decorators::IsAtLeastOnePigmentPieceUnlocked() const {
    return std::any_of(Pigments.begin(), Pigments.end(),
                       [](const auto& p) { return p->CurrentPieces > 0; });
}

// Differs from the piece test above for a pigment that needs 0 pieces: it is unlocked while owning
// none.
bool Decorators::IsAtLeastOnePigmentUnlocked() const {
    return std::any_of(Pigments.begin(), Pigments.end(),
                       [](const auto& p) { return p->IsUnlocked(); });
}

}  // namespace facet
