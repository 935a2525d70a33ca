#pragma once
// Small synthesis kit for the sound and music tools: band-limited oscillators, seeded noise,
// envelopes, simple filters, level measurement and writers for 16-bit WAV and Ogg Vorbis
// (libsndfile). Everything is deterministic: the same code writes the same bytes.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

inline int samples(double seconds) { return int(std::lround(seconds * kRate)); }

/// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

/// Correction that removes most aliasing at a waveform's jumps (PolyBLEP).
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

/// A phase-accumulating oscillator; call with the frequency of each sample.
class Osc {
public:
    double sine(double hz) { return std::sin(kTau * advance(hz)); }
    double triangle(double hz) {
        double p = advance(hz);
        return 1 - 4 * std::abs(p - 0.5);
    }
    /// Pulse wave with the given duty cycle (0.5 = square).
    double pulse(double hz, double duty = 0.5) {
        double dt = hz / kRate;
        double p = advance(hz);
        double v = p < duty ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        v -= polyBlep(std::fmod(p + 1 - duty, 1.0), dt);
        return v;
    }
    void reset(double phase = 0) { phase_ = phase; }

private:
    double advance(double hz) {
        double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }
    double phase_ = 0;
};

/// Seeded white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) * (2.0 / 16777216.0) - 1;
    }

private:
    uint32_t s_;
};

/// One-pole low-pass; `hz` may change every sample.
class LowPass {
public:
    double operator()(double x, double hz) {
        double a = 1 - std::exp(-kTau * hz / kRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

/// One-pole high-pass.
class HighPass {
public:
    double operator()(double x, double hz) { return x - lp_(x, hz); }

private:
    LowPass lp_;
};

/// State-variable band-pass (resonant), for whooshes and formants.
class BandPass {
public:
    double operator()(double x, double hz, double q = 2) {
        double f = 2 * std::sin(std::numbers::pi * std::min(hz, kRate / 6.0) / kRate);
        low_ += f * band_;
        double high = x - low_ - band_ / q;
        band_ += f * high;
        return band_;
    }

private:
    double low_ = 0, band_ = 0;
};

/// Attack-decay envelope: linear rise over `attack`, then exponential fall with time
/// constant `decay` (seconds).
inline double ad(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Attack-hold-release envelope for held notes: rise over `attack`, a slight fall towards
/// `sustain` while held for `hold` seconds, then a release of `release` seconds.
inline double ahr(double t, double attack, double hold, double release, double sustain = 0.7) {
    if (t < 0) return 0;
    double held =
        t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / 0.08);
    if (t < hold) return held;
    double atRelease =
        hold < attack ? hold / attack : sustain + (1 - sustain) * std::exp(-(hold - attack) / 0.08);
    double r = (t - hold) / release;
    return r >= 1 ? 0 : atRelease * (1 - r) * (1 - r);
}

/// Coarse sample-and-hold and bit reduction: the crunch of an impact.
inline double crush(double x, int levels) { return std::round(x * levels) / levels; }

/// Renders `seconds` of sound, one sample at a time from the time in seconds.
template <class F>
Buffer render(double seconds, F&& f) {
    Buffer b(samples(seconds));
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(f(double(i) / kRate));
    return b;
}

/// Exponential glide from a to b over `time` seconds, then held at b.
inline double glide(double t, double a, double b, double time) {
    double u = std::clamp(t / time, 0.0, 1.0);
    return a * std::pow(b / a, u);
}

/// Adds `src` into `dst` at `offset`, scaled.
inline void mix(Buffer& dst, const Buffer& src, int offset, float gain = 1) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

inline double peak(const Buffer& b) {
    double p = 0;
    for (float s : b) p = std::max(p, double(std::abs(s)));
    return p;
}

inline double rms(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return b.empty() ? 0 : std::sqrt(sum / b.size());
}

inline double dbfs(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

/// Scales so that the highest peak sits at `peakDb` dBFS.
inline void normalize(Buffer& b, double peakDb) {
    double p = peak(b);
    if (p <= 0) return;
    double g = std::pow(10.0, peakDb / 20) / p;
    for (float& s : b) s = float(s * g);
}

/// Short fades at both ends so a sound starts and stops without a click.
inline void softEdges(Buffer& b, double fadeIn = 0.002, double fadeOut = 0.01) {
    int in = std::min<int>(samples(fadeIn), int(b.size())),
        out = std::min<int>(samples(fadeOut), int(b.size()));
    for (int i = 0; i < in; ++i) b[i] *= float(i) / in;
    for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / out;
}

[[noreturn]] inline void fail(const std::filesystem::path& path, const char* what) {
    std::fprintf(stderr, "%s: %s\n", path.string().c_str(), what);
    std::exit(1);
}

/// Writes interleaved float samples with libsndfile; `format` is a SF_FORMAT_* combination.
inline void writeSound(const std::filesystem::path& path, const Buffer& interleaved, int channels,
                       int format, double vorbisQuality = 0.4) {
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!f) fail(path, sf_strerror(nullptr));
    if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS)
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof(vorbisQuality));
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = sf_count_t(interleaved.size() / channels);
    if (sf_writef_float(f, interleaved.data(), frames) != frames) fail(path, sf_strerror(f));
    sf_close(f);
}

inline void writeWav(const std::filesystem::path& path, const Buffer& mono) {
    writeSound(path, mono, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

/// Writes a sound effect as the game's WAVs are: soft edges, peak at `peakDb` dBFS.
inline void writeEffect(const std::filesystem::path& path, Buffer b, double peakDb) {
    softEdges(b);
    normalize(b, peakDb);
    writeWav(path, b);
}

/// CRC of Ogg pages (polynomial 0x04c11db7, not reflected, starting at 0).
inline uint32_t oggCrc(const uint8_t* data, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(data[i]) << 24;
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

/// libsndfile picks a random Ogg stream serial number; replacing it with a fixed one (and
/// fixing each page's checksum) makes the file repeatable.
inline void fixOggSerial(const std::filesystem::path& path, uint32_t serial) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t pos = 0;
    while (pos + 27 <= d.size()) {
        if (d[pos] != 'O' || d[pos + 1] != 'g' || d[pos + 2] != 'g' || d[pos + 3] != 'S')
            fail(path, "not an Ogg page where one should start");
        int segments = d[pos + 26];
        size_t size = 27 + segments;
        for (int i = 0; i < segments; ++i) size += d[pos + 27 + i];
        if (pos + size > d.size()) fail(path, "truncated Ogg page");
        for (int i = 0; i < 4; ++i) {
            d[pos + 14 + i] = uint8_t(serial >> (8 * i));
            d[pos + 22 + i] = 0;
        }
        uint32_t crc = oggCrc(&d[pos], size);
        for (int i = 0; i < 4; ++i) d[pos + 22 + i] = uint8_t(crc >> (8 * i));
        pos += size;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
    if (!out) fail(path, "cannot rewrite");
}

inline void writeOggStereo(const std::filesystem::path& path, const Buffer& left,
                           const Buffer& right, uint32_t serial) {
    Buffer inter(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        inter[2 * i] = left[i];
        inter[2 * i + 1] = right[i];
    }
    writeSound(path, inter, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    fixOggSerial(path, serial);
}

}  // namespace synth
