#pragma once
// The notice that tells the player their progress is not being kept. It shows when the data
// folder or the database cannot be written as the game starts (once the caching screen has
// handed over, so on the title screen), and the first time in a run that a save is refused
// for a full disk or for any other reason. Each cause shows once per run; after a start that
// could not write, the refusals that follow are the same fault and show nothing more.
//
// The notice stands above everything: a dim veil over the whole screen and a small plate in
// the language in force. The press that closes it goes to no screen of the game; once closed
// it takes no press. It never waits on the player: the game runs on beneath it as it does
// without it, and what is stored is not touched.
#include <optional>
#include <vector>

#include "runtime/display.hpp"
#include "runtime/movie_clip.hpp"

namespace services {

class SaveNotice : public rt::Sprite {
public:
    enum class Cause { CannotWrite, DiskFull, Refused };

    SaveNotice();
    // The cause on show, if any.
    std::optional<Cause> showing() const { return showing_; }
    // How many notices were put up in this run.
    int shownCount() const { return shownCount_; }
    // The plate on show (null when none).
    const rt::MovieClipPtr& plate() const { return clip_; }
    // Looks at the storage and puts up a notice when one is due (run each frame).
    void update();
    void close();

private:
    void ask(Cause cause);
    void show(Cause cause);

    bool started_ = false;
    bool startWritable_ = true;
    std::vector<Cause> asked_;    // every cause noticed in this run, shown or waiting
    std::vector<Cause> waiting_;  // causes still to show, oldest first
    std::optional<Cause> showing_;
    int shownCount_ = 0;
    rt::MovieClipPtr clip_;
};

// Puts the notice's texts of a cause, in the language in force, into its plate.
void fillSaveNotice(rt::MovieClip& plate, SaveNotice::Cause cause);

} // namespace services
