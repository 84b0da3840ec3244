#include "runtime/asset_loader.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

namespace rt {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Ctx {
    AssetReport& report;
    std::string file;
    std::string symbol;
    void error(const std::string& msg) const {
        std::string s = file;
        if (!symbol.empty()) s += ": symbol " + symbol;
        report.errors.push_back(s + ": " + msg);
    }
};

bool checkKeys(const Ctx& c, const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    if (!obj.is_object()) {
        c.error(where + " must be an object");
        return false;
    }
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) {
            c.error("unknown key \"" + it.key() + "\" in " + where);
            ok = false;
        }
    }
    return ok;
}

bool getNumber(const Ctx& c, const json& obj, const char* key, double& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) {
        c.error(std::string(key) + " in " + where + " must be a number");
        return false;
    }
    out = it->get<double>();
    return true;
}

bool getInt(const Ctx& c, const json& obj, const char* key, int& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number_integer()) {
        c.error(std::string(key) + " in " + where + " must be a whole number");
        return false;
    }
    out = it->get<int>();
    return true;
}

bool getString(const Ctx& c, const json& obj, const char* key, std::string& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
        c.error(std::string(key) + " in " + where + " must be a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool parseRgb(const json& v, std::uint32_t& out) {
    if (v.is_number_unsigned() || v.is_number_integer()) {
        auto n = v.get<long long>();
        if (n < 0 || n > 0xFFFFFF) return false;
        out = static_cast<std::uint32_t>(n);
        return true;
    }
    if (!v.is_string()) return false;
    std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return false;
    std::uint32_t r = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char ch = s[i];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) return false;
        r = r * 16 + static_cast<std::uint32_t>(d);
    }
    out = r;
    return true;
}

void parseColor(const Ctx& c, const json& v, ColorTransform& ct, const std::string& where) {
    if (!checkKeys(c, v, {"multiply", "offset"}, "color of " + where)) return;
    auto four = [&](const char* key, double* dst[4]) {
        auto it = v.find(key);
        if (it == v.end()) return;
        if (!it->is_array() || it->size() < 3 || it->size() > 4 ||
            !std::all_of(it->begin(), it->end(), [](const json& e) { return e.is_number(); })) {
            c.error(std::string("color ") + key + " of " + where + " must list 3 or 4 numbers (red, green, blue, alpha)");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) *dst[i] = (*it)[i].get<double>();
    };
    double* mul[4] = {&ct.redMultiplier, &ct.greenMultiplier, &ct.blueMultiplier, &ct.alphaMultiplier};
    double* off[4] = {&ct.redOffset, &ct.greenOffset, &ct.blueOffset, &ct.alphaOffset};
    four("multiply", mul);
    four("offset", off);
}

void parseText(const Ctx& c, const json& v, TextKey& t, const std::string& where) {
    std::string w = "text of " + where;
    if (!checkKeys(c, v, {"text", "size", "color", "align", "box", "bold", "font", "multiline"}, w)) return;
    getString(c, v, "text", t.text, w);
    getNumber(c, v, "size", t.format.size, w);
    getString(c, v, "font", t.format.font, w);
    if (auto it = v.find("color"); it != v.end() && !parseRgb(*it, t.format.color))
        c.error("color of " + w + " must be \"#RRGGBB\"");
    if (auto it = v.find("bold"); it != v.end()) {
        if (it->is_boolean()) t.format.bold = it->get<bool>();
        else c.error("bold of " + w + " must be true or false");
    }
    if (auto it = v.find("multiline"); it != v.end()) {
        if (it->is_boolean()) t.multiline = it->get<bool>();
        else c.error("multiline of " + w + " must be true or false");
    }
    std::string align = "left";
    getString(c, v, "align", align, w);
    if (align == "left") t.format.align = TextAlign::Left;
    else if (align == "center") t.format.align = TextAlign::Center;
    else if (align == "right") t.format.align = TextAlign::Right;
    else c.error("align of " + w + " must be left, center or right");
    if (auto it = v.find("box"); it != v.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[0].get<double>() > 0 &&
            (*it)[1].get<double>() > 0) {
            t.width = (*it)[0].get<double>();
            t.height = (*it)[1].get<double>();
        } else {
            c.error("box of " + w + " must be [width, height], both above 0");
        }
    }
}

void parseKey(const Ctx& c, const json& v, Keyframe& k, int frames, const std::string& where) {
    if (!checkKeys(c, v,
                   {"frame", "symbol", "art", "text", "name", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "color",
                    "tween", "firstFrame", "loop"},
                   where))
        return;
    if (!v.contains("frame")) c.error(where + " has no frame");
    getInt(c, v, "frame", k.frame, where);
    if (k.frame < 1 || k.frame > frames)
        c.error(where + ": frame " + std::to_string(k.frame) + " is outside 1.." + std::to_string(frames));
    Placement& p = k.place;
    int kinds = 0;
    if (v.contains("symbol")) {
        ++kinds;
        p.kind = Placement::Kind::Symbol;
        getString(c, v, "symbol", p.ref, where);
    }
    if (v.contains("art")) {
        ++kinds;
        p.kind = Placement::Kind::Art;
        getString(c, v, "art", p.ref, where);
    }
    if (v.contains("text")) {
        ++kinds;
        p.kind = Placement::Kind::Text;
        parseText(c, v["text"], p.text, where);
    }
    if (kinds > 1) c.error(where + " places more than one of symbol, art and text");
    getString(c, v, "name", p.instanceName, where);
    getNumber(c, v, "x", p.x, where);
    getNumber(c, v, "y", p.y, where);
    getNumber(c, v, "scaleX", p.scaleX, where);
    getNumber(c, v, "scaleY", p.scaleY, where);
    getNumber(c, v, "rotation", p.rotation, where);
    getNumber(c, v, "alpha", p.alpha, where);
    getInt(c, v, "firstFrame", p.firstFrame, where);
    if (p.firstFrame < 1) c.error(where + ": firstFrame must be 1 or more");
    if (auto it = v.find("color"); it != v.end()) parseColor(c, *it, p.color, where);
    if (auto it = v.find("tween"); it != v.end()) {
        if (it->is_boolean()) p.tween = it->get<bool>();
        else c.error("tween of " + where + " must be true or false");
    }
    std::string loop = "loop";
    getString(c, v, "loop", loop, where);
    if (loop == "loop") p.loop = Placement::Loop::Loop;
    else if (loop == "once") p.loop = Placement::Loop::PlayOnce;
    else if (loop == "single") p.loop = Placement::Loop::SingleFrame;
    else c.error("loop of " + where + " must be loop, once or single");
    if (kinds == 0 && (p.tween || !p.instanceName.empty())) c.error(where + " is blank but names an instance or a tween");
}

std::shared_ptr<Timeline> parseSymbol(const Ctx& c, const json& v) {
    if (!checkKeys(c, v, {"name", "kind", "frames", "labels", "layers"}, "the symbol")) return nullptr;
    auto tl = std::make_shared<Timeline>();
    getInt(c, v, "frames", tl->totalFrames, "the symbol");
    if (tl->totalFrames < 1) {
        c.error("frames must be 1 or more");
        tl->totalFrames = 1;
    }
    std::string kind = "clip";
    getString(c, v, "kind", kind, "the symbol");
    if (kind == "graphic") tl->graphic = true;
    else if (kind != "clip") c.error("kind must be clip or graphic");
    if (auto it = v.find("labels"); it != v.end()) {
        if (!it->is_array()) c.error("labels must be a list of [name, frame] pairs");
        else
            for (const auto& l : *it) {
                if (!l.is_array() || l.size() != 2 || !l[0].is_string() || !l[1].is_number_integer()) {
                    c.error("labels must be a list of [name, frame] pairs");
                    continue;
                }
                FrameLabel fl{l[0].get<std::string>(), l[1].get<int>()};
                if (fl.frame < 1 || fl.frame > tl->totalFrames)
                    c.error("label \"" + fl.name + "\" at frame " + std::to_string(fl.frame) + " is outside 1.." +
                            std::to_string(tl->totalFrames));
                if (std::any_of(tl->labels.begin(), tl->labels.end(), [&](const FrameLabel& o) { return o.name == fl.name; }))
                    c.error("label \"" + fl.name + "\" is given twice");
                tl->labels.push_back(fl);
            }
        std::stable_sort(tl->labels.begin(), tl->labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    }
    if (auto it = v.find("layers"); it != v.end()) {
        if (!it->is_array()) c.error("layers must be a list");
        else
            for (std::size_t li = 0; li < it->size(); ++li) {
                const json& lj = (*it)[li];
                Layer layer;
                std::string lw = "layer " + std::to_string(li + 1);
                if (!checkKeys(c, lj, {"name", "keys"}, lw)) continue;
                getString(c, lj, "name", layer.name, lw);
                if (!layer.name.empty()) lw = "layer \"" + layer.name + "\"";
                auto ks = lj.find("keys");
                if (ks == lj.end() || !ks->is_array()) {
                    c.error(lw + " needs a list of keys");
                    continue;
                }
                for (const auto& kj : *ks) {
                    Keyframe k;
                    std::string kw = lw + " key " + std::to_string(layer.keys.size() + 1);
                    parseKey(c, kj, k, tl->totalFrames, kw);
                    if (!layer.keys.empty() && k.frame <= layer.keys.back().frame)
                        c.error(kw + ": frame " + std::to_string(k.frame) + " does not follow the key before it");
                    layer.keys.push_back(std::move(k));
                }
                tl->layers.push_back(std::move(layer));
            }
    }
    tl->assignRuns();
    // A tween runs toward the next keyframe of the same instance.
    for (const auto& layer : tl->layers)
        for (std::size_t i = 0; i < layer.keys.size(); ++i) {
            const Keyframe& k = layer.keys[i];
            if (!k.place.tween) continue;
            if (i + 1 >= layer.keys.size() || layer.keys[i + 1].run != k.run)
                c.error("tween at frame " + std::to_string(k.frame) + " on layer \"" + layer.name +
                        "\" has no next keyframe of the same instance");
        }
    return tl;
}

std::vector<fs::path> filesWith(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> v;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return v;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ext) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::string bytes;
    if (!in) return bytes;
    const std::streamoff size = in.tellg();
    if (size <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

struct StoredArt {
    std::uint64_t hash = 0;
    Rect viewBox, bounds;
};

// The stored bounds file; lines that do not read are left out (those pieces are measured).
std::map<std::string, StoredArt, std::less<>> readArtBounds(const fs::path& file) {
    std::map<std::string, StoredArt, std::less<>> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const char* p = line.data();
        const char* end = p + line.size();
        auto word = [&]() {
            while (p < end && *p == ' ') ++p;
            const char* start = p;
            while (p < end && *p != ' ') ++p;
            return std::string_view(start, static_cast<std::size_t>(p - start));
        };
        const std::string_view name = word(), hash = word();
        StoredArt a;
        bool ok = !name.empty() &&
                  std::from_chars(hash.data(), hash.data() + hash.size(), a.hash, 16).ptr == hash.data() + hash.size();
        double v[8];
        for (double& d : v) {
            const std::string_view w = word();
            ok = ok && !w.empty() && std::from_chars(w.data(), w.data() + w.size(), d).ptr == w.data() + w.size();
        }
        if (!ok || word().size() != 0) continue;
        a.viewBox = {v[0], v[1], v[2], v[3]};
        a.bounds = {v[4], v[5], v[6], v[7]};
        out.emplace(std::string(name), a);
    }
    return out;
}

// Every SVG under art/ with its bytes, known by its file name without the extension; art that
// holds text is reported and skipped.
void forEachArtFile(const fs::path& root, AssetReport& report,
                    const std::function<void(const std::string& name, const fs::path& path, const std::string& rel,
                                             const std::string& body)>& fn) {
    for (const auto& p : filesWith(root / "art", ".svg")) {
        std::string rel = "art/" + p.filename().string();
        std::string body = readFile(p);
        if (body.find("<text") != std::string::npos) {
            report.errors.push_back(rel + ": art holds text; text is always a text field of its symbol");
            continue;
        }
        fn(p.stem().string(), p, rel, body);
    }
}

} // namespace

std::string measureArtBounds(const std::string& assetDir, AssetReport& report) {
    std::string out =
        "# The viewBox and drawn area of every art piece: name, FNV-1a hash of the file, viewBox x y width height,\n"
        "# drawn area x y width height. Written by tools/gen-art-bounds; do not edit by hand.\n";
    forEachArtFile(assetDir, report, [&](const std::string& name, const fs::path& path, const std::string& rel, const std::string& body) {
        std::string err;
        auto art = ArtPiece::load(name, path.string(), err);
        if (!art) {
            report.errors.push_back(rel + ": " + err);
            return;
        }
        char line[512];
        const Rect& v = art->viewBox();
        const Rect& b = art->bounds();
        std::snprintf(line, sizeof line, "%s %016llx %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", name.c_str(),
                      static_cast<unsigned long long>(fnv1a(body)), v.x, v.y, v.width, v.height, b.x, b.y, b.width, b.height);
        out += line;
        ++report.artPieces;
    });
    return out;
}

std::string defaultAssetDir() { return VALDRUN_ASSET_DIR; }

AssetReport loadAssets(const std::string& assetDir, Library& lib) {
    AssetReport report;
    lib.clear();
    fs::path root(assetDir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        report.errors.push_back(assetDir + ": the asset folder does not exist");
        return report;
    }

    // Art pieces, with the geometry stored for them where it is still that of their file.
    const auto stored = readArtBounds(root / kArtBoundsFile);
    forEachArtFile(root, report, [&](const std::string& name, const fs::path& path, const std::string& rel, const std::string& body) {
        ArtPiecePtr art;
        if (auto it = stored.find(name); it != stored.end() && it->second.hash == fnv1a(body)) {
            art = ArtPiece::measured(name, path.string(), it->second.viewBox, it->second.bounds);
        } else {
            std::string err;
            art = ArtPiece::load(name, path.string(), err);
            if (!art) {
                report.errors.push_back(rel + ": " + err);
                return;
            }
            ++report.artMeasured;
        }
        lib.addArt(art);
        ++report.artPieces;
    });

    // Symbols.
    std::map<std::string, std::string> fileOf;
    for (const auto& p : filesWith(root / "symbols", ".json")) {
        std::string rel = "symbols/" + p.filename().string();
        Ctx c{report, rel, {}};
        json doc = json::parse(readFile(p), nullptr, false);
        if (doc.is_discarded()) {
            c.error("not valid JSON");
            continue;
        }
        if (!checkKeys(c, doc, {"symbols", "comment"}, "the file")) continue;
        auto syms = doc.find("symbols");
        if (syms == doc.end() || !syms->is_array()) {
            c.error("needs a list \"symbols\"");
            continue;
        }
        for (std::size_t i = 0; i < syms->size(); ++i) {
            const json& sj = (*syms)[i];
            std::string name;
            if (sj.is_object() && sj.contains("name") && sj["name"].is_string()) name = sj["name"].get<std::string>();
            if (name.empty()) {
                c.error("symbol " + std::to_string(i + 1) + " has no name");
                continue;
            }
            Ctx sc{report, rel, name};
            if (auto f = fileOf.find(name); f != fileOf.end()) {
                sc.error("is also defined in " + f->second);
                continue;
            }
            auto tl = parseSymbol(sc, sj);
            if (!tl) continue;
            fileOf[name] = rel;
            lib.addSymbol({name, rel, tl});
            ++report.symbols;
        }
    }

    // References between symbols and to art, and symbols that contain themselves.
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& name : lib.symbolNames()) {
        const SymbolDef* def = lib.symbol(name);
        Ctx c{report, def->file, name};
        for (const auto& layer : def->timeline->layers)
            for (const auto& k : layer.keys) {
                const Placement& p = k.place;
                std::string at = "layer \"" + layer.name + "\" frame " + std::to_string(k.frame);
                if (p.kind == Placement::Kind::Symbol) {
                    if (!lib.hasSymbol(p.ref)) c.error(at + " places the unknown symbol " + p.ref);
                    else uses[name].insert(p.ref);
                } else if (p.kind == Placement::Kind::Art && !lib.art(p.ref)) {
                    c.error(at + " draws the missing art file art/" + p.ref + ".svg");
                }
            }
    }
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::function<bool(const std::string&)> cyclic = [&](const std::string& n) {
        int& s = state[n];
        if (s == 1) return true;
        if (s == 2) return false;
        s = 1;
        for (const auto& u : uses[n])
            if (cyclic(u)) {
                state[n] = 2;
                return true;
            }
        state[n] = 2;
        return false;
    };
    for (const auto& [name, used] : uses) {
        state.clear();
        for (const auto& u : used) {
            state[name] = 1;
            if (cyclic(u)) {
                const SymbolDef* def = lib.symbol(name);
                Ctx{report, def->file, name}.error("contains itself through " + u);
                break;
            }
        }
    }
    return report;
}

} // namespace rt
