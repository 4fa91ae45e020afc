/*
 * Finds the interface roles of a component and remembers them both in a table per dynamic type and
 * as a mask on the component itself. UiKindsOf calls in here only when that mask is still zero, so
 * the casts in Classify are left to types the table does not hold yet.
 */
#include "engine/ui/ui_kinds.h"

#include <typeinfo>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace facet::engine {
namespace {

struct KnownType {
    const std::type_info* type;
    uint32_t kinds;
};

// The tests are independent because roles can overlap, as when a class derives from another listed
// one. The casts match subclasses too, so these share the roles of their base.
uint32_t Classify(const Component& c) {
    uint32_t kinds = 0;
    if (dynamic_cast<const RectTransform*>(&c) != nullptr)
        kinds |= ui_kind::kRectTransform;
    if (dynamic_cast<const Graphic*>(&c) != nullptr)
        kinds |= ui_kind::kGraphic;
    if (dynamic_cast<const Text*>(&c) != nullptr)
        kinds |= ui_kind::kText;
    if (dynamic_cast<const RectMask2D*>(&c) != nullptr)
        kinds |= ui_kind::kRectMask;
    if (dynamic_cast<const ScrollRect*>(&c) != nullptr)
        kinds |= ui_kind::kScrollRect;
    if (dynamic_cast<const CanvasGroup*>(&c) != nullptr)
        kinds |= ui_kind::kCanvasGroup;
    if (dynamic_cast<const LayoutGroup*>(&c) != nullptr)
        kinds |= ui_kind::kLayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c) != nullptr)
        kinds |= ui_kind::kContentSizeFitter;
    if (dynamic_cast<const LayoutElement*>(&c) != nullptr)
        kinds |= ui_kind::kLayoutElement;
    if (dynamic_cast<const Image*>(&c) != nullptr)
        kinds |= ui_kind::kImage;
    return kinds;
}

}  // namespace

// Must not run from a component's constructor: typeid would name the base class under
// construction, and its roles would stay stored.
uint32_t ClassifyUiKinds(const Component& component) {
    // Must match the bit in UiKindsOf, and no role may use it. It keeps the stored mask nonzero
    // for a component without roles; the returned value leaves it out.
    constexpr uint32_t kStored = 1u << 31;
    // Keyed by the address of the type's description: the same type always has the same
    // roles, so even a second description of one type only costs one more classification.
    static std::vector<KnownType> known;
    const std::type_info* type = &typeid(component);
    for (const KnownType& k : known) {
        if (k.type == type) {
            component.StoreKinds(k.kinds | kStored);
            return k.kinds;
        }
    }
    const uint32_t kinds = Classify(component);
    known.push_back({type, kinds});
    component.StoreKinds(kinds | kStored);
    return kinds;
}

}  // namespace facet::engine
