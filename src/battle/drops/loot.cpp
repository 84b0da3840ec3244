/*
 * Makes and moves the coins, diamonds and item drops of a kill. Loot::install gives
 * combat::Rewards three callbacks; each makes a drop and puts it on the drop layer. LootDrop holds
 * the common motion: step runs once per frame, moves the drop or rests it, counts inc and calls
 * the virtual ClearUp when the life is over. Coins and diamonds choose their hop and start
 * stepping in their constructors, while a DropItem waits for initDropItem because its row must be
 * set first.
 */
#include "battle/drops/loot.hpp"

#include "combat/fight_data.hpp"
#include "combat/rewards.hpp"
#include "runtime/capture.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace battle {
namespace {

constexpr int kLife = 60;
const char* const kStepName = "LootDrop";

double S() { return shell::GM::s.appScale; }
bool survive() { return shell::GM::s.GameMode == "survive"; }
int side() { return shell::random() < 0.5 ? -1 : 1; }

// The hop of a coin or a diamond: the start speed scaled, the tilt by the side.
void hop(LootDrop& d, double dxMax, double gain, double tiltMax, double lineSpread) {
    const double s = S();
    d.left = side();
    d.DropY = shell::toInt(shell::toInt(-15 - 5 * shell::random()) * s);
    d.dx = dxMax * s * shell::random();
    d.dy = gain * s;
    const int tilt = shell::toInt(tiltMax * s * shell::random());
    d.rotation = d.left == -1 ? -tilt : tilt;
    // Only the 325 grows with the app scale; the spread is added in plain pixels, so at scale 2 a
    // coin's line lies between 650 and 677.
    d.bottomY = shell::toInt(325 * s + lineSpread * shell::random());
}

void onDropLayer(const rt::DisplayObjectPtr& drop, double x, double y, double scale) {
    drop->x = x;
    drop->y = y;
    drop->scaleX = drop->scaleY = scale;
    if (const auto& layer = shell::GM::s.dropLayer) layer->addChild(drop);
}

} // namespace

// ---- The shared motion

LootDrop::LootDrop(int fadeFrom) : fadeFrom_(fadeFrom) {
    mouseEnabled = false;
    mouseChildren = false;
}

LootDrop::~LootDrop() = default;

void LootDrop::startSteps() {
    // A second listener would double both the motion and the count.
    if (stepping_) return;
    addEventListener(rt::EventType::ENTER_FRAME, this, kStepName, [this](rt::Event&) { step(); });
    stepping_ = true;
}

void LootDrop::step() {
    // A drop made at or below its line never hops: its first step sets it on the line.
    if (y >= bottomY) {
        y = bottomY;
        onGround();
    } else {
        x += left * dx;
        // The gain is added before the move. A coin at scale 1 that starts with DropY -15 moves by
        // -12, -9, -6, -3, 0 and then 3, so it climbs 30 pixels before it falls.
        DropY = shell::toInt(DropY + dy);
        if (y + DropY > bottomY) {
            // Landing only stops the drop at the line; onGround first runs on the following step.
            y = bottomY;
        } else {
            y += DropY;
        }
    }
    ++inc;
    if (inc > kLife) {
        ClearUp();
    } else if (inc > fadeFrom_) {
        // With fadeFrom_ 40, step 41 gives 19/20 = 0.95 and step 60 gives 0; with 50, step 51
        // gives 0.9.
        alpha = static_cast<double>(kLife - inc) / (kLife - fadeFrom_);
    }
}

void LootDrop::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, kStepName);
        stepping_ = false;
    }
    removeFromParent();
}

// ---- Coin and diamond

GoldCoinMC::GoldCoinMC() : LootDrop(40) {
    hop(*this, 3, 3, 15, 28);
    gotoAndStop(survive() ? 3 : 1);
    startSteps();
}

void GoldCoinMC::onGround() { gotoAndStop(survive() ? 4 : 2); }

DiamondMC::DiamondMC() : LootDrop(40) {
    hop(*this, 2, 2, 90, 20);
    stop();
    startSteps();
}

// ---- Item

DropItem::DropItem() : LootDrop(50) {
    // Unlike in hop, the speeds here are not multiplied by the app scale; only the base of the
    // ground line is.
    left = side();
    DropY = shell::toInt(-15 - 5 * shell::random());
    dx = 3 * shell::random();
    dy = 2;
    bottomY = shell::toInt(335 * S() + 18 * shell::random());
    stop();
}

DropItem::~DropItem() = default;

void DropItem::initDropItem() {
    auto& items = shell::GM::s.ItemArr;
    if (dropItemN >= 0 && static_cast<std::size_t>(dropItemN) < items.size())
        items[static_cast<std::size_t>(dropItemN)].state = 1;
    const std::string name = pictureName(dropItemN);
    const rt::MovieClipPtr art = name.empty() ? nullptr : rt::Library::create(name);
    if (art) {
        // Drawn once at twice the app scale; the authored picture is let go.
        const rt::CapturedFrame shot = rt::captureFrame(*art, 2 * S());
        picture = rt::make<rt::Bitmap>(shot.picture, true);
        picture->x = shot.x;
        picture->y = shot.y;
        addChild(picture);
    } else {
        rt::trace("no item picture for row " + std::to_string(dropItemN));
    }
    shine = rt::Library::create("DropItemShine");
    if (shine) {
        shine->scaleX = shine->scaleY = S();
        addChildAt(shine, 0);
    }
    startSteps();
}

void DropItem::ClearUp() {
    // The base ClearUp may be repeated, but the summing below is meant to run once per drop, so
    // this class keeps its own flag.
    if (cleared_) return;
    cleared_ = true;
    if (shine) {
        shine->stop();
        shine->removeFromParent();
        shine.reset();
    }
    if (picture) {
        picture->removeFromParent();
        picture->bitmapData.reset();
        picture.reset();
    }
    combat::FightData::initCardItemFightData();
    LootDrop::ClearUp();
}

const std::vector<std::string>& DropItem::pictureNames() {
    // The position in this list is the row number, so it must keep the order of ItemArr; a name
    // inserted in the middle shifts the picture of every row after it.
    static const std::vector<std::string> names = {
        "DropGoblinSword", "DropToothNecklace", "DropRubyRing", "DropHowlingSword", "DropGoldenSword",
        "DropSwordOfHonor", "DropConsecratedWand", "DropLovelyNecklace", "DropWandofHappiness",
        "DropDedicatorsNecklace", "DropDiamondRing", "DropCrystalNecklace", "DropSeraphicWand",
        "DropGoblinBoneWand", "DropWizardMask", "DropElvesWand", "DropOldScroll", "DropMoonstoneWand",
        "DropRingofEternalLight", "DropIcefuryWand", "DropHuntingBow", "DropSkullsRing", "DropElvesBow",
        "DropRangerBow", "DropEmeraldRing", "DropWindrunnerBow", "DropCrown", "DropRainbowTotem", "DropWizard",
        "DropVictoryKey", "DropAngelWings", "DropDumbbell", "DropBlessedGloves", "DropDragonHeart", "DropLostBook",
        "DropLifeCrystal", "DropItemApple", "DropItemBanana", "DropChef", "DropTorch", "DropReanimatedRing",
        "DropNerverWitheringRose", "DropPrincessBless", "DropFrogPrince", "DropPhoenixFeather", "DropCraftedArmor",
        "DropSkullShield", "DropMysticalStone", "DropWarlordArmor", "DropDarkCrystalHelm", "DropDragonSkin",
        "DropBlessedCoverings", "DropPrescienceHat", "DropEmbraceofLove", "DropSpringTiara",
        "DropAmuletofFlowingLight", "DropVoidGorget", "DropChillwindHat", "DropFrostweaveTunic",
        "DropIcecallerSuit", "DropWillowVest", "DropElementalistSuit", "DropRangerHat", "DropWindchaserWrap",
        "DropRacingGoggles", "DropGreedyCoin", "DropBusinessMan",
    };
    return names;
}

std::string DropItem::pictureName(int row) {
    const auto& names = pictureNames();
    if (row < 0 || static_cast<std::size_t>(row) >= names.size()) return {};
    return names[static_cast<std::size_t>(row)];
}

// ---- Hooks

void Loot::install() {
    // The binding makes the library build these classes for the two symbols, and their
    // constructors start the motion. DropItem needs none, as it is made directly.
    rt::Library::bind<GoldCoinMC>("GoldCoinMC");
    rt::Library::bind<DiamondMC>("DiamondMC");
    auto& d = combat::Rewards::displays;
    d.coin = [](double x, double y, double scale) {
        if (auto c = rt::Library::createAs<GoldCoinMC>("GoldCoinMC")) onDropLayer(c, x, y, scale);
    };
    d.diamond = [](double x, double y, double scale) {
        if (auto c = rt::Library::createAs<DiamondMC>("DiamondMC")) onDropLayer(c, x, y, scale);
    };
    d.item = [](int row, double x, double y) {
        // The row must be set before initDropItem reads it. The position can follow last, because
        // initDropItem only registers the listener; step needs y in place when the first frame
        // event comes.
        auto item = rt::make<DropItem>();
        if (const auto& layer = shell::GM::s.dropLayer) layer->addChild(item);
        item->dropItemN = row;
        item->initDropItem();
        item->x = x;
        item->y = y;
    };
}

} // namespace battle
