#pragma once
// One piece of food raining onto the battle grid. It falls from above the screen onto a grid
// node (never the rainbow point) and waits there; the first living hero standing on it eats
// it and is healed by a share of its maximum health. Uneaten food is gone 1000 steps after
// it was made. It lies on the hero layer and looks at no pause state: it falls and is eaten
// also while a panel is open.
//
// The battle screen makes food in batches. For each piece:
//     auto food = battle::DropFoodItem::create("DropApple", 0.5);
// which is, in the order the battle screen follows:
//     auto food = rt::make<battle::DropFoodItem>();
//     food->myAnimation = rt::Library::create("DropApple");   // or "DropBanana", "DropPizza"
//     food->initDropFoodItem();                                // on the hero layer, falling
//     food->myHp = 0.5;                                         // apple and banana 0.5, pizza 1
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "shell/screen.hpp"

namespace battle {

class Hero;

class DropFoodItem : public rt::Sprite, public shell::LayerItem {
public:
    DropFoodItem();
    ~DropFoodItem() override;

    rt::MovieClipPtr myAnimation;   // the picture, given by the creator
    double myHp = 0;                // the heal share; the heal amount once eaten
    std::int32_t finalY = 0;        // the landing line
    double dropY = 1;               // the fall step
    std::weak_ptr<Hero> hitTarget;  // the hero that ate it
    std::int32_t lastInc = 0;       // steps lived
    std::int32_t lastTime = 1000;   // life in steps
    bool trigglerSeq = false;       // the landing was announced

    // The picture added, the food on the hero layer above a node it will land on, the steps
    // started.
    void initDropFoodItem();
    // One step: the life, the fall, then the wait for a hero.
    void step();
    // Stops the steps, heals the hero that ate it (if one did) and leaves the layer. A second
    // call does nothing.
    void ClearUp() override;
    bool stepping() const { return stepping_; }

    // A piece of the picture and heal share given, made and started as the battle screen does.
    static std::shared_ptr<DropFoodItem> create(const std::string& picture, double share);

private:
    bool stepping_ = false;
    bool cleared_ = false;
};

using DropFoodItemPtr = std::shared_ptr<DropFoodItem>;

} // namespace battle
