#pragma once
// What the village screen needs of the panels it opens through its queue, and of its training
// point. A panel is a display object that also implements TroopsPanel; the village adds it to
// the interface layer, places it and calls initData, passes it the released names while it is
// the open panel, and asks the recruit, ascension and shop panels to show their money again
// after the free rewards page closed over them.
#include <string>

namespace screens {

class TroopsPanel {
public:
    virtual ~TroopsPanel() = default;
    // Fills and shows the panel; called once the village has placed it.
    virtual void initData() = 0;
    // A released control's instance name, while this is the village's open panel.
    virtual void ClickBtn(const std::string& name) = 0;
    // Called every frame the village runs (the awards panel and the item shelf use it).
    virtual void updateData() {}
    // The gold total again (the recruit panel).
    virtual void updateCoinsBar() {}
    // The diamond total again (the ascension panel, the skill shop).
    virtual void updateDiamondBar() {}
    // Closes the panel.
    virtual void ClearUp() = 0;
};

// The training point on the rainbow node: made by the village at its construction.
class TrainingPoint {
public:
    virtual ~TrainingPoint() = default;
    virtual void initData() = 0;
    // Once per frame while the village runs.
    virtual void updateData() = 0;
    // The speed button.
    virtual void updateXpSpeed() = 0;
    virtual void ClearUp() = 0;
};

} // namespace screens
