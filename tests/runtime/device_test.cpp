// Device facts: language codes, landscape size, the switches and the SDL platform facts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/device.hpp"
#include "runtime_sdl/sdl_platform.hpp"

namespace {

TEST(Device, LanguageCodeFromLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // For Chinese the region or script decides: TW, HK and Hant give zh-TW, while CN, Hans and a
    // bare zh give zh-CN. Other languages lose region, encoding and modifier and are lowercased,
    // so FIL_ph becomes fil. C, POSIX, an empty string and text without a language fall back to
    // en.
    for (Case c : {Case{"en_US.UTF-8", "en"}, Case{"en", "en"}, Case{"fr_CA", "fr"}, Case{"es-ES", "es"},
                   Case{"zh_CN.UTF-8", "zh-CN"}, Case{"zh", "zh-CN"}, Case{"zh-Hans-SG", "zh-CN"},
                   Case{"zh_TW", "zh-TW"}, Case{"zh-Hant", "zh-TW"}, Case{"zh_HK.Big5", "zh-TW"},
                   Case{"de_DE@euro", "de"}, Case{"FIL_ph", "fil"}, Case{"C", "en"}, Case{"POSIX", "en"},
                   Case{"", "en"}, Case{"12_34", "en"}})
        EXPECT_EQ(rt::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST(Device, ScreenSizeIsLandscape) {
    rt::FakeDevice d;
    // A portrait size is turned on its side, while 992 x 558 is already wide and passes through
    // unchanged.
    d.size = {540, 960};
    EXPECT_EQ(d.screenSize(), (rt::ScreenSize{960, 540}));
    EXPECT_EQ(rt::landscape(992, 558), (rt::ScreenSize{992, 558}));
}

TEST(Device, SwitchesOverrideAndFrameRate) {
    rt::FakeDevice d;
    d.locale = "fr_FR";
    EXPECT_TRUE(d.touchSupported());
    d.setTouchSupported(false);
    EXPECT_FALSE(d.touchSupported());
    EXPECT_EQ(d.language(), "fr");
    d.setLanguageOverride("zh-TW");
    EXPECT_EQ(d.language(), "zh-TW");
    // An override that is no language code does not leave zh-TW in force; the answer goes back to
    // the locale's own fr.
    d.setLanguageOverride("en; rm -rf /");
    EXPECT_EQ(d.language(), "fr");
    EXPECT_EQ(d.frameRate(), 30);
    // A rate of zero is not taken over, so the 30 from before stays.
    d.setFrameRate(0);
    EXPECT_EQ(d.frameRate(), 30);
}

TEST(Device, KeepAwakeRequestAndRelease) {
    rt::FakeDevice d;
    d.requestKeepAwake();
    EXPECT_TRUE(d.keepingAwake());
    d.releaseKeepAwake();
    EXPECT_FALSE(d.keepingAwake());
    EXPECT_EQ(d.awakeRequests, 1);
    EXPECT_EQ(d.awakeReleases, 1);

    // The SDL device is handed a portrait size here to show that it keeps the same landscape rule
    // as the fake.
    rt::sdl::PlatformDevice p(720, 1280);
    EXPECT_EQ(p.screenSize(), (rt::ScreenSize{1280, 720}));
    p.requestKeepAwake();
    EXPECT_TRUE(p.keepingAwake());
    p.releaseKeepAwake();
    EXPECT_FALSE(p.keepingAwake());
}

TEST(Device, PlatformFactsAreFilledIn) {
    // These facts depend on the machine running the test, so the texts are only checked for being
    // present.
    rt::sdl::PlatformDevice p(1280, 720);
    EXPECT_FALSE(p.osDescription().empty());
    EXPECT_FALSE(p.language().empty());
    EXPECT_TRUE(p.touchSupported());
}

TEST(Device, UserDataFolderIsSdlsPerUserFolder) {
    // Point the per-user data home at a temporary folder so the test leaves nothing behind.
    std::string tmpl = (std::filesystem::temp_directory_path() / "valdrun-home-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters in place, which is why it gets the
    // string's writable buffer.
    std::string home = mkdtemp(tmpl.data());
    const char* old = std::getenv("XDG_DATA_HOME");
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // a change to the environment.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string folder = rt::sdl::userDataFolder();
    // A variable that was unset is removed again and not set to an empty string. This happens
    // before the checks, so later tests see the environment they started with.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // rfind with position 0 can only match at the start, so this tests that the folder lies under
    // the temporary home.
    EXPECT_EQ(folder.rfind(home, 0), 0u) << folder;
    EXPECT_NE(folder.find("Valdrun"), std::string::npos);
    std::filesystem::remove_all(home);
}

} // namespace
