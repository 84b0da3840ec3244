// The authored asset library loads without a single complaint, and broken data is reported
// with the file and the symbol it is in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "runtime/asset_loader.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"
#include "runtime/svg_art.hpp"
#include "runtime/trace.hpp"

namespace {
using namespace rt;
namespace fs = std::filesystem;

TEST(AssetsTest, TheWholeLibraryLoadsAndEveryFrameOfEverySymbolDraws) {
    auto report = loadAssets(defaultAssetDir());
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    EXPECT_GT(report.symbols, 0);
    EXPECT_GT(report.artPieces, 0);
    EXPECT_EQ(report.artMeasured, 0) << "art changed since its bounds were stored: run tools/gen-art-bounds";
    for (const auto& name : Library::instance().symbolNames()) {
        auto clip = Library::create(name);
        ASSERT_TRUE(clip) << name;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->showGraphicFrame(f);
            CapturedFrame cf = captureFrame(*clip, 1.0);
            EXPECT_TRUE(cf.picture) << name << " frame " << f;
        }
    }
}

// The stored bounds are exactly what drawing each piece measures, so the game draws and
// captures every piece as it would after measuring it itself.
TEST(AssetsTest, TheStoredArtBoundsAreWhatTheArtMeasures) {
    AssetReport report;
    const std::string measured = measureArtBounds(defaultAssetDir(), report);
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    std::ifstream in(fs::path(defaultAssetDir()) / kArtBoundsFile, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(stored == measured) << "run tools/gen-art-bounds";
}

class BrokenAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("valdrun_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "symbols");
        write("art/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-5 -5 10 10"><circle r="4" fill="#f00"/></svg>)");
    }
    void TearDown() override {
        fs::remove_all(dir);
        loadAssets(defaultAssetDir());  // the library is shared: leave the real one behind
    }
    void write(const std::string& rel, const std::string& body) { std::ofstream(dir / rel) << body; }
    fs::path dir;
};

TEST_F(BrokenAssets, EachFaultNamesTheFileAndTheSymbol) {
    struct Case {
        const char* symbol;
        const char* json;   // the symbol's body after its name
        const char* fault;  // part of the message
    };
    const Case cases[] = {
        {"UnknownKey", R"("frames": 2, "speed": 3)", "unknown key \"speed\""},
        {"UnknownKeyInKey", R"("frames": 2, "layers": [{"keys": [{"frame": 1, "art": "dot", "skew": 1}]}])", "unknown key \"skew\""},
        {"MissingArt", R"("frames": 2, "layers": [{"name": "a", "keys": [{"frame": 1, "art": "nothere"}]}])", "missing art file art/nothere.svg"},
        {"UnknownChild", R"("frames": 1, "layers": [{"name": "a", "keys": [{"frame": 1, "symbol": "Ghost"}]}])", "unknown symbol Ghost"},
        {"LabelOutside", R"("frames": 3, "labels": [["end", 4]])", "label \"end\" at frame 4 is outside 1..3"},
        {"KeyOutside", R"("frames": 3, "layers": [{"name": "a", "keys": [{"frame": 5, "art": "dot"}]}])", "outside 1..3"},
        {"TweenToNothing", R"("frames": 5, "layers": [{"name": "a", "keys": [{"frame": 1, "art": "dot", "tween": true}, {"frame": 3}]}])",
         "no next keyframe"},
        {"TweenAtEnd", R"("frames": 5, "layers": [{"name": "a", "keys": [{"frame": 1, "art": "dot", "tween": true}]}])", "no next keyframe"},
        {"KeysOutOfOrder", R"("frames": 5, "layers": [{"name": "a", "keys": [{"frame": 3, "art": "dot"}, {"frame": 2, "art": "dot"}]}])",
         "does not follow"},
        {"SelfNesting", R"("frames": 1, "layers": [{"name": "a", "keys": [{"frame": 1, "symbol": "SelfNesting"}]}])", "contains itself"},
        {"BadColour", R"("frames": 1, "layers": [{"keys": [{"frame": 1, "text": {"text": "x", "color": "red"}}]}])", "#RRGGBB"},
    };
    std::string body = R"({"symbols": [)";
    bool first = true;
    for (const auto& c : cases) {
        if (!first) body += ",";
        first = false;
        body += std::string(R"({"name": ")") + c.symbol + "\", " + c.json + "}";
    }
    body += "]}";
    write("symbols/broken.json", body);
    auto report = loadAssets(dir.string());
    for (const auto& c : cases) {
        std::string prefix = std::string("symbols/broken.json: symbol ") + c.symbol + ": ";
        bool found = false;
        for (const auto& e : report.errors) found = found || (e.rfind(prefix, 0) == 0 && e.find(c.fault) != std::string::npos);
        EXPECT_TRUE(found) << c.symbol << " should report \"" << c.fault << "\"";
    }
    // Nothing else is reported: each fault gives its own message only.
    EXPECT_EQ(report.errors.size(), std::size(cases));
    // A library with a self-nesting symbol still cannot hang or crash the game.
    TraceCapture tc;
    EXPECT_TRUE(Library::create("SelfNesting"));
    EXPECT_TRUE(tc.contains("nest too deep"));
}

TEST_F(BrokenAssets, BadFilesAndArtAreReported) {
    write("symbols/notjson.json", "{ this is not json");
    write("symbols/top.json", R"({"symbols": [], "extra": 1})");
    write("symbols/twice.json", R"({"symbols": [{"name": "Twin", "frames": 1}, {"name": "Twin", "frames": 1}]})");
    write("art/words.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><text>hi</text></svg>)");
    write("art/noview.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5"/></svg>)");
    auto report = loadAssets(dir.string());
    auto has = [&](const std::string& s) {
        for (const auto& e : report.errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("symbols/notjson.json: not valid JSON"));
    EXPECT_TRUE(has("symbols/top.json: unknown key \"extra\""));
    EXPECT_TRUE(has("symbols/twice.json: symbol Twin: is also defined"));
    EXPECT_TRUE(has("art/words.svg: art holds text"));
    EXPECT_TRUE(has("art/noview.svg: the art has no viewBox"));
    EXPECT_EQ(report.artPieces, 1);
    EXPECT_TRUE(Library::instance().art("dot"));
}

// A piece listed with the hash of its file takes the stored bounds without being drawn; one
// whose file changed since, one not listed and one whose line does not read are measured.
TEST_F(BrokenAssets, StoredBoundsServeOnlyTheFileTheyWereMeasuredFrom) {
    write("art/big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><rect width="20" height="20"/></svg>)");
    write("art/odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="6"/></svg>)");
    AssetReport measuredReport;
    const std::string fresh = measureArtBounds(dir.string(), measuredReport);
    ASSERT_TRUE(measuredReport.ok());
    EXPECT_EQ(measuredReport.artPieces, 3);
    // The stored line of dot claims another area (so it shows whether it was used); big's file
    // changes after it was measured; odd's line is cut short; the new piece has none.
    std::string index;
    std::istringstream lines(fresh);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("dot ", 0) == 0) line = line.substr(0, line.find(' ', 4)) + " -5 -5 10 10 -3 -3 6 6";
        if (line.rfind("odd ", 0) == 0) line = line.substr(0, line.rfind(' '));
        index += line + "\n";
    }
    write(kArtBoundsFile, index);
    write("art/big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><rect width="10" height="20"/></svg>)");
    write("art/new.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="2"/></svg>)");
    auto report = loadAssets(dir.string());
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.artPieces, 4);
    EXPECT_EQ(report.artMeasured, 3);
    auto bounds = [](const char* name) { return Library::instance().art(name)->bounds(); };
    EXPECT_DOUBLE_EQ(bounds("dot").x, -3);
    EXPECT_DOUBLE_EQ(bounds("dot").width, 6);
    EXPECT_NEAR(bounds("big").width, 10, 0.01);
    EXPECT_NEAR(bounds("odd").height, 6, 0.01);
    EXPECT_NEAR(bounds("new").height, 2, 0.01);
    // A piece taken from the stored bounds is read when it is first drawn.
    BitmapData pic(10, 10, 0);
    SvgArt shown(Library::instance().art("dot"));
    drawInto(pic, shown, Matrix::translation(5, 5));
    EXPECT_GT(pic.getPixel32(5, 5) >> 24, 200u);
    EXPECT_EQ(pic.getPixel32(0, 0) >> 24, 0u);
}

TEST_F(BrokenAssets, AMissingFolderIsAnError) {
    auto report = loadAssets((dir / "nope").string());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("does not exist"), std::string::npos);
}

} // namespace
