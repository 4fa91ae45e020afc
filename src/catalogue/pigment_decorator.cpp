/*
 * Derives a pigment's keys from its name and tracks its owned pieces. The count is loaded from the
 * player's record once; both changing methods then update the field and write it back.
 */
#include "catalogue/pigment_decorator.h"

#include <cctype>

#include "catalogue/catalogue_seams.h"
#include "progress/saturating.h"
#include "progress/user_progress.h"

namespace facet {

namespace {

// "Rose Gold" becomes "PIGMENT_ROSE_GOLD", while the storage key keeps the name's case and space.
// The cast matters because `toupper` is undefined for negative char values.
std::string TitleKeyOf(const std::string& name) {
    std::string key = "PIGMENT_";
    for (const char c : name)
        key.push_back(c == ' ' ? '_'
                               : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return key;
}

}  // namespace

PigmentDecorator::PigmentDecorator(std::string name, int32_t pieces, float powerMin, float powerMax,
                                   int32_t diamondPrice)
    : Name(std::move(name)),
      Pieces(pieces),
      PowerMin(powerMin),
      PowerMax(powerMax),
      DiamondPrice(diamondPrice),
      TitleKey(TitleKeyOf(Name)),
      UnlockLocalisedString(CatalogueSeams::Translate(TitleKey) +
                            CatalogueSeams::Translate("PIGMENT_WORD")),
      storeKey("pigment_" + Name + "_pieces") {
    CurrentPieces = UserProgress::Instance().getIntForKey(storeKey);
}

void PigmentDecorator::AddPiece() {
    CurrentPieces = SaturatingAdd(CurrentPieces, 1);
    UserProgress::Instance().setIntForKey(storeKey, CurrentPieces);
}

void PigmentDecorator::ForceUnlock() {
    // Assigns rather than adds, so pieces already owned are absorbed into the total.
    CurrentPieces = Pieces;
    UserProgress::Instance().setIntForKey(storeKey, CurrentPieces);
}

}  // namespace facet
