/*
 * Turns bytes into groups of eight tokens led by a flag byte, and measures how closely such a
 * stream can share memory with its own output. Compress_EncodeToVector walks the input once:
 * MATCHER proposes an earlier copy, and TOKEN_WRITER stores a literal byte or a two-byte
 * reference. The other encoding calls wrap that function. MATCHER's chains only grow forwards, so
 * positions must be searched in ascending order. TOKEN_WRITER needs Finish after the last token,
 * and the header is filled in after that.
 */
#include "tools/compress/encoder.h"

#include "file/compress.h"

#include <cstring>

namespace {

constexpr uint32_t HASH_BITS = 16;
// Caps the candidates visited per search, those skipped as too near included, so that long runs of
// equal bytes do not make encoding quadratic.
constexpr int32_t CHAIN_DEPTH = 64;
// Matches at least this long are taken without looking one byte further.
constexpr uint32_t LAZY_LIMIT = 32;

void PutBig32(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value >> 24);
    p[1] = uint8_t(value >> 16);
    p[2] = uint8_t(value >> 8);
    p[3] = uint8_t(value);
}

// Reads three bytes, so InsertUpTo and Find first check that three remain. Different triples may
// share a slot, which is why Find still compares the bytes.
uint32_t Hash3(const uint8_t* p)
{
    const uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    return (v * 2654435761u) >> (32 - HASH_BITS);
}

// head holds the latest position for a hash and previous links it to the one before; -1 ends a
// chain.
struct MATCHER {
    const uint8_t* data;
    uint32_t size;
    uint32_t longestDistance;
    uint32_t longestMatch;
    std::vector<int32_t> head;
    std::vector<int32_t> previous;
    uint32_t inserted;  // positions below this are in the chains

    void InsertUpTo(uint32_t end)
    {
        for (; inserted < end; ++inserted) {
            // The last two positions cannot start a three-byte match and are left out, though the
            // counter still passes them.
            if (inserted + 3 <= size) {
                int32_t& slot = head[Hash3(data + inserted)];
                previous[inserted] = slot;
                slot = int32_t(inserted);
            }
        }
    }

    // Longest match for `position` within the method's reach; length 0 when none of 3 bytes or more.
    uint32_t Find(uint32_t position, uint32_t* distance)
    {
        const uint32_t limit = size - position < longestMatch ? size - position : longestMatch;
        if (limit < 3) {
            return 0;
        }
        // Inserting only positions below this one keeps it from matching itself at distance 0.
        InsertUpTo(position);
        uint32_t best = 0;
        int32_t candidate = head[Hash3(data + position)];
        for (int32_t depth = CHAIN_DEPTH; candidate >= 0 && depth > 0; --depth, candidate = previous[candidate]) {
            const uint32_t d = position - uint32_t(candidate);
            // Chains run towards older positions, so once one is too far the rest are too.
            if (d > longestDistance) {
                break;
            }
            if (d < COMPRESSED_DISTANCE_MIN) {
                continue;
            }
            const uint8_t* a = data + position;
            const uint8_t* b = data + candidate;
            // A longer match must also agree at index best, so one comparison drops most losers.
            // best is still below limit here, which keeps the read inside the input.
            if (b[best] != a[best]) {
                continue;
            }
            uint32_t n = 0;
            // The runs may overlap: at distance 4, a match of 10 repeats the last four bytes two
            // and a half times.
            while (n < limit && a[n] == b[n]) {
                ++n;
            }
            if (n > best) {
                best = n;
                *distance = d;
                if (n == limit) {
                    break;
                }
            }
        }
        return best >= 3 ? best : 0;
    }
};

// Starting at 8 tokens counts as a full group, so the first token opens a new one and empty input
// opens none. flagAt is an index because growing the vector can move its storage.
struct TOKEN_WRITER {
    std::vector<uint8_t>& out;
    uint32_t method;
    size_t flagAt = 0;
    uint32_t tokens = 8;

    void Begin()
    {
        if (tokens == 8) {
            flagAt = out.size();
            out.push_back(0);
            tokens = 0;
        }
    }
    void Literal(uint8_t value)
    {
        Begin();
        out.push_back(value);
        ++tokens;
    }
    void Reference(uint32_t distance, uint32_t length)
    {
        Begin();
        out[flagAt] = uint8_t(out[flagAt] | (1u << tokens));
        // The distance takes the low `method` bits and the length less 3 the bits above. With
        // method 12, distance 20 and length 5 give (2 << 12) | 20 = 0x2014, stored as 20 14.
        const uint32_t word = ((length - 3) << method) | distance;
        out.push_back(uint8_t(word >> 8));
        out.push_back(uint8_t(word));
        ++tokens;
    }
    // The decoder always reads whole groups.
    void Finish()
    {
        while (tokens > 0 && tokens < 8) {
            Literal(0);
        }
    }
};

bool IsMethod(uint32_t method)
{
    return method >= COMPRESSED_METHOD_FIRST && method <= COMPRESSED_METHOD_LAST;
}

}  // namespace

// The worst case is all literals: one flag byte per eight, rounded up, and at most seven padding
// bytes. For 9 bytes that is 9 + 2 + 7 = 18 after the header, within the 19 allowed.
uint32_t Compress_GetBound(uint32_t size)
{
    return COMPRESSED_HEADER_SIZE + size + (size + 7) / 8 + 8;
}

std::vector<uint8_t> Compress_EncodeToVector(const void* source, uint32_t size, uint32_t method)
{
    std::vector<uint8_t> out;
    if (!IsMethod(method)) {
        return out;
    }
    const uint8_t* const data = static_cast<const uint8_t*>(source);
    out.reserve(Compress_GetBound(size));
    out.resize(COMPRESSED_HEADER_SIZE);

    TOKEN_WRITER writer { out, method };
    const uint32_t longestDistance = Decompress_GetLongestDistance(method);
    if (longestDistance < COMPRESSED_DISTANCE_MIN) {
        for (uint32_t i = 0; i < size; ++i) {
            writer.Literal(data[i]);
        }
    } else {
        MATCHER matcher { data, size, longestDistance, Decompress_GetLongestMatch(method),
            std::vector<int32_t>(size_t(1) << HASH_BITS, -1), std::vector<int32_t>(size), 0 };
        uint32_t position = 0;
        while (position < size) {
            uint32_t distance = 0;
            const uint32_t length = matcher.Find(position, &distance);
            if (length == 0) {
                writer.Literal(data[position++]);
                continue;
            }
            if (length < LAZY_LIMIT && position + 1 < size) {
                uint32_t nextDistance = 0;
                // Waiting costs a literal, so the next match must be at least two bytes longer:
                // after a 3, a 4 is ignored but a 5 is taken.
                if (matcher.Find(position + 1, &nextDistance) > length + 1) {
                    writer.Literal(data[position++]);
                    continue;
                }
            }
            writer.Reference(distance, length);
            position += length;
        }
    }
    writer.Finish();

    // Fetched after the last push_back, since growth would invalidate an earlier pointer.
    uint8_t* header = out.data();
    PutBig32(header + 0, COMPRESSED_MAGIC);
    PutBig32(header + 4, size);
    PutBig32(header + 8, uint32_t(out.size()));
    PutBig32(header + 12, 0);
    PutBig32(header + 16, method);
    return out;
}

uint32_t Compress_Encode(const void* source, uint32_t size, uint32_t method, void* destination, uint32_t capacity)
{
    const std::vector<uint8_t> encoded = Compress_EncodeToVector(source, size, method);
    // Even empty input yields a header, so an empty vector can only mean a bad method.
    if (encoded.empty() || encoded.size() > capacity) {
        return 0;
    }
    std::memcpy(destination, encoded.data(), encoded.size());
    return uint32_t(encoded.size());
}

std::vector<uint8_t> Compress_EncodeSmallest(const void* source, uint32_t size, uint32_t* method)
{
    std::vector<uint8_t> best;
    uint32_t bestMethod = 0;
    for (uint32_t m = COMPRESSED_METHOD_FIRST; m <= COMPRESSED_METHOD_LAST; ++m) {
        std::vector<uint8_t> encoded = Compress_EncodeToVector(source, size, m);
        // The strict comparison keeps the lowest method on a tie.
        if (best.empty() || encoded.size() < best.size()) {
            best.swap(encoded);
            bestMethod = m;
        }
    }
    if (method) {
        *method = bestMethod;
    }
    return best;
}

bool Compress_GetInPlaceSlack(const void* encoded, uint32_t encodedSize, uint32_t* slack)
{
    const uint8_t* const data = static_cast<const uint8_t*>(encoded);
    if (encodedSize < COMPRESSED_HEADER_SIZE || !Decompress_IsCompressed(data) || !IsMethod(Decompress_GetMethod(data))) {
        return false;
    }
    const uint32_t method = Decompress_GetMethod(data);
    const uint32_t decoded = Decompress_GetDecodedSize(data);
    // The decoder writes a token's output only after reading the token, and never past the decoded size:
    // the data's start must lie at least (output end - input read) past the block's start for every token.
    int64_t lead = 0;
    uint32_t read = COMPRESSED_HEADER_SIZE;
    uint32_t written = 0;
    while (written < decoded) {
        // A group takes its flag byte, eight token bytes and one more per reference: flags 0x05
        // need 11. Checking the whole group here lets the loop below read without further tests.
        if (read >= encodedSize || encodedSize - read < 9 + uint32_t(__builtin_popcount(data[read]))) {
            return false;
        }
        uint32_t flags = data[read++];
        for (uint32_t k = 0; k < 8; ++k, flags >>= 1) {
            uint32_t length = 1;
            if (flags & 1) {
                const uint32_t word = (uint32_t(data[read]) << 8) | data[read + 1];
                read += 2;
                length = (word >> method) + 3;
            } else {
                read += 1;
            }
            // Padding tokens past the decoded size still consume input but write nothing.
            if (written < decoded) {
                written += length < decoded - written ? length : decoded - written;
                if (int64_t(written) - int64_t(read) > lead) {
                    lead = int64_t(written) - int64_t(read);
                }
            }
        }
    }
    // The data starts at decoded + slack - encodedSize, which must not be below lead. Decoded 100,
    // encoded 60 and lead 45 need a slack of 5.
    const int64_t need = lead + int64_t(encodedSize) - int64_t(decoded);
    *slack = need > 0 ? uint32_t(need) : 0;
    return true;
}
