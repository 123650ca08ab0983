// Deterministic compressible data: words from a small vocabulary, runs of one byte and stretches
// of noise, drawn from a linear congruential generator that starts at `state`.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> CompressibleSample(uint32_t size, uint32_t state)
{
    static const char* const words[] = { "basket", "rebound", "court", "dribble", "pass", "shot ", "clock", "  ",
        "\n", "foul", "guard", "center" };
    std::vector<uint8_t> out;
    out.reserve(size);
    uint32_t x = state;
    while (out.size() < size) {
        x = x * 1664525u + 1013904223u;
        const uint32_t pick = x >> 24;
        if (pick < 200) {
            const char* w = words[pick % 12];
            out.insert(out.end(), w, w + std::strlen(w));
        } else if (pick < 228) {
            out.insert(out.end(), 1 + (x >> 8) % 300, uint8_t(x >> 4));
        } else {
            for (uint32_t i = (x >> 10) % 64; i > 0; --i) {
                x = x * 1664525u + 1013904223u;
                out.push_back(uint8_t(x >> 23));
            }
        }
    }
    out.resize(size);
    return out;
}
