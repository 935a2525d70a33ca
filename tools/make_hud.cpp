// Draws the heads-up display: the hero's health bar and its "HP" lettering (with their flash
// overlays and the empty bar), the 32-entry symbol sheet of the tally bars and the three bar
// backgrounds. Every HUD sprite is ringed in ink on a dark plum trough, so it reads over
// the pink and lilac skies. Pivots are the top left, as the HUD lays them out from there.
//   sprites/hud_health.png (+ .json)        5 cells of 64 x 12: health 1..5 (index health - 1)
//   sprites/hud_health_flash.png (+ .json)  the same 5 cells as white flash overlays
//   sprites/hud_health_final.png (+ .json)  the bar at 0 health; hud_health_final_flash.png
//   sprites/hud_hp.png (+ .json)            5 cells of 14 x 12: "HP" tinted by health
//   sprites/hud_hp_flash.png, hud_hp_final.png (+ .json)
//   sprites/hud_symbols.png (+ .json)       32 cells of 10 x 10 (digits, signs, icons; 16 + n
//                                           is the flashing variant of n)
//   sprites/hud_bar_coins.png, hud_bar_teeth.png, hud_bar_mobs.png (+ .json)  56 x 14 panels
#include "lib/glyphs.h"
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kBarW = 64, kBarH = 12;
constexpr int kHealth = 5;

// A tooth of the health bar, 9 x 9, in its own ink: a rounded crown on two short roots.
const std::initializer_list<std::string_view> kTooth = {
    ".IIIIIII.",  //
    "IWWefeeeI",  //
    "IWeeeeefI",  //
    "IWeeeeefI",  //
    "IeeeeeefI",  //
    "IeeeeeffI",  //
    "IefIIIfFI",  //
    ".IfI.IFI.",  //
    "..I...I..",  //
};

Image tooth(bool present) {
    Image t = fromRows(kTooth, paletteKeys());
    if (!present) {
        // A dark socket where the tooth was: its shape stays readable but empty.
        recolour(t, {{pal::white, pal::grapeDark},
                     {pal::enamel, pal::grapeDark},
                     {pal::enamelShade, pal::grapeDeep},
                     {pal::enamelDeep, pal::grapeDeep},
                     {pal::ink, pal::inkSoft}});
    }
    return t;
}

// The rounded trough of the bar: ink ring, dark inside with a lit top line.
Image trough(int w, int h, Rgba inside, Rgba lip) {
    Image img(w, h);
    Mask body(w, h);
    body.rect(1, 0, w - 2, h).rect(0, 1, w, h - 2);
    body.paint(img, pal::ink);
    Mask in(w, h);
    in.rect(2, 1, w - 4, h - 2).rect(1, 2, w - 2, h - 4);
    in.paint(img, inside);
    for (int x = 2; x < w - 2; ++x) img.set(x, 1, lip);
    return img;
}

Image healthBar(int health) {
    bool empty = health == 0;
    Image bar = trough(kBarW, kBarH, empty ? pal::redDark : pal::grapeDeep,
                       empty ? pal::red : pal::grapeDark);
    for (int i = 0; i < kHealth; ++i) bar.blit(tooth(i < health), 3 + 12 * i, 2);
    return bar;
}

// A white flash overlay of `src`, each pixel as opaque as `alphaOf` its colour says.
template <class AlphaOf>
Image glow(const Image& src, const AlphaOf& alphaOf) {
    Image f = whiteFlash(src);
    for (size_t i = 0; i < src.px.size(); ++i)
        if (src.px[i].a) f.px[i].a = uint8_t(alphaOf(src.px[i]));
    return f;
}

bool isEnamel(Rgba c) {
    return c == pal::white || c == pal::enamel || c == pal::enamelShade || c == pal::enamelDeep;
}

// The bar's flash lights the teeth fully, its ring nearly and its trough by half.
Image barFlash(const Image& bar) {
    return glow(bar, [](Rgba c) { return isEnamel(c) ? 255 : c == pal::ink ? 220 : 120; });
}

// The lettering's flash: the letters fully lit, their ring nearly.
Image letterFlash(const Image& letters) {
    return glow(letters, [](Rgba c) { return c == pal::ink ? 220 : 255; });
}

// "HP" in the bold letters, lit on top: colour follows the health (mint when well, lemon,
// orange, cherry red at the last point).
Image hpLetters(const Ramp& ramp) {
    Image img(14, kBarH);
    setText("HP", 1, 2, 1, [&](int x, int y) { img.set(x, y, y < 5 ? ramp.light : ramp.base); });
    for (int x = 0; x < img.w; ++x)
        if (img.get(x, 8).a) img.set(x, 8, ramp.shade);
    img.outline(pal::ink);
    return img;
}

const Ramp kHpRamps[kHealth] = {pal::cherryRamp, pal::lemonRamp, pal::lemonRamp, pal::mintRamp,
                                pal::mintRamp};
const Ramp kOrangeRamp{pal::lemon, pal::lemonDark, pal::lemonDeep, pal::biscuitDeep};
const Ramp kDrainedRamp{pal::enamelShade, pal::enamelDeep, pal::grapeDark, pal::grapeDeep};

Ramp hpRamp(int health) {
    if (health == 0) return kDrainedRamp;
    if (health == 2) return kOrangeRamp;
    return kHpRamps[health - 1];
}

// --- Symbol sheet ---

constexpr int kSym = 10;

// A digit or sign of the bold letters, centred in a symbol cell.
Image sign(char c, Rgba top, Rgba bottom, Rgba ring) {
    Image img(kSym, kSym);
    int w = textWidth(std::string_view(&c, 1));
    setText(std::string_view(&c, 1), (kSym - w) / 2, 1, 1,
            [&](int x, int y) { img.set(x, y, y < 7 ? top : bottom); });
    img.outline(ring);
    return img;
}

Image cross() {
    return fromRows({"..........", "..........", ".II...II..", "IrRI.IrRI.", ".IqRIRqI..",
                     "..IqRqI...", ".IrRIrRI..", "IrqI.IrqI.", ".II...II..", ".........."},
                    paletteKeys());
}

Image coinIcon() {
    return fromRows({"..IIIII...", ".IyyYYYI..", "IyYYoYYoI.", "IyYoYYYoI.", "IYYoYYYoI.",
                     "IYYoYYYoI.", "IYYYooooI.", ".IoooooI..", "..IIIII...", ".........."},
                    paletteKeys());
}

// The enemy icon: a pink candy scowling.
Image mobIcon() {
    return fromRows({"..IIIII...", ".IwLLLPI..", "IwILLLIPI.", "ILLILILPI.", "ILWIPIWDI.",
                     "IPPPPPPDI.", "IPPIIIPDI.", ".IDDDDDI..", "..IIIII...", ".........."},
                    paletteKeys());
}

// The baby-tooth icon: the bar's tooth with a face.
Image toothIcon() {
    Image t(kSym, kSym);
    t.blit(fromRows(kTooth, paletteKeys()), 0, 0);
    t.set(3, 3, pal::ink);
    t.set(5, 3, pal::ink);
    t.set(6, 4, pal::rose);
    return t;
}

// An icon's flashing variant: every tone inside its ink lifted one step towards white.
Image lifted(const Image& icon) {
    Image f = icon;
    using namespace pal;
    recolour(f, {{enamel, white},
                 {enamelShade, enamel},
                 {enamelDeep, enamelShade},
                 {lemonDark, lemon},
                 {lemon, lemonLight},
                 {lemonLight, white},
                 {pinkDark, pink},
                 {pink, pinkLight},
                 {pinkLight, pinkPale},
                 {pinkPale, white},
                 {rose, pinkLight},
                 {redDark, red},
                 {red, redLight},
                 {redLight, white}});
    return f;
}

void symbols(const std::filesystem::path& dir) {
    std::vector<Image> plain;
    for (char c = '0'; c <= '9'; ++c)
        plain.push_back(sign(c, pal::white, pal::enamelShade, pal::ink));
    plain.push_back(cross());
    plain.push_back(sign('/', pal::white, pal::enamelShade, pal::ink));
    plain.push_back(sign('\\', pal::white, pal::enamelShade, pal::ink));
    plain.push_back(coinIcon());
    plain.push_back(mobIcon());
    plain.push_back(toothIcon());
    Sheet sheet(kSym, kSym, 16);
    for (const Image& s : plain) sheet.add(s);
    // Flashing digits turn lemon; signs and icons lift towards white.
    for (char c = '0'; c <= '9'; ++c) sheet.add(sign(c, pal::lemonLight, pal::lemon, pal::ink));
    for (int i = 10; i < 16; ++i) sheet.add(lifted(plain[i]));
    sheet.save(dir / "hud_symbols.png", 0.5, 0.5);
}

// A tally bar's panel: the trough with a coloured cap behind the icon.
void barPanel(const std::filesystem::path& png, const Ramp& cap) {
    constexpr int w = 56, h = 14;
    Image img = trough(w, h, pal::grapeDeep, pal::grapeDark);
    Mask m(w, h);
    m.rect(2, 1, 11, h - 2).rect(1, 2, 12, h - 4);
    m.shade(img, cap);
    for (int y = 2; y < h - 2; ++y) img.set(13, y, pal::ink);
    saveWithPivot(img, png, 0, 1);
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet bars(kBarW, kBarH, kHealth), flashes(kBarW, kBarH, kHealth);
    for (int h = 1; h <= kHealth; ++h) {
        bars.add(healthBar(h));
        flashes.add(barFlash(healthBar(h)));
    }
    bars.save(dir / "hud_health.png", 0, 1);
    flashes.save(dir / "hud_health_flash.png", 0, 1);
    saveWithPivot(healthBar(0), dir / "hud_health_final.png", 0, 1);
    saveWithPivot(barFlash(healthBar(0)), dir / "hud_health_final_flash.png", 0, 1);

    Sheet hp(14, kBarH, kHealth);
    for (int h = 1; h <= kHealth; ++h) hp.add(hpLetters(hpRamp(h)));
    hp.save(dir / "hud_hp.png", 0, 1);
    saveWithPivot(letterFlash(hpLetters(hpRamp(5))), dir / "hud_hp_flash.png", 0, 1);
    saveWithPivot(hpLetters(hpRamp(0)), dir / "hud_hp_final.png", 0, 1);

    symbols(dir);
    barPanel(dir / "hud_bar_coins.png", pal::lemonRamp);
    barPanel(dir / "hud_bar_teeth.png", pal::blueRamp);
    barPanel(dir / "hud_bar_mobs.png", pal::hotPinkRamp);
    return 0;
}
