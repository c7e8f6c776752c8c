#pragma once
// How each kind of engine node becomes triangles: one drawer per node class,
// registered with the renderer, which picks it by the node's class. The
// renderer itself knows none of these classes.

namespace eng::gles {

class GLRenderer;

// Registers the drawers of the engine's node kinds (sprites, labels, nine-
// slice sprites, colour layers, draw nodes, progress timers, particles);
// everything built of them (menus, armature bones, scroll views) is drawn
// through those.
void registerEngineDrawers(GLRenderer& renderer);

}  // namespace eng::gles
