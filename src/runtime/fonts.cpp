#include "runtime/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace rt {
namespace {

// Where the default set comes from, to name the package when a file is missing.
const std::map<std::string, std::string>& defaultPackages() {
    static const std::map<std::string, std::string> packages = {
        {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"},
        {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"},
    };
    return packages;
}

std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

[[noreturn]] void fail(const std::string& file, const std::string& problem) {
    std::string msg = "the font file " + file + " " + problem;
    auto p = defaultPackages().find(file);
    if (p != defaultPackages().end()) msg += " (it comes with the Debian package " + p->second + ")";
    throw FontSetError(msg);
}

// A configuration holding the files alone, no directory and no rule of the system's: every
// family a pattern asks for is replaced by the set's families, in the order of the files,
// and the way glyphs are rasterised is fixed here too.
FcConfig* configOf(const std::vector<std::string>& files) {
    if (files.empty()) throw FontSetError("the font set has no font file");
    FcConfig* config = FcConfigCreate();
    if (!config) throw FontSetError("fontconfig cannot create a configuration");
    std::vector<std::string> families;
    for (const auto& file : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            FcConfigDestroy(config);
            fail(file, "is missing");
        }
        FcFontSet* before = FcConfigGetFonts(config, FcSetApplication);
        const int known = before ? before->nfont : 0;
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            FcConfigDestroy(config);
            fail(file, "cannot be read as a font");
        }
        FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
        if (!set || set->nfont <= known) {
            FcConfigDestroy(config);
            fail(file, "holds no font");
        }
        for (int i = known; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
            std::string name(reinterpret_cast<const char*>(family));
            if (std::find(families.begin(), families.end(), name) == families.end()) families.push_back(name);
        }
    }
    std::string rules = "<?xml version=\"1.0\"?><fontconfig><match target=\"pattern\">"
                        "<edit name=\"family\" mode=\"assign_replace\" binding=\"strong\">";
    for (const auto& f : families) rules += "<string>" + xmlEscaped(f) + "</string>";
    // Greyscale edges with slight hinting (the look of a desktop's default): a glyph keeps
    // its shape at every scale, and no pixel depends on the screen's subpixel order.
    rules += "</edit>"
             "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
             "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
             "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
             "<edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>"
             "<edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>"
             "<edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>"
             "</match></fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue)) {
        FcConfigDestroy(config);
        throw FontSetError("fontconfig rejects the font set's rules");
    }
    return config;
}

PangoFontMap*& current() {
    static PangoFontMap* map = nullptr;
    return map;
}

// Text laid out and drawn once in every face of the set, kept while the set is in use: the
// faces stay open from the start instead of being opened again (their files mapped and read
// again) whenever a screen shows the first text in a face no other screen has shown lately.
struct HeldFaces {
    std::vector<PangoLayout*> layouts;
    void clear() {
        for (PangoLayout* l : layouts) g_object_unref(l);
        layouts.clear();
    }
};
HeldFaces& heldFaces() {
    static auto* held = new HeldFaces();  // never destroyed: text may be drawn at exit
    return *held;
}

void holdFaces(PangoFontMap* map) {
    heldFaces().clear();
    PangoContext* context = pango_font_map_create_context(map);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    // Latin in regular and bold, and a character only the CJK face holds.
    for (const char* font : {"Sans 12", "Sans Bold 12"}) {
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* desc = pango_font_description_from_string(font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        pango_layout_set_text(layout, "A\u4e2d", -1);
        pango_cairo_show_layout(cr, layout);
        heldFaces().layouts.push_back(layout);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(context);
}

} // namespace

const std::vector<std::string>& defaultFontFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    return files;
}

void useFontSet(const std::vector<std::string>& files) {
    FcConfig* config = configOf(files);
    // Always the FreeType backend: the choice is not left to the environment.
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        if (map) g_object_unref(map);
        FcConfigDestroy(config);
        throw FontSetError("Pango has no fontconfig font map");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    holdFaces(map);
    if (current()) g_object_unref(current());
    current() = map;
}

PangoFontMap* fontSetMap() {
    if (!current()) useFontSet(defaultFontFiles());
    return current();
}

} // namespace rt
