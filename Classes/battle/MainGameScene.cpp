/*
 * Runs one battle: it builds the field, advances the monster mission on each frame, turns touches
 * into shots, skills and bow changes, and ends in a win or a loss. In a versus stage the player's
 * scene holds a second scene of this same class, the virtual one, shown small and driven through
 * RemoteBattleController; the virtual flag keeps that one from taking touches, building a HUD or
 * saving results. The background, wall picture and weapons hang in the shake container, while the
 * HUD, the panels and the wall's logic are children of the scene itself.
 */
#include "battle/MainGameScene.h"

#include "Model/BattleModel.h"
#include "Model/BattleRecordModel.h"
#include "Model/GameDocument.h"
#include "Model/UserModel.h"
#include "battle/MainGameUI.h"
#include "battle/MonsterCtrl.h"
#include "battle/PausePanel.h"
#include "battle/ResistPopup.h"
#include "common/AdManager.h"
#include "common/Constants.h"
#include "common/GameCacheManager.h"
#include "common/GameResources.h"
#include "common/GameStatus.h"
#include "common/RecycleManager.h"
#include "common/ResourceManager.h"
#include "common/SceneManager.h"
#include "common/SoundManager.h"
#include "controllers/AchvController.h"
#include "controllers/BattleController.h"
#include "controllers/EquipController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "sprite/bullet/BulletFactory.h"
#include "sprite/bullet/CastFactory.h"
#include "sprite/bullet/MonsterBullet.h"
#include "sprite/monster/MonsterCenter.h"
#include "sprite/skill/SkillNode.h"
#include "sprite/skill/SkillPanel.h"
#include "sprite/wall/Vigilor.h"
#include "sprite/wall/WallEffect.h"
#include "sprite/wall/WallFactory.h"
#include "sprite/wall/WallSprite.h"
#include "sprite/wall/WarningSprite.h"
#include "sprite/weapon/Bow.h"
#include "sprite/weapon/EquippedWeaponsMgr.h"
#include "sprite/weapon/Turret.h"
#include "ui/BattleWinPopup.h"
#include "utils/LayoutUtil.h"
#include "utils/VigilorUtil.h"
#include "battle/RemoteBattleController.h"
#include "engine/draw/ClippingNode.h"
#include "engine/draw/DrawNode.h"

MainGameScene* MainGameScene::create(bool isVirtual) { return eng::createWithInit<MainGameScene>(isVirtual); }

MainGameScene::~MainGameScene() {
    if (_honorListener) {
        // Held by the scene too: a reset of the dispatcher may have dropped it already.
        getEventDispatcher()->removeEventListener(_honorListener);
        _honorListener->release();
        _honorListener = nullptr;
    }
    BattleController* battle = BattleController::getInstance();
    battle->setSceneState(_virtual, nullptr);
    if (_monsterCtrl) {
        _monsterCtrl->release();
        _monsterCtrl = nullptr;
    }
    GameStatus* status = GameStatus::getInstance();
    // The player's scene clears both slots, its own and the remote one. A virtual scene clears the
    // remote slot of GameStatus just when it still stands there itself, so it does not wipe out
    // another scene registered since.
    if (!_virtual) {
        status->setMainGameScene(nullptr, false);
        status->setMainGameScene(nullptr, true);
        battle->setSceneState(true, nullptr);
        // The battle's textures, sheets, animations and sounds go with it.
        GameCacheManager::getInstance()->setBattleNode(nullptr);
    } else if (status->getMainGameScene(true) == this) {
        status->setMainGameScene(nullptr, true);
    }
    if (_virtual) RemoteBattleController::getInstance()->sceneGone(this);
    ResourceManager::getInstance()->releaseResources(this);
}

bool MainGameScene::init(bool isVirtual) {
    // The side has to be known before the other init runs, because that one registers the scene
    // under it and chooses by it which parts to build.
    setVirtual(isVirtual);
    return init();
}

bool MainGameScene::init() {
    if (!eng::Layer::init()) return false;
    GameStatus::getInstance()->setMainGameScene(this, _virtual);
    BattleController::getInstance()->setSceneState(_virtual, this);
    // The container must come first: the monster control gets it as a constructor argument, and
    // the background, wall and weapons are added to it.
    initShakeContainer();
    initItems();
    if (_bgSprite) setScaleForShaking(_bgSprite);
    layout();
    _honorListener = getEventDispatcher()->addCustomEventListener(
        Constants::EVENT_HONOR_ACHIEVE, [](eng::EventCustom* event) {
            SceneManager::getInstance()->showHonor(event->getIntData());
        });
    // This reference belongs to the scene and is given back in the destructor, so the pointer
    // stays valid even if the dispatcher lets go of the listener earlier.
    if (_honorListener) _honorListener->retain();
    showStage();
    scheduleUpdate();
    return true;
}

void MainGameScene::initShakeContainer() {
    _shakeContainer = ShakeContainer::createContainer(_virtual);
    addChild(_shakeContainer);
    _shakeContainer->setContentSize(getContentSize());
    _shakeContainer->setPosition(0.f, 0.f);
}

// The scene keeps the reference that comes from new and releases it in its destructor.
void MainGameScene::createMonsterCtrl() { _monsterCtrl = new MonsterCtrl(_shakeContainer, _virtual); }

void MainGameScene::initItems() {
    _vigilor = Vigilor::create(_virtual);
    if (_vigilor) addChild(_vigilor);
    AchvController::getInstance()->startBattle();
    createMonsterCtrl();
    eng::EventDispatcher* dispatcher = getEventDispatcher();
    if (!_virtual) {
        auto* touches = eng::EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesBegan(t, e); };
        touches->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesMoved(t, e); };
        touches->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesEnded(t, e); };
        // A touch the system cancels is handled like a lifted finger; otherwise its id would stay
        // taken and the bow would go on shooting.
        touches->onTouchesCancelled = touches->onTouchesEnded;
        dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    }
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* e) { onKeyReleased(code, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    const int sceneId = BattleModel::getInstance()->getSceneId(_virtual);
    _bgPath = GameResources::getBattleBg(sceneId);
    if (!_bgPath.empty()) {
        _bgSprite = ResourceManager::getInstance()->createSprite(this, _bgPath, false);
        if (_bgSprite) _shakeContainer->addChild(_bgSprite, Z_BACKGROUND);
    }
    // The order matters from here on: initWeapons reads the background's z order, and the skill
    // panel is filled from the weapons manager that initWeapons creates.
    initWall();
    initWeapons();
    if (!_virtual) {
        _gameUI = MainGameUI::create(BattleModel::getInstance()->getStageMode() == 1);
        if (_gameUI) addChild(_gameUI, Z_HUD);
        _pausePanel = PausePanel::create();
        if (_pausePanel) {
            _pausePanel->setVisible(false);
            addChild(_pausePanel, Z_PAUSE_PANEL);
        }
    }
    createSkillPanel();
    const float height = eng::Director::getInstance()->getWinSize().height;
    // A strip at the left edge, 80 wide and 200 high, centred in height: on a window 640 high it
    // reaches from 220 to 420.
    _bowChangeArea = eng::Rect(0.f, height * 0.5f - 100.f, 80.f, 200.f);
    // The test for the virtual side also ends the recursion, since initRemoteView creates a scene
    // that runs through this same method.
    if (!_virtual && BattleModel::getInstance()->getStageMode() == 1 &&
        BattleModel::getInstance()->getBattleVirtualModel())
        initRemoteView();
}

void MainGameScene::initRemoteView() {
    MainGameScene* remote = MainGameScene::create(true);
    if (!remote) return;
    remote->setScale(REMOTE_SCALE);
    remote->setCascadeOpacityEnabled(true);
    remote->setOpacity(127);
    // With its anchor point counted, the small scene is placed by that point on the clip's origin,
    // around which the stencil is drawn as well.
    remote->setIgnoreAnchorPointForPosition(false);
    eng::Node* frame =
        ResourceManager::getInstance()->createSprite(this, "images/ui/battle/battle_virtual_frame.png", false);
    if (!frame) frame = eng::Node::create();
    const eng::Size inner(frame->getContentSize().width - 20.f, frame->getContentSize().height - 20.f);
    auto* stencil = eng::DrawNode::create();
    // The stencil is 10 smaller than the frame on each side: a frame of 300 by 200 gives corners
    // at 140 and 90 to either side of the origin.
    stencil->drawSolidPoly(
        {eng::Vec2(-inner.width / 2.f, -inner.height / 2.f), eng::Vec2(inner.width / 2.f, -inner.height / 2.f),
         eng::Vec2(inner.width / 2.f, inner.height / 2.f), eng::Vec2(-inner.width / 2.f, inner.height / 2.f)},
        eng::Color4F(1.f, 1.f, 1.f, 1.f));
    auto* clip = eng::ClippingNode::create(stencil);
    clip->addChild(remote);
    _shakeContainer->addChild(clip, Z_REMOTE_VIEW);
    _shakeContainer->addChild(frame, Z_REMOTE_VIEW);
    _remoteClip = clip;
    _remoteFrame = frame;
    LayoutUtil::layoutParentRightTop(frame);
    clip->setPosition(frame->getPosition() + eng::Vec2(10.f, 10.f));
    // From now on the controller works on this scene; the virtual scene's destructor reports
    // itself gone through sceneGone.
    RemoteBattleController::getInstance()->init(remote);
}

void MainGameScene::initWall() {
    _wallSprite = WallFactory::create(BattleModel::getInstance()->getSceneId(_virtual));
    if (_wallSprite) _shakeContainer->addChild(_wallSprite, Z_WALL_PICTURE);
}

void MainGameScene::initWeapons() {
    _weaponsMgr = std::make_unique<EquippedWeaponsMgr>();
    _weaponsMgr->init(_virtual);
    // Weapons are placed relative to the background: the turrets share its z order and the bow
    // lies 1024 above it, so a background at 5 puts the bow at 1029.
    const int bgZ = _bgSprite ? _bgSprite->getLocalZOrder() : Z_BACKGROUND;
    _bow = _weaponsMgr->getBow();
    if (_bow) _shakeContainer->addChild(_bow, bgZ + 1024);
    _turretTop = _weaponsMgr->getTurretUp();
    _turretDown = _weaponsMgr->getTurretDown();
    if (_turretTop) _shakeContainer->addChild(_turretTop, bgZ, TAG_TURRET_UP);
    if (_turretDown) _shakeContainer->addChild(_turretDown, bgZ, TAG_TURRET_DOWN);
}

// Multiplies the scale the node already has, so a second call would give 1.0404 and not 1.02. The
// shift is 10.24 and 6.14 before the screen's own scaling.
void MainGameScene::setScaleForShaking(eng::Node* node) {
    GameStatus* status = GameStatus::getInstance();
    node->setScaleX(node->getScaleX() * 1.02f);
    node->setScaleY(node->getScaleY() * 1.02f);
    node->setPosition(node->getPositionX() - status->getScaledX4IOS(1024.f * 0.01f),
                      node->getPositionY() - status->getScaledY4IOS(614.f * 0.01f));
}

void MainGameScene::layout() {
    if (_bgSprite) {
        LayoutUtil::fitScreen(_bgSprite);
        LayoutUtil::layoutParentCenter(_bgSprite);
    }
    if (!_virtual && _skillPanel) LayoutUtil::layoutParentCenter(_skillPanel);
    if (_gameUI) LayoutUtil::layoutParentCenter(_gameUI);
    if (_wallSprite) LayoutUtil::layoutParentLeft(_wallSprite);
    if (_turretTop && _wallSprite) {
        // Takes the wall's position as its centre and steps back half its size to the lower left
        // corner. A wall of 200 by 614 at (100, 307) has its corner at (0, 0), which puts the feet
        // of the turrets at (110, 502) and (110, 130).
        const eng::Vec2 corner = _wallSprite->getPosition() - eng::Vec2(_wallSprite->getContentSize().width / 2.f,
                                                                         _wallSprite->getContentSize().height / 2.f);
        _turretTop->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        _turretTop->setPosition(corner + eng::Vec2(110.f, 502.f));
        if (_turretDown) {
            _turretDown->setAnchorPoint(eng::Vec2(0.5f, 0.f));
            _turretDown->setPosition(corner + eng::Vec2(110.f, 130.f));
        }
    }
}

void MainGameScene::onEnter() {
    eng::Layer::onEnter();
    // The virtual scene lives inside the player's scene, so it must not start the music a second
    // time.
    if (_virtual) return;
    SoundManager* sound = SoundManager::getInstance();
    sound->playBackgroundMusic("sound/game_bgm.mp3", true);
    // This sound loops and does not end by itself, so its id is kept for onExit to stop it.
    _silenceEffect = sound->playEffect("sound/silence.mp3", true);
}

void MainGameScene::onExit() {
    if (!_virtual) {
        SoundManager* sound = SoundManager::getInstance();
        sound->playBackgroundMusic("sound/cover_bgm.mp3", true);
        sound->stopEffect(_silenceEffect);
    }
    eng::Layer::onExit();
}

void MainGameScene::showStage() {
    if (_virtual) return;
    eng::Node* banner = VigilorUtil::createScale9Sprite("images/ui/battle/stage_start_bg.png", 458, 2, 1, 0, 1, 1);
    if (!banner) banner = eng::Node::create();
    banner->setContentSize(eng::Size(458.f, 80.f));
    banner->setTag(TAG_STAGE_BANNER);
    addChild(banner, Z_HUD);
    LayoutUtil::layoutParentCenter(banner);
    if (eng::Sprite* title = ResourceManager::getInstance()->createSprite(this, "images/ui/battle/stage_start.png", false)) {
        banner->addChild(title);
        LayoutUtil::layoutParentCenter(title);
    }
    // The banner starts flat and unfolds. The steps add up to 1.6 s, after which onStartFinished
    // runs, and the banner removes itself last.
    banner->setScale(1.f, 0.f);
    banner->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.2f, 1.f),
                                            eng::DelayTime::create(1.f), eng::ScaleTo::create(0.2f, 1.f, 0.f),
                                            eng::CallFunc::create([this] { onStartFinished(); }),
                                            eng::RemoveSelf::create()));
}

void MainGameScene::onStartFinished() {
    BattleModel* battle = BattleModel::getInstance();
    if (battle->getStageMode() != 0) return;
    const int stage = battle->getStageId(false);
    SceneManager* scenes = SceneManager::getInstance();
    if (stage == 1) {
        scenes->showTutorial(2, {}, 0.f);
    } else if (stage == EquipController::getInstance()->getUnlockStageId(1, 1) + 1) {
        std::vector<eng::Node*> focus;
        if (_bow) focus.push_back(_bow);
        scenes->showTutorial(11, focus, 0.f);
    } else if (!GameDocument::getInstance()->getNewbieSaver()->getResistState(stage) &&
               !MonsterCenter::getInstance()->getTutorialByStageId(stage).empty()) {
        // The battle waits for the player to read the hint.
        pauseGame(false, false);
        // Without a popup nothing on the screen would end the pause, so the battle goes on at
        // once.
        if (ResistPopup* popup = ResistPopup::create())
            scenes->addPopup(popup, false);
        else
            resumeGame();
    }
}

void MainGameScene::update(float dt) {
    // Game time grows just while the scene is updated, so a real pause does not count in the clock
    // or in the battle record.
    _gameTime += dt;
    _monsterCtrl->updateMonsterMission(dt);
    if (_virtual) RemoteBattleController::getInstance()->update(dt);
    if (!_virtual && _gameUI) {
        // The total can be 0, which must not be divided by. 30000 of 120000 gives a progress of
        // 0.25.
        const int total = _monsterCtrl->getTotalMissionTime();
        _gameUI->setMonsterProgress(total > 0 ? float(_monsterCtrl->getMissionTime()) / float(total) : 0.f);
    }
    // A field without living monsters is not enough, as that also happens between two waves; the
    // mission must have run out too. The scene keeps updating after a win, so this holds again on
    // later frames and showGameWin turns those calls away.
    if (_monsterCtrl->isMissionFinished() && _monsterCtrl->hasMonstersAllDead() && _vigilor && _vigilor->getHp() > 0)
        showGameWin();
}

void MainGameScene::showGameWin() {
    if (_gameOver) return;
    if (!_virtual) {
        // The result and the bows' achievements reach the file in one save.
        GameDocument::SaveBatch oneSave;
        BattleController::getInstance()->calcWinResult();
        // A won battle's record carries its length too, so that it replays
        // to its end as an opponent.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->setBattleTime(int(_gameTime));
        // The result is already settled here and just the popup waits. The delay runs as an action
        // of the scene, so pausing the scene would hold the popup back; the game-over flag set
        // below makes pauseGame refuse in the meantime.
        runAction(eng::Sequence::create(eng::DelayTime::create(WIN_POPUP_DELAY), eng::CallFunc::create([this] {
                                            if (_vigilor) _vigilor->unscheduleUpdate();
                                            if (BattleWinPopup* popup = BattleWinPopup::create(true, _virtual)) {
                                                addChild(popup, Z_RESULT);
                                                LayoutUtil::layoutParentCenter(popup);
                                            }
                                            SoundManager::getInstance()->playBackgroundMusic(
                                                "sound/stagecomplete_bgm.mp3", false);
                                        })));
        GameDocument* doc = UserModel::getInstance()->getDoc();
        if (doc) {
            recordBow(doc->getPositionEquip(0, 1));
            recordBow(doc->getPositionEquip(1, 1));
        }
    }
    // For a virtual scene a win sets this flag and nothing else: no popup, no sound and no saved
    // result.
    _gameOver = true;
}

void MainGameScene::showGameOver() {
    if (_gameOver) return;
    // This has to come before the game-over flag is set, because pauseGame does nothing
    // afterwards. It is forced so that a versus battle stops as well.
    pauseGame(false, true);
    if (_vigilor) _vigilor->unscheduleUpdate();
    if (!_virtual) {
        GameDocument::SaveBatch oneSave;
        BattleController::getInstance()->calcLoseResult();
        SoundManager::getInstance()->playBackgroundMusic("sound/gameover_bgm.mp3", false);
        if (GameDocument* doc = UserModel::getInstance()->getDoc()) {
            recordBow(doc->getPositionEquip(0, 1));
            recordBow(doc->getPositionEquip(1, 1));
        }
        // The length is stored in whole seconds, 95.7 becoming 95, whereas bow changes are
        // recorded in milliseconds.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->setBattleTime(int(_gameTime));
    }
    if (BattleWinPopup* popup = BattleWinPopup::create(false, _virtual)) {
        addChild(popup, Z_RESULT);
        LayoutUtil::layoutParentCenter(popup);
    }
    _gameOver = true;
}

void MainGameScene::recordBow(int bowId) {
    // An id of 0 stands for no bow and records nothing. Otherwise the achievement number is the
    // bow's element plus 108, so element 2 counts for 110.
    if (bowId == 0) return;
    AchvController::getInstance()->record(EquipController::getInstance()->getElementId(bowId) + 108, 1);
}

void MainGameScene::pauseGame(bool showPanel, bool force) {
    if (_paused || _gameOver) return;
    if (_pausePanel) _pausePanel->setVisible(showPanel);
    // Unless forced, just stage mode 0 really stops. In a versus stage the panel opens over a
    // battle that runs on, and the paused flag stays false.
    if (force || BattleModel::getInstance()->getStageMode() == 0) {
        pause();
        // The wall's logic and the skill panel are not in the shake container, so each has to be
        // paused by its own call; resumeGame must wake the same parts.
        if (_vigilor) _vigilor->pause();
        if (_skillPanel) _skillPanel->pauseGame();
        _shakeContainer->pauseGame();
        _paused = true;
    }
    if (showPanel) {
        SoundManager::getInstance()->pauseBackground();
        SoundManager::getInstance()->pauseAllEffect();
    }
    // Fingers are let go even when the battle runs on; otherwise the bow would keep shooting under
    // the open panel.
    releaseAttackMode();
}

// Wakes every part whether or not pauseGame had really stopped it, so it also serves to close the
// panel in a versus stage.
void MainGameScene::resumeGame() {
    if (!_virtual) AdManager::getInstance()->hideBannerAd();
    resume();
    if (_vigilor) _vigilor->resume();
    _shakeContainer->resumeGame();
    if (_pausePanel) _pausePanel->setVisible(false);
    if (!_virtual && _skillPanel) _skillPanel->resumeGame();
    _paused = false;
    SoundManager::getInstance()->resumeBackground();
    SoundManager::getInstance()->resumeAllEffect();
}

bool MainGameScene::isPausePanelShown() const { return _pausePanel && _pausePanel->isVisible(); }

void MainGameScene::releaseAttackMode() {
    _bowTouch = -1;
    _skillTouch = -1;
    // With this id dropped, lifting the finger later no longer changes the bow.
    _bowChangeTouch = -1;
    if (_skillPanel) _skillPanel->inactiveSkill();
    if (Bow* bow = bowInHand()) bow->stopShoot();
}

Bow* MainGameScene::bowInHand() const {
    // The cast gives null both for no weapon and for a node that is not a Bow, so callers test the
    // result.
    return dynamic_cast<Bow*>(_bow);
}

void MainGameScene::onChangeBow() {
    if (!_weaponsMgr || !_weaponsMgr->onEquipChanged(1)) return;
    eng::Node* old = _bow;
    eng::Node* next = _weaponsMgr->getBow();
    if (old != next) {
        const int z = old ? old->getLocalZOrder() : Z_BOW;
        const eng::Vec2 at = old ? old->getPosition() : eng::Vec2();
        // Position and aim are read before the old bow is removed, because the removal may destroy
        // it. The new bow takes over both, so the aim does not jump.
        const PointF aim = bowInHand() ? bowInHand()->getAimPosition() : PointF();
        if (old) old->removeFromParentAndCleanup(true);
        if (next) {
            _shakeContainer->addChild(next, z);
            next->setPosition(at);
            _bow = next;
            Bow* bow = bowInHand();
            if (bow) bow->aimAt(aim, false);
            // Removal with cleanup stops a node's update, so a bow that was taken off earlier
            // needs it scheduled again.
            next->scheduleUpdate();
            if (bow) {
                bow->startBrightenEffect();
                // If the shooting finger is still down, the new bow goes on shooting without a
                // fresh touch.
                if (_bowTouch != -1) bow->beginShoot();
            }
        }
        _bow = next;
    }
    if (!_virtual) {
        onUpdateSkillPanel();
        // The moment is passed in milliseconds of game time: 12.5 s becomes 12500.
        if (BattleRecordModel* record = BattleModel::getInstance()->getBattleRecordModel())
            record->recordChangeBow(int(_gameTime * 1000.f));
    }
}

void MainGameScene::createSkillPanel() {
    _skillPanel = SkillPanel::create();
    if (_skillPanel) {
        addChild(_skillPanel, 1);
        // A virtual scene gets a filled panel too, but it stays hidden.
        _skillPanel->setVisible(!_virtual);
    }
    onUpdateSkillPanel();
}

void MainGameScene::onUpdateSkillPanel() {
    if (!_skillPanel || !_weaponsMgr) return;
    // The panel is emptied and refilled from the weapons now equipped; without the clearing, each
    // bow change would add the skills once more.
    _skillPanel->clearSkill();
    for (SkillNode* node : _weaponsMgr->getSkillNodes()) {
        _skillPanel->addSkill(node);
        if (!node->isTowerSkill()) node->startBrightenEffect();
    }
}

void MainGameScene::shakeWorld(int amplitude, ShakeContainer::ShakeMode mode) {
    _shakeContainer->shake(float(amplitude), mode);
}

void MainGameScene::shakeField(float amplitude, int mode) {
    if (_shakeContainer) _shakeContainer->shake(amplitude, static_cast<ShakeContainer::ShakeMode>(mode));
}

void MainGameScene::showWallAttackedEffect(float x, float y) {
    WallEffect* effect = RecycleManager::getInstance()->getWallEffect();
    if (!effect) {
        effect = WallEffect::create();
        if (!effect) return;
        effect->retain();  // balances the reference a pooled one hands over
    }
    const int wallZ = _wallSprite ? _wallSprite->getLocalZOrder() : Z_WALL_PICTURE;
    _shakeContainer->addChild(effect, wallZ + 2);
    // The container holds its own reference by now, so the one held here can go. Released before
    // addChild, a new effect could be destroyed.
    effect->release();
    effect->setPosition(x, y);
    effect->playEffect();
}

void MainGameScene::setWallDamaged(float ratio) {
    if (_wallSprite) _wallSprite->updateFrames(ratio);
}

void MainGameScene::showBossWarning() {
    if (BattleModel::getInstance()->getStageMode() == 1) return;
    WarningSprite* warning = WarningSprite::create();
    if (!warning) return;
    warning->setTag(TAG_WARNING);
    warning->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _shakeContainer->addChild(warning, Z_WARNING);
    LayoutUtil::layoutParentCenter(warning);
    warning->startAction();
    if (!_virtual) SoundManager::getInstance()->playEffect("sound/warning.mp3");
    // The delayed call gets a copy of the flag instead of the scene, so it reads nothing from the
    // scene when it fires.
    const bool player = !_virtual;
    warning->runAction(eng::Sequence::create(eng::DelayTime::create(WARNING_TIME), eng::CallFunc::create([player] {
                                                 if (player)
                                                     SoundManager::getInstance()->playBackgroundMusic("sound/boss.mp3",
                                                                                                      true);
                                             }),
                                             eng::RemoveSelf::create()));
}

MonsterTarget* MainGameScene::getMonsterTarget() { return _vigilor; }

eng::Node* MainGameScene::createMonsterCast(Monster* monster, int modelId) {
    return CastFactory::getInstance()->createMonsterCast(monster, modelId);
}

eng::Node* MainGameScene::createMonsterBullet(int modelId, const PointF& from, int power, float laneY,
                                              bool isVirtual) {
    return BulletFactory::getInstance()->createMonsterBullet(modelId, from, power, laneY, isVirtual);
}

std::vector<Monster*> MainGameScene::getBulletTargets() {
    // The caller gets a list of its own, which stays unchanged when the control's list changes.
    // The pointers carry no reference, so they are meant for use at once.
    std::vector<Monster*> monsters;
    if (_monsterCtrl) {
        for (Monster* monster : _monsterCtrl->getMonsters()) monsters.push_back(monster);
    }
    return monsters;
}

BulletTarget* MainGameScene::checkMonsterBulletBoom(const PointF& attack, float realY, int wallOffset) {
    // Of the attack point just x is used; the height comes from realY. Null means that nothing was
    // hit, or that there is no wall.
    return _vigilor ? _vigilor->checkMonsterBulletBoom(attack.x, realY, wallOffset) : nullptr;
}

void MainGameScene::shakeByBullet(int amplitude) {
    shakeWorld(amplitude, ShakeContainer::SHAKE_RANDOM);
}
int MainGameScene::getWallHp() const { return _vigilor ? _vigilor->getHp() : 0; }
int MainGameScene::getWallFullHp() const { return _vigilor ? _vigilor->getFullHp() : 0; }
bool MainGameScene::getExitFlag() const { return _vigilor && _vigilor->getExitFlag(); }
// A missing wall counts as fallen, which agrees with the 0 hit points reported above.
bool MainGameScene::isWallCrash() const { return !_vigilor || _vigilor->isWallCrash(); }

void MainGameScene::updateHpBar(int hp, int fullHp) {
    if (_gameUI) _gameUI->updateHpBar(hp, fullHp);
}

void MainGameScene::updateMpBar(int mp, int fullMp) {
    if (_gameUI) _gameUI->updateMpBar(mp, fullMp);
}

void MainGameScene::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (_vigilor && _vigilor->isWallCrash()) return;
    for (eng::Touch* touch : touches) {
        const eng::Vec2 at = convertToNodeSpace(touch->getLocation());
        // The skill panel is asked first; a touch it refuses goes to the bow.
        if (_bowTouch == -1 && _skillTouch == -1 && _skillPanel && _skillPanel->touchBegan(at)) {
            _skillTouch = touch->getId();
            continue;
        }
        // While one finger holds a skill, further fingers neither aim nor change the bow.
        if (_skillTouch != -1) continue;
        if (_bowTouch == -1) {
            _bowTouch = touch->getId();
            if (Bow* bow = bowInHand()) {
                bow->aimAt(at, true);
                bow->beginShoot();
            }
        }
        // The same finger may hold both roles: a touch in this strip also aims and shoots until it
        // is lifted, and then changes the bow.
        if (_bowChangeTouch == -1 && _bowChangeArea.containsPoint(at)) _bowChangeTouch = touch->getId();
    }
}

void MainGameScene::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    Bow* bow = bowInHand();
    for (eng::Touch* touch : touches) {
        if (_skillPanel && touch->getId() == _skillTouch) _skillPanel->touchMove(convertToNodeSpace(touch->getLocation()));
        if (bow && touch->getId() == _bowTouch) bow->aimAt(convertToNodeSpace(touch->getLocation()), true);
    }
}

void MainGameScene::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    for (eng::Touch* touch : touches) {
        if (touch->getId() == _skillTouch) {
            _skillTouch = -1;
            if (_skillPanel) _skillPanel->touchEnd(convertToNodeSpace(touch->getLocation()));
            continue;
        }
        // The shooting finger is cleared before the bow change below, because onChangeBow starts
        // the new bow shooting while that id is set. If another finger does the change, the
        // shooting goes on.
        if (touch->getId() == _bowTouch) {
            if (Bow* bow = bowInHand()) bow->stopShoot();
            _bowTouch = -1;
        }
        if (touch->getId() == _bowChangeTouch) {
            _bowChangeTouch = -1;
            onChangeBow();
        }
    }
}

void MainGameScene::onKeyReleased(eng::KeyCode code, eng::Event*) {
    // The pause is not forced, so the back key stops the battle in stage mode 0 and just shows the
    // panel in a versus stage.
    if (code == eng::KeyCode::KEY_BACK && !_gameOver) pauseGame(true, false);
}
