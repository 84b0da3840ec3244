#pragma once
// Measures how far apart two of the game's sounds are to the ear: each sound becomes a coarse
// spectrogram (46 ms frames, bands a sixth of an octave wide, levels in dB with a floor), and
// the distance of two sounds is the root mean square of their level difference over the cells
// where either of them sounds. Also reads the WAV files the generator writes (mono PCM, 8 or
// 16 bits) and the samples at a loop's ends.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct PcmSound {
    int rate = 0;
    int bits = 0;
    std::vector<int> raw;       // the stored samples, 8-bit ones still offset by 128
    std::vector<float> samples; // -1..1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
    // The stored value of silence: 128 for 8-bit files, 0 for 16-bit ones.
    int zero() const { return bits == 8 ? 128 : 0; }
};

inline std::optional<PcmSound> readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                          static_cast<unsigned char>(b[at + 1]) << 8);
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    PcmSound s;
    int channels = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            channels = u16(body + 2);
            s.rate = static_cast<int>(u32(body + 4));
            s.bits = u16(body + 14);
        } else if (id == "data") {
            if (channels != 1 || (s.bits != 8 && s.bits != 16)) return std::nullopt;
            const std::size_t width = static_cast<std::size_t>(s.bits / 8);
            for (std::size_t i = 0; i + width <= size; i += width) {
                int v = s.bits == 8 ? static_cast<unsigned char>(b[body + i])
                                    : static_cast<std::int16_t>(u16(body + i));
                s.raw.push_back(v);
                s.samples.push_back(s.bits == 8 ? (v - 128) / 128.0f : v / 32768.0f);
            }
            return s;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Level in dB of each band of each frame, from the first `maxSeconds` of the sound.
struct Spectrogram {
    static constexpr int kFrame = 512;
    static constexpr int kHop = 256;
    static constexpr double kFloorDb = -60.0;
    std::vector<std::vector<double>> frames;
};

inline void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * M_PI / static_cast<double>(len);
        const std::complex<double> w(std::cos(ang), std::sin(ang));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Band edges in FFT bins: one bin per band while a bin is wider than a sixth of an octave,
// then sixth-octave bands, from about 40 Hz to 5 kHz at 11025 Hz.
inline const std::vector<int>& bandEdges() {
    static const std::vector<int> edges = [] {
        std::vector<int> e{2};
        while (e.back() < 232) e.push_back(std::max(e.back() + 1, static_cast<int>(std::ceil(e.back() * 1.1225))));
        return e;
    }();
    return edges;
}

inline Spectrogram spectrogramOf(const PcmSound& s, double maxSeconds) {
    Spectrogram out;
    const auto& edges = bandEdges();
    const std::size_t n = std::min(s.samples.size(), static_cast<std::size_t>(maxSeconds * s.rate));
    std::vector<double> window(Spectrogram::kFrame);
    double windowPower = 0;
    for (int i = 0; i < Spectrogram::kFrame; ++i) {
        window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / Spectrogram::kFrame);
        windowPower += window[static_cast<std::size_t>(i)];
    }
    // A full-scale sine reads 0 dB in the band it falls in.
    const double reference = windowPower * windowPower / 4;
    std::vector<std::complex<double>> buf(Spectrogram::kFrame);
    for (std::size_t at = 0; at < n; at += Spectrogram::kHop) {
        for (std::size_t i = 0; i < buf.size(); ++i)
            buf[i] = at + i < n ? s.samples[at + i] * window[i] : 0.0;
        fft(buf);
        std::vector<double> bands;
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
            double p = 0;
            for (int bin = edges[k]; bin < edges[k + 1]; ++bin) p += std::norm(buf[static_cast<std::size_t>(bin)]);
            bands.push_back(std::max(Spectrogram::kFloorDb, 10 * std::log10(p / reference + 1e-12)));
        }
        out.frames.push_back(std::move(bands));
    }
    return out;
}

inline double distanceDb(const Spectrogram& a, const Spectrogram& b) {
    const std::size_t frames = std::max(a.frames.size(), b.frames.size());
    const std::size_t bands = bandEdges().size() - 1;
    double sum = 0;
    std::size_t cells = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t k = 0; k < bands; ++k) {
            const double x = f < a.frames.size() ? a.frames[f][k] : Spectrogram::kFloorDb;
            const double y = f < b.frames.size() ? b.frames[f][k] : Spectrogram::kFloorDb;
            if (x <= Spectrogram::kFloorDb && y <= Spectrogram::kFloorDb) continue;
            sum += (x - y) * (x - y);
            ++cells;
        }
    }
    return cells ? std::sqrt(sum / static_cast<double>(cells)) : 0.0;
}

} // namespace testing_support
