#include "DemoScenes.h"

#include <cmath>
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
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace demo {

namespace {

std::function<void()> g_quit;

const char* const SHOT_SOUND = "sound/demo_shot.wav";
const char* const MUSIC = "sound/demo_music.wav";
const char* const TITLE_FONT = "font/COOPER_STD_GRADIENT_BM.fnt";
const char* const TEXT_FONT = "font/ARIALBD_1.TTF";

// --- pictures drawn in code -------------------------------------------------

struct Rgba {
    float r, g, b, a;
};

template <class F>
Texture2D* picture(const std::string& key, int w, int h, F shade) {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(key)) return t;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = shade(float(x) + 0.5f, float(y) + 0.5f);
            auto byte = [](float v) { return uint8_t(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.f)); };
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    Image image;
    image.initWithRawData(std::move(px), w, h, 4);
    return cache->addImage(image, key);
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Coverage of a disc edge, one pixel soft.
float disc(float x, float y, float cx, float cy, float r) {
    return clamp01(r - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) + 0.5f);
}

Texture2D* brickTexture() {
    return picture("demo/brick", 96, 256, [](float x, float y) {
        const int row = int(y / 16.f);
        const float offset = (row % 2) ? 16.f : 0.f;
        const float bx = std::fmod(x + offset, 32.f), by = std::fmod(y, 16.f);
        const bool mortar = bx < 2.f || by < 2.f;
        const float shade = 0.85f + 0.15f * std::sin(float(row) * 1.7f + std::floor((x + offset) / 32.f) * 2.3f);
        if (mortar) return Rgba{0.55f, 0.52f, 0.48f, 1};
        return Rgba{0.62f * shade, 0.33f * shade, 0.24f * shade, 1};
    });
}

Texture2D* monsterTexture() {
    // Three frames side by side: green, purple, orange; a body with eyes.
    return picture("demo/monsters", 192, 64, [](float x, float y) {
        const int kind = int(x / 64.f);
        const float lx = std::fmod(x, 64.f);
        const Rgba body[3] = {{0.35f, 0.75f, 0.3f, 1}, {0.6f, 0.35f, 0.75f, 1}, {0.95f, 0.55f, 0.2f, 1}};
        float a = disc(lx, y, 32, 36, 26);
        Rgba c = body[kind];
        const float shade = 0.7f + 0.3f * (1.f - y / 64.f);
        c = {c.r * shade, c.g * shade, c.b * shade, a};
        for (float ex : {24.f, 40.f}) {
            const float white = disc(lx, y, ex, 28, 6);
            const float pupil = disc(lx, y, ex - 2, 28, 2.5f);
            c.r = c.r * (1 - white) + white * (1 - pupil) * 1.f;
            c.g = c.g * (1 - white) + white * (1 - pupil) * 1.f;
            c.b = c.b * (1 - white) + white * (1 - pupil) * 1.f;
        }
        return c;
    });
}

Texture2D* bowTexture() {
    return picture("demo/bow", 48, 140, [](float x, float y) {
        // An arc of wood and a string.
        const float cx = -40.f, cy = 70.f, r = 76.f;
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        const float wood = clamp01(4.5f - std::fabs(d - r));
        const float string = clamp01(1.f - std::fabs(x - 6.f)) * (y > 8 && y < 132 ? 1.f : 0.f);
        if (wood > 0) return Rgba{0.55f, 0.32f, 0.12f, wood};
        return Rgba{0.95f, 0.95f, 0.9f, string};
    });
}

Texture2D* arrowTexture() {
    return picture("demo/arrow", 48, 9, [](float x, float y) {
        const float shaft = (std::fabs(y - 4.5f) < 1.2f && x < 40) ? 1.f : 0.f;
        const float head = x >= 38 ? clamp01(4.5f - std::fabs(y - 4.5f) - (x - 38) * 0.45f) : 0.f;
        const float fletch = x < 8 ? clamp01(4.5f - std::fabs(y - 4.5f) - (8 - x) * 0.2f) * 0.8f : 0.f;
        if (head > 0) return Rgba{0.75f, 0.75f, 0.8f, head};
        if (fletch > shaft) return Rgba{0.9f, 0.2f, 0.2f, fletch};
        return Rgba{0.5f, 0.35f, 0.2f, shaft};
    });
}

Texture2D* panelTexture() {
    // Rounded, framed, for nine-slicing with 12-pixel insets.
    return picture("demo/panel", 36, 36, [](float x, float y) {
        const float dx = std::max(std::max(12.f - x, x - 24.f), 0.f), dy = std::max(std::max(12.f - y, y - 24.f), 0.f);
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = clamp01(12.f - d + 0.5f);
        const bool frame = d > 8.f;
        return frame ? Rgba{0.9f, 0.75f, 0.3f, a} : Rgba{0.15f, 0.12f, 0.3f, a * 0.9f};
    });
}

Texture2D* buttonTexture() {
    return picture("demo/button", 120, 44, [](float x, float y) {
        const float dx = std::max(std::max(14.f - x, x - 106.f), 0.f), dy = std::max(std::max(14.f - y, y - 30.f), 0.f);
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = clamp01(14.f - d + 0.5f);
        const float light = 0.75f + 0.25f * (1.f - y / 44.f);
        return Rgba{0.2f * light, 0.55f * light, 0.9f * light, a};
    });
}

ProgramState* stateOf(const char* programName) {
    Program* p = ShaderProgramManager::getInstance()->getProgram(programName);
    return p ? ProgramState::create(p) : nullptr;
}

Sprite* spriteWithProgram(Texture2D* t, const char* program) {
    Sprite* s = Sprite::createWithTexture(t);
    if (ProgramState* st = stateOf(program)) s->setProgramState(st);
    return s;
}

Label* textLabel(const std::string& text, float size, const Color4B& colour, int outline) {
    Label* l = Label::createWithTTF(text, TEXT_FONT, size);
    if (!l) l = Label::createWithSystemFont(text, "ArialRoundedMTBold", size);
    if (!l) return nullptr;
    l->setTextColor(colour);
    if (outline > 0) l->enableOutline(Color4B(0, 0, 0, 255), outline);
    return l;
}

MenuItemSprite* button(const std::string& text, bool enabled, const MenuItem::Callback& cb) {
    Texture2D* t = buttonTexture();
    Sprite* normal = Sprite::createWithTexture(t);
    Sprite* pressed = spriteWithProgram(t, ShaderProgramName::ButtonPressed_noMVP);
    Sprite* disabled = spriteWithProgram(t, ShaderProgramName::GrayEffect_noMVP);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, cb);
    if (Label* l = textLabel(text, 20, Color4B(255, 255, 255, 255), 1)) {
        l->setPosition(60, 22);
        item->addChild(l, 1);
    }
    item->setEnabled(enabled);
    return item;
}

void slideTo(const std::string& name, bool fromRight) {
    Scene* next = createScene(name);
    if (!next) return;
    Director* d = Director::getInstance();
    d->replaceScene(fromRight ? static_cast<Scene*>(TransitionSlideInR::create(0.5f, next))
                              : static_cast<Scene*>(TransitionSlideInL::create(0.5f, next)));
}

// --- the battle ------------------------------------------------------------------

class BattleScene : public Scene {
public:
    static BattleScene* create() {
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
        addChild(LayerColor::create(Color4B(96, 156, 214, 255)), -2);
        addChild(LayerColor::create(Color4B(74, 124, 60, 255), DESIGN_WIDTH, 190), -1);

        Sprite* wall = Sprite::createWithTexture(brickTexture());
        wall->setAnchorPoint(Vec2::ZERO);
        wall->setScaleY(DESIGN_HEIGHT / 256.f);
        addChild(wall, 1);

        _bow = spriteWithProgram(bowTexture(), ShaderProgramName::BrightenEffect);
        if (_bow->getProgramState()) _bow->getProgramState()->setUniformFloat("brightVar", 1.f);
        _bow->setPosition(84, 300);
        addChild(_bow, 3);

        buildHud();
        listen();
        scheduleUpdate();
        schedule([this](float) { spawnMonster(); }, 1.4f, "spawn");
        return true;
    }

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
            Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(panelTexture(), Rect(0, 0, 36, 36)),
                                                Rect(12, 12, 12, 12));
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
        menu->getChildren().at(0)->setPosition(DESIGN_WIDTH - 90, DESIGN_HEIGHT - 50);
        menu->getChildren().at(1)->setPosition(DESIGN_WIDTH - 90, DESIGN_HEIGHT - 104);
        menu->setPosition(0, 0);
        addChild(menu, 20);
    }

    void listen() {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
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

    float aim(const Vec2& at) {
        const Vec2 from = _bow->getPosition();
        const float degrees = -std::atan2(at.y - from.y, at.x - from.x) * 57.29578f;
        _bow->setRotation(degrees);
        return degrees;
    }

    void shoot(const Vec2& at) {
        const float degrees = aim(at);
        Sprite* arrow = Sprite::createWithTexture(arrowTexture());
        arrow->setPosition(_bow->getPosition());
        arrow->setRotation(degrees);
        arrow->setName("arrow");
        const float radians = -degrees / 57.29578f;
        const Vec2 flight(std::cos(radians) * 1300.f, std::sin(radians) * 1300.f);
        arrow->runAction(Sequence::create(MoveBy::create(1.f, flight), RemoveSelf::create()));
        addChild(arrow, 2);
        AudioEngine::getInstance()->playEffect(SHOT_SOUND);
    }

    void spawnMonster() {
        const int n = _spawned++;
        Sprite* m = Sprite::createWithTexture(monsterTexture(), Rect(float((n % 3) * 64), 0, 64, 64));
        m->setName("monster");
        const float y = 70.f + float((n * 53) % 110);
        m->setPosition(DESIGN_WIDTH + 40, y);
        m->runAction(Sequence::create(MoveTo::create(6.f, Vec2(150, y)), FadeOut::create(0.3f), RemoveSelf::create()));
        m->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 1.f, 0.9f),
                                                            ScaleTo::create(0.25f, 1.f, 1.f))));
        if (n % 3 == 2) {
            // Frozen for a while half way in.
            m->runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([m] {
                                              if (ProgramState* st = stateOf(ShaderProgramName::FreezeEffect))
                                                  m->setProgramState(st);
                                              m->pause();
                                              m->scheduleOnce(
                                                  [m](float) {
                                                      m->setProgramState(ProgramState::getOrCreateWithProgramName(
                                                          Program::SHADER_POSITION_TEXTURE_COLOR_NO_MVP));
                                                      m->resume();
                                                  },
                                                  1.5f, "thaw");
                                          })));
        }
        addChild(m, 2);
    }

    void hitTest() {
        std::vector<Node*> arrows, monsters;
        for (Node* c : getChildren()) {
            if (c->getName() == "arrow") arrows.push_back(c);
            if (c->getName() == "monster") monsters.push_back(c);
        }
        for (Node* a : arrows) {
            for (Node* m : monsters) {
                if (m->getName() != "monster" || !m->getBoundingBox().containsPoint(a->getPosition())) continue;
                m->setName("dying");
                m->stopAllActions();
                m->resume();
                m->runAction(Sequence::create(TintTo::create(0.1f, 255, 60, 60), FadeOut::create(0.25f),
                                              RemoveSelf::create()));
                a->removeFromParent();
                ++_hits;
                if (_score) _score->setString(std::to_string(_hits));
                break;
            }
        }
    }

    Sprite* _bow = nullptr;
    Label* _score = nullptr;
    float _time = 0;
    int _spawned = 0;
    int _hits = 0;
};

// --- home ---------------------------------------------------------------------------

Scene* createHome() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(24, 26, 60, 255)));
    if (Label* title = Label::createWithBMFont(TITLE_FONT, "VIGILOR")) {
        title->setScale(2.5f);
        title->setPosition(DESIGN_WIDTH / 2, DESIGN_HEIGHT * 0.62f);
        scene->addChild(title);
    }
    if (Label* hint = textLabel("Tap to defend the wall", 28, Color4B(230, 230, 255, 255), 0)) {
        hint->enableShadow(Color4B(0, 0, 0, 180), Size(3, -3));
        hint->setPosition(DESIGN_WIDTH / 2, DESIGN_HEIGHT * 0.35f);
        hint->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 90), FadeTo::create(0.8f, 255))));
        scene->addChild(hint);
    }
    auto* touch = EventListenerTouchOneByOne::create();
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
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(60, 64, 72, 255)));
    const char* effects[] = {nullptr, ShaderProgramName::BrightenEffect, ShaderProgramName::GrayEffect_noMVP,
                             ShaderProgramName::ButtonPressed_noMVP, ShaderProgramName::FreezeEffect};
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(monsterTexture(), Rect(float((i % 3) * 64), 0, 64, 64));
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
    Sprite* glow = Sprite::createWithTexture(monsterTexture(), Rect(0, 0, 64, 64));
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    glow->setPosition(120, 300);
    glow->setScale(2.f);
    scene->addChild(glow);
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(panelTexture(), Rect(0, 0, 36, 36)),
                                            Rect(12, 12, 12, 12));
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
    static const std::vector<std::string> names = {"battle", "home", "gallery"};
    return names;
}

Scene* createScene(const std::string& name) {
    if (name == "battle") return BattleScene::create();
    if (name == "home") return createHome();
    if (name == "gallery") return createGallery();
    return nullptr;
}

void setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

void startMusic() { AudioEngine::getInstance()->playBackgroundMusic(MUSIC, true); }

}  // namespace demo
