/*
 * Holds the single SaveTransfer, built on first use, that all callers share.
 */
#include "ui/settings/save_transfer.h"

namespace facet {

SaveTransfer& SaveTransfer::Current() {
    static SaveTransfer transfer;
    return transfer;
}

}  // namespace facet
