// Draws the small effect and hint sprites:
//   sprites/jump_dust.png (+ .json)   5 cells of 32 x 16: a dust puff under the feet
//                                     spreading out and fading; pivot at the bottom centre
//   sprites/dust_particle.png         4 x 4 soft run-dust particle
//   sprites/smash_particle.png        4 x 4 white spark for the ground smash
//   sprites/ui_touch.png (+ .json)    3 cells of 24 x 24: left, right and jump touch hints
//   sprites/spike_burst_particle.png  4 x 4 enamel shard of the hero bursting on a hazard
//   sprites/hit_cloud_particle.png    6 x 6 puff where the hero's dive strikes something
#include <vector>

#include "lib/keys.h"
#include "lib/shape.h"

using namespace art;

namespace {

Image jumpDust() {
    constexpr int w = 32, h = 16, frames = 5;
    struct Puff {
        double x, y, r;  // x from the centre, y up from the bottom edge
    };
    // Each frame: the puffs, mirrored left and right of the feet, and the opacity.
    const std::vector<Puff> puffs[frames] = {
        {{2.5, 2.5, 2.2}, {0.5, 2, 1.8}},    {{6, 3.5, 3.2}, {2.5, 2.6, 2.4}},
        {{9.5, 4.5, 3.8}, {5, 3.4, 2.8}},    {{12, 5.5, 3.2}, {7, 4.6, 2.2}},
        {{13.5, 6.5, 2.2}, {8.5, 5.8, 1.3}},
    };
    const int alpha[frames] = {255, 255, 240, 190, 120};
    const Ramp dust{pal::white, pal::cream, pal::biscuitLight, pal::biscuit};
    Image sheet(w * frames, h);
    for (int f = 0; f < frames; ++f) {
        Mask m(w, h);
        for (const Puff& p : puffs[f])
            for (int side : {-1, 1}) m.disc(w / 2.0 + side * p.x, h - 1 - p.y, p.r);
        Image cell(w, h);
        m.shade(cell, dust);
        cell.outline(pal::biscuitDark);
        fade(cell, alpha[f]);
        sheet.copy(cell, 0, 0, w, h, f * w, 0);
    }
    return sheet;
}

Image dustParticle() {
    Image img = fromRows({".kk.", "kcck", "kccb", ".bb."}, paletteKeys());
    img.set(1, 1, pal::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (x == 0 || y == 0 || x == 3 || y == 3) {
                Rgba c = img.get(x, y);
                if (c.a) img.set(x, y, c.withAlpha(170));
            }
    return img;
}

Image smashParticle() {
    Image img = fromRows({".ss.", "sWWs", "sWWS", ".SS."}, paletteKeys());
    for (Rgba& c : img.px)
        if (c.a && !(c == pal::white)) c.a = 210;
    return img;
}

Image spikeBurstParticle() { return fromRows({"WW..", "WefI", ".fFI", "..I."}, paletteKeys()); }

Image hitCloudParticle() {
    Image img =
        fromRows({".wWW..", "wWWWWw", "WWWWwf", "WWwwff", "wWwff.", "..ff.."}, paletteKeys());
    for (Rgba& c : img.px)
        if (c.a && !(c == pal::white)) c.a = 200;
    return img;
}

// A translucent round pad with a glyph: 0 left, 1 right, 2 jump.
Image touchHint(int kind) {
    constexpr int s = 24;
    Image img(s, s);
    Mask pad(s, s), ring(s, s);
    pad.disc(12, 12, 10.5);
    ring.disc(12, 12, 10.5).disc(12, 12, 8.8, false);
    pad.paint(img, pal::white.withAlpha(56));
    ring.paint(img, pal::white.withAlpha(150));
    Mask glyph(s, s);
    switch (kind) {
        case 0:
        case 1: {
            // A solid triangle pointing sideways.
            for (int x = 0; x < 8; ++x) {
                int half = x / 2 + (x % 2);
                int col = kind == 0 ? 8 + x : 15 - x;
                glyph.rect(col, 12 - half, 1, 2 * half);
            }
            break;
        }
        case 2:
            // Two chevrons pointing up.
            for (int k = 0; k < 2; ++k) {
                double y = 10 + k * 5;
                glyph.line(7, y + 3, 12, y - 2, 1.1).line(12, y - 2, 17, y + 3, 1.1);
            }
            break;
    }
    Image mark(s, s);
    glyph.paint(mark, pal::white.withAlpha(220));
    mark.outline(pal::ink.withAlpha(110));
    img.blit(mark, 0, 0);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    jumpDust().savePng(dir / "jump_dust.png");
    writeSheetJson(dir / "jump_dust.png", 32, 16, 0.5, 0);
    dustParticle().savePng(dir / "dust_particle.png");
    smashParticle().savePng(dir / "smash_particle.png");
    Image touch(3 * 24, 24);
    for (int k = 0; k < 3; ++k) touch.copy(touchHint(k), 0, 0, 24, 24, k * 24, 0);
    touch.savePng(dir / "ui_touch.png");
    spikeBurstParticle().savePng(dir / "spike_burst_particle.png");
    hitCloudParticle().savePng(dir / "hit_cloud_particle.png");
    writeSheetJson(dir / "ui_touch.png", 24, 24, 0.5, 0.5);
    return 0;
}
