/*
 * Keeps a list of nodes it does not own and reports whether PlayScreen::IsUp holds for one; an
 * empty list reports false.
 */
#include "game/blocking_panels.h"

#include <algorithm>

#include "game/play_screen.h"

namespace facet {

void BlockingPanels::Add(const engine::Node* node) {
    if (node != nullptr)
        nodes_.push_back(node);
}

bool BlockingPanels::AnyUp() const {
    return std::any_of(nodes_.begin(), nodes_.end(),
                       [](const engine::Node* node) { return PlayScreen::IsUp(node); });
}

}  // namespace facet
