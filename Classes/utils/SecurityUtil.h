#pragma once
// Masking of values that matter to play while they sit in memory. The key is
// drawn once per run (at start-up, before anything is masked); files and
// messages always carry the real values.

class SecurityUtil {
public:
    // value XOR the key: the same call masks and unmasks.
    static int doXor(int value) { return value ^ _xorKey; }

    static int _xorKey;
};
