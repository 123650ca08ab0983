// Text-entry edits, copies and the plain append forms of ZQSTRINGBUFFER.
#include "core/strbuf.h"

#include <gtest/gtest.h>

#include <string>

#include "core/lib.h"
#include "host/os/os.h"

namespace {

// Reads up to the terminator rather than by length, so a missing or misplaced terminator shows in
// the comparison.
std::u16string Text(ZQSTRINGBUFFER* sb) { return std::u16string(sb->GetWide()); }

// One edit on a fresh buffer. The capacity counts the terminator, so "abc" in a capacity of 4 is
// already full. A position of -1 means the end: an insert appends there and a delete takes the
// last character.
struct EditCase {
  const char* rule;
  const char16_t* start;
  int32_t capacity;
  bool insert;  // else delete
  int32_t position;
  const char16_t* expected;
};

const EditCase kEditCases[] = {
    {"insert inside", u"abc", 8, true, 1, u"axbc"},
    {"insert at the front", u"abc", 8, true, 0, u"xabc"},
    {"insert with -1 appends", u"abc", 8, true, -1, u"abcx"},
    {"insert at the end appends", u"abc", 8, true, 3, u"abcx"},
    {"insert past the end appends", u"abc", 8, true, 9, u"abcx"},
    {"insert into a full buffer changes nothing", u"abc", 4, true, 1, u"abc"},
    {"insert into an empty buffer", u"", 4, true, 0, u"x"},
    {"delete with -1 takes the last", u"abc", 8, false, -1, u"ab"},
    {"delete at 0", u"abc", 8, false, 0, u"bc"},
    {"delete the last by position", u"abc", 8, false, 2, u"ab"},
    {"delete past the end changes nothing", u"abc", 8, false, 3, u"abc"},
    {"delete from an empty buffer changes nothing", u"", 8, false, -1, u""},
    {"delete at 0 of an empty buffer", u"", 8, false, 0, u""},
};

TEST(StringBufferEdit, InsertAndDeleteOneCharacter)
{
  for (const EditCase& c : kEditCases) {
    char16_t area[16] = {};
    // The area is larger than any capacity in the table, so the limit under test is the one given
    // to the buffer.
    ZQSTRINGBUFFER sb(area, c.capacity);
    sb.AppendWideString(c.start);
    if (c.insert) {
      // The edit calls return the buffer they were given, even when nothing changed.
      EXPECT_EQ(StringBuffer_InsertChar(&sb, u'x', c.position), &sb);
    } else {
      EXPECT_EQ(StringBuffer_DeleteChar(&sb, c.position), &sb);
    }
    EXPECT_EQ(Text(&sb), c.expected) << c.rule;
    // The length is compared separately, because Text stops at the terminator and would hide a
    // stale count.
    EXPECT_EQ(sb.length, static_cast<int32_t>(std::u16string(c.expected).size())) << c.rule;
  }
}

TEST(StringBufferEdit, InsertTextPlacesEachCharacterInTurn)
{
  char16_t area[16];
  ZQSTRINGBUFFER sb(area, 16);
  sb.AppendWideString(u"ad");
  // The count of 2 leaves out z. The position moves on with each character: b goes in at 1 and c
  // at 2, turning "ad" into "abd" and then "abcd".
  StringBuffer_InsertText(&sb, u"bcz", 1, 2);
  EXPECT_EQ(Text(&sb), u"abcd");
  // The first -1 appends; the second, as a count, takes the text up to its terminator.
  StringBuffer_InsertText(&sb, u"ef", -1, -1);
  EXPECT_EQ(Text(&sb), u"abcdef");
  StringBuffer_InsertText(&sb, u"X\0Y", 0, 3);
  EXPECT_EQ(Text(&sb), u"Xabcdef") << "stops at a terminator in the text";
  StringBuffer_InsertText(&sb, u"12", 0, -1);
  EXPECT_EQ(Text(&sb), u"12Xabcdef");

  // A narrow buffer narrows what is inserted.
  char narrow[8];
  ZQSTRINGBUFFER nb(narrow, 8);
  nb.AppendNarrowString("ac");
  // "ac" becomes "abc", and deleting at 0 then leaves "bc".
  StringBuffer_InsertChar(&nb, u'b', 1);
  StringBuffer_DeleteChar(&nb, 0);
  EXPECT_STREQ(nb.GetNarrow(), "bc");
}

TEST(StringBufferEdit, CopiesAndPlainAppends)
{
  char16_t a[16], b[16];
  ZQSTRINGBUFFER src(a, 16);
  ZQSTRINGBUFFER dst(b, 16);
  src.AppendWideString(u"court");
  dst.AppendWideString(u"old");
  EXPECT_EQ(StringBuffer_Copy(&dst, &src), &dst);
  EXPECT_EQ(Text(&dst), u"court");
  // Copying a buffer onto itself is refused with null here, while the assigning form below returns
  // the destination; both must keep the text.
  EXPECT_EQ(StringBuffer_Copy(&src, &src), nullptr);
  EXPECT_EQ(Text(&src), u"court") << "a copy onto itself leaves it";
  EXPECT_EQ(StringBuffer_AssignCopy(&src, &src), &src);
  EXPECT_EQ(Text(&src), u"court");

  // Appending a narrow buffer to a wide one widens each character.
  char n[8];
  ZQSTRINGBUFFER narrow(n, 8);
  // 0xE9 is negative where char is signed, so widening has to go through an unsigned value to
  // reach U+00E9.
  narrow.AppendNarrowString("\xE9!");
  // Each append returns its destination, which lets the calls nest; the narrow text is therefore
  // added twice.
  StringBuffer_AppendBuffer2(StringBuffer_AppendBuffer(&dst, &narrow), &narrow);
  EXPECT_EQ(Text(&dst), u"court\u00E9!\u00E9!");
  StringBuffer_AppendWideChar(StringBuffer_AppendNarrowChar(&dst, 'A'), u'B');
  StringBuffer_AppendWideString(StringBuffer_AppendNarrowString(&dst, "c"), u"d");
  EXPECT_EQ(Text(&dst), u"court\u00E9!\u00E9!ABcd");

  // A buffer without area keeps nothing of what it is given.
  ZQSTRINGBUFFER empty;
  // Copying brings over text, not storage: the target has no area, so its length stays 0.
  StringBuffer_CopyConstruct(&empty, &src);
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(StringBuffer_GetArea(&empty), nullptr);
  EXPECT_EQ(StringBuffer_IsWide(&empty), 0);
  // Initialising makes an empty buffer wide, but it still has no room.
  StringBuffer_Init(&empty);
  EXPECT_EQ(StringBuffer_IsWide(&empty), 1);
  EXPECT_EQ(empty.capacity, 0);
}

TEST(StringBufferEdit, SetMeasuresWithinTheArea)
{
  char16_t area[8] = {u'a', u'b', u'c', 0, u'z', u'z', u'z', u'z'};
  ZQSTRINGBUFFER sb;
  StringBuffer_Set(&sb, area, 8, -1);
  EXPECT_EQ(sb.length, 3);
  EXPECT_EQ(StringBuffer_IsWide(&sb), 1);
  // The given length wins over the content, so the b at index 1 is overwritten by the terminator.
  StringBuffer_Set(&sb, area, 8, 1);
  EXPECT_EQ(area[1], 0) << "the terminator goes at the length";
  // No terminator anywhere: measuring stops at index 3, the last place, and the z there gives way
  // to the terminator. Text depends on that when it reads the buffer back.
  char16_t full[4] = {u'w', u'x', u'y', u'z'};
  StringBuffer_Set(&sb, full, 4, -1);
  EXPECT_EQ(sb.length, 3) << "an unterminated area is measured only up to its last place";
  EXPECT_EQ(Text(&sb), u"wxy");
}

// Collects debug output for as long as it lives. Setting consoleOutput to 0 sends the print to the
// hook, and the destructor removes the hook and restores the setting so later tests are not
// affected. The hook holds this object's address, so the object must stay where it is.
struct Capture {
  std::string text;
  uint32_t savedConsole;
  Capture() : savedConsole(Lib_GetBootData()->consoleOutput)
  {
    Lib_GetBootData()->consoleOutput = 0;
    Os_SetDebugOutputHook(&Capture::Hook, this);
  }
  ~Capture()
  {
    Os_SetDebugOutputHook(nullptr, nullptr);
    Lib_GetBootData()->consoleOutput = savedConsole;
  }
  static void Hook(const char* t, void* self) { static_cast<Capture*>(self)->text += t; }
};

TEST(StringBufferEdit, MatrixDumpIsASourceLikeTable)
{
  float m[16];
  // Each entry holds its own index, so a swapped row or column shows up in the dump; 1.5 in the
  // first place shows that fractions are printed while whole numbers get no decimals.
  for (int32_t i = 0; i < 16; ++i) m[i] = i == 0 ? 1.5f : float(i);
  Capture capture;
  Debug_DumpMatrices(1, m);
  EXPECT_EQ(capture.text,
            "static matrix mtx[] = {\n"
            "\t{\n"
            "\t\tr00 = 1.5, r01 = 1, r02 = 2, m03 = 3, \n"
            "\t\tr10 = 4, r11 = 5, r12 = 6, m13 = 7, \n"
            "\t\tr20 = 8, r21 = 9, r22 = 10, m23 = 11, \n"
            "\t\ttx  = 12, ty  = 13, tz  = 14, m33 = 15, \n"
            "\t},\n"
            "};\n\n\n");
}

}  // namespace
