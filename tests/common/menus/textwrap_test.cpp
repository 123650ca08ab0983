// Line wrapping by a fixed advance: breaks, pairs of breaks, words cut at the width, and a text
// that needs more lines than the table holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/textwrap.h"
#include "core/gameheap.h"
#include "core/strbuf.h"
#include "tests/support/engine_resources.h"

namespace {

// Holds the text, the buffer over it and the wrap as members, so a test can go on querying the
// wrap after Lines has returned.
class TextWrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    }
    void TearDown() override
    {
        // The wrap goes first, while the text pool it was used with is still up.
        TextWrap_Release(&wrap);
        TextPool_Shutdown();
    }
    // The lines of `text` wrapped at `width`, each as the characters the wrapper's starts give.
    std::vector<std::u16string> Lines(const std::u16string& text, int32_t width)
    {
        chars.assign(text.begin(), text.end());
        // The terminating zero counts towards the buffer's capacity but not towards its length,
        // which are the last two arguments below.
        chars.push_back(0);
        StringBuffer_Set(&buffer, chars.data(), static_cast<int32_t>(chars.size()), static_cast<int32_t>(text.size()));
        TextWrap_Init(&wrap, &buffer, 0, width);
        const int32_t n = TextWrap_Layout(&wrap);
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t start = static_cast<int32_t>(wrap.lineStarts[i]);
            // A line ends where the next one starts, so n lines need n + 1 starts. The closing
            // start can lie one past the text, hence the cap at the text's size.
            const int32_t end = std::min(static_cast<int32_t>(wrap.lineStarts[i + 1]), static_cast<int32_t>(text.size()));
            // An empty text gives start 0 and end 0, which must come out as an empty line and not
            // be dropped.
            out.push_back(start < end ? text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) : u"");
        }
        return out;
    }
    std::vector<char16_t> chars;
    ZQSTRINGBUFFER buffer;
    TEXT_WRAP wrap{};
};

TEST_F(TextWrapTest, BreaksPairsAndWordsWrapAsTheAdvanceSays)
{
    // The expected lines fit an advance of 10 a character: width 50 holds abcde, and width 80
    // holds the eight characters of "one two " with its trailing space.
    struct CASE {
        const char* rule;
        std::u16string text;
        int32_t width;
        std::vector<std::u16string> lines;
    } const kCases[] = {
        {"a CR LF pair is one break", u"a\r\nb", 100, {u"a\r\n", u"b"}},
        {"an LF CR pair is one break", u"a\n\rb", 100, {u"a\n\r", u"b"}},
        {"two line feeds are two breaks", u"a\n\nb", 100, {u"a\n", u"\n", u"b"}},
        {"a word longer than the width is cut at the width", u"abcdefgh", 50, {u"abcde", u"fgh"}},
        {"a line ends after the last space before the width", u"one two three", 80, {u"one two ", u"three"}},
        {"an empty text is one empty line", u"", 100, {u""}},
    };
    for (const CASE& c : kCases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.rule;
        // Lines initialises the same wrap again for the next case, so it is released first. After
        // the last case TearDown releases it once more, so a repeated release has to be accepted.
        TextWrap_Release(&wrap);
    }
}

TEST_F(TextWrapTest, TheCarriedWordCountsTowardsTheNextLine)
{
    // "aaaa bbbbbb": at width 80 the line ends after the space with "bbb" already walked; the next
    // line holds the whole word and no more than the width.
    const std::vector<std::u16string> lines = Lines(u"aaaa bbbbbbb cc", 80);
    ASSERT_GE(lines.size(), 2u);
    for (const std::u16string& l : lines) EXPECT_LE(static_cast<int32_t>(l.size()) * TEXT_WRAP_ADVANCE, 80) << "line too wide";
}

TEST_F(TextWrapTest, LinesComeBackAsTextsAndPastTheEndAsTheEmptyLine)
{
    // This gives two lines, 0 and 1, so index 5 below is past the end.
    Lines(u"first\nsecond", 200);
    TEXT_HANDLE line;
    TextWrap_GetLine(&line, &wrap, 5);
    EXPECT_EQ(line.word, TEXT_WRAP_EMPTY_LINE);
    EXPECT_EQ(TextWrap_EndsWithBreak(&wrap, 0), 1);
    EXPECT_EQ(TextWrap_EndsWithBreak(&wrap, 1), 0);
    TextWrap_GetLine(&line, &wrap, 1);
    EXPECT_NE(line.word, TEXT_WRAP_EMPTY_LINE);
    TextHandle_Release(&line);
    // Zeroed and never initialised: it must answer with the empty line and a count of 0.
    TEXT_WRAP unready{};
    TextWrap_GetLine(&line, &unready, 0);
    EXPECT_EQ(line.word, TEXT_WRAP_EMPTY_LINE);
    EXPECT_EQ(TextWrap_Layout(&unready), 0);
}

TEST_F(TextWrapTest, ATextNeedingMoreLinesThanTheTableNeverWritesPastIt)
{
    std::u16string many;
    // Each "x\n" takes a line of its own, so the text asks for over 100 lines more than the table
    // has.
    for (int32_t i = 0; i < TEXT_WRAP_LINES + 100; ++i) many += u"x\n";
    const int32_t n = static_cast<int32_t>(Lines(many, 100).size());
    // One table entry is kept for the closing start, which leaves one line fewer than there are
    // entries.
    EXPECT_EQ(n, TEXT_WRAP_LINES - 1) << "the last line runs to the text's end";
    EXPECT_EQ(wrap.lineStarts[n], many.size() + 1);
}

}  // namespace
