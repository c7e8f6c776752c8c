// Writes the demo's two sounds as 16-bit mono WAV files: a short plucked
// shot and a four-bar loop of soft chords.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Samples per second of both sounds. It also goes into the WAV header, so the two files share one
// format.
constexpr int RATE = 22050;

// Puts a 44-byte header before the samples. The size after "RIFF" leaves out the first 8 bytes,
// hence 36 + bytes. Integers go out in the host's byte order, and WAV expects little-endian.
bool writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        const float c = s > 1.f ? 1.f : (s < -1.f ? -1.f : s);
        // The clamp above bounds c to -1..1, so the result stays within 30000 and fits the 16-bit
        // cast.
        u16(uint16_t(int16_t(std::lround(c * 30000.f))));
    }
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const double pi = 3.14159265358979;

    std::vector<float> shot(size_t(RATE * 0.3));
    for (size_t i = 0; i < shot.size(); ++i) {
        const double t = double(i) / RATE;
        const double f = 660.0 - 500.0 * t;  // a falling twang
        // The phase is 660t - 500t², so the pitch heard falls twice as fast as f: near 0.3 s f is
        // 510, but the tone is about 360 Hz.
        shot[i] = float(0.6 * std::exp(-12.0 * t) * std::sin(2 * pi * f * t));
    }

    const double chords[4][3] = {{220.0, 277.2, 329.6}, {196.0, 246.9, 293.7}, {174.6, 220.0, 261.6},
                                 {196.0, 246.9, 293.7}};
    const double bar = 1.0;
    std::vector<float> music(size_t(RATE * bar * 4));
    for (size_t i = 0; i < music.size(); ++i) {
        const double t = double(i) / RATE;
        // The last sample lies just short of 4 s, so b ends at 3 and stays inside chords.
        const int b = int(t / bar);
        const double local = t - b * bar;
        // Each chord swells from silence over an eighth of a second, then decays to about 0.22 by
        // the bar's end.
        const double env = std::min(1.0, local * 8.0) * std::exp(-1.5 * local);
        double s = 0;
        for (double f : chords[b]) s += std::sin(2 * pi * f * t);
        music[i] = float(0.15 * env * s);
    }
    if (!writeWav(dir + "/demo_shot.wav", shot) || !writeWav(dir + "/demo_music.wav", music)) {
        std::fprintf(stderr, "demo_soundgen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
