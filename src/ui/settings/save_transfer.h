#pragma once
// Moving the player's save out of the game and back in from the settings panel, where the
// platform offers it: in the browser a downloaded file and a file picker. The desktop leaves it
// empty (its players have `facet save export|import`), and the panel shows no buttons then.

#include <functional>

namespace facet {

struct SaveTransfer {
    std::function<void()> exportSave;  // hands the save over as a file
    std::function<void()> importSave;  // asks for a file; a bad one is refused and changes nothing

    bool available() const { return exportSave && importSave; }
    static SaveTransfer& Current();
};

}  // namespace facet
