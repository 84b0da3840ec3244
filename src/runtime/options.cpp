#include "runtime/options.hpp"

#include <charconv>
#include <cstdlib>

namespace rt {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 16384 && h <= 16384;
}

} // namespace

const char* usageText() {
    return "usage: valdrun [--size WxH] [--seed S] [--lang CODE] [--data-dir DIR] [--trace] [--no-touch] [--test-scene]\n"
           "       valdrun --headless --frames N [--size WxH] [--seed S] [--script FILE]\n"
           "               [--screenshot PATH] [--screenshot-every K DIR] [--sound-log PATH]\n"
           "       valdrun --headless --show-symbol NAME --screenshot PATH\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto need = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        (void)flag;
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--no-touch") {
            o.noTouch = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--frames") {
            auto v = need(i, a);
            if (!v || !parseNumber(*v, o.frames) || o.frames < 0) return "--frames needs a number of frames (0 or more)";
        } else if (a == "--size") {
            auto v = need(i, a);
            if (!v || !parseSize(*v, o.width, o.height)) return "--size needs WIDTHxHEIGHT, for example 1280x720";
        } else if (a == "--seed") {
            auto v = need(i, a);
            std::uint64_t s = 0;
            if (!v || !parseNumber(*v, s)) return "--seed needs a whole number";
            o.seed = s;
        } else if (a == "--script") {
            auto v = need(i, a);
            if (!v) return "--script needs a file";
            o.script = *v;
        } else if (a == "--screenshot") {
            auto v = need(i, a);
            if (!v) return "--screenshot needs a file path";
            o.screenshot = *v;
        } else if (a == "--screenshot-every") {
            auto k = need(i, a);
            if (!k || !parseNumber(*k, o.screenshotEvery) || o.screenshotEvery <= 0)
                return "--screenshot-every needs a frame count K (1 or more) and a folder";
            auto d = need(i, a);
            if (!d) return "--screenshot-every needs a folder after K";
            o.screenshotDir = *d;
        } else if (a == "--sound-log") {
            auto v = need(i, a);
            if (!v) return "--sound-log needs a file path";
            o.soundLog = *v;
        } else if (a == "--data-dir") {
            auto v = need(i, a);
            if (!v) return "--data-dir needs a folder";
            o.dataDir = *v;
        } else if (a == "--lang") {
            auto v = need(i, a);
            if (!v) return "--lang needs a language code such as en, zh-CN, zh-TW, fr, es";
            o.lang = *v;
        } else if (a == "--show-symbol") {
            auto v = need(i, a);
            if (!v) return "--show-symbol needs a symbol class name";
            o.showSymbol = *v;
        } else if (a == "--help" || a == "-h") {
            return std::string(usageText());
        } else {
            return "unknown option: " + a;
        }
    }
    if (o.headless && o.frames < 0 && o.showSymbol.empty()) return "--headless needs --frames N";
    if (!o.headless && (!o.script.empty() || !o.screenshot.empty() || o.screenshotEvery > 0 || !o.soundLog.empty()))
        return "--script, --screenshot and --sound-log work only with --headless";
    return o;
}

} // namespace rt
