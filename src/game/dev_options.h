#pragma once
// Switches for whoever develops the game and its pictures, handed to the controller when the
// scene is built (from `facet --dev ...`); all off for players.

namespace facet {

struct DevOptions {
    // Pictures are read from "<data folder>/../picfiles/<type>/<name>.txt", the form the
    // picture tools write, instead of the packaged binary pictures.
    bool loadPicturesFromTextFiles = false;
    // Every picture of the chapters screen is shown and can be opened, sold or not.
    bool unlockAllLevels = false;
};

}  // namespace facet
