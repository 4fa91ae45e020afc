/*
 * Runs the promotion widget against a local HTTP server, with fake icon and text targets that
 * record what it shows. Most tests pass a "url&text" message to ParsingCallback, let AwaitDownload
 * step the world until the download ends, and then look at the fakes, the animators, the log or
 * the server's request count. The fixture replaces the persistent data folder and the list of
 * network interfaces through static engine calls, so its destructor has to undo both for the tests
 * that follow.
 */
#include "host/promote_qv_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/folders.h"
#include "engine/device/network_reachability.h"
#include "engine/render/png.h"
#include "engine/scene/world.h"
#include "host/desktop_host.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace facet::test {
namespace {

using engine::NetworkInterface;

class FakeIcon : public PromoIcon {
  public:
    void SetSprite(engine::SpritePtr s) override { sprite = std::move(s); }
    engine::SpritePtr sprite;
};

class FakeText : public PromoText {
  public:
    // Keeps its own copy of the characters, because the view is only sure to be valid during the
    // call and the tests read the text later.
    void SetText(std::string_view t) override { text = t; }
    std::string text;
};

std::string ReadData(const std::string& name) {
    std::ifstream in(std::filesystem::path(FACET_TEST_DATA_DIR) / "host" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only one pixel high, so it is cheap to encode and serve, while its width of 4096 is what gets it
// refused as an icon.
std::string OversizedPng() {
    const std::vector<uint8_t> bytes = engine::EncodePng(engine::Texture(4096, 1));
    return {bytes.begin(), bytes.end()};
}

const NetworkInterface kLoopback{"lo", true, true, true, true};
const NetworkInterface kEthernet{"eth0", true, true, false, true};
// Differs from kEthernet in its name alone, so a test in which one counts as a network and the
// other does not shows that the name decides.
const NetworkInterface kMobile{"wwan0", true, true, false, true};

class PromoteQVTest : public testing::Test {
  protected:
    PromoteQVTest() {
        engine::Folders::OverridePersistentData(data.path());
        // The default for every test is a usable network; tests about missing networks replace the
        // list before they send a message.
        SetInterfaces({kLoopback, kEthernet});
        Node* root = world.CreateNode("PromoteQV");
        content = root->CreateChild("Content");
        // Starts hidden, so that Shown() turning true proves the widget itself switched the
        // content on.
        content->SetActive(false);
        widget = root->AddComponent<PromoteQVManager>();
        back = content->CreateChild("Back")->AddComponent<engine::Animator>();
        border = content->CreateChild("Border")->AddComponent<engine::Animator>();
        iconAnim = content->CreateChild("Icon")->AddComponent<engine::Animator>();
        textAnim = content->CreateChild("Text")->AddComponent<engine::Animator>();
        widget->BackModelsAnimation = back;
        widget->BorderModelsAnimation = border;
        widget->IconModelsAnimation = iconAnim;
        widget->ContentModelsAnimation = textAnim;
        widget->IconImg = &icon;
        widget->ContentText = &text;
    }
    ~PromoteQVTest() override {
        engine::Network::SetInterfaceSource({});
        engine::Folders::OverridePersistentData(std::nullopt);
    }
    static void SetInterfaces(std::vector<NetworkInterface> interfaces) {
        // The lambda holds its own copy of the list, since the engine may call it long after the
        // argument is gone.
        engine::Network::SetInterfaceSource([interfaces] { return interfaces; });
    }
    // Runs frames until the widget's download ended (at most ten seconds of wall time).
    void AwaitDownload() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (widget->IsDownloading() && std::chrono::steady_clock::now() < limit) {
            // Each pass simulates a sixtieth of a second but sleeps only about 2 ms, so simulated
            // time runs ahead of the clock that sets the limit.
            world.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks, so
        // a timeout may be followed by further failures.
        ASSERT_FALSE(widget->IsDownloading()) << "the download did not end";
    }
    bool Shown() const { return content->activeSelf(); }

    using Node = engine::Node;
    TempDir data;
    engine::World world;
    Node* content = nullptr;
    PromoteQVManager* widget = nullptr;
    engine::Animator* back = nullptr;
    engine::Animator* border = nullptr;
    engine::Animator* iconAnim = nullptr;
    engine::Animator* textAnim = nullptr;
    FakeIcon icon;
    FakeText text;
    // Being the last member, it is built after the widget and stopped before the world is
    // destroyed. A path not in this table, such as "/missing.png", is answered with 404.
    LocalHttpServer server{{
        {"/icon.png", {"200 OK", ReadData("icon.png")}},
        {"/icon.jpg", {"200 OK", ReadData("icon.jpg")}},
        {"/page", {"200 OK", "<html>not an image</html>"}},
        {"/huge.png", {"200 OK", OversizedPng()}},
    }};
};

TEST_F(PromoteQVTest, AMessageDownloadsTheIconAndShowsItWithTheText) {
    ASSERT_TRUE(server.Running());
    LogCapture log;
    // The "&" signs split this into three parts: the address, the text shown and a rest that must
    // not reach the text.
    widget->ParsingCallback(server.Url("/icon.png") + "&Paint more!&ignored third part");
    AwaitDownload();
    EXPECT_EQ(PromoteQVManager::Instances(), widget);
    EXPECT_EQ(widget->IconDownLoadUrl, server.Url("/icon.png"));
    // The file name is the same whatever was downloaded: this address ends in .png, yet the widget
    // chooses icon.jpg.
    EXPECT_EQ(widget->File, data.path() / "icon.jpg");
    ASSERT_TRUE(widget->texture2D);
    EXPECT_EQ(widget->texture2D->width(), 16);
    ASSERT_TRUE(icon.sprite);
    // The sprite must use the very texture the widget holds, not a second copy of it.
    EXPECT_EQ(icon.sprite->texture, widget->texture2D);
    EXPECT_EQ(icon.sprite->rect.width, 16.0f);
    EXPECT_EQ(icon.sprite->rect.height, 8.0f);
    EXPECT_EQ(icon.sprite->pivot.x, 0.0f);
    EXPECT_EQ(icon.sprite->pivot.y, 0.0f);
    EXPECT_EQ(text.text, "Paint more!");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(log.Contains("加载完成"));
    EXPECT_FALSE(std::filesystem::exists(widget->File));  // the bytes are not written to disk
}

TEST_F(PromoteQVTest, ALongTextIsCutAtACharacterBoundary) {
    // 120 KB of text cost milliseconds a frame; "画" is three bytes, so the cut falls inside one.
    std::string longText;
    while (longText.size() < 120 * 1024)
        longText += "画";
    // The one-byte "x" moves the three-byte characters to offsets 1, 4, 7 and so on, so even a
    // limit divisible by three falls inside one of them.
    widget->ParsingCallback(server.Url("/icon.png") + "&x" + longText);
    AwaitDownload();
    ASSERT_LE(text.text.size(), PromoteQVManager::kTextMaxBytes);
    // Dropping a split character costs at most two bytes, so a text shorter than this bound would
    // have lost more than the cut requires.
    EXPECT_GE(text.text.size(), PromoteQVManager::kTextMaxBytes - 3);
    EXPECT_EQ(text.text.substr(0, 4), "x画");
    EXPECT_EQ((text.text.size() - 1) % 3, 0u);  // whole characters only
}

TEST_F(PromoteQVTest, JpegIconsAreShownToo) {
    widget->ParsingCallback(server.Url("/icon.jpg") + "&jpeg");
    AwaitDownload();
    ASSERT_TRUE(icon.sprite);
    EXPECT_EQ(icon.sprite->texture->height(), 8);
    EXPECT_TRUE(Shown());
}

TEST_F(PromoteQVTest, AMessageWithoutAmpersandIsIgnored) {
    LogCapture log;
    widget->ParsingCallback(server.Url("/icon.png"));
    AwaitDownload();
    // Zero requests shows that the address was not even tried, although it is one that would have
    // succeeded.
    EXPECT_EQ(server.requests(), 0);
    // The instance is set once a proper message has been taken, as the first test sees; an ignored
    // message must leave it null.
    EXPECT_EQ(PromoteQVManager::Instances(), nullptr);
    EXPECT_FALSE(Shown());
}

TEST_F(PromoteQVTest, OnlyALocalAreaNetworkCounts) {
    struct Case {
        std::vector<NetworkInterface> interfaces;
        bool network;
    };
    // Keeps the name eth0 but clears the first two flags, so the right name alone is not enough.
    const NetworkInterface ethernetDown{"eth0", false, false, false, true};
    // One suitable interface is enough, wherever it stands in the list: mobile plus ethernet
    // counts, while loopback plus mobile does not.
    const Case cases[] = {
        {{}, false},
        {{kLoopback}, false},
        {{kLoopback, kMobile}, false},
        {{kLoopback, ethernetDown}, false},
        {{kLoopback, kEthernet}, true},
        {{kMobile, kEthernet}, true},
    };
    for (const Case& c : cases) {
        SetInterfaces(c.interfaces);
        LogCapture log;
        EXPECT_EQ(widget->IsNetWork(), c.network) << c.interfaces.size();
        // The log line must appear exactly when the answer is false. The capture is new for each
        // case, so a line from an earlier case cannot satisfy it.
        EXPECT_EQ(log.Contains("No Network"), !c.network);
    }
}

TEST_F(PromoteQVTest, OnMobileDataNothingIsDownloadedOrShown) {
    SetInterfaces({kLoopback, kMobile});
    LogCapture log;
    widget->ParsingCallback(server.Url("/icon.png") + "&text");
    AwaitDownload();
    EXPECT_TRUE(log.Contains("没有网络"));
    // The server is running and reachable over loopback, so zero requests means the widget held
    // back, not that the connection failed.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(text.text, "");
    EXPECT_TRUE(widget->iconModeList().empty());  // set-up stopped before the tables
}

TEST_F(PromoteQVTest, FailedOrUndecodableDownloadsShowNothing) {
    const std::vector<std::string> urls = {
        "file:///etc/hostname",      // not http or https: refused before anything is sent
        "ftp://127.0.0.1/icon.png",  //
        server.Url("/page"),         // a web page, not an image
        server.Url("/missing.png"),  // 404
        server.Url("/huge.png"),     // decodes, but far too large for an icon
    };
    // All five addresses go through the same widget, so each failure must also leave it able to
    // take the next message. Nothing is reset in between: a sprite, texture or text set by one of
    // them would fail the later rounds too.
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        LogCapture log;
        widget->ParsingCallback(url + "&text");
        AwaitDownload();
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(icon.sprite);
        EXPECT_FALSE(widget->texture2D);
        EXPECT_EQ(text.text, "");
        EXPECT_TRUE(log.ContainsError("promotion icon"));
        EXPECT_FALSE(log.Contains("加载完成"));
    }
    // The three are /page, /missing.png and /huge.png; the 404 counts because the server counts
    // connections, not pages found.
    EXPECT_EQ(server.requests(), 3);  // the two refused schemes never reached the network
}

TEST_F(PromoteQVTest, AFailedSecondMessageKeepsTheIconShown) {
    widget->ParsingCallback(server.Url("/icon.png") + "&first");
    AwaitDownload();
    const engine::SpritePtr first = icon.sprite;
    widget->ParsingCallback(server.Url("/page") + "&second");
    AwaitDownload();
    // Icon and text belong together: had the failed message changed only the text, "second" would
    // stand beside the first icon.
    EXPECT_EQ(icon.sprite, first);
    EXPECT_EQ(text.text, "first");
    EXPECT_TRUE(Shown());
}

TEST_F(PromoteQVTest, TheNewestMessageWins) {
    widget->ParsingCallback(server.Url("/icon.png") + "&older");
    // Sent with no frame in between, so the older download has had no step in which to finish.
    // Whatever becomes of it, its text must not replace the newer one.
    widget->ParsingCallback(server.Url("/icon.jpg") + "&newer");
    AwaitDownload();
    EXPECT_EQ(text.text, "newer");
}

TEST_F(PromoteQVTest, EachSwitchedOnGroupGetsExactlyItsChosenPattern) {
    // The models are picked before the message is sent, and the animators are read only after its
    // download has ended.
    widget->mBackModel = BackModelType::StaticMobil;
    widget->mBorderModel = BorderModelType::WavesModel;
    widget->mIconMode = IconModeType::MagnifyMobileMobile;
    widget->mContentModel = ContentModelType::ScrollBroadcastModel;
    widget->ParsingCallback(server.Url("/icon.png") + "&x");
    AwaitDownload();
    // The unchosen patterns are checked as well, because two flags set at once in one group would
    // also pass a test of the chosen flag alone. The border has a single flag, so it needs one
    // check.
    EXPECT_FALSE(back->GetBool("PromoteQV-Pattern_1"));
    EXPECT_TRUE(back->GetBool("PromoteQV-Pattern_2"));
    EXPECT_TRUE(border->GetBool("Circle-Pattern_1"));
    EXPECT_FALSE(iconAnim->GetBool("Icon-Pattern_1"));
    EXPECT_TRUE(iconAnim->GetBool("Icon-Pattern_2"));
    EXPECT_FALSE(iconAnim->GetBool("Icon-Pattern_3"));
    EXPECT_FALSE(textAnim->GetBool("Content-Pattern_1"));
    EXPECT_TRUE(textAnim->GetBool("Content-Pattern_2"));
    EXPECT_FALSE(textAnim->GetBool("Content-Pattern_3"));
    EXPECT_FALSE(textAnim->GetBool("Content-Pattern_4"));
    for (const engine::Animator* a : {back, border, iconAnim, textAnim})
        EXPECT_TRUE(a->enabled());
}

TEST_F(PromoteQVTest, ASwitchedOffGroupHasItsAnimatorDisabled) {
    widget->BorderModelSwitch = false;
    widget->IconModeSwitch = false;
    // The counterpart of the test above: VibrationModel sets pattern 1 and StaticMobil sets
    // pattern 2, which covers both flags of the back group.
    widget->mBackModel = BackModelType::VibrationModel;
    widget->ParsingCallback(server.Url("/icon.png") + "&x");
    AwaitDownload();
    EXPECT_FALSE(border->enabled());
    EXPECT_FALSE(border->GetBool("Circle-Pattern_1"));
    EXPECT_FALSE(iconAnim->enabled());
    EXPECT_FALSE(iconAnim->GetBool("Icon-Pattern_1"));
    EXPECT_TRUE(back->GetBool("PromoteQV-Pattern_1"));
    EXPECT_FALSE(back->GetBool("PromoteQV-Pattern_2"));
    // Switching off the border and the icon must leave the other two groups running.
    EXPECT_TRUE(textAnim->enabled());
}

TEST_F(PromoteQVTest, AStaticBorderHasItsCircleOff) {
    border->SetBool("Circle-Pattern_1", true);  // as a previous message left it
    widget->mBorderModel = BorderModelType::StaticMobil;
    widget->ParsingCallback(server.Url("/icon.png") + "&x");
    AwaitDownload();
    EXPECT_FALSE(border->GetBool("Circle-Pattern_1"));
    // A static border still counts as switched on, so its animator stays enabled and only the flag
    // is cleared; a group that is switched off loses its animator instead.
    EXPECT_TRUE(border->enabled());
}

TEST_F(PromoteQVTest, TheDesktopHostHandsItsPromotionToTheWidgetOnce) {
    auto desktop = std::make_shared<DesktopHost>();
    DesktopHost::DriveWith(world, desktop);
    desktop->SetPromotion(server.Url("/icon.png") + "&from the command line");
    // A single frame has to be enough for the host to pass its promotion on and forget it.
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(desktop->promotionPending());
    AwaitDownload();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(text.text, "from the command line");
    // The extra frames give a promotion that was still pending the chance to be sent again, which
    // would raise the request count to 2.
    for (int i = 0; i < 5; ++i)
        world.Step(1.0 / 60.0);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(PromoteQVTest, CreatFileReplacesTheIconFile) {
    LogCapture log;
    const std::vector<uint8_t> bytes = {1, 2, 3};
    // Writing needs the path that a download picks, so a call before any download fails with a
    // logged error.
    EXPECT_FALSE(widget->CreatFile(bytes));  // no download chose the file yet
    EXPECT_TRUE(log.ContainsError("no file"));
    // Called directly, without a message to parse, since choosing the file is all this test needs
    // from it.
    widget->DownLoadImage(server.Url("/icon.png"), "x");
    AwaitDownload();
    ASSERT_TRUE(widget->CreatFile(bytes));
    ASSERT_TRUE(widget->CreatFile(std::vector<uint8_t>{9}));
    // Three bytes were written first and one byte second. A size of 1 proves replacement;
    // appending would give 4 and overwriting in place would leave 3.
    EXPECT_EQ(std::filesystem::file_size(widget->File), 1u);
}

}  // namespace
}  // namespace facet::test
