#pragma once
// The game's pseudo-random generator: a 48-bit linear congruential generator
// that produces, from the same seed, exactly the numbers of the Java
// platform's generator. Recorded battles are replayed from their seed, so
// every operation here must stay bit-exact with it.
#include <cstdint>

class Random {
public:
    explicit Random(long long seed = 0);

    void setSeed(long long seed);
    // The next `bits` (1 to 32) high bits of the advanced state.
    int next(int bits);

    int nextInt();
    // Uniform in [0, n). n == 0 answers 0 but still draws once, like n == 1;
    // a negative n is refused: 0, no draw, a log line.
    int nextInt(int n);
    long long nextLong();
    bool nextBoolean();
    float nextFloat();
    double nextDouble();
    // Four bytes per draw, lowest first; a final partial group takes the low
    // bytes of one more draw.
    void nextBytes(signed char* buffer, unsigned length);

    // The raw 48-bit state, for tests and diagnostics.
    uint64_t getState() const { return _seed; }

    static constexpr uint64_t MULTIPLIER = 0x5DEECE66DULL;
    static constexpr uint64_t ADDEND = 0xBULL;
    static constexpr uint64_t MASK = (1ULL << 48) - 1;

private:
    uint64_t _seed = 0;
};
