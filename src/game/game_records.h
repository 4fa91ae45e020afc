#pragma once
// The one owner of the game's process-wide state: the player's and the analytics records, the
// upgrades, the catalogue of pictures, pens and pigments, the advert manager, the seams the
// scene fills for lower folders and the host bridge's statics. Each keeps its own Instance();
// this says which they are and forgets them all at once, so that a new game in the same process
// (a test, a headless run, a reset of the data) starts from the data folder as a fresh start would.

namespace facet {

class GameRecords {
  public:
    // Forgets every record and seam: the next Instance() of each loads it again. Waits for any
    // save still on its way, so nothing of a forgotten record is written later.
    static void Reset();
};

}  // namespace facet
