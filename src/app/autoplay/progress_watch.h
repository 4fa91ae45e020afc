#pragma once
// What `facet autoplay` reports beside the sales: it compares the player's record and the
// catalogue with how they stood at the last look and names what changed (a pen unlocked or
// taken, pigment pieces, a whole pigment, crystals, the bundle). The runner sees a chapter
// completed with the sale that completes it.

#include <map>
#include <string>
#include <vector>

namespace facet::app {

class ProgressWatch {
  public:
    struct Totals {
        int pensUnlocked = 0;
        int pens = 0;
        std::string currentPen;
        int pigmentsUnlocked = 0;
        int pigments = 0;
        int pigmentPieces = 0;  // pieces held, whole pigments included
        int crystals = 0;
        bool bundle = false;
        int chaptersCompleted = 0;
    };

    // Takes the first look (nothing is reported for what was there already).
    ProgressWatch();

    // What changed since the last look, as short phrases ("pen brush unlocked").
    std::vector<std::string> Changes();
    Totals totals() const { return Look(); }

  private:
    struct State {
        std::map<std::string, bool> pens;  // unlocked, by icon name
        std::string currentPen;
        std::map<std::string, int> pieces;  // by pigment name
        std::map<std::string, int> needed;
        int crystals = 0;
        bool bundle = false;
        std::vector<bool> chapters;  // completed, by index
    };
    static State Read();
    Totals Look() const;

    State last_;
};

}  // namespace facet::app
