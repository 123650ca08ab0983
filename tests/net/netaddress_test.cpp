#include "net/netaddress.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ParseCase {
    const char16_t* text;
    uint32_t expected;
};

// The first part lands in the lowest byte; anything but exactly four parts of 0-255 is 0.
const ParseCase kParseCases[] = {
    {u"192.168.0.1", 0x0100A8C0u},
    {u"127.0.0.1", 0x0100007Fu},
    {u"255.255.255.255", 0xFFFFFFFFu},
    {u"1.2..4", 0x04000201u},  // an empty part reads 0
    {u"1.2.3", 0},
    {u"1.2.3.4.5", 0},
    {u"1.2.3.4.", 0},
    {u"300.1.1.1", 0},  // not 44.1.1.1
    {u"1.256.1.1", 0},
    {u"1.2.3.4 ", 0},
    {u"1.2.3.x", 0},
    {u"-1.2.3.4", 0},
    {u"", 0},
    {u"00000000000000000001.2.3.4", 0x04030201u},
};

TEST(NetAddress, ParseTakesExactlyFourOctets) {
    for (const ParseCase& c : kParseCases) {
        EXPECT_EQ(Net_ParseAddress(c.text), c.expected) << "text of " << std::char_traits<char16_t>::length(c.text)
                                                         << " characters";
    }
    // Null is accepted and gives 0, the same result as malformed text.
    EXPECT_EQ(Net_ParseAddress(nullptr), 0u);
}

TEST(NetAddress, ParseStopsAtTheTerminator) {
    // The text sits at the end of its array: nothing after the terminator is read.
    char16_t text[12] = {u'1', u'.', u'2', u'.', u'3', u'.', u'4', 0, u'9', u'9', u'9', u'9'};
    EXPECT_EQ(Net_ParseAddress(text), 0x04030201u);
    // Here the array ends with the terminator itself. The 9 comes first and lands in the lowest
    // byte, giving 0x06070809.
    const char16_t exact[] = u"9.8.7.6";
    EXPECT_EQ(Net_ParseAddress(exact), 0x06070809u);
}

TEST(NetAddress, FormatGoesFromTheMostSignificantByte) {
    char text[NET_ADDRESS_TEXT_SIZE];
    EXPECT_STREQ(Net_FormatAddress(text, 0x7F000001u), "127.0.0.1");
    EXPECT_STREQ(Net_FormatAddress(text, 0xFFFFFFFFu), "255.255.255.255");
    EXPECT_STREQ(Net_FormatAddressStatic(0xC0A80001u), "192.168.0.1");
    EXPECT_STREQ(Net_FormatAddressStatic(0), "0.0.0.0");
}

TEST(NetAddress, RecordAndBigEndianCounter) {
    NET_ADDRESS_RECORD a{0x7F000001u, 80};
    NET_ADDRESS_RECORD b = NetAddressRecord_Copy(&a);
    EXPECT_TRUE(NetAddressRecord_Equal(&a, &b));
    b.port = 81;
    EXPECT_FALSE(NetAddressRecord_Equal(&a, &b));
    EXPECT_EQ(NetAddressRecord_Assign(&b, &a), &b);
    EXPECT_TRUE(NetAddressRecord_Equal(&a, &b));
    NetAddressRecord_Clear(&b);
    EXPECT_EQ(b.address, 0u);
    EXPECT_EQ(b.port, 0u);

    uint8_t counter[4] = {0x00, 0x00, 0x01, 0x00};
    // The counter is changed in place and the new value returned: 0x00000100 - 1 borrows across a
    // byte and leaves 00 00 00 FF.
    EXPECT_EQ(Net_SubtractBigEndian(counter, 1), 0xFFu);
    const uint8_t expected[4] = {0x00, 0x00, 0x00, 0xFF};
    EXPECT_EQ(std::memcmp(counter, expected, 4), 0);
    // 0xFF - 0x100 is -1, which wraps modulo 2^32.
    EXPECT_EQ(Net_SubtractBigEndian(counter, 0x100), 0xFFFFFFFFu) << "wraps";
}

}  // namespace
