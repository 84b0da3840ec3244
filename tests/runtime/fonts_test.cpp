// The game's own font set: every family a text asks for, Latin and Chinese, is drawn from the
// set's files, also when the environment points fontconfig at a configuration of other
// fonts; a missing or broken font file is named and the set in use stays.
#include "runtime/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/capture.hpp"
#include "runtime/text.hpp"

namespace fs = std::filesystem;
using rt::TextField;
using rt::TextFormat;

namespace {

// These full paths are compared with what fontFiles() reports, so they must match the files of the
// default set exactly.
const std::string kRegular = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const std::string kBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
const std::string kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The box is 400 x 40 because drawn() paints each field into a bitmap of that size; change the two
// together.
std::shared_ptr<TextField> field(const std::string& text, const std::string& family, bool bold = false) {
    auto t = rt::make<TextField>();
    TextFormat f;
    f.font = family;
    f.size = 22;
    f.bold = bold;
    t->setFormat(f);
    t->setBox(400, 40);
    t->setText(text);
    return t;
}

// Every sample's pixels, one after the other.
std::vector<std::uint32_t> drawn(const std::vector<std::shared_ptr<TextField>>& samples) {
    // Each field adds 400 x 40 = 16000 pixels on an opaque black ground, so two runs can be
    // compared as one list.
    std::vector<std::uint32_t> all;
    for (const auto& t : samples) {
        rt::BitmapData bmp(400, 40, 0xff000000);
        rt::drawInto(bmp, *t);
        all.insert(all.end(), bmp.data(), bmp.data() + 400 * 40);
    }
    return all;
}

// New fields are built on every call, so samples taken after a font set is loaded do not reuse
// fields made under the earlier one. They cover regular, bold, Chinese mixed with a digit, and a
// family the set does not have.
std::vector<std::shared_ptr<TextField>> samples() {
    return {field("Valdrun Lv.999 Ragnarök", "Arial"), field("Valdrun Lv.999", "Arial", true),
            field("英灵殿 5个敌人被打败", "Arial"), field("Frigga", "DejaVu Sans")};
}

std::string familyOf(const std::string& file) {
    int count = 0;
    // The family is read from the font file itself, first face only, without consulting any
    // configuration. A file that cannot be read leaves the name empty.
    FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    std::string name;
    FcChar8* family = nullptr;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (p && FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch) name = reinterpret_cast<const char*>(family);
    if (p) FcPatternDestroy(p);
    return name;
}

// A font file on this machine of a family the set does not have (DejaVu Sans where it is
// installed).
std::string otherFontFile() {
    std::vector<std::string> setFamilies;
    for (const auto& f : rt::defaultFontFiles()) setFamilies.push_back(familyOf(f));
    std::vector<std::string> found;
    std::error_code ec;
    // With the error code a missing or unreadable folder ends the walk and does not throw.
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto ext = it->path().extension();
        if (ext != ".ttf" && ext != ".otf") continue;
        const std::string family = familyOf(it->path().string());
        // An empty family means the file could not be read as a font, so it is passed over.
        if (!family.empty() && std::find(setFamilies.begin(), setFamilies.end(), family) == setFamilies.end())
            found.push_back(it->path().string());
    }
    // Directory order is not fixed; sorting makes the fallback choice the same on each run over
    // the same fonts.
    std::sort(found.begin(), found.end());
    auto dejavu = std::find_if(found.begin(), found.end(), [](const std::string& f) { return f.find("DejaVuSans.ttf") != std::string::npos; });
    if (dejavu != found.end()) return *dejavu;
    return found.empty() ? "" : found.front();
}

// The file the process's own fontconfig (the system's and the user's configuration) gives
// for a family.
std::string systemChoice(const char* family) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // fontconfig expects both substitutions before a match. The null configuration stands for the
    // current one, so the result follows whatever FcInitReinitialize last loaded.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    std::string file;
    FcChar8* f = nullptr;
    if (m && FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
    if (m) FcPatternDestroy(m);
    FcPatternDestroy(p);
    return file;
}

class FontSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("valdrun-fonts-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        ::unsetenv("FONTCONFIG_FILE");
        // The variable is gone by now, so this brings back the normal configuration. The default
        // set is loaded next, and the folder goes last, once nothing should be reading from it.
        // GoogleTest runs this even after a failed ASSERT, so later tests do not inherit the
        // changed fonts.
        FcInitReinitialize();
        rt::useFontSet(rt::defaultFontFiles());
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(FontSet, EveryFamilyLatinAndChineseIsDrawnFromTheSetsFiles) {
    struct Case {
        const char* text;
        const char* family;
        bool bold;
        std::vector<std::string> files;
    };
    // The files are those the text really needs: none for empty text, one for plain Latin, and two
    // where a bold digit comes from the bold file and the Chinese from the CJK file. Bold Chinese
    // has no file of its own here. Families outside the set fall back to the regular file.
    const Case cases[] = {
        {"Valdrun Lv.999 Ragnarök\u00a0!", "Arial", false, {kRegular}},
        {"Valdrun Lv.999", "Arial", true, {kBold}},
        {"Contact sheet", "DejaVu Sans", false, {kRegular}},
        {"Any family", "Nimbus Sans", false, {kRegular}},
        {"", "Sans", false, {}},
        {"英灵殿发现钻石", "Arial", false, {kCjk}},
        {"5个敌人被打败", "Arial", true, {kBold, kCjk}},
    };
    for (const auto& c : cases) {
        auto t = field(c.text, c.family, c.bold);
        EXPECT_EQ(t->fontFiles(), c.files) << c.text << " in " << c.family;
        // A fallback that draws the right file but lacks a character would show up here; the
        // no-break space in the first case must not count as unknown.
        EXPECT_EQ(t->unknownGlyphs(), 0) << c.text;
    }
}

TEST_F(FontSet, AConfigurationOfOtherFontsInTheEnvironmentChangesNoPicture) {
    // The reference pixels have to be taken before the environment is touched.
    const auto before = drawn(samples());
    const std::string other = otherFontFile();
    ASSERT_FALSE(other.empty()) << "no font file outside the set under /usr/share/fonts";
    const std::string family = familyOf(other);
    ASSERT_FALSE(family.empty()) << other;
    // A configuration that knows that one font alone and gives it for every family.
    fs::create_directories(dir / "fonts");
    fs::copy_file(other, dir / "fonts" / fs::path(other).filename());
    {
        // The inner block closes the stream, so the configuration is fully written before
        // fontconfig reads it.
        std::ofstream conf(dir / "fonts.conf");
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (dir / "fonts").string() << "</dir>\n  <cachedir>"
             << (dir / "cache").string() << "</cachedir>\n"
             << "  <match target=\"pattern\"><edit name=\"family\" mode=\"assign_replace\" binding=\"strong\">"
             << "<string>" << family << "</string></edit></match>\n</fontconfig>\n";
    }
    ASSERT_EQ(::setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1), 0);
    // fontconfig may already have loaded its configuration, and setting the variable alone would
    // not make it read the new file.
    ASSERT_TRUE(FcInitReinitialize());
    // The environment now decides otherwise for anyone asking fontconfig itself ...
    EXPECT_EQ(systemChoice("Arial"), (dir / "fonts" / fs::path(other).filename()).string());
    // ... but a font set loaded now draws from its own files, pixel for pixel as before.
    rt::useFontSet(rt::defaultFontFiles());
    for (const auto& t : samples())
        for (const auto& f : t->fontFiles()) EXPECT_TRUE(f == kRegular || f == kBold || f == kCjk) << f << " for " << t->text();
    // This compares 64000 pixels. The plain truth check keeps a failure from printing the lists.
    EXPECT_TRUE(drawn(samples()) == before);
}

TEST_F(FontSet, AMissingOrBrokenFileIsNamedAndTheSetInUseStays) {
    { std::ofstream(dir / "notes.ttf") << "not a font"; }
    // The first list starts with a good file, so a loader that switched over file by file would be
    // caught with half a set. In both non-empty lists the bad file is the last, which is the name
    // looked for in the message.
    const std::vector<std::string> broken[] = {{kRegular, (dir / "missing.ttf").string()}, {(dir / "notes.ttf").string()}, {}};
    for (const auto& files : broken) {
        try {
            rt::useFontSet(files);
            // Reached only when nothing was thrown; an exception of another type would leave the
            // try block and fail the test as well.
            ADD_FAILURE() << "a broken set was taken";
        } catch (const rt::FontSetError& e) {
            const std::string named = files.empty() ? "no font file" : files.back();
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
        // Checked after each refusal, so every broken list has to leave the default set drawing.
        EXPECT_EQ(field("Valdrun", "Arial")->fontFiles(), std::vector<std::string>{kRegular});
    }
}
