#pragma once
// The per-frame pump of the online services: a node that belongs to no
// scene, scheduled directly with the director's scheduler, which every frame
// lets the server command queue deliver its replies and form a batch, and
// hands finished HTTP requests to their callbacks on the GL thread.
#include "engine/scene/Node.h"

class Updater : public eng::Node {
public:
    // The one instance, kept for the life of the process.
    static Updater* getInstance();

    // Schedules the per-frame update and resumes the node as a scheduler
    // target, so that it runs although no running scene holds it.
    void start();
    void stop();

    void update(float dt) override;
};
