#include "tools/scene/hashname.h"

#include <cstdint>
#include <stdexcept>

namespace {

constexpr int32_t kSuffix = 10;  // 40 free bits for 32 equations: always solvable in practice

NAME_HASH HashOf(const std::u16string& name) { return Hash_Wide(name.c_str()); }

}  // namespace

std::u16string HashName_Make(const std::u16string& prefix, NAME_HASH target)
{
    if (prefix.empty()) throw std::invalid_argument("a hashed name needs a prefix");
    for (char16_t c : prefix) {
        if (c >= u'a' && c <= u'z') throw std::invalid_argument("a hashed name's prefix holds a small letter");
    }
    // For a fixed length the CRC is affine in the message bits: the hash of the all-'0' suffix, and
    // what flipping each of the low four bits of each suffix character changes, span the answers.
    std::u16string name = prefix + std::u16string(kSuffix, u'0');
    const uint32_t base = HashOf(name);
    struct ROW {
        uint32_t delta;
        uint64_t bits;  // which suffix bits make up this row
    };
    ROW rows[kSuffix * 4];
    for (int32_t i = 0; i < kSuffix * 4; ++i) {
        std::u16string flipped = name;
        flipped[prefix.size() + static_cast<size_t>(i / 4)] = static_cast<char16_t>(u'0' | (1 << (i % 4)));
        rows[i] = {HashOf(flipped) ^ base, uint64_t{1} << i};
    }
    // Gaussian elimination over GF(2), one pivot per hash bit.
    ROW basis[32] = {};
    bool have[32] = {};
    for (ROW r : rows) {
        for (int32_t bit = 31; bit >= 0 && r.delta != 0; --bit) {
            if ((r.delta >> bit & 1u) == 0) continue;
            if (!have[bit]) {
                basis[bit] = r;
                have[bit] = true;
                r.delta = 0;
                break;
            }
            r.delta ^= basis[bit].delta;
            r.bits ^= basis[bit].bits;
        }
    }
    uint32_t want = target ^ base;
    uint64_t chosen = 0;
    for (int32_t bit = 31; bit >= 0; --bit) {
        if ((want >> bit & 1u) == 0) continue;
        if (!have[bit]) throw std::runtime_error("no suffix reaches this hash");
        want ^= basis[bit].delta;
        chosen ^= basis[bit].bits;
    }
    for (int32_t i = 0; i < kSuffix * 4; ++i) {
        if (chosen >> i & 1u) name[prefix.size() + static_cast<size_t>(i / 4)] ^= static_cast<char16_t>(1 << (i % 4));
    }
    return name;
}
