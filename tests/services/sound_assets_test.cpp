// The sound library: the tables name exactly the generated files, each readable; the
// generator is deterministic; assets are found once; sound refuses other threads.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "runtime/asset_loader.hpp"
#include "runtime/trace.hpp"
#include "shell/ending_animation.hpp"
#include "support/sound_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using services::GameSound;
using SoundAssets = testing_support::SoundFixture;

std::string soundFolder() { return (fs::path(rt::defaultAssetDir()) / "sounds").string(); }

// Directory iteration has no set order, so the names are sorted to let two folders, or a folder
// and a list, be compared element by element.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(SoundLibrary, TheTablesNameExactlyTheReadableFilesOfTheSoundFolder) {
    const auto names = GameSound::assetNames();
    EXPECT_EQ(names.size(), 165u);
    std::vector<std::string> expected;
    for (const auto& n : names) expected.push_back(n + ".wav");
    // The expected list is not sorted here, so assetNames() must already come in the byte order of
    // the file names. With the extension added, "SWavesLoop.wav" comes before
    // "SWavesLoopDesert.wav" because '.' sorts below 'D'. A missing, extra or repeated name also
    // breaks the equality.
    EXPECT_EQ(filesIn(soundFolder()), expected);
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        auto d = rt::soundFileDurationMs((fs::path(soundFolder()) / (n + ".wav")).string());
        ASSERT_TRUE(d);
        EXPECT_GT(*d, 30);
    }
}

TEST(SoundLibrary, TheHomeTrackOutlastsTheEndingFilmFromItsOffset) {
    auto home = rt::soundFileDurationMs((fs::path(soundFolder()) / "SMenusHomelandLoop.wav").string());
    ASSERT_TRUE(home);
    // Film length in milliseconds at 30 frames a second: 900 frames would give 30000, and the
    // track would then have to last at least 56666.
    const double film = shell::EndingAnimation::kLastFrame * 1000.0 / 30;
    EXPECT_GE(*home - 26666, film);
}

TEST(SoundLibrary, TheGeneratorWritesTheSameBytesAsTheCommittedFiles) {
    // The process id keeps runs going on at the same time out of each other's output folder.
    const fs::path out = fs::temp_directory_path() / ("valdrun-sounds-" + std::to_string(::getpid()));
    const fs::path tool = fs::path(VALDRUN_TEST_DIR).parent_path() / "tools" / "gen-sounds";
    const std::string cmd = "python3 '" + tool.string() + "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto files = filesIn(out.string());
    // The name lists are compared first because the byte loop walks only the generated files and
    // would not notice a committed file that was no longer generated.
    EXPECT_EQ(files, filesIn(soundFolder()));
    for (const auto& f : files) EXPECT_EQ(bytesOf(out / f), bytesOf(fs::path(soundFolder()) / f)) << f;
    fs::remove_all(out);
}

TEST_F(SoundAssets, EveryAssetIsFoundOnceAtFirstUseAndAPlayLoadsNothing) {
    EXPECT_EQ(sound.loads, 0);
    GameSound::gameSoundHandler("openDoor");
    EXPECT_EQ(sound.loads, 165);
    // An unscripted draw throws, so the values are queued before the handlers that follow.
    draws({0.1, 0.2});
    GameSound::gameMusicHandler("troops");
    GameSound::attackSoundHandler("Archer", "normal");
    GameSound::dieSoundHandler("Titan");
    GameSound::battleSoundHandler("TNTBullet");
    EXPECT_EQ(sound.loads, 165);
    // Nothing clears the call list in this test, so openDoor counts along with the four later
    // sounds.
    EXPECT_EQ(started().size(), 5u);
}

TEST_F(SoundAssets, ACallFromASecondThreadIsRefusedAndTracedWithNoDeviceCall) {
    GameSound::gameSoundHandler("openDoor"); // the library is found on the game thread
    const auto handle = GameSound::chanSound;
    // Drops the openDoor start, so any call listed afterwards came from the second thread.
    sound.clearCalls();
    rt::TraceCapture trace;
    std::thread other([&] {
        GameSound::gameSoundHandler("closeDoor");
        auto h = handle;
        h.stop();
        sound.stopAll();
    });
    // The join comes before the checks, so the recorded calls and the trace are read only once the
    // other thread has finished.
    other.join();
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_TRUE(trace.contains("refused"));
    EXPECT_TRUE(handle.playing());
}

} // namespace
