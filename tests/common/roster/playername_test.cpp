/*
 * Exercises the text made for a player in its two forms: UTF-16 strings written into a ring of
 * four buffers, and text handles, whose nodes carry a text id followed by the pieces to put into
 * it. NAMED_PLAYER supplies records without a loaded roster, and Resolve turns a handle into
 * characters that can be compared. The handle tests need the node pool that PlayerNameTest opens
 * and closes; the fitting tests use a font of fixed width so that the widths can be worked out by
 * hand. The tests at the end cover record flags, the pool list, the focused menu row and the
 * export of a roster group.
 */
#include "common/code/menus/menupage.h"
#include "common/code/roster/playername.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/textbox.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "tests/common/txt/font_fixture.h"

namespace {

// The record's name pointers aim into the two strings beside it, so the record is usable only
// while this object lives. A copy of the object would still point at the original's characters,
// which is why the tests fill one in place with Make.
struct NAMED_PLAYER {
    PLAYER_RECORD rec;
    std::u16string first, last;
};

// Fills a record from scratch, so flags and fields set on an earlier use are gone. A null name is
// stored as a null pointer and an empty one as a pointer to an empty string; the formats are
// tested with both. The pointers are taken after the strings are assigned, since an assignment may
// move the characters.
void Make(NAMED_PLAYER* p, const char16_t* first, const char16_t* last, int32_t jersey, uint8_t position = 1)
{
    std::memset(&p->rec, 0, sizeof(p->rec));
    p->first = first != nullptr ? first : u"";
    p->last = last != nullptr ? last : u"";
    p->rec.firstName = first != nullptr ? p->first.data() : nullptr;
    p->rec.lastName = last != nullptr ? p->last.data() : nullptr;
    // The jersey number takes seven bits starting at bit 7. The 23 below it shows up in the result
    // if a reader forgets to shift: jersey 7 is stored as 7 * 128 + 23 = 919.
    p->rec.word48 = static_cast<uint16_t>((jersey & 0x7F) << 7 | 23);  // minutes in the low bits
    p->rec.position = position;
}

// Gives the characters that a handle stands for. The handle is taken by value and is not released
// here, so the caller still has to release its own. The length comes from the string buffer and
// not from a search for a terminator.
std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[512];
    ZQSTRINGBUFFER sb(area, 512);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

class PlayerNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // TextFormsPassTheirPiecesInOrder compares the free count with this 4096 at its end, so
        // the two numbers have to change together.
        TextPool_Init(4096, Main_GetGameHeap());
    }
    void TearDown() override
    {
        TextPool_Shutdown();
        StandIn_Reset();
    }
};

TEST_F(PlayerNameTest, NamesInOneTable)
{
    NAMED_PLAYER p;
    Make(&p, nullptr, nullptr, 0);
    // The position name is asked for and copied, so the expected strings below hold whatever its
    // wording is.
    const std::u16string pos = RosterPlayer_GetPositionNameString(&p.rec);  // position 1 on every case
    // Jersey 100 stands for "00" and 120 for no number, yet the space before the number stays, as
    // in "J. Smith ". A first name that begins with a space yields no initial. Without names the
    // position takes their place, except in the comma form, which gives ", #9".
    struct CASE {
        const char16_t* first;
        const char16_t* last;
        int32_t jersey;
        const char16_t* (*format)(const PLAYER_RECORD*);
        std::u16string expected;
    } cases[] = {
        {u"John", u"Smith", 100, PlayerName_FormatInitialLastNumber, u"J. Smith #00"},
        {u"John", u"Smith", 7, PlayerName_FormatInitialLastNumber, u"J. Smith #7"},
        {u"John", u"Smith", 120, PlayerName_FormatInitialLastNumber, u"J. Smith "},
        {u"John", u"Smith", 7, PlayerName_FormatFullWithNumber, u"John Smith#7"},
        {u"John", u"Smith", 7, PlayerName_FormatLastCommaInitialNumber, u"Smith, J #7"},
        {u"John", u"Smith", 7, PlayerName_FormatNumberInitialLast, u"#7 J. Smith"},
        {u"John", u"Smith", 7, PlayerName_FormatInitialLastCommaPosition, u"J. Smith, " + pos},
        {u"John", u"Smith", 7, PlayerName_FormatNumberInitialLastCommaPosition, u"#7 J. Smith, " + pos},
        {u" John", u"Smith", 7, PlayerName_FormatInitialLast, u"Smith"},
        {u"", u"", 7, PlayerName_FormatInitialLast, pos + u" #7"},
        {nullptr, nullptr, 100, PlayerName_FormatFullPlain, pos + u" #00"},
        {nullptr, nullptr, 120, PlayerName_FormatFullWithNumber, pos + u" "},
        {u"", u"", 9, PlayerName_FormatLastCommaInitialNumber, u", #9"},
        {u"John", u"Smith", 7, PlayerName_FormatFullPlain, u"John Smith"},
    };
    for (const CASE& c : cases) {
        Make(&p, c.first, c.last, c.jersey);
        EXPECT_EQ(std::u16string(c.format(&p.rec)), c.expected) << c.jersey;
    }
    EXPECT_EQ(std::u16string(PlayerName_FormatInitialLast(nullptr)), u"-");

    Make(&p, u"John", u"Smith", 120);
    EXPECT_EQ(std::u16string(PlayerName_FormatJersey(&p.rec, u"!")), u"!") << "no number, the suffix stays";
    Make(&p, u"John", u"Smith", 100);
    // The plain form drops the number sign and accepts a null suffix.
    EXPECT_EQ(std::u16string(PlayerName_FormatJerseyPlain(&p.rec, nullptr)), u"00");
    Make(&p, u"John", u"Smith", 7);
    EXPECT_EQ(std::u16string(PlayerName_FormatJersey(&p.rec, u"x")), u"#7x");

    // Family name first.
    PlayerRec_SetField(&p.rec, PLAYER_FIELD_NAME_ORDER, 1);
    EXPECT_EQ(std::u16string(PlayerName_FormatFullPlain(&p.rec)), u"Smith John");

    // A single-name player: the stored name itself, and through the one-argument format.
    Make(&p, u"", u"Pele", 10);
    // Make cleared the record, so the family-first order set above no longer applies.
    PlayerRec_SetField(&p.rec, PLAYER_FIELD_SINGLE_NAME, 1);
    // This compares addresses, not characters: the stored name is returned directly instead of a
    // copy in the ring.
    EXPECT_EQ(PlayerName_FormatFullPlain(&p.rec), p.rec.lastName);
    TEXT_HANDLE h = 0;
    PlayerName_FormatShort(&h, &p.rec);
    TEXT_NODE* n = TextHandle_GetNode(&h);
    ASSERT_NE(n, nullptr);
    // A text id is stored with its lowest bit set. The first node names the format text, and the
    // nodes after it hold the arguments, which can be handles themselves; that is why the next
    // payload can be passed to Resolve.
    EXPECT_EQ(n->payload, PLAYERNAME_TEXT_ONE | 1u);
    ASSERT_NE(n->next, nullptr);
    EXPECT_EQ(Resolve(n->next->payload), u"Pele");
    TextHandle_Release(&h);
}

TEST_F(PlayerNameTest, InitialsAreKeptWholeOnlyWhenLettersAndDotsAlternate)
{
    NAMED_PLAYER p;
    // Letters must stand at the even places and dots between them, with at least one dot. "A.B"
    // passes although its last dot is missing, "A" fails for having none, "AB" fails at its second
    // character and "1.B." at its first.
    struct CASE {
        const char16_t* first;
        int32_t initials;
    } cases[] = {{u"A.B.", 1}, {u"A.", 1}, {u"AB", 0}, {u"A", 0}, {u"A.B", 1}, {u"1.B.", 0}, {u"", 0}};
    for (const CASE& c : cases) {
        Make(&p, c.first, u"Jones", 4);
        // gtest cannot print UTF-16 as text, so the name is narrowed for the message; the names
        // here are plain ASCII and lose nothing.
        EXPECT_EQ(PlayerName_IsInitials(&p.rec), c.initials) << std::string(c.first, c.first + Str_Length(c.first));
    }
    EXPECT_EQ(PlayerName_IsInitials(nullptr), 0);
    Make(&p, u"A.B.", u"Jones", 4);
    TEXT_HANDLE h = 0;
    PlayerName_GetFirstInitialText(&h, &p.rec);
    EXPECT_EQ(Resolve(h), u"A.B.");
    Make(&p, u"Alan", u"Jones", 4);
    // The handle still holds the previous text. The functions replace what a handle holds, so one
    // release at the end is enough.
    PlayerName_GetFirstInitialText(&h, &p.rec);
    EXPECT_EQ(Resolve(h), u"A");
    PlayerName_GetLastInitialText(&h, &p.rec);
    EXPECT_EQ(Resolve(h), u"J");
    TextHandle_Release(&h);
}

TEST_F(PlayerNameTest, TheRingHoldsFourStrings)
{
    // Five separate players are needed so that the strings differ and the fifth call has to reuse
    // a buffer.
    NAMED_PLAYER p[5];
    const char16_t* names[5] = {u"Able", u"Baker", u"Cole", u"Dunn", u"Eads"};
    const char16_t* got[5];
    for (int32_t i = 0; i < 5; ++i) {
        Make(&p[i], u"Kim", names[i], i);
        got[i] = PlayerName_FormatInitialLast(&p[i].rec);
    }
    // The same address comes back after four calls, so a caller that keeps a returned pointer must
    // copy the text before four more are made.
    EXPECT_EQ(got[0], got[4]);
    EXPECT_EQ(std::u16string(got[0]), u"K. Eads") << "the first string is overwritten by the fifth";
    EXPECT_EQ(std::u16string(got[1]), u"K. Baker");
    EXPECT_EQ(std::u16string(got[3]), u"K. Dunn");

    // Appends stop at 255 characters.
    std::u16string longName(400, u'x');
    Make(&p[0], u"Kim", longName.c_str(), 7);
    // Uncut, the text would be 3 + 400 + 3 = 406 characters: "K. ", the name and " #7". The count
    // leaves one place of the buffer for the terminator.
    EXPECT_EQ(Str_Length(PlayerName_FormatInitialLastNumber(&p[0].rec)), PLAYERNAME_RING_CHARS - 1);
}

// A font of ten pixels a character (the style of scale 1) and the two texts the fitting measures:
// the separator "," (10) and the ellipsis "..." (30).
class PlayerNameFitTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        StandIn_Reset();
        SCENE_FONT desc = TextTest_FontDesc();
        desc.glyphs.clear();
        // Glyphs are made for character 0 and for 32 to 126, which covers the characters that the
        // expected strings use.
        for (uint16_t c = 0; c < 127; ++c) {
            if (c != 0 && c < 32) continue;
            SCENE_FONT_GLYPH g;
            g.character = c;
            g.advance = 10.0f;
            desc.glyphs.push_back(g);
        }
        // The test font is loaded under the resource of style 6. The styles are refreshed after
        // the load and the id is read after that, since the id belongs to the font the style has
        // found.
        const FONT_STYLE* style = FontStyle_Get(6);
        ASSERT_NE(LoadFont(style->resource, desc), nullptr);
        FontStyle_Refresh();
        font = style->fontId;
        AddDatabase({{PLAYERNAME_TEXT_SEPARATOR, u","}, {PLAYERNAME_TEXT_ELLIPSIS, u"..."}}, 1);
    }
    void TearDown() override
    {
        FontTest::TearDown();
        // SetUp refreshed the styles with the test font in place, so they are refreshed again once
        // the base fixture has torn down.
        FontStyle_Refresh();
        StandIn_Reset();
    }
    uint32_t font = 0;
};

TEST_F(PlayerNameFitTest, FittedNameFallsBackToTheInitialFormThenCuts)
{
    NAMED_PLAYER p;
    Make(&p, u"Christopher", u"Montgomery", 12, 0);
    // The fitted text carries no more than the first seven characters of the position name.
    const std::u16string pos = std::u16string(RosterPlayer_GetPositionNameString(&p.rec)).substr(0, 7);
    // This is the room that goes to the parts around the name. What a call below adds to it is the
    // allowance for the name alone.
    const float extra = 30.0f + 10.0f + 10.0f * static_cast<float>(pos.size()) + 10.0f;
    TEXT_HANDLE h = 0;

    PlayerName_FormatFitted(&h, &p.rec, 9, font, 0.0f);
    EXPECT_EQ(Resolve(h), u"#12 Christopher Montgomery, " + pos) << "no width: no fitting";
    // "Christopher Montgomery" has 22 characters and measures 220, so it fits exactly; a width
    // equal to the allowance is not cut.
    PlayerName_FormatFitted(&h, &p.rec, 9, font, extra + 220.0f);
    EXPECT_EQ(Resolve(h), u"#12 Christopher Montgomery, " + pos);
    // The full name's 220 is over 150, but "C. Montgomery" has 13 characters and measures 130.
    PlayerName_FormatFitted(&h, &p.rec, 9, font, extra + 150.0f);
    EXPECT_EQ(Resolve(h), u"#12 C. Montgomery, " + pos) << "too wide: the initial form";
    // The initial form's 130 is over 100 too. The ellipsis counts towards the allowance: "C. Mont"
    // takes 70 and "..." 30, which makes exactly 100.
    PlayerName_FormatFitted(&h, &p.rec, 9, font, extra + 100.0f);
    EXPECT_EQ(Resolve(h), u"#12 C. Mont..., " + pos) << "still too wide: cut to the allowance";
    // The allowance is below zero once the other parts are taken off; the number, the ellipsis and
    // the position are still written.
    PlayerName_FormatFitted(&h, &p.rec, 9, font, 1.0f);
    EXPECT_EQ(Resolve(h), u"#12 ..., " + pos) << "no room: every character goes";

    PlayerName_FormatFitted(&h, &p.rec, 3, font, 0.0f);
    EXPECT_EQ(Resolve(h), u"Montgomery");
    // 50 leaves 20 beside the ellipsis, which is room for two characters.
    PlayerName_FormatFitted(&h, &p.rec, 2, font, 50.0f);
    EXPECT_EQ(Resolve(h), u"Ch...") << "a first name is cut to the allowance, never replaced";
    PlayerName_FormatFitted(&h, &p.rec, 11, font, 0.0f);
    EXPECT_EQ(Resolve(h), u"Christopher Montgomery #12");
    // Form 12 has no text. The handle held the result of form 11, and it must come back as 0 and
    // not keep the old text.
    PlayerName_FormatFitted(&h, &p.rec, 12, font, 0.0f);
    EXPECT_EQ(h, 0u);

    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, font);
    // The box supplies the font, and the call leaves its cut mode and width set in the box. The
    // full name's 220 is over 150, so the initial form is chosen here as well.
    PlayerName_FormatFittedToBox(&h, &p.rec, 5, &box, 150.0f);
    EXPECT_EQ(box.truncateMode, TEXTBOX_TRUNCATE_CUT);
    EXPECT_EQ(box.truncateWidth, 150.0f);
    EXPECT_EQ(Resolve(h), u"C. Montgomery");
    TextHandle_Release(&h);
}

TEST_F(PlayerNameTest, TextFormsPassTheirPiecesInOrder)
{
    NAMED_PLAYER p;
    Make(&p, u"John", u"Smith", 100);
    TEXT_HANDLE h = 0;
    PlayerName_GetJerseyText(&h, &p.rec, 1);
    // A text without arguments is the handle itself, the id with its lowest bit set, and takes no
    // node.
    EXPECT_EQ(h, PLAYERNAME_TEXT_DOUBLE_ZERO_SIGN | 1u);
    PlayerName_GetJerseyText(&h, &p.rec, 0);
    EXPECT_EQ(h, PLAYERNAME_TEXT_DOUBLE_ZERO | 1u);
    Make(&p, u"John", u"Smith", 120);
    PlayerName_GetJerseyText(&h, &p.rec, 1);
    // Without a number the result is the empty text even though the sign was asked for.
    EXPECT_EQ(h, PLAYERNAME_TEXT_EMPTY | 1u);

    Make(&p, u"John", u"Smith", 7);
    PlayerName_FormatFullNumberText(&h, &p.rec);
    TEXT_NODE* n = TextHandle_GetNode(&h);
    ASSERT_NE(n, nullptr);
    // The format text comes first, then the first name and then the last. The order of the nodes
    // decides which name lands in which place, so swapping two of them changes the shown text.
    EXPECT_EQ(n->payload, PLAYERNAME_TEXT_TRIPLE_B | 1u);
    ASSERT_NE(n->next, nullptr);
    EXPECT_EQ(Resolve(n->next->payload), u"John");
    ASSERT_NE(n->next->next, nullptr);
    EXPECT_EQ(Resolve(n->next->next->payload), u"Smith");

    Make(&p, nullptr, nullptr, 7, 2);
    PlayerName_FormatFull(&h, &p.rec);
    n = TextHandle_GetNode(&h);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->payload, PLAYERNAME_TEXT_PAIR | 1u) << "no names: position and jersey";
    ASSERT_NE(n->next, nullptr);
    // The position piece is the handle from Position_GetText passed on as it is, so the payloads
    // can be compared without resolving them.
    EXPECT_EQ(n->next->payload, Position_GetText(2));

    PlayerName_FormatShort(&h, nullptr);
    EXPECT_EQ(h, PLAYERNAME_TEXT_NO_PLAYER | 1u);
    TextHandle_Release(&h);
    // One handle was reused for all the calls above and released once, so a format call that
    // dropped its old nodes without returning them would show up here.
    EXPECT_EQ(TextPool_FreeCount(), 4096u) << "every piece is given back";
}

TEST(PlayerFlags, GettersSettersAndTheMissingSetterOfBitOne)
{
    PLAYER_RECORD p{};
    for (int32_t bit = 0; bit <= 9; ++bit) {
        PlayerRec_SetFlag(&p, bit, 1);
        EXPECT_EQ(PlayerRec_GetFlag(&p, bit), bit == 1 ? 0 : 1) << bit;
    }
    // Bits 0 to 9 would make 0x3FF; the setter ignores bit 1, which leaves 0x3FD.
    EXPECT_EQ(p.flags, 0x3FDu);
    EXPECT_EQ(PlayerRec_HasNoFlag0Or1(&p), 0);
    PlayerRec_SetFlag(&p, 0, 0);
    // Bits 2 to 9 are still set, and they do not count for this question.
    EXPECT_EQ(PlayerRec_HasNoFlag0Or1(&p), 1);
    // Bit 1 has to be written directly, since the setter leaves it alone; the getter does read it.
    p.flags |= 2;
    EXPECT_EQ(PlayerRec_GetFlag(&p, 1), 1);
    EXPECT_EQ(PlayerRec_HasNoFlag0Or1(&p), 0);
    p.weight = 215.9f;
    // The fraction is cut off and not rounded, so 215.9 gives 215.
    EXPECT_EQ(RosterPlayer_GetWeight(&p), 215);
}

TEST(PlayerPoolList, AppendRemoveSwapFindAndCount)
{
    static ROSTER_POOL_BLOCK pool;
    std::memset(&pool, 0, sizeof(pool));
    static PLAYER_RECORD players[4];
    // The positions run 0, 1, 0, 1, so players[1] and players[3] are the two at position 1.
    for (int32_t i = 0; i < 4; ++i) players[i].position = static_cast<uint8_t>(i % 2);
    for (PLAYER_RECORD& p : players) EXPECT_EQ(PlayerPool_Append(&pool, &p), 1);
    EXPECT_EQ(PlayerPool_CountAtPosition(&pool, 1), 2);
    // Position 5 stands for any position and counts the whole pool.
    EXPECT_EQ(PlayerPool_CountAtPosition(&pool, 5), 4);
    // The search counts from zero, so 1 means the second player at the position, which is
    // players[3].
    EXPECT_EQ(PlayerPool_FindNth(&pool, 1, 1), &players[3]);
    EXPECT_EQ(PlayerPool_FindNth(&pool, 2, 1), nullptr);
    EXPECT_EQ(PlayerPool_Swap(&pool, 0, 2), 0) << "index 0 is not swapped";
    // Index 4 equals the count and is therefore out of range; the swap is refused as a whole.
    EXPECT_EQ(PlayerPool_Swap(&pool, 1, 4), 0);
    EXPECT_EQ(PlayerPool_Swap(&pool, 1, 3), 1);
    EXPECT_EQ(PlayerPool_Get(&pool, 1), &players[3]);
    // After the swap the order is 0, 3, 2, 1. Removing players[3] closes the gap and keeps the
    // others in order, which gives 0, 2, 1.
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[3]), 1);
    EXPECT_EQ(pool.count, 3);
    EXPECT_EQ(pool.players[3], nullptr) << "the vacated last entry is cleared";
    EXPECT_EQ(PlayerPool_Get(&pool, 1), &players[2]);
    EXPECT_EQ(PlayerPool_Remove(&pool, &players[3]), 0);
    EXPECT_EQ(PlayerPool_RemoveAt(&pool, 3), 0);
    EXPECT_EQ(PlayerPool_Get(&pool, 3), nullptr);
    EXPECT_EQ(PlayerPool_Get(nullptr, 0), nullptr);

    // Only the count is raised and the entries stay as they are, so the refusal below depends on
    // the count alone.
    pool.count = ROSTER_POOL_CAPACITY;
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&pool), reinterpret_cast<uint8_t*>(&pool) + sizeof(pool));
    EXPECT_EQ(PlayerPool_Append(&pool, &players[0]), 0);
    EXPECT_EQ(std::memcmp(before.data(), &pool, sizeof(pool)), 0) << "a full pool is left as it was";
}

TEST(PlayerMenus, FocusedListItemIsBoundedByTheCount)
{
    int32_t a = 1, b = 2;
    // The rows' ids are the records behind them.
    uint32_t ids[2] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&a)), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&b))};
    MENU_PAGE page;
    MenuPage_Construct(&page);
    page.listCount = 1;
    page.lists[0].rowIds = ids;
    page.lists[0].rows = 2;
    // Row 1 is the second of the two rows, so the item has to be b.
    page.lists[0].cursorRow = 1;
    EXPECT_EQ(Menu_GetFocusedListItem(&page), nullptr) << "no focused list";
    page.lists[0].flags = MENU_LIST_FOCUSED;
    EXPECT_EQ(Menu_GetFocusedListItem(&page), &b);
    // Cursor 2 equals the row count, the first value past the end.
    page.lists[0].cursorRow = 2;
    EXPECT_EQ(Menu_GetFocusedListItem(&page), nullptr);
    EXPECT_EQ(Menu_GetFocusedListItem(nullptr), nullptr);
}

TEST(RosterGroups, ExportCopiesBothStringsAfterTheRecord)
{
    char16_t name[] = u"General";
    char16_t second[] = u"All";
    ROSTER_GROUP g = {name, second, 7, 0};
    // The record takes 16 bytes. "General" with its terminator is 8 characters or 16 bytes, and
    // "All" with its own is 4 characters or 8 bytes, 40 in total. A buffer of 39 is therefore one
    // byte short.
    EXPECT_EQ(Roster_GroupExportSize(&g), 16 + 16 + 8);
    uint8_t out[64] = {};
    EXPECT_EQ(Roster_GroupExport(&g, out, 39), 0) << "too small";
    ASSERT_EQ(Roster_GroupExport(&g, out, 64), 40);
    ROSTER_GROUP copy;
    std::memcpy(&copy, out, sizeof(copy));
    // The pointers in the exported record are addresses inside the output buffer, so moving the
    // block elsewhere would leave them pointing at the old place.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(copy.name), out + 16);
    EXPECT_EQ(std::u16string(copy.name), u"General");
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(copy.ref4)), u"All");
    EXPECT_EQ(copy.word8, 7u);
    EXPECT_EQ(Roster_GroupExportMax(), 320);
}

}  // namespace
