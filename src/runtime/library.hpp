#pragma once
// The symbol library: every authored clip is a symbol known by its class name. Code creates
// symbols by name, and a C++ class (a MovieClip subclass) can be bound to a name so that both
// code and every timeline placing that symbol get an instance of the bound class.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geom.hpp"
#include "runtime/movie_clip.hpp"

typedef struct _cairo cairo_t;

namespace rt {

// One SVG art piece, shared by every object that draws it. Its coordinates are the SVG's
// viewBox units: the viewBox origin is the art's registration point.
class ArtPiece {
public:
    ~ArtPiece();
    ArtPiece(const ArtPiece&) = delete;
    ArtPiece& operator=(const ArtPiece&) = delete;

    // Loads the file and measures what it draws; on failure returns none and sets `error`.
    static std::shared_ptr<const ArtPiece> load(const std::string& name, const std::string& path, std::string& error);
    // A piece whose viewBox and drawn area are already known (measured once by the art tools):
    // nothing is read or drawn until it is first painted.
    static std::shared_ptr<const ArtPiece> measured(const std::string& name, const std::string& path, const Rect& viewBox,
                                                    const Rect& bounds);

    const std::string& name() const { return name_; }
    // The viewBox, in the art's own units.
    const Rect& viewBox() const { return viewBox_; }
    // The drawn area (strokes included) in the art's own units.
    const Rect& bounds() const { return bounds_; }
    // Paints the art in its own units onto the context.
    void paint(cairo_t* cr) const;
    // The parsed file is held (it is read again when painted after it was let go).
    bool isOpen() const;

private:
    friend void closeArtUnpaintedFor(std::uint64_t frames);
    ArtPiece() = default;
    // The parsed file, read on first use for a piece made by `measured` (none when unreadable).
    void* handle() const;
    // The same, opened for the helper thread that asks (see workers.hpp).
    void* workerHandle() const;
    std::string name_;
    std::string path_;
    Rect viewBox_;
    Rect bounds_;
    mutable void* handle_ = nullptr;  // RsvgHandle
    mutable bool opened_ = false;
    mutable std::uint64_t paintedAt_ = 0;  // the composed frame it was last painted in (here)
};

using ArtPiecePtr = std::shared_ptr<const ArtPiece>;

// Closes the art handles a helper thread opened for its job (see workers.hpp).
void endWorkerArt();

// Lets go of the parsed files of the art not painted in the last `frames` composed frames
// (each holds its parsed shapes and pictures: all the game's art parsed is ~21 MiB). An
// enemy's or a hero's art is painted only while its clip is captured, a screen's while its
// rasters are made; a piece painted again is read again, the same pixels (~0.3 ms).
void closeArtUnpaintedFor(std::uint64_t frames);
// How many pieces of art hold their parsed file now.
std::size_t openArtCount();

struct SymbolDef {
    std::string name;
    std::string file;  // where it was authored, for messages
    TimelinePtr timeline;
};

class Library {
public:
    using Factory = std::function<MovieClipPtr()>;

    static Library& instance();

    // Builds the symbol's display object: an instance of the bound class if there is one,
    // else a plain clip. An unknown name traces a line naming it and returns none.
    static MovieClipPtr create(std::string_view className);
    template <class T>
    static std::shared_ptr<T> createAs(std::string_view className) {
        return std::dynamic_pointer_cast<T>(create(className));
    }

    // Binds a class to a symbol name (a later binding replaces an earlier one). A class bound
    // to a name without authored data still gets made, as an empty one-frame clip.
    static void bind(const std::string& className, Factory factory);
    template <class T>
    static void bind(const std::string& className) {
        bind(className, [] { return std::static_pointer_cast<MovieClip>(std::make_shared<T>()); });
    }

    // Symbols and art. Adding replaces one of the same name.
    void addSymbol(SymbolDef def);
    void addArt(ArtPiecePtr art);
    const SymbolDef* symbol(std::string_view name) const;
    ArtPiecePtr art(std::string_view name) const;
    bool hasSymbol(std::string_view name) const { return symbol(name) != nullptr; }
    // True for a symbol that no class is bound to: a plain clip of its timeline alone.
    bool isPlainSymbol(std::string_view name) const { return hasSymbol(name) && factories_.find(name) == factories_.end(); }
    std::vector<std::string> symbolNames() const;
    // Forgets symbols and art (bindings stay: they belong to the code).
    void clear();

private:
    std::map<std::string, SymbolDef, std::less<>> symbols_;
    std::map<std::string, ArtPiecePtr, std::less<>> art_;
    std::map<std::string, Factory, std::less<>> factories_;
};

namespace detail {
// The symbol that the MovieClip being constructed should take (set by Library::create).
struct PendingSymbol {
    TimelinePtr timeline;
    std::string className;
    bool set = false;
};
PendingSymbol takePendingSymbol();
} // namespace detail

} // namespace rt
