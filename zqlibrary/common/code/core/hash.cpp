/*
 * Computes the reflected CRC-32 of raw bytes and of narrow or wide text, optionally folding ASCII
 * letters to one case first. The text forms stop at the terminator or the limit, whichever comes
 * first, and pass their bytes through the same lookup tables, which are built at compile time. A
 * finished hash is the inverted CRC state, so the Append and Continue forms invert an earlier hash
 * to resume from it. The incremental Crc32 calls keep the state uninverted between them and need
 * Crc32_Reset first and Crc32_Final last.
 */
#include "core/hash.h"

#include <cstring>

namespace {

// Tables for the reflected CRC-32: table 0 is the classic one (0x00000000, 0x77073096, ...);
// tables 1..15 let the byte CRC fold sixteen bytes per step, one look-up per byte still.
struct CrcTables {
  uint32_t t[16][256];
};

constexpr CrcTables MakeCrcTables()
{
  CrcTables tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch. For i = 128, seven shifts bring c to 1 and the eighth step leaves
    // 0xEDB88320.
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    tables.t[0][i] = c;
  }
  // Entry t[k][i] is the effect of byte i followed by k zero bytes. Table k is derived from table
  // k - 1, so k must rise from 1 after table 0 is complete.
  for (uint32_t i = 0; i < 256; ++i)
    for (int k = 1; k < 16; ++k)
      tables.t[k][i] = (tables.t[k - 1][i] >> 8) ^ tables.t[0][tables.t[k - 1][i] & 0xFF];
  return tables;
}

constexpr CrcTables kCrc = MakeCrcTables();
static_assert(kCrc.t[0][1] == 0x77073096u && kCrc.t[0][2] == 0xEE0E612Cu && kCrc.t[0][3] == 0x990951BAu);

inline uint32_t Feed(uint32_t state, uint32_t byte)
{
  return (state >> 8) ^ kCrc.t[0][(state ^ byte) & 0xFF];
}

uint32_t FeedBytes(uint32_t state, const uint8_t* p, uint32_t n)
{
  // Single bytes until p is four-byte aligned. Where the text starts changes only the route taken,
  // not the result.
  while (n != 0 && (reinterpret_cast<uintptr_t>(p) & 3) != 0) {
    state = Feed(state, *p++);
    --n;
  }
  while (n >= 16) {
    uint32_t w[4];
    std::memcpy(w, p, 16);
    // The state affects only the next four bytes, so it is folded into the first word. The first
    // of the sixteen bytes has fifteen after it and uses table 15, the last uses table 0. Taking
    // the first byte from the low bits of w[0] relies on little-endian words.
    w[0] ^= state;
    state = kCrc.t[15][w[0] & 0xFF] ^ kCrc.t[14][(w[0] >> 8) & 0xFF] ^ kCrc.t[13][(w[0] >> 16) & 0xFF] ^
            kCrc.t[12][w[0] >> 24] ^ kCrc.t[11][w[1] & 0xFF] ^ kCrc.t[10][(w[1] >> 8) & 0xFF] ^
            kCrc.t[9][(w[1] >> 16) & 0xFF] ^ kCrc.t[8][w[1] >> 24] ^ kCrc.t[7][w[2] & 0xFF] ^
            kCrc.t[6][(w[2] >> 8) & 0xFF] ^ kCrc.t[5][(w[2] >> 16) & 0xFF] ^ kCrc.t[4][w[2] >> 24] ^
            kCrc.t[3][w[3] & 0xFF] ^ kCrc.t[2][(w[3] >> 8) & 0xFF] ^ kCrc.t[1][(w[3] >> 16) & 0xFF] ^
            kCrc.t[0][w[3] >> 24];
    p += 16;
    n -= 16;
  }
  while (n != 0) {
    state = Feed(state, *p++);
    --n;
  }
  return state;
}

enum class Fold { None, Upper, Lower };

template <Fold F>
inline uint32_t FoldChar(uint32_t c)
{
  if constexpr (F == Fold::Upper) {
    // The unsigned subtraction wraps for characters below 'a', so one comparison checks both ends
    // of the range. 'k' (0x6B) becomes 0x4B; non-ASCII letters stay as they are.
    if (c - 'a' < 26u) c -= 'a' - 'A';
  } else if constexpr (F == Fold::Lower) {
    if (c - 'A' < 26u) c += 'a' - 'A';
  }
  return c;
}

// The shared loop of every text form: starts from a CRC state, stops at the terminator or the limit.
template <Fold F>
uint32_t FeedNarrow(uint32_t state, const char* text, uint32_t limit)
{
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  if constexpr (F == Fold::None) {
    // Unfolded text is plain bytes: find its end (memchr stops at the first match), then take
    // the eight-byte path.
    const void* end = std::memchr(p, 0, limit);
    // The terminator itself is not hashed. Without one inside the limit, exactly `limit` bytes are
    // taken.
    const uint32_t n = end ? static_cast<uint32_t>(static_cast<const uint8_t*>(end) - p) : limit;
    return FeedBytes(state, p, n);
  }
  for (uint32_t i = 0; i < limit; ++i) {
    uint32_t c = p[i];
    if (c == 0) break;
    state = Feed(state, FoldChar<F>(c));
  }
  return state;
}

template <Fold F>
uint32_t FeedWide(uint32_t state, const char16_t* text, uint32_t limit)
{
  for (uint32_t i = 0; i < limit; ++i) {
    uint32_t c = text[i];
    if (c == 0) break;
    c = FoldChar<F>(c);
    // The high byte is fed only when it is not zero, so ASCII text hashes the same wide or narrow:
    // u"A" feeds just 0x41, while U+0141 feeds 0x41 and then 0x01.
    state = Feed(state, c & 0xFF);
    if (c > 0xFF) state = Feed(state, c >> 8);
  }
  return state;
}

inline uint32_t ClampLimit(uint32_t limit)
{
  // Whole-text calls pass through here too, so text beyond HASH_MAX_CHARS characters does not
  // affect a hash.
  return limit > HASH_MAX_CHARS ? HASH_MAX_CHARS : limit;
}

template <Fold F>
NAME_HASH HashNarrow(const char* text, uint32_t limit)
{
  // 0 is also what the CRC of no bytes gives, since ~0xFFFFFFFF is 0. The first character is read
  // before the limit is checked, so it must be readable even when limit is 0.
  if (text == nullptr || text[0] == 0 || limit == 0) return 0;
  return ~FeedNarrow<F>(0xFFFFFFFFu, text, ClampLimit(limit));
}

template <Fold F>
NAME_HASH HashWide(const char16_t* text, uint32_t limit)
{
  if (text == nullptr || text[0] == 0 || limit == 0) return 0;
  return ~FeedWide<F>(0xFFFFFFFFu, text, ClampLimit(limit));
}

}  // namespace

NAME_HASH Hash_Wide(const char16_t* text, uint32_t limit) { return HashWide<Fold::None>(text, limit); }
NAME_HASH Hash_Narrow(const char* text, uint32_t limit) { return HashNarrow<Fold::None>(text, limit); }
NAME_HASH Hash_WideNoCase(const char16_t* text, uint32_t limit) { return HashWide<Fold::Upper>(text, limit); }
NAME_HASH Hash_NarrowNoCase(const char* text, uint32_t limit) { return HashNarrow<Fold::Upper>(text, limit); }
NAME_HASH Hash_WideLower(const char16_t* text, uint32_t limit) { return HashWide<Fold::Lower>(text, limit); }
NAME_HASH Hash_NarrowLower(const char* text, uint32_t limit) { return HashNarrow<Fold::Lower>(text, limit); }

NAME_HASH Hash_WideAppend(NAME_HASH previous, const char16_t* text, uint32_t limit)
{
  // A fresh hash is always of the whole text: callers build names from whole pieces.
  if (previous == 0) return Hash_Wide(text, HASH_WHOLE_TEXT);
  if (text == nullptr || text[0] == 0 || limit == 0) return previous;
  // Inverting the previous hash restores the state it ended with, so appending "cd" to the hash of
  // "ab" gives the hash of "abcd".
  return ~FeedWide<Fold::None>(~previous, text, ClampLimit(limit));
}

NAME_HASH Hash_NarrowAppend(NAME_HASH previous, const char* text, uint32_t limit)
{
  // The limit is not applied here: with previous 0, "abc" and a limit of 1 hash all three
  // characters, while any other previous value would add only "a".
  if (previous == 0) return Hash_Narrow(text, HASH_WHOLE_TEXT);
  if (text == nullptr || text[0] == 0 || limit == 0) return previous;
  return ~FeedNarrow<Fold::None>(~previous, text, ClampLimit(limit));
}

NAME_HASH Hash_WideAppendString(NAME_HASH previous, const char16_t* text)
{
  return Hash_WideAppend(previous, text, HASH_WHOLE_TEXT);
}

// The CRC state of a finished hash is its inverse, so a seed of 0 starts a fresh hash.
NAME_HASH Hash_WideNoCaseContinue(const char16_t* text, NAME_HASH seed, uint32_t limit)
{
  // Empty text leaves the seed unchanged. Unlike the Append forms, the limit still counts when the
  // seed is 0.
  if (text == nullptr || text[0] == 0 || limit == 0) return seed;
  return ~FeedWide<Fold::Upper>(~seed, text, ClampLimit(limit));
}

NAME_HASH Hash_NarrowNoCaseContinue(const char* text, NAME_HASH seed, uint32_t limit)
{
  if (text == nullptr || text[0] == 0 || limit == 0) return seed;
  return ~FeedNarrow<Fold::Upper>(~seed, text, ClampLimit(limit));
}

// Folds to lower case, so it continues a hash from Hash_WideLower, not one from Hash_Wide or
// Hash_WideNoCase.
NAME_HASH Hash_WideContinue(const char16_t* text, NAME_HASH seed, uint32_t limit)
{
  if (text == nullptr || text[0] == 0 || limit == 0) return seed;
  return ~FeedWide<Fold::Lower>(~seed, text, ClampLimit(limit));
}

NAME_HASH Hash_NarrowContinue(const char* text, NAME_HASH seed, uint32_t limit)
{
  if (text == nullptr || text[0] == 0 || limit == 0) return seed;
  return ~FeedNarrow<Fold::Lower>(~seed, text, ClampLimit(limit));
}

uint32_t Crc32_OfBytes(const void* data, uint32_t length)
{
  // Null gives 0, the same as a length of 0. Zero bytes inside the data are hashed like others, as
  // only the length ends it.
  if (data == nullptr) return 0;
  return ~FeedBytes(0xFFFFFFFFu, static_cast<const uint8_t*>(data), length);
}

void Crc32_Reset(uint32_t* state) { *state = 0xFFFFFFFFu; }

void Crc32_AddByte(uint32_t* state, uint8_t byte) { *state = Feed(*state, byte); }

void Crc32_AddBytes(uint32_t* state, const void* data, uint32_t length)
{
  // Null data leaves the running state untouched, whatever the length.
  if (data == nullptr) return;
  *state = FeedBytes(*state, static_cast<const uint8_t*>(data), length);
}

// Takes the state by value, so the caller can read an interim CRC and go on adding bytes.
uint32_t Crc32_Final(uint32_t state) { return ~state; }
