#pragma once
// Candy lettering and candy buttons, shared by the screens' and the title's tools.
#include <string_view>

#include "lib/glyphs.h"
#include "lib/sheet.h"

namespace art {

// Big lettering: the glyphs grown `scale` times with rounded outer corners.
inline Mask bigText(std::string_view text, int w, int h, int x, int y, int scale, int gap) {
    Mask m(w, h);
    for (char c : text) {
        setText(std::string_view(&c, 1), x, y, scale, [&](int px, int py) { m.put(px, py); });
        x += (int(glyph(c).rows[0].size()) * scale) + gap;
    }
    Mask r = m;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            for (int sx : {-1, 1})
                for (int sy : {-1, 1})
                    if (m(px, py) && !m(px + sx, py) && !m(px, py + sy) && !m(px + sx, py + sy))
                        r.put(px, py, false);
    return r;
}

// Candy letters: a pink body lit from the top, a glossy top edge, ink outline and an ink
// drop shadow two pixels deep.
inline Image candyLettering(const Mask& m, const Ramp& ramp) {
    Image img(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            if (!m(x, y)) continue;
            int depth = 0;  // rows of letter above this pixel
            while (m(x, y - depth - 1)) ++depth;
            int below = 0;
            while (m(x, y + below + 1)) ++below;
            Rgba c = ramp.base;
            if (depth == 0)
                c = ramp.light;
            else if (below == 0)
                c = ramp.deep;
            else if (below <= 2)
                c = ramp.shade;
            // Diagonal candy stripes through the body.
            else if ((x + y) % 8 < 2 && depth > 1)
                c = ramp.light;
            img.set(x, y, c);
        }
    Image shadow(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m(x, y))
                for (int d = 1; d <= 3; ++d) shadow.set(x, y + d, pal::ink);
    shadow.blit(img, 0, 0);
    shadow.outline(pal::ink);
    return shadow;
}

// A rounded candy button filling `img`: a face shaded with `ramp` over a lip of its deep
// tone, ringed in ink, with a gloss along the top left. Pressed, the face sinks 2 px. The
// face's rows are top + 1 .. top + faceH - 2, with top = 2 when pressed, else 0, and
// faceH = img.h - 3 - top.
inline void candyButton(Image& img, const Ramp& ramp, bool pressed) {
    const int w = img.w, h = img.h;
    int lip = pressed ? 1 : 3, top = pressed ? 2 : 0;
    int faceH = h - 3 - top;
    Mask face(w, h), all(w, h);
    auto rounded = [](Mask& m, int x, int y, int rw, int rh) {
        m.rect(x + 2, y, rw - 4, rh).rect(x + 1, y + 1, rw - 2, rh - 2).rect(x, y + 2, rw, rh - 4);
    };
    rounded(all, 1, top + 1, w - 2, faceH + lip - 1);
    rounded(face, 1, top + 1, w - 2, faceH - 2);
    drawPart(img, all, {ramp.deep, ramp.deep, ramp.deep, ramp.deep});
    face.shade(img, ramp);
    for (int x = 4; x < w / 2; ++x) img.set(x, top + 2, pal::white);
}

}  // namespace art
