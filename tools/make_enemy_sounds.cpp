// Synthesises the sounds of the candy monsters and the cola hazards (audio/*.wav, 44.1 kHz
// mono 16-bit, peaks at -3 dBFS like every effect), and the reward chime of a beaten enemy,
// whose pitch the game raises while kills follow each other quickly.
#include <string>

#include "lib/image.h"
#include "lib/synth.h"

using namespace synth;

namespace {

constexpr double kPeakDb = -3;

// --- Lollipop ---

// The head charging: a whine climbing two octaves, wobbling faster, over a sugary crackle.
Buffer lollipopCharging() {
    Osc whine, sub;
    Noise noise(41);
    BandPass fizz;
    double wob = 0;
    return render(0.7, [&](double t) {
        wob += kTau * (6 + 30 * t) / kRate;
        double hz = glide(t, 260, 1050, 0.65) * (1 + 0.04 * std::sin(wob));
        double v = 0.6 * whine.triangle(hz) + 0.3 * sub.pulse(hz / 2, 0.3);
        double crackle = fizz(noise.next(), 3500, 3) * (noise.next() > 0.6 ? 1 : 0.2);
        return (v + 0.8 * crackle * t) * ahr(t, 0.05, 0.62, 0.08, 0.9);
    });
}

// The head popping: a hollow pop, a burst of sugar and a glittering tail.
Buffer lollipopHeadPop() {
    Osc pop, bellA, bellB;
    Noise noise(43);
    BandPass burst;
    return render(0.5, [&](double t) {
        double body = pop.sine(glide(t, 950, 140, 0.06)) * ad(t, 0.001, 0.08);
        double sugar = burst(noise.next(), glide(t, 4000, 1500, 0.2), 1.5) * ad(t, 0.001, 0.07);
        double glitter = (bellA.sine(noteHz(96)) + bellB.sine(noteHz(100))) *
                         ad(t - 0.05, 0.002, 0.12) * (0.6 + 0.4 * std::sin(kTau * 30 * t));
        return body + 0.7 * sugar + 0.2 * glitter;
    });
}

// Beaten: hard candy cracking, then a squeak falling away.
Buffer lollipopDeath() {
    Noise noise(47);
    LowPass lp;
    Osc squeak, thump;
    return render(0.45, [&](double t) {
        double crack = crush(lp(noise.next(), glide(t, 8000, 900, 0.12)), 4) * ad(t, 0.001, 0.05);
        double low = thump.sine(glide(t, 180, 60, 0.1)) * ad(t, 0.001, 0.06);
        double sq = squeak.triangle(glide(t, 1400, 420, 0.3)) * ad(t - 0.05, 0.01, 0.12);
        return 0.6 * crack + 0.7 * low + 0.5 * sq;
    });
}

// --- Sweet shifter ---

// Beaten: the wrapper crinkles and the sweet squeaks up and down.
Buffer sweetShifterDeath() {
    Noise noise(53), gate(59);
    BandPass crinkle;
    Osc squeak;
    double held = 0;
    return render(0.4, [&](double t) {
        if (gate.next() > 0.93) held = gate.next();  // random crackles of the wrapper
        double c = crinkle(noise.next(), 5200, 2) * held * ad(t, 0.001, 0.12);
        double hz = t < 0.08 ? glide(t, 700, 1300, 0.08) : glide(t - 0.08, 1300, 500, 0.2);
        return 0.9 * c + 0.8 * squeak.pulse(hz, 0.4) * ad(t, 0.005, 0.1);
    });
}

// --- Flying saucer ---

// Switching on: a warbling rise and fall, the classic saucer wail.
Buffer saucerActivation() {
    Osc carrier, mod;
    LowPass lp;
    return render(0.75, [&](double t) {
        double hz = t < 0.35 ? glide(t, 380, 1300, 0.35) : glide(t - 0.35, 1300, 700, 0.35);
        double fm = 1 + 0.08 * mod.sine(18);
        return lp(carrier.triangle(hz * fm), 5000) * ahr(t, 0.02, 0.65, 0.1, 0.85);
    });
}

// Beaten: a descending zap, ring-modulated, ending in a small crunch.
Buffer saucerDeath() {
    Osc zap, ring, thud;
    Noise noise(61);
    LowPass lp;
    return render(0.7, [&](double t) {
        double z = zap.pulse(glide(t, 1800, 90, 0.5), 0.3) * ring.sine(glide(t, 300, 40, 0.5));
        double crunch = crush(lp(noise.next(), 2500), 5) * ad(t - 0.35, 0.002, 0.08);
        double low = thud.sine(glide(t, 120, 40, 0.6)) * ad(t, 0.01, 0.25);
        return 0.7 * z * ad(t, 0.002, 0.3) + crunch + 0.5 * low;
    });
}

// --- Gumball machine ---

// A shot: a springy thoomp from the chute and a little pop.
Buffer gumballFire() {
    Osc thoomp, pop;
    Noise noise(67);
    LowPass lp;
    return render(0.25, [&](double t) {
        double low = thoomp.sine(glide(t, 160, 70, 0.1)) * ad(t, 0.002, 0.07);
        double p = pop.sine(glide(t - 0.02, 500, 900, 0.03)) * ad(t - 0.02, 0.001, 0.03);
        double air = lp(noise.next(), 1800) * ad(t, 0.001, 0.02);
        return low + 0.5 * p + 0.6 * air;
    });
}

// Beaten: the glass globe shatters and the gumballs clatter out.
Buffer gumballMachineDeath() {
    Noise noise(71);
    HighPass hp;
    LowPass lp;
    Osc glassA, glassB, glassC, thud;
    Osc knock[5];
    return render(0.9, [&](double t) {
        double shatter = lp(hp(noise.next(), 2500), 9000) * ad(t, 0.001, 0.09);
        double tinkle =
            (glassA.sine(3100) + glassB.sine(4270) + glassC.sine(5620)) * ad(t, 0.001, 0.25) * 0.25;
        double low = thud.sine(glide(t, 140, 50, 0.2)) * ad(t, 0.002, 0.12);
        double clatter = 0;
        const double at[5] = {0.18, 0.29, 0.37, 0.5, 0.62}, hz[5] = {520, 610, 470, 690, 560};
        for (int i = 0; i < 5; ++i)
            clatter += knock[i].triangle(hz[i]) * ad(t - at[i], 0.001, 0.025) * (1 - 0.12 * i);
        return 0.55 * shatter + tinkle + 0.6 * low + 0.6 * clatter;
    });
}

// A gumball bursting: a rubbery splat.
Buffer gumballBurst() {
    Noise noise(73);
    LowPass lp;
    Osc wobble;
    return render(0.22, [&](double t) {
        double splat = lp(noise.next(), glide(t, 3000, 500, 0.08)) * ad(t, 0.001, 0.04);
        double rubber = wobble.sine(glide(t, 320, 180, 0.1) * (1 + 0.2 * std::sin(kTau * 45 * t)));
        return 1.2 * splat + 0.6 * rubber * ad(t, 0.002, 0.06);
    });
}

// --- Cola ---

// Fizz: bright noise in random little bubbles.
double fizz(Noise& noise, Noise& gate, HighPass& hp, double& held) {
    if (gate.next() > 0.97) held = 0.4 + 0.6 * std::abs(gate.next());
    held *= 0.9995;
    return hp(noise.next(), 3000) * (0.35 + held);
}

// A spray starting: the fizz swells as the jet rises, with a gulp of cola in the pipe.
Buffer colaSprayStart() {
    Noise noise(79), gate(83);
    HighPass hp;
    Osc gulp;
    double held = 0;
    return render(0.6, [&](double t) {
        double f = fizz(noise, gate, hp, held) * std::min(1.0, t / 0.35) * ahr(t, 0.01, 0.5, 0.1);
        double g = gulp.sine(glide(t, 140, 320, 0.12)) * ad(t, 0.005, 0.06);
        return 0.8 * f + 0.7 * g;
    });
}

// A spray ending: the fizz fades and the last of the cola gurgles back down.
Buffer colaSprayEnd() {
    Noise noise(89), gate(97);
    HighPass hp;
    Osc gurgle;
    double held = 0;
    return render(0.6, [&](double t) {
        double f = fizz(noise, gate, hp, held) * ad(t, 0.01, 0.18);
        double hz = glide(t, 380, 120, 0.4) * (1 + 0.3 * std::sin(kTau * 14 * t));
        return 0.8 * f + 0.5 * gurgle.sine(hz) * ad(t - 0.1, 0.02, 0.15);
    });
}

// A drop let go: a short bloop.
Buffer colaBulletSpawn() {
    Osc bloop;
    return render(
        0.15, [&](double t) { return bloop.sine(glide(t, 300, 760, 0.05)) * ad(t, 0.003, 0.035); });
}

// A drop splashing on something.
Buffer colaBulletPop() {
    Noise noise(101);
    LowPass lp;
    Osc plip;
    return render(0.2, [&](double t) {
        double splash = lp(noise.next(), glide(t, 6000, 800, 0.08)) * ad(t, 0.001, 0.03);
        return splash + 0.6 * plip.sine(glide(t, 900, 400, 0.04)) * ad(t, 0.001, 0.03);
    });
}

// A bubble setting off: a round blub rising.
Buffer bubbleSpawn() {
    Osc blub;
    return render(0.3, [&](double t) {
        double hz = glide(t, 220, 620, 0.2) * (1 + 0.06 * std::sin(kTau * 24 * t));
        return blub.sine(hz) * ad(t, 0.01, 0.1);
    });
}

// A bubble popping: bright and tiny.
Buffer bubblePop() {
    Osc pop;
    Noise noise(103);
    HighPass hp;
    return render(0.12, [&](double t) {
        return pop.sine(glide(t, 1500, 2600, 0.02)) * ad(t, 0.001, 0.02) +
               0.5 * hp(noise.next(), 4000) * ad(t, 0.0005, 0.008);
    });
}

// --- Kill reward ---

// Two bright steps up and a shimmer: a little fanfare for every beaten enemy.
Buffer enemyBeaten() {
    Osc a, b, c, d;
    LowPass lp;
    return render(0.5, [&](double t) {
        bool second = t >= 0.07;
        double hz = noteHz(second ? 84 : 79);  // G5 then C6
        double env = second ? ad(t - 0.07, 0.002, 0.16) : ad(t, 0.002, 0.05);
        double v = 0.5 * a.pulse(hz, 0.25) + 0.5 * b.triangle(hz);
        double shimmer = (c.sine(noteHz(91)) + d.sine(noteHz(96))) * ad(t - 0.1, 0.01, 0.15);
        return lp(v, 6000) * env + 0.15 * shimmer;
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = art::outputDir(argc, argv) / "audio";
    const std::pair<const char*, Buffer (*)()> sounds[] = {
        {"lollipop_head_charging", lollipopCharging},
        {"lollipop_head_pop", lollipopHeadPop},
        {"lollipop_death", lollipopDeath},
        {"sweet_shifter_death", sweetShifterDeath},
        {"saucer_activation", saucerActivation},
        {"saucer_death", saucerDeath},
        {"gumball_fire", gumballFire},
        {"gumball_machine_death", gumballMachineDeath},
        {"gumball_burst", gumballBurst},
        {"cola_spray_start", colaSprayStart},
        {"cola_spray_end", colaSprayEnd},
        {"cola_bullet_spawn", colaBulletSpawn},
        {"cola_bullet_pop", colaBulletPop},
        {"bubble_spawn", bubbleSpawn},
        {"bubble_pop", bubblePop},
        {"enemy_beaten", enemyBeaten},
    };
    for (const auto& [name, make] : sounds)
        writeEffect(dir / (std::string(name) + ".wav"), make(), kPeakDb);
    return 0;
}
