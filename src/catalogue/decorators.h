#pragma once
// The pen types and pigments, read from "Configs/pens.config" and "Configs/pigment.config", with
// the pen in use and the rule that hands out pigment pieces. The player's state of each item
// lives in the player's record.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/pen_decorator.h"
#include "catalogue/pigment_decorator.h"

namespace facet {

class Chapters;

class Decorators {
  public:
    static constexpr const char* kPensPath = "Configs/pens.config";
    static constexpr const char* kPigmentsPath = "Configs/pigment.config";

    std::vector<std::unique_ptr<PenDecorator>> Pens;
    std::vector<std::unique_ptr<PigmentDecorator>> Pigments;
    PigmentDecorator NoPigment{"no_pigment", 0, 0.0f, 0.0f, 0};  // the sell screen's "none"
    int32_t PigmentPiecePerLevel = 0;    // qualifying sales between two pieces
    int32_t FirstPigmentPieceLevel = 0;  // level number of the first piece

    // Built on first access from the packaged configurations and the catalogue's chapters.
    // Throws `ConfigError` when a configuration is missing or malformed.
    static Decorators& Instance();
    // Forgets the catalogue so that the next Instance() builds it again (tests).
    static void ResetInstance();

    // Builds from configuration texts; the pens after the first unlock at the ends of the
    // chapters of `chapters`. Same faults as Instance().
    Decorators(std::string_view pensText, std::string_view pigmentsText, const Chapters& chapters);

    // The pen in use, from the player's record (a stored position past the list is reset to 0).
    PenDecorator* CurrentPen();
    // Remembers `pen` as the pen in use; a pen that is not in the list is ignored.
    void CurrentPen(PenDecorator* pen);

    // The pen after `current`; `current` itself at the end or when it is not in the list.
    PenDecorator* GetNextPen(PenDecorator* current) const;
    // Its position, or 0 when it is not in the list.
    int GetPenIndex(const PenDecorator* pen) const;
    // The first pigment of that name, ignoring case; nothing when there is none.
    PigmentDecorator* getPigmentByName(std::string_view name) const;
    // The first pen still locked whose unlock level is the current level number.
    PenDecorator* GetPenToUnlock() const;
    // After a qualifying sale: counts it and, every `PigmentPiecePerLevel` sales from level
    // `FirstPigmentPieceLevel` on, gives a piece to the cheapest locked pigment (the least
    // advanced among equally cheap ones). Returns that pigment, or nothing.
    PigmentDecorator* UnlockPigmentPieceIfNeeded();
    bool IsAtLeastOnePigmentPieceUnlocked() const;
    bool IsAtLeastOnePigmentUnlocked() const;

  private:
    void ReadPens(std::string_view text);
    void TakeUnlockLevelsFromChapters(const Chapters& chapters);
    void ReadPigments(std::string_view text);

    PenDecorator* _currentPen = nullptr;
};

}  // namespace facet
