#include "game/game_records.h"

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "drawing/drawing_context.h"
#include "economy/upgrades.h"
#include "game/scene_services.h"
#include "host/ads_manager.h"
#include "host/recive_android_msg_util.h"
#include "host/send_msg_android_util.h"
#include "progress/analytics_progress.h"
#include "progress/user_progress.h"

namespace facet {

void GameRecords::Reset() {
    // From the top of the folders down: what points into the scene first, the records it reads
    // after, the pens and pigments before the chapters they were read with.
    SendMsgAndroidUtil::ResetStatics();
    ReciveAndroidMsgUtil::ResetStatics();
    AdsManager::ResetInstance();
    SceneServices::Reset();
    DrawingContext::Reset();
    CatalogueSeams::Reset();
    Decorators::ResetInstance();
    Chapters::ResetInstance();
    Upgrades::ResetInstance();
    AnalyticsProgress::ResetInstance();
    UserProgress::ResetInstance();
}

}  // namespace facet
