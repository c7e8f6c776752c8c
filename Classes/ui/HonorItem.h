/*
 * A reusable table cell that HonorPanel makes with create and then points at a record with
 * loadData, again and again as the list scrolls. The size is given once, at creation, while the id
 * can change with each load. The getters hand out the card's own nodes and numbers as they stand
 * after the last load.
 */
#pragma once
// One achievement card of the honor list: icon, name, stars, the amount
// needed for the next stage, progress, and the current and next reward.
#include <vector>

#include "engine/ui/TableView.h"

class LabelEx;
namespace eng {
class ProgressBar;
class Scale9Sprite;
class Sprite;
}  // namespace eng

class HonorItem : public eng::TableViewCell {
public:
    // Makes an empty card of the given size; it shows a record once loadData is called with an id.
    static HonorItem* create(const eng::Size& size);
    using eng::TableViewCell::init;
    virtual bool init(const eng::Size& size);
    virtual bool initBackground();
    virtual bool initLabels();
    virtual bool initItems();
    virtual void layout();

    void loadData(int achvId);

    int getAchvId() const { return _achvId; }
    int getStarCount() const { return _starCount; }
    int getLitStars() const;
    const std::vector<eng::Sprite*>& getGrooves() const { return _grooves; }
    const std::vector<eng::Sprite*>& getStars() const { return _stars; }
    LabelEx* getNameLabel() const { return _name; }
    LabelEx* getDescLabel() const { return _desc; }
    LabelEx* getProgressLabel() const { return _progressText; }
    LabelEx* getCurrentValue() const { return _currentValue; }
    LabelEx* getNextValue() const { return _nextValue; }
    LabelEx* getCurrentTitle() const { return _currentTitle; }
    LabelEx* getNextTitle() const { return _nextTitle; }
    eng::ProgressBar* getProgressBar() const { return _progress; }
    eng::Scale9Sprite* getProgressBackground() const { return _progressBg; }

protected:
    // Kept out of reach so that cards are built through createWithInit, which the friend line lets
    // in.
    HonorItem() = default;
    ~HonorItem() override;
    template <class T, class... Args>
    friend T* eng::createWithInit(Args&&... args);

private:
    void fitValueRow();

    // Bare pointers to the card's nodes; each is null until the init steps run.
    eng::Scale9Sprite* _bg = nullptr;
    eng::Scale9Sprite* _titleBand = nullptr;
    eng::Scale9Sprite* _iconFrame = nullptr;
    eng::Sprite* _iconBg = nullptr;
    eng::Sprite* _icon = nullptr;
    eng::ProgressBar* _progress = nullptr;
    eng::Scale9Sprite* _progressBg = nullptr;
    LabelEx* _progressText = nullptr;
    LabelEx* _name = nullptr;
    LabelEx* _desc = nullptr;
    LabelEx* _reward = nullptr;
    LabelEx* _currentTitle = nullptr;
    LabelEx* _nextTitle = nullptr;
    LabelEx* _currentValue = nullptr;
    LabelEx* _nextValue = nullptr;
    // Starts at -1, before a record is loaded.
    int _achvId = -1;
    std::vector<eng::Sprite*> _grooves;
    std::vector<eng::Sprite*> _stars;
    int _starCount = 0;
};
