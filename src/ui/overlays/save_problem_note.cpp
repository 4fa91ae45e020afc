#include "ui/overlays/save_problem_note.h"

#include <cerrno>
#include <string>

#include "engine/scene/node.h"
#include "progress/record_saver.h"
#include "ui/common/text_keys.h"
#include "ui/overlays/system_message.h"

namespace facet {

std::string_view SaveProblemNote::TextKeyFor(int code) {
    switch (code) {
        case EROFS:
        case EACCES:
        case EPERM:
            return ui::text_keys::kSaveFailedReadOnly;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ui::text_keys::kSaveFailedDiskFull;
        default:
            return ui::text_keys::kSaveFailed;
    }
}

void SaveProblemNote::Update() {
    // Also logs, on this thread, what the saves off the frame reported.
    const RecordSaver::Health health = RecordSaver::Instance().Poll();
    if (!health.failing || health.failureStretches <= toldStretches_ || message == nullptr)
        return;
    if (message->node()->activeSelf() && !message->IsNoteVisible())
        return;  // told when the message up now has gone
    toldStretches_ = health.failureStretches;
    message->ShowNote(std::string(TextKeyFor(health.error.code)), {}, kNoteSeconds);
}

}  // namespace facet
