#pragma once
// Sprite sheets and the picture operations the character, prop and HUD tools share: frames of
// one cell size laid out in rows, figure parts painted with their own ink ring, colour swaps
// and white flash copies.
#include <utility>
#include <vector>

#include "lib/shape.h"

namespace art {

/// Frames of one cell size, laid out left to right in rows of `columns`; frame n of the
/// sheet is "NAME.png#n" in the game.
class Sheet {
public:
    Sheet(int cellW, int cellH, int columns) : cellW_(cellW), cellH_(cellH), columns_(columns) {}

    /// Appends a frame and returns its index.
    int add(const Image& frame) {
        if (frame.w != cellW_ || frame.h != cellH_) {
            std::fprintf(stderr, "sheet frame %d x %d does not fit the %d x %d cell\n", frame.w,
                         frame.h, cellW_, cellH_);
            std::exit(1);
        }
        frames_.push_back(frame);
        return int(frames_.size()) - 1;
    }
    int count() const { return int(frames_.size()); }

    Image image() const {
        int n = count(), cols = std::min(n, columns_), rows = (n + columns_ - 1) / columns_;
        Image sheet(cols * cellW_, rows * cellH_);
        for (int i = 0; i < n; ++i)
            sheet.copy(frames_[i], 0, 0, cellW_, cellH_, (i % columns_) * cellW_,
                       (i / columns_) * cellH_);
        return sheet;
    }
    /// Writes the PNG and its sidecar; the pivot is 0..1 from the cell's bottom left.
    void save(const std::filesystem::path& png, double pivotX, double pivotY) const {
        image().savePng(png);
        writeSheetJson(png, cellW_, cellH_, pivotX, pivotY);
    }

private:
    int cellW_, cellH_, columns_;
    std::vector<Image> frames_;
};

/// Writes a single picture with a sidecar naming its whole size as the cell, so that the
/// game takes its pivot (0..1 from the bottom left) from the file.
inline void saveWithPivot(const Image& img, const std::filesystem::path& png, double pivotX,
                          double pivotY) {
    img.savePng(png);
    writeSheetJson(png, img.w, img.h, pivotX, pivotY);
}

/// Paints one part of a figure: a 1 px ring of `ring` around the shape, then the shape shaded
/// with the ramp. Parts painted later lie in front, their rings parting them from the parts
/// behind; a clear ring paints none.
inline void drawPart(Image& img, const Mask& m, const Ramp& ramp, Rgba ring = pal::ink) {
    if (ring.a)
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (!m(x, y) && (m(x - 1, y) || m(x + 1, y) || m(x, y - 1) || m(x, y + 1)))
                    img.set(x, y, ring);
    m.shade(img, ramp);
}

/// Replaces each colour of the `swaps` pairs (first) by its partner (second), keeping alpha.
inline void recolour(Image& img, const std::vector<std::pair<Rgba, Rgba>>& swaps) {
    for (Rgba& c : img.px)
        for (const auto& [from, to] : swaps)
            if (c.a && c.r == from.r && c.g == from.g && c.b == from.b) {
                c = to.withAlpha(c.a);
                break;
            }
}

/// The picture's silhouette in white, for flash overlays; `alpha` scales its opacity.
inline Image whiteFlash(const Image& img, int alpha = 255) {
    Image out(img.w, img.h);
    for (size_t i = 0; i < img.px.size(); ++i)
        if (img.px[i].a) out.px[i] = pal::white.withAlpha(uint8_t(img.px[i].a * alpha / 255));
    return out;
}

/// The picture moved by (dx, dy) inside the same frame; what leaves the frame is lost.
inline Image shifted(const Image& img, int dx, int dy) {
    Image out(img.w, img.h);
    out.copy(img, 0, 0, img.w, img.h, dx, dy);
    return out;
}

/// A 4 x 4 biscuit crumb: what breaking blocks and crumbling platforms scatter.
inline Image biscuitCrumb() {
    Image img(4, 4);
    Mask m(4, 4);
    m.rect(1, 1, 2, 2);
    drawPart(img, m, pal::biscuitRamp);
    return img;
}

}  // namespace art
