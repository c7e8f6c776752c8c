/*
 * Walks the player through the config rows of one group, over a dimmed screen with a hole at the
 * node to look at. step() lays out a row, update() types its text and then lifts the input block,
 * and a tap accepted by onTouchEnded() leads to process(), which waits or calls step() again; past
 * the last row finish() runs the callback and removes the dialog. _stepIndex names the next row,
 * not the one shown, and _focusIndex runs separately through the focus nodes. Hole, stencil and
 * touches share coordinates whose origin is the screen's centre.
 */
#include "ui/TutorialDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Base/LabelEx.h"
#include "Model/GameDocument.h"
#include "battle/MainGameScene.h"
#include "common/AdManager.h"
#include "common/GameStatus.h"
#include "common/LabelManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/TexturesConst.h"
#include "config/TutorialConfig.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/draw/ClippingNode.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"

using eng::Rect;
using eng::Size;
using eng::Vec2;
using namespace std::placeholders;

namespace {

constexpr uint8_t DIM_OPACITY = 127;
constexpr float BAR_MARGIN = 400.f;  // the bar is the window width less this
constexpr float BAR_HEIGHT = 130.f;
constexpr Size BOX_SIZE(480.f, 220.f);
constexpr float ACTOR_DROP = 65.f;  // the character and the bar overlap by this
constexpr int TEXT_FONT_STYLE = 0;
constexpr int TEXT_FONT_SIZE = 22;
constexpr float ARROW_BOB = 10.f;
constexpr float ARROW_BOB_TIME = 0.2f;
constexpr float UNBLOCK_DELAY = 0.5f;  // before a step without a pointer takes taps
constexpr int UNBLOCK_TAG = 0x7d1a;
const char* const PASS_ON_KEY = "tutorial_pass_on";
const char* const FINISH_KEY = "tutorial_finish";
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;

// A picture the pack may lack still gives a node of the right size, so that
// the tutorial (and the battle it pauses) never hangs on a missing file.
eng::Node* orPlaceholder(eng::Node* nineSlice, const char* file) {
    if (nineSlice) return nineSlice;
    eng::log("TutorialDialog: no picture %s", file);
    return eng::Node::create();
}

eng::Sprite* sprite(eng::Node* owner, const char* file) {
    if (eng::Sprite* s = ResourceManager::getInstance()->createSprite(owner, file, false)) return s;
    eng::log("TutorialDialog: no picture %s", file);
    return eng::Sprite::create();
}

void setSize(eng::Node* node, const Size& size) {
    // A nine-slice stretches to its preferred size; the plain node from orPlaceholder() can only
    // take a content size.
    if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(node)) {
        nine->setPreferredSize(size);
    } else {
        node->setContentSize(size);
    }
}

// The leading `count` bytes, cut back to a whole character.
std::string typedPart(const std::string& text, size_t count) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so a cut in front of one moves
    // back. In "aé", three bytes long, a count of 2 falls inside the é and gives "a"; a count of 3
    // or more gives the whole text.
    count = std::min(count, text.size());
    while (count > 0 && count < text.size() && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
    return text.substr(0, count);
}

}  // namespace

TutorialDialog* TutorialDialog::create(int groupId, const std::vector<eng::Node*>& focusNodes) {
    return eng::createWithInit<TutorialDialog>(groupId, focusNodes);
}

TutorialDialog::~TutorialDialog() { ResourceManager::getInstance()->releaseResources(this); }

bool TutorialDialog::init(int groupId, const std::vector<eng::Node*>& focusNodes) {
    if (!eng::Node::init()) return false;
    AdManager::getInstance()->hideBannerAd();
    _groupId = groupId;
    // Null nodes are dropped and later ones move up: A, null, B leaves A at 0 and B at 1, the
    // order in which getNodeFocus() hands them out.
    for (eng::Node* node : focusNodes)
        if (node) _focusNodes.pushBack(node);
    initBackground();
    initData(groupId);
    initEvents();
    // Needs the nodes from initBackground() and the rows from initData(), so it comes last.
    step();
    return true;
}

void TutorialDialog::initBackground() {
    const Size win = eng::Director::getInstance()->getWinSize();
    setContentSize(win);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Where it is shown (centred on the screen), so that the first step,
    // measured before the dialog is added, frames its node where it is.
    setPosition(win.width / 2.f, win.height / 2.f);

    _stencil = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 0.f, 0.f);
    _stencil->setIgnoreAnchorPointForPosition(false);
    _stencil->setAnchorPoint(Vec2(0.5f, 0.5f));
    _clipper = eng::ClippingNode::create(_stencil);
    // Inverted, the clipper draws the dim layer everywhere except inside the stencil, so the
    // stencil is the hole. While it is 0 by 0 the whole screen is dimmed.
    _clipper->setInverted(true);
    // Puts the clipper's origin at the centre of the screen, the same origin that
    // convertToNodeSpaceAR() gives in getNodeFocus().
    _clipper->setPosition(win.width / 2.f, win.height / 2.f);
    addChild(_clipper);
    _dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, DIM_OPACITY), win.width, win.height);
    _dimLayer->setIgnoreAnchorPointForPosition(false);
    _dimLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _dimLayer->setPosition(0.f, 0.f);
    _clipper->addChild(_dimLayer);

    _highlight = orPlaceholder(VigilorUtil::createScale9Sprite(TexturesConst::ARCHERY_ITEM_SELECTED, 38, 38, 18, 18, 18, 18),
                               TexturesConst::ARCHERY_ITEM_SELECTED);
    _highlight->setAnchorPoint(Vec2(0.5f, 0.5f));
    _highlight->setVisible(false);
    addChild(_highlight);
    _actor = sprite(this, TexturesConst::TUTORIAL_ACTOR);
    addChild(_actor, 1);
    _hand = sprite(this, TexturesConst::TUTORIAL_HAND);
    // A point just in from the picture's upper left corner is the one showHand() puts on the
    // hole's centre.
    _hand->setAnchorPoint(Vec2(0.15f, 0.85f));
    _hand->setVisible(false);
    addChild(_hand, 1);
    _arrow = sprite(this, TexturesConst::TUTORIAL_ARROW);
    _arrow->setVisible(false);
    addChild(_arrow, 1);

    _textBox = eng::Node::create();
    _textBox->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(_textBox);
    // Crops the background picture to the text box; it has no size until step() gives it one.
    _textClip = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), 0.f, 0.f);
    _textClip->setIgnoreAnchorPointForPosition(false);
    _textClip->setAnchorPoint(Vec2(0.5f, 0.5f));
    _textClipper = eng::ClippingNode::create(_textClip);
    _textBox->addChild(_textClipper);
    _textClipper->addChild(sprite(this, TexturesConst::COMMON_BG));
    _textFrame = orPlaceholder(VigilorUtil::createScale9Sprite(TexturesConst::BIG_FRAME, 90, 90, 20, 20, 20, 20),
                               TexturesConst::BIG_FRAME);
    _textFrame->setAnchorPoint(Vec2(0.5f, 0.5f));
    _textBox->addChild(_textFrame);
    _textPanel = orPlaceholder(
        VigilorUtil::createScale9Sprite(TexturesConst::COMMON_PANEL_BG_LIGHT, 128, 128, 28, 28, 28, 28),
        TexturesConst::COMMON_PANEL_BG_LIGHT);
    _textPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    _textBox->addChild(_textPanel);
    _label = LabelManager::createLabel("", TEXT_FONT_STYLE, TEXT_FONT_SIZE, eng::Color3B(80, 80, 80), false);
    if (_label) {
        _label->setAnchorPoint(Vec2(0.f, 1.f));
        _textPanel->addChild(_label);
    }
}

void TutorialDialog::initData(int groupId) {
    _steps.clear();
    for (TutorialConfigItem* row : TutorialConfig::getConfig()->getItems())
        if (row->getGroup() == groupId) _steps.push_back(row);
    // Rows are shown in the order of their ids; rows with equal ids keep the config's order.
    std::stable_sort(_steps.begin(), _steps.end(), [](const TutorialConfigItem* a, const TutorialConfigItem* b) {
        return a->getConfigId() < b->getConfigId();
    });
    _stepIndex = 0;
    _focusIndex = 0;
}

void TutorialDialog::initEvents() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = std::bind(&TutorialDialog::onTouchBegan, this, _1, _2);
    listener->onTouchMoved = std::bind(&TutorialDialog::onTouchMoved, this, _1, _2);
    listener->onTouchEnded = std::bind(&TutorialDialog::onTouchEnded, this, _1, _2);
    listener->onTouchCancelled = std::bind(&TutorialDialog::onTouchCancelled, this, _1, _2);
    // A touch accepted here goes no further, so the screen below does not react to it. passTapOn()
    // sends on a tap that is meant for that screen.
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TutorialDialog::active(float delay) {
    // Can take the dialog on after hold(), which leaves _stepIndex at the row to show next.
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this]() { step(); })));
}

void TutorialDialog::step() {
    _arrow->setVisible(false);
    // Arrow and hand run endless actions, which would otherwise add to those of the new step.
    _arrow->stopAllActions();
    _hand->stopAllActions();
    _hand->setVisible(false);
    // A previous step's pending unblock must not unblock this one.
    stopAllActionsByTag(UNBLOCK_TAG);

    // Recorded and saved when the group begins, so one left halfway counts as seen. A group
    // without rows is recorded too, because the end test comes later.
    if (_stepIndex == 0) {
        GameDocument::getInstance()->getNewbieSaver()->seeTutorial(_groupId);
        GameDocument::getInstance()->save(false);
    }
    if (_stepIndex >= static_cast<int>(_steps.size())) {
        _finished = true;
        unscheduleUpdate();
        finish();
        return;
    }
    const TutorialConfigItem* row = _steps[static_cast<size_t>(_stepIndex)];
    _text = row->getDesEn();
    _typedCount = 0;
    if (_label) _label->setString("");

    const Size win = getContentSize();
    const int avatar = row->getAvatarPosition();
    // Position 2 stands at the right edge, mirrored; 0 is hidden; other values stand at the left
    // edge.
    _actor->setFlippedX(avatar == 2);
    _actor->setAnchorPoint(Vec2(avatar == 2 ? 1.f : 0.f, 0.f));
    _actor->setPosition(avatar == 2 ? win.width : 0.f, -ACTOR_DROP);
    _actor->setVisible(avatar != 0);

    // With an arrow the step wants a tap inside the hole; without one a tap anywhere goes on.
    _pointing = row->getArrowFlag() != 0;

    const int frameType = row->getFrameType();
    if (frameType == FRAME_BOX || frameType == FRAME_BAR) {
        // In a window 1136 wide the bar is 736 by 130.
        const Size frame = frameType == FRAME_BOX ? BOX_SIZE : Size(win.width - BAR_MARGIN, BAR_HEIGHT);
        setSize(_textFrame, frame);
        // For the box of 480 by 220 the background is 470 by 210 and the panel 452 by 192. The
        // label then wraps at 412, which leaves 20 on either side.
        _textClip->setContentSize(Size(frame.width - 10.f, frame.height - 10.f));
        setSize(_textPanel, Size(frame.width - 28.f, frame.height - 28.f));
        _textBox->setContentSize(frame);
        if (_label) _label->setWidth(_textPanel->getContentSize().width - 40.f);
        const Vec2 mid(frame.width / 2.f, frame.height / 2.f);
        _textClipper->setPosition(mid);
        _textClip->setPosition(0.f, 0.f);
        _textPanel->setPosition(mid);
        _textFrame->setPosition(mid);
        if (frameType == FRAME_BOX) {
            _textBox->setPosition(win.width / 2.f, win.height / 2.f);
        } else {
            _dimLayer->setPosition(0.f, 0.f);
            // The bar starts where the character ends. Raising it by ACTOR_DROP undoes the
            // character's own drop and puts the bar's foot on the window's edge.
            if (avatar == 1) {
                LayoutUtil::layout(_textBox, 0.f, 0.f, _actor, 1.f, 0.f, false, 0.f, ACTOR_DROP);
            } else if (avatar == 2) {
                LayoutUtil::layout(_textBox, 1.f, 0.f, _actor, 0.f, 0.f, false, 0.f, ACTOR_DROP);
            } else {
                _textBox->setPosition(win.width / 2.f, frame.height / 2.f);
            }
            _arrow->setRotation(0.f);
            LayoutUtil::layout(_arrow, 1.f, 0.f, _textBox, 0.8f, 0.f, false, -10.f, 20.f);
        }
        layoutLabel();
    }
    _textBox->setVisible(frameType != FRAME_NONE);

    if (row->getFocusFlag() == 1) {
        const Rect rect = getNodeFocus();
        // Comes before showHand(), which reads _hole, and before the arrow is placed against
        // _highlight.
        setHole(rect);
        showHand();
        // With no node left there is no hole to tap, so the step accepts a tap anywhere instead of
        // waiting for one that cannot come.
        if (rect.size.width <= 0.f && rect.size.height <= 0.f) _pointing = false;
    } else {
        setHole(Rect::ZERO);
    }

    // Arrow flags 1-4: above, right of, below, left of the highlight, turned to point at it.
    using Place = void (*)(eng::Node*, eng::Node*, float, float);
    static const struct {
        float angle;
        Place place;
    } SIDES[] = {{0.f, &LayoutUtil::layoutTop},
                 {90.f, &LayoutUtil::layoutRight},
                 {180.f, &LayoutUtil::layoutBottom},
                 {270.f, &LayoutUtil::layoutLeft}};
    const int arrow = row->getArrowFlag();
    float angle = 0.f;
    _arrow->setVisible(arrow != 0);
    _arrow->setRotation(0.f);
    if (arrow == 0) {
        // Waits hidden at the text box's lower right until update() has typed the text and shows
        // it.
        LayoutUtil::layout(_arrow, 1.f, 0.f, _textBox, 1.f, 0.f, false, -30.f, 34.f);
    } else if (arrow >= 1 && arrow <= 4) {
        angle = SIDES[arrow - 1].angle;
        _arrow->setRotation(angle);
        SIDES[arrow - 1].place(_arrow, _highlight, 0.f, 0.f);
    }
    if (arrow != 0) {
        const float rad = angle * DEG_TO_RAD;
        // Points away from the highlight: angle 0 gives (0, 10), upwards, and 90 gives (10, 0), to
        // the right. The second move brings the arrow back.
        const Vec2 out(ARROW_BOB * std::sin(rad), ARROW_BOB * std::cos(rad));
        _arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(ARROW_BOB_TIME, out), eng::MoveBy::create(ARROW_BOB_TIME, Vec2(-out.x, -out.y)))));
    }

    scheduleUpdate();
    // Taps are blocked while a text is being typed; a step without a text box takes them at once.
    _inputBlocked = _textBox->isVisible();
    ++_stepIndex;
}

void TutorialDialog::setHole(const Rect& rect) {
    _hole = rect;
    _stencil->setContentSize(rect.size);
    _stencil->setPosition(rect.getMidX(), rect.getMidY());
    const bool shown = rect.size.width > 0.f || rect.size.height > 0.f;
    _highlight->setVisible(shown);
    if (shown) {
        setSize(_highlight, rect.size);
        // The highlight is a child of the dialog, not of the clipper, so the clipper's position is
        // added.
        _highlight->setPosition(_clipper->getPosition() + Vec2(rect.getMidX(), rect.getMidY()));
    }
}

eng::Rect TutorialDialog::getNodeFocus() {
    Rect rect;
    // Advances on each call, even past the end, so a row with focus always uses up one place in
    // the list. An empty rectangle means that no node was left.
    const int index = _focusIndex++;
    if (index < 0 || index >= static_cast<int>(_focusNodes.size())) return rect;
    eng::Node* node = _focusNodes.at(static_cast<size_t>(index));
    Rect box = node->getBoundingBox();
    // The box is in the parent's space, so its origin goes through world space into the dialog's,
    // measured from the centre. In a window of 800 by 480 the world point (500, 300) becomes (100,
    // 60).
    const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(box.origin) : box.origin;
    box.origin = convertToNodeSpaceAR(world);
    return box;
}

void TutorialDialog::showHand() {
    if (_groupId != DRAG_GROUP) return;
    const Vec2 at = _clipper->getPosition() + Vec2(_hole.getMidX(), _hole.getMidY());
    // A round takes 1.8 seconds: 0.5 still, 0.5 moving up and left, 0.3 still, 0.5 fading. Place
    // and the instant FadeTo undo the last round; without them the hand would wander off and stay
    // invisible.
    _hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Place::create(at), eng::Show::create(), eng::FadeTo::create(0.f, 255), eng::DelayTime::create(0.5f),
        eng::MoveBy::create(0.5f, Vec2(-80.f, 200.f)), eng::DelayTime::create(0.3f), eng::FadeOut::create(0.5f))));
}

void TutorialDialog::layoutLabel() {
    if (!_label) return;
    const Size& panel = _textPanel->getContentSize();
    _label->setPosition(20.f, panel.height - 15.f);
}

void TutorialDialog::update(float dt) {
    if (_typedCount < _text.size()) {
        // At least one byte a frame, so the text also ends when frames are so short that their
        // share rounds down to 0.
        const size_t grow = std::max<size_t>(1, static_cast<size_t>(std::floor(dt * TYPING_RATE)));
        _typedCount = std::min(_text.size(), _typedCount + grow);
        if (_label) _label->setString(typedPart(_text, _typedCount));
        layoutLabel();
        if (_typedCount < _text.size()) return;
    }
    // Reached when the last byte is out, or in the first frame for an empty text.
    unscheduleUpdate();
    if (!_pointing) {
        _arrow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(ARROW_BOB_TIME, Vec2(0.f, -ARROW_BOB)),
                                  eng::MoveBy::create(ARROW_BOB_TIME, Vec2(0.f, ARROW_BOB)))));
    }
    eng::Action* unblock = eng::Sequence::create(eng::DelayTime::create(_pointing ? 0.f : UNBLOCK_DELAY),
                                                 eng::CallFunc::create([this]() {
                                                     _inputBlocked = false;
                                                     // In a step without a pointer the arrow first
                                                     // appears here, as the sign that a tap now goes on.
                                                     _arrow->setVisible(true);
                                                 }));
    unblock->setTag(UNBLOCK_TAG);
    runAction(unblock);
}

// Keeps the present row on screen without hole, highlight and arrow, while text and dimming stay.
// _stepIndex does not change, so the next step() shows the following row.
void TutorialDialog::hold() {
    _highlight->setVisible(false);
    _hole = Rect::ZERO;
    _stencil->setContentSize(Size::ZERO);
    _arrow->setVisible(false);
}

void TutorialDialog::process() {
    // _stepIndex already names the next row: in group 5 the value 3 means that the third row is on
    // screen and the fourth has to wait for a direct call of step(), such as active() makes.
    switch (_groupId) {
        case 1:
            if (GameDocument::getInstance()->isFacebookLogin() && _stepIndex == 2) {
                _stepIndex = 3;
                // The skipped third row would have used up a focus node; without this the next
                // step with focus would frame that node instead of its own.
                ++_focusIndex;
            } else if (!GameDocument::getInstance()->isFacebookLogin() && _stepIndex == 3) {
                // The third row stays until there is a login; a later process() then passes this
                // test and goes on.
                return hold();
            }
            break;
        case 5:
            if (_stepIndex == 3) return hold();
            break;
        case 7:
            if (_stepIndex == 4) return hold();
            break;
        case 8:
            if (_stepIndex == 1) return hold();
            break;
        case 10:
            if (_stepIndex == 2) return hold();
            break;
        default:
            break;
    }
    step();
}

void TutorialDialog::finish() {
    // The callback, the parent and SceneManager may each hold the last reference.
    retain();
    // Taken out before the call, so that a second finish() from onEnter() cannot run it twice.
    if (Callback callback = std::exchange(_callback, nullptr)) callback(this);
    removeFromParent();
    SceneManager::getInstance()->setTutorialDlg(nullptr);
    release();
}

void TutorialDialog::onEnter() {
    eng::Node::onEnter();
    // A group that ended while being built (no rows) ends again once it is
    // on screen, so that whoever showed it gets its callback and the screen
    // is not left dimmed.
    if (_finished) {
        scheduleOnce([this](float) { finish(); }, 0.f, FINISH_KEY);
    }
}

bool TutorialDialog::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Off while passTapOn() repeats a tap, so the copy reaches what lies under the dialog instead
    // of being caught here again.
    if (!_touchEnabled) return false;
    _dragStart = _clipper->convertToNodeSpace(touch->getLocation());
    // In the drag group a touch that begins in the hole drives the battle below. It is handed to
    // the scene directly, because the dialog swallows the real one.
    if (_groupId == DRAG_GROUP && _hole.containsPoint(_dragStart)) {
        _passThrough = true;
        if (MainGameScene* battle = GameStatus::getInstance()->getMainGameScene(false)) {
            battle->releaseAttackMode();
            battle->onTouchesBegan({touch}, nullptr);
        }
    }
    return _touchEnabled;
}

void TutorialDialog::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!_passThrough) return;
    if (MainGameScene* battle = GameStatus::getInstance()->getMainGameScene(false))
        battle->onTouchesMoved({touch}, nullptr);
}

void TutorialDialog::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (_inputBlocked) return;
    if (_groupId == DRAG_GROUP && !_passThrough) return;
    const Vec2 end = _clipper->convertToNodeSpace(touch->getLocation());
    // A tap counts for the hole only if it starts and ends inside; sliding in or out does not.
    const bool inHole = _hole.containsPoint(_dragStart) && _hole.containsPoint(end);
    if (_passThrough) {
        if (MainGameScene* battle = GameStatus::getInstance()->getMainGameScene(false))
            battle->onTouchesEnded({touch}, nullptr);
        // Released inside the hole, the drag was too short to count, so the step stays.
        if (inHole) return;
    }
    if (_pointing) {
        if (inHole) passTapOn(*touch);
        return;
    }
    process();
}

void TutorialDialog::onTouchCancelled(eng::Touch*, eng::Event*) {}

void TutorialDialog::passTapOn(const eng::Touch& touch) {
    _touchEnabled = false;
    // The scheduled call outlives this one, so it works on a copy kept in the dialog and not on
    // the caller's touch.
    _passedTouch = touch;
    // On the next frame, so that the real touch has ended everywhere first.
    scheduleOnce(
        [this](float) {
            eng::Touch* copy = &_passedTouch;
            // This group's tap goes straight to the battle scene. In other groups it goes through
            // the dispatcher as a began and an ended event, for the listeners below the dialog.
            if (_groupId == BATTLE_TAP_GROUP) {
                if (MainGameScene* battle = GameStatus::getInstance()->getMainGameScene(false)) {
                    battle->onTouchesBegan({copy}, nullptr);
                    battle->onTouchesEnded({copy}, nullptr);
                }
            } else {
                eng::EventTouch began(eng::EventTouch::EventCode::BEGAN, {copy});
                getEventDispatcher()->dispatchEvent(&began);
                eng::EventTouch ended(eng::EventTouch::EventCode::ENDED, {copy});
                getEventDispatcher()->dispatchEvent(&ended);
            }
            // Touches are taken again before process(), which may show the next step right away.
            _touchEnabled = true;
            process();
        },
        0.f, PASS_ON_KEY);
}
