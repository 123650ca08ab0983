#include "common/code/menus/menupage.h"
#include "common/code/roster/rostertext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/roster/playerrec.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "core/wstr.h"
#include "tests/common/roster/roster_fixture.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// The handle is a copy and is not released here, so the caller still owns its nodes. The text is
// cut from the buffer by its recorded length, not by a terminator.
std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[256];
    ZQSTRINGBUFFER sb(area, 256);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

class RosterTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameMode_Reset();
        // The pool is given 1024 nodes, the number a test can compare the free count with to see
        // that every handle was released.
        TextPool_Init(1024, Main_GetGameHeap());
    }
    void TearDown() override
    {
        // Mode and answers are cleared here as well as in SetUp, so that an online league set by
        // one test does not reach tests outside this fixture.
        TextPool_Shutdown();
        StandIn_Reset();
        GameMode_Reset();
    }
    // The format id and the integer arguments of a formatted text.
    static std::vector<uint32_t> Parts(TEXT_HANDLE h)
    {
        std::vector<uint32_t> out;
        // A fixed id has no nodes to walk, so it comes back as the only part. For a formatted text
        // the first node carries the format id and the following ones its arguments in order.
        if (h & 1u) return {h};
        for (TEXT_NODE* n = TextHandle_GetNode(&h); n != nullptr; n = n->next) out.push_back(n->payload);
        return out;
    }
};

// A result of 1 means "not after" rather than strictly before: equal names, and names differing
// only by case or one inserted mark, give 1 in both directions. It therefore cannot prove two
// names different, and it is no strict ordering for a standard sort.
TEST(NameCollation, ApostrophesCaseAndLaterLetters)
{
    struct CASE {
        const char16_t* a;
        const char16_t* b;
        int32_t less;
    } cases[] = {
        {u"OBrien", u"O'Brien", 1}, {u"O'Brien", u"OBrien", 1},  // one inserted apostrophe: 1 both ways
        {u"Smith-Jones", u"SmithJones", 1}, {u"SmithJones", u"Smith-Jones", 1},
        {u"smith", u"SMITH", 1},    {u"SMITH", u"smith", 1},     // letter case: 1 both ways
        {u"Smyth", u"Smith", 0},    {u"Smith", u"Smyth", 1},     // a later letter: 0
        {u"Smith", u"Smithe", 1},   {u"Smithe", u"Smith", 0},
        {u"", u"", 1},              {u"A", u"", 0},
        {u"OBrien", u"O'B'rien", 0},                             // only one character is skipped
    };
    for (const CASE& c : cases) {
        // Names are narrowed character by character for the failure message, which works because
        // every name in the table is plain ASCII.
        EXPECT_EQ(Name_CollateLess(c.a, c.b), c.less)
            << std::string(c.a, c.a + Str_Length(c.a)) << " / " << std::string(c.b, c.b + Str_Length(c.b));
    }
}

TEST_F(RosterTextTest, InjuryDurationsOutsideAnOnlineLeague)
{
    // The phase matters for long absences: the same 300 days end the season here but are given in
    // months under phase 13 below.
    GameMode_SetPhase(ROSTER_PHASE_REGULAR_SEASON);
    struct CASE {
        int32_t days;
        std::vector<uint32_t> parts;
    } cases[] = {
        {5, {ROSTERTEXT_DAY_TO_DAY}},
        {10, {ROSTERTEXT_WEEKS, 1, 2}},
        {16, {ROSTERTEXT_WEEKS, 1, 2}},
        {18, {ROSTERTEXT_WEEKS, 2, 4}},
        {24, {ROSTERTEXT_WEEKS, 2, 4}},
        {30, {ROSTERTEXT_WEEKS, 4, 6}},
        {63, {ROSTERTEXT_MONTHS, 1, 1}},
        {80, {ROSTERTEXT_MONTHS, 2, 4}},
        {100, {ROSTERTEXT_MONTHS, 2, 4}},
        {300, {ROSTERTEXT_OUT_FOR_SEASON}},
    };
    for (const CASE& c : cases) {
        TEXT_HANDLE h = Injury_FormatDuration(c.days);
        EXPECT_EQ(Parts(h), c.parts) << c.days << " days";
        // Each formatted duration holds pool nodes until it is released.
        TextHandle_Release(&h);
    }
    GameMode_SetPhase(13);
    TEXT_HANDLE h = Injury_FormatDuration(300);
    EXPECT_EQ(Parts(h)[0], ROSTERTEXT_MONTHS) << "the playoffs count months";
    TextHandle_Release(&h);

    GameMode_SetType(ROSTER_ONLINE_LEAGUE);
    // With three days to a game, 10 days give 10 / 3 = 3 whole games plus 1, so 4. A unit of 0
    // must not be divided by; it counts as one day a game, and 10 days become 10 + 1 = 11.
    StandIn_SetAnswer("League_GetDaysPerGameUnit", 3);
    EXPECT_EQ(Injury_FormatDuration(3), ROSTERTEXT_SHORT_ABSENCE);
    h = Injury_FormatDuration(10);
    EXPECT_EQ(Parts(h), (std::vector<uint32_t>{ROSTERTEXT_GAMES, 4}));
    TextHandle_Release(&h);
    StandIn_SetAnswer("League_GetDaysPerGameUnit", 0);
    h = Injury_FormatDuration(10);
    EXPECT_EQ(Parts(h), (std::vector<uint32_t>{ROSTERTEXT_GAMES, 11})) << "no unit: a day a game";
    TextHandle_Release(&h);
}

TEST_F(RosterTextTest, TablesIndexedByStoredBytesAreBounded)
{
    EXPECT_EQ(Position_GetText(6), ROSTERTEXT_NO_POSITION);
    EXPECT_EQ(Position_GetText(255), ROSTERTEXT_NO_POSITION);
    // Text ids advance by two per entry, so entry 4 lies 8 above the base; the other tables
    // checked here step the same way.
    EXPECT_EQ(Position_GetText(4), ROSTERTEXT_POSITION + 8u);
    EXPECT_EQ(std::u16string(Position_GetNameString(7)), u"bad position");
    EXPECT_EQ(RoleClass_GetTextId(5), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(RoleClass_GetTextId(4), ROSTERTEXT_ROLE_CLASS + 8u);
    EXPECT_EQ(Staff_GetRoleText(7), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(Staff_GetLevelText(5), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(Injury_GetNameText(ROSTER_INJURY_TYPES), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(Rating_GetLabelTextC(52), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(Rating_GetLabelTextB(51), ROSTERTEXT_RATING_B + 102u);
    EXPECT_EQ(SkillCategory_GetLabelTextA(8), ROSTERTEXT_UNKNOWN);

    // Role variants wrap within the entries in use: 3, 3, 4, 2, 3.
    EXPECT_EQ(RoleVariant_CountEntries(2), 4);
    EXPECT_EQ(RoleVariant_CountEntries(9), 0);
    // Class 3 has two entries in use, so variant 5 wraps to 5 % 2 = 1. Rows are six entries wide
    // whatever their use, which gives entry 3 * 6 + 1 = 19 and an id 38 above the base.
    EXPECT_EQ(RoleVariant_GetTextId(3, 5), ROSTERTEXT_ROLE_VARIANT + 2u * (3 * 6 + 1));
    EXPECT_EQ(RoleVariant_GetTextId(7, 0), ROSTERTEXT_UNKNOWN);
    PLAYER_RECORD p{};
    p.word32 = 7;  // role class 7 is stored garbage
    EXPECT_EQ(RosterPlayer_GetRoleClassTextId(&p), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(RosterPlayer_GetRoleVariantTextId(&p), ROSTERTEXT_UNKNOWN);
    p.injuryType = 200;
    EXPECT_EQ(RosterPlayer_GetInjuryNameText(&p), ROSTERTEXT_UNKNOWN);
    EXPECT_EQ(RosterPlayer_GetInjuryMenuText(&p), ROSTERTEXT_UNKNOWN);
    p.injuryType = 3;
    // Type 3 lies 6 above the base in both menu tables, but the lookup by player and the lookup by
    // type use different ones.
    EXPECT_EQ(RosterPlayer_GetInjuryMenuText(&p), ROSTERTEXT_INJURY_MENU_2 + 6u);
    EXPECT_EQ(InjuryType_GetMenuText(3), ROSTERTEXT_INJURY_MENU_1 + 6u);

    EXPECT_EQ(OptionClass_Get(0), 0);
    EXPECT_EQ(OptionClass_Get(2), 1);
    EXPECT_EQ(OptionClass_Get(3), 2);
}

TEST_F(RosterTextTest, NamesOfPlayersStaffAndTeams)
{
    char16_t last[] = u"Pele";
    char16_t first[] = u"Edson";
    PLAYER_RECORD p{};
    p.lastName = last;
    p.firstName = first;
    EXPECT_EQ(RosterPlayer_GetGivenNameString(&p), first);
    EXPECT_EQ(RosterPlayer_GetFamilyNameString(&p), last);
    // Under this flag the last name field supplies the given and the display name, the family name
    // turns empty, and the stored first name is ignored.
    PlayerRec_SetField(&p, PLAYER_FIELD_SINGLE_NAME, 1);
    EXPECT_EQ(RosterPlayer_GetGivenNameString(&p), last) << "one name: it is the given name";
    EXPECT_EQ(std::u16string(RosterPlayer_GetFamilyNameString(&p)), u"");
    EXPECT_EQ(RosterPlayer_GetDisplayNameString(&p), last);

    char16_t sf[] = u"Greg";
    char16_t sl[] = u"Popov";
    STAFF_RECORD s{};
    s.firstName = sf;
    s.lastName = sl;
    EXPECT_EQ(std::u16string(Staff_GetShortNameString(&s)), u"G. Popov");
    s.firstName = nullptr;
    // Without a first name there is nothing to shorten, so the record's own string is returned and
    // not the shared buffer.
    EXPECT_EQ(Staff_GetShortNameString(&s), sl);
    std::u16string longLast(100, u'z');
    // The first name has to be back in place, or the long last name would be returned as it is and
    // never cut. As the buffer is shared, a short name built in it lasts only until the next one
    // is built.
    s.firstName = sf;
    s.lastName = longLast.data();
    EXPECT_EQ(Str_Length(Staff_GetShortNameString(&s)), ROSTER_STAFF_SHORT_CHARS - 1) << "one shared 64-character buffer";

    TEAM_RECORD t{};
    char16_t city[] = u"Riverton";
    t.name1 = city;
    TEXT_HANDLE h = RosterTeam_GetNameText1(&t);
    EXPECT_EQ(Resolve(h), u"Riverton");
    TextHandle_Release(&h);
    t.name1Text = 0x1234;
    EXPECT_EQ(RosterTeam_GetNameText1(&t), 0x1235u) << "a static text id wins";

    // The number is in the low seven bits: 5 << 7 | 33 is 673, and the 5 above must not leak into
    // the text.
    p.word48 = static_cast<uint16_t>(5 << 7 | 33);
    h = RosterPlayer_GetNumberText48(&p);
    EXPECT_EQ(Parts(h), (std::vector<uint32_t>{ROSTERTEXT_NUMBER, 33}));
    TextHandle_Release(&h);
    // All nodes are free again, so neither the team name nor the number left any behind.
    EXPECT_EQ(TextPool_FreeCount(), 1024u);
}

TEST_F(RosterTest, NameTablesAreSearchedByHalvingAndByCase)
{
    ROSTER_WRITER w;
    RosterWriter_BuildSample(&w);
    const char16_t* names[] = {u"Abbott", u"O'Brien", u"Obst", u"Smith", u"Smith-Jones", u"Young"};
    const int32_t n = static_cast<int32_t>(sizeof(names) / sizeof(names[0]));
    // Halving finds a name only if the table is sorted by the same comparison the search uses, so
    // the order of neighbours is confirmed first.
    for (int32_t i = 0; i + 1 < n; ++i) ASSERT_EQ(Name_CollateLess(names[i], names[i + 1]), 1) << i;
    w.SetCount(ROSTER_TABLE_LAST_NAMES, n);
    for (int32_t i = 0; i < n; ++i) {
        w.RefString(ROSTER_TABLE_LAST_NAMES, i, 0, w.AddString(names[i]));
        // Ids start at 100, so an id cannot be mistaken for a table index.
        w.As<NAME_ENTRY>(ROSTER_TABLE_LAST_NAMES, i)->word4 = static_cast<uint32_t>(100 + i);
    }
    ASSERT_EQ(LoadSnapshot(w.Write()), 1);
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(NameTable_GetLastNameId(names[i]), 100 + i) << i;
    EXPECT_EQ(NameTable_GetLastNameId(u"Zed"), -1);
    EXPECT_EQ(NameTable_FindLastName(nullptr), nullptr);
    EXPECT_NE(NameTable_GetFirstNameId(u"Carl"), -1);
    EXPECT_NE(NameTable_FindFirstName(u"Carl"), nullptr);
    const char16_t* found = NameTable_FindString(u"smith-JONES");
    ASSERT_NE(found, nullptr);
    // The search ignores case but returns the table's own spelling.
    EXPECT_EQ(std::u16string(found), u"Smith-Jones");
    EXPECT_EQ(NameTable_FindString(u"carl"), Roster_GetFirstName(2)->name) << "first names are searched first";
    EXPECT_EQ(NameTable_FindString(u"nobody"), nullptr);

    // A player's name speech ids are the table's records for his names, whatever their case.
    PLAYER_RECORD p{};
    char16_t last[] = u"smith-jones";
    char16_t first[] = u"Nobody";
    p.lastName = last;
    p.firstName = first;
    // The lower-case name matches entry 4, hence 100 + 4.
    EXPECT_EQ(Roster_LastNameSpeechId(&p), 104);
    EXPECT_EQ(Roster_FirstNameSpeechId(&p), -1) << "a first name the tables lack has none";
    p.lastName = nullptr;
    EXPECT_EQ(Roster_LastNameSpeechId(&p), -1) << "nor a missing name";
    EXPECT_EQ(Roster_LastNameSpeechId(nullptr), -1);
    EXPECT_EQ(Roster_FirstNameSpeechId(nullptr), -1);
}

TEST(RosterMenus, FocusedRecordIsBoundedByTheCount)
{
    int32_t a = 1;
    // A list row keeps its record's address as a 32-bit word, so the comparison below needs an
    // address that fits in one.
    uint32_t ids[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&a))};
    MENU_PAGE page;
    MenuPage_Construct(&page);
    page.listCount = 1;
    page.lists[0].rowIds = ids;
    page.lists[0].rows = 1;
    page.lists[0].flags = MENU_LIST_FOCUSED;
    EXPECT_EQ(Menu_GetFocusedRecord(&page), &a);
    // With one row only row 0 is valid; a cursor equal to the count, or negative, must give null
    // instead of reading beside the ids.
    page.lists[0].cursorRow = 1;
    EXPECT_EQ(Menu_GetFocusedRecord(&page), nullptr);
    page.lists[0].cursorRow = -1;
    EXPECT_EQ(Menu_GetFocusedRecord(&page), nullptr);
    EXPECT_EQ(Menu_GetFocusedRecord(nullptr), nullptr);
}

}  // namespace
