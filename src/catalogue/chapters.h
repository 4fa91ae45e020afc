#pragma once
// The catalogue: every picture in the order of play, grouped into chapters. Built once from the
// game's own table and "Configs/chapters.config"; the only thing that changes afterwards is which
// pictures are sold.

#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/chapter.h"
#include "catalogue/picture_def.h"

namespace facet {

class Chapters {
  public:
    static constexpr const char* kConfigPath = "Configs/chapters.config";

    std::vector<std::unique_ptr<PictureDef>> AllPictures;
    std::vector<std::unique_ptr<Chapter>> AllChapters;

    // The catalogue, built on first access from the packaged configuration. Throws
    // `ConfigError` when the configuration is missing, malformed or leaves pictures without a
    // chapter.
    static Chapters& Instance();
    // Forgets the catalogue so that the next Instance() builds it again (tests).
    static void ResetInstance();

    // Builds the catalogue from the text of a chapters configuration (`fileName` names it in
    // messages). Same faults as Instance().
    explicit Chapters(std::string_view configText, std::string_view fileName = kConfigPath);

    // Nothing when `index` is outside the chapters.
    Chapter* GetChapterByIndex(int index) const;
    // The last picture is sold (only that one is looked at).
    bool AllPicsComplete() const;
    // The end of the unbroken run of sold pictures from the start; nothing when the first
    // picture is unsold.
    PictureDef* GetLastDrawnPicture() const;
    // The picture after the last drawn one (the first when nothing is drawn); a random one once
    // everything is drawn.
    PictureDef* GetNextPicture() const;
    // The picture after `last` (`last` itself at the end); a random one once everything is
    // drawn.
    PictureDef* GetNextPicture(PictureDef& last) const;
    // A picture from position 5 up to the last but one, uniformly, from the game's random source.
    PictureDef* GetRandomPicture() const;
    // The first picture of that name, ignoring case; nothing when there is none.
    PictureDef* GetPictureByName(std::string_view name) const;

  private:
    void ReadChapters(std::string_view configText, std::string_view fileName);
};

}  // namespace facet
