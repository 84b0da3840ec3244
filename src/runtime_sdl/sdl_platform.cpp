/*
 * Answers the runtime's questions about the machine through SDL, with environment variables and
 * uname filling in where SDL has less to say. PlatformDevice takes the language and system name
 * once, when it is built, and serves those stored copies afterwards. Strings that SDL allocates
 * are copied before they are freed.
 */
#include "runtime_sdl/sdl_platform.hpp"

#include <SDL.h>

#include <cstdlib>

#include "runtime/storage.hpp"
#include "runtime/trace.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace rt::sdl {

std::string userDataFolder() {
    char* p = SDL_GetPrefPath("Valdrun", "Valdrun");
    if (!p) {
        trace(std::string("platform: no user data folder: ") + SDL_GetError());
        return {};
    }
    std::string s(p);
    SDL_free(p);
    return s;
}

std::string dataFolder(const std::string& dataDirOption) { return resolveDataDir(dataDirOption, &userDataFolder); }

std::string preferredLanguage() {
    // One SDL_free releases the list together with its strings, so the text is copied out first;
    // "zh" with country "CN" becomes "zh_CN".
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string locale;
        if (list[0].language) {
            locale = list[0].language;
            if (list[0].country) locale += std::string("_") + list[0].country;
        }
        SDL_free(list);
        if (!locale.empty()) return languageFromLocale(locale);
    }
    // The usual precedence of the locale variables; one that is set but empty is skipped.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return languageFromLocale(v);
    return "en";
}

std::string osDescription() {
    std::string os = SDL_GetPlatform();
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    if (uname(&u) == 0) os += std::string(" ") + u.release;
#endif
    return os;
}

PlatformDevice::PlatformDevice(int windowWidth, int windowHeight)
    : width_(windowWidth), height_(windowHeight), language_(preferredLanguage()), os_(sdl::osDescription()) {}

PlatformDevice::~PlatformDevice() {
    // Ends a keep-awake request that is still open, so the screen saver is enabled again.
    if (awake_) releaseKeepAwake();
}

void PlatformDevice::requestKeepAwake() {
    SDL_DisableScreenSaver();
    awake_ = true;
}

void PlatformDevice::releaseKeepAwake() {
    SDL_EnableScreenSaver();
    awake_ = false;
}

bool BrowserLinks::openChecked(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        trace(std::string("link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace rt::sdl
