#pragma once
// Tells the player, in the system message, that progress is not being saved and why (the save
// folder is read-only, the disk is full, ...): once for each stretch of failing saves, since
// saving goes on trying at every save moment and the note would otherwise come at each one.
// After a save has worked again, a later failure is told again. A message already up (a
// purchase in progress, say) is let finish first.

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace facet {

class SystemMessage;

class SaveProblemNote : public engine::Component {
  public:
    static constexpr float kNoteSeconds = 6.0f;

    SaveProblemNote() = default;
    SaveProblemNote(const SaveProblemNote&) = default;

    SystemMessage* message = nullptr;

    // The text for a save that failed with the system's error number `code` (0: not a system
    // call's failure).
    static std::string_view TextKeyFor(int code);

  protected:
    void Update() override;

  private:
    uint64_t toldStretches_ = 0;
};

}  // namespace facet
