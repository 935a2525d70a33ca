// Synthesises the sound effects (audio/*.wav, 44.1 kHz mono 16-bit). Each effect is a few
// voices with envelopes, pitch sweeps and filtered noise, normalised so that its peak sits
// at -3 dBFS. Soft shapes and low-passed edges keep them pleasant rather than harsh.
#include <functional>

#include "lib/image.h"
#include "lib/synth.h"

using namespace synth;

namespace {

constexpr double kPeakDb = -3;

Buffer jump() {
    Osc lead, body;
    LowPass soften;
    return render(0.26, [&](double t) {
        // A springy rise with a little wobble on the way up.
        double hz = glide(t, 260, 820, 0.16) * (1 + 0.03 * std::sin(kTau * 28 * t));
        double v = 0.55 * lead.pulse(hz, 0.25) + 0.45 * body.triangle(hz / 2);
        return soften(v, 5000) * ad(t, 0.004, 0.08);
    });
}

// Soft taps: a short puff of low-passed noise over a tiny thump, tuned per step.
Buffer footstep(int variant) {
    Noise noise(11 + variant);
    LowPass lp;
    Osc thump;
    const double cutoff[3] = {1800, 2300, 1500};
    const double pitch[3] = {170, 150, 190};
    return render(0.09, [&](double t) {
        double n = lp(noise.next(), cutoff[variant]) * ad(t, 0.001, 0.018);
        double low =
            thump.sine(glide(t, pitch[variant], pitch[variant] * 0.6, 0.05)) * ad(t, 0.002, 0.035);
        return 1.4 * n + 0.6 * low;
    });
}

Buffer land() {
    Noise noise(3);
    LowPass lp;
    Osc thud;
    return render(0.28, [&](double t) {
        double body = thud.sine(glide(t, 130, 48, 0.14)) * ad(t, 0.003, 0.07);
        double dust = lp(noise.next(), glide(t, 1600, 400, 0.1)) * ad(t, 0.002, 0.04);
        return body + 1.2 * dust;
    });
}

Buffer fallingAttack() {
    Noise noise(5);
    BandPass whoosh;
    Osc tone;
    LowPass lp;
    return render(0.55, [&](double t) {
        double swell = std::sin(std::numbers::pi * std::clamp(t / 0.55, 0.0, 1.0));
        double air = whoosh(noise.next(), glide(t, 2600, 380, 0.5), 2.5) * swell;
        double fall = lp(tone.triangle(glide(t, 880, 220, 0.5)), 3000) * swell * 0.25;
        return air * 1.6 + fall;
    });
}

Buffer hitGroundWithHead() {
    Noise noise(9);
    LowPass lp;
    Osc thump, bonk;
    return render(0.45, [&](double t) {
        // Crunch: bit-reduced noise, held for a few samples at a time.
        double n = crush(lp(noise.next(), glide(t, 5000, 700, 0.12)), 6) * ad(t, 0.001, 0.05);
        double low = thump.sine(glide(t, 110, 38, 0.22)) * ad(t, 0.002, 0.12);
        double knock = bonk.triangle(glide(t, 240, 160, 0.08)) * ad(t, 0.001, 0.05);
        return 0.9 * n + low + 0.4 * knock;
    });
}

Buffer hurt() {
    Osc voice, sub;
    BandPass formant;
    LowPass lp;
    return render(0.3, [&](double t) {
        // Up then down, like a squeaky "oof".
        double hz = t < 0.07 ? glide(t, 520, 860, 0.07) : glide(t - 0.07, 860, 360, 0.2);
        hz *= 1 + 0.04 * std::sin(kTau * 22 * t);
        double v = voice.pulse(hz, 0.35) * 0.6 + sub.triangle(hz) * 0.4;
        v = lp(v, 4200) + 0.6 * formant(v, 1400, 3);
        return v * ad(t, 0.006, 0.1);
    });
}

Buffer hurtImpact() {
    Noise noise(13);
    HighPass hp;
    LowPass lp;
    Osc thwack;
    return render(0.2, [&](double t) {
        double slap = lp(hp(noise.next(), 700), 6000) * ad(t, 0.0005, 0.02);
        double body = thwack.sine(glide(t, 240, 90, 0.08)) * ad(t, 0.001, 0.05);
        return 1.2 * slap + body;
    });
}

// A bell-like tone: a sine with a quieter partial a twelfth up.
double bell(Osc& a, Osc& b, double hz, double t, double decay) {
    return (a.sine(hz) + 0.3 * b.sine(hz * 3)) * ad(t, 0.003, decay);
}

Buffer healthPickup() {
    const double notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    Osc a[5], b[5], sparkle;
    return render(0.9, [&](double t) {
        double v = 0;
        for (int i = 0; i < 5; ++i) v += bell(a[i], b[i], noteHz(notes[i]), t - i * 0.06, 0.22);
        double shimmer = sparkle.sine(noteHz(96) * (1 + 0.01 * std::sin(kTau * 6 * t)));
        return v * 0.4 +
               shimmer * 0.08 * ad(t - 0.2, 0.1, 0.2) * (0.6 + 0.4 * std::sin(kTau * 14 * t));
    });
}

Buffer pickup() {
    Osc pop;
    return render(
        0.12, [&](double t) { return pop.sine(glide(t, 420, 1250, 0.035)) * ad(t, 0.002, 0.035); });
}

Buffer explodeOnSpikes() {
    Noise noise(17);
    LowPass lp, lp2;
    Osc boom;
    return render(0.7, [&](double t) {
        double burst = crush(lp(noise.next(), glide(t, 7000, 250, 0.5)), 5) * ad(t, 0.001, 0.16);
        double low = boom.sine(glide(t, 90, 30, 0.4)) * ad(t, 0.003, 0.2);
        return lp2(0.9 * burst + low, 9000);
    });
}

Buffer respawn() {
    const double notes[] = {67, 71, 74, 79, 83, 86};  // G major rising from G4
    Osc a[6], b[6], pad1, pad2;
    return render(1.1, [&](double t) {
        double v = 0;
        for (int i = 0; i < 6; ++i) {
            double hz = noteHz(notes[i]);
            double env = ad(t - i * 0.08, 0.02, 0.25);
            v += (a[i].sine(hz) + 0.5 * b[i].sine(hz * 1.006)) * env;
        }
        double swell = std::sin(std::numbers::pi * std::clamp(t / 1.1, 0.0, 1.0));
        double pad = (pad1.triangle(noteHz(55)) + pad2.triangle(noteHz(62) * 1.003)) * swell;
        double tremolo = 0.75 + 0.25 * std::sin(kTau * 9 * t);
        return (0.3 * v + 0.18 * pad) * tremolo;
    });
}

Buffer coin() {
    Osc a, b;
    LowPass lp;
    return render(0.4, [&](double t) {
        // Two bright steps up, the classic "ding".
        bool second = t >= 0.07;
        double hz = noteHz(second ? 88 : 83);  // B5 then E6
        double env = second ? ad(t - 0.07, 0.002, 0.12) : ad(t, 0.002, 0.2);
        double v = 0.5 * a.pulse(hz, 0.5) + 0.5 * b.triangle(hz);
        return lp(v, 7000) * env;
    });
}

Buffer uiClick() {
    Noise noise(23);
    LowPass lp;
    Osc tick;
    return render(0.05, [&](double t) {
        return 0.6 * lp(noise.next(), 5000) * ad(t, 0.0005, 0.004) +
               tick.sine(1900) * ad(t, 0.001, 0.012);
    });
}

Buffer uiConfirm() {
    Osc a, b;
    LowPass lp;
    return render(0.28, [&](double t) {
        bool second = t >= 0.08;
        double hz = noteHz(second ? 83 : 76);  // E5 then B5, a fifth up
        double env = second ? ad(t - 0.08, 0.003, 0.07) : ad(t, 0.003, 0.05);
        return lp(0.5 * a.pulse(hz, 0.25) + 0.5 * b.triangle(hz), 5000) * env;
    });
}

// A soft pop with a tiny click on top: a round sine bubble that drops as it bursts.
Buffer buttonPressed() {
    Noise noise(29);
    LowPass lp;
    Osc pop;
    return render(0.12, [&](double t) {
        double click = lp(noise.next(), 4000) * ad(t, 0.0005, 0.003);
        return 0.35 * click + pop.sine(glide(t, 820, 380, 0.05)) * ad(t, 0.002, 0.03);
    });
}

// A cartoon bonk: a hollow wooden knock whose pitch bends down, with a quick knock of noise.
Buffer targetHit() {
    Noise noise(31);
    BandPass knock;
    Osc body, overtone;
    return render(0.35, [&](double t) {
        double hz = glide(t, 620, 300, 0.09);
        double wood = body.sine(hz) + 0.45 * overtone.sine(hz * 2.76) * ad(t, 0.001, 0.03);
        double tap = knock(noise.next(), 1800, 4) * ad(t, 0.0005, 0.01);
        return wood * ad(t, 0.001, 0.12) + 0.6 * tap;
    });
}

// The hero is gone: a soft reedy voice sliding down an octave and a half, wavering more and
// more as it fades, over a low hum.
Buffer deathSting() {
    Osc voice, sub, hum;
    LowPass lp;
    return render(1.0, [&](double t) {
        double vibrato = 1 + (0.006 + 0.03 * t) * std::sin(kTau * 6 * t);
        double hz = glide(t, noteHz(76), noteHz(57), 0.85) * vibrato;  // E5 down to A3
        double v = 0.55 * voice.pulse(hz, 0.3) + 0.45 * sub.triangle(hz);
        double env = ahr(t, 0.03, 0.6, 0.4, 0.8);
        return lp(v, 2400) * env + 0.25 * hum.sine(noteHz(45)) * ahr(t, 0.1, 0.6, 0.4);
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = art::outputDir(argc, argv) / "audio";
    const std::pair<const char*, std::function<Buffer()>> sounds[] = {
        {"hero_jump", jump},
        {"hero_footstep_1", [] { return footstep(0); }},
        {"hero_footstep_2", [] { return footstep(1); }},
        {"hero_footstep_3", [] { return footstep(2); }},
        {"hero_land", land},
        {"hero_falling_attack", fallingAttack},
        {"hero_hit_ground_with_head", hitGroundWithHead},
        {"hero_hurt", hurt},
        {"hero_hurt_impact", hurtImpact},
        {"health_pickup", healthPickup},
        {"pickup", pickup},
        {"explode_on_spikes", explodeOnSpikes},
        {"respawn", respawn},
        {"coin", coin},
        {"ui_click", uiClick},
        {"ui_confirm", uiConfirm},
        {"button_pressed", buttonPressed},
        {"target_hit", targetHit},
        {"death_sting", deathSting},
    };
    for (const auto& [name, make] : sounds)
        writeEffect(dir / (std::string(name) + ".wav"), make(), kPeakDb);
    return 0;
}
