#pragma once
// Builds a battle's set-up (BattleModel::init) and then loads, one item per
// frame, every texture, sprite sheet, skeletal animation, music and sound
// effect the battle will need. The loaded resources stay held by this node
// for the whole battle (GameCacheManager keeps it) and are released when it
// goes, after the battle scene: nothing of one battle survives into the
// next.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

class BattleCacheNode : public eng::Node {
public:
    // One skeletal animation: description, sheet description, sheet image.
    struct Flash {
        std::string xml;
        std::string plist;
        std::string png;
    };

    static BattleCacheNode* create();
    ~BattleCacheNode() override;
    bool init() override;

    void startCache();
    // Processed / total steps, 0 to 1.
    float getProcessPecent() const;
    void update(float dt) override;

    const std::vector<std::string>& getTextures() const { return _textures; }
    const std::vector<std::pair<std::string, std::string>>& getPlists() const { return _plists; }
    const std::vector<Flash>& getFlashes() const { return _flashes; }
    const std::vector<std::string>& getMusics() const { return _musics; }
    const std::vector<std::string>& getEffects() const { return _effects; }
    int getProcessed() const { return _processed; }
    int getTotal() const { return _total; }

protected:
    BattleCacheNode() = default;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

    bool initCacheScene();
    bool initCacheMonster();
    bool initCacheAudio();
    bool initCacheSkills();
    void addFlash(const std::string& xml);
    // One item from the first list that still has one.
    void processOne();

    std::vector<std::string> _textures;
    std::vector<std::pair<std::string, std::string>> _plists;
    std::vector<Flash> _flashes;
    std::vector<std::string> _musics;
    std::vector<std::string> _effects;
    std::map<std::string, float> _effectVolumes;
    size_t _textureIndex = 0;
    size_t _flashIndex = 0;
    size_t _plistIndex = 0;
    size_t _musicIndex = 0;
    size_t _effectIndex = 0;
    int _processed = 0;
    int _total = 1;
};
