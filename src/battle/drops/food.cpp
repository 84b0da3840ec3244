/*
 * Runs one piece of food from its creation to its end. initDropFoodItem needs myAnimation set
 * beforehand; it puts the food on the hero layer above a random node and starts the frame
 * listener. From then on step does the work: the life count first, then the fall, then the search
 * for a hero within reach. Both endings, eaten or too old, go through ClearUp, which tells them
 * apart by hitTarget alone.
 */
#include "battle/drops/food.hpp"

#include <algorithm>
#include <cmath>

#include "battle/hero.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"

namespace battle {
namespace {

const char* const kStepName = "DropFoodItem";
constexpr double kMaxFall = 15;
constexpr int kReach = 20;  // pixels, not scaled

} // namespace

DropFoodItem::DropFoodItem() {
    mouseEnabled = false;
    mouseChildren = false;
}

DropFoodItem::~DropFoodItem() = default;

void DropFoodItem::initDropFoodItem() {
    auto& g = shell::GM::s;
    const double S = g.appScale;
    if (myAnimation) {
        myAnimation->stop();
        myAnimation->scaleX = myAnimation->scaleY = S;
        addChild(myAnimation);
    }
    if (g.heroLayer) g.heroLayer->addChild(shared_from_this());
    // One of nodes 0 to 23: node 0 twice as likely, the rainbow point never.
    const auto& nodes = shell::GameBG::NodeArr;
    const double n = static_cast<double>(nodes.size());
    const int index = std::max(shell::floorInt(n * shell::random() - 1), 0);
    const double fromTop = 800 * shell::random();
    double nodeX = 0, nodeY = 0;
    if (static_cast<std::size_t>(index) < nodes.size() && nodes[static_cast<std::size_t>(index)]) {
        nodeX = nodes[static_cast<std::size_t>(index)]->x;
        nodeY = nodes[static_cast<std::size_t>(index)]->y;
    } else {
        rt::trace("food without a grid node to land on");
    }
    x = nodeX * S;
    y = -fromTop;
    finalY = shell::toInt(nodeY * S);
    addEventListener(rt::EventType::ENTER_FRAME, this, kStepName, [this](rt::Event&) { step(); });
    stepping_ = true;
}

void DropFoodItem::step() {
    lastInc = shell::toInt(static_cast<double>(lastInc) + 1);
    if (lastInc > lastTime) {
        ClearUp();
        return;
    }
    if (y < finalY) {
        // The fall is not clipped to finalY. The steps grow 1, 2, 3 up to 15, so the food can come
        // to rest almost 15 pixels below its line, and kReach is measured from that resting place.
        y += dropY;
        dropY = std::min(dropY + 1, kMaxFall);
        return;
    }
    auto& g = shell::GM::s;
    if (!trigglerSeq) {
        trigglerSeq = true;
        g.GamePageArr.emplace_back("heroSetForward");
    }
    for (const HeroPtr& h : std::vector<HeroPtr>(g.heroSeq)) {
        if (!h || h->died) continue;
        if (shell::toInt(std::abs(x - h->x)) < kReach && shell::toInt(std::abs(y - h->y)) < kReach) {
            hitTarget = h;
            // The share becomes points here, 0.5 of a maxHp of 300 being 150; ClearUp hands them
            // to setHP.
            myHp = myHp * h->maxHp;
            ClearUp();
            return;
        }
    }
}

void DropFoodItem::ClearUp() {
    if (cleared_) return;
    cleared_ = true;
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, kStepName);
        stepping_ = false;
    }
    if (const HeroPtr eater = hitTarget.lock()) eater->setHP(shell::toInt(myHp));
    hitTarget.reset();
    removeFromParent();
}

std::shared_ptr<DropFoodItem> DropFoodItem::create(const std::string& picture, double share) {
    auto food = rt::make<DropFoodItem>();
    food->myAnimation = rt::Library::create(picture);
    food->initDropFoodItem();
    food->myHp = share;
    return food;
}

} // namespace battle
