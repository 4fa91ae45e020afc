#pragma once
// The sell screen. When the picture being drawn is complete it turns the picture to the front,
// shows a rating word for the drawing time, plays the completion sweep and then the sell
// interface with the price. A sale (plain, or doubled after a watched video) credits the money,
// marks the entry sold, saves its icon, throws the triangles off and runs the reward chain: a new
// pen at a chapter's end, otherwise perhaps a pigment piece, then the next picture or the
// chapter's completion. Once the player owns a pigment piece the sell interface also shows the
// strip of pigments that recolour the picture and raise its price.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace facet {

namespace engine {
class Animator;
class LocalizedLabel;
class Node;
class RectTransform;
class Text;
}  // namespace engine

class PictureDef;
class PigmentDecorator;
class PigmentIcon;
class PolyPicture;

class SellPicture : public engine::Component {
  public:
    SellPicture() = default;
    SellPicture(const SellPicture&) = delete;

    float _startPrice = 0.0f;
    float _currentPrice = 0.0f;
    engine::Text* amazingText = nullptr;  // carries an animator with the state "amazing"
    engine::Node* DoubleSell = nullptr;
    engine::Node* DoubleSellDisabled = nullptr;
    engine::LocalizedLabel* SellPrice = nullptr;  // parameter "price"
    engine::Node* AllPigments = nullptr;          // holds the template icon "Pigment"
    engine::RectTransform* PigmentsScroll = nullptr;
    engine::RectTransform* SellUI = nullptr;
    engine::RectTransform* AllButtons = nullptr;
    engine::Node* TutorialHand = nullptr;
    engine::Node* CrystalsAndCoins = nullptr;
    engine::Animator* animator = nullptr;  // "show_sell_ui", "hide_sell_ui"
    std::vector<PigmentIcon*> pigmentIcons;
    std::map<std::string, float> pigmentsPowers;
    float MinCompleteAnimationTime = 0.5f;
    float MaxCompleteAnimationTime = 1.0f;
    float CompleteAnimationTimeK = 100.0f;
    float CompleteAnimationTriangleK = 0.1f;
    float ShowSellUIDelay = 1.0f;
    bool AllowTouchRotation = true;
    float SlideTime = 0.3f;
    std::vector<engine::MaterialPtr> PigmentMaterials;
    PigmentDecorator* _usedPigment = nullptr;

    static constexpr float kRotationSeconds = 1.0f;
    static constexpr float kSaleRotationSeconds = 0.5f;
    static constexpr engine::Vec2 kButtonsWithStrip{0.0f, -48.0f};
    static constexpr engine::Vec2 kButtonsWithoutStrip{0.0f, 30.0f};

    void Show(PolyPicture& pic);
    void ShowSellUI();
    void ShowAmazing(std::string_view text);
    void OnSellPicture();
    void OnDoubleSellPicture();
    void Hide();

    engine::Routine PictureCompleteAnimation();
    engine::Routine DoSellPicture(float price, engine::RectTransform* effectObject);
    void ShowRewardScreenAndNextPicture();
    void StartDrawNextPicture(PictureDef& def);

    // PNG files from the icon camera's render target; false (logged) when nothing was written.
    // The icon is read now and written by engine::PngFileWriter: true once it is on its way.
    bool SaveCurrentPictureIcon(const std::string& path);
    bool SaveSharePicture(PolyPicture* pic, const std::string& path, float heightOffsetK,
                          float reduceSizeK);

    // The pigment strip.
    void SortPigments();
    void ChoosePigmentsPowers();
    void ApplyPigment(PigmentDecorator* pigment);

    // The entry being sold, kept from the start of the sale for the reward chain.
    PictureDef* soldEntry() const { return soldEntry_; }
    bool saleRunning() const { return saleRunning_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildPigmentStrip();
    void ApplyPigmentMaterials(const PigmentDecorator& pigment, PolyPicture& picture);
    void PulsePrice();
    void SetPriceText();
    PolyPicture* CurrentPicture() const;
    engine::Routine TurnToFront(PolyPicture* picture, float seconds);
    void PresentUnlockInTools(const std::function<void()>& present, PictureDef* entry);

    PictureDef* soldEntry_ = nullptr;
    bool saleRunning_ = false;  // from the first tap of a sale until the screen opens again
    bool started_ = false;
};

}  // namespace facet
