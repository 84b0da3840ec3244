/*
 * Builds a sprite tree laid out for a design 992 pixels wide, scales it to the requested width,
 * and then ties frame, pointer and keyboard events to it. The work has two stages: the children
 * are made while the scene stands alone, and the listeners that need the stage wait until it has
 * been added to one. A press on the token raises a flag that the stage's move listener reads and
 * its release listener clears, so the three together make the drag.
 */
#include "app/test_scene.hpp"

#include <cmath>
#include <string>

#include "runtime/shape.hpp"
#include "runtime/stage.hpp"
#include "runtime/text.hpp"

namespace app {
namespace {

std::shared_ptr<rt::TextField> label(const std::string& s, double size, std::uint32_t color, double w, double h) {
    auto t = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.font = "Arial";
    f.size = size;
    f.color = color;
    t->setFormat(f);
    t->setBox(w, h);
    t->setText(s);
    // With its mouse input off, a label lying over a node or the token does not take the pointer
    // from it.
    t->mouseEnabled = false;
    return t;
}

class Scene : public rt::Sprite {
public:
    void build(int width, int height) {
        // The width alone sets the scale: at 1984 wide, s is 2 and the 34 of the title becomes 68.
        // The height only stretches the background and places the key line.
        double s = width / 992.0;
        auto bg = rt::make<rt::Shape>();
        bg->graphics().beginFill(0x1d2b3a);
        bg->graphics().drawRect(0, 0, width, height);
        bg->graphics().beginFill(0x2e4a3a);
        bg->graphics().drawRect(0, height * 0.55, width, height * 0.45);
        addChild(bg);

        auto title = label("Valdrun  ·  英灵之路  ·  Ragnarök", 34 * s, 0xffe9a8, 900 * s, 60 * s);
        title->x = 40 * s;
        title->y = 20 * s;
        addChild(title);
        hint_ = label("Press a node, drag the gold token, press any key.", 18 * s, 0xd0d8e0, 900 * s, 40 * s);
        hint_->x = 40 * s;
        hint_->y = 70 * s;
        addChild(hint_);

        // Five rows of five nodes.
        for (int i = 0; i < 25; ++i) {
            auto node = rt::make<rt::DrawnSprite>();
            node->name = "node" + std::to_string(i);
            drawNode(*node, false);
            // The column is i % 5 and the row i / 5, so node 7 goes to column 2, row 1, at design
            // point (500, 260).
            node->x = (300 + (i % 5) * 100) * s;
            node->y = (200 + (i / 5) * 60) * s;
            node->scaleX = node->scaleY = s;
            node->mouseChildren = false;
            // The node stores these listeners itself, so a captured shared pointer would form a
            // cycle and keep the node alive for good.
            rt::DrawnSprite* raw = node.get();
            node->addEventListener(rt::EventType::ROLL_OVER, [this, raw](rt::Event&) { drawNode(*raw, true); });
            node->addEventListener(rt::EventType::ROLL_OUT, [this, raw](rt::Event&) { drawNode(*raw, false); });
            addChild(node);
        }

        token_ = rt::make<rt::DrawnSprite>();
        token_->name = "token";
        token_->graphics().lineStyle(3, 0x7a4a00);
        token_->graphics().beginFill(0xf2b630);
        token_->graphics().drawCircle(0, 0, 22);
        token_->x = 150 * s;
        token_->y = 300 * s;
        token_->scaleX = token_->scaleY = s;
        token_->addEventListener(rt::EventType::MOUSE_DOWN, [this](rt::Event&) { dragging_ = true; });
        addChild(token_);

        emblem_ = rt::make<rt::Shape>();
        auto& g = emblem_->graphics();
        g.lineStyle(4, 0xffffff);
        g.beginFill(0xb03030);
        g.moveTo(0, -50);
        g.lineTo(40, -10);
        g.lineTo(10, 50);
        g.lineTo(-30, 20);
        g.lineTo(0, -50);
        g.endFill();
        emblem_->x = 850 * s;
        emblem_->y = 180 * s;
        emblem_->scaleX = -s;  // mirrored
        emblem_->scaleY = s;
        addChild(emblem_);

        keys_ = label("", 20 * s, 0xffffff, 400 * s, 40 * s);
        keys_->x = 40 * s;
        keys_->y = height - 50 * s;
        addChild(keys_);
    }

    void start(rt::Stage& stage) {
        // Three degrees a frame make a full turn in 120 frames.
        addEventListener(rt::EventType::ENTER_FRAME, this, "turn", [this](rt::Event&) { emblem_->rotation += 3; });
        stage.addEventListener(rt::EventType::MOUSE_MOVE, this, "drag", [this](rt::Event& e) {
            if (!dragging_) return;
            auto& m = static_cast<rt::MouseEvent&>(e);
            // These are stage coordinates written into the scene's own space, so the token follows
            // the pointer exactly only while the scene stands unmoved and unscaled on the stage.
            token_->x = m.stageX;
            token_->y = m.stageY;
        });
        // Heard on the stage and not on the token, so that a release ends the drag wherever the
        // pointer is by then.
        stage.addEventListener(rt::EventType::MOUSE_UP, this, "drop", [this](rt::Event&) { dragging_ = false; });
        stage.addEventListener(rt::EventType::KEY_DOWN, this, "key", [this](rt::Event& e) {
            keys_->setText("key " + std::to_string(static_cast<rt::KeyboardEvent&>(e).keyCode));
        });
    }

private:
    void drawNode(rt::DrawnSprite& n, bool lit) {
        // The same node is redrawn on each roll over and roll out; without clearing, the new
        // ellipse would pile up on the old ones.
        n.graphics().clear();
        n.graphics().lineStyle(2, lit ? 0xffffff : 0x8fb3c8);
        n.graphics().beginFill(lit ? 0x5fa8d3 : 0x34566e, 0.9);
        n.graphics().drawEllipse(-36, -18, 72, 36);
    }

    std::shared_ptr<rt::TextField> hint_, keys_;
    std::shared_ptr<rt::DrawnSprite> token_;
    std::shared_ptr<rt::Shape> emblem_;
    bool dragging_ = false;
};

} // namespace

std::shared_ptr<rt::Sprite> makeTestScene(int width, int height) {
    auto scene = rt::make<Scene>();
    scene->build(width, height);
    scene->addEventListener(rt::EventType::ADDED_TO_STAGE, scene.get(), "start", [raw = scene.get()](rt::Event&) {
        if (auto* st = raw->stage()) raw->start(*st);
    });
    return scene;
}

} // namespace app
