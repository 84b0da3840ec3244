#include "shell/trans_cover.hpp"

#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"

namespace shell {

std::shared_ptr<rt::DisplayObject> makeBlackTransCover() {
    if (auto clip = rt::Library::create("BlackTransCover")) return clip;
    return rt::make<rt::Sprite>();
}

void restartClip(rt::DisplayObject& obj) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(&obj)) clip->gotoAndPlay(1);
}

} // namespace shell
