// Sounds: every clip is synthesised from oscillators, noise and envelopes
// (fixed seeds), then encoded as constant-bit-rate mp3 with no tags, so the
// bytes depend on nothing but this code and the encoder's version.
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "AssetGen.h"

namespace assetgen {

namespace {

// Samples per second, used both to turn seconds into sample indexes and as the encoder's input and
// output rate. The two uses must agree, or clips would play at the wrong pitch and length.
constexpr int RATE = 22050;
constexpr float PI = 3.14159265f;

using Samples = std::vector<float>;

// A linear rise from 0 to 1 over `attack`, then an exponential fall to about 0.37 of the peak
// after each further `decay` seconds. It never reaches zero by itself, so the callers multiply in
// a short fade at the end of the sound. An attack of 0 skips the division.
float env(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Equal temperament around 440 Hz: 12 gives 880, -12 gives 220, 3 gives about 523.
float noteHz(int semitonesFromA4) { return 440.f * std::pow(2.f, float(semitonesFromA4) / 12.f); }

// One mono clip being mixed. Calls to `tone` and `noise` add into the buffer, whose length is
// fixed at construction; sound that would run past the end is cut off. The generator is shared by
// the noise and by callers that draw from `rng`, so the order of those calls is part of the
// result.
struct Synth {
    Samples s;
    Rng rng{1};
    explicit Synth(float seconds, uint32_t seed) : s(size_t(seconds * RATE), 0.f), rng(seed) {}
    float seconds() const { return float(s.size()) / RATE; }

    // A tone gliding from f0 to f1; shape 0 sine, 1 square-ish, 2 saw.
    void tone(float start, float length, float f0, float f1, float gain, float attack, float decay, int shape = 0) {
        // Phase is summed in cycles, sample by sample, because the frequency changes as it goes.
        // Computing it as frequency times time would bend the glide away from its target pitch.
        double phase = 0;
        const size_t a = size_t(start * RATE), n = size_t(length * RATE);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = float(i) / RATE, k = t / length;
            // The glide is geometric, so equal times cover equal musical intervals: 300 to 900 Hz
            // passes about 520 halfway, not 600. Both frequencies must be above zero.
            const float f = f0 * std::pow(f1 / f0, k);
            phase += double(f) / RATE;
            const float p = float(phase - std::floor(phase));
            float v = shape == 0 ? std::sin(2 * PI * p)
                                 : (shape == 1 ? std::tanh(4 * std::sin(2 * PI * p)) * 0.6f : (2 * p - 1) * 0.7f);
            // The last factor falls from 1 to 0 over the final 5 ms (1/200 s), since the envelope
            // is still above zero there and a sudden stop would click.
            s[a + i] += v * gain * env(t, attack, decay) * std::min(1.f, (length - t) * 200.f);
        }
    }
    // Filtered noise: `bright` 0..1 sets a one-pole low-pass.
    void noise(float start, float length, float gain, float attack, float decay, float bright, float sweep = 0) {
        float lp = 0;
        const size_t a = size_t(start * RATE), n = size_t(length * RATE);
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = float(i) / RATE;
            // The filter coefficient moves from `bright` to `bright + sweep` over the sound;
            // higher lets more treble through. The clamp keeps the filter moving at the low end
            // and stable at the high end.
            const float k = std::min(0.99f, std::max(0.01f, bright + sweep * t / length));
            // One random draw per sample written, so changing the length of a noise shifts the
            // random values of whatever is drawn after it in the same clip.
            lp += k * (rng.range(-1, 1) - lp);
            s[a + i] += lp * gain * env(t, attack, decay) * std::min(1.f, (length - t) * 200.f);
        }
    }
    // Scales the loudest sample to `peak`, which makes the gains passed earlier matter only
    // relative to each other within a clip. The tiny starting maximum avoids dividing by zero on a
    // silent buffer.
    void normalise(float peak) {
        float m = 1e-6f;
        for (float v : s) m = std::max(m, std::fabs(v));
        for (float& v : s) v = v / m * peak;
    }
};

// Picks a recipe by looking for substrings in the file name; the first match wins, so the order of
// the tests matters. `monster_dead` is caught by the impact sounds before `_dead` is tried, and
// `wall_behit` goes there through `hit`. The seed is the name's hash, so renaming a clip changes
// how it sounds.
Samples effect(const std::string& name) {
    const uint32_t seed = hashName(name.c_str());
    auto is = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (is("button") || is("turntable_1") || is("turntable_2") || is("turntable_3") || is("turntable_4")) {
        Synth x(0.18f, seed);
        // The hash chooses one of seven pitches, 600 to 1140 Hz in steps of 90, so that buttons
        // sharing this recipe can differ.
        const float f = 600.f + float(seed % 7) * 90.f;
        x.tone(0, 0.15f, f, f * 1.2f, 0.8f, 0.003f, 0.04f);
        // Buying and upgrading add a second chirp a fifth higher, 60 ms after the first.
        if (is("buy") || is("upgrade")) x.tone(0.06f, 0.12f, f * 1.5f, f * 1.5f, 0.6f, 0.003f, 0.05f);
        x.noise(0, 0.02f, 0.3f, 0.001f, 0.01f, 0.6f);
        x.normalise(0.8f);
        return x.s;
    }
    if (is("turntable_start") || is("turntable_stop")) {
        Synth x(0.6f, seed);
        const bool up = is("start");
        x.tone(0, 0.55f, up ? 300.f : 900.f, up ? 900.f : 300.f, 0.7f, 0.01f, 0.4f, 1);
        x.normalise(0.8f);
        return x.s;
    }
    if (is("arrow_shot")) {
        Synth x(0.45f, seed);
        x.noise(0, 0.4f, 0.9f, 0.01f, 0.15f, 0.1f, 0.6f);
        x.tone(0, 0.12f, 220, 160, 0.5f, 0.002f, 0.05f, 2);
        x.normalise(0.85f);
        return x.s;
    }
    if (is("turret_shoot")) {
        Synth x(0.35f, seed);
        // Reads the level from the last character, so a name matching this branch must end in a
        // digit. `turret_shoot_1` gives 660, heard as a fall from 1320 to 330 Hz.
        const float f = 500.f + float(name.back() - '0') * 160.f;
        x.tone(0, 0.3f, f * 2, f * 0.5f, 0.7f, 0.002f, 0.08f, 1);
        x.noise(0, 0.1f, 0.4f, 0.001f, 0.03f, 0.5f);
        x.normalise(0.8f);
        return x.s;
    }
    if (is("hit") || is("behit") || is("monster_dead") || is("chomper_shoot")) {
        Synth x(0.35f, seed);
        x.tone(0, 0.3f, 160, 60, 0.9f, 0.002f, 0.07f);
        x.noise(0, 0.2f, 0.6f, 0.001f, 0.05f, 0.3f);
        if (is("chomper")) x.tone(0, 0.12f, 300, 700, 0.6f, 0.002f, 0.05f);
        x.normalise(0.85f);
        return x.s;
    }
    if (is("wall_broken") || is("stone") || is("stonefall")) {
        Synth x(0.9f, seed);
        // Five overlapping bursts, about 0.12 s apart and each quieter than the one before, with
        // up to 50 ms of random delay. The last can start at 0.53 s and would end at 1.03 s, so
        // the 0.9 s buffer cuts its tail.
        for (int k = 0; k < 5; ++k)
            x.noise(0.12f * float(k) + x.rng.range(0, 0.05f), 0.5f, 0.8f - 0.1f * float(k), 0.003f, 0.12f, 0.15f);
        x.tone(0, 0.6f, 90, 45, 0.8f, 0.005f, 0.25f);
        x.normalise(0.9f);
        return x.s;
    }
    if (is("warning")) {
        Synth x(1.2f, seed);
        // Four beeps alternating 880 and 660 Hz. Each lasts 0.28 s of a 0.3 s step, which leaves a
        // short gap between them.
        for (int k = 0; k < 4; ++k) x.tone(0.3f * float(k), 0.28f, k % 2 ? 660.f : 880.f, k % 2 ? 660.f : 880.f, 0.6f, 0.01f, 1.f, 1);
        x.normalise(0.75f);
        return x.s;
    }
    if (is("lightning")) {
        Synth x(1.0f, seed);
        x.noise(0, 0.25f, 1.f, 0.001f, 0.06f, 0.8f);
        // A long, dull rumble that starts under the bright crack above and outlasts it.
        x.noise(0.05f, 0.9f, 0.7f, 0.05f, 0.35f, 0.05f);
        x.normalise(0.9f);
        return x.s;
    }
    if (is("ice") || is("seal")) {
        Synth x(0.8f, seed);
        for (int k = 0; k < 6; ++k) {
            // Each ping takes its pitch, 1800 to 3400 Hz, from the clip's generator before the
            // noise below uses it, so changing the number of pings also changes that noise.
            const float f = 1800.f + x.rng.range(0, 1600);
            x.tone(0.05f * float(k), 0.5f, f, f * 1.02f, 0.35f, 0.002f, 0.12f);
        }
        x.noise(0, 0.3f, 0.4f, 0.001f, 0.08f, 0.7f);
        x.normalise(0.8f);
        return x.s;
    }
    if (is("fire") || is("acidrain")) {
        Synth x(1.0f, seed);
        x.noise(0, 1.0f, 0.7f, 0.05f, 0.5f, is("acid") ? 0.6f : 0.2f);
        // Short crackles at random times over the steady bed. The latest start is 0.9 s, so each
        // 30 ms crackle fits in the one-second clip.
        for (int k = 0; k < 14; ++k) x.noise(x.rng.range(0, 0.9f), 0.03f, 0.6f, 0.001f, 0.008f, 0.9f);
        x.normalise(0.85f);
        return x.s;
    }
    if (is("tornado") || is("silence")) {
        Synth x(1.2f, seed);
        // The sweep opens the filter from 0.05 to 0.35 for the tornado, and closes it from 0.05 to
        // 0.01 for the silence.
        x.noise(0, 1.2f, 0.9f, 0.2f, 0.6f, 0.05f, is("tornado") ? 0.3f : -0.04f);
        x.normalise(0.8f);
        return x.s;
    }
    if (is("_dead")) {
        Synth x(1.4f, seed);
        x.tone(0, 1.3f, 220.f + float(seed % 5) * 20.f, 55, 0.8f, 0.02f, 0.6f, 2);
        x.noise(0, 1.0f, 0.5f, 0.01f, 0.4f, 0.1f);
        x.normalise(0.9f);
        return x.s;
    }
    // Magic and rewards: rising arpeggios of a major chord.
    Synth x(0.9f, seed);
    // The hash shifts the chord by -2 to 2 semitones. With a root of 0 the first three notes are
    // about 523, 659 and 784 Hz.
    const int root = int(seed % 5) - 2;
    const int steps[] = {0, 4, 7, 12, 16};
    // `count` must not exceed the five entries of `steps`. With five notes the last one ends at
    // 0.86 s, just inside the buffer.
    const int count = is("level_up") || is("qf_logo") ? 5 : 3;
    for (int k = 0; k < count; ++k)
        x.tone(0.09f * float(k), 0.5f, noteHz(root + steps[k] + 3), noteHz(root + steps[k] + 3), 0.5f, 0.005f, 0.18f);
    if (is("skill")) x.noise(0, 0.4f, 0.4f, 0.01f, 0.15f, 0.4f, 0.4f);
    x.normalise(0.8f);
    return x.s;
}

// Music: bars of a chord progression with a bass, a pad and a melody drawn
// from the chord; a whole number of bars, so the loop closes.
Samples music(const std::string& name) {
    struct Tune {
        float bpm;
        int bars;
        int key;     // semitones from A
        bool minor;
    };
    // The default tune serves a name that none of the tests below match, which among the names
    // `isMusic` accepts is `game_bgm`.
    Tune tune{112, 8, -9, true};
    if (name == "cover_bgm") tune = {96, 8, -2, false};
    if (name == "boss") tune = {140, 8, -11, true};
    if (name == "gameover_bgm") tune = {70, 4, -12, true};
    if (name == "stagecomplete_bgm") tune = {120, 4, -5, false};
    // Four beats to a bar. At 96 bpm a beat is 0.625 s and a bar 2.5 s, so the eight bars of
    // `cover_bgm` last 20 s.
    const float beat = 60.f / tune.bpm, bar = 4 * beat;
    Synth x(bar * float(tune.bars), hashName(name.c_str()));
    // Chord roots in semitones above the key, one per bar. They repeat after four bars, so a bar
    // count that is a multiple of four ends on the last chord before the loop restarts.
    const int minorProg[] = {0, 8, 3, 10}, majorProg[] = {0, 5, 7, 5};
    const int* prog = tune.minor ? minorProg : majorProg;
    // The third follows the tune, not the chord: all chords of a minor tune are built as 0, 3, 7
    // and those of a major one as 0, 4, 7.
    const int third = tune.minor ? 3 : 4;
    for (int b = 0; b < tune.bars; ++b) {
        const int chord = tune.key + prog[b % 4];
        const float t0 = float(b) * bar;
        for (int q = 0; q < 4; ++q)
            x.tone(t0 + float(q) * beat, beat * 0.95f, noteHz(chord - 24), noteHz(chord - 24), 0.35f, 0.01f, beat * 0.6f, 2);
        for (int n : {0, third, 7}) x.tone(t0, bar * 0.98f, noteHz(chord - 12 + n), noteHz(chord - 12 + n), 0.08f, 0.2f, bar, 0);
        for (int e = 0; e < 8; ++e) {
            const int pick[] = {0, 7, 12, third + 12, 7, 12, 0, third};
            // About one eighth note in four becomes a rest. The draw comes from the generator that
            // also feeds the drum noise below, so adding or removing a draw here changes the rest
            // of the tune.
            if ((x.rng.next() % 4) == 0) continue;
            // Adding the bar number starts the pattern one step later in each bar: bar 0 opens on
            // the root, bar 1 on the fifth.
            const int n = chord + pick[(e + b) % 8];
            x.tone(t0 + float(e) * beat / 2, beat * 0.45f, noteHz(n), noteHz(n), 0.18f, 0.005f, beat * 0.3f, 1);
        }
        // Beats one and three get a dull, louder thump, beats two and four a bright, softer tick.
        for (int q = 0; q < 4; ++q) x.noise(t0 + float(q) * beat, 0.08f, q % 2 ? 0.12f : 0.2f, 0.001f, 0.03f, q % 2 ? 0.8f : 0.1f);
    }
    x.normalise(0.7f);
    return x.s;
}

// Settings go in first, `lame_init_params` fixes them, then the samples are encoded in one call
// and flushed. If the settings are refused the result is empty. The encoder is closed on both ways
// out.
std::vector<uint8_t> encodeMp3(const Samples& samples, int kbps) {
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, RATE);
    lame_set_out_samplerate(gf, RATE);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 5);
    // No tags: no encoder version, no Xing/info frame, nothing but audio.
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    std::vector<uint8_t> out;
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    // Full scale maps to 32000, a little below the 16-bit limit, and the clamp keeps a sample
    // outside -1..1 from overflowing. A peak of 0.9 becomes 28800.
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::max(-1.f, std::min(1.f, samples[i])) * 32000.f));
    // Room for the largest output LAME can produce from this many samples; 3969 samples get 12161
    // bytes. The flush reuses the buffer, which works because the first part has already been
    // copied out.
    std::vector<unsigned char> buf(size_t(1.25 * double(pcm.size())) + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), buf.data(), int(buf.size()));
    if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    // The encoder holds back samples until it has a whole frame; without the flush the end of the
    // clip would be missing.
    n = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (n > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    lame_close(gf);
    return out;
}

// The list is built once, on first use, and shared by reference afterwards. The base name alone
// selects the sound, so a new entry needs a name that reaches the intended branch of `effect`, or
// one added to `isMusic`.
const std::vector<std::string>& soundPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const char* n : {"button_press", "button_next", "button_fight", "button_equip", "button_buy", "button_back"})
            p.push_back(std::string("sound/ui/") + n + ".mp3");
        for (const char* n : {"turret_shoot_1", "turret_shoot_2", "turret_shoot_3", "turret_shoot_4", "turret_hit_2", "turret_hit_4"})
            p.push_back(std::string("sound/turret/") + n + ".mp3");
        for (const char* n : {"turntable_1", "turntable_2", "turntable_3", "turntable_4", "turntable_start", "turntable_stop"})
            p.push_back(std::string("sound/turntable/") + n + ".mp3");
        for (const char* n : {"tornado", "stonefall", "stone_wall", "stone_pick", "icecube_launch", "icecube_boom", "icearrow_boom",
                              "ice_pick", "firewall", "firepike", "firearrow_rain", "acidrain"})
            p.push_back(std::string("sound/skill/") + n + ".mp3");
        for (const char* n : {"nightghost_dead", "fierydragon_dead", "chomper_shoot", "beamon_dead", "barbarian_dead"})
            p.push_back(std::string("sound/monster/") + n + ".mp3");
        for (const char* n : {"warning", "wall_broken", "wall_behit", "stagecomplete_bgm", "skill_shoot", "skill_launch", "silence", "seal",
                              "monster_dead", "mana_recover", "magic_ready", "lightning_1", "level_up", "gameover_bgm", "game_bgm",
                              "exp_count", "qf_logo", "cover_bgm", "button_upgrade", "button_click", "boss", "behit", "arrow_shot_long"})
            p.push_back(std::string("sound/") + n + ".mp3");
        return p;
    }();
    return paths;
}

// Compares whole names, because `boss` has no suffix that marks it as music. A tune left out here
// would be made by `effect` instead.
bool isMusic(const std::string& name) {
    return name == "game_bgm" || name == "gameover_bgm" || name == "stagecomplete_bgm" || name == "cover_bgm" || name == "boss";
}

}  // namespace

void soundJobs(std::vector<Job>& jobs) {
    for (const std::string& path : soundPaths()) {
        // Takes the text between the last slash and the four-character extension. In
        // `sound/ui/button_press.mp3` the slash is at 8 and the size is 25, so 12 characters are
        // taken from position 9.
        const std::string name = path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5);
        // The job runs after this loop has ended, so it holds its own copies of the path and the
        // name.
        jobs.push_back({"sound " + name, [path, name](Pack& pack) {
                            pack.write(path, isMusic(name) ? encodeMp3(music(name), 64) : encodeMp3(effect(name), 48));
                        }});
    }
}

}  // namespace assetgen
