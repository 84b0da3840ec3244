#pragma once
// Binds the classes of the title screen, its pages, the story, the level select, the options
// pages and the key list to their authored symbols. Safe to call again.

namespace screens {

void bindMenuClips();

} // namespace screens
