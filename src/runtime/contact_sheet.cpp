/*
 * Lays out the frames of a library symbol as a grid of captioned cells in one bitmap. One clip
 * instance is stopped and stepped through its frames twice: first to find the union of their
 * bounds, which sets a common cell size, then to draw them. The scale is settled between the two
 * passes, since cell size, sheet size and drawing offsets depend on it.
 */
#include "runtime/contact_sheet.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"

namespace rt {
namespace {
constexpr int kPad = 8;
constexpr int kCaption = 18;
constexpr int kHeader = 26;
constexpr int kMaxSide = 8192;

void drawText(BitmapData& sheet, const std::string& s, double x, double y, double w, double size, std::uint32_t rgb) {
    auto tf = make<TextField>();
    TextFormat f;
    f.size = size;
    f.color = rgb;
    tf->setFormat(f);
    tf->setBox(w, size * 1.6);
    tf->setText(s);
    drawInto(sheet, *tf, Matrix::translation(x, y));
}
} // namespace

BitmapDataPtr renderContactSheet(std::string_view symbol, double scale) {
    auto clip = Library::create(symbol);
    if (!clip) {
        trace("contact sheet: no symbol " + std::string(symbol));
        return nullptr;
    }
    clip->stop();
    int n = clip->totalFrames();
    // The cell holds the largest drawn area of all frames.
    Rect all;
    for (int f = 1; f <= n; ++f) {
        clip->showGraphicFrame(f);
        all = all.united(clip->getBounds(clip.get()));
    }
    if (all.isEmpty()) all = {0, 0, 1, 1};
    int cols = std::min(n, 10);
    // Rounds up: 23 frames in 10 columns give (23 + 9) / 10 = 3 rows.
    int rows = (n + cols - 1) / cols;
    double s = scale > 0 ? scale : 1;
    // Both lambdas read s by reference, so the loop below sees new sizes after each reduction.
    auto cellW = [&] { return static_cast<int>(std::ceil(all.width * s)) + 2 * kPad; };
    auto cellH = [&] { return static_cast<int>(std::ceil(all.height * s)) + 2 * kPad + kCaption; };
    // Long clips are shown smaller rather than cut.
    while (s > 0.05 && (cols * std::max(cellW(), 90) > kMaxSide || kHeader + rows * cellH() > kMaxSide)) s *= 0.8;
    int cw = std::max(cellW(), 90), ch = cellH();
    int width = std::min(kMaxSide, cols * cw), height = std::min(kMaxSide, kHeader + rows * ch);
    auto sheet = std::make_shared<BitmapData>(width, height, 0xFF202020);
    drawText(*sheet, std::string(symbol) + "  (" + std::to_string(n) + " frames)", kPad, 4, width - 2 * kPad, 13, 0xFFFFFF);
    for (int f = 1; f <= n; ++f) {
        int cx = ((f - 1) % cols) * cw, cy = kHeader + ((f - 1) / cols) * ch;
        // The scale stops shrinking near 0.05 and captions keep their height, so a very long clip
        // can still overflow; rows that do not fit whole are left out.
        if (cy + ch > height) break;
        sheet->fillRect(cx + 2, cy + 2, cw - 4, ch - 4, 0xFF3C3C44);
        clip->showGraphicFrame(f);
        // Subtracting the shared corner, not each frame's own, keeps movement between frames
        // visible.
        drawInto(*sheet, *clip, Matrix::translation(cx + kPad - all.x * s, cy + kPad - all.y * s) * Matrix::scaling(s, s));
        std::string caption = std::to_string(f);
        for (const auto& l : clip->currentLabels())
            if (l.frame == f) caption += " " + l.name;
        drawText(*sheet, caption, cx + kPad, cy + ch - kCaption - 2, cw - 2 * kPad, 10, 0xFFE070);
    }
    return sheet;
}

} // namespace rt
