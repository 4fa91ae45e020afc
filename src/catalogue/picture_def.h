#pragma once
// One catalogue entry: which picture resource to load, how wide to make it, the chapter it
// belongs to and whether the player has sold it.

#include <cstdint>
#include <string>

#include "catalogue/draw_order.h"

namespace facet {

class Chapter;

class PictureDef {
  public:
    facet::Chapter* Chapter = nullptr;  // set when the chapters are read
    int32_t IndexInChapter = 0;
    int32_t IndexInGame = 0;     // position in the catalogue, set when the chapters are read
    int32_t MaxDrawingTime = 0;  // seconds, the chapter's time
    bool IsSold = false;
    int32_t UnlockAtLevel = 0;    // carried for completeness, never used
    std::string Name;             // the picture resource is "pics/" + Name
    std::string Type;             // folder of the development text file
    float ProgressiveZK = -1.0f;  // above 0: progressive depth with this factor; -1: off
    float Scale = 0.0f;           // carried for completeness, never used
    float TargetWidth = 0.0f;     // world units
    DrawOrder FirstTimeDrawOrder = DrawOrder::ClosestToPoint;
    bool EnableXYOffsets = true;
    std::string IconPath;  // persistent data folder / Name + ".png"

    PictureDef(std::string name, int32_t width, std::string type, float progressiveZK,
               DrawOrder firstTimeDrawOrder, bool enableXYOffsets);
    PictureDef(std::string name, int32_t width, std::string type, float progressiveZK);
    PictureDef(std::string name, int32_t width, std::string type, DrawOrder firstTimeDrawOrder);
    PictureDef(std::string name, int32_t width, std::string type);

    // One more sale of this picture in the player's record (saved later by others).
    void Sold();
};

}  // namespace facet
