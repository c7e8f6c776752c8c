#pragma once
// The generator's parts. Each adds jobs (one asset or one small group of
// assets each) that main() runs on a few threads; a job depends on nothing
// but its own inputs, so the pack is the same whatever the order.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Pack.h"

namespace assetgen {

struct Job {
    std::string what;
    std::function<void(Pack&)> run;
};

// Monster sheets from the model file, the shared death effect, the health
// bar sheet and the monsters' own loose pictures.
void monsterJobs(const nlohmann::json& models, std::vector<Job>& jobs);
// Backgrounds, walls, bows, arrows, turrets, icons by table id, and every
// picture of the manifest (path width height style lines).
void pictureJobs(const std::string& manifest, const nlohmann::json& data, std::vector<Job>& jobs);
// Skeletal animation sets, particle files and the effect sheets.
void effectJobs(std::vector<Job>& jobs);
// Sound effects and music loops, encoded as mp3.
void soundJobs(std::vector<Job>& jobs);

// Element colours shared by icons, bows and effects: 1 wind, 2 earth,
// 3 water, 4 fire (0 and others: a neutral gold).
Colour elementColour(int element);
// A small emblem of the element (swirl, rock, drop, flame) centred on (cx, cy).
void drawElementGlyph(Canvas& c, int element, float cx, float cy, float r);

// The home screen's landscape pictures by name (manifest style "home").
Canvas homePicture(const std::string& name, int w, int h);
// The offer popups' and the turntable's pictures by name (manifest styles
// "offer", "soulframe", "crest", "pointer", "prize" and "spinbutton").
Canvas offerPicture(const std::string& name, int w, int h, const std::string& style);

}  // namespace assetgen
