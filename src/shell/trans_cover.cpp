#include "shell/trans_cover.hpp"

#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"

namespace shell {
namespace {
// The cover plays one dip to black and rests, invisible, on its last frame until the next
// screen change restarts it.
class BlackTransCover : public rt::MovieClip {
public:
    BlackTransCover() {
        addFrameScript(totalFrames(), [this] { stop(); });
    }
};
} // namespace

std::shared_ptr<rt::DisplayObject> makeBlackTransCover() {
    rt::Library::bind<BlackTransCover>("BlackTransCover");
    if (auto clip = rt::Library::create("BlackTransCover")) return clip;
    return rt::make<rt::Sprite>();
}

void restartClip(rt::DisplayObject& obj) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(&obj)) clip->gotoAndPlay(1);
}

} // namespace shell
