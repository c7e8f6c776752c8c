/*
 * Builds the demo scenes and hands them out by name through createScene, which slideTo also uses
 * to move between home and battle. In the battle a timer adds monsters, touches add arrows, and
 * the scene's update pairs the two on every frame. Arrows and monsters are not kept in lists:
 * hitTest finds them among the scene's children by node name, and a monster's tag is its index in
 * KINDS. Monster sprites are made from the shared frame cache, so loadSheets has to run before the
 * first monsterSprite, as it does in the battle and in the gallery.
 */
#include "DemoScenes.h"

#include "WidgetGallery.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Shader/ShaderProgramManager.h"
#include "Shader/ShaderProgramName.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace demo {

namespace {

// Empty until setQuitHandler is called. The home scene tests it before the call, because calling
// an empty std::function throws.
std::function<void()> g_quit;

const char* const SHOT_SOUND = "sound/arrow_shot_long.mp3";
const char* const HIT_SOUND = "sound/behit.mp3";
const char* const MUSIC = "sound/game_bgm.mp3";
const char* const TITLE_FONT = "font/COOPER_STD_GRADIENT_BM.fnt";
const char* const TEXT_FONT = "font/ARIALBD_1.TTF";

// --- pictures of the asset pack --------------------------------------------------

const char* const BACKGROUND = "images/game/scenes/forest/forest_bg.jpg";
const char* const WALL = "images/game/scenes/forest/forest_wall.jpg";
const char* const BOW = "images/game/bows/bow_1101.png";
const char* const ARROW = "images/game/bows/arrow_0111.png";
// 128 x 128 with caps of 32 on every side.
const char* const PANEL = "images/ui/common/common_panel_bg_deep.png";
const char* const BUTTON = "images/ui/common/common_button_blue.png";
const char* const COVER = "images/game/cover/cover_background.jpg";
const char* const COVER_TITLE = "images/ui/cover/cover_title_vigilor.png";

// Monsters of the first worlds: sheet path (without extension), frame
// prefix of the walk and of the death.
struct MonsterKind {
    const char* sheet;
    const char* walk;
    const char* death;  // nullptr: the shared death effect
};
// The order of the entries counts: spawnMonster keeps an index into this table as the monster's
// tag, and the gallery pairs entry i with its effect i and takes entry 1 for the additive sprite.
// The gallery's row is also written for exactly five entries.
const MonsterKind KINDS[] = {
    {"images/game/monsters/forest/goblin", "goblin_move", "goblin_die"},
    {"images/game/monsters/forest/bog_frog", "bog_frog_move", nullptr},
    {"images/game/monsters/desert/mummy", "mummy_move", "mummy_die"},
    {"images/game/monsters/snow/frost_wolf", "frost_wolf_move", nullptr},
    {"images/game/monsters/volcano/cinder_golem", "cinder_golem_move", "cinder_golem_die"},
};

void loadSheets() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const MonsterKind& k : KINDS) frames->addSpriteFramesWithFile(std::string(k.sheet) + ".plist");
    // The shared death effect, used by the kinds whose death is nullptr.
    frames->addSpriteFramesWithFile("images/game/monsters/die_effect.plist");
}

// Frames prefix_001.png .. prefix_<count>.png.
Animation* frameAnimation(const std::string& prefix, int count, float delay) {
    // Frames missing from the cache are left out, so a kind with fewer than count frames still
    // gets a shorter animation. With prefix "goblin_move" and count 8 the names run from
    // goblin_move_001.png to goblin_move_008.png. The answer is nullptr only when not one of them
    // was found, and callers must test for that.
    RefVector<SpriteFrame*> list;
    for (int i = 1; i <= count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, "%s_%03d.png", prefix.c_str(), i);
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) list.pushBack(f);
    }
    return list.empty() ? nullptr : Animation::createWithSpriteFrames(list, delay);
}

Sprite* monsterSprite(const MonsterKind& k) {
    // The first walk frame decides whether the monster exists at all: without it the caller gets
    // nullptr, while a missing walk animation only leaves the sprite standing still.
    Sprite* m = Sprite::createWithSpriteFrameName(std::string(k.walk) + "_001.png");
    if (!m) return nullptr;
    // The anchor sits near the feet, a tenth of the way up the picture, so a monster's position is
    // where it stands in its lane and not the middle of its body.
    m->setAnchorPoint(Vec2(0.5f, 0.1f));
    if (Animation* walk = frameAnimation(k.walk, 8, 0.1f)) m->runAction(RepeatForever::create(Animate::create(walk)));
    return m;
}

// Answers nullptr when the manager has no such program; callers then leave the sprite with the
// look it was created with.
ProgramState* stateOf(const char* programName) {
    Program* p = ShaderProgramManager::getInstance()->getProgram(programName);
    return p ? ProgramState::create(p) : nullptr;
}

Sprite* spriteWithProgram(Texture2D* t, const char* program) {
    Sprite* s = Sprite::createWithTexture(t);
    if (ProgramState* st = stateOf(program)) s->setProgramState(st);
    return s;
}

// Tries the bundled font first and a system font second. When both fail the result is nullptr,
// which is why callers wrap the call in an if. An outline of 0 means none.
Label* textLabel(const std::string& text, float size, const Color4B& colour, int outline) {
    Label* l = Label::createWithTTF(text, TEXT_FONT, size);
    if (!l) l = Label::createWithSystemFont(text, "ArialRoundedMTBold", size);
    if (!l) return nullptr;
    l->setTextColor(colour);
    if (outline > 0) l->enableOutline(Color4B(0, 0, 0, 255), outline);
    return l;
}

// All three looks share one texture and differ only in their shader program, so no separate
// pressed or disabled picture is needed. The text is a child of the item itself, above whichever
// sprite is showing, and is centred by the texture's size.
MenuItemSprite* button(const std::string& text, bool enabled, const MenuItem::Callback& cb) {
    Texture2D* t = TextureCache::getInstance()->addImage(BUTTON);
    if (!t) return nullptr;
    Sprite* normal = Sprite::createWithTexture(t);
    Sprite* pressed = spriteWithProgram(t, ShaderProgramName::ButtonPressed_noMVP);
    Sprite* disabled = spriteWithProgram(t, ShaderProgramName::GrayEffect_noMVP);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, cb);
    if (Label* l = textLabel(text, 20, Color4B(255, 255, 255, 255), 1)) {
        l->setPosition(t->getContentSize().width / 2, t->getContentSize().height / 2);
        item->addChild(l, 1);
    }
    item->setEnabled(enabled);
    return item;
}

void slideTo(const std::string& name, bool fromRight) {
    // The next scene is built before the running one is replaced, so an unknown name or a failed
    // init leaves the current scene on screen.
    Scene* next = createScene(name);
    if (!next) return;
    Director* d = Director::getInstance();
    // Both branches are cast to Scene* because the two transition types are different classes and
    // the conditional operator finds no common pointer type for them by itself.
    d->replaceScene(fromRight ? static_cast<Scene*>(TransitionSlideInR::create(0.5f, next))
                              : static_cast<Scene*>(TransitionSlideInL::create(0.5f, next)));
}

// --- the battle ------------------------------------------------------------------

class BattleScene : public Scene {
public:
    static BattleScene* create() {
        // The scene is released by the autorelease pool unless someone retains it, so the caller
        // has to hand it on, for example to the director, before the pool is drained.
        auto* s = new BattleScene();
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }

    bool init() override {
        if (!Scene::init()) return false;
        // Has to come before the spawn timer is set, since each monster is looked up in the frame
        // cache by name.
        loadSheets();
        if (Sprite* bg = Sprite::create(BACKGROUND)) {
            bg->setAnchorPoint(Vec2::ZERO);
            addChild(bg, -2);
        } else {
            // Plain green ground in place of the picture when the background does not load.
            addChild(LayerColor::create(Color4B(74, 124, 60, 255)), -2);
        }
        if (Sprite* wall = Sprite::create(WALL)) {
            wall->setAnchorPoint(Vec2::ZERO);
            addChild(wall, 1);
        }

        // The bow must exist before scheduleUpdate and listen: update and aim use _bow without
        // testing it. Only its program state may be absent.
        _bow = spriteWithProgram(TextureCache::getInstance()->addImage(BOW), ShaderProgramName::BrightenEffect);
        if (_bow->getProgramState()) _bow->getProgramState()->setUniformFloat("brightVar", 1.f);
        _bow->setPosition(120, 300);
        addChild(_bow, 3);

        buildHud();
        listen();
        scheduleUpdate();
        // One monster every 1.4 s. The key "spawn" names the timer within this scene.
        schedule([this](float) { spawnMonster(); }, 1.4f, "spawn");
        return true;
    }

    // The sine is first mapped from -1..1 to 0..1, so brightVar swings between 1 and 1.45 and
    // never drops below the normal brightness. One pulse lasts 2 pi / 2.5, about 2.5 s.
    void update(float dt) override {
        _time += dt;
        // The bow shines in a slow pulse.
        if (ProgramState* st = _bow->getProgramState())
            st->setUniformFloat("brightVar", 1.f + 0.45f * (0.5f + 0.5f * std::sin(_time * 2.5f)));
        hitTest();
    }

private:
    void buildHud() {
        Scale9Sprite* panel =
            Scale9Sprite::create(PANEL, Rect(32, 32, 64, 64));
        // Positions of the labels below are relative to the panel, not the screen: y 35 is half of
        // the panel's height of 70.
        panel->setPreferredSize(Size(300, 70));
        panel->setPosition(DESIGN_WIDTH / 2, DESIGN_HEIGHT - 50);
        addChild(panel, 10);
        if (Label* wave = textLabel("Wave 1", 26, Color4B(255, 230, 90, 255), 2)) {
            wave->setPosition(90, 35);
            panel->addChild(wave);
        }
        _score = Label::createWithBMFont(TITLE_FONT, "0");
        if (_score) {
            _score->setPosition(220, 35);
            panel->addChild(_score);
        }
        Menu* menu = Menu::create({button("Pause", true, [](Ref*) {
                                       Director* d = Director::getInstance();
                                       if (d->isPaused())
                                           d->resume();
                                       else
                                           d->pause();
                                   }),
                                   button("Skill", false, nullptr)});
        // The buttons are found by their place in the list given to Menu::create, 0 for Pause and
        // 1 for Skill, so reordering that list swaps their positions.
        menu->getChildren().at(0)->setPosition(DESIGN_WIDTH - 90, DESIGN_HEIGHT - 50);
        menu->getChildren().at(1)->setPosition(DESIGN_WIDTH - 90, DESIGN_HEIGHT - 104);
        menu->setPosition(0, 0);
        addChild(menu, 20);
    }

    void listen() {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            // An arrow leaves only when a finger goes down. Returning true claims the touch,
            // without which the later moves that turn the bow would not be delivered.
            shoot(t->getLocation());
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { aim(t->getLocation()); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](KeyCode code, Event*) {
            if (code == KeyCode::KEY_BACK) slideTo("home", false);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

    // Turns the bow towards a point and answers the rotation used. Rotation counts clockwise while
    // atan2 counts anticlockwise, hence the minus: with the bow at (120, 300) and a touch at (220,
    // 400) atan2 gives 45 degrees and the result is -45.
    float aim(const Vec2& at) {
        const Vec2 from = _bow->getPosition();
        const float degrees = -std::atan2(at.y - from.y, at.x - from.x) * 57.29578f;
        _bow->setRotation(degrees);
        return degrees;
    }

    void shoot(const Vec2& at) {
        const float degrees = aim(at);
        Sprite* arrow = Sprite::create(ARROW);
        if (!arrow) return;
        arrow->setPosition(_bow->getPosition());
        arrow->setRotation(degrees);
        arrow->setName("arrow");
        // Undoes the sign of aim to get back the mathematical angle: -45 degrees becomes 0.785
        // radians and a flight of about (919, 919). The arrow covers 1300 units in its one second
        // whatever the touch's distance, then removes itself if it hit nothing.
        const float radians = -degrees / 57.29578f;
        const Vec2 flight(std::cos(radians) * 1300.f, std::sin(radians) * 1300.f);
        arrow->runAction(Sequence::create(MoveBy::create(1.f, flight), RemoveSelf::create()));
        addChild(arrow, 2);
        AudioEngine::getInstance()->playEffect(SHOT_SOUND);
    }

    void spawnMonster() {
        // The running number alone decides kind, lane and freezing, so every battle scene brings
        // the same sequence. Number 7, for instance, is kind 7 % 5 = 2, the mummy.
        const int n = _spawned++;
        const MonsterKind& kind = KINDS[n % (sizeof KINDS / sizeof KINDS[0])];
        Sprite* m = monsterSprite(kind);
        if (!m) return;
        m->setName("monster");
        m->setTag(n % int(sizeof KINDS / sizeof KINDS[0]));
        // Lanes of the battle area (106 to 506 from the bottom); lower ones in front.
        const float y = 110.f + float((n * 97) % 300);
        // Starts beyond the right edge. Lanes follow from n * 97 % 300: y is 110, 207, 304, 401
        // and then 198 for the first five, and stays within 110 to 409.
        m->setPosition(DESIGN_WIDTH + 60, y);
        // A monster that reaches x 236 just fades out and is removed, and it can still be hit
        // during the fade because its name has not changed.
        m->runAction(Sequence::create(MoveTo::create(9.f, Vec2(236, y)), FadeOut::create(0.3f), RemoveSelf::create()));
        // A smaller y gives a higher order: 490 at y 110 and 191 at y 409.
        m->setLocalZOrder(600 - int(y));
        // Every third monster, numbers 2, 5, 8 and so on. It stops 2 s into its walk for 1.5 s and
        // then goes on from the same spot, so its 9 s walk takes 10.5 s.
        if (n % 3 == 2) {
            // Frozen for a while half way in.
            m->runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([m] {
                                              if (ProgramState* st = stateOf(ShaderProgramName::FreezeEffect))
                                                  m->setProgramState(st);
                                              m->pause();
                                              m->scheduleOnce(
                                                  [m](float) {
                                                      // Puts the plain sprite program back before the walk
                                                      // resumes, whether or not the freeze program was
                                                      // found.
                                                      m->setProgramState(ProgramState::getOrCreateWithProgramName(
                                                          Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
                                                      m->resume();
                                                  },
                                                  1.5f, "thaw");
                                          })));
        }
        addChild(m, m->getLocalZOrder());
    }

    // The part of a monster's picture that arrows hit: the model's body
    // size (0.6 x 0.8 of the picture), centred over its feet.
    static Rect weakPart(Node* m) {
        // For a box 100 wide and 50 high starting at x 100, the result runs from x 120 to 180 and
        // covers the lower 40 units.
        const Rect box = m->getBoundingBox();
        return Rect(box.getMidX() - box.size.width * 0.3f, box.getMinY(), box.size.width * 0.6f, box.size.height * 0.8f);
    }

    // Tests the arrow's position as a point, not its picture, against each monster's weak part. An
    // arrow kills one monster at most, the first match in child order.
    void hitTest() {
        // Both groups are collected before anything is hit, because removeFromParent changes the
        // child list and must not happen while that list is being walked.
        std::vector<Node*> arrows, monsters;
        for (Node* c : getChildren()) {
            if (c->getName() == "arrow") arrows.push_back(c);
            if (c->getName() == "monster") monsters.push_back(c);
        }
        for (Node* a : arrows) {
            for (Node* m : monsters) {
                // The name is tested again because a monster hit by an earlier arrow in this same
                // pass is still in the vector, by now named "dying".
                if (m->getName() != "monster" || !weakPart(m).containsPoint(a->getPosition())) continue;
                m->setName("dying");
                // Ends the walk, including its own fade and removal and a freeze still to come.
                // The death sequences below therefore bring their own RemoveSelf.
                m->stopAllActions();
                // A frozen monster is paused, and without this its death would not play until the
                // thaw.
                m->resume();
                static_cast<Sprite*>(m)->setProgramState(
                    ProgramState::getOrCreateWithProgramName(Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
                // The tag is the index that spawnMonster stored.
                const MonsterKind& kind = KINDS[size_t(m->getTag())];
                Animation* death = kind.death ? frameAnimation(kind.death, 6, 0.1f) : frameAnimation("die_effect", 8, 0.08f);
                if (death)
                    m->runAction(Sequence::create(Animate::create(death), RemoveSelf::create()));
                else
                    m->runAction(Sequence::create(FadeOut::create(0.25f), RemoveSelf::create()));
                AudioEngine::getInstance()->playEffect(HIT_SOUND);
                a->removeFromParent();
                ++_hits;
                if (_score) _score->setString(std::to_string(_hits));
                // The arrow is gone from the scene at this point, so it must not be tested against
                // further monsters.
                break;
            }
        }
    }

    Sprite* _bow = nullptr;
    // Stays nullptr when the bitmap font does not load; hits are then still counted but not shown.
    Label* _score = nullptr;
    float _time = 0;
    int _spawned = 0;
    int _hits = 0;
};

// --- home ---------------------------------------------------------------------------

Scene* createHome() {
    Scene* scene = Scene::create();
    // Shows through when the cover picture does not load.
    scene->addChild(LayerColor::create(Color4B(24, 26, 60, 255)));
    if (Sprite* cover = Sprite::create(COVER)) {
        cover->setAnchorPoint(Vec2::ZERO);
        scene->addChild(cover);
    }
    if (Sprite* title = Sprite::create(COVER_TITLE)) {
        title->setPosition(DESIGN_WIDTH / 2, DESIGN_HEIGHT * 0.62f);
        scene->addChild(title);
    }
    if (Label* hint = textLabel("Tap to defend the wall", 28, Color4B(230, 230, 255, 255), 0)) {
        hint->enableShadow(Color4B(0, 0, 0, 180), Size(3, -3));
        hint->setPosition(DESIGN_WIDTH / 2, DESIGN_HEIGHT * 0.35f);
        // Opacity falls to 90 and returns to 255, one blink every 1.6 s.
        hint->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 90), FadeTo::create(0.8f, 255))));
        scene->addChild(hint);
    }
    auto* touch = EventListenerTouchOneByOne::create();
    // Does nothing but claim the touch, so that onTouchEnded is called and the battle starts when
    // the finger lifts.
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    touch->onTouchEnded = [](Touch*, Event*) { slideTo("battle", true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        if (code == KeyCode::KEY_BACK && g_quit) g_quit();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

// --- gallery --------------------------------------------------------------------------

Scene* createGallery() {
    loadSheets();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(60, 64, 72, 255)));
    // One effect for each sprite of the row, by index; nullptr leaves the first monster as it is,
    // for comparison.
    const char* effects[] = {nullptr, ShaderProgramName::BrightenEffect, ShaderProgramName::GrayEffect_noMVP,
                             ShaderProgramName::ButtonPressed_noMVP, ShaderProgramName::FreezeEffect};
    for (int i = 0; i < 5; ++i) {
        Sprite* s = monsterSprite(KINDS[i % 5]);
        // A kind without frames leaves a gap: the others keep their places, from x 120 to 880 in
        // steps of 190.
        if (!s) continue;
        if (effects[i]) {
            if (ProgramState* st = stateOf(effects[i])) {
                st->setUniformFloat("brightVar", 1.6f);
                s->setProgramState(st);
            }
        }
        s->setScale(1.5f);
        s->setPosition(120.f + 190.f * float(i), 470);
        scene->addChild(s);
    }
    Sprite* glow = monsterSprite(KINDS[1]);
    // Without the frog's frames the gallery ends here, with the row of effects alone.
    if (!glow) return scene;
    // Additive blending adds the sprite's colours to what lies behind it, so it looks like light.
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    glow->setPosition(120, 300);
    glow->setScale(2.f);
    scene->addChild(glow);
    Scale9Sprite* panel =
        Scale9Sprite::create(PANEL, Rect(32, 32, 64, 64));
    panel->setPreferredSize(Size(420, 160));
    panel->setPosition(512, 290);
    scene->addChild(panel);
    if (Label* l = textLabel("Outlined label", 34, Color4B(255, 220, 60, 255), 2)) {
        l->setPosition(210, 110);
        panel->addChild(l);
    }
    if (Label* l = textLabel("Shadowed label", 26, Color4B(255, 255, 255, 255), 0)) {
        l->enableShadow(Color4B(0, 0, 0, 200), Size(2, -2));
        l->setPosition(210, 50);
        panel->addChild(l);
    }
    if (Label* l = Label::createWithBMFont(TITLE_FONT, "Bitmap 123")) {
        l->setPosition(860, 300);
        scene->addChild(l);
    }
    Menu* menu = Menu::create({button("Normal", true, nullptr), button("Disabled", false, nullptr)});
    menu->getChildren().at(0)->setPosition(380, 110);
    menu->getChildren().at(1)->setPosition(640, 110);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    return scene;
}

}  // namespace

const std::vector<std::string>& sceneNames() {
    // These names must match the comparisons in createScene, so a new scene needs an entry in
    // both.
    static const std::vector<std::string> names = {"battle", "home", "gallery", "widgets"};
    return names;
}

// Answers nullptr for an unknown name, and for "battle" also when its init fails.
Scene* createScene(const std::string& name) {
    if (name == "battle") return BattleScene::create();
    if (name == "home") return createHome();
    if (name == "gallery") return createGallery();
    if (name == "widgets") return createWidgetGalleryScene();
    return nullptr;
}

// Replaces any earlier handler. With an empty one the back key on the home scene does nothing.
void setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

void startMusic() { AudioEngine::getInstance()->playBackgroundMusic(MUSIC, true); }

}  // namespace demo
