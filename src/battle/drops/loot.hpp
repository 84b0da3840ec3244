#pragma once
// The loot that springs out of a fallen enemy: gold coins after every kill, and in treasure
// rooms diamonds and at most one item. Pure show: what they stand for was credited when they
// were made. Each hops sideways, falls to a ground line, lies there, fades and removes itself
// after 60 steps; none looks at the pause state, so they play on while a panel is open. The
// item drop, when it ends, has the item bonuses summed again so the new item counts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/movie_clip.hpp"
#include "shell/screen.hpp"

namespace battle {

// The motion shared by the three drops. Positions are pixels of the drop layer.
class LootDrop : public rt::MovieClip, public shell::LayerItem {
public:
    ~LootDrop() override;

    std::int32_t left = 1;     // sideways direction, +1 or -1
    std::int32_t DropY = 0;    // vertical speed, negative upward
    double dx = 0;             // sideways pixels per step
    double dy = 0;             // gain of DropY per step
    std::int32_t bottomY = 0;  // the ground line
    std::int32_t inc = 0;      // steps lived

    // One step: the hop or the rest on the ground line, the count, the fade, the end at 61.
    void step();
    // Stops the steps and leaves the layer; a second call does nothing.
    void ClearUp() override;
    bool stepping() const { return stepping_; }

protected:
    // fadeFrom: the last step at full opacity; the drop fades out over the steps after it.
    explicit LootDrop(int fadeFrom);
    void startSteps();
    // The drop lies on its ground line (run on every step that starts there).
    virtual void onGround() {}

private:
    int fadeFrom_;
    bool stepping_ = false;
};

// A gold coin. Its clip has four stopped frames: 1 flying, 2 landed, 3 and 4 the same in
// survive mode. It starts stepping as soon as it is made.
class GoldCoinMC : public LootDrop {
public:
    GoldCoinMC();

protected:
    void onGround() override;
};

// A diamond of a treasure room; starts stepping as soon as it is made.
class DiamondMC : public LootDrop {
public:
    DiamondMC();
};

// The drop of an item row: its picture drawn once at twice the app scale, a shine behind it.
class DropItem : public LootDrop {
public:
    DropItem();
    ~DropItem() override;

    std::int32_t dropItemN = 0;  // the ItemArr row shown
    std::shared_ptr<rt::Bitmap> picture;
    rt::MovieClipPtr shine;

    // Marks the row owned, draws its picture into a bitmap with the shine behind and starts
    // the steps. A row without a picture is traced; the drop still runs and ends.
    void initDropItem();
    // The shine off, the bitmap released and the item bonuses summed again (once), then the
    // drop goes.
    void ClearUp() override;

    // The picture symbol of each ItemArr row, in row order.
    static const std::vector<std::string>& pictureNames();
    // The picture symbol of a row; "" outside the table.
    static std::string pictureName(int row);

private:
    bool cleared_ = false;
};

class Loot {
public:
    // Binds the coin and diamond classes to their clips and hands the reward routines the
    // three drops (on the drop layer). Called once by the battle's install.
    static void install();
};

} // namespace battle
