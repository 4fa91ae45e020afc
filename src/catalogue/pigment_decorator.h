#pragma once
// A pigment: a colour treatment for a finished picture that adds a random percentage to its
// price. It is assembled from pieces (owned pieces live in the player's record) or bought with
// crystals.

#include <cstdint>
#include <string>

namespace facet {

class PigmentDecorator {
  public:
    std::string Name;    // names its material, its icon "pigment_icons/" + Name and its keys
    int32_t Pieces = 0;  // needed to unlock
    int32_t CurrentPieces = 0;
    float PowerMin = 0.0f;  // percent
    float PowerMax = 0.0f;
    int32_t DiamondPrice = 0;           // crystals
    std::string TitleKey;               // "PIGMENT_" + Name with "_" for spaces, upper-cased
    std::string UnlockLocalisedString;  // title text followed by the text of "PIGMENT_WORD"
    std::string storeKey;               // "pigment_<Name>_pieces"

    PigmentDecorator(std::string name, int32_t pieces, float powerMin, float powerMax,
                     int32_t diamondPrice);

    void AddPiece();
    // All pieces at once (crystal unlock, the shop's bundle).
    void ForceUnlock();
    bool IsUnlocked() const { return CurrentPieces >= Pieces; }
};

}  // namespace facet
