#pragma once
// Loads the menu screens' pictures, sprite sheets and sound effects while
// the cover screen shows its progress bar, a few at a time per frame, so
// that the later screens open without loading pauses. Everything is
// registered with ResourceManager under this node, which GameCacheManager
// keeps for the rest of the run.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

class CoverCacheNode : public eng::Node {
public:
    // A frame's loading stops after the step that takes it past this.
    static constexpr uint32_t FRAME_BUDGET_MS = 9;

    static CoverCacheNode* create();

    bool init() override;
    void update(float dt) override;

    virtual bool initCacheImage();
    virtual bool initCachePlist();
    virtual bool initCacheAudio();

    // Starts the run from the first step.
    void startCache();
    // Steps done over all steps, 0 to 1.
    float getProcessPecent() const { return float(_done) / float(_total); }

    const std::vector<std::string>& getTextureList() const { return _textures; }
    const std::vector<std::pair<std::string, std::string>>& getPlistList() const { return _plists; }
    const std::vector<std::string>& getEffectList() const { return _effects; }
    int getTotal() const { return _total; }
    int getDone() const { return _done; }

protected:
    CoverCacheNode() = default;
    ~CoverCacheNode() override;
    // One step: the next item of the first list that has one left.
    virtual void loadStep();

    // create() makes it through the engine's helper.
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    std::vector<std::string> _textures;
    std::vector<std::pair<std::string, std::string>> _plists;  // sheet, image
    std::vector<std::string> _music;                           // nothing fills it
    std::vector<std::string> _effects;
    int _total = 1;  // so that the progress reads 0 before the start
    int _done = 0;
    size_t _textureIndex = 0;
    size_t _plistIndex = 0;
    size_t _musicIndex = 0;
    size_t _effectIndex = 0;
};
