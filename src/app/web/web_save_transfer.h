#pragma once
// The settings panel's export and import of the save in the browser. Export hands the progress
// file over as JSON (`facet save export`'s) in a downloaded file; import opens the page's file
// picker, and the chosen file goes through `facet save import`'s checks: a bad one is refused
// with a note and changes nothing, a good one is written as the save and the page reloads to
// play it. `leaving` runs first then, so that the game's own save on leaving does not write the
// old record over the new.

#include <functional>

namespace facet::app {

void InstallWebSaveTransfer(std::function<void()> leaving);

}  // namespace facet::app
