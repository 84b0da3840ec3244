#pragma once
// The grid of 25 nodes laid over the village and the battle: which hero stands on which
// node, selecting a hero by pressing its node, dragging it onto another node (a move, or a
// swap with the hero standing there), and free nodes for heroes that enter the screen.
// While it stands it draws a ring under the selected hero, a mark under the hero the enemy
// attacks and a ghost of the dragged hero that follows the pointer. One grid at a time.
#include <functional>
#include <memory>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/movie_clip.hpp"

namespace shell {

// One node of the grid: an authored clip placed in the grid art.
class BGNode : public rt::MovieClip {
public:
    BGNode();
    // The node's mark, shown on nodes 0-23 while a drag is under way.
    std::shared_ptr<rt::DisplayObject> selected_mc;
    bool hasHeroOn = false;
    int NID = 0;
    // The hero on the node; meaningful only while hasHeroOn is set.
    std::shared_ptr<battle::TroopsHero> myHero;
};

using BGNodePtr = std::shared_ptr<BGNode>;

class GameBG : public rt::MovieClip {
public:
    static constexpr int kNodeCount = 25;
    static constexpr int kRainbowPoint = 24;

    GameBG();
    ~GameBG() override;

    // A grid on its art frame: battle (survive or not) or village. Binds the symbol first.
    static std::shared_ptr<GameBG> create(bool inBattle);
    static void bindSymbols();

    // --- Class-level fields, shared by every part that touches the grid ---
    static inline std::vector<BGNodePtr> NodeArr;
    static inline BGNodePtr curNode;
    static inline BGNodePtr upNode;
    static inline std::shared_ptr<battle::TroopsHero> curHero;
    static inline bool pOnDrag = false;
    // The grid that stands now (none once cleared).
    static GameBG* current();
    // The enemy as the grid sees it (the battle sets these): the hero it attacks when the
    // target mark should show (a living target while it is neither spawning nor gone), and
    // dropping its target when the grid goes.
    static inline std::function<battle::TroopsHero*()> enemyTarget;
    static inline std::function<void()> clearEnemyTarget;
    // Back to a fresh program start (tests).
    static void resetClassState();

    // --- Instance fields ---
    bool isInBattle = false;
    bool mouseDown = false;
    int showDragInc = 0;
    std::shared_ptr<rt::DisplayObject> heroBeSelected_mc, heroBeTargeted_mc;
    std::shared_ptr<rt::MovieClip> onDragHero_mc;

    // The set-up when the grid is added to the display: the node list, then initGameBG.
    // Runs once; the screen builder may call it right after adding the grid.
    void setUp();
    void initGameBG();

    // Press and release at a stage point (device pixels).
    void mouseDownHandler(double x, double y);
    void mouseUpHandler(double x, double y);
    void startDragHero();
    void heroBackPositon();
    // The first free node of 0-23 (18-20 passed over in a survive battle), or -1.
    int findAnEmptyNode() const;
    void removeRainbowPointHeroDown();
    // Removes the grid with every hero standing on it.
    void ClearUp();

    // The nearest node to a stage point, ties to the lower node; -1 when none is near.
    int findTargetNode(double x, double y) const;
    void MouseUpNode();
    void showGrid();
    void closeGrid();
    void gameBgHandler();
    void showDragControl();

    // A node's position on the stage (device pixels).
    static double nodeStageX(const BGNode& n);
    static double nodeStageY(const BGNode& n);
    // The heroes standing on the nodes, in node order.
    static std::vector<const battle::TroopsHero*> standingHeroes();

    // The last pointer position heard (device pixels).
    double pointerX = 0, pointerY = 0;

private:
    void placeHeroAt(battle::TroopsHero& h, const BGNode& n) const;
    bool setUpDone_ = false;
    bool stepping_ = false;
    rt::DisplayObject* stageHeard_ = nullptr;
};

} // namespace shell
