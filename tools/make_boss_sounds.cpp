// Synthesises the gummy bear boss's sounds and its gum drops' (audio/*.wav, 44.1 kHz mono
// 16-bit, peaks at -3 dBFS like every effect, the talking blip at -9). The game plays the
// talking blip and the gum drop whistle at changing pitches, so both are short and plain.
#include <string>

#include "lib/image.h"
#include "lib/synth.h"

using namespace synth;

namespace {

constexpr double kPeakDb = -3;
// A pulse is dense, and one a letter makes a steady tone while the bear speaks: 6 dB under
// the other effects, the talk sits at the level of the fight instead of above it.
constexpr double kTalkPeakDb = -9;

// A heavy wobbling spring: the bear pushing off.
Buffer jump() {
    Osc body, wob;
    return render(0.45, [&](double t) {
        double hz = glide(t, 90, 320, 0.35) * (1 + 0.08 * std::sin(kTau * 18 * t));
        return (0.7 * body.triangle(hz) + 0.3 * wob.sine(hz * 2)) * ahr(t, 0.01, 0.3, 0.12);
    });
}

// Air rushing past a falling bear: a whistle sinking under filtered wind.
Buffer fall() {
    Osc whistle;
    Noise noise(71);
    BandPass wind;
    return render(0.7, [&](double t) {
        double w = wind(noise.next(), glide(t, 1800, 500, 0.6), 2);
        return (0.5 * whistle.sine(glide(t, 1400, 380, 0.65)) + 0.8 * w) * ahr(t, 0.05, 0.5, 0.15);
    });
}

// The ground smash: a deep thump, a crunch of candy and a rumble.
Buffer smash() {
    Osc thump, rumble;
    Noise noise(73);
    LowPass lp;
    return render(0.9, [&](double t) {
        double low = thump.sine(glide(t, 120, 38, 0.2)) * ad(t, 0.002, 0.22);
        double crunch = crush(lp(noise.next(), glide(t, 5000, 300, 0.3)), 5) * ad(t, 0.001, 0.09);
        double rum = rumble.triangle(32 + 6 * std::sin(kTau * 7 * t)) * ad(t, 0.02, 0.35);
        return 1.0 * low + 0.6 * crunch + 0.5 * rum;
    });
}

// Waking: a rising growl with a gummy warble.
Buffer activate() {
    Osc growl, sub;
    Noise noise(79);
    LowPass lp;
    return render(1.1, [&](double t) {
        double hz = glide(t, 55, 110, 0.9) * (1 + 0.1 * std::sin(kTau * 9 * t));
        double rasp = lp(noise.next(), 700) * (0.5 + 0.5 * std::sin(kTau * hz * t));
        return (0.6 * growl.pulse(hz, 0.3) + 0.4 * sub.sine(hz / 2) + 0.5 * rasp) *
               ahr(t, 0.15, 0.8, 0.25, 0.9);
    });
}

// Hit: a squelch bending up and down.
Buffer hurt() {
    Osc squeal;
    Noise noise(83);
    BandPass squish;
    return render(0.4, [&](double t) {
        double hz = t < 0.12 ? glide(t, 300, 900, 0.12) : glide(t - 0.12, 900, 200, 0.25);
        double wet = squish(noise.next(), hz * 2, 4);
        return (0.6 * squeal.triangle(hz) + 0.6 * wet) * ahr(t, 0.005, 0.3, 0.09);
    });
}

// The final boss bursting: a boom and a spray of gummy bits.
Buffer explode() {
    Osc boom;
    Noise noise(89);
    LowPass lp;
    BandPass bits;
    return render(1.2, [&](double t) {
        double low = boom.sine(glide(t, 90, 30, 0.5)) * ad(t, 0.003, 0.4);
        double blast = lp(noise.next(), glide(t, 6000, 200, 0.9)) * ad(t, 0.002, 0.3);
        double spray = bits(noise.next(), 2500, 3) * ad(t - 0.1, 0.01, 0.25) *
                       (noise.next() > 0.3 ? 1 : 0);
        return 0.9 * low + 0.8 * blast + 0.3 * spray;
    });
}

// One turn of the final spin: a swoosh swelling and fading.
Buffer whirl() {
    Noise noise(97);
    BandPass air;
    Osc tone;
    return render(0.6, [&](double t) {
        double swell = std::sin(3.14159265 * std::min(t / 0.6, 1.0));
        double w = air(noise.next(), glide(t, 600, 2200, 0.6), 3);
        return (0.9 * w + 0.2 * tone.sine(glide(t, 300, 700, 0.6))) * swell * swell;
    });
}

// One spoken letter: a short vowel-ish blip the game detunes at random.
Buffer talk() {
    Osc voice, formant;
    return render(0.09, [&](double t) {
        return (0.6 * voice.pulse(220, 0.35) + 0.3 * formant.sine(880)) * ahr(t, 0.004, 0.05, 0.03);
    });
}

// A gum drop on its way: a short falling whistle; the game raises its pitch along a wave.
Buffer dropFall() {
    Osc whistle;
    return render(0.25, [&](double t) {
        return whistle.sine(glide(t, 1200, 700, 0.22)) * ahr(t, 0.01, 0.15, 0.08);
    });
}

// A gum drop bursting: a soft sticky pop.
Buffer dropBurst() {
    Osc pop;
    Noise noise(101);
    BandPass sugar;
    return render(0.25, [&](double t) {
        double body = pop.sine(glide(t, 700, 160, 0.05)) * ad(t, 0.001, 0.05);
        double s = sugar(noise.next(), 3000, 2) * ad(t, 0.001, 0.04);
        return body + 0.5 * s;
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = art::outputDir(argc, argv) / "audio";
    const std::pair<const char*, Buffer (*)()> sounds[] = {
        {"gummy_jump", jump},       {"gummy_fall", fall},       {"gummy_smash", smash},
        {"gummy_activate", activate}, {"gummy_hurt", hurt},     {"gummy_explode", explode},
        {"gummy_whirl", whirl},     {"gummy_talk", talk},       {"gum_drop_fall", dropFall},
        {"gum_drop_burst", dropBurst},
    };
    for (const auto& [name, make] : sounds)
        writeEffect(dir / (std::string(name) + ".wav"), make(),
                    make == talk ? kTalkPeakDb : kPeakDb);
    return 0;
}
