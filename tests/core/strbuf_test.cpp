/*
 * Fixed-area string buffers, their UTF-8 conversions and the pipes built on them are tested here.
 * An append fills the area and, when it runs out of room, calls the virtual Flush; the plain
 * buffer then truncates and marks overflow, while a kind whose Flush empties the area can pass on
 * text of any length. The pipes use this to send text to the debug output or to a writer callback,
 * and their destructors deliver what is still held. UTF-8 tests cover both directions, including
 * text that does not fit.
 */
#include "core/strbuf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/lib.h"
#include "host/os/os.h"

namespace {

std::u16string Wide(const ZQSTRINGBUFFER& sb)
{
    // Built from the length rather than the terminator, so embedded zeros survive and a wrong
    // length shows up.
    return std::u16string(static_cast<const char16_t*>(sb.buffer), static_cast<size_t>(sb.length));
}

TEST(StringBuffer, TruncatesAtExactlyItsCapacity)
{
    // Capacity counts the terminator: 8 holds seven characters, and the rest is dropped.
    char16_t text[10];
    // The filler makes a write past the stated capacity visible, since the array has two more
    // places than the buffer is told about.
    for (auto& c : text) {
        c = u'#';
    }
    ZQSTRINGBUFFER sb(text, 8);
    sb.AppendWideString(u"abcdefghij");
    EXPECT_EQ(sb.length, 7);
    EXPECT_EQ(std::u16string(text), u"abcdefg");
    EXPECT_EQ(sb.overflow, 1);
    EXPECT_EQ(text[8], u'#') << "nothing may be written past the capacity";
    sb.AppendWideChar(u'z');
    EXPECT_EQ(std::u16string(text), u"abcdefg") << "a full buffer takes nothing more";
}

TEST(StringBuffer, FitsExactlyWithoutOverflow)
{
    char text[8];
    ZQSTRINGBUFFER sb(text, 8);
    sb.AppendNarrowString("abcdefg");
    EXPECT_EQ(sb.overflow, 0);
    EXPECT_STREQ(text, "abcdefg");
    sb.AppendNarrow("", 0);
    EXPECT_EQ(sb.overflow, 0) << "an empty append never overflows";
}

TEST(StringBuffer, ConstructionWithLengthTerminatesAtOnce)
{
    char16_t text[8] = u"abcdef";
    // The length of 3 puts a terminator at index 3, replacing the d.
    ZQSTRINGBUFFER sb(text, 8, 3);
    EXPECT_EQ(std::u16string(text), u"abc");
}

TEST(StringBuffer, CapacityIsCappedAndZeroWithoutBuffer)
{
    char16_t text[4];
    // The claimed capacity is far larger than the four real places, so nothing may be appended to
    // this buffer; only the cap is read.
    ZQSTRINGBUFFER sb(text, 0x40000000);
    EXPECT_EQ(sb.capacity, 0x3FFFFFFF);
    ZQSTRINGBUFFER none(static_cast<char16_t*>(nullptr), 100);
    EXPECT_EQ(none.capacity, 0);
    none.AppendWideString(u"abc");  // must not write through the null pointer
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(none.overflow, 1);
    // Resetting to a null area drops the capacity to 0, whatever number is passed.
    StringBuffer_ResetWide(&sb, nullptr, 50, 0);
    EXPECT_EQ(sb.capacity, 0);
}

TEST(StringBuffer, GetReturnsOnlyItsOwnWidth)
{
    char16_t w[4];
    char n[4];
    ZQSTRINGBUFFER wide(w, 4);
    ZQSTRINGBUFFER narrow(n, 4);
    EXPECT_EQ(wide.GetNarrow(), nullptr);
    EXPECT_EQ(narrow.GetWide(), nullptr);
    EXPECT_EQ(wide.GetWide(), w);
    EXPECT_EQ(narrow.GetNarrow(), n);
}

TEST(StringBuffer, WidthConversionOnAppend)
{
    char n[8];
    ZQSTRINGBUFFER narrow(n, 8);
    narrow.AppendWideChar(u'\u0141');  // low byte 0x41
    EXPECT_EQ(n[0], 'A');
    char16_t w[8];
    ZQSTRINGBUFFER wide(w, 8);
    wide.AppendNarrowChar(static_cast<char>(0xE9));
    EXPECT_EQ(w[0], 0x00E9) << "8-bit characters widen without sign";
}

TEST(StringBuffer, AppendBufferTakesTheOthersWidth)
{
    char n[8] = "xyz";
    ZQSTRINGBUFFER narrow(n, 8, 3);
    char16_t w[8];
    ZQSTRINGBUFFER wide(w, 8);
    wide.AppendBuffer(&narrow);
    EXPECT_EQ(Wide(wide), u"xyz");
}

TEST(StringBuffer, ReserveFlushesOnceThenReportsWhatFits)
{
    // This Flush only counts and frees no room, so a reservation that fails before it still fails
    // after it.
    struct Counting : ZQSTRINGBUFFER {
        using ZQSTRINGBUFFER::ZQSTRINGBUFFER;
        int flushes = 0;
        void Flush() override { ++flushes; }
    };
    char16_t text[6];
    Counting sb(text, 6);
    sb.AppendWideString(u"ab");
    int32_t fits = -1;
    // A capacity of 6 less the terminator and the two characters held leaves 3, so 3 fits without
    // a flush.
    EXPECT_EQ(StringBuffer_Reserve(&sb, 3, &fits), 1);
    EXPECT_EQ(fits, 3);
    EXPECT_EQ(sb.flushes, 0);
    // Five do not fit: the buffer is flushed once, measured again, and the request is refused. The
    // overflow mark is set, and fits still reports the 3 places that a caller could use.
    EXPECT_EQ(StringBuffer_Reserve(&sb, 5, &fits), 0);
    EXPECT_EQ(fits, 3);
    EXPECT_EQ(sb.flushes, 1);
    EXPECT_EQ(StringBuffer_HasOverflowed(&sb), 1);
}

TEST(StringBuffer, DestroyTerminatesAndReturnsLength)
{
    char text[8] = "abcdefg";
    ZQSTRINGBUFFER sb(text, 8, 7);
    StringBuffer_ResetNarrowKeepLength(&sb, text, 8);
    // Changing the length directly writes no terminator, so the text still reads "abcdefg" until
    // the destroy call ends it at index 2.
    sb.length = 2;
    EXPECT_EQ(StringBuffer_Destroy(&sb), 2);
    EXPECT_STREQ(text, "ab");
}

// A kind whose flush empties the buffer streams text of any length.
struct Collecting : ZQSTRINGBUFFER {
    explicit Collecting(char16_t* text, int32_t cap) : ZQSTRINGBUFFER(text, cap) {}
    std::u16string out;
    void Flush() override
    {
        out += std::u16string(static_cast<char16_t*>(buffer), static_cast<size_t>(length));
        // Resetting the length is what makes room; without it the append that triggered the flush
        // would find the buffer still full and drop the rest.
        length = 0;
    }
};

TEST(StringBuffer, FlushingKindStreamsLongText)
{
    char16_t text[4];
    // Four places hold three characters at a time, so ten characters need several flushes. The
    // explicit Flush at the end delivers whatever is still held.
    Collecting sb(text, 4);
    sb.AppendWideString(u"0123456789");
    sb.Flush();
    EXPECT_EQ(sb.out, u"0123456789");
}

// ---------------------------------------------------------------------------------------------
// UTF-8

TEST(Utf8, SurrogatePairsRoundTrip)
{
    const char16_t input[] = u"A\u00E9\u20AC\U0001F600z\U00010000\U0010FFFF";
    const int32_t count = static_cast<int32_t>(std::char_traits<char16_t>::length(input));
    char bytes[64];
    ZQSTRINGBUFFER narrow(bytes, sizeof(bytes));
    // The result is the number of characters left unencoded, so 0 means all were written.
    // StringBuffer_AppendUtf8 answers the other way round, with the bytes it consumed.
    EXPECT_EQ(StringBuffer_AppendAsUtf8(&narrow, input, count, 0), 0);
    // U+1F600 is written as one four-byte sequence, so the bytes are standard UTF-8.
    const char expect[] = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(narrow.length)), std::string(expect));

    char16_t back[32];
    ZQSTRINGBUFFER wide(back, 32);
    EXPECT_EQ(StringBuffer_AppendUtf8(&wide, bytes, narrow.length, 1), narrow.length);
    EXPECT_EQ(Wide(wide), std::u16string(input));
}

TEST(Utf8, LoneSurrogatesAndThreeByteFormsRoundTrip)
{
    // A lone surrogate, and a pair written as two three-byte sequences, come back unchanged.
    const char16_t lone[] = {0xD800, u'x', 0xDC01, 0};
    char bytes[32];
    ZQSTRINGBUFFER narrow(bytes, sizeof(bytes));
    // Each lone surrogate takes three bytes and the x one: 3 + 1 + 3 = 7.
    StringBuffer_AppendAsUtf8(&narrow, lone, 3, 0);
    EXPECT_EQ(narrow.length, 7);
    char16_t back[8];
    ZQSTRINGBUFFER wide(back, 8);
    StringBuffer_AppendUtf8(&wide, bytes, narrow.length, 1);
    EXPECT_EQ(Wide(wide), std::u16string(lone));

    // ED A0 BD decodes to D83D and ED B8 80 to DE00. Each half is stored as its own character, and
    // side by side they form the pair for U+1F600.
    const char cesu[] = "\xED\xA0\xBD\xED\xB8\x80";
    ZQSTRINGBUFFER wide2(back, 8);
    StringBuffer_AppendUtf8(&wide2, cesu, 6, 1);
    EXPECT_EQ(Wide(wide2), u"\U0001F600");
}

TEST(Utf8, DecodingNeverStoresHalfAPair)
{
    // "ab" then U+1F600: with room for three characters the pair does not fit, and nothing of it
    // is stored; its bytes are not counted as consumed.
    const char bytes[] = "ab\xF0\x9F\x98\x80";
    char16_t text[4] = {u'#', u'#', u'#', u'#'};
    ZQSTRINGBUFFER wide(text, 4);
    // Only the bytes of "ab" count, so a caller can carry on from the first byte of the sequence
    // that did not fit.
    EXPECT_EQ(StringBuffer_AppendUtf8(&wide, bytes, 6, 1), 2);
    EXPECT_EQ(Wide(wide), u"ab");
    EXPECT_EQ(wide.overflow, 1);
}

TEST(Utf8, DecodeRules)
{
    char16_t out[16];
    {
        // A zero byte and an overlong zero both become U+E000 when zeros do not stop the text.
        ZQSTRINGBUFFER wide(out, 16);
        // C0 80 carries no payload bits, so it decodes to zero just like the plain zero byte. All
        // five bytes are consumed, but only four characters come out.
        const char in[] = {'a', 0, static_cast<char>(0xC0), static_cast<char>(0x80), 'b'};
        EXPECT_EQ(StringBuffer_AppendUtf8(&wide, in, 5, 0), 5);
        EXPECT_EQ(Wide(wide), (std::u16string{u'a', 0xE000, 0xE000, u'b'}));
    }
    {
        ZQSTRINGBUFFER wide(out, 16);
        const char in[] = {'a', 0, 'b'};
        // With the last argument set to 1 a zero byte ends the text and is not counted as
        // consumed.
        EXPECT_EQ(StringBuffer_AppendUtf8(&wide, in, 3, 1), 1);
        EXPECT_EQ(Wide(wide), u"a");
    }
    {
        // A sequence cut off by the count ends the decoding before it.
        ZQSTRINGBUFFER wide(out, 16);
        EXPECT_EQ(StringBuffer_AppendUtf8(&wide, "x\xE2\x82", 3, 1), 1);
        EXPECT_EQ(Wide(wide), u"x");
    }
    {
        // A six-byte form whose sum falls below zero is written as "?".
        ZQSTRINGBUFFER wide(out, 16);
        const char in[] = "\xFE\x80\x80\x80\x80\x80";
        EXPECT_EQ(StringBuffer_AppendUtf8(&wide, in, 6, 1), 6);
        EXPECT_EQ(Wide(wide), u"?");
    }
    {
        // Decoding stops once the buffer reports overflow.
        char16_t small[3];
        ZQSTRINGBUFFER wide(small, 3);
        // Only "ab" is stored, yet the answer is 3: the c was taken from the input before the
        // overflow was noticed, and decoding stops after it.
        EXPECT_EQ(StringBuffer_AppendUtf8(&wide, "abcdef", 6, 1), 3);
        EXPECT_EQ(Wide(wide), u"ab");
    }
}

TEST(Utf8, EncodeRules)
{
    char bytes[16];
    {
        ZQSTRINGBUFFER narrow(bytes, sizeof(bytes));
        // U+E000 is written as a zero byte, the reverse of what decoding does with zeros. The real
        // zero then ends the text, leaving it and the c unencoded, hence 2.
        const char16_t in[] = {u'a', 0xE000, u'b', 0, u'c'};
        EXPECT_EQ(StringBuffer_AppendAsUtf8(&narrow, in, 5, 0), 2) << "a zero character ends the text";
        EXPECT_EQ(std::string(bytes, 3), std::string("a\0b", 3));
    }
    {
        ZQSTRINGBUFFER narrow(bytes, sizeof(bytes));
        const char16_t in[] = {u'a', 0, u'c'};
        // With the last argument set to 1 a zero character is written as a zero byte and encoding
        // goes on, so nothing is left over.
        EXPECT_EQ(StringBuffer_AppendAsUtf8(&narrow, in, 3, 1), 0);
        EXPECT_EQ(std::string(bytes, 3), std::string("a\0c", 3));
    }
    {
        // A character whose bytes do not all fit is not started.
        ZQSTRINGBUFFER narrow(bytes, 4);
        // Four places hold three bytes. After the a only two are free, but the euro sign needs
        // three, so it is left whole and counted as 1.
        EXPECT_EQ(StringBuffer_AppendAsUtf8(&narrow, u"a\u20AC", 2, 0), 1);
        EXPECT_EQ(narrow.length, 1);
    }
}

TEST(Utf8, WriterGetsChunksOfAtMost1024Bytes)
{
    std::u16string text(700, u'\u00E9');  // 1,400 bytes
    struct Sink {
        std::vector<int32_t> sizes;
        std::string bytes;
    } sink;
    // The lambda captures nothing and reaches its sink through the user pointer. Returning 1 lets
    // the encoder continue; a 0 makes the whole call report failure, as the second writer shows.
    auto writer = [](void* user, const char* b, int32_t n) -> int32_t {
        auto* s = static_cast<Sink*>(user);
        s->sizes.push_back(n);
        s->bytes.append(b, static_cast<size_t>(n));
        return 1;
    };
    EXPECT_EQ(Utf8_EncodeToWriter(text.data(), static_cast<int32_t>(text.size()), writer, &sink), 1);
    ASSERT_EQ(sink.sizes.size(), 2u);
    // At two bytes per character, 512 characters fill the first chunk exactly and the other 188
    // make 376 bytes.
    EXPECT_EQ(sink.sizes[0], 1024);
    EXPECT_EQ(sink.sizes[1], 376);
    EXPECT_EQ(sink.bytes.size(), 1400u);
    auto failing = [](void*, const char*, int32_t) -> int32_t { return 0; };
    EXPECT_EQ(Utf8_EncodeToWriter(text.data(), 3, failing, nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Pipes

// Sends the debug print to the debugger output (not the console) and records it.
struct DebugCapture {
    std::string text;
    uint32_t console;
    DebugCapture() : console(Lib_GetBootData()->consoleOutput)
    {
        Lib_GetBootData()->consoleOutput = 0;
        Os_SetDebugOutputHook(&DebugCapture::Hook, this);
    }
    ~DebugCapture()
    {
        Os_SetDebugOutputHook(nullptr, nullptr);
        Lib_GetBootData()->consoleOutput = console;
    }
    static void Hook(const char* t, void* self) { static_cast<DebugCapture*>(self)->text += t; }
};

TEST(DebugPipe, FlushPrintsFinishedLinesAndKeepsTheRest)
{
    DebugCapture capture;
    ZQDEBUGMESSAGE_PIPE pipe;
    pipe.AppendNarrowString("abc\ndef");
    // Text is printed up to the line feed, and "def" moves to the front of the buffer to wait for
    // the rest of its line.
    pipe.Flush();
    EXPECT_EQ(capture.text, "abc\n");
    EXPECT_STREQ(pipe.GetNarrow(), "def");
    // With no line feed left, holding the text back would never free any room, so this flush
    // prints it all.
    pipe.Flush();
    EXPECT_EQ(capture.text, "abc\ndef") << "without a line feed everything is printed";
    EXPECT_EQ(pipe.length, 0);
}

TEST(DebugPipe, DestroyingPrintsTheUnfinishedLineToo)
{
    DebugCapture capture;
    {
        // The inner scope destroys the pipe before the check, because the unfinished "def" is
        // printed only by then.
        ZQDEBUGMESSAGE_PIPE pipe;
        pipe.AppendNarrowString("abc\ndef");
    }
    EXPECT_EQ(capture.text, "abc\ndef");
}

TEST(DebugPipe, LongTextReachesTheOutputWhole)
{
    DebugCapture capture;
    // Wherever the pipe cuts this text, the pieces must join up again with nothing lost, repeated
    // or out of order.
    std::string line(3000, 'x');
    line += "\n";
    {
        ZQDEBUGMESSAGE_PIPE pipe;
        pipe.AppendNarrowString(line.c_str());
    }
    EXPECT_EQ(capture.text, line);
}

TEST(FilePipe, WritesThroughItsWriterAndNothingWithoutHandle)
{
    struct File {
        std::string data;
        int writes = 0;
    } file;
    // Calls are counted as well as data, so a needless write of zero characters would also be
    // noticed.
    auto write = [](void* h, const char* t, int32_t n) {
        auto* f = static_cast<File*>(h);
        f->data.append(t, static_cast<size_t>(n));
        ++f->writes;
    };
    {
        ZQFILEHANDLEPIPE pipe(&file, write);
    }
    EXPECT_EQ(file.writes, 0) << "an empty pipe writes nothing";
    {
        char small[8];
        // Eight places hold seven characters, and this line has ten counting the carriage return
        // and line feed. It therefore takes two writes, with the remainder delivered when the pipe
        // is destroyed.
        ZQFILEHANDLEPIPE pipe(&file, write, small, sizeof(small));
        pipe.AppendNarrowString("key = 12\r\n");
    }
    EXPECT_EQ(file.data, "key = 12\r\n");
    EXPECT_EQ(file.writes, 2);
    {
        // Without a handle the text is dropped and the writer is not called; the lambda would
        // otherwise use the null pointer as a File.
        ZQFILEHANDLEPIPE pipe(nullptr, write);
        pipe.AppendNarrowString("lost");
    }
    EXPECT_EQ(file.writes, 2);
}

}  // namespace
