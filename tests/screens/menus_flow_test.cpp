// The whole way from a fresh data folder: the title, a new game in slot 1, the story and its
// choice, the first battle; then a second start that loads slot 1 into the village.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.hpp"

namespace fs = std::filesystem;

namespace {

TEST(MenusFlow, NewGameThroughTheStoryThenLoadTheSlot) {
    const fs::path dir = fs::temp_directory_path() / ("valdrun-menus-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // 1280 x 720: design points times 1.29. New Game, slot 1, three pages, the first choice.
    std::ofstream(dir / "new.txt") << "200 press 640 348\n201 release 640 348\n"
                                      "210 press 614 226\n211 release 614 226\n"
                                      "300 press 1112 632\n301 release 1112 632\n"
                                      "380 press 1112 632\n381 release 1112 632\n"
                                      "440 press 1112 632\n441 release 1112 632\n"
                                      "500 press 446 426\n501 release 446 426\n";
    std::ofstream(dir / "load.txt") << "200 press 640 348\n201 release 640 348\n"
                                       "230 press 614 226\n231 release 614 226\n";
    const std::string data = " --data-dir " + (dir / "data").string();
    auto run = testing_support::runValdrun("--headless --trace --frames 700 --script " + (dir / "new.txt").string() + data);
    std::string out = run.output;
    ASSERT_EQ(run.status, 0) << out;
    // The first battle saves the new game into slot 1.
    EXPECT_NE(out.find("save to cooike whenplay"), std::string::npos) << out;
    run = testing_support::runValdrun("--headless --trace --frames 400 --script " + (dir / "load.txt").string() + data);
    out = run.output;
    ASSERT_EQ(run.status, 0) << out;
    // Slot 1 holds a game now: it loads into the village, which saves it again.
    EXPECT_NE(out.find("save to cooike whentroops"), std::string::npos) << out;
    EXPECT_EQ(out.find("whenplay"), std::string::npos) << out;
    fs::remove_all(dir);
}

} // namespace
