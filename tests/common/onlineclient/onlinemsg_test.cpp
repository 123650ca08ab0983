/*
 * Checks the cursors that write and read message payloads, and the conversions between narrow and
 * wide text. A writer or reader holds its position, its end and a broken mark; each call moves the
 * position and returns a byte count, so the counts of a message can be summed. Values are written
 * low byte first and must be read in the order they were written, since nothing in the payload
 * tells the fields apart. The first call that does not fit returns 0 and sets the mark, after
 * which the cursor does no more, so one look at the mark covers a whole run of calls.
 */
#include "common/code/onlineclient/onlinemsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The bytes from start up to the cursor. start has to be the buffer the writer was made on,
// because the writer's present position is all that is used of it.
std::vector<uint8_t> Written(const ONLINE_MSG_WRITER& w, const uint8_t* start)
{
    return std::vector<uint8_t>(start, static_cast<const uint8_t*>(w.at));
}

TEST(OnlineMsg, EveryFieldKindTravelsInItsWireFormAndReadsBack)
{
    uint8_t buffer[128];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(buffer, sizeof buffer);
    const ONLINE_ID id = 0x1122334455667788ull;
    const ONLINE_DATE leapDay = {2008, 2, 29};
    const ONLINE_TIME time = {23, 59, 58, 7};
    uint32_t sum = 0;
    // Values too wide for their field lose the upper bits without an error: 0x1AB goes out as AB,
    // and 0x12345 below as 45 23.
    sum += OnlineMsg_WriteU8(&w, 0x1AB);
    sum += OnlineMsg_WriteU16(&w, 0x12345);
    sum += OnlineMsg_WriteU32(&w, 0xA1B2C3D4u);
    sum += OnlineMsg_WriteFloat(&w, 1.5f);
    sum += OnlineMsg_WriteId(&w, &id);
    // A null id still takes its eight bytes, as zeros, so the fields after it keep their place. It
    // reads back as 0.
    sum += OnlineMsg_WriteId(&w, nullptr);
    sum += OnlineMsg_WriteBytes(&w, "xyz", 3);
    sum += OnlineMsg_WriteBytes(&w, "ignored", 0);
    sum += OnlineMsg_WriteWideString(&w, u"Lé");
    sum += OnlineMsg_WriteWideString(&w, nullptr);
    sum += OnlineMsg_WriteString(&w, nullptr);
    sum += OnlineMsg_WriteString(&w, "ok");
    sum += OnlineMsg_WriteDateTime(&w, &leapDay, &time);
    // 1 + 2 + 4 + 4 + 8 + 8 + 3 + 0 + 6 + 2 + 1 + 3 + 8 = 50 bytes. The null strings count for
    // their terminator, and the byte run of length 0 for nothing.
    EXPECT_EQ(sum, static_cast<uint32_t>(w.at - buffer)) << "the counts sum to the payload's length";
    EXPECT_EQ(w.broken, 0);
    const std::vector<uint8_t> wire = Written(w, buffer);
    // The first four fields, 1 + 2 + 4 + 4 = 11 bytes. The last four bytes are 1.5, whose bits are
    // 0x3FC00000, low byte first.
    const std::vector<uint8_t> head = {0xAB, 0x45, 0x23, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + 11), head);
    // 2008 is 0x07D8 and takes two bytes, month and day one each, followed by the four bytes of
    // the time.
    const std::vector<uint8_t> date = {0xD8, 0x07, 0x02, 0x1D, 23, 59, 58, 7};
    EXPECT_EQ(std::vector<uint8_t>(wire.end() - 8, wire.end()), date);

    ONLINE_MSG_READER r = OnlineMsg_Reader(wire.data(), static_cast<uint32_t>(wire.size()));
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    float f;
    ONLINE_ID ids[2];
    char bytes[3], narrow[2][8];
    char16_t wide[2][8];
    ONLINE_DATE d;
    ONLINE_TIME t;
    EXPECT_EQ(OnlineMsg_ReadU8(&r, &u8), 1u);
    EXPECT_EQ(OnlineMsg_ReadU16(&r, &u16), 2u);
    EXPECT_EQ(OnlineMsg_ReadU32(&r, &u32), 4u);
    EXPECT_EQ(OnlineMsg_Read4(&r, &f), 4u);
    EXPECT_EQ(OnlineMsg_ReadId(&r, &ids[0]) + OnlineMsg_ReadId(&r, &ids[1]), 16u);
    EXPECT_EQ(OnlineMsg_ReadBytes(&r, bytes, 3), 3u);
    // The capacity is given in units but the return counts bytes: two units and the terminator are
    // 6.
    EXPECT_EQ(OnlineMsg_ReadWideString(&r, wide[0], 8), 6u);
    EXPECT_EQ(OnlineMsg_ReadWideString(&r, wide[1], 8), 2u);
    EXPECT_EQ(OnlineMsg_ReadString(&r, narrow[0], 8), 1u);
    EXPECT_EQ(OnlineMsg_ReadString(&r, narrow[1], 8), 3u);
    EXPECT_EQ(OnlineMsg_ReadDateTime(&r, &d, &t), 8u);
    // Ending exactly at the end shows that each field was read at the width it was written with.
    EXPECT_EQ(r.at, r.end);
    EXPECT_EQ(r.broken, 0);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x2345);
    EXPECT_EQ(u32, 0xA1B2C3D4u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(ids[0], id);
    EXPECT_EQ(ids[1], 0u);
    EXPECT_EQ(std::memcmp(bytes, "xyz", 3), 0);
    EXPECT_EQ(std::u16string(wide[0]), u"Lé");
    EXPECT_EQ(wide[1][0], 0) << "a null wide string reads back empty";
    EXPECT_EQ(narrow[0][0], 0);
    EXPECT_STREQ(narrow[1], "ok");
    EXPECT_EQ(d.year, 2008);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(t.second, 58);
}

TEST(OnlineMsg, ANarrowStringWidensSignedWhenReadAndUnsignedWhenConverted)
{
    const uint8_t wire[] = {'c', 0xE9, 0};
    ONLINE_MSG_READER r = OnlineMsg_Reader(wire, sizeof wire);
    char16_t read[4];
    EXPECT_EQ(OnlineMsg_ReadStringAsWide(&r, read, 4), 6u) << "counts the units written";
    EXPECT_EQ(r.at - wire, 3) << "while the cursor passes the three bytes";
    // The byte E9 is taken as a signed char, -23, and widened with its sign to FFE9. The text
    // conversion below takes the same byte as unsigned and gives 00E9, so the two cannot replace
    // each other for characters above 7F.
    EXPECT_EQ(read[1], 0xFFE9);
    char16_t converted[4];
    OnlineText_NarrowToWide(converted, reinterpret_cast<const char*>(wire));
    EXPECT_EQ(converted[1], 0x00E9);
}

// Hostile payloads: every read stays inside the payload and its destination; the first that
// cannot breaks the cursor, which then reads nothing more.
TEST(OnlineMsg, AReadPastThePayloadOrItsDestinationBreaksTheCursor)
{
    const uint8_t three[] = {1, 2, 3};
    ONLINE_MSG_READER r = OnlineMsg_Reader(three, sizeof three);
    uint32_t u32 = 99;
    uint8_t u8 = 99;
    EXPECT_EQ(OnlineMsg_ReadU32(&r, &u32), 0u);
    EXPECT_EQ(u32, 0u) << "the destination is cleared";
    EXPECT_EQ(r.broken, 1);
    EXPECT_EQ(OnlineMsg_ReadU8(&r, &u8), 0u) << "a broken cursor takes nothing more";
    // The failed read took none of the three bytes, not even those that were there, and the
    // smaller read that would have fitted did not move the cursor either.
    EXPECT_EQ(r.at, three);

    // Each row breaks a single read in its own way. In the fourth, for example, the payload is
    // complete, but its two units and terminator need room for three and the destination has two.
    const struct {
        std::vector<uint8_t> wire;
        uint32_t capacity;
        bool wide;
        const char* why;
    } strings[] = {
        {{'a', 'b', 'c'}, 8, false, "no terminator inside the payload"},
        {{'a', 'b', 'c', 0}, 3, false, "longer than its destination"},
        {{'a', 0, 'b'}, 8, true, "an odd byte and no terminator unit"},
        {{'a', 0, 'b', 0, 0, 0}, 2, true, "two units and the terminator into two"},
        {{}, 8, false, "an empty payload"},
    };
    for (const auto& c : strings) {
        ONLINE_MSG_READER s = OnlineMsg_Reader(c.wire.data(), static_cast<uint32_t>(c.wire.size()));
        // Filled beforehand, so that an empty string afterwards proves that the failed read
        // cleared it.
        char narrow[8] = "keep";
        char16_t wide[8] = u"keep";
        const uint32_t read = c.wide ? OnlineMsg_ReadWideString(&s, wide, c.capacity) : OnlineMsg_ReadString(&s, narrow, c.capacity);
        EXPECT_EQ(read, 0u) << c.why;
        EXPECT_EQ(s.broken, 1) << c.why;
        EXPECT_EQ(c.wide ? wide[0] : narrow[0], 0) << c.why << ": the destination is left empty";
    }
    char16_t none[1];
    // The payload is a complete empty string, so the refusal can come from the capacity of 0
    // alone, with not even room for a terminator.
    ONLINE_MSG_READER z = OnlineMsg_Reader("\0", 1);
    EXPECT_EQ(OnlineMsg_ReadStringAsWide(&z, none, 0), 0u) << "no room at all";
}

TEST(OnlineMsg, AWriteThatDoesNotFitItsBufferBreaksTheCursorAndWritesNothing)
{
    uint8_t buffer[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // The writer is told of five of the six bytes. The last is there to show a write past the end,
    // and the fifth a write that was begun and then given up.
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(buffer, 5);
    EXPECT_EQ(OnlineMsg_WriteU32(&w, 1), 4u);
    EXPECT_EQ(OnlineMsg_WriteString(&w, "a"), 0u) << "2 bytes into 1";
    EXPECT_EQ(w.broken, 1);
    // One byte is still free and this write would fit, but the mark set by the string before it
    // stops it. A message can thus not go on with a field missing in the middle.
    EXPECT_EQ(OnlineMsg_WriteU8(&w, 1), 0u) << "a broken cursor writes nothing more";
    EXPECT_EQ(buffer[4], 0xEE);
    EXPECT_EQ(buffer[5], 0xEE);
}

TEST(OnlineText, TheBoundedConversionsStopAtTheirLimitAndTerminate)
{
    char narrow[4];
    const char16_t* source = u"abcdef";
    // The limit includes the terminator, so 4 leaves three characters. The return points at the
    // first unit not converted, from which a caller can go on.
    EXPECT_EQ(OnlineText_WideToNarrowBounded(narrow, source, 4), source + 3);
    EXPECT_STREQ(narrow, "abc");
    char16_t wide[8];
    const char* text = "xy";
    // Here the source ends before the limit, and the return points at its terminator, not beyond
    // it.
    EXPECT_EQ(OnlineText_NarrowToWideBounded(wide, text, 8), text + 2);
    EXPECT_EQ(std::u16string(wide), u"xy");
    // 0x0141 becomes 0x41, the letter A: units above FF are cut to their low byte, not refused or
    // replaced.
    OnlineText_WideToNarrow(narrow, u"\u0141z");  // the low byte of each unit
    EXPECT_EQ(static_cast<uint8_t>(narrow[0]), 0x41);
    EXPECT_EQ(OnlineText_Length(u"four"), 4u);
}

}  // namespace
