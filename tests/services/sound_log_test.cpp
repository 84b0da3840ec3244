// The sound log of a headless run: one line per start, stop, stop-all and music volume
// change, the same for the same seed, and gated by the settings record.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/storage.hpp"

namespace {

namespace fs = std::filesystem;

class SoundLog : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("valdrun-soundlog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The settings record, written through the storage layer before the run.
    void settings(bool musicOn, bool soundOn) {
        rt::SqliteStorage storage((dir / "data").string());
        rt::Record rec(storage, "vdnSettings1041");
        rec.set("firstLog", false);
        rec.set("musicOn", musicOn);
        rec.set("soundOn", soundOn);
        ASSERT_TRUE(rec.flush());
    }
    std::string run(const std::string& name, int frames) {
        const fs::path log = dir / name;
        const std::string cmd = std::string(VALDRUN_BINARY) + " --headless --frames " + std::to_string(frames) +
                                " --seed 5 --data-dir " + (dir / "data").string() + " --sound-log " + log.string() +
                                " >/dev/null 2>&1";
        const int st = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
        std::ifstream f(log, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(SoundLog, TheTitleScreenStartsTheHomeTrackAndFadesItUpTheSameWayEveryRun) {
    const std::string first = run("a.log", 100);
    // The home track from its start, then the fade from 0.01 up in 64-bit steps to 1.01.
    const auto start = first.find(" start SMenusHomelandLoop 0 1000\n");
    ASSERT_NE(start, std::string::npos) << first;
    EXPECT_NE(first.find(" volume SMenusHomelandLoop 0.01\n", start), std::string::npos);
    EXPECT_NE(first.find(" volume SMenusHomelandLoop 1.01\n", start), std::string::npos);
    EXPECT_EQ(run("b.log", 100), first);
}

TEST_F(SoundLog, WithMusicOffInTheRecordNoTrackStarts) {
    settings(false, true);
    EXPECT_EQ(run("a.log", 100).find("SMenusHomelandLoop"), std::string::npos);
}

} // namespace
