#pragma once
// One chapter's collapsible grid of level cells on the chapters screen. Its layout element's
// preferred height is the grid's visible height: opening and closing tween it, and a tween
// stops affecting the grid as soon as another request changed the state.

#include <vector>

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class LayoutElement;
class Node;
}  // namespace facet::engine

namespace facet {

class Chapter;
class ChapterLevel;
class PictureDef;

class ChapterLevels : public engine::Component {
  public:
    enum class State { Opened = 0, Opening = 1, Closed = 2, Closing = 3 };

    static constexpr float kTweenSeconds = 0.2f;

    ChapterLevels() = default;
    ChapterLevels(const ChapterLevels&) = default;

    engine::Node* levelsScrollerContent = nullptr;  // "Viewport/Body": the cells
    engine::Image* hand = nullptr;                  // "Viewport/Body/Hand"
    engine::LayoutElement* layoutElement = nullptr;
    State state = State::Closed;

    void InitWithChapter(Chapter& chapter);
    void SetScrollerPosToPicture(const PictureDef& def);
    void Open();
    void Close();
    void OpenWithoutAnimation();
    void CloseWithoutAnimation();
    bool IsOpened() const;
    void ShowUnlockAnimation();

    float preferedHeight() const { return _preferedHeight; }
    const std::vector<ChapterLevel*>& levels() const { return _levels; }
    Chapter* chapter() const { return _chapter; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    float Height() const;
    void SetHeight(float h);
    void FindParts();

    Chapter* _chapter = nullptr;
    float _preferedHeight = 0.0f;
    std::vector<ChapterLevel*> _levels;
};

}  // namespace facet
