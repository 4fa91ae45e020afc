/*
 * Builds the catalogue in two passes and answers questions about progress through it. The
 * constructor first makes a picture for each row of the fixed table, then deals them out in order
 * to the chapters read from the configuration, giving each its game position and drawing time. The
 * lookups afterwards work from the pictures' sold flags and game positions, so they need no state
 * of their own.
 */
#include "catalogue/chapters.h"

#include <fmt/format.h>

#include "catalogue/catalogue_table.h"
#include "catalogue/config_error.h"
#include "catalogue/config_reader.h"
#include "engine/core/random.h"

namespace facet {

namespace {

std::unique_ptr<Chapters>& instance() {
    static std::unique_ptr<Chapters> catalogue;
    return catalogue;
}

}  // namespace

Chapters& Chapters::Instance() {
    auto& catalogue = instance();
    // When loading or building throws, the pointer is still empty, so a later call tries again
    // from the start.
    if (!catalogue) {
        const std::string text = ConfigReader::LoadPackaged(kConfigPath);
        catalogue = std::make_unique<Chapters>(text);
    }
    return *catalogue;
}

// Destroys the pictures and chapters as well: references and pointers taken from the old catalogue
// must not be used afterwards.
void Chapters::ResetInstance() {
    instance().reset();
}

Chapters::Chapters(std::string_view configText, std::string_view fileName) {
    for (const CatalogueRow& row : CatalogueTable()) {
        if (row.fullForm)
            AllPictures.push_back(std::make_unique<PictureDef>(row.name, row.width, row.type,
                                                               row.progressiveZK, row.drawOrder,
                                                               row.enableXYOffsets));
        else
            AllPictures.push_back(
                std::make_unique<PictureDef>(row.name, row.width, row.type, row.progressiveZK));
    }
    ReadChapters(configText, fileName);
}

void Chapters::ReadChapters(std::string_view configText, std::string_view fileName) {
    ConfigReader reader(std::string(fileName), configText, 0, "chapter_name");
    reader.RequireColumns({"levels_count", "max_draw_time"});
    const std::size_t count = AllPictures.size();
    std::size_t p = 0;
    // Stops once each picture has a chapter, so rows after that are neither read nor checked. A
    // row with an empty chapter name ends the reading too.
    while (p < count && reader.Next()) {
        const int levels = reader.Int("levels_count");
        const int maxDrawTime = reader.Int("max_draw_time");
        // An empty chapter would have no last picture to hand a pen out on, and a drawing time
        // of zero would leave nothing to size the picture by.
        if (levels < 1)
            reader.Fail("levels_count", "a chapter needs at least one picture");
        if (maxDrawTime < 1)
            reader.Fail("max_draw_time", "the drawing time must be at least one second");
        auto& chapter = AllChapters.emplace_back(
            std::make_unique<Chapter>(static_cast<int>(AllChapters.size())));
        std::size_t assigned = 0;
        for (int i = 0; i < levels; ++i) {
            PictureDef& pic = *AllPictures[p + assigned];
            pic.IndexInGame = static_cast<int32_t>(p + assigned);
            pic.MaxDrawingTime = maxDrawTime;
            // The chapter keeps a bare pointer. It stays valid because AllPictures holds the
            // pictures through unique_ptr and owns them.
            chapter->addPicture(&pic);
            ++assigned;
            // A chapter longer than the pictures left gets only those.
            if (p + assigned == count)
                break;
        }
        // With 309 pictures, p = 300 and levels = 20, only 9 are assigned and p becomes 309, which
        // ends the loop.
        p += assigned;
    }
    // Here p counts the pictures placed, so p + 1 is the first level left over, counted from 1:
    // 300 placed names level 301.
    if (p < count)
        throw ConfigError(fmt::format(
            "{}: the chapters hold {} pictures but the game has {}; pictures from level {} on "
            "would have no chapter",
            fileName, p, count, p + 1));
}

Chapter* Chapters::GetChapterByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(AllChapters.size()))
        return nullptr;
    return AllChapters[static_cast<std::size_t>(index)].get();
}

// Reads the last entry without a check, so the catalogue must hold at least one picture.
bool Chapters::AllPicsComplete() const {
    return AllPictures.back()->IsSold;
}

PictureDef* Chapters::GetLastDrawnPicture() const {
    PictureDef* last = nullptr;
    // Stops at the first gap: for sold, sold, unsold, sold the result is the second picture.
    for (const auto& pic : AllPictures) {
        if (!pic->IsSold)
            break;
        last = pic.get();
    }
    return last;
}

PictureDef* Chapters::GetNextPicture() const {
    if (AllPicsComplete())
        return GetRandomPicture();
    PictureDef* last = GetLastDrawnPicture();
    if (last == nullptr)
        return AllPictures.front().get();
    return GetNextPicture(*last);
}

PictureDef* Chapters::GetNextPicture(PictureDef& last) const {
    if (AllPicsComplete())
        return GetRandomPicture();
    const auto next = static_cast<std::size_t>(last.IndexInGame) + 1;
    // The sign needs its own test: a position of -1 would wrap round to 0 in the unsigned sum and
    // pass the size test.
    if (last.IndexInGame >= 0 && next < AllPictures.size())
        return AllPictures[next].get();
    return &last;
}

PictureDef* Chapters::GetRandomPicture() const {
    const int count = static_cast<int>(AllPictures.size());
    const int index = engine::Random::Global().Range(5, count - 1);
    return AllPictures[static_cast<std::size_t>(index)].get();
}

PictureDef* Chapters::GetPictureByName(std::string_view name) const {
    for (const auto& pic : AllPictures) {
        if (ConfigReader::SameName(pic->Name, name))
            return pic.get();
    }
    return nullptr;
}

}  // namespace facet
