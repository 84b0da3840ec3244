// The valdrun binary's command line: headless runs, screenshots and bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
