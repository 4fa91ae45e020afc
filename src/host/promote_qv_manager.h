#pragma once
// The cross-promotion widget: the host hands it "icon address&text"; on a local network it
// downloads the icon, shows it with the text and starts the widget's animations in the variants
// chosen in the scene. The game itself never calls it.
//
// The icon is fetched with the engine's web download (http and https only, at most
// kIconMaxBytes, kIconTimeout) and decoded as a PNG or JPEG no larger than kIconMaxSide a side
// before anything is shown. A download that fails or does not decode shows nothing new: the
// widget stays as it was (hidden, or with the previous icon).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "host/promote_qv_parts.h"

namespace facet {

enum class BackModelType { VibrationModel = 0, StaticMobil = 1 };
enum class BorderModelType { WavesModel = 0, StaticMobil = 1 };
enum class IconModeType { BeatUpMobile = 0, MagnifyMobileMobile = 1, StaticMobile = 2 };
enum class ContentModelType {
    FadeFade_InModel = 0,
    ScrollBroadcastModel = 1,
    DisappearInModel = 2,
    StaticMobil = 3
};

class PromoteQVManager : public engine::Component {
  public:
    static constexpr std::size_t kIconMaxBytes = 2 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kIconTimeout{15000};
    static constexpr int kIconMaxSide = 2048;
    // The text shares a small line with the icon; longer text from the host is cut (at a
    // character's boundary) rather than laid out every frame at any length.
    static constexpr std::size_t kTextMaxBytes = 200;

    PromoteQVManager() = default;
    ~PromoteQVManager() override;
    PromoteQVManager(const PromoteQVManager&) = delete;

    // The widget that last received a message.
    static PromoteQVManager* Instances();

    // ---- set in the scene ----
    engine::Animator* BackModelsAnimation = nullptr;
    engine::Animator* BorderModelsAnimation = nullptr;
    engine::Animator* IconModelsAnimation = nullptr;
    engine::Animator* ContentModelsAnimation = nullptr;
    BackModelType mBackModel = BackModelType::VibrationModel;
    BorderModelType mBorderModel = BorderModelType::WavesModel;
    IconModeType mIconMode = IconModeType::BeatUpMobile;
    ContentModelType mContentModel = ContentModelType::FadeFade_InModel;
    bool BackModelSwitch = true;
    bool BorderModelSwitch = true;
    bool IconModeSwitch = true;
    bool ContentModelSwitch = true;
    PromoIcon* IconImg = nullptr;
    PromoText* ContentText = nullptr;

    // ---- state ----
    std::string IconDownLoadUrl;
    std::string loadingIconPathName = "icon.jpg";
    std::filesystem::path File;
    engine::TexturePtr texture2D;

    // The host's entry point: "icon address&text" (further parts are ignored). A message
    // without "&" is ignored.
    void ParsingCallback(std::string_view message);
    void InItGame(const std::string& iconUrl, const std::string& context);
    // True only on a local area network (not on mobile data, not offline).
    bool IsNetWork() const;
    void DownLoadImage(const std::string& url, const std::string& context);
    void OpenDistributionAnimation();
    // A tap on the widget: does nothing.
    void OpenAppUrl() {}
    // Writes `bytes` to File, replacing it. False (logged) when that failed.
    bool CreatFile(std::span<const uint8_t> bytes) const;

    // The folder File lives in: the persistent data folder.
    static std::filesystem::path RootFolder();

    bool IsDownloading() const;
    const std::map<int, BackModelType>& backModelList() const { return _backModelList; }
    const std::map<int, IconModeType>& iconModeList() const { return _iconModeList; }

  protected:
    void OnDestroy() override;

  private:
    engine::Routine DownFile(std::string url, std::string context);
    void FillTables();
    void ShowIcon(engine::TexturePtr texture, const std::string& context);

    std::map<int, BackModelType> _backModelList;
    std::map<int, BorderModelType> _borderModelList;
    std::map<int, IconModeType> _iconModeList;
    std::map<int, ContentModelType> _contentModelList;
    engine::RoutineHandle download_;
};

}  // namespace facet
