#pragma once
// The menus' shared widgets on one screen, each in its main states, so that
// a change to any of them can be looked at in one picture: the asset bars,
// the price read-out in every form, progress bars at their telling widths,
// the item frames, and need items enough, short and pure. The amounts come
// from the save document as it stands; the tables must be loaded.
namespace eng {
class Layer;
class Scene;
}  // namespace eng

namespace demo {

eng::Layer* createWidgetGallery();
// The gallery in a scene of its own, after loading the shipped tables and
// texts from the asset folder (render-scene's "widgets").
eng::Scene* createWidgetGalleryScene();

}  // namespace demo
