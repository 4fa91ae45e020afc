#pragma once
// The pens tab of the tools panel: pages of pen icons on a strip that glides sideways, a row of
// page dots, swipe paging, and the texts about the next pen to unlock.

#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/component.h"

namespace facet::engine {
class Image;
class LocalizedLabel;
class Node;
class Text;
}  // namespace facet::engine

namespace facet {

class PenDecorator;
class PenIcon;

class PensTab : public engine::Component {
  public:
    PensTab() = default;
    PensTab(const PensTab&) = default;

    engine::LocalizedLabel* newItemInfo = nullptr;
    engine::LocalizedLabel* newItemValue = nullptr;
    engine::Text* pensCount = nullptr;
    engine::Node* PensPages = nullptr;  // child "Page" (child "Pen" with a PenIcon)
    engine::Node* Pager = nullptr;      // child "Page": the dot
    std::vector<engine::Node*> allPages;
    std::vector<engine::Image*> allPagesPagers;
    std::vector<PenIcon*> allPens;
    int currentPageNum = 0;
    engine::Node* goToPage = nullptr;
    int pageSize = 10;
    engine::Node* currentPenEffect = nullptr;
    engine::Vec3 beginDragScrollerPos;
    float beginDrawTime = 0.0f;

    void UpdatePensInfo();
    void ShowPensPage(int num, bool animation);
    void ShowPensPage(const PenDecorator& pen, bool animation);
    void OnBeginDrag();
    void OnEndDrag();
    engine::Node* GetPenNode(const PenDecorator* pen) const;
    engine::Node* ShowPenUnlock(const PenDecorator& pen);

    int pageCount() const { return static_cast<int>(allPages.size()); }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void SetStripX(float x);

    // Set once the tab has been built. A showing before that (while the scene is still being
    // made) has nothing to refresh, and must not read the catalogue before the first picture
    // has given the level that decides which pens are unlocked.
    bool built_ = false;
};

}  // namespace facet
