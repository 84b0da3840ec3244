// The valdrun binary's command line: headless runs, screenshots and bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "support/run_binary.hpp"

namespace fs = std::filesystem;

namespace {
using testing_support::runValdrun;

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::freshTestFolder("valdrun-cli-");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};
} // namespace

TEST_F(Cli, HeadlessRunWritesScreenshots) {
    std::string script = write("tap.txt", "2 press 300 300\n3 move 320 300\n4 release 320 300\n5 keydown 81\n");
    auto shot = (dir / "end.png").string();
    const std::string data = " --data-dir " + (dir / "data").string();
    auto r = runValdrun("--headless --test-scene --frames 6 --size 640x360 --script " + script + " --screenshot " + shot +
                        " --screenshot-every 3 " + (dir / "frames").string() + data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(fs::file_size(shot), 1000u);  // the test scene draws plenty
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000003.png"));
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-000006.png"));
    // The game itself starts through its root object and runs its frame loop.
    r = runValdrun("--headless --frames 10 --seed 7 --script " + script + " --screenshot " + shot + data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(Cli, BadInputStopsWithStatusTwo) {
    std::string bad = write("bad.txt", "1 press 10 10\n2 release ten 10\n");
    auto r = runValdrun("--headless --frames 3 --script " + bad);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(bad + ":2:"), std::string::npos) << r.output;

    r = runValdrun("--headless --frames 3 --script " + (dir / "missing.txt").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("missing.txt"), std::string::npos) << r.output;

    r = runValdrun("--headless");
    EXPECT_EQ(r.status, 2);
    r = runValdrun("--frobnicate");
    EXPECT_EQ(r.status, 2);
    r = runValdrun("--headless --frames 1 --size 12by4");
    EXPECT_EQ(r.status, 2);
}

// A window of another shape shows the game in its middle, with black bars beside it (wider
// than 16:9) or above and below it (taller than 4:3), and script presses, given in window
// pixels, land on the game's buttons there.
TEST_F(Cli, AWindowOfAnotherShapeShowsTheGameInItsMiddle) {
    const std::string data = " --data-dir " + (dir / "data").string();
    auto black = [](const rt::BitmapData& f, int x, int y) { return (f.getPixel32(x, y) & 0xFFFFFFu) == 0; };
    // 780 x 360: the game's 640 x 360 starts 70 pixels in.
    auto shot = (dir / "wide.png").string();
    auto r = runValdrun("--headless --frames 100 --size 780x360 --screenshot " + shot + data);
    ASSERT_EQ(r.status, 0) << r.output;
    auto frame = rt::BitmapData::readPng(shot);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 780);
    for (int x : {0, 69, 710, 779}) EXPECT_TRUE(black(*frame, x, 180)) << x;
    int lit = 0;
    for (int x = 70; x < 710; x += 8) lit += !black(*frame, x, 180);
    EXPECT_GT(lit, 60);
    // 640 x 560: the game's 640 x 480 starts 40 pixels down. Play stands at 174 in the game,
    // 214 in the window; the first slot of the panel (lowered by 40 on this shape) at 192.
    shot = (dir / "tall.png").string();
    std::string script = write("slot.txt", "200 press 319 214\n201 release 319 214\n230 press 280 192\n231 release 280 192\n");
    r = runValdrun("--headless --trace --frames 240 --size 640x560 --script " + script + " --screenshot " + shot + data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("state openStroy"), std::string::npos) << r.output;
    frame = rt::BitmapData::readPng(shot);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->height(), 560);
    for (int y : {0, 39, 520, 559}) EXPECT_TRUE(black(*frame, 320, y)) << y;
}

// --lang takes the game's own codes and refuses any other with the list of them.
TEST_F(Cli, TheLanguageOptionTakesOnlyTheGamesCodes) {
    const std::string data = " --data-dir " + (dir / "data").string();
    for (const char* code : {"en", "zh-CN", "zh-TW", "fr", "es", "filipino"}) {
        auto r = runValdrun(std::string("--headless --frames 2 --lang ") + code + data);
        EXPECT_EQ(r.status, 0) << code << ": " << r.output;
    }
    for (const char* code : {"fil", "tl", "de", "FR", "zh", "zh_CN"}) {
        auto r = runValdrun(std::string("--headless --frames 2 --lang ") + code + data);
        EXPECT_EQ(r.status, 2) << code;
        EXPECT_NE(r.output.find("en, zh-CN, zh-TW, fr, es, filipino"), std::string::npos) << code << ": " << r.output;
    }
}

// Where no window can be shown, the game says so and stops: it never runs on unseen. A driver
// named by SDL_VIDEODRIVER is still taken as it is (the tests run windows on "dummy").
TEST_F(Cli, WithoutADisplayTheWindowedGameStopsWithAMessage) {
    if (!fs::exists("/usr/bin/timeout")) GTEST_SKIP() << "needs timeout(1)";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("card", 0) == 0)
            GTEST_SKIP() << "a graphics card is here: its console could show the window";
    const std::string data = " --data-dir " + (dir / "data").string();
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER";
    // A stuck run is ended after 20 s by an interrupt, which closes the game as its window would.
    auto r = runValdrun(data, noDisplay + " timeout --preserve-status -s INT 20");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("valdrun: no display to show the window on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    // A driver the player names that cannot open stops the game the same way.
    r = runValdrun(data, noDisplay + " SDL_VIDEODRIVER=x11 timeout --preserve-status -s INT 20");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot start the video system"), std::string::npos) << r.output;
}

// Without a sound device the game says once that it runs silent, and the sound library's own
// error lines stay off the console.
TEST_F(Cli, WithoutASoundDeviceOneLineSaysTheGameRunsSilent) {
    if (!fs::exists("/usr/bin/timeout")) GTEST_SKIP() << "needs timeout(1)";
    const std::string data = " --data-dir " + (dir / "data").string();
    // An audio driver that does not exist; then ALSA itself where this machine has no sound card.
    std::vector<std::string> drivers = {"none-such"};
    if (!fs::exists("/dev/snd")) drivers.push_back("alsa");
    for (const std::string& driver : drivers) {
        SCOPED_TRACE(driver);
        // The interrupt closes the game as its window would, once it has long opened its sound.
        auto r = runValdrun(data, "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=" + driver + " timeout --preserve-status -s INT 10");
        EXPECT_EQ(r.status, 0) << r.output;
        std::size_t lines = 0;
        for (std::size_t at = 0; (at = r.output.find("the game runs without sound", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 1u) << r.output;
        EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    }
}

// The memory line of a headless run gives resident memory first (what the soak reads), then
// where it lies and the screen the game is on, so a sample can be told apart by its screen.
TEST_F(Cli, TheMemoryLineNamesWhereTheMemoryLiesAndTheScreen) {
    auto r = runValdrun("--headless --frames 100 --memory-every 50 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto at = r.output.find("memory: frame 100 rss ");
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
    for (const char* part : {" KiB (anonymous ", ", files ", ") heap ", " pictures ", "(enemy ", " colour-copies ", " rasters ", " art-open ", " textures ", " objects ",
                             " state mainMenu", " screens::MainMenu"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    EXPECT_NE(r.output.find("memory: frame 50 rss "), std::string::npos);
}
