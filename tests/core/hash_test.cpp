/*
 * Checks the name hashes, which are CRC-32 values of a text's characters, against known results
 * and against each other. Wide characters are fed low byte first, and the high byte only when it
 * is not zero, so wide and narrow forms agree below U+0100. Zero means no name. A hash also serves
 * as the seed for further text, and the result equals the hash of the joined text. The last tests
 * check the CRC itself, whole and in pieces.
 */
#include "core/hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text with its wide and narrow hash functions, which must both give the expected value.
struct HashCase {
  const char* label;
  NAME_HASH (*wide)(const char16_t*, uint32_t);
  NAME_HASH (*narrow)(const char*, uint32_t);
  const char* text;
  NAME_HASH expected;
};

const HashCase kWorkedValues[] = {
    {"plain abc", Hash_Wide, Hash_Narrow, "abc", 0x352441C2u},
    {"lower abc", Hash_WideLower, Hash_NarrowLower, "abc", 0x352441C2u},
    {"lower ABC", Hash_WideLower, Hash_NarrowLower, "ABC", 0x352441C2u},
    {"nocase abc", Hash_WideNoCase, Hash_NarrowNoCase, "abc", 0xA3830348u},
    {"plain ABC", Hash_Wide, Hash_Narrow, "ABC", 0xA3830348u},
    {"plain abcdef", Hash_Wide, Hash_Narrow, "abcdef", 0x4B8E39EFu},
    {"device name", Hash_Wide, Hash_Narrow, "SAVES:", 0x91E66273u},
    {"device name TMP", Hash_Wide, Hash_Narrow, "TMP:", 0x61DEDD9Cu},
};

std::u16string Widen(const char* s)
{
  std::u16string w;
  // The cast keeps a byte such as 0xE9 at U+00E9; where char is signed, a direct conversion would
  // give U+FFE9 and feed an extra high byte.
  for (; *s; ++s) w.push_back(static_cast<unsigned char>(*s));
  return w;
}

TEST(NameHash, WorkedValuesAgreeWideAndNarrow)
{
  for (const HashCase& c : kWorkedValues) {
    // A function pointer carries no default argument, so the limit has to be passed here.
    EXPECT_EQ(c.narrow(c.text, HASH_WHOLE_TEXT), c.expected) << c.label << " (narrow)";
    EXPECT_EQ(c.wide(Widen(c.text).c_str(), HASH_WHOLE_TEXT), c.expected) << c.label << " (wide)";
  }
}

TEST(NameHash, WideCharactersFeedLowByteThenNonZeroHighByte)
{
  EXPECT_EQ(Hash_Wide(u"\u4E2D"), 0xF0972487u) << "U+4E2D feeds 0x2D then 0x4E";
  EXPECT_EQ(Hash_Wide(u"\u4E2D"), Hash_Narrow("\x2D\x4E"));
  EXPECT_EQ(Hash_Wide(u"\u00E9"), 0x0BD4B551u) << "a zero high byte adds nothing";
  EXPECT_EQ(Hash_Wide(u"\u00E9"), Hash_Narrow("\xE9"));
  const char16_t u0100[] = {0x0100, 0};
  const char bytes[] = {0x00, 0x01};
  // The low byte is fed even when it is zero. The comparison uses the CRC of two counted bytes
  // because narrow text would end at that zero.
  EXPECT_EQ(Hash_Wide(u0100), Crc32_OfBytes(bytes, 2)) << "U+0100 feeds 0x00 then 0x01";
}

TEST(NameHash, EmptyAbsentAndZeroLimitAreNoName)
{
  EXPECT_EQ(Hash_Wide(nullptr), 0u);
  EXPECT_EQ(Hash_Wide(u""), 0u);
  EXPECT_EQ(Hash_Wide(u"abc", 0), 0u);
  EXPECT_EQ(Hash_Narrow(nullptr), 0u);
  EXPECT_EQ(Hash_Narrow(""), 0u);
  EXPECT_EQ(Hash_NarrowNoCase("abc", 0), 0u);
  EXPECT_EQ(Hash_WideLower(u"", 5), 0u);
}

TEST(NameHash, LimitHashesAPrefix)
{
  EXPECT_EQ(Hash_Narrow("abc", 2), 0x9E83486Du);
  EXPECT_EQ(Hash_Wide(u"abc", 2), 0x9E83486Du);
  EXPECT_EQ(Hash_Narrow("ab", 2), Hash_Narrow("abc", 2)) << "exact length and longer agree on the prefix";
  EXPECT_EQ(Hash_Narrow("ab", 3), Hash_Narrow("ab")) << "the terminator stops before the limit";
  EXPECT_EQ(Hash_Narrow("abc", 0xFFFFFFFFu), Hash_Narrow("abc")) << "huge limits are lowered, not wrapped";
}

TEST(NameHash, LongTextStopsAtEightMebiCharacters)
{
  // The text is 16 characters longer than the maximum. The first check shows that the excess is
  // ignored, the second that the last character within the maximum still counts.
  std::string text(HASH_MAX_CHARS + 16, 'x');
  EXPECT_EQ(Hash_Narrow(text.c_str()), Hash_Narrow(text.c_str(), HASH_MAX_CHARS));
  EXPECT_NE(Hash_Narrow(text.c_str()), Hash_Narrow(text.c_str(), HASH_MAX_CHARS - 1));
}

TEST(NameHash, FoldingTouchesOnlyAsciiLetters)
{
  EXPECT_EQ(Hash_WideNoCase(u"Name"), Hash_WideNoCase(u"NAME"));
  EXPECT_EQ(Hash_NarrowNoCase("Name_01"), Hash_Narrow("NAME_01"));
  EXPECT_EQ(Hash_NarrowLower("Name_01"), Hash_Narrow("name_01"));
  EXPECT_NE(Hash_WideNoCase(u"\u00E9"), Hash_WideNoCase(u"\u00C9")) << "accented letters are not folded";
  EXPECT_NE(Hash_WideLower(u"\u00C9"), Hash_WideLower(u"\u00E9"));
  // '@' and '[' are the characters next to A and Z, and '`' and '{' those next to a and z, so a
  // range test that is off by one would change this hash.
  EXPECT_EQ(Hash_NarrowNoCase("@[`{"), Hash_Narrow("@[`{")) << "neighbours of the letter ranges stay";
  EXPECT_EQ(Hash_NarrowLower("@[`{"), Hash_Narrow("@[`{"));
}

TEST(NameHash, AppendContinuesAHash)
{
  EXPECT_EQ(Hash_WideAppend(Hash_Wide(u"abc"), u"def"), 0x4B8E39EFu);
  EXPECT_EQ(Hash_NarrowAppend(Hash_Narrow("abc"), "def"), 0x4B8E39EFu);
  EXPECT_EQ(Hash_WideAppendString(Hash_Wide(u"PLAYER"), u"_HEAD"), Hash_Wide(u"PLAYER_HEAD"));
  EXPECT_EQ(Hash_NarrowAppend(Hash_Narrow("ab"), "cdef", 1), Hash_Narrow("abc")) << "limit applies to the new text";
}

TEST(NameHash, AppendEdgeCases)
{
  const NAME_HASH prev = Hash_Wide(u"abc");
  EXPECT_EQ(Hash_WideAppend(prev, nullptr), prev);
  EXPECT_EQ(Hash_WideAppend(prev, u""), prev);
  EXPECT_EQ(Hash_WideAppend(prev, u"def", 0), prev);
  EXPECT_EQ(Hash_NarrowAppend(prev, "", 7), prev);
  // A seed of 0 means there is no earlier name, and the append forms then ignore the limit of 2.
  // With a nonzero seed the limit does apply, as the test above shows with "cdef" and 1.
  EXPECT_EQ(Hash_WideAppend(0, u"abcdef", 2), Hash_Wide(u"abcdef")) << "from 0 the whole text is hashed";
  EXPECT_EQ(Hash_NarrowAppend(0, "abcdef", 2), Hash_Narrow("abcdef"));
  EXPECT_EQ(Hash_WideAppend(0, nullptr), 0u);
}

TEST(NameHash, FoldedContinueChainsLikeOneText)
{
  // NoCase folds to capitals, the plain continue to small letters; both chain from any seed.
  EXPECT_EQ(Hash_WideNoCaseContinue(u"Def", Hash_WideNoCase(u"aBc")), Hash_WideNoCase(u"ABCDEF"));
  EXPECT_EQ(Hash_NarrowNoCaseContinue("Def", Hash_NarrowNoCase("aBc")), Hash_Narrow("ABCDEF"));
  EXPECT_EQ(Hash_WideContinue(u"DeF", Hash_WideLower(u"AbC")), Hash_Wide(u"abcdef"));
  EXPECT_EQ(Hash_NarrowContinue("DeF", Hash_NarrowLower("AbC")), Hash_Narrow("abcdef"));
  EXPECT_EQ(Hash_WideNoCaseContinue(u"Word", 0), Hash_WideNoCase(u"Word")) << "seed 0 starts afresh";
  EXPECT_EQ(Hash_WideContinue(u"Word", 0), Hash_WideLower(u"Word"));
  // The limit counts only the new characters: 2 takes "de" from "defgh", which folds to "DE" after
  // "ABC".
  EXPECT_EQ(Hash_NarrowNoCaseContinue("defgh", Hash_Narrow("ABC"), 2), Hash_Narrow("ABCDE")) << "limit";
  const NAME_HASH seed = 0x12345678u;
  // Text that is empty, null or limited to 0 must hand back the seed unchanged, or a chain with an
  // optional part would lose its earlier name.
  EXPECT_EQ(Hash_WideNoCaseContinue(u"", seed), seed);
  EXPECT_EQ(Hash_WideNoCaseContinue(nullptr, seed), seed);
  EXPECT_EQ(Hash_NarrowContinue("abc", seed, 0), seed);
  EXPECT_EQ(Hash_WideLower(u"PLAYER"), Hash_WideLower(u"player"));
  EXPECT_NE(Hash_WideLower(u"player"), Hash_WideNoCase(u"player")) << "the two foldings differ on letters";
  EXPECT_EQ(Hash_WideLower(u"0123"), Hash_WideNoCase(u"0123"));
}

TEST(NameHash, CompileTimeFormMatches)
{
  // static_assert makes the compiler evaluate the hash, so a form that needs run-time work would
  // fail to build.
  static_assert(Hash_NarrowConst("abc") == 0x352441C2u);
  static_assert(Hash_NarrowConst("") == 0u);
  EXPECT_EQ(Hash_NarrowConst("CONTEXT_DATA"), Hash_Narrow("CONTEXT_DATA"));
  EXPECT_EQ(Hash_NarrowConst("DRAM"), Hash_Wide(u"DRAM"));
}

TEST(Crc32, StandardCheckValueAndIncrementalForm)
{
  const char* check = "123456789";
  EXPECT_EQ(Crc32_OfBytes(check, 9), 0xCBF43926u);
  EXPECT_EQ(Crc32_OfBytes(check, 0), 0u);
  uint32_t state = 0;
  Crc32_Reset(&state);
  EXPECT_EQ(state, 0xFFFFFFFFu);
  // The single-byte and block calls work on the same running state and can be mixed freely between
  // reset and final.
  Crc32_AddByte(&state, '1');
  Crc32_AddBytes(&state, check + 1, 8);
  EXPECT_EQ(Crc32_Final(state), 0xCBF43926u);
}

TEST(Crc32, AnySplitAndAlignmentGivesTheSameCrc)
{
  uint8_t data[301];
  // Since 37 is odd, the pattern goes through all 256 byte values before it repeats.
  for (uint32_t i = 0; i < sizeof data; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
  uint32_t reference = 0xFFFFFFFFu;
  // The byte-by-byte result is the reference for the block function, which has to match it.
  for (uint8_t b : data) Crc32_AddByte(&reference, b);
  reference = Crc32_Final(reference);
  // Nine starts in a row cover each address offset modulo 8. The first split equals start, so a
  // block of length 0 is also tried and must leave the state as it was.
  for (uint32_t start = 0; start < 9; ++start) {
    for (uint32_t split = start; split < sizeof data; split += 13) {
      uint32_t state;
      Crc32_Reset(&state);
      for (uint32_t i = 0; i < start; ++i) Crc32_AddByte(&state, data[i]);
      Crc32_AddBytes(&state, data + start, split - start);
      Crc32_AddBytes(&state, data + split, sizeof data - split);
      ASSERT_EQ(Crc32_Final(state), reference) << "start " << start << " split " << split;
    }
  }
  EXPECT_EQ(Crc32_OfBytes(data, sizeof data), reference);
}

}  // namespace
