#pragma once
// Rules of the chapters screen that need no scene: which level may be played, how tall a
// chapter's grid opens, how far the list scrolls for a chapter, which chapter is the player's,
// and which picture the screen opens at.

#include <cstdint>

namespace facet {

class Chapter;
class Chapters;
class PictureDef;

namespace chapter_rules {

inline constexpr float kShortGridHeight = 410.0f;
inline constexpr float kTallGridHeight = 620.0f;
// Chapters with at least this many pictures get the tall grid.
inline constexpr int32_t kTallGridPictures = 7;

float OpenHeight(const Chapter& chapter);
// The list's local y that shows `chapterIndex` with the previous chapter's header above it.
float ScrollYForChapter(int32_t chapterIndex, float headerHeight, float spacing);
// The picture before `def` in the game is unsold (the first picture never waits).
bool IsWaiting(const Chapters& chapters, const PictureDef& def);
// Whether tapping the level starts it.
bool IsPlayable(const Chapters& chapters, const PictureDef& def, bool unlockAll);
// The chapter the player is in: that of the last drawn picture once everything is sold, else
// that of the next picture.
const Chapter* CurrentChapter(const Chapters& chapters);
// The picture the screen opens at: the last drawn one, or the next one when its chapter is done
// and is not the last chapter. Null when nothing is sold.
PictureDef* PictureToShow(const Chapters& chapters);
bool IsLastChapter(const Chapters& chapters, const Chapter& chapter);

}  // namespace chapter_rules
}  // namespace facet
