#pragma once
// The node that brings the social score server's completions to the GL
// thread: it belongs to no scene, is scheduled directly with the director's
// scheduler while a load or a picture download of the friends is pending,
// and every frame hands the finished ones to RequestHandler for delivery.
#include "engine/scene/Node.h"
#include "social/CheckType.h"

class ResultChecker : public eng::Node {
public:
    static ResultChecker* create();

    // Runs the per-frame update (also outside any scene) until stop().
    // `kind` is the kind of the request that started it; every pending
    // request of the kinds this checker serves is delivered.
    void start(CheckType kind);
    void stop();
    CheckType getCheckType() const { return _checkType; }

    void update(float dt) override;

protected:
    CheckType _checkType = CHECK_TYPE_DATA;
};
