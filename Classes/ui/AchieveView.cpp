/*
 * Builds the whole banner once in init from the achievement's saved stage; nothing here updates it
 * afterwards. Icon, name and stars are children of the background, while the sparkle is a child of
 * the banner itself and drawn above it. Only the record and the background are essential: any
 * other piece that cannot be made is left out.
 */
#include "ui/AchieveView.h"

#include "Base/LabelEx.h"
#include "Model/EquipDoc.h"
#include "Model/GameDocument.h"
#include "common/GameResources.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/StringManager.h"
#include "common/TexturesConst.h"
#include "controllers/AchvController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"

AchieveView* AchieveView::create(int achvId) {
    return eng::createWithInit<AchieveView>(achvId);
}

// Textures were loaded with this object as their owner, and this one call gives them all back.
AchieveView::~AchieveView() { ResourceManager::getInstance()->releaseResources(this); }

bool AchieveView::init(int achvId) {
    if (!eng::Node::init()) return false;
    auto& achvs = GameDocument::getInstance()->getAchvs();
    auto found = achvs.find(achvId);
    if (found == achvs.end() || !found->second) {
        eng::log("AchieveView: no record of achievement %d, no banner", achvId);
        return false;
    }
    const int stage = found->second->evo_lv;
    ResourceManager* resources = ResourceManager::getInstance();
    // Set here and on the background, because the icon, name and stars sit one level further down
    // and would otherwise not fade with the banner.
    setCascadeOpacityEnabled(true);

    eng::Sprite* bg = resources->createSprite(this, TexturesConst::ACHIEVEVIEW_BG, false);
    if (!bg) return false;
    bg->setCascadeOpacityEnabled(true);
    addChild(bg);

    if (eng::Sprite* icon = resources->createSprite(this, GameResources::getAchvIcon(achvId), false)) {
        bg->addChild(icon, 1);
        LayoutUtil::layoutParentLeft(icon, 80.f, 0.f);
    }
    if (LabelEx* name = LabelManager::createLabel(StringManager::getInstance()->getAchvName(achvId), 1, 28,
                                                  eng::Color3B::WHITE, false)) {
        bg->addChild(name, 1);
        LayoutUtil::layoutParentLeftTop(name, 185.f, -40.f);
    }
    const int n = AchvController::getInstance()->getMaxLv(achvId);
    for (int i = 0; i < n; ++i) {
        eng::Sprite* groove = resources->createSprite(this, TexturesConst::HONOR_STAR_GROOVE, false);
        if (!groove) break;
        // With n = 3 the offsets are -172, -146 and -120 for i = 0, 1 and 2.
        bg->addChild(groove, 1);
        // The row of n grooves, 26 apart, ends 120 from the right edge.
        LayoutUtil::layoutParentRightBottom(groove, 26.f * float(i) - 26.f * float(n) - 94.f, 40.f);
        // Stage 2 of 3 fills the first two grooves and leaves the last one empty.
        if (i < stage) {
            if (eng::Sprite* star = resources->createSprite(this, TexturesConst::HONOR_STAR, false)) {
                bg->addChild(star, 2);
                LayoutUtil::layoutCenter(star, groove);
            }
        }
    }

    // The size must be known before the background is centred in this node.
    setContentSize(bg->getContentSize());
    LayoutUtil::layoutParentCenter(bg);

    if (eng::ParticleSystem* sparkle = eng::ParticleSystem::create(TexturesConst::PLIST_UI_ACHV_STAR)) {
        addChild(sparkle, 3);
        // Keeps the sparkle quiet until the sequence below restarts it after 0.15 seconds. It then
        // crosses the banner's full width in one second and stops emitting.
        sparkle->stopSystem();
        const eng::Size size = getContentSize();
        sparkle->setPosition(0.f, size.height * 0.5f + 45.f);
        eng::ParticleSystem* p = sparkle;
        sparkle->runAction(eng::Sequence::create(eng::DelayTime::create(0.15f),
                                                 eng::CallFunc::create([p]() { p->resetSystem(); }),
                                                 eng::MoveBy::create(1.f, eng::Vec2(size.width, 0.f)),
                                                 eng::CallFunc::create([p]() { p->stopSystem(); })));
    }
    return true;
}
