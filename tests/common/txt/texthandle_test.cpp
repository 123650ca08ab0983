/*
 * Exercises text handles, whose value is 0 for the empty text, a plain text id, or a reference to
 * a chain of counted pool nodes. The tests build chains from strings, numbers and patterns with
 * arguments, then render them through Resolve and compare the characters. Ownership is manual:
 * copying a handle adds no reference, TextHandle_Assign does, and TextHandle_Release gives one
 * back and zeroes the handle. The fixture compares the pool's free count after each test, so a
 * chain left unreleased fails the test that made it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "common/code/menus/markscene.h"
#include "common/code/menus/popup.h"
#include "common/code/txt/texthandle.h"
#include "core/format.h"
#include "tests/common/txt/text_fixture.h"

namespace {

// The ids are odd, the form in which the table keeps them. A handle that names a stored text holds
// the id itself, which is why the tests can compare handles with these constants.
constexpr uint32_t kHello = 0x101;
constexpr uint32_t kPair = 0x201;
constexpr uint32_t kUpper = 0x301;
constexpr uint32_t kBraces = 0x401;
constexpr uint32_t kSecond = 0x501;
constexpr uint32_t kWrap = 0x601;

class TextHandleTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
        AddDatabase({{kHello, u"Hello"},
                     {kPair, u"{0} and {1}"},
                     {kUpper, u"|MAKE_UPPERCASE|abc |cross| def"},
                     {kBraces, u"x{0}y"},
                     {kSecond, u"[{1}]"},
                     {kWrap, u"<{0}>"},
                     {0x29E49D45, u""},
                     {0x7CEFC169, u"{0}{1}"},
                     {0xF90CE4DF, u"*"}},
                    1000);
    }
    // The count is taken before the base teardown runs. A test that pins a node on purpose has to
    // lower poolFull by the same amount, or this check fails.
    void TearDown() override
    {
        EXPECT_EQ(TextPool_FreeCount(), poolFull) << "every node goes back to the pool once its handles are released";
        TextTest::TearDown();
    }
};

TEST_F(TextHandleTest, AssignmentCopiesAndSharesChains)
{
    TEXT_HANDLE empty = 0, id = kHello, dst = 0;
    TextHandle_Assign(&dst, &empty, 1);
    EXPECT_EQ(dst, 0u);
    TextHandle_Assign(&dst, &id, 1);
    EXPECT_EQ(dst, kHello);

    TEXT_HANDLE chain;
    TextHandle_MakeFromString(&chain, u"shared", -1);
    // dst and chain compare equal afterwards because both refer to the same node; the characters
    // are not duplicated, only the count goes up.
    TextHandle_Assign(&dst, &chain, 1);
    EXPECT_EQ(dst, chain);
    TextHandle_Release(&chain);
    EXPECT_EQ(chain, 0u);
    EXPECT_EQ(Resolve(dst), u"shared") << "the other handle's text stays intact";
    // dst is the only owner by now, so giving back the old value before taking the new one would
    // free the very chain being assigned.
    TextHandle_Assign(&dst, &dst, 1);
    EXPECT_EQ(Resolve(dst), u"shared") << "assigning a handle to itself";
    TEXT_HANDLE second = dst;  // a copy made without a reference of its own yet
    // The last argument is 1 where the target already owns what it holds, and 0 where it holds a
    // raw copy with no reference to give back. Without the reference gained here, releasing dst
    // would free the chain under second.
    TextHandle_Assign(&second, &dst, 0);
    TextHandle_Release(&dst);
    EXPECT_EQ(Resolve(second), u"shared") << "a target already equal to the source still gains its reference";
    TextHandle_Release(&second);
}

// A handle that was never given a text is the empty text wherever it lives (a local, a member, a
// heap block holding an earlier frame's bytes), and every text operation takes it.
// A number's text outlives the call that made it: its digits are not left in that call's frame.
__attribute__((noinline)) TEXT_HANDLE NumberText(int32_t v)
{
    TEXT_HANDLE h;
    TextHandle_MakeFromNumber(&h, v);
    // The return copies the handle without touching the count, so the caller takes over the single
    // reference and must release it.
    return h;
}
__attribute__((noinline)) void ScribbleStack()
{
    volatile char16_t junk[256];
    for (char16_t& c : const_cast<char16_t(&)[256]>(junk)) c = u'#';
}

TEST_F(TextHandleTest, ANumbersTextOutlivesTheCallThatMadeIt)
{
    // The values cover zero, one digit, a sign and the largest int32_t, whose ten digits are the
    // longest text here.
    for (int32_t v : {0, 7, -42, 2147483647}) {
        TEXT_HANDLE h = NumberText(v);
        ScribbleStack();
        const std::string digits = std::to_string(v);
        EXPECT_EQ(Resolve(h), std::u16string(digits.begin(), digits.end())) << v;
        TextHandle_Release(&h);
    }
}

TEST_F(TextHandleTest, AHandleNeverGivenATextIsEmpty)
{
    // Puts the handles inside a struct, so that their own default construction is what has to
    // empty them; count has no initialiser and plays no part in the checks.
    struct HOLDER {
        int32_t count;
        TEXT_HANDLE text[4];
    };
    alignas(HOLDER) unsigned char storage[sizeof(HOLDER)];
    std::memset(storage, 0xA5, sizeof storage);
    // The missing parentheses matter: HOLDER() would zero the whole block first, and a handle that
    // left its bytes alone would still read as 0 instead of 0xA5A5A5A5.
    HOLDER* holder = new (storage) HOLDER;  // default-initialised, as a local or a member is
    TEXT_HANDLE* h = holder->text;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(h[i], 0u) << "handle " << i;
    EXPECT_EQ(Resolve(h[0]), u"");
    TEXT_HANDLE id = kPair, name;
    TextHandle_MakeFromString(&name, u"x", -1);
    // The second number of the head is the count of entries. TextArg takes the address of each
    // handle, and h[1] is still empty, so {0} and {1} become nothing and "x".
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&h[1]), TextArg(&name)}};
    TextHandle_AssignFormatted(&h[0], &id, args);
    EXPECT_EQ(Resolve(h[0]), u" and x") << "an empty argument formats as nothing";
    TextHandle_Assign(&h[2], &h[0], 1);
    EXPECT_EQ(Resolve(h[2]), u" and x");
    uint8_t packed[64];
    // An empty handle has no records, not even an end record, so nothing is written and the size
    // is 0.
    EXPECT_EQ(TextHandle_Pack(&h[3], packed, sizeof packed), 0);
    // Releasing an empty handle is allowed and changes nothing. h[1] was never given a text, so
    // leaving it out costs no node.
    TextHandle_Release(&h[3]);
    TextHandle_Release(&h[2]);
    TextHandle_Release(&h[0]);
    TextHandle_Release(&name);
    // Placement new has no matching delete; the destructor is called by hand and the bytes go away
    // with storage.
    holder->~HOLDER();
}

// A text-id argument names its text by the id as the code spells it: the table keeps every id with
// its low bit set, so an even id (the court positions' labels) finds the same text as its odd form.
TEST_F(TextHandleTest, ATextIdArgumentFindsItsTextWhetherItsLowBitIsSetOrNot)
{
    // The second pass asks for 0x100, the id 0x101 with its low bit cleared, and must find the
    // same entry.
    for (const uint32_t id : {kHello, kHello & ~1u}) {
        char16_t out[32];
        FORMAT_ARGLIST<1> args = {{0, 1}, {FORMAT_ARG{&id, TextFmt_Id}}};
        Fmt_Compose(out, 32, u"[{0}]", args);
        EXPECT_EQ(std::u16string(out), u"[Hello]") << std::hex << id;
    }
}

// The edge cases of building and resolving, one row a case.
TEST_F(TextHandleTest, FormattingEdgeCases)
{
    // Static storage lets the lambdas below name these arrays without capturing them, which they
    // need in order to convert to plain function pointers. It also keeps the characters alive
    // after a builder has returned.
    static const char16_t kAbcdef[] = u"abcdef";
    static const char16_t kZero[] = u"{0}";
    // A builder hands over whatever reference its handle carries, and the loop at the end drops
    // it. Results that are 0 or a plain id go through the same release.
    struct CASE {
        const char* what;
        TEXT_HANDLE (*build)();
        const char16_t* expected;
    };
    static const CASE cases[] = {
        {"format over an empty source",
         [] {
             TEXT_HANDLE src = 0, out, v = kHello;
             TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&v)}};
             return *TextHandle_MakeFormatted(&out, &src, a);
         },
         u""},
        {"missing marshal keeps positions",
         [] {
             TEXT_HANDLE src = kSecond, out;
             int32_t n = 7;
             // The first entry has a value but no function to marshal it. It still takes up
             // position 0, so {1} in "[{1}]" finds the 7; closing the gap would move the 7 to {0}.
             TEXT_ARGLIST<2> a = {{0, 2}, {{&n, nullptr}, TextArg(&n)}};
             return *TextHandle_MakeFormatted(&out, &src, a);
         },
         u"[7]"},
        {"placeholder with no arguments stays",
         [] {
             TEXT_HANDLE lit, out;
             TextHandle_MakeFromString(&lit, kZero, -1);
             TextHandle_MakeFormatted(&out, &lit, nullptr);
             // The formatted result keeps its own reference to the literal it was built from, so
             // lit can go before out is resolved.
             TextHandle_Release(&lit);
             return out;
         },
         u"{0}"},
        {"one empty argument writes nothing",
         [] {
             TEXT_HANDLE src = kBraces, out, e = 0;
             TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&e)}};
             return *TextHandle_MakeFormatted(&out, &src, a);
         },
         u"xy"},
        {"static id shows the marker as it is",
         [] { return TEXT_HANDLE(kUpper); },
         u"|MAKE_UPPERCASE|abc |cross| def"},
        {"the same id at the head of a chain shows upper case, tokens kept",
         [] {
             // Formatting with a null argument list still makes a chain with the id at its head.
             // There the marker is taken out and acted on: "abc " and " def" are raised, while
             // |cross| is copied as it stands.
             TEXT_HANDLE src = kUpper, out;
             return *TextHandle_MakeFormatted(&out, &src, nullptr);
         },
         u"ABC |cross| DEF"},
        {"counted literal",
         [] {
             TEXT_HANDLE out;
             return *TextHandle_MakeFromString(&out, kAbcdef, 3);
         },
         u"abc"},
        {"counted literal as an argument stops at its count",
         [] {
             TEXT_HANDLE src = kWrap, lit, out;
             // The array goes on with "def" and has no terminator after the third character, so
             // the nested text has to carry its count along to end at "<abc>".
             TextHandle_MakeFromString(&lit, kAbcdef, 3);
             TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&lit)}};
             TextHandle_MakeFormatted(&out, &src, a);
             TextHandle_Release(&lit);
             return out;
         },
         u"<abc>"},
        {"unknown id", [] { return TEXT_HANDLE(0x999); }, u"TEXT NOT FOUND"},
        {"id, integer and nested literal",
         [] {
             TEXT_HANDLE src = kPair, lit, out;
             int32_t n = -42;
             TextHandle_MakeFromString(&lit, kAbcdef, -1);
             // n is a local of this lambda and is gone when the text is resolved, so its value has
             // to be taken into the chain during this build, not read through the address later.
             TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&n), TextArg(&lit)}};
             TextHandle_MakeFormatted(&out, &src, a);
             TextHandle_Release(&lit);
             return out;
         },
         u"-42 and abcdef"},
        {"nested format as argument",
         [] {
             TEXT_HANDLE inner, outer, hello = kHello, wrap = kWrap, pair = kPair;
             TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&hello)}};
             TextHandle_MakeFormatted(&inner, &wrap, a);
             // The same inner chain is passed twice, and outer needs a reference for each use.
             // Releasing inner afterwards leaves both uses intact.
             TEXT_ARGLIST<2> b = {{0, 2}, {TextArg(&inner), TextArg(&inner)}};
             TextHandle_MakeFormatted(&outer, &pair, b);
             TextHandle_Release(&inner);
             return outer;
         },
         u"<Hello> and <Hello>"},
    };
    for (const CASE& k : cases) {
        TEXT_HANDLE h = k.build();
        EXPECT_EQ(Resolve(h), std::u16string(k.expected)) << k.what;
        TextHandle_Release(&h);
    }
}

TEST_F(TextHandleTest, MaskedSubTextNestsOnceACharacter)
{
    char16_t chars[16] = u"secret";
    // The buffer has room for 16 characters and holds 6, the length of "secret".
    ZQSTRINGBUFFER sb(chars, 16, 6);
    TEXT_HANDLE masked;
    // Start 1, length 3, masked: the three characters "ecr" are shown as "***". The last argument
    // turns the masking on.
    StringBuffer_SubText(&sb, &masked, 1, 3, 1);
    int depth = 0;
    // Each level is an id node followed by its argument. A nested argument carries the address of
    // the next level's first node in its payload; the innermost argument is of another kind and
    // ends the walk. Three masked characters give a depth of 3.
    for (TEXT_NODE* n = TextHandle_GetNode(&masked); n != nullptr && n->kind == TEXT_NODE_ID; ++depth) {
        TEXT_NODE* arg = n->next;
        n = arg->kind == TEXT_NODE_NESTED ? reinterpret_cast<TEXT_NODE*>(static_cast<uintptr_t>(arg->payload)) : nullptr;
    }
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(Resolve(masked), u"***");
    TextHandle_Release(&masked);
    // A range of no characters gives the empty handle and takes no node, so there is nothing to
    // release before the test ends.
    StringBuffer_SubText(&sb, &masked, 0, 0, 1);
    EXPECT_EQ(masked, 0u);
    TEXT_HANDLE plain;
    StringBuffer_SubText(&sb, &plain, 2, 3, 0);
    EXPECT_EQ(Resolve(plain), u"cre");
    TextHandle_Release(&plain);
}

TEST_F(TextHandleTest, TimeArgumentKeepsFortyEightBits)
{
    // The extra bit is the lowest one beyond 48 bits. The ull suffix is needed because shifting a
    // 32-bit value by 48 is undefined.
    TIME_MS t = (1ull << 48) + Time_FromCalendar(2004, 2, 28, 13, 5, 0, 0, 0);
    TEXT_HANDLE lit, out;
    TextHandle_MakeFromString(&lit, u"{0:yyyy-MM-dd HH:mm}", -1);
    TEXT_ARGLIST<1> a = {{0, 1}, {{&t, TextArg_Time}}};
    TextHandle_MakeFormatted(&out, &lit, a);
    TEXT_HANDLE lit2, expected;
    // Keeps bits 0 to 47, which is the value that the argument is expected to carry in its node.
    TIME_MS low = t & ((1ull << 48) - 1);
    TextHandle_MakeFromString(&lit2, u"{0:yyyy-MM-dd HH:mm}", -1);
    TEXT_ARGLIST<1> b = {{0, 1}, {{&low, TextArg_Time}}};
    TextHandle_MakeFormatted(&expected, &lit2, b);
    // Both sides go through the same formatter and could be wrong in the same way, so the next
    // check also looks for the year itself.
    EXPECT_EQ(Resolve(out), Resolve(expected));
    EXPECT_NE(Resolve(out).find(u"2004"), std::u16string::npos) << "bits above 47 are dropped";
    TextHandle_Release(&lit);
    TextHandle_Release(&lit2);
    TextHandle_Release(&out);
    TextHandle_Release(&expected);
}

// Counts are 8 bits: a node reached by a 256th path must not wrap to 0 and be freed under the
// other 255.
TEST_F(TextHandleTest, ManyPathsToOneNodeNeverFreeItEarly)
{
    TEXT_HANDLE lit;
    TextHandle_MakeFromString(&lit, u"kept", -1);
    TEXT_HANDLE copies[300] = {};
    // With lit this makes 301 references to one node, more than an 8-bit count can hold; it stops
    // at 255 instead of wrapping.
    for (TEXT_HANDLE& c : copies) TextHandle_Assign(&c, &lit, 1);
    TextHandle_Release(&lit);
    // A count that wrapped, or that went down again from 255, would reach 0 during these 299
    // releases and free the node under the last copy.
    for (int i = 0; i < 299; ++i) TextHandle_Release(&copies[i]);
    EXPECT_EQ(Resolve(copies[299]), u"kept");
    TEXT_NODE* n = TextHandle_GetNode(&copies[299]);
    EXPECT_EQ(n->refs, 255) << "the node is pinned for good";
    TextHandle_Release(&copies[299]);
    poolFull -= 1;  // the pinned node stays out of the pool by design
}

TEST_F(TextHandleTest, ArgumentsAndNestingBeyondTheStacksStayBounded)
{
    TEXT_HANDLE lit, out;
    TextHandle_MakeFromString(&lit, u"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}{12}{13}{14}{15}", -1);
    int32_t v[16];
    TEXT_ARGLIST<16> a;
    a.head = {0, 16};
    for (int i = 0; i < 16; ++i) {
        // Values are taken modulo 10 so that each argument prints one digit: arguments 10 to 13
        // print 0 to 3, and the expected text ends its digits there.
        v[i] = i % 10;
        a.entries[i] = TextArg(&v[i]);
    }
    TextHandle_MakeFormatted(&out, &lit, a);
    EXPECT_EQ(Resolve(out), u"01234567890123{14}{15}") << "arguments past 14 are left out";
    TextHandle_Release(&out);
    TextHandle_Release(&lit);

    // 40 levels of nested heads: the levels past the scratch stack write nothing.
    TEXT_HANDLE deep;
    TextHandle_MakeFromString(&deep, u"core", -1);
    for (int i = 0; i < 40; ++i) {
        TEXT_HANDLE next;
        // Each round wraps the previous chain as the head of a new one. The new chain holds its
        // own reference, so deep can be released and then take over next without an Assign.
        TextHandle_MakeFormatted(&next, &deep, nullptr);
        TextHandle_Release(&deep);
        deep = next;
    }
    EXPECT_EQ(Resolve(deep), u"");
    // One release has to unwind all 40 levels; a level left behind would show up in the pool count
    // at teardown.
    TextHandle_Release(&deep);
}

TEST_F(TextHandleTest, CaseMarkersConvertOnlyWhatTheTablesName)
{
    char16_t out[32];
    // The expected text shows that the mapping is not Unicode's: U+00E9 keeps its accent as
    // U+00C9, but U+00E3 becomes a plain A. The "b" between bars is a token and stays lower case.
    Text_MakeUpperSkippingTokens(out, u"a\u00e9\u00e3\u0101z|b|c");
    EXPECT_EQ(std::u16string(out), u"A\u00c9A\u0101Z|b|C") << "0x101 is left alone, not folded to 1";
    Text_MakeLowerSkippingTokens(out, u"\u0100X\u00c3");
    EXPECT_EQ(std::u16string(out), std::u16string(u"\u0100xa")) << "0x100 is not cut to a terminator";
    EXPECT_EQ(Text_ToUpperChar(0xF7), 0x58);
    EXPECT_EQ(Text_ToLowerChar(0xD7), 0x5C);
    // Characters above 0xFF come back unchanged. Cutting 0x1E0 to a byte would look up 0xE0
    // instead.
    EXPECT_EQ(Text_ToUpperChar(0x1E0), 0x1E0);
    TEXT_HANDLE lit;
    TextHandle_MakeFromString(&lit, u"AB|MAKE_LOWERCASE", -1);
    EXPECT_EQ(Resolve(lit), u"AB") << "a marker at the very end is taken out without reading past it";
    TextHandle_Release(&lit);
    // The first marker is removed and lowers what follows, so XY becomes xy. The second is copied
    // as ordinary text and z is not raised.
    TextHandle_MakeFromString(&lit, u"ab|MAKE_LOWERCASE|XY|MAKE_UPPERCASE|z", -1);
    EXPECT_EQ(Resolve(lit), u"abxy|MAKE_UPPERCASE|z") << "the first marker's bar leaves the second one unpaired";
    TextHandle_Release(&lit);
}

// The slots that keep the last text given them outlive the pool their chain came from. Shutting
// the pool empties them: a pool made again at the same memory starts with that node free, and
// the slot's next assignment must not give it back a second time.
TEST_F(TextHandleTest, AShutPoolLeavesNoChainInTheSharedSlots)
{
    // The two slots are reached through different calls, so each row wraps its own setter and
    // getter. The getter returns a raw copy without a reference, which must not be released.
    struct CASE {
        const char* what;
        void (*set)(TEXT_HANDLE);
        TEXT_HANDLE (*get)();
    } cases[] = {
        {"the scene texts' slot", [](TEXT_HANDLE t) { TextHandle_Assign(Menu_GetSharedText(), &t, 1); },
         [] { return *Menu_GetSharedText(); }},
        {"the popups' slot", Popup_SetSharedText, Popup_GetSharedText},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TEXT_HANDLE text;
        TextHandle_MakeFromString(&text, u"PLEASE WAIT", -1);
        c.set(text);
        // From here the slot is the chain's only owner.
        TextHandle_Release(&text);
        TEXT_HANDLE held = c.get();
        ASSERT_NE(TextHandle_GetNode(&held), nullptr) << "the slot holds a chain of the pool";

        // If the slot kept its old handle across this pair of calls, the next set would release a
        // node that the new pool already counts as free. The two count checks around that set
        // would then differ.
        TextPool_Shutdown();
        EXPECT_EQ(c.get(), TEXT_HANDLE(0)) << "the shutdown lets the slot go";
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        ASSERT_EQ(TextPool_FreeCount(), poolFull);
        c.set(TEXT_HANDLE(kHello));
        EXPECT_EQ(TextPool_FreeCount(), poolFull) << "the assignment gave back no node of the new pool";
        EXPECT_EQ(c.get(), TEXT_HANDLE(kHello));
        // The slots outlive this test, so each is emptied again before the next row or test uses
        // it.
        c.set(TEXT_HANDLE(0));
    }
}

TEST_F(TextHandleTest, ExhaustedPoolGivesEmptyHandles)
{
    std::vector<TEXT_HANDLE> held;
    // Each one-character literal costs exactly one node, so the loop runs until every node is
    // held, and the handle that comes back as 0 needs no release.
    for (;;) {
        TEXT_HANDLE h;
        TextHandle_MakeFromString(&h, u"x", -1);
        if (h == 0) break;
        held.push_back(h);
    }
    EXPECT_EQ(held.size(), poolFull);
    TEXT_HANDLE src = kHello, out;
    // Even a plain id with no arguments needs a node for its chain, so this fails too and must
    // leave out empty instead of half built.
    TextHandle_MakeFormatted(&out, &src, nullptr);
    EXPECT_EQ(out, 0u);
    for (TEXT_HANDLE& h : held) TextHandle_Release(&h);
}

}  // namespace

namespace {

TEST_F(TextHandleTest, PackedFormRoundTrips)
{
    TEXT_HANDLE id = kPair, lit, h;
    TextHandle_MakeFromString(&lit, u"abcdef", 3);
    int32_t n = 42;
    TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&n), TextArg(&lit)}};
    TextHandle_MakeFormatted(&h, &id, a);
    TextHandle_Release(&lit);
    uint8_t bytes[256];
    // The records are 8 bytes each. The literal adds 8 more for "abc" and its terminator at two
    // bytes a character, which makes 56 in all.
    const int32_t written = TextHandle_Pack(&h, bytes, sizeof bytes);
    // head, int, nested (literal record + 8 characters' room, its end), end
    EXPECT_EQ(written, 8 + 8 + 8 + (8 + 8) + 8 + 8);
    EXPECT_EQ(bytes[4], TEXT_NODE_ID);

    TEXT_HANDLE inPlace = 0, copied = 0;
    // The first limit is the number of bytes that may be read. There is no character storage here,
    // so inPlace is resolved before bytes is packed over further down.
    TEXT_UNPACK_LIMITS place = {written, nullptr, 0};
    EXPECT_EQ(TextHandle_Unpack(&inPlace, bytes, &place), written);
    char16_t storage[16];
    TEXT_UNPACK_LIMITS copy = {written, storage, 16};
    EXPECT_EQ(TextHandle_Unpack(&copied, bytes, &copy), written);
    EXPECT_EQ(Resolve(inPlace), u"42 and abc");
    EXPECT_EQ(Resolve(copied), u"42 and abc");
    EXPECT_EQ(copy.storageLeft, 12) << "three characters and a terminator copied";

    // 52 of the 56 bytes leave the closing record incomplete. copied still held a chain from the
    // previous unpack, and its nodes have to go back to the pool as well.
    TEXT_UNPACK_LIMITS cut = {written - 4, nullptr, 0};
    TextHandle_Unpack(&copied, bytes, &cut);
    EXPECT_EQ(copied, 0u) << "a record cut short empties the handle";
    TEXT_HANDLE empty = 0, staticId = kHello;
    EXPECT_EQ(TextHandle_Pack(&empty, bytes, sizeof bytes), 0);
    // A plain id packs as its own record and an end record, 8 bytes each. Unpacking those 16 bytes
    // gives a handle that resolves like the id.
    EXPECT_EQ(TextHandle_Pack(&staticId, bytes, sizeof bytes), 16);
    TEXT_UNPACK_LIMITS two = {16, nullptr, 0};
    TextHandle_Unpack(&copied, bytes, &two);
    EXPECT_EQ(Resolve(copied), u"Hello");
    // Two whole records fit in 20 bytes; the third would end at 24, so the count stops at 16 and
    // no partial record is included.
    EXPECT_EQ(TextHandle_Pack(&h, bytes, 20), 16) << "records that do not fit are left out";
    TextHandle_Release(&inPlace);
    TextHandle_Release(&copied);
    TextHandle_Release(&h);
}

}  // namespace
