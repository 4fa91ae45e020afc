/*
 * Fills a catalogue entry and ties its sold state to the player's record. The shorter constructors
 * all delegate to the full one, so the record lookup and icon path exist once.
 */
#include "catalogue/picture_def.h"

#include "engine/device/folders.h"
#include "progress/user_progress.h"

namespace facet {

// `IsSold` reads the parameter `name` before it is moved into `Name`, and `IconPath` reads `Name`
// afterwards. Members initialise in declaration order, so the header must keep `IsSold` before
// `Name` and `Name` before `IconPath`.
PictureDef::PictureDef(std::string name, int32_t width, std::string type, float progressiveZK,
                       DrawOrder firstTimeDrawOrder, bool enableXYOffsets)
    : IsSold(UserProgress::Instance().getSoldCount(name) > 0),
      Name(std::move(name)),
      Type(std::move(type)),
      ProgressiveZK(progressiveZK),
      TargetWidth(static_cast<float>(width)),
      FirstTimeDrawOrder(firstTimeDrawOrder),
      EnableXYOffsets(enableXYOffsets),
      IconPath((engine::Folders::PersistentData() / (Name + ".png")).string()) {}

PictureDef::PictureDef(std::string name, int32_t width, std::string type, float progressiveZK)
    : PictureDef(std::move(name), width, std::move(type), progressiveZK, DrawOrder::ClosestToPoint,
                 true) {}

PictureDef::PictureDef(std::string name, int32_t width, std::string type,
                       DrawOrder firstTimeDrawOrder)
    : PictureDef(std::move(name), width, std::move(type), -1.0f, firstTimeDrawOrder, true) {}

PictureDef::PictureDef(std::string name, int32_t width, std::string type)
    : PictureDef(std::move(name), width, std::move(type), -1.0f, DrawOrder::ClosestToPoint, true) {}

void PictureDef::Sold() {
    UserProgress::Instance().incrementSoldCount(Name);
    // Keeps the flag in step with the record, which is consulted only at construction.
    IsSold = true;
}

}  // namespace facet
