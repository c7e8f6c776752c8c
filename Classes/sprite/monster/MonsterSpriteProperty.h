#pragma once
// The picture description of one monster model, read from the model file:
// the sprite sheet, the frames and frame delay of each animation (indexed by
// the monster state that plays it), and the points of the picture where the
// monster stands, bleeds, strikes and shoots. Points and the body size are
// fractions of the picture.
#include <string>
#include <vector>

#include "common/PointF.h"

class MonsterSpriteProperty {
public:
    static constexpr int ANIMATION_COUNT = 12;

    virtual ~MonsterSpriteProperty() = default;

    virtual int getId() const { return _id; }
    virtual const PointF& getBloodPos() const { return _bloodPos; }
    virtual const PointF& getAnchorPos() const { return _anchorPos; }
    virtual const PointF& getAttackPos() const { return _attackPos; }
    virtual const PointF& getCastPos() const { return _castPos; }
    virtual const PointF& getShadowPos() const { return _shadowPos; }
    virtual const eng::Size& getBodySize() const { return _bodySize; }
    virtual const std::string& getInitImage() const { return _initImage; }
    virtual const std::string& getPath() const { return _path; }
    virtual bool getIsWaitAction() const { return _isWaitAction; }

    // The frames of a state's animation; empty for a state without one or
    // out of range.
    const std::vector<std::string>& getFrames(int status) const;
    float getDelay(int status) const;
    bool getHasCast() const { return _hasCast; }
    bool getOwnDieAnimation() const { return _ownDieAnimation; }

    void setId(int id) { _id = id; }

private:
    friend class MonsterCenter;

    int _id = 0;
    PointF _bloodPos{0.5f, 1.f};
    PointF _anchorPos;
    PointF _attackPos;
    PointF _castPos;
    PointF _shadowPos;
    eng::Size _bodySize;
    std::string _initImage;
    std::string _path;
    bool _isWaitAction = false;
    std::vector<std::string> _frames[ANIMATION_COUNT];
    float _delays[ANIMATION_COUNT] = {};
    bool _hasCast = false;
    bool _ownDieAnimation = true;
};
