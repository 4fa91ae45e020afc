/*
 * Takes a promotion message apart, downloads the icon it names and shows icon and text together.
 * ParsingCallback splits the message; InItGame checks the network, fills the pattern tables and
 * limits the text; DownLoadImage starts the DownFile routine, which waits across frames, checks
 * the result and ends in ShowIcon. The widget's look does not change before ShowIcon, so a failure
 * on the way leaves the previous content in place. OpenDistributionAnimation reads the pattern
 * tables, which is why they are filled before the download starts. CreatFile is separate from this
 * path and writes to the path held in File.
 */
#include "host/promote_qv_manager.h"

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/device/network_reachability.h"
#include "engine/device/web_request.h"
#include "engine/render/jpeg.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace facet {
namespace {

using engine::Log;

PromoteQVManager* gInstances = nullptr;

// Sets prefix + k to (variant of k == chosen) for every pattern k of the table.
template <typename Variant>
void SetPatternBools(engine::Animator& animator, const std::string& prefix,
                     const std::map<int, Variant>& table, Variant chosen) {
    // Writes the false values too, so a variant chosen earlier is switched off. With
    // MagnifyMobileMobile chosen, "Icon-Pattern_2" becomes true and patterns 1 and 3 become false.
    for (const auto& [pattern, variant] : table)
        animator.SetBool(prefix + std::to_string(pattern), variant == chosen);
}

}  // namespace

PromoteQVManager::~PromoteQVManager() {
    // Another widget may have received a message since; its registration must stay.
    if (gInstances == this)
        gInstances = nullptr;
}

PromoteQVManager* PromoteQVManager::Instances() {
    return gInstances;
}

void PromoteQVManager::OnDestroy() {
    if (gInstances == this)
        gInstances = nullptr;
}

void PromoteQVManager::ParsingCallback(std::string_view message) {
    const std::size_t first = message.find('&');
    if (first == std::string_view::npos)
        return;
    const std::size_t second = message.find('&', first + 1);
    // The text runs up to the second '&' or to the end: "a&b&c" gives icon "a" and text "b", while
    // "a&" gives an empty text.
    const std::string_view text = message.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    InItGame(std::string(message.substr(0, first)), std::string(text));
}

namespace {

// `text` cut to at most `maxBytes`, never inside a UTF-8 sequence.
std::string CutToBytes(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a character's
    // first byte. With a limit of 200 and a three-byte character starting at byte 199, text[200]
    // is a continuation byte and the result has 199 bytes. Reading text[end] is in range because
    // the text is longer than maxBytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    text.resize(end);
    return text;
}

}  // namespace

void PromoteQVManager::InItGame(const std::string& iconUrl, const std::string& context) {
    // Set before the network test, so Instances() returns this widget even when the message is
    // then dropped.
    gInstances = this;
    if (!IsNetWork()) {
        Log::Info("没有网络");
        return;
    }
    FillTables();
    if (context.size() > kTextMaxBytes)
        Log::Info("Cross-promotion text of {} bytes cut to {}", context.size(), kTextMaxBytes);
    DownLoadImage(iconUrl, CutToBytes(context, kTextMaxBytes));
}

bool PromoteQVManager::IsNetWork() const {
    if (engine::Network::Reachability() == engine::NetworkReachability::ViaLocalAreaNetwork)
        return true;
    Log::Info("No Network");
    return false;
}

// Fills only empty tables, so a second message finds them unchanged. The keys are the numbers that
// end the animator parameter names.
void PromoteQVManager::FillTables() {
    if (_backModelList.empty())
        _backModelList = {{1, BackModelType::VibrationModel}, {2, BackModelType::StaticMobil}};
    if (_borderModelList.empty())
        _borderModelList = {{1, BorderModelType::WavesModel}, {2, BorderModelType::StaticMobil}};
    if (_iconModeList.empty())
        _iconModeList = {{1, IconModeType::BeatUpMobile},
                         {2, IconModeType::MagnifyMobileMobile},
                         {3, IconModeType::StaticMobile}};
    if (_contentModelList.empty())
        _contentModelList = {{1, ContentModelType::FadeFade_InModel},
                             {2, ContentModelType::ScrollBroadcastModel},
                             {3, ContentModelType::DisappearInModel},
                             {4, ContentModelType::StaticMobil}};
}

std::filesystem::path PromoteQVManager::RootFolder() {
    return engine::Folders::PersistentData();
}

void PromoteQVManager::DownLoadImage(const std::string& url, const std::string& context) {
    // Only records the path; the download itself stays in memory.
    File = RootFolder() / loadingIconPathName;
    Log::Info("{}", File.string());
    IconDownLoadUrl = url;
    // The newest message wins: an older download still on its way must not replace its icon.
    StopRoutine(download_);
    download_ = StartRoutine(DownFile(url, context));
}

bool PromoteQVManager::IsDownloading() const {
    return IsRoutineRunning(download_);
}

// Both strings are taken by value because the routine runs on over later frames, after the
// caller's arguments may be gone.
engine::Routine PromoteQVManager::DownFile(std::string url, std::string context) {
    engine::WebRequestLimits limits;
    limits.maxBytes = kIconMaxBytes;
    limits.timeout = kIconTimeout;
    const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, limits);
    // Gives control back once a frame, so the game keeps running during the download.
    while (!request->IsDone())
        co_await engine::NextFrame{};

    const engine::WebResponse& response = request->Response();
    if (!response.ok) {
        Log::Error("promotion icon not shown: {}", response.error);
        co_return;
    }
    auto texture = std::make_shared<engine::Texture>();
    const engine::PngResult decoded = engine::DecodeImage(response.bytes, *texture);
    if (!decoded) {
        Log::Error("promotion icon from {} not shown: {}", url, decoded.error);
        co_return;
    }
    // The byte limit does not bound the picture's dimensions, since a small compressed file can
    // decode to a very large image. A side of exactly kIconMaxSide passes.
    if (texture->width() > kIconMaxSide || texture->height() > kIconMaxSide) {
        Log::Error("promotion icon from {} not shown: {}x{} pixels is larger than {} a side", url,
                   texture->width(), texture->height(), kIconMaxSide);
        co_return;
    }
    ShowIcon(std::move(texture), context);
}

void PromoteQVManager::ShowIcon(engine::TexturePtr texture, const std::string& context) {
    texture2D = std::move(texture);
    // The icon and the text element are each optional; a missing one is skipped and the rest is
    // still shown.
    if (IconImg)
        IconImg->SetSprite(engine::Sprite::FromTexture(texture2D, engine::Vec2{0.0f, 0.0f}));
    if (ContentText)
        ContentText->SetText(context);
    OpenDistributionAnimation();
    Log::Info("加载完成");
}

void PromoteQVManager::OpenDistributionAnimation() {
    // The first child is switched on whatever the four animation switches say.
    if (node() && node()->childCount() > 0)
        node()->GetChild(0)->SetActive(true);

    // Handles one animator: a null one is skipped, one whose switch is off is disabled, and
    // otherwise its parameters are set.
    const auto group = [](engine::Animator* animator, bool on, auto&& setParameters) {
        if (!animator)
            return;
        if (on)
            setParameters(*animator);
        else
            animator->SetEnabled(false);
    };
    group(BackModelsAnimation, BackModelSwitch, [this](engine::Animator& a) {
        SetPatternBools(a, "PromoteQV-Pattern_", _backModelList, mBackModel);
    });
    group(BorderModelsAnimation, BorderModelSwitch, [this](engine::Animator& a) {
        // The border has a single parameter, true for WavesModel and false for StaticMobil, so its
        // table is not used here.
        a.SetBool("Circle-Pattern_1", mBorderModel == BorderModelType::WavesModel);
    });
    group(IconModelsAnimation, IconModeSwitch, [this](engine::Animator& a) {
        SetPatternBools(a, "Icon-Pattern_", _iconModeList, mIconMode);
    });
    group(ContentModelsAnimation, ContentModelSwitch, [this](engine::Animator& a) {
        SetPatternBools(a, "Content-Pattern_", _contentModelList, mContentModel);
    });
}

bool PromoteQVManager::CreatFile(std::span<const uint8_t> bytes) const {
    if (File.empty()) {
        Log::Error("promotion icon: no file chosen yet, nothing written");
        return false;
    }
    std::ofstream out(File, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test after it catches a failed open,
    // write or flush.
    out.close();
    if (!out) {
        Log::Error("promotion icon: could not write {}", File.string());
        return false;
    }
    return true;
}

}  // namespace facet
