#pragma once
// The one palette of the whole game: candy colours on soft skies, with a dark purple-brown
// ink for outlines (never pure black, so outlines stay warm on every background).
// Every art tool draws with these colours only; alpha is varied for fades and hints.
#include <cstdint>

namespace art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    /// The same colour at another opacity.
    constexpr Rgba withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

constexpr Rgba hex(uint32_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
}

inline constexpr Rgba clear{0, 0, 0, 0};

/// Four tones of one material, lit from the top left: highlight, base, shadow, core shadow.
struct Ramp {
    Rgba light, base, shade, deep;
};

namespace pal {
// Ink: outlines and the darkest details.
inline constexpr Rgba ink = hex(0x3d2436);
inline constexpr Rgba inkSoft = hex(0x5e3a52);

// Tooth enamel, lit from the top left.
inline constexpr Rgba white = hex(0xffffff);
inline constexpr Rgba enamel = hex(0xf6eef4);
inline constexpr Rgba enamelShade = hex(0xd9cbe4);
inline constexpr Rgba enamelDeep = hex(0xaf9cc8);
inline constexpr Rgba rose = hex(0xff8fab);

// Candy floss pink (grass, platforms, candy).
inline constexpr Rgba pinkPale = hex(0xffdcec);
inline constexpr Rgba pinkLight = hex(0xffb3d4);
inline constexpr Rgba pink = hex(0xff86ba);
inline constexpr Rgba pinkDark = hex(0xe0589c);
inline constexpr Rgba pinkDeep = hex(0xa83c7c);

// Biscuit and cake (soil).
inline constexpr Rgba cream = hex(0xfff1d4);
inline constexpr Rgba biscuitLight = hex(0xf6d39b);
inline constexpr Rgba biscuit = hex(0xe6b06f);
inline constexpr Rgba biscuitDark = hex(0xc88a4d);
inline constexpr Rgba biscuitDeep = hex(0x9a623d);
inline constexpr Rgba cocoa = hex(0x70432f);
inline constexpr Rgba cocoaDark = hex(0x4f2e2b);

// Mint.
inline constexpr Rgba mintLight = hex(0xc6f5e2);
inline constexpr Rgba mint = hex(0x84e0bf);
inline constexpr Rgba mintDark = hex(0x4db597);
inline constexpr Rgba mintDeep = hex(0x32837a);

// Lemon.
inline constexpr Rgba lemonLight = hex(0xfff6bb);
inline constexpr Rgba lemon = hex(0xffe06a);
inline constexpr Rgba lemonDark = hex(0xf0ad45);
inline constexpr Rgba lemonDeep = hex(0xc27c31);

// Cherry red.
inline constexpr Rgba redLight = hex(0xffa3a8);
inline constexpr Rgba red = hex(0xf2606f);
inline constexpr Rgba redDark = hex(0xc23c58);

// Blueberry.
inline constexpr Rgba blueLight = hex(0xc2e5ff);
inline constexpr Rgba blue = hex(0x85c1ff);
inline constexpr Rgba blueDark = hex(0x548cdb);
inline constexpr Rgba blueDeep = hex(0x3d5fa6);

// Grape.
inline constexpr Rgba grapeLight = hex(0xe0c2ff);
inline constexpr Rgba grape = hex(0xb58af0);
inline constexpr Rgba grapeDark = hex(0x8159c7);
inline constexpr Rgba grapeDeep = hex(0x583c8f);

// Sugar crystal.
inline constexpr Rgba crystal = hex(0xeef8ff);
inline constexpr Rgba crystalShade = hex(0xbcdcf4);
inline constexpr Rgba crystalDeep = hex(0x8cb0e0);

// Sky bands, darkest (top) to lightest (horizon).
inline constexpr Rgba sky[] = {hex(0x9887d6), hex(0xa696de), hex(0xb4a5e6), hex(0xc2b4ec),
                               hex(0xcfc2f1), hex(0xdbcff4), hex(0xe6dbf6), hex(0xf0e6f8),
                               hex(0xf8eff8), hex(0xfdf5f8)};
inline constexpr int skyBands = sizeof(sky) / sizeof(sky[0]);

// Cotton-candy clouds.
inline constexpr Rgba cloud = hex(0xfff9fc);
inline constexpr Rgba cloudPink = hex(0xfde2f0);
inline constexpr Rgba cloudShade = hex(0xf0cbe4);
inline constexpr Rgba cloudDeep = hex(0xdcb3d9);

// Distant hills (hazy lilac-pink) and nearer bushes (hazy mint and pink).
inline constexpr Rgba hillLight = hex(0xeccbea);
inline constexpr Rgba hill = hex(0xe0b6e2);
inline constexpr Rgba hillDark = hex(0xcc9fd6);
inline constexpr Rgba bushLight = hex(0xb7ecd9);
inline constexpr Rgba bush = hex(0x95dac6);
inline constexpr Rgba bushDark = hex(0x74c0b2);
inline constexpr Rgba bushDeep = hex(0x5ba39f);

inline constexpr Ramp enamelRamp{white, enamel, enamelShade, enamelDeep};
inline constexpr Ramp pinkRamp{pinkPale, pinkLight, pink, pinkDark};
inline constexpr Ramp hotPinkRamp{pinkLight, pink, pinkDark, pinkDeep};
inline constexpr Ramp biscuitRamp{cream, biscuitLight, biscuit, biscuitDark};
inline constexpr Ramp cocoaRamp{biscuitDark, biscuitDeep, cocoa, cocoaDark};
inline constexpr Ramp mintRamp{mintLight, mint, mintDark, mintDeep};
inline constexpr Ramp lemonRamp{lemonLight, lemon, lemonDark, lemonDeep};
inline constexpr Ramp cherryRamp{redLight, red, redDark, pinkDeep};
inline constexpr Ramp blueRamp{blueLight, blue, blueDark, blueDeep};
inline constexpr Ramp grapeRamp{grapeLight, grape, grapeDark, grapeDeep};
inline constexpr Ramp crystalRamp{white, crystal, crystalShade, crystalDeep};
inline constexpr Ramp cloudRamp{cloud, cloudPink, cloudShade, cloudDeep};
}  // namespace pal

}  // namespace art
