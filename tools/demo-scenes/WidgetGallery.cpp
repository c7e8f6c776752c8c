/*
 * Builds one still layer that shows the shared widgets row by row, and wraps it in a scene after
 * loading what the widgets draw on. The scene function reads the tables, then sets up the texts,
 * then asks for the layer, which itself loads nothing. Each row is placed by hand from fixed
 * heights, with a running x or y where several widgets follow each other. Widgets go through one
 * helper that sets the position, adds them to the layer and leaves out those that could not be
 * made.
 */
#include "WidgetGallery.h"

#include <string>

#include "Base/LabelEx.h"
#include "Model/EquipDoc.h"
#include "common/LabelManager.h"
#include "common/StringManager.h"
#include "config/ConfigsManager.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "ui/AssetBar.h"
#include "ui/CommonFrame.h"
#include "ui/MaterialNeedItem.h"
#include "ui/PriceNode.h"
#include "ui/ProgressBar.h"
#include "utils/FileHelper.h"

namespace demo {

namespace {
constexpr float WIDTH = 1024.f, HEIGHT = 614.f;
constexpr const char* BAR_FILE = "images/ui/archery/upgrade/upgrade_progress_green.png";
// Given to each bar as its cap size and used again for the test widths, so the "2 caps" bar
// follows when this changes.
constexpr int BAR_CAP = 10;

// Accepts null, so the result of a create call can be passed straight in; a failed widget leaves a
// gap and the rest still shows.
void put(eng::Layer* layer, eng::Node* node, float x, float y) {
    if (!node) return;
    node->setPosition(x, y);
    layer->addChild(node);
}

// The anchor is the middle of the left edge, so x is where the text starts and y is its centre
// line.
void caption(eng::Layer* layer, const std::string& text, float x, float y) {
    LabelEx* label = LabelManager::createLabel(text, 4, 16, eng::Color3B(230, 230, 230), false);
    if (!label) return;
    label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    put(layer, label, x, y);
}
}  // namespace

eng::Layer* createWidgetGallery() {
    eng::Layer* layer = eng::LayerColor::create(eng::Color4B(52, 44, 60, 255), WIDTH, HEIGHT);

    // Row 1: the two asset bars.
    caption(layer, "AssetBar / AssetBar2", 20.f, 596.f);
    put(layer, AssetBar::create(), 20.f, 540.f);
    put(layer, AssetBar2::create(), 400.f, 544.f);
    // Needs a name of its own because it is changed before being placed: the add function is off
    // and it is shrunk to 0.7 to fit beside the other two.
    if (AssetBar* noPlus = AssetBar::create()) {
        noPlus->setAddEnabled(false);
        noPlus->setScale(0.7f);
        put(layer, noPlus, 740.f, 546.f);
    }

    // Row 2: the price read-out in every form.
    caption(layer, "PriceNode: coins, crystals, money, X, struck, red, outline", 20.f, 516.f);
    // Left edge of the next price. The lambda holds it by reference and moves it on, so the order
    // of the calls is the order on screen.
    float x = 20.f;
    auto price = [&](float n, emPriceType type, bool mark, bool strike, bool red, bool outline) {
        PriceNode* node = PriceNode::create(n, type, mark, strike);
        if (!node) return;
        if (red) node->setColor(eng::Color3B(255, 60, 60));
        if (outline) node->enableOutline();
        put(layer, node, x, 460.f);
        // Measured after the outline is set. A node 72 wide at x 20 puts the next one at 120. A
        // price that could not be made returns earlier and takes no space.
        x += node->getContentSize().width + 28.f;
    };
    price(1250.f, PRICE_TYPE_COIN, false, false, false, false);
    price(35.f, PRICE_TYPE_CRYSTAL, false, false, false, false);
    price(499.f, PRICE_TYPE_MONEY, false, false, false, false);
    price(3.f, PRICE_TYPE_COIN, true, false, false, false);
    price(80.f, PRICE_TYPE_CRYSTAL, false, true, false, false);
    price(56.f, PRICE_TYPE_CRYSTAL, false, false, true, false);
    price(500.f, PRICE_TYPE_COIN, false, false, false, true);

    // Row 3: progress bars at 0, under both caps, both caps, half, full.
    caption(layer, "ProgressBar: 0, 12, 2 caps, half, full", 20.f, 436.f);
    // With caps of 10, width 12 is less than the two caps together and 20 leaves no middle between
    // them.
    const float widths[] = {0.f, 12.f, 2.f * BAR_CAP, 120.f, 240.f};
    float barY = 416.f;
    for (float w : widths) {
        if (eng::ProgressBar* bar = eng::ProgressBar::create(BAR_FILE, BAR_CAP)) {
            bar->setContentSize(eng::Size(w, bar->getContentSize().height));
            // barY is the top of the next bar. With a height of 20 the first bar is placed at 396
            // and the next top becomes 390.
            put(layer, bar, 20.f, barY - bar->getContentSize().height);
            barY -= bar->getContentSize().height + 6.f;
        }
    }

    // Row 3, right: item frames.
    caption(layer, "CommonFrame, MaterialItem (material, coins, crystals, unknown), SkillItem", 320.f, 436.f);
    // Shared by the frame, the four materials and the two skill items: 360, 450 and so on up to
    // 900 when all of them are made.
    float fx = 360.f;
    const float fy = 370.f;
    put(layer, CommonFrame::create(), fx, fy);
    fx += 90.f;
    for (int id : {3101, 10, 20, 3999}) {
        if (MaterialItem* item = MaterialItem::create()) {
            item->loadData(id, id == 3999 ? 1 : 12);
            put(layer, item, fx, fy);
            fx += 90.f;
        }
    }
    // These are locals, so the pointers handed to loadData are good only until this function
    // returns.
    EquipDoc owned{111, 3, 1111, 1, 0, 0};
    EquipDoc locked{112, 0, 1121, 1, 0, 0};
    for (EquipDoc* doc : {&owned, &locked}) {
        if (SkillItem* item = SkillItem::create()) {
            item->loadData(doc, true);
            item->setSelect(doc == &owned);
            put(layer, item, fx, fy);
            fx += 90.f;
        }
    }

    // Row 4: quality frames 1 to 5 and the new mark.
    caption(layer, "QualityFrame 1-5, MarkNewNode, MaterialShowItem", 20.f, 286.f);
    for (int q = 1; q <= QualityFrame::QUALITY_COUNT; ++q) {
        if (QualityFrame* frame = QualityFrame::create()) {
            frame->loadData(q, q);
            // Steps of 105 put frames 1 to 5 at 70, 175, 280, 385 and 490, clear of the mark at
            // 610. A larger QUALITY_COUNT would run into it.
            put(layer, frame, 70.f + float(q - 1) * 105.f, 220.f);
        }
    }
    put(layer, MarkNewNode::create(), 610.f, 240.f);
    if (MaterialShowItem* slot = MaterialShowItem::create()) {
        slot->loadData(3201);
        slot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        put(layer, slot, 700.f, 220.f);
    }
    // This one gets no loadData call, so it shows the slot as created, next to the filled one.
    put(layer, MaterialShowItem::create(), 790.f, 220.f);
    caption(layer, "BowSoulItem", 880.f, 286.f);
    if (BowSoulItem* soul = BowSoulItem::create()) {
        soul->loadData(11);
        put(layer, soul, 930.f, 225.f);
    }

    // Row 5: need items: enough, short, short without purchase, pure.
    caption(layer, "MaterialNeedItem / MaterialNeedItem2: enough, short, no purchase, pure", 20.f, 146.f);
    struct Need {
        int id, need;
        bool replenish, pure;
    } needs[] = {{3101, 0, true, false}, {3102, 99, true, false}, {3103, 99, false, false}, {3201, 99, true, true}};
    // Replaces the 0 in the table before either loop reads it, so both item kinds ask for one
    // piece of the first material.
    needs[0].need = 1;
    float nx = 60.f;
    for (const Need& n : needs) {
        if (MaterialNeedItem* item = MaterialNeedItem::create()) {
            // Both switches are set before loadData, so they are already in place when it runs;
            // the second loop keeps the same order.
            item->setReplenishEnable(n.replenish);
            item->setPure(n.pure);
            item->loadData(n.id, n.need);
            put(layer, item, nx, 80.f);
        }
        // Moves on even when no item was made, so the columns stay put. The second loop carries on
        // from here: 60 to 360, then 460 to 760.
        nx += 100.f;
    }
    for (const Need& n : needs) {
        if (MaterialNeedItem2* item = MaterialNeedItem2::create()) {
            item->setReplenishEnable(n.replenish);
            item->setPure(n.pure);
            item->loadData(n.id, n.need);
            item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            put(layer, item, nx, 70.f);
        }
        nx += 100.f;
    }
    return layer;
}

// Returns nullptr when the data file is empty or unreadable as text, or the tables do not load,
// before a scene exists. The tables and texts must come first because the widgets are filled while
// the layer is built.
eng::Scene* createWidgetGalleryScene() {
    const std::string data = FileHelper::read(eng::FileUtils::getInstance()->fullPathForFilename("data/data.json"));
    if (data.empty() || !ConfigsManager::getInstance()->init()->load(data.c_str())) return nullptr;
    StringManager::getInstance()->init();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(createWidgetGallery());
    return scene;
}

}  // namespace demo
