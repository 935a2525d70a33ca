// Synthesises the music (audio/music_*.ogg and the two jingles; 44.1 kHz stereo Ogg Vorbis)
// with a small tracker-like sequencer: per bar a chord, a hand-written lead (and counter
// line) in eighth notes, a bass line and an arpeggio written as chord degrees, and drum
// patterns in sixteenths. Voices are pulse, triangle and noise, as on old consoles.
//
// Looping tracks are rendered into a buffer of exactly the loop's length: notes and echoes
// that ring past the end wrap round to the start, so the loop point is seamless. Each track
// is normalised to a peak of -6 dBFS and mixed sparsely so that it sits under the effects.
#include <map>
#include <sstream>

#include "lib/image.h"
#include "lib/synth.h"

using namespace synth;

namespace {

// Applied at the very end of render, as a linear factor of 10^(-6/20), about 0.501. Since each
// track is scaled to this peak, the gains in the songs set only the balance between voices, not
// how loud the file is.
constexpr double kPeakDb = -6;

// --- Notation. ---

// "C5", "F#4", "Bb3" -> MIDI note number.
int parseNote(const std::string& s) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    auto it = s.empty() ? base.end() : base.find(s[0]);
    if (it == base.end() || s.size() < 2) {
        std::fprintf(stderr, "bad note '%s'\n", s.c_str());
        std::exit(1);
    }
    size_t i = 1;
    int pc = it->second;
    if (s[i] == '#') pc++, i++;
    if (s[i] == 'b') pc--, i++;
    // The pitch class may have stepped outside 0..11 here, and the sum still comes out right:
    // "Cb4" has pc -1 and gives 59, the same as "B3".
    return 12 * (std::stoi(s.substr(i)) + 1) + pc;
}

struct Chord {
    int root;  // pitch class
    int third, fifth, seventh;
};

// "C", "Am", "G7", "Dm7", "Fmaj7", "Bdim", "Dsus4".
Chord parseChord(const std::string& s) {
    size_t i = 1;
    // parseNote wants an octave, so a 0 is added and its 12 taken off again, which leaves the bare
    // pitch class.
    int root = parseNote(s.substr(0, 1) + "0") - 12;
    if (i < s.size() && s[i] == '#') root++, i++;
    if (i < s.size() && s[i] == 'b') root--, i++;
    std::string q = s.substr(i);
    // Adding 12 before the modulo keeps a flattened C in range: "Cb" has root -1 and becomes 11.
    // The seventh is filled in even for plain triads, but it sounds only where a bass or arpeggio
    // pattern asks for degree "7".
    Chord c{(root + 12) % 12, 4, 7, 11};
    if (q == "m" || q == "m7") c = {c.root, 3, 7, 10};
    if (q == "7") c.seventh = 10;
    if (q == "dim") c = {c.root, 3, 6, 9};
    if (q == "sus4") c.third = 5;
    return c;
}

// A chord degree token ("1", "3", "5", "7", "8", "6", "2", "4", "9", "10") -> semitones.
int degree(const Chord& c, const std::string& d) {
    if (d == "1") return 0;
    if (d == "2") return 2;
    if (d == "3") return c.third;
    if (d == "4") return 5;
    if (d == "5") return c.fifth;
    if (d == "6") return 9;
    if (d == "7") return c.seventh;
    if (d == "8") return 12;
    if (d == "9") return 14;
    if (d == "10") return 12 + c.third;
    std::fprintf(stderr, "unknown degree '%s'\n", d.c_str());
    std::exit(1);
}

// Splits on spaces; '|' marks bar lines for the reader and is ignored.
std::vector<std::string> tokens(std::string text) {
    std::replace(text.begin(), text.end(), '|', ' ');
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// --- Voices. ---

struct Tone {
    enum Wave { Pulse, Triangle } wave = Pulse;
    // Used by the pulse wave alone; renderNote ignores it for a triangle.
    double duty = 0.5;
    double gain = 0.3;
    double pan = 0;  // -1 left .. 1 right
    double attack = 0.005, release = 0.06;
    double sustain = 0.7;
    double vibrato = 0;  // depth in semitones, after a short delay
    double cutoff = 6000;
    double echo = 0;  // send to the echo
};

// The tone is borrowed, not copied: it points into the Song being rendered, so that Song must stay
// alive and in place until the notes have been mixed. The release rings on after length.
struct Note {
    int start, length;  // samples
    double midi;
    const Tone* tone;
    double velocity = 1;
};

enum class Drum { Kick, Snare, Hat, OpenHat, Rim };

// The velocity already includes the song's drumGain and the accent, so renderHit only multiplies
// by it.
struct Hit {
    int start;
    Drum drum;
    double velocity;
};

// The number of chords sets the number of bars, and so the length of the track. Lead and counter
// run across the whole song, while the bass, arpeggio and drum patterns start afresh in every bar.
// Lines and patterns left empty are simply silent.
struct Song {
    const char* file;
    double bpm;
    bool loop;
    std::vector<std::string> chords;  // one per bar
    std::string lead, counter;        // eighth notes: note, "-" hold, "." rest
    std::string bass;                 // one bar of eighths as chord degrees (repeats)
    std::string bassTurn;             // the bass on every fourth bar (empty: same)
    int bassOctave = 2;
    std::string arp;  // one bar of sixteenths as chord degrees, "x" for the whole chord
    std::string kick, snare, hat;  // one bar of sixteenths: "x" hit, "o" open hat
    std::string fillSnare;         // snare on every eighth bar (empty: none)
    Tone leadTone, counterTone, bassTone, arpTone;
    double drumGain = 1.3;
    double echoDelayBeats = 0.75, echoFeedback = 0.3;
    double tail = 0;  // seconds of ring-out after the last bar (jingles)
};

// Renders one note into the stereo buffers; positions past the end wrap round when looping.
void renderNote(const Note& n, Buffer& left, Buffer& right, Buffer& echo, bool loop) {
    const Tone& t = *n.tone;
    Osc osc;
    LowPass lp;
    double hz = noteHz(n.midi);
    double hold = n.length / double(kRate);
    int total = n.length + samples(t.release);
    // Constant-power panning: the squares of the two gains add up to the same total for any pan.
    // At pan 0 both sides get about 0.707 of the gain; at -0.15 the left gets 0.758 and the right
    // 0.652.
    double gl = t.gain * n.velocity * std::sqrt(0.5 * (1 - t.pan));
    double gr = t.gain * n.velocity * std::sqrt(0.5 * (1 + t.pan));
    for (int i = 0; i < total; ++i) {
        double time = double(i) / kRate;
        // The vibrato runs at 5.5 Hz. Its depth is zero for the first 0.15 s and grows to full at
        // 0.35 s, so short notes stay steady and only held ones waver.
        double vib =
            t.vibrato * std::sin(kTau * 5.5 * time) * std::clamp((time - 0.15) / 0.2, 0.0, 1.0);
        double f = hz * std::pow(2.0, vib / 12);
        double v = t.wave == Tone::Pulse ? osc.pulse(f, t.duty) : osc.triangle(f);
        v = lp(v, t.cutoff) * ahr(time, t.attack, hold, t.release, t.sustain);
        size_t at = size_t(n.start + i);
        // In a loop the modulo carries a late release round to the first bar. A jingle has nowhere
        // to carry it, so the note is cut at the end of the buffer; Song::tail must leave enough
        // room for the releases.
        if (at >= left.size()) {
            if (!loop) break;
            at %= left.size();
        }
        left[at] += float(v * gl);
        right[at] += float(v * gr);
        // The echo send is mono and leaves out the pan, because render places the repeats left and
        // right itself.
        echo[at] += float(v * t.gain * n.velocity * t.echo);
    }
}

// Drums go straight to the two outputs and have no echo send. The index is the hit's place in the
// list and feeds the noise generator, so hits get different values, and adding a hit early in a
// song changes the value given to those after it.
void renderHit(const Hit& h, int index, Buffer& left, Buffer& right, bool loop) {
    Noise noise(1000 + index);
    Osc osc;
    LowPass lp;
    HighPass hp;
    BandPass bp;
    // The length is only how long the hit is computed for; the audible decay comes from the ad
    // envelopes below, which are much shorter.
    double length = 0, pan = 0, gain = 0;
    switch (h.drum) {
        case Drum::Kick:
            length = 0.25, gain = 0.75;
            break;
        case Drum::Snare:
            length = 0.2, gain = 0.32;
            break;
        case Drum::Rim:
            length = 0.06, gain = 0.22, pan = -0.2;
            break;
        case Drum::Hat:
            length = 0.05, gain = 0.09, pan = 0.25;
            break;
        case Drum::OpenHat:
            length = 0.18, gain = 0.07, pan = 0.25;
            break;
    }
    int total = samples(length);
    for (int i = 0; i < total; ++i) {
        double t = double(i) / kRate;
        double v = 0;
        switch (h.drum) {
            case Drum::Kick: {
                // A short, punchy thump: the drums set the peaks, not the loudness.
                double hz = 45 + 110 * std::exp(-t / 0.03);
                v = osc.sine(hz) * ad(t, 0.001, 0.055);
                break;
            }
            case Drum::Snare:
                v = 0.8 * bp(noise.next(), 2200, 0.8) * ad(t, 0.001, 0.06) +
                    0.5 * osc.triangle(190) * ad(t, 0.001, 0.03);
                break;
            case Drum::Rim:
                v = bp(noise.next(), 1700, 4) * ad(t, 0.0005, 0.015) +
                    0.4 * osc.sine(820) * ad(t, 0.0005, 0.02);
                break;
            case Drum::Hat:
            case Drum::OpenHat:
                // Closed and open hat share the same filtered noise and differ here only in the
                // decay, 0.012 against 0.06.
                v = hp(noise.next(), 7000) * ad(t, 0.0005, h.drum == Drum::Hat ? 0.012 : 0.06);
                break;
        }
        v = lp(v, 12000) * gain * h.velocity;
        size_t at = size_t(h.start + i);
        if (at >= left.size()) {
            if (!loop) break;
            at %= left.size();
        }
        left[at] += float(v * std::sqrt(0.5 * (1 - pan)));
        right[at] += float(v * std::sqrt(0.5 * (1 + pan)));
    }
}

// A melody line in eighth notes -> notes.
void addLine(std::vector<Note>& notes, const std::string& line, const Tone& tone, double eighth) {
    auto t = tokens(line);
    for (size_t i = 0; i < t.size(); ++i) {
        // A hold is skipped here because the note before it has already counted it. A "-" that
        // follows a rest, or opens the line, therefore acts as a rest.
        if (t[i] == "-" || t[i] == ".") continue;
        size_t end = i + 1;
        while (end < t.size() && t[end] == "-") ++end;
        // Starts are computed from the index and rounded once, so rounding errors do not build up
        // over the song. The 0.92 leaves a small gap before the next note: at 120 BPM an eighth is
        // 11025 samples, so "G5 -" is held for 20286 of its 22050.
        notes.push_back({int(std::lround(i * eighth)), int(std::lround((end - i) * eighth * 0.92)),
                         double(parseNote(t[i])), &tone});
    }
}

// Turns the notation into notes and hits, mixes them dry while collecting the echo send, runs the
// echo over the finished send, then scales and writes the file. The echo must come after all
// notes, since it reads samples that wrapped round from the end. The song must make some sound,
// because its peak is a divisor.
void render(const Song& s, const std::filesystem::path& dir, uint32_t serial) {
    double sixteenth = kRate * 60.0 / s.bpm / 4;
    int bars = int(s.chords.size());
    // The length is rounded once for the whole song, not per bar. Sixteen bars at 120 BPM are 16 *
    // 16 * 5512.5 = 1411200 samples, or 32 seconds.
    int loopLength = int(std::lround(bars * 16 * sixteenth));
    size_t length = loopLength + (s.loop ? 0 : samples(s.tail));
    Buffer left(length), right(length), echo(length);

    std::vector<Note> notes;
    addLine(notes, s.lead, s.leadTone, 2 * sixteenth);
    addLine(notes, s.counter, s.counterTone, 2 * sixteenth);
    std::vector<Hit> hits;
    for (int bar = 0; bar < bars; ++bar) {
        Chord c = parseChord(s.chords[bar]);
        double barStart = bar * 16 * sixteenth;
        int bassBase = 12 * (s.bassOctave + 1) + c.root;
        // Roots above G drop an octave. With bassOctave 2, G stays at 43 but A goes from 45 to 33,
        // so the roots lie between 32 and 43.
        if (bassBase > 12 * (s.bassOctave + 1) + 7) bassBase -= 12;  // keep the bass low
        // The turn replaces the normal pattern in bars 4, 8, 12 and so on, where it leads into the
        // next group of four.
        auto bass = tokens(bar % 4 == 3 && !s.bassTurn.empty() ? s.bassTurn : s.bass);
        for (size_t i = 0; i < bass.size(); ++i) {
            if (bass[i] == "-" || bass[i] == ".") continue;
            // Holds are counted within this bar's pattern only, so a bass note cannot be tied over
            // the bar line.
            size_t end = i + 1;
            while (end < bass.size() && bass[end] == "-") ++end;
            notes.push_back({int(std::lround(barStart + i * 2 * sixteenth)),
                             int(std::lround((end - i) * 2 * sixteenth * 0.6)),
                             double(bassBase + degree(c, bass[i])), &s.bassTone});
        }
        auto arp = tokens(s.arp);
        // The same folding around middle C keeps the arpeggio roots between 56 and 67, whatever
        // the chord.
        int arpBase = 60 + c.root - (c.root > 7 ? 12 : 0);
        for (size_t i = 0; i < arp.size(); ++i) {
            // Unlike in the melody and bass lines, "-" is just a rest here, as every arpeggio note
            // lasts half a sixteenth plus its release.
            if (arp[i] == "." || arp[i] == "-") continue;
            int start = int(std::lround(barStart + i * sixteenth));
            int len = int(std::lround(sixteenth * 0.5));
            // The three notes of a stab sound at once, so each is played at velocity 0.6 to keep
            // the chord from jumping out.
            if (arp[i] == "x") {
                for (int d : {0, c.third, c.fifth})
                    notes.push_back({start, len, double(arpBase + d), &s.arpTone, 0.6});
            } else {
                notes.push_back({start, len, double(arpBase + degree(c, arp[i])), &s.arpTone});
            }
        }
        // Bars 8, 16 and 24 take the fill instead of the normal snare, not on top of it.
        bool fill = bar % 8 == 7 && !s.fillSnare.empty();
        const std::string& snare = fill ? s.fillSnare : s.snare;
        // Drum patterns are read by character, without spaces, unlike the token patterns above.
        // The size checks let a pattern be shorter than 16, or empty, and leave the remaining
        // steps silent.
        for (int i = 0; i < 16; ++i) {
            int start = int(std::lround(barStart + i * sixteenth));
            double accent = i % 4 == 0 ? 1.0 : 0.8;
            if (i < int(s.kick.size()) && s.kick[i] == 'x')
                hits.push_back({start, Drum::Kick, s.drumGain});
            // In a snare pattern "r" is a rim click and "g" a ghost note at 0.45; any other mark
            // but "." is a full snare. Full snares and rims are a little louder on the beat, 1.0
            // against 0.8.
            if (i < int(snare.size()) && snare[i] != '.')
                hits.push_back({start, snare[i] == 'r' ? Drum::Rim : Drum::Snare,
                                s.drumGain * (snare[i] == 'g' ? 0.45 : accent)});
            if (i < int(s.hat.size()) && s.hat[i] != '.')
                hits.push_back({start, s.hat[i] == 'o' ? Drum::OpenHat : Drum::Hat,
                                s.drumGain * (i % 2 == 0 ? 1.0 : 0.6)});
        }
    }
    for (const Note& n : notes) renderNote(n, left, right, echo, s.loop);
    for (size_t i = 0; i < hits.size(); ++i) renderHit(hits[i], int(i), left, right, s.loop);

    // Ping-pong echo: the first repeat on the right, the next on the left, and so on. A loop
    // runs it over two passes so the echoes from the end of the loop sound at its start.
    int delay = int(std::lround(s.echoDelayBeats * 4 * sixteenth));
    Buffer outL(length, 0), outR(length, 0);
    float fb = float(s.echoFeedback);
    // The outputs are assigned, not added to, so the second pass replaces the first instead of
    // doubling it. In the first pass the opening samples read an end that is still zero; in the
    // second they find the echoes left there.
    for (int pass = 0; pass < (s.loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < length; ++i) {
            long j = long(i) - delay;
            if (j < 0 && !s.loop) continue;
            // The index is wrapped only once, so the delay must not be longer than the loop.
            size_t k = size_t(j < 0 ? j + long(length) : j);
            // A sound in the send comes back on the right at full level after one delay, on the
            // left at fb after two, and on the right at fb squared after three. With feedback 0.3
            // that is 1, 0.3 and 0.09, all halved when mixed in below.
            outR[i] = echo[k] + fb * outL[k];
            outL[i] = fb * outR[k];
        }
    for (size_t i = 0; i < length; ++i) {
        left[i] += 0.5f * outL[i];
        right[i] += 0.5f * outR[i];
    }

    // Only jingles have their edges softened, as a fade at the ends of a loop would be heard at
    // the join. It happens before the peak is measured, so the scaling fits the final samples.
    if (!s.loop) {
        softEdges(left, 0.001, 0.3);
        softEdges(right, 0.001, 0.3);
    }
    // Both channels are measured together and share one gain; scaling each to its own peak would
    // shift the stereo balance.
    Buffer both = left;
    both.insert(both.end(), right.begin(), right.end());
    double g = std::pow(10.0, kPeakDb / 20) / peak(both);
    for (float& v : left) v = float(v * g);
    for (float& v : right) v = float(v * g);
    writeOggStereo(dir / s.file, left, right, serial);
}

// --- The tracks. ---

Tone lead(double duty, double gain, double pan = -0.15) {
    Tone t;
    t.duty = duty;
    t.gain = gain;
    t.pan = pan;
    t.vibrato = 0.12;
    t.cutoff = 5000;
    t.echo = 0.35;
    t.release = 0.08;
    return t;
}

// The echo send stays at its default of 0 and the pan at the centre, so the bass remains dry and
// in the middle.
Tone bassTone(double gain) {
    Tone t;
    t.wave = Tone::Triangle;
    t.gain = gain * 0.8;
    t.release = 0.04;
    t.sustain = 0.9;
    t.cutoff = 3000;
    return t;
}

// The narrow 0.125 pulse, low sustain and short release make a thin pluck, placed on the right,
// opposite the lead's default side.
Tone arpTone(double gain, double pan = 0.3) {
    Tone t;
    t.duty = 0.125;
    t.gain = gain;
    t.pan = pan;
    t.release = 0.05;
    t.sustain = 0.4;
    t.cutoff = 4000;
    t.echo = 0.2;
    return t;
}

Tone softTriangle(double gain, double pan) {
    Tone t;
    t.wave = Tone::Triangle;
    t.gain = gain;
    t.pan = pan;
    t.attack = 0.01;
    t.release = 0.15;
    t.vibrato = 0.1;
    t.cutoff = 4000;
    t.echo = 0.3;
    return t;
}

// Sets what every song needs and leaves the rest at the defaults in Song. The file name is kept as
// a pointer, so pass a string literal.
Song song(const char* file, double bpm, bool loop, const std::string& chords) {
    Song s;
    s.file = file;
    s.bpm = bpm;
    s.loop = loop;
    s.chords = tokens(chords);
    return s;
}

// The order of this list matters: main numbers the tracks by position, so a new song belongs at
// the end. Each song is copied into the list once it is filled in; changes made to the local
// variable after its push_back have no effect.
std::vector<Song> songs() {
    std::vector<Song> all;

    // Title: bright C major, a skipping tune over bouncing bass and offbeat stabs.
    Song title = song("music_title.ogg", 120, true, "C Am F G  C Am F G  F G Em Am  Dm G C G");
    title.lead =
        "E5 - G5 - C6 - G5 - | A5 - G5 E5 - - C5 - | F5 - A5 - C6 - A5 F5 | G5 - - - D5 - - - |"
        "E5 - G5 - C6 - E6 - | D6 C6 A5 - E5 - - - | F5 G5 A5 - C6 - A5 - | G5 - - - - - . . |"
        "A5 - C6 - A5 G5 F5 - | G5 - B5 - D6 - B5 - | G5 - E5 - B4 - E5 G5 | A5 - - - . . C6 B5 |"
        "A5 - F5 - D5 - F5 A5 | B5 - D6 - B5 - G5 - | C6 - - - G5 - E5 - | D5 - - - G5 - B5 - |";
    title.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | B4 - - - G4 - - - |"
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | B4 - D5 - F5 - . . |"
        "F5 - - - C5 - - - | D5 - - - G4 - - - | B4 - - - G4 - - - | C5 - - - E5 - - - |"
        "F5 - - - A4 - - - | D5 - - - F5 - - - | E5 - - - C5 - - - | B4 - - - D5 - - - |";
    title.bass = "1 . 5 . 8 . 5 .";
    title.bassTurn = "1 . 5 . 8 5 3 2";
    // The stabs fall on steps 2, 6, 10 and 14, halfway between the beats and together with the
    // hat.
    title.arp = ". . x . . . x . . . x . . . x .";
    title.kick = "x.......x.......";
    title.snare = "....x.......x...";
    title.hat = "..x...x...x...x.";
    title.fillSnare = "....x.......x.gg";
    title.leadTone = lead(0.25, 0.3);
    title.counterTone = softTriangle(0.22, 0.35);
    title.bassTone = bassTone(0.5);
    title.arpTone = arpTone(0.09);
    all.push_back(title);

    // World map: an easy-going F major stroll with a walking bass.
    Song map = song("music_map.ogg", 108, true, "F Dm Bb C  F Dm Gm C  Bb C Am Dm  Gm C F C");
    map.lead =
        "A5 - - G5 F5 - C5 - | D5 - F5 - A5 - - - | Bb5 - A5 - G5 - F5 - | G5 - - - - - . . |"
        "A5 - - G5 F5 - C5 - | D5 - F5 - A5 - C6 - | Bb5 - A5 - G5 - A5 - | G5 - - - - - . . |"
        "F5 - G5 - Bb5 - A5 - | G5 - - - C6 - - - | C6 - A5 - E5 - A5 - | F5 - - - D5 - - - |"
        "G5 - Bb5 - D6 - C6 - | Bb5 - - - G5 - E5 - | F5 - - - A5 - C6 - | E5 - - - - - . . |";
    // Over F this walks 41, 45, 48, 50, one note per beat, before the next bar starts again from
    // its own root.
    map.bass = "1 - 3 - 5 - 6 -";
    map.bassTurn = "1 - 5 - 3 - 2 -";
    map.arp = "1 . 5 . 8 . 5 . 1 . 5 . 8 . 5 .";
    map.kick = "x.......x.......";
    map.snare = "....r.......r...";
    map.hat = "x...x...x...x.x.";
    map.leadTone = softTriangle(0.34, -0.15);
    map.bassTone = bassTone(0.45);
    map.arpTone = arpTone(0.08);
    map.drumGain = 1.1;
    all.push_back(map);

    // Levels: a bouncy G major run with sixteenth arpeggios and a busier beat.
    Song level = song("music_level.ogg", 140, true,
                      "G G Em Em C D G D  C D Bm Em C D G G  Em C G D Em C D D");
    level.lead =
        "D5 - G5 - B5 - A5 G5 | A5 - B5 - D6 - - - | B5 - G5 - E5 - G5 - | B5 - A5 - G5 - E5 - |"
        "E5 - G5 - C6 - B5 A5 | F#5 - A5 - D6 - C6 - | B5 - - - G5 - D5 - | F#5 - - - - - . . |"
        "E5 - G5 - C6 - - - | D5 - F#5 - A5 - - - | D5 - F#5 - B5 - A5 - | G5 - - - E5 - - - |"
        "C6 - B5 - A5 - G5 - | A5 - B5 - C6 - D6 - | B5 - G5 - D5 - G5 - | G5 - - - - - . . |"
        "B5 - - - E5 - G5 - | C6 - - - E5 - G5 - | B5 - - - D5 - G5 - | A5 - - - F#5 - D5 - |"
        "B5 - - - G5 - E5 - | C6 - B5 - A5 - G5 - | A5 - - - F#5 - A5 - | D6 - - - . . D5 - |";
    level.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        "C5 - - - E5 - - - | D5 - - - F#5 - - - | D5 - - - B4 - - - | A4 - - - D5 - - - |"
        "G4 - - - C5 - - - | F#4 - - - A4 - - - | F#4 - - - D5 - - - | E5 - - - B4 - - - |"
        "E5 - - - C5 - - - | F#5 - - - A5 - - - | G5 - - - D5 - - - | B4 - - - D5 - - - |"
        "G4 - - - B4 - - - | G4 - - - C5 - - - | G4 - - - B4 - - - | F#4 - - - A4 - - - |"
        "G4 - - - B4 - - - | E5 - - - C5 - - - | F#4 - - - D5 - - - | F#5 - - - A4 - - - |";
    level.bass = "1 1 8 1 5 1 8 5";
    level.bassTurn = "1 1 8 1 5 5 3 2";
    level.arp = "1 3 5 8 5 3 1 3 5 8 10 8 5 3 5 3";
    level.kick = "x.....x.x.......";
    level.snare = "....x.......x...";
    level.hat = "x.x.x.x.x.x.x.xo";
    // With the default drumGain of 1.3 the last four steps come out at 1.3, 0.585, 1.04 and 1.04:
    // a beat, a ghost note and two lighter strokes into the next bar.
    level.fillSnare = "....x.......xgxx";
    level.leadTone = lead(0.5, 0.24);
    level.counterTone = softTriangle(0.2, 0.35);
    level.bassTone = bassTone(0.42);
    level.arpTone = arpTone(0.06);
    all.push_back(level);

    // Caves: slow A minor with long echoing triangle notes and a soft rim pulse.
    Song cave = song("music_cave.ogg", 92, true, "Am Am F F  G G Em Em  Am Am F F  Dm Dm E E");
    cave.lead =
        "E5 - - - - - A5 - | C6 - - - B5 - A5 - | A5 - - - - - C6 - | F5 - - - - - . . |"
        "D5 - - - - - G5 - | B5 - - - A5 - G5 - | G5 - - - - - E5 - | B4 - - - - - . . |"
        "E5 - - - - - A5 - | C6 - - - D6 - E6 - | C6 - - - A5 - F5 - | A5 - - - - - . . |"
        "F5 - - - A5 - D6 - | C6 - - - A5 - F5 - | E5 - - - G#5 - B5 - | E6 - - - - - . . |";
    cave.bass = "1 - - - - - 5 -";
    cave.arp = "1 . 5 . 8 . 10 . 8 . 5 . 1 . . .";
    cave.kick = "x.........x.....";
    cave.snare = "........r.......";
    cave.hat = "..x...x...x...x.";
    cave.leadTone = softTriangle(0.36, -0.1);
    // Overrides like this must follow the helper call, which replaces the whole tone.
    cave.leadTone.echo = 0.55;
    cave.bassTone = bassTone(0.45);
    cave.arpTone = arpTone(0.07, 0.4);
    cave.arpTone.echo = 0.35;
    cave.drumGain = 0.9;
    // At 92 BPM this is nearly a second between repeats, and the higher feedback lets more of them
    // be heard: 1, 0.45, then about 0.2.
    cave.echoDelayBeats = 1.5;
    cave.echoFeedback = 0.45;
    all.push_back(cave);

    // Castle: a cheeky D minor march with snare rolls.
    Song castle =
        song("music_castle.ogg", 124, true, "Dm Dm Bb C  Dm Dm Gm A  Bb C Dm Dm  Gm A Dm A");
    castle.lead =
        "D5 - A4 - D5 - F5 - | A5 - - - F5 - D5 - | F5 - - D5 Bb4 - D5 - | E5 - - - C5 - - - |"
        "D5 - A4 - D5 - F5 - | A5 - D6 - C6 - A5 - | Bb5 - A5 - G5 - F5 - | E5 - - - C#5 - - - |"
        "D5 - F5 - Bb5 - - - | C6 - Bb5 - A5 - G5 - | F5 - - - A5 - - - | D6 - - - A5 - - - |"
        "Bb5 - A5 - G5 - Bb5 - | A5 - G5 - E5 - C#5 - | D5 - - - F5 - A5 - | E5 - - - C#5 - - - |";
    castle.bass = "1 - 5 - 1 - 5 -";
    // The "7" depends on how the chord is spelled: over "Dm" it is 10 semitones, over a plain "C"
    // or "A" it is 11.
    castle.bassTurn = "1 - 5 - 8 - 7 -";
    castle.arp = "x . . . x . . . x . . . x . x .";
    castle.kick = "x.......x.......";
    castle.snare = "....x.......x.gg";
    castle.hat = "x.x.x.x.x.x.x.x.";
    castle.fillSnare = "x.ggx.ggxgxgxxxx";
    castle.leadTone = lead(0.5, 0.27);
    castle.bassTone = bassTone(0.5);
    castle.arpTone = arpTone(0.08);
    all.push_back(castle);

    // Boss: driving E minor at 160 BPM.
    Song boss = song("music_boss.ogg", 160, true,
                     "Em Em C D  Em Em C B  Am B Em C  Am B Em B  C D Em Em  C D B B");
    boss.lead =
        "E5 - - - G5 - F#5 - | E5 - B4 - E5 - G5 - | C6 - B5 - A5 - G5 - | F#5 - - - D5 - - - |"
        "E5 - - - G5 - F#5 - | E5 - B4 - G5 - B5 - | C6 - - - E6 - - - | D#6 - - - B5 - - - |"
        "A5 - - - C6 - - - | B5 - A5 - F#5 - D#5 - | E5 - G5 - B5 - E6 - | C6 - B5 - G5 - E5 - |"
        "A5 - C6 - E6 - C6 - | B5 - - - D#6 - - - | E6 - - - B5 - G5 - | F#5 - - - D#5 - - - |"
        "G5 - - - E5 - G5 - | A5 - - - F#5 - A5 - | B5 - - - G5 - B5 - | E6 - - - - - . . |"
        "C6 - - - G5 - E5 - | D6 - - - A5 - F#5 - | D#6 - - - B5 - F#5 - | D#5 - - - F#5 - B5 - |";
    boss.bass = "1 8 1 8 1 8 5 8";
    boss.bassTurn = "1 8 1 8 5 5 7 7";
    boss.arp = "1 5 8 5 1 5 8 5 1 5 8 5 3 5 8 5";
    boss.kick = "x.....x.x.......";
    boss.snare = "....x.......x...";
    boss.hat = "x.x.x.xxx.x.x.xo";
    boss.fillSnare = "....x...xgxgxxxx";
    // The lead, bass and arpeggio gains are low so that the drums stand out. After normalising,
    // this does not make the track quieter, only changes the mix.
    boss.leadTone = lead(0.25, 0.19);
    boss.bassTone = bassTone(0.25);
    boss.arpTone = arpTone(0.04);
    boss.drumGain = 1.1;
    all.push_back(boss);

    // Win: a short C major fanfare that rings out.
    Song win = song("jingle_win.ogg", 180, false, "C C");
    win.lead = "G4 C5 E5 G5 - E5 G5 - | B5 - D6 - C6 - - - |";
    win.counter = "E4 - G4 - C5 - - - | G4 - B4 - E5 - - - |";
    win.bass = "1 - 5 - 8 - 5 -";
    win.arp = "x . . . x . . . x . . . . . . .";
    win.kick = "x...x...x...x...";
    win.snare = "..........ggxgxx";
    win.hat = "x.x.x.x.x.x.x.x.";
    win.leadTone = lead(0.5, 0.3);
    win.leadTone.release = 0.5;
    win.counterTone = softTriangle(0.22, 0.3);
    win.bassTone = bassTone(0.45);
    win.arpTone = arpTone(0.1);
    // The last lead note ends about 2.61 s in and releases for 0.5 s. The two bars last 2.67 s, so
    // the tail of 0.6 s lets it finish before the buffer ends.
    win.tail = 0.6;
    all.push_back(win);

    // Lose: a slow sigh down to A minor.
    Song lose = song("jingle_lose.ogg", 150, false, "Dm Am");
    lose.lead = "F5 - E5 - D#5 - D5 - | C5 - B4 - G#4 - A4 - |";
    lose.counter = "A4 - - - F4 - - - | E4 - - - - - - - |";
    // There is no arpeggio and no drum pattern, so the jingle is only lead, counter and bass.
    lose.bass = "1 - - - 5 - - -";
    lose.leadTone = softTriangle(0.34, 0);
    lose.leadTone.release = 0.6;
    lose.counterTone = softTriangle(0.2, 0.3);
    lose.bassTone = bassTone(0.4);
    lose.tail = 0.7;
    all.push_back(lose);

    // Lake: a rocking D major boat song, the lead rising and falling like the swell over a
    // bubbling arpeggio and brushed drums. Last in the list, so the others keep their serials.
    Song lake = song("music_lake.ogg", 104, true, "D Bm G A  D Bm Em A  G A F#m Bm  Em A D D");
    lake.lead =
        "F#5 - - A5 - - D6 - | C#6 - B5 - - - F#5 - | G5 - - B5 - - D6 - | C#6 - - - A5 - . . |"
        "F#5 - - A5 - - D6 - | E6 - D6 - B5 - F#5 - | G5 - - B5 - - E6 - | C#6 - - - - - . . |"
        "B5 - - D6 - - B5 - | C#6 - - E6 - - C#6 - | A5 - - C#6 - - F#6 - | D6 - - - B5 - . . |"
        "G5 - - B5 - - E6 - | E6 - D6 - C#6 - A5 - | D6 - - - A5 - F#5 - | D5 - - - - - . . |";
    lake.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | E5 - - - C#5 - - - |"
        "D5 - - - - - - - | D5 - - - - - - - | B4 - - - - - - - | A4 - - - E5 - - - |"
        "D5 - - - G5 - - - | E5 - - - A5 - - - | C#5 - - - F#5 - - - | D5 - - - F#5 - - - |"
        "B4 - - - E5 - - - | C#5 - - - E5 - - - | F#5 - - - D5 - - - | A4 - - - F#4 - - - |";
    // Notes of three, three and two eighths give the rocking feel; the hat repeats the same
    // grouping in sixteenths, twice a bar.
    lake.bass = "1 - - 5 - - 8 -";
    lake.bassTurn = "1 - - 5 - 3 2 -";
    lake.arp = "1 5 8 5 10 5 8 5 1 5 8 5 10 8 5 3";
    lake.kick = "x.......x.......";
    lake.snare = "......r.......r.";
    lake.hat = "x..x..x.x..x..x.";
    lake.leadTone = softTriangle(0.34, -0.15);
    lake.counterTone = softTriangle(0.18, 0.35);
    lake.bassTone = bassTone(0.45);
    lake.arpTone = arpTone(0.06, 0.35);
    lake.arpTone.echo = 0.3;
    lake.drumGain = 0.85;
    all.push_back(lake);

    // Gulch: a twangy A minor boom-chick shuffle, a pulse lead picking its way over the rocks.
    // Added after the lake, so the others keep their serials.
    Song gulch = song("music_gulch.ogg", 112, true, "Am Am G G  F F E E  Am Am G G  F G Am E");
    gulch.lead =
        "A4 - C5 - E5 - A5 - | G5 - E5 - C5 - E5 - | D5 - G5 - B5 - D6 - | B5 - - - G5 - . . |"
        "A5 - C6 - A5 - F5 - | G5 - A5 - F5 - C5 - | E5 - G#5 - B5 - E6 - | D6 - B5 - G#5 - . . |"
        "A5 - - - E5 - A5 - | C6 - B5 - A5 - E5 - | B5 - - - G5 - D5 - | G5 - A5 - B5 - D6 - |"
        "C6 - A5 - F5 - A5 - | B5 - G5 - D5 - G5 - | A5 - - - E5 - C5 - | B4 - - - G#4 - . . |";
    gulch.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | D5 - - - B4 - - - |"
        "C5 - - - - - - - | A4 - - - C5 - - - | B4 - - - - - - - | G#4 - - - E4 - - - |"
        "C5 - - - - - - - | E5 - - - C5 - - - | D5 - - - - - - - | B4 - - - G4 - - - |"
        "A4 - - - C5 - - - | D5 - - - B4 - - - | C5 - - - A4 - - - | E4 - - - - - . . |";
    gulch.bass = "1 . 5 . 1 . 5 .";
    gulch.bassTurn = "1 . 5 . 3 . 2 .";
    gulch.arp = ". . x . . . x . . . x . . . x x";
    gulch.kick = "x.......x.......";
    gulch.snare = "....x.......x...";
    // Each beat is struck together with the sixteenth just before the next one. Those fall on odd
    // steps and are played at 0.6, which makes the shuffle.
    gulch.hat = "x..xx..xx..xx..x";
    gulch.fillSnare = "....x.......xgxx";
    gulch.leadTone = lead(0.25, 0.26);
    gulch.leadTone.vibrato = 0.15;
    gulch.counterTone = softTriangle(0.2, 0.35);
    gulch.bassTone = bassTone(0.45);
    gulch.arpTone = arpTone(0.07);
    all.push_back(gulch);

    // Skies: a floating F major drift, long echoing notes over a twinkling arpeggio and a
    // light heartbeat of a beat.
    Song skies = song("music_skies.ogg", 96, true, "F C Dm Bb  F C Bb C  Dm Bb F C  Bb C F F");
    skies.lead =
        "A5 - - - C6 - - - | G5 - - - E5 - - - | F5 - - - A5 - D6 - | D6 - - - - - . . |"
        "C6 - - - A5 - F5 - | G5 - - - C6 - - - | D6 - C6 - Bb5 - F5 - | G5 - - - - - . . |"
        "F5 - A5 - D6 - - - | D6 - C6 - Bb5 - - - | A5 - - - C6 - F6 - | E6 - - - C6 - - - |"
        "D6 - - - Bb5 - F5 - | G5 - - - E5 - C5 - | F5 - - - A5 - C6 - | F5 - - - - - . . |";
    skies.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | F5 - - - D5 - - - |"
        "F4 - - - - - - - | E4 - - - G4 - - - | F4 - - - D4 - - - | E4 - - - - - - - |"
        "A4 - - - - - - - | F4 - - - D5 - - - | C5 - - - - - - - | G4 - - - E4 - - - |"
        "F4 - - - D4 - - - | E4 - - - G4 - - - | A4 - - - C5 - - - | A4 - - - - - . . |";
    skies.bass = "1 - - - 5 - - -";
    skies.bassTurn = "1 - - - 5 - 3 -";
    // The "9" between two "10"s is a fixed 14 semitones, so it lies a whole step under the tenth
    // in major chords and a half step under it in minor ones.
    skies.arp = "1 5 8 10 8 5 1 5 8 10 9 10 8 5 8 5";
    skies.kick = "x.........x.....";
    skies.snare = "........r.......";
    skies.hat = "..x...x...x...x.";
    skies.leadTone = softTriangle(0.34, -0.1);
    skies.leadTone.echo = 0.5;
    skies.counterTone = softTriangle(0.16, 0.35);
    skies.bassTone = bassTone(0.42);
    skies.arpTone = arpTone(0.05, 0.4);
    skies.arpTone.echo = 0.4;
    skies.drumGain = 0.8;
    skies.echoDelayBeats = 1.5;
    skies.echoFeedback = 0.4;
    all.push_back(skies);
    // Licorice Ledges: a sly, driving B minor run for the hardest stretch of the hills, the
    // lead leaning on its fourths and a walking bass under a busy hat. Last in the list, so
    // the others keep their serials.
    Song licorice = song("music_licorice.ogg", 132, true,
                         "Bm Bm G A  Bm Bm Em F#  G A F#m Bm  Em F# Bm F#");
    licorice.lead =
        "B4 - D5 - F#5 - E5 D5 | C#5 - D5 - B4 - - - | D5 - G5 - B5 - A5 G5 | A5 - - - E5 - - - |"
        "B4 - D5 - F#5 - B5 - | A5 - F#5 - D5 - F#5 - | G5 - - - E5 - G5 - | F#5 - - - - - . . |"
        "B5 - - - G5 - D5 - | C#6 - - - A5 - E5 - | A5 - F#5 - C#5 - F#5 - | D5 - - - B4 - - - |"
        "E5 - G5 - B5 - E6 - | D6 - C#6 - A#5 - F#5 - | B5 - - - F#5 - D5 - | C#5 - - - - - . . |";
    licorice.counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | C#5 - - - A4 - - - |"
        ". . . . . . . . | . . . . . . . . | B4 - - - - - - - | A#4 - - - C#5 - - - |"
        "D5 - - - B4 - - - | E5 - - - C#5 - - - | C#5 - - - A4 - - - | F#4 - - - D5 - - - |"
        "G4 - - - B4 - - - | A#4 - - - C#5 - - - | D5 - - - B4 - - - | A#4 - - - - - - - |";
    licorice.bass = "1 . 1 8 1 . 5 8";
    // Over the major chords that close most of the four-bar groups the "7" is a half step below
    // the octave; over "Bm" in bar 12 it is a whole step below.
    licorice.bassTurn = "1 . 1 8 5 . 7 5";
    licorice.arp = "1 5 8 5 1 5 8 5 3 5 8 5 3 5 10 5";
    licorice.kick = "x.....x...x.....";
    licorice.snare = "....x.......x...";
    licorice.hat = "x.xxx.xxx.xxx.xo";
    licorice.fillSnare = "....x...x.x.xgxx";
    licorice.leadTone = lead(0.25, 0.22);
    licorice.counterTone = softTriangle(0.18, 0.35);
    licorice.bassTone = bassTone(0.42);
    licorice.arpTone = arpTone(0.05);
    all.push_back(licorice);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = art::outputDir(argc, argv) / "audio";
    uint32_t serial = 0x4e696200;  // "Nib" and a track number
    // The serial is raised before use, so the title gets 0x4e696201 and the twelfth track
    // 0x4e69620c. The list lives until the loop ends, which keeps the tone pointers inside render
    // valid.
    for (const Song& s : songs()) render(s, dir, ++serial);
    return 0;
}
