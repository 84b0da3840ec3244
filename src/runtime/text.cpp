#include "runtime/text.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>

#include "runtime/fonts.hpp"

namespace rt {
namespace {
// Space between the box edge and the text, as authored text boxes expect.
constexpr double kGutter = 2;

// A single-line field shows its text on one line.
std::string shownText(const std::string& text, bool multiline) {
    std::string shown = text;
    if (!multiline)
        for (char& ch : shown)
            if (ch == '\n' || ch == '\r') ch = ' ';
    return shown;
}

// How a field's text is laid out in its box:
// - a wrapping field breaks its lines at the box's width;
// - a centred or right-aligned phrase of a field that does not wrap also keeps to its box,
//   breaking at its spaces;
// - a single word of such a field (a level, a count, a price) never breaks: it is placed in
//   the box as a whole when drawn, overflowing both sides when it is wider;
// - left-aligned text runs from the box's left edge.
enum class Fit { Wrapped, Phrase, Word, Left };

Fit fitOf(const std::string& shown, const TextFormat& f, bool multiline, bool wrap) {
    if (wrap && multiline) return Fit::Wrapped;
    if (f.align == TextAlign::Left) return Fit::Left;
    return shown.find_first_of(" \t") != std::string::npos ? Fit::Phrase : Fit::Word;
}

PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextFormat& f, double boxW, bool multiline, bool wrap) {
    // The game's own font set, and one language for every machine (the locale would
    // otherwise pick it).
    PangoContext* context = pango_font_map_create_context(fontSetMap());
    pango_context_set_language(context, pango_language_from_string("en"));
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, f.font.empty() ? "Sans" : f.font.c_str());
    pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Sizes are in pixels, as in the authored layouts.
    pango_font_description_set_absolute_size(desc, std::max(1.0, f.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const std::string shown = shownText(text, multiline);
    pango_layout_set_text(layout, shown.c_str(), static_cast<int>(shown.size()));
    const double inner = std::max(1.0, boxW - 2 * kGutter);
    const Fit fit = fitOf(shown, f, multiline, wrap);
    if (fit == Fit::Wrapped || fit == Fit::Phrase) {
        pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
        pango_layout_set_wrap(layout, fit == Fit::Wrapped ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout, f.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : f.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
    return layout;
}

cairo_t* measuringContext() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return cairo_create(s);
}
} // namespace

TextField::TextField() { mouseEnabled = true; }

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}
void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}
void TextField::setColor(std::uint32_t rgb) {
    TextFormat f = format_;
    f.color = rgb;
    setFormat(f);
}
void TextField::setSize(double size) {
    TextFormat f = format_;
    f.size = size;
    setFormat(f);
}
void TextField::setAlign(TextAlign a) {
    TextFormat f = format_;
    f.align = a;
    setFormat(f);
}
void TextField::setBox(double w, double h) {
    if (w == boxW_ && h == boxH_) return;
    boxW_ = std::max(0.0, w);
    boxH_ = std::max(0.0, h);
    changed();
}
void TextField::setMultiline(bool on) {
    if (on == multiline_) return;
    multiline_ = on;
    changed();
}
void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void TextField::measure() const {
    if (measured_) return;
    cairo_t* cr = measuringContext();
    PangoLayout* layout = makeLayout(cr, text_, format_, boxW_, multiline_, wordWrap_);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    textW_ = text_.empty() ? 0 : logical.width;
    textH_ = text_.empty() ? 0 : logical.height;
    g_object_unref(layout);
    cairo_destroy(cr);
    measured_ = true;
}

double TextField::textWidth() const {
    measure();
    return textW_;
}
double TextField::textHeight() const {
    measure();
    return textH_;
}

int TextField::unknownGlyphs() const {
    cairo_t* cr = measuringContext();
    PangoLayout* layout = makeLayout(cr, text_, format_, boxW_, multiline_, wordWrap_);
    int n = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    return n;
}

// A single word is placed in the box as a whole (when wider than the box, a centred one
// overflows both sides and is clipped).
double TextField::layoutX(PangoLayout* layout) const {
    double x = kGutter;
    if (fitOf(shownText(text_, multiline_), format_, multiline_, wordWrap_) == Fit::Word) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double inner = std::max(1.0, boxW_ - 2 * kGutter);
        const double spare = inner - static_cast<double>(logical.width) / PANGO_SCALE;
        x += format_.align == TextAlign::Center ? spare / 2 : spare;
    }
    return x;
}

Rect TextField::inkBounds() const {
    if (text_.empty()) return {};
    cairo_t* cr = measuringContext();
    PangoLayout* layout = makeLayout(cr, text_, format_, boxW_, multiline_, wordWrap_);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const Rect r{layoutX(layout) + static_cast<double>(ink.x) / PANGO_SCALE, kGutter + static_cast<double>(ink.y) / PANGO_SCALE,
                 static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE};
    g_object_unref(layout);
    cairo_destroy(cr);
    return r;
}

std::vector<std::string> TextField::fontFiles() const {
    std::vector<std::string> files;
    cairo_t* cr = measuringContext();
    PangoLayout* layout = makeLayout(cr, text_, format_, boxW_, multiline_, wordWrap_);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run || !PANGO_IS_FC_FONT(run->item->analysis.font)) continue;
        FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
        FcChar8* file = nullptr;
        if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch && file) {
            std::string name(reinterpret_cast<const char*>(file));
            if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    g_object_unref(layout);
    cairo_destroy(cr);
    return files;
}

void TextField::paint(cairo_t* cr) const {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxW_, boxH_);
    cairo_clip(cr);
    PangoLayout* layout = makeLayout(cr, text_, format_, boxW_, multiline_, wordWrap_);
    std::uint32_t c = format_.color;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    cairo_move_to(cr, layoutX(layout), kGutter);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

void TextField::renderContent(RenderContext& ctx) const {
    if (text_.empty() || boxW_ <= 0 || boxH_ <= 0) return;
    cache_.draw(ctx, version_, {0, 0, boxW_, boxH_}, [this](cairo_t* cr) { paint(cr); });
}

} // namespace rt
