/*
 * Runs the memory routines and shell sorts on small buffers and compares the results with
 * hand-worked values, a plain loop model or the standard library. Most memory tests surround the
 * target with known values, so a write outside the range shows up as well as a wrong one inside
 * it. Sizes go to the memory routines in bytes even for 16- and 32-bit units, while the sorts take
 * element counts. The sort tests fix the order of equal elements and the sequence of compare
 * calls, so a different but still correct sorting algorithm would fail them.
 */
#include "core/memops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Multiplying by an odd number keeps the low byte distinct for the first 256 indexes, so a copy
// from a shifted position cannot match by chance. For n up to 80 no byte equals 0xEE, the filler
// used in the copy test.
std::vector<uint8_t> Pattern(size_t n)
{
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
  return v;
}

TEST(MemOps, CopyAtEveryAlignmentPairing)
{
  const std::vector<uint8_t> src = Pattern(80);
  for (uint32_t so = 0; so < 4; ++so)
    for (uint32_t dof = 0; dof < 4; ++dof)
      for (uint32_t n : {0u, 1u, 3u, 4u, 7u, 33u, 64u}) {
        std::vector<uint8_t> dst(80, 0xEE);
        EXPECT_EQ(Mem_Copy(dst.data() + dof, src.data() + so, n), dst.data() + dof);
        ASSERT_EQ(std::memcmp(dst.data() + dof, src.data() + so, n), 0) << so << "/" << dof << "/" << n;
        // Since the source holds no 0xEE, even one extra copied byte changes this one. The largest
        // index read is 3 + 64 = 67, inside the 80 bytes.
        ASSERT_EQ(dst[dof + n], 0xEE) << "nothing past the count";
      }
}

TEST(MemOps, SetUsesTheLowByte)
{
  uint8_t buf[19];
  std::memset(buf, 0, sizeof buf);
  // Only 0xA5 of 0x1A5 may reach memory. The 17 bytes fill indexes 1 to 17, leaving 0 and 18 as
  // guards.
  EXPECT_EQ(Mem_Set(buf + 1, 0x1A5, 17), buf + 1);
  EXPECT_EQ(buf[0], 0);
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(buf[i], 0xA5);
  EXPECT_EQ(buf[18], 0);
}

TEST(MemOps, MoveHandlesOverlapBothWays)
{
  std::vector<uint8_t> buf = Pattern(64);
  const std::vector<uint8_t> orig = buf;
  Mem_Move(buf.data() + 5, buf.data(), 40);  // dst inside [src, src + n): copies from the end
  EXPECT_EQ(std::memcmp(buf.data() + 5, orig.data(), 40), 0);
  buf = orig;
  // With the destination 5 bytes below the source, copying from the end would overwrite source
  // bytes before they were read.
  Mem_Move(buf.data(), buf.data() + 5, 40);
  EXPECT_EQ(std::memcmp(buf.data(), orig.data() + 5, 40), 0);

  uint16_t h[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // The count is in bytes: 16 bytes move eight half-words into h[1] to h[8], so h[9] keeps its 10.
  Mem_Move16(h + 1, h, 8 * 2);
  EXPECT_EQ(h[1], 1);
  EXPECT_EQ(h[8], 8);
  EXPECT_EQ(h[9], 10);
  uint32_t w[6] = {1, 2, 3, 4, 5, 6};
  Mem_Move32(w, w + 2, 4 * 4);
  EXPECT_EQ(w[0], 3u);
  EXPECT_EQ(w[3], 6u);
  EXPECT_EQ(w[4], 5u);
}

TEST(MemOps, CompareGivesTheUnsignedByteDifference)
{
  EXPECT_EQ(Mem_Compare("a", "b", 1), -1);
  EXPECT_EQ(Mem_Compare("abc", "abc", 3), 0);
  EXPECT_EQ(Mem_Compare("abX", "abA", 3), 'X' - 'A');
  const uint8_t hi[] = {0x80}, lo[] = {0x01};
  // As signed bytes these would be -128 and 1, and the result would be negative.
  EXPECT_EQ(Mem_Compare(hi, lo, 1), 0x7F) << "bytes compare unsigned";
  EXPECT_EQ(Mem_Compare("a", "b", 0), 0);
}

TEST(MemOps, SwapExchangesAreas)
{
  // Offset 1 gives the two areas different alignments, and the odd length of 23 leaves a tail
  // after any whole words. The 24-byte b has just enough room for the shifted area.
  for (uint32_t offset : {0u, 1u}) {
    std::vector<uint8_t> a = Pattern(23), b(24, 0x55);
    const std::vector<uint8_t> a0 = a, b0 = b;
    EXPECT_EQ(Mem_Swap(a.data(), b.data() + offset, 23), a.data());
    EXPECT_EQ(std::memcmp(a.data(), b0.data() + offset, 23), 0);
    EXPECT_EQ(std::memcmp(b.data() + offset, a0.data(), 23), 0);
  }
}

TEST(MemOps, BlockOperations)
{
  alignas(16) uint8_t src[96], dst[96];
  for (int i = 0; i < 96; ++i) src[i] = static_cast<uint8_t>(i + 1);
  std::memset(dst, 0xCC, sizeof dst);
  Mem_CopyBlocks32(dst, src, 64);
  EXPECT_EQ(std::memcmp(dst, src, 64), 0);
  EXPECT_EQ(dst[64], 0xCC);
  Mem_ZeroBlocks32(dst, 32);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[31], 0);
  // Zeroing must stop after one 32-byte block, so dst[32] still holds the copied src[32], which is
  // 32 + 1.
  EXPECT_EQ(dst[32], 33);
  Mem_Copy32(dst + 64, src);
  EXPECT_EQ(std::memcmp(dst + 64, src, 32), 0);
}

TEST(MemOps, ZeroCountsWriteNothing)
{
  alignas(16) uint8_t buf[64];
  std::memset(buf, 0xCC, sizeof buf);
  const uint8_t src[64] = {};
  Mem_CopyBlocks32(buf, src, 0);
  Mem_ZeroBlocks32(buf, 0);
  Mem_CopyWords(buf, src, 0);
  Mem_CopyHalfWords(buf, src, 0);
  EXPECT_EQ(Mem_FillPairs(buf, 0, 1, 2), buf);
  for (uint8_t b : buf) ASSERT_EQ(b, 0xCC) << "a zero count must not write a unit";
}

TEST(MemOps, WordCopiesRunAscending)
{
  uint32_t w[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Mem_CopyWords(w, w + 2, 6 * 4), w);  // destination below an overlapping source
  const uint32_t expected[8] = {3, 4, 5, 6, 7, 8, 7, 8};
  EXPECT_EQ(std::memcmp(w, expected, sizeof w), 0);
  uint32_t smear[6] = {9, 8, 0, 0, 0, 0};
  // Words 2 and 3 receive 9 and 8, then words 4 and 5 read those new values. A copy that preserved
  // the overlapping source would leave 0, 0 at the end.
  Mem_CopyWords(smear + 2, smear, 4 * 4);  // ascending order repeats the first two words
  const uint32_t smeared[6] = {9, 8, 9, 8, 9, 8};
  EXPECT_EQ(std::memcmp(smear, smeared, sizeof smear), 0);

  uint16_t h[5] = {1, 2, 3, 4, 5};
  Mem_CopyHalfWords(h, h + 1, 4 * 2);
  const uint16_t hExpected[5] = {2, 3, 4, 5, 5};
  EXPECT_EQ(std::memcmp(h, hExpected, sizeof h), 0);
}

TEST(MemOps, LongWordCopiesKeepTheWordByWordResultAtEveryGap)
{
  // Blocks long enough for the wide steps, at gaps on both sides of a step's length.
  for (int32_t gap = -20; gap <= 20; ++gap) {
    uint32_t area[120];
    uint32_t model[120];
    for (uint32_t i = 0; i < 120; ++i) area[i] = model[i] = i * 2654435761u;
    // Gaps of -20 to 20 put the destination start between 10 and 50, so the highest write ends
    // exactly at word 120. Changing any of these numbers means rechecking that bound.
    const int32_t from = 30, to = 30 + gap, words = 70;
    Mem_CopyWords(area + to, area + from, words * 4);
    // This loop defines the expected result, including the repeats when the gap is small and
    // positive. It must stay ascending, one word at a time.
    for (int32_t i = 0; i < words; ++i) model[to + i] = model[from + i];
    EXPECT_EQ(std::memcmp(area, model, sizeof area), 0) << "gap " << gap << " words";
  }
}

TEST(MemOps, FillWordsWritesEveryStepAndStops)
{
  uint32_t buf[6] = {};
  EXPECT_EQ(Mem_FillWords(buf + 1, 0xCAFEF00Du, 4 * 4), buf + 1);
  const uint32_t expected[6] = {0, 0xCAFEF00Du, 0xCAFEF00Du, 0xCAFEF00Du, 0xCAFEF00Du, 0};
  EXPECT_EQ(std::memcmp(buf, expected, sizeof buf), 0);
  uint32_t wide[40] = {};
  Mem_FillWords(wide + 1, 7, 37 * 4);
  EXPECT_EQ(wide[0], 0u);
  EXPECT_EQ(wide[37], 7u);
  EXPECT_EQ(wide[38], 0u);
}

TEST(MemOps, FillPairsReturnsTheEnd)
{
  uint32_t buf[8] = {};
  // 24 bytes make three pairs, or six words, and the returned pointer is one past the last word
  // written.
  EXPECT_EQ(Mem_FillPairs(buf, 24, 0xAAAAAAAAu, 0xBBBBBBBBu), buf + 6);
  EXPECT_EQ(buf[0], 0xAAAAAAAAu);
  EXPECT_EQ(buf[1], 0xBBBBBBBBu);
  EXPECT_EQ(buf[5], 0xBBBBBBBBu);
  EXPECT_EQ(buf[6], 0u);
  uint32_t odd[4] = {};
  EXPECT_EQ(Mem_FillPairs(odd, 12, 1, 2), odd + 3) << "a half pair writes only the first word";
  EXPECT_EQ(odd[2], 1u);
  EXPECT_EQ(odd[3], 0u);
}

// ---- Shell sort ----

struct Item {
  int32_t key;
  char tag;
};

// Subtraction gives the right sign only while the difference fits in int32_t, which holds for the
// small keys used here.
int32_t CompareItems(const void* a, const void* b)
{
  return static_cast<const Item*>(a)->key - static_cast<const Item*>(b)->key;
}

// Both pointers refer to locals of the gap sequence test, which must set them before sorting with
// RecordingCompare. They are not valid after that test returns.
std::vector<std::pair<uint32_t, uint32_t>>* g_calls;
const Item* g_base;

// Turns each argument into an index by its distance from g_base, so both must point into that
// array. The result comes from CompareItems, so recording does not alter the sort.
int32_t RecordingCompare(const void* a, const void* b)
{
  g_calls->emplace_back(static_cast<uint32_t>(static_cast<const Item*>(a) - g_base),
                        static_cast<uint32_t>(static_cast<const Item*>(b) - g_base));
  return CompareItems(a, b);
}

std::string Tags(const std::vector<Item>& items)
{
  std::string s;
  for (const Item& i : items) s += i.tag;
  return s;
}

TEST(ShellSort, OrderOfEqualElementsIsPinned)
{
  struct Case {
    std::vector<Item> items;
    bool descending;
    const char* expected;
  } cases[] = {
      {{{2, 'a'}, {1, 'b'}, {1, 'c'}, {0, 'd'}}, false, "dcba"},  // the gap-2 pass swaps 1c past 1b
      {{{1, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}}, true, "cbad"},
      {{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}}, false, "bdac"},
      {{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}, {2, 'f'}, {1, 'g'}}, false, "dbgcfea"},
  };
  for (Case& c : cases) {
    Sort_Shell(c.items.data(), static_cast<uint32_t>(c.items.size()), sizeof(Item), CompareItems, c.descending);
    EXPECT_EQ(Tags(c.items), c.expected);
  }
}

TEST(ShellSort, GapSequenceHalvesTheCount)
{
  std::vector<Item> items = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}, {4, 'e'}};
  std::vector<std::pair<uint32_t, uint32_t>> calls;
  g_calls = &calls;
  g_base = items.data();
  Sort_Shell(items.data(), 5, sizeof(Item), RecordingCompare, false);
  // Five elements give gaps 5 / 2 = 2 and 2 / 2 = 1. On sorted input each element is compared once
  // with the one a gap below it, lower index first: three calls, then four.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0, 2}, {1, 3}, {2, 4}, {0, 1}, {1, 2}, {2, 3}, {3, 4}};
  EXPECT_EQ(calls, expected) << "gaps 2 then 1 over sorted input";

  calls.clear();
  Sort_Shell(items.data(), 1, sizeof(Item), RecordingCompare, false);
  EXPECT_TRUE(calls.empty()) << "count 1 calls compare zero times";
  Sort_Shell(nullptr, 0, sizeof(Item), RecordingCompare, false);
  EXPECT_TRUE(calls.empty());
}

// Ignores the low byte, so 0x102 and 0x103 compare equal and their final order reveals how the
// sort treats ties.
int32_t CompareWords(uint32_t a, uint32_t b) { return (a >> 8) < (b >> 8) ? -1 : ((a >> 8) > (b >> 8) ? 1 : 0); }

TEST(ShellSort, WordsAndLargerInputs)
{
  // Key in the high bits, identity in the low byte: same pinned order as the record form.
  uint32_t words[4] = {0x201, 0x102, 0x103, 0x004};
  Sort_ShellWords(words, 4, CompareWords, false);
  const uint32_t expected[4] = {0x004, 0x103, 0x102, 0x201};
  EXPECT_EQ(std::memcmp(words, expected, sizeof words), 0);

  std::vector<uint32_t> big(1000);
  // A fixed seed and wrapping unsigned arithmetic give the same 1000 values on every run.
  uint32_t x = 12345;
  for (uint32_t& v : big) {
    x = x * 1664525u + 1013904223u;
    v = x;
  }
  std::vector<uint32_t> asc = big, desc = big;
  // Compares with < and > because these words span the full 32-bit range, where a subtraction
  // could wrap to the wrong sign.
  Sort_ShellWords(asc.data(), 1000, [](uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }, false);
  Sort_ShellWords(desc.data(), 1000, [](uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }, true);
  EXPECT_TRUE(std::is_sorted(asc.begin(), asc.end()));
  EXPECT_TRUE(std::is_sorted(desc.rbegin(), desc.rend()));
}

}  // namespace
