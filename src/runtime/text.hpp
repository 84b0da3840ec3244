#pragma once
// Text fields drawn with Pango in the game's own font set (runtime/fonts.hpp): a Latin face
// and a CJK face, so Chinese, accented Latin and no-break spaces all render, the same on
// every machine. Text fields are never selectable or editable.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display.hpp"
#include "runtime/render.hpp"

typedef struct _PangoLayout PangoLayout;

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    // Every family resolves inside the font set: its Latin face, then its CJK face.
    std::string font = "Arial";
    double size = 12;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool operator==(const TextFormat&) const = default;
};

class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);
    void setColor(std::uint32_t rgb);
    void setSize(double size);
    void setAlign(TextAlign a);
    // The box: text is laid out inside it and clipped to it.
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBox(double w, double h);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Size of the laid-out text in local units.
    double textWidth() const;
    double textHeight() const;
    // Characters no installed font could show (drawn as boxes); 0 when every glyph exists.
    int unknownGlyphs() const;
    // Where the glyphs' ink falls in local units, before the box clips it (empty for no text).
    Rect inkBounds() const;
    // The font files the text is drawn with, in the order they first appear.
    std::vector<std::string> fontFiles() const;

    bool isInteractive() const override { return true; }
    Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
    bool hitContent(Point local) const override { return contentBounds().contains(local); }
    void renderContent(RenderContext& ctx) const override;

private:
    void changed() { ++version_; measured_ = false; }
    void measure() const;
    void paint(cairo_t* cr) const;
    double layoutX(PangoLayout* layout) const;
    std::string text_;
    TextFormat format_;
    double boxW_ = 100, boxH_ = 100;
    bool multiline_ = false;
    bool wordWrap_ = false;
    std::uint64_t version_ = 1;
    mutable bool measured_ = false;
    mutable double textW_ = 0, textH_ = 0;
    VectorCache cache_;
};

} // namespace rt
