// Synthesises the sounds of the baby teeth, the toothpaste dispenser and the exit portal
// (audio/*.wav, 44.1 kHz mono 16-bit, peaks at -3 dBFS like every effect).
#include <string>

#include "lib/image.h"
#include "lib/synth.h"

using namespace synth;

namespace {

constexpr double kPeakDb = -3;

// A baby tooth found, and each of its hops: a happy squeaky boing.
Buffer babyToothCollected() {
    Osc voice, sparkle;
    LowPass lp;
    return render(0.3, [&](double t) {
        double hz = glide(t, 600, 1500, 0.12) * (1 + 0.05 * std::sin(kTau * 30 * t));
        double v = lp(voice.pulse(hz, 0.35), 5000) * ad(t, 0.004, 0.09);
        return v + 0.2 * sparkle.sine(noteHz(98)) * ad(t - 0.08, 0.003, 0.08);
    });
}

// The tooth has run off the screen: a little whoosh and a rising two-note chime.
Buffer babyToothGone() {
    Noise noise(107);
    BandPass air;
    Osc a, b;
    return render(0.55, [&](double t) {
        double whoosh = air(noise.next(), glide(t, 900, 3500, 0.3), 2) *
                        std::sin(std::numbers::pi * std::clamp(t / 0.3, 0.0, 1.0));
        bool second = t >= 0.18;
        double bell = second ? a.sine(noteHz(88)) * ad(t - 0.18, 0.003, 0.15)
                             : b.sine(noteHz(83)) * ad(t - 0.05, 0.003, 0.08);
        return 0.8 * whoosh + 0.6 * bell;
    });
}

// One sob: a tiny voice hiccupping twice and trailing off.
Buffer babyToothCry() {
    Osc voice, sub;
    BandPass formant;
    return render(0.5, [&](double t) {
        double sob = ad(t, 0.01, 0.05) + 0.8 * ad(t - 0.12, 0.01, 0.05) +
                     0.6 * ahr(t - 0.24, 0.02, 0.1, 0.12);
        double hz =
            (t < 0.24 ? 880 : glide(t - 0.24, 880, 620, 0.2)) * (1 + 0.03 * std::sin(kTau * 9 * t));
        double v = 0.6 * voice.pulse(hz, 0.3) + 0.4 * sub.triangle(hz);
        return (0.5 * v + formant(v, 1900, 3)) * sob;
    });
}

// The dispenser squeezed: a soft squelch of paste and the pump's click.
Buffer toothpasteDispense() {
    Noise noise(109);
    LowPass lp;
    Osc squelch, click;
    return render(0.4, [&](double t) {
        double wet = lp(noise.next(), glide(t, 700, 2500, 0.25)) *
                     std::sin(std::numbers::pi * std::clamp(t / 0.3, 0.0, 1.0));
        double body =
            squelch.sine(glide(t, 180, 320, 0.25) * (1 + 0.15 * std::sin(kTau * 25 * t))) *
            ahr(t, 0.02, 0.22, 0.08);
        double c = click.sine(2200) * ad(t - 0.3, 0.0005, 0.008);
        return 0.9 * wet + 0.6 * body + 0.5 * c;
    });
}

// Into the portal: a magic swirl of rising bells over a swelling pad.
Buffer exitPortal() {
    const double notes[] = {72, 76, 79, 83, 84, 88, 91, 96};  // up through C major 7
    Osc bells[8], padA, padB;
    Noise noise(113);
    BandPass swirl;
    return render(1.6, [&](double t) {
        double v = 0;
        for (int i = 0; i < 8; ++i)
            v += bells[i].sine(noteHz(notes[i])) * ad(t - i * 0.09, 0.004, 0.25);
        double swell = std::sin(std::numbers::pi * std::clamp(t / 1.6, 0.0, 1.0));
        double pad = (padA.triangle(noteHz(48)) + padB.triangle(noteHz(55) * 1.004)) * swell;
        double air = swirl(noise.next(), 1200 + 900 * std::sin(kTau * 1.5 * t), 4) * swell;
        return 0.3 * v + 0.25 * pad + 0.5 * air;
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = art::outputDir(argc, argv) / "audio";
    const std::pair<const char*, Buffer (*)()> sounds[] = {
        {"baby_tooth_collected", babyToothCollected},
        {"baby_tooth_gone", babyToothGone},
        {"baby_tooth_cry", babyToothCry},
        {"toothpaste_dispense", toothpasteDispense},
        {"exit_portal", exitPortal},
    };
    for (const auto& [name, make] : sounds)
        writeEffect(dir / (std::string(name) + ".wav"), make(), kPeakDb);
    return 0;
}
