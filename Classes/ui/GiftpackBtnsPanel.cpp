/*
 * Shows a chest for each gift pack on offer and a turntable button, and turns taps on them into
 * popups. init builds and places the sprites once; after that update writes the countdowns and
 * hides a chest whose time is up, while two global events refresh the button and take bought packs
 * away. _chests and _chestActions run in parallel, and hitTest gives the index that the touch
 * handlers use for both, with the number of chests standing for the turntable. Entering the screen
 * opens popups by itself, held back during two tutorials and by flags kept in the controllers.
 */
#include "ui/GiftpackBtnsPanel.h"

#include <cstdio>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "Model/NewbieSaver.h"
#include "common/AdManager.h"
#include "common/Constants.h"
#include "common/FlashManager.h"
#include "common/FlashsConst.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "common/SoundsConst.h"
#include "common/TexturesConst.h"
#include "controllers/GiftpackController.h"
#include "controllers/ShopController.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "services/CommonServerService.h"
#include "ui/GiftpackPopups.h"
#include "ui/TurntablePopup.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

using namespace std::placeholders;

namespace {
GameDocument* doc() {
    return GameDocument::getInstance();
}
GiftpackController* packs() {
    return GiftpackController::getInstance();
}
// The home screen's tutorials during which no offer opens by itself.
constexpr int FIRST_TUTORIAL = 1, FIRST_TUTORIAL_STAGE = 1;
constexpr int ARENA_TUTORIAL = 9, ARENA_TUTORIAL_STAGE = 6;
// CHEST_TURN is in seconds and feeds plain delays, so CHEST_SPEED does not stretch it. The speed
// only slows the animation itself: at 0.8 one that lasts 1 s takes 1.25 s.
constexpr float CHEST_SCALE = 0.8f, CHEST_SPEED = 0.8f, CHEST_TURN = 2.f;

// Takes the result of a create() directly; a popup that could not be built is null and nothing
// opens.
void open(eng::Node* popup) {
    if (popup) SceneManager::getInstance()->addPopup(popup, false);
}
}  // namespace

GiftpackBtnsPanel* GiftpackBtnsPanel::create() {
    return eng::createWithInit<GiftpackBtnsPanel>();
}

// Both custom listeners were added to the director's dispatcher with lambdas that hold this panel,
// so they must go before it does. They are still null when init gave up early.
GiftpackBtnsPanel::~GiftpackBtnsPanel() {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    if (_videoListener) events->removeEventListener(_videoListener);
    if (_purchaseListener) events->removeEventListener(_purchaseListener);
    ResourceManager::getInstance()->releaseResources(this);
}

bool GiftpackBtnsPanel::init() {
    if (!eng::Node::init()) return false;
    // The chests' animation set, counted for the panel.
    FlashManager::loadFlash(this, FlashsConst::GIFTPACK_EFFECT);
    // The panel takes the window's size because layout places the chests and the button against
    // the panel's own edges.
    setContentSize(eng::Director::getInstance()->getWinSize());
    initButtons();
    layout();

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = std::bind(&GiftpackBtnsPanel::onTouchBegan, this, _1, _2);
    listener->onTouchMoved = std::bind(&GiftpackBtnsPanel::onTouchMoved, this, _1, _2);
    listener->onTouchEnded = std::bind(&GiftpackBtnsPanel::onTouchEnded, this, _1, _2);
    listener->onTouchCancelled = std::bind(&GiftpackBtnsPanel::onTouchCancelled, this, _1, _2);
    // Swallowing applies to touches that onTouchBegan claims, so only those that start on a chest
    // or on the button are kept from the screen below.
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    _videoListener =
        events->addCustomEventListener(Constants::EVENT_VIDEOAD_CHECK, [this](eng::EventCustom*) { onCheckVideoAdReady(); });
    _purchaseListener = events->addCustomEventListener(Constants::EVENT_PURCHASE_SUCCESS,
                                                       [this](eng::EventCustom*) { onPurchaseSuccess(); });
    return true;
}

void GiftpackBtnsPanel::initButtons() {
    for (LabelEx** label : {&_otherLabel, &_bowLabel}) {
        *label = LabelManager::createLabel("", 0, 24, eng::Color3B(252, 222, 54), false);
        if (*label) (*label)->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2.f, -2.f));
    }
    // Asked in this order: each may start a new offer.
    const bool bow = packs()->isPackAvailable(GiftpackController::PACK_BOW);
    const bool crystal = packs()->isPackAvailable(GiftpackController::PACK_CRYSTAL);
    const bool material = packs()->isPackAvailable(GiftpackController::PACK_MATERIAL);
    struct Pack {
        bool onOffer;
        const char* armature;
        std::function<void()> action;
    };
    const Pack list[] = {{bow, "chest_bow_play", [this] { onBowCallback(); }},
                         {crystal, "chest_crystal_play", [this] { onCrystalCallback(); }},
                         {material, "chest_material_play", [this] { onMaterialCallback(); }}};
    // k is the pack's place in the list, not in _chests, since packs not on offer are skipped.
    // With bow and material only, the material chest has k = 2 but index 1, and _chestActions[1]
    // is onMaterialCallback. The two pushes must therefore stay together, after the last continue.
    for (size_t k = 0; k < 3; ++k) {
        if (!list[k].onOffer) continue;
        eng::Armature* chest = eng::Armature::create(list[k].armature);
        if (!chest) continue;
        addChild(chest);
        _chests.pushBack(chest);
        _chestActions.push_back(list[k].action);
        LabelEx* label = k == 0 ? _bowLabel : _otherLabel;
        if (k == 0)
            _bowChest = chest;
        else
            _otherChest = chest;
        // With both of the alternating packs, the material chest keeps the label.
        if (label) {
            // The parent may hold the only reference to the label, so it is retained while it
            // moves from one chest to another.
            label->retain();
            if (label->getParent()) label->removeFromParentAndCleanup(false);
            chest->addChild(label, 1);
            label->release();
        }
    }
    // A label without its chest goes with the autorelease pool.
    if (_bowLabel && !_bowLabel->getParent()) _bowLabel = nullptr;
    if (_otherLabel && !_otherLabel->getParent()) _otherLabel = nullptr;

    // The chests light up one after another, each again 2·n seconds after
    // its last turn ended.
    const float wait = CHEST_TURN * float(_chests.size());
    std::vector<eng::FiniteTimeAction*> turns;
    for (size_t i = 0; i < _chests.size(); ++i) {
        eng::Armature* chest = _chests.at(i);
        chest->setScale(CHEST_SCALE);
        chest->getAnimation()->setSpeedScale(CHEST_SPEED);
        chest->getAnimation()->setMovementEventCallFunc(
            [wait](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
                // The turn is played without looping, so it reports COMPLETE once; other movement
                // events must not start another wait. The delay runs on the chest itself and so
                // ends with it.
                if (type != eng::MovementEventType::COMPLETE) return;
                armature->runAction(eng::Sequence::create(
                    {eng::DelayTime::create(wait),
                     eng::CallFunc::create([armature] { armature->getAnimation()->play("play", -1, 0); })}));
            });
        turns.push_back(eng::DelayTime::create(CHEST_TURN));
        turns.push_back(eng::CallFunc::create([chest] { chest->getAnimation()->play("play", -1, 0); }));
    }
    // The opening round runs on the panel as one sequence, and there is nothing to run without
    // chests.
    if (!turns.empty()) runAction(eng::Sequence::create(turns));

    _turntableBtn = ResourceManager::getInstance()->createSprite(this, TexturesConst::TURNTABLE_BTN_1, false);
    if (_turntableBtn) {
        if (eng::Animation* frames =
                VigilorUtil::createAnimation({TexturesConst::TURNTABLE_BTN_1, TexturesConst::TURNTABLE_BTN_2}, this, 1.f))
            _turntableBtn->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
        _turntableBtn->setScale(0.8f);
        addChild(_turntableBtn);
        // The event listener is added only after the buttons are built, so the present state has
        // to be asked for here.
        onCheckVideoAdReady();
    }
}

// The first chest hangs from the top left corner and each later one from the chest before it, so
// they must be placed in list order. A chest hidden later keeps its place and leaves a gap.
void GiftpackBtnsPanel::layout() {
    for (size_t i = 0; i < _chests.size(); ++i) {
        if (i == 0)
            LayoutUtil::layoutParentLeftTop(_chests.at(0), 10.f, -80.f);
        else
            LayoutUtil::layoutBottom(_chests.at(i), _chests.at(i - 1), 0.f, -10.f);
    }
    if (_turntableBtn) LayoutUtil::layoutParentRightTop(_turntableBtn, -10.f, -60.f);
}

std::string GiftpackBtnsPanel::formatCountdown(int s) {
    char text[32];
    // 3725 s gives 01:02:05: 3725 / 3600 = 1 hour, 62 - 60 = 2 minutes, 5 seconds. Hours do not
    // wrap into days, so 90000 s reads 25:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 - (s / 3600) * 60, s % 60);
    return text;
}

namespace {
// The countdown sits on the chest's front, 0.3 of its height below its origin.
void showCountdown(eng::Armature* chest, LabelEx* label, int seconds) {
    if (label) {
        label->setString(GiftpackBtnsPanel::formatCountdown(seconds));
        const eng::Size size = chest->getContentSize();
        const eng::Vec2 anchor = chest->getAnchorPoint();
        // The position is in the chest's content space. With an anchor of (0.5, 0.5) and a size of
        // 100 by 200 the label lands at (50, 40).
        label->setPosition(anchor.x * size.width, (anchor.y - 0.3f) * size.height);
    }
    // This sets the visibility on every frame, so hiding a chest elsewhere lasts only if update no
    // longer reaches it.
    chest->setVisible(seconds > 0);
}
}  // namespace

void GiftpackBtnsPanel::update(float) {
    if (_bowChest) showCountdown(_bowChest, _bowLabel, packs()->getBowpackDisappearTime());
    if (_otherChest) showCountdown(_otherChest, _otherLabel, packs()->getPackDisappearTime());
}

// The point must be in the panel's space, because the bounding boxes of its children are. Hidden
// chests are skipped but still count in the index, and a chest wins over the turntable button
// where they overlap.
int GiftpackBtnsPanel::hitTest(const eng::Vec2& point) const {
    for (size_t i = 0; i < _chests.size(); ++i) {
        eng::Armature* chest = _chests.at(i);
        if (chest->isVisible() && chest->getBoundingBox().containsPoint(point)) return int(i);
    }
    if (_turntableBtn && _turntableBtn->isVisible() && _turntableBtn->getBoundingBox().containsPoint(point))
        return int(_chests.size());
    return -1;
}

bool GiftpackBtnsPanel::onTouchBegan(eng::Touch* touch, eng::Event*) {
    _touched = hitTest(convertToNodeSpace(touch->getLocation()));
    // Returning false for a miss leaves the touch to whatever lies below.
    return _touched >= 0;
}

void GiftpackBtnsPanel::onTouchMoved(eng::Touch*, eng::Event*) {}

void GiftpackBtnsPanel::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const int began = _touched;
    _touched = -1;
    // The touch must end on the target it began on: pressing chest 0 and letting go over chest 1
    // does nothing. A chest whose offer ran out while it was pressed is hidden by then, so it is
    // not hit either.
    if (began < 0 || hitTest(convertToNodeSpace(touch->getLocation())) != began) return;
    if (began == int(_chests.size()))
        onTurntableCallback();
    else
        _chestActions[size_t(began)]();
}

void GiftpackBtnsPanel::onTouchCancelled(eng::Touch*, eng::Event*) { _touched = -1; }

void GiftpackBtnsPanel::onBowCallback() {
    open(GiftpackBowPopup::create());
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

void GiftpackBtnsPanel::onCrystalCallback() {
    open(GiftpackCrystalPopup::create());
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

void GiftpackBtnsPanel::onMaterialCallback() {
    open(GiftpackMaterialPopup::create());
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

void GiftpackBtnsPanel::onTurntableCallback() {
    open(TurntablePopup::create());
    SoundManager::getInstance()->playEffect(SoundsConst::BUTTON_NEXT, false);
}

void GiftpackBtnsPanel::onCheckVideoAdReady() {
    // Runs both while the buttons are built and on each event; the button is null when its picture
    // did not load.
    if (_turntableBtn) _turntableBtn->setVisible(AdManager::getInstance()->isVideoAdReady());
}

void GiftpackBtnsPanel::onPurchaseSuccess() {
    // A bought pack is no longer on offer: its chest goes for good.
    if (_bowChest) {
        const bool onOffer = packs()->isPackAvailable(GiftpackController::PACK_BOW);
        _bowChest->setVisible(onOffer);
        if (!onOffer) _bowChest = nullptr;
    }
    if (_otherChest) {
        // The event does not say what was bought, so availability is asked again; a purchase that
        // leaves the pack on offer leaves its chest in place.
        const bool onOffer = packs()->isPackAvailable(doc()->getGiftpackType());
        _otherChest->setVisible(onOffer);
        if (!onOffer) _otherChest = nullptr;
    }
}

// Uses only the controllers and the document, no panel, so it can be called from a screen that has
// none. The flags are set even when a popup could not be built, so it is not tried again while
// they stand.
bool GiftpackBtnsPanel::openPackOffers() {
    bool marked = false;
    const int type = doc()->getGiftpackType();
    if (packs()->isPackAvailable(type) && !packs()->isOtherpackPopup()) {
        if (type == GiftpackController::PACK_CRYSTAL) open(GiftpackCrystalPopup::create());
        if (type == GiftpackController::PACK_MATERIAL) open(GiftpackMaterialPopup::create());
        packs()->setOtherpackPopup(true);
        marked = true;
    }
    if (packs()->isPackAvailable(GiftpackController::PACK_BOW) && !packs()->isBowpackPopup()) {
        open(GiftpackBowPopup::create());
        packs()->setBowpackPopup(true);
    }
    return marked;
}

void GiftpackBtnsPanel::onEnterTransitionDidFinish() {
    eng::Node::onEnterTransitionDidFinish();
    NewbieSaver* tutorials = doc()->getNewbieSaver();
    const int stage = doc()->getStageId();
    // A tutorial holds the popups back only at its own stage: at stage 6 an open tutorial 9 does,
    // at stage 7 it no longer does. Returning here sets no flag, so the popups are still due on a
    // later entry.
    if ((!tutorials->getTutorialState(FIRST_TUTORIAL) && stage == FIRST_TUTORIAL_STAGE) ||
        (!tutorials->getTutorialState(ARENA_TUTORIAL) && stage == ARENA_TUTORIAL_STAGE))
        return;
    ShopController* shop = ShopController::getInstance();
    // The poster is added before the pack popups, and its flag keeps it from opening again on the
    // next entry.
    if (CommonServerService::getInstance()->isInDiscount() && !shop->isWeekendPopup()) {
        open(ShopWeekendPopup::create());
        shop->setWeekendPopup(true);
    }
    openPackOffers();
}
