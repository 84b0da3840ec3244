#include "runtime/library.hpp"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "runtime/render.hpp"
#include "runtime/trace.hpp"
#include "runtime/workers.hpp"

namespace rt {
namespace detail {
namespace {
thread_local PendingSymbol t_pending;
} // namespace

PendingSymbol takePendingSymbol() {
    PendingSymbol p = std::move(t_pending);
    t_pending = PendingSymbol{};
    return p;
}
} // namespace detail

namespace {
// Symbols placing symbols placing symbols...: deeper than this is a broken library.
constexpr int kMaxNesting = 32;
thread_local int t_depth = 0;
} // namespace

// ---- art ----

namespace {
// The pieces holding a parsed file on the caller's thread (never destroyed: art may outlive
// any static).
struct OpenArt {
    std::mutex mutex;
    std::unordered_set<const ArtPiece*> pieces;
};
OpenArt& openArt() {
    static auto* open = new OpenArt();
    return *open;
}
} // namespace

ArtPiece::~ArtPiece() {
    if (!handle_) return;
    {
        std::lock_guard lock(openArt().mutex);
        openArt().pieces.erase(this);
    }
    g_object_unref(static_cast<RsvgHandle*>(handle_));
}

bool ArtPiece::isOpen() const { return handle_ != nullptr; }

std::size_t openArtCount() {
    std::lock_guard lock(openArt().mutex);
    return openArt().pieces.size();
}

void closeArtUnpaintedFor(std::uint64_t frames) {
    const std::uint64_t now = composedFrames();
    auto& open = openArt();
    std::lock_guard lock(open.mutex);
    for (auto it = open.pieces.begin(); it != open.pieces.end();) {
        const ArtPiece* art = *it;
        if (now - art->paintedAt_ <= frames) {
            ++it;
            continue;
        }
        g_object_unref(static_cast<RsvgHandle*>(art->handle_));
        art->handle_ = nullptr;
        art->opened_ = false;
        it = open.pieces.erase(it);
    }
}

namespace {
RsvgHandle* openSvg(const std::string& path, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        error = err ? err->message : "cannot read the file";
        if (err) g_error_free(err);
    }
    return h;
}
} // namespace

std::shared_ptr<const ArtPiece> ArtPiece::load(const std::string& name, const std::string& path, std::string& error) {
    RsvgHandle* h = openSvg(path, error);
    if (!h) return nullptr;
    gboolean hasW = false, hasH = false, hasVb = false;
    RsvgLength w{}, hgt{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hgt, &hasVb, &vb);
    if (!hasVb || !(vb.width > 0) || !(vb.height > 0)) {
        error = "the art has no viewBox";
        g_object_unref(h);
        return nullptr;
    }
    // Measured in a viewport at the origin, then moved to the viewBox's place: measured in a
    // viewport that starts at negative coordinates, a translucent part (drawn through a layer
    // of its own) reports its extent from the viewport's corner instead of the origin.
    GError* err = nullptr;
    RsvgRectangle ink{}, logical{};
    const RsvgRectangle atOrigin{0, 0, vb.width, vb.height};
    const bool ok = rsvg_handle_get_geometry_for_layer(h, nullptr, &atOrigin, &ink, &logical, &err);
    ink.x += vb.x;
    ink.y += vb.y;
    if (!ok) {
        error = err ? err->message : "cannot measure the art";
        if (err) g_error_free(err);
        g_object_unref(h);
        return nullptr;
    }
    // What lies outside the viewBox is clipped away when drawn.
    const Rect viewBox{vb.x, vb.y, vb.width, vb.height};
    double l = std::max(ink.x, vb.x), t = std::max(ink.y, vb.y);
    double r = std::min(ink.x + ink.width, vb.x + vb.width), b = std::min(ink.y + ink.height, vb.y + vb.height);
    auto art = std::const_pointer_cast<ArtPiece>(measured(name, path, viewBox, (r > l && b > t) ? Rect{l, t, r - l, b - t} : Rect{}));
    art->handle_ = h;
    art->opened_ = true;
    art->paintedAt_ = composedFrames();
    std::lock_guard lock(openArt().mutex);
    openArt().pieces.insert(art.get());
    return art;
}

std::shared_ptr<const ArtPiece> ArtPiece::measured(const std::string& name, const std::string& path, const Rect& viewBox,
                                                   const Rect& bounds) {
    auto art = std::shared_ptr<ArtPiece>(new ArtPiece());
    art->name_ = name;
    art->path_ = path;
    art->viewBox_ = viewBox;
    art->bounds_ = bounds;
    return art;
}

void* ArtPiece::handle() const {
    if (!opened_) {
        opened_ = true;
        std::string error;
        handle_ = openSvg(path_, error);
        if (!handle_) {
            trace("art " + name_ + ": " + error);
        } else {
            std::lock_guard lock(openArt().mutex);
            openArt().pieces.insert(this);
        }
    }
    return handle_;
}

namespace {
// A helper thread paints from handles of its own (a handle is never used by two threads at
// once), opened for one job.
struct WorkerHandles {
    std::unordered_map<std::string, RsvgHandle*> open;  // by file
    ~WorkerHandles() { clear(); }
    void clear() {
        for (auto& [piece, h] : open)
            if (h) g_object_unref(h);
        open.clear();
    }
};
thread_local WorkerHandles t_handles;
} // namespace

void endWorkerArt() { t_handles.clear(); }

void* ArtPiece::workerHandle() const {
    auto [it, added] = t_handles.open.try_emplace(path_, nullptr);
    if (added) {
        std::string error;
        it->second = openSvg(path_, error);
    }
    return it->second;
}

void ArtPiece::paint(cairo_t* cr) const {
    const bool worker = onWorkerThread();
    if (!worker) paintedAt_ = composedFrames();
    auto* h = static_cast<RsvgHandle*>(worker ? workerHandle() : handle());
    if (!h) return;
    // Drawn into a viewport at the origin moved to the viewBox's place, as it is measured.
    cairo_save(cr);
    cairo_translate(cr, viewBox_.x, viewBox_.y);
    const RsvgRectangle vp{0, 0, viewBox_.width, viewBox_.height};
    rsvg_handle_render_document(h, cr, &vp, nullptr);
    cairo_restore(cr);
}

// ---- library ----

Library& Library::instance() {
    static Library lib;
    return lib;
}

MovieClipPtr Library::create(std::string_view className) {
    Library& lib = instance();
    const SymbolDef* def = lib.symbol(className);
    auto f = lib.factories_.find(className);
    Factory factory = f != lib.factories_.end() ? f->second : Factory{};
    if (!def && !factory) {
        trace("Library: no symbol named " + std::string(className));
        return nullptr;
    }
    if (t_depth >= kMaxNesting) {
        trace("Library: symbols nest too deep at " + std::string(className));
        return nullptr;
    }
    // The clip's constructor takes the pending symbol; nested creations save and restore it.
    detail::PendingSymbol saved = detail::takePendingSymbol();
    struct Restore {
        detail::PendingSymbol& saved;
        ~Restore() {
            (void)detail::takePendingSymbol();
            --t_depth;
            detail::t_pending = std::move(saved);
        }
    } restore{saved};
    ++t_depth;
    detail::t_pending = {def ? def->timeline : nullptr, std::string(className), true};
    MovieClipPtr obj = factory ? factory() : std::make_shared<MovieClip>();
    if (!obj) trace("Library: the class bound to " + std::string(className) + " made nothing");
    return obj;
}

void Library::bind(const std::string& className, Factory factory) { instance().factories_[className] = std::move(factory); }

void Library::addSymbol(SymbolDef def) {
    std::string n = def.name;
    symbols_[n] = std::move(def);
}

void Library::addArt(ArtPiecePtr art) {
    if (!art) return;
    std::string n = art->name();
    art_[n] = std::move(art);
}

const SymbolDef* Library::symbol(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

ArtPiecePtr Library::art(std::string_view name) const {
    auto it = art_.find(name);
    return it == art_.end() ? nullptr : it->second;
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> v;
    for (const auto& [n, d] : symbols_) v.push_back(n);
    return v;
}

void Library::clear() {
    symbols_.clear();
    art_.clear();
}

} // namespace rt
