#pragma once
// The home screen's offers on the shipped game: the home fixture with the
// desktop store and advert stand-ins registered, a discount poster the
// common service took from the server, the popup on screen and a count of
// the save document's writes.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Classes/scenes/HomeFixture.h"
#include "controllers/GiftpackController.h"
#include "controllers/IAPHelper.h"
#include "controllers/ShopController.h"
#include "config/ConfigsManager.h"
#include "controllers/TurntableController.h"
#include "engine/jni/DesktopJniBackend.h"
#include "engine/scene/Scene.h"
#include "services/CommonServerService.h"
#include "support/ImageFixtures.h"
#include "ui/GiftpackBtnsPanel.h"
#include "utils/JniEntryPoints.h"
#include "utils/Preferences.h"

namespace offer_test {

using Answer = eng::DesktopJniBackend::PurchaseAnswer;

// The save document's writes while alive (it is replaced by a rename, or
// written in place).
class SaveWatch {
public:
    explicit SaveWatch(const std::string& docPath)
        : m_name(std::filesystem::path(docPath).filename().string()), m_fd(inotify_init1(IN_NONBLOCK)) {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, std::filesystem::path(docPath).parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~SaveWatch() {
        if (m_fd >= 0) close(m_fd);
    }
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;
    int count() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len && m_name == event->name) ++m_count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    std::string m_name;
    int m_fd;
    int m_count = 0;
};

template <class Base>
class OfferTestOn : public Base {
protected:
    using Base::app;
    using Base::doc;
    using Base::docPath;

    void SetUp() override {
        Base::SetUp();
        // As the game's start-up does.
        TurntableController::getInstance()->init();
        ASSERT_TRUE(registerJniEntryPoints());
        IAPHelper::resetForTests();
        store()->clearCalls();
        store()->setPurchaseAnswer(Answer::None);
        store()->setVideoAdReady(false);
        packs()->setBowpackPopup(false);
        packs()->setOtherpackPopup(false);
        ShopController::getInstance()->setWeekendPopup(false);
        noDiscount();
    }
    void TearDown() override {
        store()->setPurchaseAnswer(Answer::None);
        store()->setVideoAdReady(false);
        IAPHelper::resetForTests();
        noDiscount();
        Base::TearDown();
    }
    static eng::DesktopJniBackend* store() { return eng::DesktopJniBackend::getDefault(); }
    static GiftpackController* packs() { return GiftpackController::getInstance(); }
    static long now() { return long(eng::Clock::nowMillis() / 1000); }

    // A discount running now with a poster on disk, as the common service
    // keeps it after its download.
    void discountWithPoster() {
        const std::string folder =
            (std::filesystem::path(docPath()).parent_path() / CommonServerService::POSTER_FOLDER).string();
        std::filesystem::create_directories(folder);
        const std::string poster = folder + "0123456789abcdef0123456789abcdef.png";
        ASSERT_TRUE(eng::testkit::writeBytes(poster, posterPicture()));
        setDiscount(poster);
    }
    // A discount whose poster is named but not on disk.
    void discountWithMissingPoster() {
        setDiscount((std::filesystem::path(docPath()).parent_path() / CommonServerService::POSTER_FOLDER /
                     "fedcba9876543210fedcba9876543210.png")
                        .string());
    }
    void noDiscount() {
        Preferences* settings = Preferences::sharedPreferences();
        settings->setIntForKey(CommonServerService::KEY_DISCOUNT_START, 0);
        settings->setIntForKey(CommonServerService::KEY_DISCOUNT_END, 0);
        settings->setStringForKey(CommonServerService::KEY_DISCOUNT_IMAGE, "");
        CommonServerService::getInstance()->loadDiscountInfo();
    }

    // The wheel is process-wide and keeps the prizes it shows while their
    // threshold stays: an empty table drops them, then the shipped one.
    void freshWheel() {
        auto tables = nlohmann::ordered_json::parse(model_test::slurp(VIGILOR_SOURCE_DIR "/Resources/data/data.json"));
        tables["spinner"] = nlohmann::ordered_json::array();
        ASSERT_TRUE(ConfigsManager::getInstance()->init()->load(tables.dump().c_str()));
        TurntableController::getInstance()->init();
        ASSERT_TRUE(battle_stage::useShippedContent());
        TurntableController::getInstance()->init();
    }
    // The offers of a stage started (as entering a screen starts them), their
    // popups marked seen or not.
    void startOffers(int stage, bool bowSeen, bool otherSeen) {
        doc()->setStageId(stage);
        packs()->isPackAvailable(GiftpackController::PACK_BOW);
        packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL);
        packs()->setBowpackPopup(bowSeen);
        packs()->setOtherpackPopup(otherSeen);
    }
    // Entering the home screen again, as when a screen it opened slides back.
    MainScene* reenter() {
        SceneManager::getInstance()->slideToMainScene(SceneManager::TRANSITION_NONE);
        app->step(2);
        return dynamic_cast<MainScene*>(screens_test::shownLayer());
    }
    // The popup on screen of that kind, if any.
    template <class T>
    static T* shown() {
        eng::Scene* scene = screens_test::shownScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        return nullptr;
    }
    GiftpackBtnsPanel* panel(MainScene* home) { return dynamic_cast<GiftpackBtnsPanel*>(home->getGiftpackPanel()); }
    // A node's bounding-box centre in world space.
    static eng::Vec2 middleOf(eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    }
    // Opens, settles and closes the shown popup of that kind by its close square.
    template <class T>
    void closeShown() {
        T* popup = shown<T>();
        ASSERT_NE(popup, nullptr);
        app->tap(popup->getCloseCentre());
        app->step(screens_test::CLOSE_FRAMES);
    }

private:
    void setDiscount(const std::string& poster) {
        Preferences* settings = Preferences::sharedPreferences();
        // By the service's own clock (an earlier test's server may have moved it).
        const int serverNow = CommonServerService::getInstance()->getServerTime();
        settings->setIntForKey(CommonServerService::KEY_DISCOUNT_START, serverNow - 60);
        settings->setIntForKey(CommonServerService::KEY_DISCOUNT_END, serverNow + 3600);
        settings->setStringForKey(CommonServerService::KEY_DISCOUNT_IMAGE, poster);
        CommonServerService::getInstance()->loadDiscountInfo();
    }
    // A 570 × 400 poster: a warm band, a title bar and a close mark in the
    // corner the popup's close square covers.
    static std::vector<uint8_t> posterPicture() {
        constexpr int W = 570, H = 400;
        std::vector<uint8_t> px(size_t(W) * H * 4);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                uint8_t* p = &px[(size_t(y) * W + size_t(x)) * 4];
                const bool border = x < 6 || y < 6 || x >= W - 6 || y >= H - 6;
                const bool title = y > 30 && y < 90 && x > 120 && x < 450;
                // The close square (471, 303, 90, 90) from the bottom left.
                const int cx = x - 516, cy = (H - 1 - y) - 348;
                const bool cross = std::abs(cx) < 30 && std::abs(cy) < 30 && (std::abs(cx - cy) < 6 || std::abs(cx + cy) < 6);
                const bool mark = cx * cx + cy * cy < 36 * 36;
                uint8_t r = uint8_t(200 + 40 * y / H), g = uint8_t(80 + 60 * x / W), b = 40;
                if (border) r = 60, g = 30, b = 10;
                if (title) r = 250, g = 220, b = 80;
                if (mark) r = 190, g = 40, b = 30;
                if (cross) r = g = b = 255;
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
        return eng::testkit::encodePng(px, W, H, 4);
    }
};

using OfferTest = OfferTestOn<home_test::HomeTest>;
#if VIGILOR_WITH_GLES
using OfferGoldenTest = OfferTestOn<home_test::HomeGoldenTest>;
#endif

}  // namespace offer_test
