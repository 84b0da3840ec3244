#include "app/runner.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <malloc.h>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/test_scene.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/contact_sheet.hpp"
#include "runtime/device.hpp"
#include "runtime/filters.hpp"
#include "runtime/fonts.hpp"
#include "runtime/library.hpp"
#include "runtime/clock.hpp"
#include "runtime/random.hpp"
#include "runtime/render.hpp"
#include "runtime/script.hpp"
#include "runtime/services/analytics.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/sound.hpp"
#include "runtime/storage.hpp"
#include "runtime/stage.hpp"
#include "runtime/trace.hpp"
#include "runtime/weblink.hpp"
#include "runtime_sdl/sdl_audio.hpp"
#include "battle/battle_start.hpp"
#include "battle/install.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/install.hpp"
#include "services/install.hpp"
#include "runtime_sdl/sdl_platform.hpp"
#include "runtime_sdl/sdl_video.hpp"
#include "shell/platform.hpp"
#include "shell/gm.hpp"
#include "shell/preloader.hpp"
#include "shell/render_cache.hpp"

namespace app {
namespace {

constexpr double kFrameRate = 30;

std::string framePath(const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return (std::filesystem::path(dir) / name).string();
}

// The web links of a soak or scripted run: every address is traced and no page opens.
class TracedLinks : public rt::RecordingWebLinks {
protected:
    bool openChecked(const std::string& address) override {
        rt::trace("links: would open " + address);
        return rt::RecordingWebLinks::openChecked(address);
    }
};

// This process's resident memory in KiB, read at once from its status (0 where it cannot be
// read): all of it, the anonymous part and the part mapped from files (shared memory included).
struct Resident {
    long total = 0, anonymous = 0, files = 0;
};
Resident residentKiB() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    auto field = [&line](const char* name, long& into) {
        const std::size_t n = std::strlen(name);
        if (line.compare(0, n, name) == 0) into += std::strtol(line.c_str() + n, nullptr, 10);
    };
    while (std::getline(status, line)) {
        field("VmRSS:", r.total);
        field("RssAnon:", r.anonymous);
        field("RssFile:", r.files);
        field("RssShmem:", r.files);
    }
    return r;
}

// The class of an object, as its type reads in the code ("shell::TitleScreen").
std::string className(const rt::DisplayObject& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

// Objects on the display list under this one, itself included.
std::size_t countObjects(const rt::DisplayObject& obj) {
    std::size_t n = 1;
    if (const auto* c = obj.asContainer())
        for (const auto& child : c->children()) n += countObjects(*child);
    return n;
}

// The memory report of a run: resident memory first (the soak reads that), then where it
// lies: the heap in use, the captured pictures, the colour copies, the textures, and what
// stands on the stage (its objects, the game's state and its screens).
std::string memoryLine(int frame, const rt::Stage& stage, const rt::sdl::Video& video) {
    const struct mallinfo2 heap = mallinfo2();
    // The enemy set, part of the pictures: it keeps as many entries as the longest enemy clip.
    std::size_t enemyBytes = 0, enemyEntries = 0;
    if (const auto& enemy = shell::Render::Enemy_BDArr) {
        enemyEntries = enemy->size();
        for (const auto& p : *enemy)
            if (p) enemyBytes += static_cast<std::size_t>(p->width()) * static_cast<std::size_t>(p->height()) * 4;
    }
    constexpr double MiB = 1024.0 * 1024.0;
    const rt::HeldRasters held = rt::heldRasters();
    const Resident resident = residentKiB();
    char head[384];
    std::snprintf(head, sizeof head,
                  "memory: frame %d rss %ld KiB (anonymous %ld, files %ld) heap %.1f MiB (mapped %.1f, free %.1f) pictures %.1f MiB (enemy %zu, %.1f MiB) "
                  "colour-copies %.1f MiB rasters %zu (%.1f MiB) art-open %zu textures %zu (%.1f MiB) objects %zu",
                  frame, resident.total, resident.anonymous, resident.files,
                  static_cast<double>(heap.uordblks + heap.hblkhd) / MiB,
                  static_cast<double>(heap.hblkhd) / MiB, static_cast<double>(heap.fordblks) / MiB,
                  static_cast<double>(shell::Render::pictureBytes()) / MiB, enemyEntries,
                  static_cast<double>(enemyBytes) / MiB,
                  static_cast<double>(rt::colorCopyPixels()) * 4 / MiB, held.count, static_cast<double>(held.pixels) * 4 / MiB,
                  rt::openArtCount(), video.texturesHeld(),
                  static_cast<double>(video.textureBytes()) / MiB,
                  countObjects(stage));
    std::string line = head;
    line += " state ";
    line += shell::GM::s.GameState;
    // The screens stand on the game manager's layers; units and shots are counted by kind.
    std::vector<std::pair<std::string, int>> kinds;
    if (const auto* gm = shell::GM::instance())
        for (const auto& layer : gm->children())
            if (const auto* c = layer->asContainer())
                for (const auto& below : c->children()) {
                    std::string kind = className(*below);
                    if (kind.rfind("rt::", 0) == 0) continue;
                    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; });
                    if (it == kinds.end()) kinds.emplace_back(std::move(kind), 1);
                    else ++it->second;
                }
    for (const auto& [kind, n] : kinds) {
        line += ' ';
        line += kind;
        if (n > 1) {
            line += 'x';
            line += std::to_string(n);
        }
    }
    return line;
}

// The services of one run of the program. A headless run keeps time by its frames, so the
// same options, seed and script always give the same run.
struct Session {
    Session(const rt::Options& o, int width, int height)
        : random(rt::chooseSeed(o.seed)), device(width, height) {
        device.setTouchSupported(!o.noTouch);
        if (!o.lang.empty()) device.setLanguageOverride(o.lang);
        if (o.headless) clock = std::make_unique<rt::FakeClock>(0, o.dateMs.value_or(steadyDate.nowMs()));
        else clock = std::make_unique<rt::SteadyClock>();
        auto sqlite = std::make_unique<rt::SqliteStorage>(rt::sdl::dataFolder(o.dataDir));
        // The local stand-ins of the outside services keep their tables in the same database.
        gameServices = std::make_unique<rt::services::LocalGameServices>(*sqlite, *clock);
        analytics = std::make_unique<rt::services::LocalAnalytics>(*sqlite, *clock);
        storage = std::move(sqlite);
        const std::string sounds = std::string(VALDRUN_ASSET_DIR) + "/sounds";
        // A headless run has no audio device; the silent backend keeps the sound timings.
        if (o.headless) sound = std::make_unique<rt::SilentSound>(*clock, sounds);
        else sound = rt::sdl::openAudio(sounds, *clock, &silentWhy);
        shell::Platform p;
        p.random = &random;
        p.clock = clock.get();
        p.device = &device;
        if (o.recordLinks) p.web = &recordedLinks;
        else p.web = &links;
        p.storage = storage.get();
        p.sound = sound.get();
        p.video = &video;
        p.gameServices = gameServices.get();
        p.analytics = analytics.get();
        shell::setPlatform(p);
    }
    ~Session() {
        if (sound) sound->setObserver(nullptr);
        shell::setPlatform({});
    }
    // Writes one line per sound start, stop, stop-all and volume change, led by the frame.
    bool openSoundLog(const std::string& path) {
        soundLog.open(path, std::ios::binary | std::ios::trunc);
        if (!soundLog) return false;
        sound->setObserver([this](const rt::SoundEvent& e) {
            char line[256];
            switch (e.kind) {
            case rt::SoundEvent::Kind::Start:
                std::snprintf(line, sizeof line, "%d start %s %.10g %d\n", frame, e.sound.c_str(), e.startMs, e.loops);
                break;
            case rt::SoundEvent::Kind::Stop:
                std::snprintf(line, sizeof line, "%d stop %s\n", frame, e.sound.c_str());
                break;
            case rt::SoundEvent::Kind::StopAll:
                std::snprintf(line, sizeof line, "%d stopAll\n", frame);
                break;
            case rt::SoundEvent::Kind::Volume:
                std::snprintf(line, sizeof line, "%d volume %s %.10g\n", frame, e.sound.c_str(), e.volume);
                break;
            }
            soundLog << line;
        });
        return true;
    }
    // Between two frames: time moves on (headless) and sound completions are delivered.
    void frameDone() {
        if (auto* fake = dynamic_cast<rt::FakeClock*>(clock.get())) fake->advance(1000.0 / kFrameRate);
        sound->pumpEvents();
        video.pump();
        gameServices->pump();
    }

    rt::SteadyClock steadyDate;
    rt::SeededRandom random;
    std::unique_ptr<rt::Clock> clock;
    rt::sdl::PlatformDevice device;
    rt::sdl::BrowserLinks links;
    TracedLinks recordedLinks;
    std::unique_ptr<rt::Storage> storage;
    std::unique_ptr<rt::SoundSystem> sound;
    rt::services::LocalVideo video;
    std::unique_ptr<rt::services::LocalGameServices> gameServices;
    std::unique_ptr<rt::services::LocalAnalytics> analytics;
    std::ofstream soundLog;
    int frame = 0; // the frame now running, for the sound log
    std::string silentWhy; // why a window's run has no sound (empty when it has)
};

// The battle of --battle, asked for at its frame.
void startBattleAt(int frame, const rt::Options& o) {
    if (o.battleSquad.empty() || frame != o.battleAt) return;
    battle::BattleStart start;
    for (const auto& m : o.battleSquad) start.squad.push_back({m.type, m.level});
    start.room = o.battleRoom;
    start.mode = o.battleMode;
    battle::startBattle(start);
}

void populate(rt::Stage& stage, const rt::Options& o) {
    if (o.testScene) stage.addChild(makeTestScene(stage.stageWidth(), stage.stageHeight()));
    else stage.addChild(rt::make<shell::PreLoaderMobile>());
}

int runHeadless(const rt::Options& o, std::ostream& err) {
    std::vector<rt::ScriptEvent> events;
    if (!o.script.empty()) {
        auto loaded = rt::loadScript(o.script);
        if (auto* e = std::get_if<rt::ScriptError>(&loaded)) {
            err << "valdrun: " << e->describe() << "\n";
            return 2;
        }
        events = std::get<std::vector<rt::ScriptEvent>>(std::move(loaded));
    }
    if (!o.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.screenshotDir, ec);
        if (ec) {
            err << "valdrun: cannot create the folder " << o.screenshotDir << ": " << ec.message() << "\n";
            return 1;
        }
    }
    std::string why;
    auto video = rt::sdl::Video::createHeadless(o.width, o.height, &why);
    if (!video) {
        err << "valdrun: " << why << "\n";
        return 1;
    }
    // The game sees the area of the frame it is drawn in as its screen.
    const rt::GameArea area = rt::gameArea(o.width, o.height);
    Session session(o, area.width, area.height);
    if (!o.soundLog.empty() && !session.openSoundLog(o.soundLog)) {
        err << "valdrun: cannot write " << o.soundLog << "\n";
        return 1;
    }
    auto stage = rt::make<rt::Stage>(area.width, area.height);
    stage->setOrigin(area.x, area.y);
    populate(*stage, o);
    rt::ScriptPlayer player(std::move(events));
    for (int f = 1; f <= o.frames; ++f) {
        session.frame = f;
        player.feed(*stage, f);
        startBattleAt(f, o);
        stage->runFrame();
        video->renderStage(*stage);
        session.frameDone();
        if (o.memoryEvery > 0 && f % o.memoryEvery == 0)
            err << memoryLine(f, *stage, *video) << std::endl;
        if (o.screenshotEvery > 0 && f % o.screenshotEvery == 0) {
            std::string path = framePath(o.screenshotDir, f);
            if (!video->readPixels()->writePng(path)) {
                err << "valdrun: cannot write " << path << "\n";
                return 1;
            }
        }
    }
    if (!o.screenshot.empty()) {
        if (o.frames == 0) video->renderStage(*stage);
        if (!video->readPixels()->writePng(o.screenshot)) {
            err << "valdrun: cannot write " << o.screenshot << "\n";
            return 1;
        }
    }
    return 0;
}

int runWindow(const rt::Options& o, std::ostream& err) {
    std::string why;
    auto video = rt::sdl::Video::createWindow(o.width, o.height, "Valdrun", &why);
    if (!video) {
        err << "valdrun: " << why << "\n";
        return 1;
    }
    // The device size the game sees is its area of the window at start.
    const rt::GameArea area = rt::gameArea(video->width(), video->height());
    Session session(o, area.width, area.height);
    if (!session.silentWhy.empty()) err << "valdrun: no sound device, the game runs without sound (" << session.silentWhy << ")\n";
    auto stage = rt::make<rt::Stage>(area.width, area.height);
    stage->setOrigin(area.x, area.y);
    populate(*stage, o);
    rt::sdl::FramePacer pacer(kFrameRate);
    for (int f = 1; video->pumpEvents(*stage); ++f) {
        startBattleAt(f, o);
        stage->runFrame();
        video->renderStage(*stage);
        session.frameDone();
        pacer.wait();
    }
    return 0;
}

} // namespace

// A picture of every frame of one symbol, for reviewing art.
int showSymbol(const rt::Options& o, std::ostream& err) {
    if (o.screenshot.empty()) {
        err << "valdrun: --show-symbol needs --screenshot PATH\n";
        return 2;
    }
    auto sheet = rt::renderContactSheet(o.showSymbol);
    if (!sheet) {
        err << "valdrun: there is no symbol named " << o.showSymbol << "\n";
        return 2;
    }
    if (!sheet->writePng(o.screenshot)) {
        err << "valdrun: cannot write " << o.screenshot << "\n";
        return 1;
    }
    return 0;
}

int run(const rt::Options& o, std::ostream& err) {
    rt::setTraceConsole(o.trace);
    // Every text is drawn with the game's own fonts; without one of them the game does not start.
    try {
        rt::fontSetMap();
    } catch (const rt::FontSetError& e) {
        err << "valdrun: " << e.what() << "; scripts/install-deps installs the game's fonts\n";
        return 1;
    }
    // The authored clips, layouts and art. A broken asset is traced and the game goes on
    // without it; the tests load the whole library and fail on any error.
    auto report = rt::loadAssets(rt::defaultAssetDir());
    for (const auto& e : report.errors) rt::trace(e);
    screens::bindButtonSymbols();
    // The screens, units and services of the game take their places on GM.
    battle::install();
    screens::install();
    services::install();
    if (!o.showSymbol.empty()) return showSymbol(o, err);
    return o.headless ? runHeadless(o, err) : runWindow(o, err);
}

} // namespace app
