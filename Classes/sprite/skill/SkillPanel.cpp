/*
 * Turns one touch into an aimed cast. touchBegan picks the button and lets skillTouched choose and
 * size the aiming shape, touchMove shows and moves that shape, and touchEnd reads the target from
 * it and hands it to the button's cast. _selected and _current carry the drag from call to call.
 * touchEnd leaves both set, so touchMove and touchEnd may be called only for a touch that
 * touchBegan took. Whether a shape is visible is state too: fixPos, touchMove and touchEnd decide
 * by it.
 */
#include "sprite/skill/SkillPanel.h"

#include <algorithm>

#include "battle/MainGameScene.h"
#include "common/Constants.h"
#include "engine/scene/Director.h"
#include "sprite/skill/AimArrow.h"
#include "sprite/skill/AimCircle.h"
#include "sprite/skill/AimFan.h"
#include "sprite/skill/AimRect.h"
#include "sprite/skill/AimRow.h"
#include "sprite/skill/AimWall.h"
#include "sprite/skill/Skill.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/ElementTurret.h"
#include "utils/LayoutUtil.h"

SkillPanel::SkillPanel() = default;
SkillPanel::~SkillPanel() = default;

bool SkillPanel::init() {
    if (!eng::Node::init()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    setContentSize(win);
    _selected = -1;
    _current = nullptr;
    _circle = AimCircle::create();
    _fans[0] = AimFan::create();
    _fans[1] = AimFan::create();
    _rect = AimRect::create();
    _arrow = AimArrow::create();
    _row = AimRow::create();
    _wall = AimWall::create();
    // The shapes lie at z -1, behind the buttons, and pass their opacity on to whatever they are
    // built from.
    for (eng::Node* shape : std::initializer_list<eng::Node*>{_circle, _fans[0], _fans[1], _rect, _arrow, _row, _wall}) {
        if (!shape) return false;
        addChild(shape, -1);
        shape->setVisible(false);
        shape->setOpacity(SHAPE_OPACITY);
        shape->setCascadeOpacityEnabled(true);
    }
    // The row starts on the wall line at half the window's height; its later places come from
    // aimAt.
    _row->setPosition(float(Constants::MONSTER_HIT_WALL_X), win.height / 2.f);
    return true;
}

MainGameScene* SkillPanel::getBattle() const { return dynamic_cast<MainGameScene*>(getParent()); }

void SkillPanel::addSkill(SkillNode* button) {
    if (!button) return;
    // The vector holds its own reference to the button, besides the one its parent holds.
    _skills.pushBack(button);
    if (!button->getParent()) addChild(button);
    // Numbers the whole bar again, so that a button's index is its place in _skills.
    for (size_t i = 0; i < _skills.size(); ++i) _skills.at(i)->setIndex(int(i));
    // Undoes the hiding by clearSkill when a button is put back on the bar.
    button->setVisible(true);
    layout();
}

void SkillPanel::layout() {
    // Has to come first: with no buttons, size() - 1 would wrap round to a huge index.
    if (_skills.size() == 0) return;
    SkillNode* next = _skills.at(_skills.size() - 1);
    LayoutUtil::layoutParentRightBottom(next, -20.f, 20.f);
    // Places the buttons from right to left, each against its right neighbour. With three buttons,
    // number 2 is already in the corner and the loop handles 1 and then 0; the test before the
    // decrement keeps the unsigned index from passing below 0.
    for (size_t i = _skills.size() - 1; i-- > 0;) {
        SkillNode* button = _skills.at(i);
        LayoutUtil::layoutLeft(button, next, -10.f);
        next = button;
    }
}

void SkillPanel::clearSkill() {
    // The buttons are hidden because they stay children of their parent; clearing the vector just
    // takes them off the bar.
    for (size_t i = 0; i < _skills.size(); ++i) _skills.at(i)->setVisible(false);
    _skills.clear();
}

SkillNode* SkillPanel::getSkillNode(int skillId) const {
    for (size_t i = 0; i < _skills.size(); ++i) {
        SkillNode* button = _skills.at(i);
        if (button->getSkill() && button->getSkill()->getInfo()->id == skillId) return button;
    }
    return nullptr;
}

SkillNode* SkillPanel::selectedButton() const {
    // Gives null for -1 and also for an index past the end, as after clearSkill has emptied the
    // bar.
    return _selected >= 0 && size_t(_selected) < _skills.size() ? _skills.at(size_t(_selected)) : nullptr;
}

eng::Rect SkillPanel::buttonRect(const SkillNode* button) {
    const eng::Size size = button->getContentSize();
    const PointF p = button->getPosition();
    // Works from the unscaled size, so the 1.1 scale of a pressed button does not widen the area
    // that cancels a cast. A size of 100 by 100 at (500, 60) covers x 450 to 550 and y 10 to 110.
    return eng::Rect(p.x - size.width / 2.f, p.y - size.height / 2.f, size.width, size.height);
}

bool SkillPanel::touchBegan(const PointF& point) {
    for (size_t i = 0; i < _skills.size(); ++i) {
        SkillNode* button = _skills.at(i);
        if (!button->getBoundingBox().containsPoint(point)) continue;
        // The first button under the finger decides: if it refuses, the touch is refused without a
        // look at the others.
        if (!skillTouched(int(i))) return false;
        button->activeSkill();
        // Needs the _selected that skillTouched has just set. While the finger is still on the
        // button this keeps the shape hidden and, for a bow skill, turns the bow.
        touchMove(point);
        return true;
    }
    return false;
}

bool SkillPanel::skillTouched(int index) {
    SkillNode* button = _skills.at(size_t(index));
    Skill* skill = button->getSkill();
    if (!skill || !button->isReady() || button->isLowMana()) return false;
    switch (skill->getCastType()) {
        case Skill::CAST_CIRCLE:
            // For a circle the range is its diameter: 300 gives a radius of 150.
            _circle->setRadius(skill->getRange() / 2.f);
            _current = _circle;
            break;
        case Skill::CAST_FAN: showAngleRange(button->isTowerSkill(), skill->getRange()); break;
        case Skill::CAST_RECT:
            // For a rectangle the range is the extent across the lane, and the width runs along
            // it.
            _rect->setSize(skill->getWidth(), skill->getRange());
            _current = _rect;
            break;
        case Skill::CAST_ARROW: _current = _arrow; break;
        case Skill::CAST_ROW:
            _row->setWidth(skill->getRange());
            _current = _row;
            break;
        case Skill::CAST_WALL:
            _wall->setHeight(skill->getRange());
            _current = _wall;
            break;
        default: break;
    }
    _selected = index;
    return true;
}

void SkillPanel::showAngleRange(bool tower, float range) {
    MainGameScene* battle = getBattle();
    if (tower) {
        // A turret's fan skill aims from both turrets at once; the first fan
        // stands for the pair (activeSkill and inactiveSkill show and hide
        // both).
        eng::Node* turrets[2] = {battle ? battle->getTurretTop() : nullptr, battle ? battle->getTurretDown() : nullptr};
        for (int i = 0; i < 2; ++i) {
            if (auto* turret = dynamic_cast<Turret*>(turrets[i])) _fans[i]->setPosition(turret->getAttackPoint());
            _fans[i]->setRotation(0.f);
            _fans[i]->setVisible(true);
            _fans[i]->setAngleRange(range);
        }
    } else {
        // The fan takes over the bow's place and rotation, so it opens where the bow already
        // points.
        if (eng::Node* bow = battle ? battle->getBow() : nullptr) {
            _fans[0]->setPosition(bow->getPosition());
            _fans[0]->setRotation(bow->getRotation());
        }
        _fans[0]->setAngleRange(range);
        _fans[0]->setVisible(true);
        _fans[1]->setVisible(false);
    }
    _current = _fans[0];
}

PointF SkillPanel::fixPos(PointF p) const {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float wallX = float(Constants::MONSTER_HIT_WALL_X);
    const float top = win.height / 2.f + LANE_HEIGHT / 2.f;
    const float bottom = win.height / 2.f - LANE_HEIGHT / 2.f;
    // Keeps a shape of this extent, centred on p.y, within the lane plus its margin. In a window
    // 640 high the lane runs from 145 to 495, so an extent of 100 at y 500 would reach 550 and is
    // moved to 470, with its edge at 520. If the shape is too tall for both limits, the second
    // test wins and its lower edge is the one that is kept.
    auto clampY = [&](float extent) {
        if (p.y + extent / 2.f > top + LANE_MARGIN) p.y = top - extent / 2.f + LANE_MARGIN;
        if (p.y - extent / 2.f < bottom - LANE_MARGIN) p.y = bottom + extent / 2.f - LANE_MARGIN;
    };
    if (_row->isVisible()) {
        clampY(_row->getWidth());
    } else if (_rect->isVisible()) {
        const float w = _rect->getWidth();
        if (p.x + w / 2.f > win.width) p.x = win.width - w / 2.f;
        // Tested after the right edge, so a rectangle wider than the field keeps its left edge on
        // the wall line.
        if (p.x - w / 2.f < wallX) p.x = wallX + w / 2.f;
        clampY(_rect->getHeight());
    } else {
        if (_wall->isVisible()) clampY(_wall->getHeight());
        p.x = std::clamp(p.x, wallX, win.width);
    }
    return p;
}

void SkillPanel::touchMove(const PointF& p) {
    SkillNode* button = selectedButton();
    if (!button) return;
    const PointF a = fixPos(p);
    MainGameScene* battle = getBattle();
    // Coming back over the button hides the shape, and leaving it again shows it, as often as the
    // finger crosses the edge.
    if (!buttonRect(button).containsPoint(p) && _current) {
        activeSkill();
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        if (_circle->isVisible()) {
            _circle->setPosition(a);
        } else if (_fans[0]->isVisible() || _fans[1]->isVisible()) {
            _fans[0]->aimAt(a);
            _fans[1]->aimAt(a);
        } else if (_rect->isVisible()) {
            // The rectangle follows the finger in x alone and stays at half the window's height.
            _rect->setPosition(PointF(a.x, win.height / 2.f));
        } else if (_arrow->isVisible()) {
            if (eng::Node* bow = battle ? battle->getBow() : nullptr) _arrow->setPosition(bow->getPosition());
            _arrow->aimAt(a);
        } else if (_row->isVisible()) {
            _row->aimAt(a);
        } else if (_wall->isVisible()) {
            _wall->aimAt(a);
        }
    } else {
        inactiveSkill();
    }
    if (!button->isTowerSkill()) {
        // The bow follows the raw finger point, even over the button; a turret's skill leaves the
        // bow alone.
        if (auto* bow = dynamic_cast<Bow*>(battle ? battle->getBow() : nullptr)) bow->aimAt(p, false);
    }
}

void SkillPanel::touchEnd(const PointF& p) {
    SkillNode* button = selectedButton();
    if (!button) return;
    // Comes before any return below, so the button shrinks back even when nothing is cast.
    button->releaseSkill();
    if (!button->isReady()) return;
    if (!buttonRect(button).containsPoint(p)) {
        Skill* skill = button->getSkill();
        const int type = skill ? skill->getCastType() : -1;
        // Circle, rectangle, row and wall cast at the place of the shape, which fixPos has already
        // limited; fan and arrow show a direction, so they pass on the finger's own point.
        if (type == Skill::CAST_CIRCLE && _circle->isVisible()) button->cast(_circle->getPosition());
        else if (type == Skill::CAST_FAN && (_fans[0]->isVisible() || _fans[1]->isVisible())) button->cast(p);
        else if (type == Skill::CAST_RECT && _rect->isVisible()) button->cast(_rect->getPosition());
        else if (type == Skill::CAST_ARROW && _arrow->isVisible()) button->cast(p);
        else if (type == Skill::CAST_ROW && _row->isVisible()) button->cast(_row->getPosition());
        else if (type == Skill::CAST_WALL && _wall->isVisible()) button->cast(_wall->getPosition());
        releaseEnergy(button);
    }
    // Has to follow the cast, since hiding the shape would make the visibility tests above fail.
    inactiveSkill();
}

void SkillPanel::activeSkill() {
    if (_current) _current->setVisible(true);
    SkillNode* button = selectedButton();
    if (button && button->isTowerSkill() && _current == _fans[0]) _fans[1]->setVisible(true);
    // Runs for each move outside the button, so the weapon gets this call many times in one drag.
    gatherEnergy(button, true);
}

void SkillPanel::inactiveSkill() {
    if (_current) _current->setVisible(false);
    SkillNode* button = selectedButton();
    if (_current == _fans[0]) _fans[1]->setVisible(false);
    gatherEnergy(button, false);
}

void SkillPanel::gatherEnergy(SkillNode* button, bool gather) {
    if (!button) return;
    // A button without a weapon node matches neither cast, and nothing glows.
    if (auto* bow = dynamic_cast<Bow*>(button->getWeaponNode())) {
        if (gather) bow->gatherEnergy();
        else bow->stopGatherEnergy();
    } else if (auto* turret = dynamic_cast<ElementTurret*>(button->getWeaponNode())) {
        if (gather) turret->gatherEnergy();
        else turret->stopGatherEnergy();
    }
}

void SkillPanel::releaseEnergy(SkillNode* button) {
    if (auto* bow = dynamic_cast<Bow*>(button->getWeaponNode())) bow->releaseEnergy();
    else if (auto* turret = dynamic_cast<ElementTurret*>(button->getWeaponNode())) turret->releaseEnergy();
}

namespace {

// The node and everything below it: the buttons (their cool-down sweep,
// flashes and pulses) and the aiming shapes.
void pauseTree(eng::Node* node, bool pause) {
    if (pause) node->pause();
    else node->resume();
    for (eng::Node* child : node->getChildren()) pauseTree(child, pause);
}

}  // namespace

void SkillPanel::pauseGame() {
    // The skill actors are paused one by one because cast puts them into the scene's shake
    // container, outside the tree that pauseTree walks.
    for (size_t i = 0; i < _skills.size(); ++i)
        if (Skill* skill = _skills.at(i)->getSkill()) skill->pause();
    // A button held when the battle stops goes back to its size.
    if (SkillNode* button = selectedButton()) button->releaseSkill();
    // Still needs the selected button to stop its weapon's glow, so _selected is cleared
    // afterwards.
    inactiveSkill();
    _selected = -1;
    // Comes after releaseSkill, so the scaling that was just started is held as well and plays out
    // after resumeGame.
    pauseTree(this, true);
    _gamePaused = true;
}

void SkillPanel::resumeGame() {
    for (size_t i = 0; i < _skills.size(); ++i)
        if (Skill* skill = _skills.at(i)->getSkill()) skill->resume();
    pauseTree(this, false);
    _gamePaused = false;
}
