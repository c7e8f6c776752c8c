// Golden frames of the shop on each of its tabs: the coin and crystal packs
// during a discount (bonus and corner shown), and the bow-soul packs with one
// soul already owned (its mark instead of the buy button).
#if VIGILOR_WITH_GLES
#include "Classes/scenes/HomeFixture.h"
#include "Model/GameDocument.h"
#include "common/SceneManager.h"
#include "controllers/ShopController.h"
#include "controllers/UserDataManager.h"
#include "services/CommonServerService.h"
#include "support/ShippedGolden.h"
#include "ui/ShopDialog.h"
#include "utils/Preferences.h"

namespace {

using home_test::setDiscount;

class ShopGolden : public shipped_golden::ShippedGoldenTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        open(1024, 614);
        GameDocument::getInstance()->setStageId(150);
        ShopController::getInstance()->init();
    }
    void detached() override { setDiscount(0, 0, 0, ""); }
    void openShop(int tab) {
        SceneManager::getInstance()->slideToShopScene(tab, 1, SceneManager::TRANSITION_NONE);
        app->step(30);
    }
};

TEST_F(ShopGolden, TheRechargeTabDuringADiscount) {
    const int now = CommonServerService::getInstance()->getServerTime();
    setDiscount(now - 60, now + 3600, 20, "posters/poster.png");
    openShop(0);
    eng::gles::test::expectGoldenFrame(surface, "shop_recharge");
}

TEST_F(ShopGolden, TheGiftTabWithAnOwnedSoul) {
    UserDataManager::getInstance()->unlockSoul(12);
    openShop(1);
    eng::gles::test::expectGoldenFrame(surface, "shop_gift");
}

}  // namespace
#endif
