/*
 * Runs the hero grid: it turns stage points into nodes, moves or swaps heroes and shows the ring,
 * the target mark and the drag ghost. setUp collects the nodes, then initGameBG starts the frame
 * handler and the stage listeners. A press picks curNode and curHero, the frame handler moves the
 * ghost, and a release picks upNode and ends in MouseUpNode or heroBackPositon. The node list,
 * selection and drag flag are class-level, so one grid at a time can use them. Nodes and marks are
 * placed in art units, heroes and pointer in stage pixels, a factor of GM::s.appScale apart.
 */
#include "shell/game_bg.hpp"

#include <cmath>
#include <exception>
#include <string>

#include "combat/hero_class.hpp"
#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/game_save_object.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"

namespace shell {
namespace {

// Not an owner. setUp points it at the new grid; ClearUp and the destructor reset it only if it
// still names their own grid, so an old grid that goes late leaves its successor in place.
GameBG* g_current = nullptr;

bool survive() { return GM::s.GameMode == "survive"; }
// These nodes are closed to heroes in a survive battle; findTargetNode and findAnEmptyNode both go
// by this list.
bool barredInSurvive(int i) { return i == 18 || i == 19 || i == 20; }

void setShown(const std::shared_ptr<rt::DisplayObject>& mark, bool shown) {
    if (mark) mark->visible = shown;
}

void noPointer(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    obj->mouseEnabled = false;
    if (auto* c = obj->asContainer()) c->mouseChildren = false;
}

// Whether the object lies inside the game manager.
bool insideGameManager(const rt::DisplayObject* obj) {
    // With no game manager gm is null and no ancestor can match, so the answer is false, as it is
    // for a null object.
    const GM* gm = GM::instance();
    for (const rt::DisplayObject* o = obj; o; o = o->parent())
        if (o == gm) return true;
    return false;
}

} // namespace

BGNode::BGNode() = default;

GameBG::GameBG() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "setUp", [this](rt::Event&) { setUp(); });
}

GameBG::~GameBG() {
    if (g_current == this) g_current = nullptr;
}

GameBG* GameBG::current() { return g_current; }

void GameBG::bindSymbols() {
    rt::Library::bind<GameBG>("GameBG");
    rt::Library::bind<BGNode>("BGNode");
}

std::shared_ptr<GameBG> GameBG::create(bool inBattle) {
    bindSymbols();
    auto grid = rt::Library::createAs<GameBG>("GameBG");
    // A bare grid still works without its art: setUp makes each node it can't find by name, and
    // the marks stay null, which setShown and noPointer accept.
    if (!grid) {
        rt::trace("the grid art is missing");
        grid = rt::make<GameBG>();
    }
    grid->isInBattle = inBattle;
    // The art frame is 1 for a normal battle, 3 for a survive battle and 2 for the village,
    // whatever the game mode.
    grid->gotoAndStop(inBattle ? (survive() ? 3 : 1) : 2);
    return grid;
}

void GameBG::resetClassState() {
    NodeArr.clear();
    curNode.reset();
    upNode.reset();
    curHero.reset();
    pOnDrag = false;
    enemyTarget = nullptr;
    clearEnemyTarget = nullptr;
}

// Art units to stage pixels: with appScale 2, a node at x 100 lies at stage x 200.
double GameBG::nodeStageX(const BGNode& n) { return n.x * GM::s.appScale; }
double GameBG::nodeStageY(const BGNode& n) { return n.y * GM::s.appScale; }

std::vector<const battle::TroopsHero*> GameBG::standingHeroes() {
    std::vector<const battle::TroopsHero*> out;
    for (const BGNodePtr& n : NodeArr)
        if (n && n->hasHeroOn && n->myHero) out.push_back(n->myHero.get());
    return out;
}

void GameBG::setUp() {
    // Both the stage event and a direct call can lead here; a second pass would empty the node
    // list and lose track of the heroes on it.
    if (setUpDone_) return;
    setUpDone_ = true;
    // 1. A new node list: the previous grid's goes with it.
    NodeArr.clear();
    for (int i = 0; i < kNodeCount; ++i) {
        auto node = std::dynamic_pointer_cast<BGNode>(getChildByName("bgNode" + std::to_string(i)));
        // A node missing from the art is made here, so NodeArr holds all 25 entries and none is
        // null; code below indexes it without a test.
        if (!node) {
            node = rt::make<BGNode>();
            node->name = "bgNode" + std::to_string(i);
            addChild(node);
        }
        // NID equals the index in NodeArr, so a hero's myNID can be used to find its node.
        node->NID = i;
        node->selected_mc = node->getChildByName("selected_mc");
        // The mark must not become the target of a press meant for its node.
        noPointer(node->selected_mc);
        NodeArr.push_back(node);
    }
    g_current = this;
    // The save and the rule book find the heroes on the grid while it stands.
    GameSaveObject::gridHeroes = [] { return standingHeroes(); };
    combat::HeroClass::gridHeroes = [] { return standingHeroes(); };
    // 2.
    initGameBG();
}

void GameBG::initGameBG() {
    // Only the nodes take presses: the floor between them lets a press through to the screen
    // below it (the village's battle and survive buttons stand under the grid).
    mouseEnabled = false;
    // Keeps a repeated call from registering the frame handler again.
    if (!stepping_) {
        addEventListener(rt::EventType::ENTER_FRAME, this, "gameBgHandler", [this](rt::Event&) { gameBgHandler(); });
        stepping_ = true;
    }
    heroBeSelected_mc = getChildByName("heroBeSelected_mc");
    heroBeTargeted_mc = getChildByName("heroBeTargeted_mc");
    onDragHero_mc = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("onDragHero_mc"));
    for (const auto& mark : {heroBeSelected_mc, heroBeTargeted_mc, std::shared_ptr<rt::DisplayObject>(onDragHero_mc)}) {
        setShown(mark, false);
        noPointer(mark);
    }
    if (onDragHero_mc) onDragHero_mc->gotoAndStop(1);
    // The pointer is followed on the stage, and a release anywhere ends a drag: one whose
    // target lies outside the game manager never reaches its handler.
    if (rt::Stage* root = stage(); root && !stageHeard_) {
        stageHeard_ = root;
        // The stage listeners hold the grid weakly: they don't keep it alive, and once it is gone
        // lock() gives null and they do nothing.
        std::weak_ptr<rt::DisplayObject> self = weak_from_this();
        auto follow = [self](rt::Event& e) {
            if (auto me = std::static_pointer_cast<GameBG>(self.lock())) {
                auto& m = static_cast<rt::MouseEvent&>(e);
                me->pointerX = m.stageX;
                me->pointerY = m.stageY;
            }
        };
        root->addEventListener(rt::EventType::MOUSE_MOVE, this, "gridFollow", follow);
        root->addEventListener(rt::EventType::MOUSE_DOWN, this, "gridFollow", follow);
        root->addEventListener(rt::EventType::MOUSE_UP, this, "gridRelease", [self](rt::Event& e) {
            auto me = self.lock();
            // A release inside the game manager reaches GM's own MOUSE_UP listener, so it is left
            // alone here and the drop isn't handled twice.
            if (!me || me.get() != g_current || !pOnDrag || insideGameManager(e.target())) return;
            auto& m = static_cast<rt::MouseEvent&>(e);
            if (GM* gm = GM::instance()) gm->onMouseUpHandler(e.target(), m.stageX, m.stageY);
        });
    }
    // Starts from a known state: node marks hidden, no drag, and the two button layers open to
    // input.
    closeGrid();
}

// Distance is the horizontal plus the vertical offset in whole stage pixels. With appScale 2, a
// press at (210, 100) and a node at (100, 60) give |210 - 200| + |100 - 120| = 30. The search
// starts from a limit of 2000 * scale, here 4000, and a node must be strictly below the best so
// far, so points at or beyond the limit give -1.
int GameBG::findTargetNode(double px, double py) const {
    const double scale = GM::s.appScale;
    int best = toInt(2000 * scale);
    int result = -1;
    for (int i = 0; i < static_cast<int>(NodeArr.size()); ++i) {
        const BGNode& n = *NodeArr[static_cast<std::size_t>(i)];
        int d;
        if (survive() && barredInSurvive(i)) {
            // Far above the starting limit, so a closed node can't win even when the pointer is
            // right on it.
            d = toInt(200000 * scale);
        } else {
            const int dx = toInt(std::fabs(px - n.x * scale));
            const int dy = toInt(std::fabs(py - n.y * scale));
            d = dx + dy;
        }
        if (best > d) {
            best = d;
            result = i;
        }
    }
    return result;
}

void GameBG::mouseDownHandler(double px, double py) {
    const int n = findTargetNode(px, py);
    if (n == -1) return;
    pointerX = px;
    pointerY = py;
    mouseDown = true;
    showDragInc = 0;
    // Keeps the button layers from taking the pointer during the press; closeGrid opens them
    // again, so each press must end in a release or in ClearUp.
    if (GM::s.uiLayer) GM::s.uiLayer->mouseEnabled = false;
    if (GM::s.troopsBtnLayer) GM::s.troopsBtnLayer->mouseEnabled = false;
    curNode = NodeArr[static_cast<std::size_t>(n)];
    // Pressing an empty node clears the selection, and the ring goes with it. hasHeroOn decides,
    // not myHero alone.
    curHero = curNode->hasHeroOn ? curNode->myHero : nullptr;
    startDragHero();
}

void GameBG::startDragHero() {
    // A rooted or frozen hero stays selected but can't be dragged; pOnDrag remains false, so the
    // release moves nothing.
    if (!curHero || curHero->rootedInc >= 1 || curHero->frozenInc >= 1) return;
    pOnDrag = true;
    curHero->alpha = 0.8;
    if (onDragHero_mc) {
        // Frames count from 1 and hero types from 0: type 0 shows frame 1, type 4 frame 5.
        onDragHero_mc->gotoAndStop(curHero->myID + 1);
        // The ghost is mirrored when picked up right of this line, at 892 stage pixels for
        // appScale 2. Exactly on the line it keeps its last direction.
        const double line = 446 * GM::s.appScale;
        if (pointerX > line) {
            onDragHero_mc->scaleX = -1;
        } else if (pointerX < line) {
            onDragHero_mc->scaleX = 1;
        }
    }
}

void GameBG::gameBgHandler() {
    // 1. A village panel hides the ring and the ghost and holds everything else.
    if (GM::s.ctPanel != "empty") {
        setShown(heroBeSelected_mc, false);
        setShown(onDragHero_mc, false);
        return;
    }
    // 2.
    showDragControl();
    // 3. The ring follows the selection.
    const double scale = GM::s.appScale;
    // Must follow showDragControl, which hides the ring on each frame without a press. In the
    // other order a selected hero would lose its ring as soon as the pointer is released.
    if (curHero) {
        setShown(heroBeSelected_mc, true);
        if (heroBeSelected_mc) {
            // The mark is a child of the grid, so the hero's stage position is divided back to art
            // units: 200 at appScale 2 becomes 100.
            heroBeSelected_mc->x = curHero->x / scale;
            heroBeSelected_mc->y = curHero->y / scale;
        }
    } else {
        setShown(heroBeSelected_mc, false);
    }
    // 4. The hero the enemy attacks.
    battle::TroopsHero* target = GM::s.GameState == "play" && enemyTarget ? enemyTarget() : nullptr;
    // A target whose myID is 99 or more gets no mark. Outside "play" the enemy isn't asked at all
    // and target is null.
    if (target && target->myID < 99) {
        setShown(heroBeTargeted_mc, true);
        if (heroBeTargeted_mc) {
            heroBeTargeted_mc->x = target->x / scale;
            heroBeTargeted_mc->y = target->y / scale;
        }
    } else {
        setShown(heroBeTargeted_mc, false);
    }
}

void GameBG::showDragControl() {
    if (mouseDown) {
        showDragInc += 1;
        // The ghost and the node marks appear on the third frame of a held press, so a short press
        // only selects. Testing for equality makes this happen once per press.
        if (showDragInc == 3 && pOnDrag) {
            setShown(heroBeSelected_mc, true);
            setShown(onDragHero_mc, true);
            showGrid();
        }
        if (pOnDrag) {
            if (onDragHero_mc) {
                onDragHero_mc->x = pointerX / GM::s.appScale;
                onDragHero_mc->y = pointerY / GM::s.appScale;
            }
            // A hero that becomes rooted in mid-drag goes back to its node. heroBackPositon clears
            // pOnDrag through closeGrid, so the later release drops nothing.
            if (curHero && curHero->rootedInc > 0) {
                heroBackPositon();
                setShown(onDragHero_mc, false);
            }
        }
    } else {
        setShown(heroBeSelected_mc, false);
        setShown(onDragHero_mc, false);
    }
}

// Ends the press. A drag takes the node nearest the release point, or goes back if none is in
// reach. Without a drag only the counters and the input block are reset.
void GameBG::mouseUpHandler(double px, double py) {
    mouseDown = false;
    showDragInc = 0;
    if (pOnDrag) {
        const int n = findTargetNode(px, py);
        upNode = n == -1 ? nullptr : NodeArr[static_cast<std::size_t>(n)];
        if (upNode) {
            MouseUpNode();
        } else {
            heroBackPositon();
        }
        services::GameSound::gameSoundHandler("dragDone");
    }
    // Needed even when no drag ran, since mouseDownHandler blocks the button layers on any press
    // that finds a node.
    closeGrid();
}

void GameBG::placeHeroAt(battle::TroopsHero& h, const BGNode& n) const {
    h.x = nodeStageX(n);
    h.y = nodeStageY(n);
}

// Settles a drop in one of three ways: back to the old node, a swap, or a move to a free node.
// Node and hero must agree afterwards: the node's myHero and hasHeroOn, and the hero's myNID and
// position, change together. Example of a swap: A is dragged from node 3 to node 7, where B
// stands; B gets node 3 and myNID 3, A gets node 7 and myNID 7, and curNode becomes node 7.
void GameBG::MouseUpNode() {
    // A local owner keeps the hero alive and fixed while the class-level fields change.
    const std::shared_ptr<battle::TroopsHero> hero = curHero;
    if (!hero || !curNode || !upNode) {
        // This path also covers a plain click, where press and release find the same node.
        heroBackPositon();
    } else if (upNode == curNode) {
        heroBackPositon();
    } else if (upNode->hasHeroOn && upNode->myHero) {
        // A swap: both nodes stay taken, even when the other hero is rooted or frozen.
        const std::shared_ptr<battle::TroopsHero> other = upNode->myHero;
        placeHeroAt(*other, *curNode);
        other->faceTo();
        other->myNID = curNode->NID;
        placeHeroAt(*hero, *upNode);
        hero->alpha = 1;
        hero->OnBrightness = 0.5;
        curNode->myHero = other;
        upNode->myHero = hero;
        hero->faceTo();
        hero->myNID = upNode->NID;
        // The selection moves with the hero; otherwise the next heroBackPositon would put it on
        // the node it has left.
        curNode = upNode;
    } else if (upNode->NID == kRainbowPoint && isInBattle && !survive()) {
        // The rainbow point takes no hero in a normal or hard battle.
        heroBackPositon();
    } else {
        placeHeroAt(*hero, *upNode);
        hero->alpha = 1;
        hero->OnBrightness = 0.5;
        upNode->myHero = hero;
        upNode->hasHeroOn = true;
        hero->myNID = upNode->NID;
        // The old node is emptied only after the new one holds the hero, and before curNode moves
        // on; after that line the old node would no longer be reachable here.
        curNode->myHero = nullptr;
        curNode->hasHeroOn = false;
        curNode = upNode;
        hero->faceTo();
    }
    setShown(onDragHero_mc, false);
    // The heroes' drawing order may have changed, so a later GM queue turn runs SetForward. The
    // word is queued after a return to the old node as well.
    GM::s.GamePageArr.emplace_back("heroSetForward");
}

// Cancels a drag by restoring the hero's node position and full alpha, after startDragHero set
// 0.8. Without a drag it does nothing, so a repeated call is harmless.
void GameBG::heroBackPositon() {
    if (!pOnDrag) return;
    if (curHero && curNode) {
        placeHeroAt(*curHero, *curNode);
        curHero->alpha = 1;
    }
    closeGrid();
}

void GameBG::showGrid() {
    for (int i = 0; i < kRainbowPoint && i < static_cast<int>(NodeArr.size()); ++i)
        setShown(NodeArr[static_cast<std::size_t>(i)]->selected_mc, true);
}

// Ends a drag for good: pOnDrag is cleared here, and the layers blocked by the press are opened. A
// layer not yet created is skipped.
void GameBG::closeGrid() {
    for (const BGNodePtr& n : NodeArr) setShown(n->selected_mc, false);
    pOnDrag = false;
    for (auto* layer : {&GM::s.uiLayer, &GM::s.troopsBtnLayer}) {
        if (!*layer) continue;
        (*layer)->mouseEnabled = true;
        (*layer)->mouseChildren = true;
    }
}

int GameBG::findAnEmptyNode() const {
    const std::string& state = GM::s.GameState;
    // Nodes 18-20 are passed over only while a survive battle is in play or paused.
    // findTargetNode, by contrast, goes by the game mode alone.
    const bool surviveBattle = (state == "play" || state == "paused") && survive();
    for (int i = 0; i < kRainbowPoint && i < static_cast<int>(NodeArr.size()); ++i) {
        if (surviveBattle && barredInSurvive(i)) continue;
        if (!NodeArr[static_cast<std::size_t>(i)]->hasHeroOn) return i;
    }
    return -1;
}

// Moves the hero on node 24 to the lowest free node. With nodes 0 and 1 taken it goes to node 2
// and its myNID becomes 2. With no free node it stays where it is. findAnEmptyNode never returns
// 24, so source and target always differ.
void GameBG::removeRainbowPointHeroDown() {
    if (static_cast<int>(NodeArr.size()) <= kRainbowPoint) return;
    BGNode& rainbow = *NodeArr[kRainbowPoint];
    if (!rainbow.hasHeroOn || !rainbow.myHero) return;
    const int n = findAnEmptyNode();
    if (n == -1) return;
    BGNode& free = *NodeArr[static_cast<std::size_t>(n)];
    placeHeroAt(*rainbow.myHero, free);
    free.myHero = rainbow.myHero;
    free.hasHeroOn = true;
    free.myHero->myNID = n;
    rainbow.myHero = nullptr;
    rainbow.hasHeroOn = false;
}

// Takes the grid down in an order that survives failures: listeners first, then heroes, selection,
// enemy target, input and hooks, and the display last. The stage listeners must come off before
// removeFromParent, while stage() can still find their stage.
void GameBG::ClearUp() {
    if (stepping_) {
        removeEventListener(rt::EventType::ENTER_FRAME, this, "gameBgHandler");
        stepping_ = false;
    }
    if (stageHeard_) {
        if (rt::Stage* root = stage(); root == stageHeard_) {
            root->removeEventListener(rt::EventType::MOUSE_MOVE, this, "gridFollow");
            root->removeEventListener(rt::EventType::MOUSE_DOWN, this, "gridFollow");
            root->removeEventListener(rt::EventType::MOUSE_UP, this, "gridRelease");
        }
        stageHeard_ = nullptr;
    }
    pOnDrag = false;
    // Each hero on its own: one that fails to leave keeps none of the others on the display.
    for (const BGNodePtr& n : NodeArr) {
        if (!n->hasHeroOn) continue;
        // The node is emptied before its hero is cleared, so an exception from the hero leaves no
        // half-taken node behind.
        n->hasHeroOn = false;
        std::shared_ptr<battle::TroopsHero> hero = std::move(n->myHero);
        n->myHero = nullptr;
        try {
            if (hero) hero->ClearUp();
        } catch (const std::exception&) {
        }
    }
    // The class-level selection would otherwise keep a cleared hero alive and selected for the
    // next grid.
    curHero = nullptr;
    curNode = nullptr;
    try {
        if (clearEnemyTarget) clearEnemyTarget();
    } catch (const std::exception&) {
    }
    // The grid may go in the middle of a press, and then no release would open these layers.
    for (auto* layer : {&GM::s.uiLayer, &GM::s.troopsBtnLayer}) {
        if (!*layer) continue;
        (*layer)->mouseEnabled = true;
        (*layer)->mouseChildren = true;
    }
    // Only the standing grid drops the hooks; a replaced one would cut its successor off from the
    // save and the rule book.
    if (g_current == this) {
        g_current = nullptr;
        GameSaveObject::gridHeroes = nullptr;
        combat::HeroClass::gridHeroes = nullptr;
    }
    // The grid always leaves, whatever failed above.
    try {
        removeFromParent();
    } catch (const std::exception&) {
    }
}

} // namespace shell
