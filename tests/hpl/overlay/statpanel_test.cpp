/*
 * Checks how numeric codes become the players, teams, staff and statistic texts that an overlay
 * shows. The tests first shape the game, by posting events or by writing leaders and scores, and
 * then either ask the resolvers directly or build a request with OverlayRequest_Begin, its
 * subjects and its rows, and read the finished cells. Requests are built between
 * LeagueOverlay_InitGame and LeagueOverlay_EndGame, with a last Begin to empty the request before
 * the overlay goes down. The substitution test also fills scene records by hand, which it must
 * reset before use and release afterwards.
 */
#include "hpl/code/overlay/statpanel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/overlay2/overlayrequest.h"
#include "common/code/roster/teamrec.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/gameplayer.h"
#include "hpl/code/overlay/leaguecells.h"
#include "common/code/roster/rostertext.h"
#include "common/code/overlay2/overlayscene.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

class SubjectCodes : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        // The pool takes its memory from the game heap, so it is set up after the base fixture and
        // shut down before it.
        TextPool_Init(4096, Main_GetGameHeap());
        // The leaders as a recompute with nobody to rank leaves them.
        for (int32_t side = 0; side < 2; ++side) {
            for (int32_t i = 0; i < TEAM_LEADERS; ++i) {
                for (int32_t list = 0; list < 3; ++list) SetLeader(side, list, i, nullptr);
                // With -1 an empty place ranks below a player whose value is 0, which the tests
                // also use.
                SetRank(side, i, -1.0f);
            }
        }
    }
    void TearDown() override
    {
        TextPool_Shutdown();
        EventGame::TearDown();
    }
    // The side's team record as its recompute leaves it.
    static GAME_TEAM_STAT_RECORD* Leaders(int32_t side)
    {
        return GameStats_GetTeamRecord(side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord());
    }
    // ASSERT macros need a function that returns void, so this reports nothing to its caller. A
    // failure leaves only this helper and the calling test runs on.
    void SetLeader(int32_t side, int32_t list, int32_t index, const PLAYER_RECORD* player)
    {
        GAME_TEAM_STAT_RECORD* t = Leaders(side);
        ASSERT_NE(t, nullptr);
        // The list argument indexes this array, so its order has to agree with the
        // TEAM_LEADER_LIST values that the tests pass.
        PLAYER_RECORD** lists[3] = {t->topScorers, t->mostFouls, t->topRebounders};
        lists[list][index] = const_cast<PLAYER_RECORD*>(player);
    }
    void SetRank(int32_t side, int32_t index, float value)
    {
        GAME_TEAM_STAT_RECORD* t = Leaders(side);
        ASSERT_NE(t, nullptr);
        // The ranking value is stored as an integer, so a fraction is cut off: 8.7 and 8.2 would
        // both be 8 and count as a tie.
        t->topScorerPoints[index] = static_cast<int32_t>(value);
    }
};

TEST_F(SubjectCodes, PlayerCodesNameThePlayersOfThePossessionsEvents)
{
    struct {
        int32_t type;
        int32_t side, n;
        uint32_t code;
    } cases[] = {{9, 0, 0, 1}, {32, 0, 1, 5}, {6, 0, 2, 6}, {10, 0, 3, 7}, {19, 0, 4, 8},
                 {18, 1, 0, 10}, {5, 1, 1, 22}, {30, 1, 2, 9}};
    // All events are posted before a code is resolved, and no two cases share a player. A code
    // that took the newest event instead of its own would therefore give the wrong man.
    for (const auto& c : cases) EventLog_Post(c.type, nullptr, Roster(c.side, c.n), nullptr, 0);
    for (const auto& c : cases)
        EXPECT_EQ(StatPanel_ResolvePlayer(c.code, nullptr), Roster(c.side, c.n)) << "code " << c.code << ", event " << c.type;
    EXPECT_EQ(StatPanel_ResolvePlayer(31, nullptr), Roster(1, 2)) << "the current event's own player";
    EXPECT_EQ(StatPanel_ResolvePlayer(36, nullptr), nullptr);
    EXPECT_EQ(StatPanel_ResolvePlayer(44, nullptr), nullptr);

    // Code 4: the later of the events of types 7 and 8.
    EventLog_Post(8, nullptr, Roster(1, 3), nullptr, 0);
    // Moves the clock between the two posts, so that the type 7 event is later in time as well as
    // in posting order.
    Advance(1.0f);
    EventLog_Post(7, nullptr, Roster(1, 4), nullptr, 0);
    EXPECT_EQ(StatPanel_ResolvePlayer(4, nullptr), Roster(1, 4));
}

TEST_F(SubjectCodes, TheMergedLeadersInterleaveBothSidesByTheirRankingValues)
{
    // Merged by value these run 10 home, 9 away, 8 home, 8 away, 7 away, 3 home. Code 11 is the
    // first place and code 16 the sixth, Roster(0, 2). Code 18 does not continue the walk: an
    // eighth place would be Roster(0, 4) with 1.
    const float home[5] = {10.0f, 8.0f, 3.0f, 2.0f, 1.0f}, away[5] = {9.0f, 8.0f, 7.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < 5; ++i) {
        SetLeader(0, TEAM_LEADER_LIST_A, i, Roster(0, i));
        SetLeader(1, TEAM_LEADER_LIST_A, i, Roster(1, i));
        SetRank(0, i, home[i]);
        SetRank(1, i, away[i]);
    }
    // Only the away side gets an entry in this list, so code 21 finds a player and code 20 finds
    // none.
    SetLeader(1, TEAM_LEADER_LIST_C, 0, Roster(1, 4));
    EXPECT_EQ(StatPanel_ResolvePlayer(11, nullptr), Roster(0, 0));
    EXPECT_EQ(StatPanel_ResolvePlayer(12, nullptr), Roster(1, 0));
    EXPECT_EQ(StatPanel_ResolvePlayer(13, nullptr), Roster(0, 1)) << "equal values: the home entry first";
    EXPECT_EQ(StatPanel_ResolvePlayer(16, nullptr), Roster(0, 2));
    EXPECT_EQ(StatPanel_ResolvePlayer(18, nullptr), Roster(1, 1));
    EXPECT_EQ(StatPanel_ResolvePlayer(21, nullptr), Roster(1, 4));
    EXPECT_EQ(StatPanel_ResolvePlayer(20, nullptr), nullptr);

    // Codes 34 and 35 follow the score and not the side: at 40 to 52 the first gives the away
    // side's top scorer and the second the home side's.
    SetScore(40, 52);
    EXPECT_EQ(StatPanel_ResolvePlayer(34, nullptr), Roster(1, 0)) << "the away side leads";
    EXPECT_EQ(StatPanel_ResolvePlayer(35, nullptr), Roster(0, 0));
}

TEST_F(SubjectCodes, TeamAndStaffCodesNameTheSides)
{
    EventLog_Post(15, nullptr, Roster(1, 0), nullptr, 0);
    EXPECT_EQ(StatPanel_ResolveTeam(131, nullptr), Game_GetAwayTeam());
    EXPECT_EQ(StatPanel_ResolveTeam(129, nullptr), Game_GetAwayTeam()) << "the current event's player";
    EXPECT_EQ(StatPanel_ResolveTeam(135, nullptr), Game_GetHomeTeam());
    EXPECT_EQ(StatPanel_ResolveTeam(136, nullptr), Game_GetAwayTeam());
    EXPECT_EQ(StatPanel_ResolveTeam(138, nullptr), nullptr);
    // This event carries no player, so the team can come only from its last argument; a set bit
    // means the away side.
    EventLog_Post(44, nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(StatPanel_ResolveTeam(137, nullptr), Game_GetAwayTeam()) << "flag bit 0 of the type-44 event";

    EXPECT_EQ(StatPanel_ResolveStaffTeam(66, nullptr), Game_GetHomeTeam());
    EXPECT_EQ(StatPanel_ResolveStaffTeam(67, nullptr), Game_GetAwayTeam());
    EXPECT_EQ(StatPanel_ResolveStaff(67, nullptr), RosterTeam_FindStaff(Game_GetAwayTeam(), 0, 0));
    EXPECT_EQ(StatPanel_ResolveStaffTeam(68, nullptr), nullptr);
}

TEST_F(SubjectCodes, TheDirectorsRequestsResolveTheirSubjectsThroughTheLeague)
{
    LeagueOverlay_InitGame();
    EventLog_Post(9, nullptr, Roster(0, 3), nullptr, 0);
    OverlayRequest_Begin();
    OverlayRequest_AddSubject(1);
    // 136 is 0x88 and already has bit 0x80, so the OR leaves it unchanged. The team codes in these
    // tests all have that bit, and the player codes do not.
    OverlayRequest_AddSubject(0x80u | 136u);
    const OVERLAY_SCENE* r = OverlayRequest_Get();
    ASSERT_EQ(r->subjectCount, 2);
    EXPECT_EQ(r->subjects[0].value, Roster(0, 3));
    EXPECT_EQ(r->subjects[1].value, Game_GetAwayTeam());
    EXPECT_NE(OverlayRequest_GetFlags() & OVERLAY_REQUEST_VALID, 0u);
    OverlayRequest_AddSubject(36);
    EXPECT_EQ(OverlayRequest_GetFlags() & OVERLAY_REQUEST_VALID, 0u) << "a code that names nobody makes the request invalid";
    OverlayRequest_Begin();
    LeagueOverlay_EndGame();
}

// The text id of a formatted or static text and its integer arguments.
struct SHOWN {
    uint32_t id;
    std::vector<int32_t> ints;
};
// Flattens a handle for comparison. A word with bit 0 set is a static text and is its own id;
// otherwise the first node's payload is the id and the nodes linked after it are the arguments, of
// which only integers are kept.
SHOWN Shown(TEXT_HANDLE h)
{
    if (h.word & 1u) return {h.word, {}};
    const TEXT_NODE* n = TextHandle_GetNode(&h);
    SHOWN s{n != nullptr ? n->payload : 0u, {}};
    for (const TEXT_NODE* a = n != nullptr ? n->next : nullptr; a != nullptr; a = a->next)
        if (a->kind == TEXT_NODE_INT) s.ints.push_back(static_cast<int32_t>(a->payload));
    return s;
}

TEST_F(SubjectCodes, StatisticRowsWriteTheLabelThenOneCellASubject)
{
    LeagueOverlay_InitGame();
    struct {
        uint32_t row;
        uint32_t id;  // of the subjects' cells
        std::vector<int32_t> ints;
    } cases[] = {
        {0, STATPANEL_TEXT_CLOCK, {10, 0}},  // 600 s on the clock
        {89, STATPANEL_TEXT_TWO, {0, 0}},    // team three-pointers made and attempted, no shots yet
        {1, STATPANEL_TEXT_ORDINAL_FIRST | 1u, {1}},
    };
    for (const auto& c : cases) {
        OverlayRequest_Begin();
        OverlayRequest_AddSubject(0x80u | 135u);
        OverlayRequest_AddSubject(0x80u | 136u);
        OverlayRequest_AddStatRow(c.row, OVERLAY_ALIGN_CENTRE);
        const OVERLAY_PANEL& p = OverlayRequest_Get()->panel;
        ASSERT_EQ(p.lineCount, 1) << "row " << c.row;
        // One label and two subjects make three cells a line.
        ASSERT_EQ(p.lineLength, 3);
        EXPECT_EQ(p.cells[0].text.word, StatPanel_RowLabel(static_cast<int32_t>(c.row)) | 1u) << "the label first";
        for (int32_t i = 1; i <= 2; ++i) {
            const SHOWN shown = Shown(p.cells[i].text);
            // A static id has bit 0 set and a formatted text's payload may not, so both sides get
            // the bit before they are compared.
            EXPECT_EQ(shown.id | 1u, c.id | 1u) << "row " << c.row << " subject " << i;
            EXPECT_EQ(shown.ints, c.ints) << "row " << c.row << " subject " << i;
        }
    }
    OverlayRequest_Begin();
    OverlayRequest_AddSubject(0x80u | 135u);
    OverlayRequest_AddStatRow(STATPANEL_ROWS, OVERLAY_ALIGN_CENTRE);
    EXPECT_EQ(OverlayRequest_Get()->panel.lineCount, 0) << "a row past the table adds nothing";
    OverlayRequest_Begin();
    LeagueOverlay_EndGame();
}


// The string is built from the buffer's length, so it does not depend on a terminator. The area
// holds 256 characters.
std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[256];
    ZQSTRINGBUFFER sb(area, 256);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

// One cell of a statistic row for the home team's first player.
TEXT_HANDLE PlayerRowCell(uint32_t row)
{
    OverlayRequest_Begin();
    OverlayRequest_AddSubject(28);
    OverlayRequest_AddStatRow(row, OVERLAY_ALIGN_CENTRE);
    const OVERLAY_PANEL& p = OverlayRequest_Get()->panel;
    return p.lineCount == 1 ? p.cells[1].text : TEXT_HANDLE();
}

TEST_F(SubjectCodes, PlayerRowsTellTheYearsInTheLeagueAndThePlayingTimes)
{
    LeagueOverlay_InitGame();
    PLAYER_RECORD* p = Game_GetHomeFirstPlayer();
    ASSERT_NE(p, nullptr);
    char16_t info[] = u"Rookie of the month";
    p->altName = info;
    struct {
        uint32_t years;
        bool withYears;
    } cases[] = {{1, false}, {4, true}, {0, true}};
    // The year count is a five-bit field at bits 10 to 14, so 4 is stored as 4096 and the other
    // bits must be kept. The 0 case shows that exactly 1 is special, not 1 or less.
    for (const auto& c : cases) {
        p->word336 = (p->word336 & ~(31u << 10)) | c.years << 10;
        const TEXT_HANDLE t = PlayerRowCell(6);
        const SHOWN shown = Shown(t);
        if (c.withYears) {
            EXPECT_EQ(shown.id | 1u, STATPANEL_TEXT_INFO_YEARS | 1u) << c.years << " years";
            EXPECT_EQ(shown.ints, std::vector<int32_t>{static_cast<int32_t>(c.years)});
        } else {
            EXPECT_EQ(Resolve(t), info) << "a first-year player's field stands alone";
        }
    }
    PLAYER_GAME_RECORD* g = static_cast<PLAYER_GAME_RECORD*>(p->gameRecord);
    ASSERT_NE(g, nullptr);
    // The integer array holds this time as the bits of a float. A plain conversion would store the
    // integer 125, which read back as a float is almost zero. 125.5 s shows as 2 and 5, the half
    // second dropped.
    g->stats.defence[0][STAT_DEFENCE_SECONDS] = std::bit_cast<int32_t>(125.5f);
    g->expectedTimeLeft = 610.0f;
    SHOWN shown = Shown(PlayerRowCell(42));
    EXPECT_EQ(shown.id | 1u, STATPANEL_TEXT_PLAYING_TIMES | 1u);
    EXPECT_EQ(shown.ints, (std::vector<int32_t>{2, 5, 10, 10})) << "played 2:05, 10:10 to go";
    g->expectedTimeLeft = -3.0f;
    shown = Shown(PlayerRowCell(42));
    EXPECT_EQ(shown.ints, (std::vector<int32_t>{2, 5, 0, 0})) << "time past his share reads none to go";
    // The field points at an array on this test's stack, so it must be cleared before the test
    // returns.
    p->altName = nullptr;
    OverlayRequest_Begin();
    LeagueOverlay_EndGame();
}

TEST_F(SubjectCodes, SubstitutionCellsNameTheLatestChangesOfTheScenesTeam)
{
    LeagueOverlay_InitGame();
    OVERLAY_SCENE home, away;
    OverlayScene_ResetRecord(&home);
    OverlayScene_ResetRecord(&away);
    home.subjects[0] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_TEAM, Game_GetHomeTeam()};
    away.subjects[0] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_TEAM, Game_GetAwayTeam()};
    home.subjectCount = away.subjectCount = 1;
    TEXT_HANDLE t;
    LeagueCell_EventPlayerName(&home, 0, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_NO_SUBSTITUTION | 1u) << "no change yet";
    TextHandle_Release(&t);

    // The home side changes first, then the away side.
    EventLog_PostSubstitution(Player(0, 0), Player(0, 1));
    EventLog_PostSubstitutionsDone(1);
    Advance(5.0f);
    char16_t leaving[] = u"Leaves", entering[] = u"Enters";
    PLAYER_RECORD* out = Roster(1, 3);
    PLAYER_RECORD* in = Roster(1, 2);
    char16_t* saved[2] = {out->lastName, in->lastName};
    // Distinct last names make sure that a swap of the two rows is noticed. The record's own
    // pointers are put back below, since these arrays live only as long as the test.
    out->lastName = leaving;
    in->lastName = entering;
    EventLog_PostSubstitution(Player(1, 2), Player(1, 3));

    // The statistic rows of the latest event's change: 46 the leaving name, 48 the entering one.
    const std::u16string outName = RosterPlayer_GetDisplayNameString(out), inName = RosterPlayer_GetDisplayNameString(in);
    ASSERT_NE(outName, inName);
    // The rows are read before the done call, while this substitution is still the latest event.
    OverlayRequest_Begin();
    OverlayRequest_AddSubject(0x80u | 135u);
    OverlayRequest_AddStatRow(46, OVERLAY_ALIGN_CENTRE);
    OverlayRequest_AddStatRow(48, OVERLAY_ALIGN_CENTRE);
    const OVERLAY_PANEL& panel = OverlayRequest_Get()->panel;
    ASSERT_EQ(panel.lineCount, 2);
    EXPECT_EQ(Resolve(panel.cells[1].text), outName) << "row 46: the player leaving";
    // With one subject a line has two cells, so the second line starts at cell 2 and its value is
    // cell 3.
    EXPECT_EQ(Resolve(panel.cells[3].text), inName) << "row 48: the player entering";
    OverlayRequest_Begin();
    out->lastName = saved[0];
    in->lastName = saved[1];

    EventLog_PostSubstitutionsDone(1);
    // An argument of 0 asks for the player who came in and LEAGUE_CELL_LEAVING for the one who
    // went out. An index of 1 finds nobody, because the change had a single pair.
    struct {
        OVERLAY_SCENE* scene;
        uint32_t argument;
        const PLAYER_RECORD* player;
    } cases[] = {
        {&away, 0, Roster(1, 2)},
        {&away, LEAGUE_CELL_LEAVING, Roster(1, 3)},
        {&home, 0, Roster(0, 0)},  // the latest change is the other side's: the one before it
        {&home, LEAGUE_CELL_LEAVING, Roster(0, 1)},
        {&home, 1, nullptr},
        {&home, 2 * LEAGUE_CELL_LEAVING, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(LeagueCell_EventPlayer(c.scene, c.argument), c.player) << c.argument;
    // Unlike the text before the first change, this one means that a change exists but the place
    // asked for in it is empty.
    LeagueCell_EventPlayerName(&home, 1, &t);
    EXPECT_EQ(t.word, LEAGUE_CELL_TEXT_NO_SUBSTITUTE | 1u) << "the change has no second player";
    TextHandle_Release(&t);
    LeagueCell_EventPlayerPosition(&away, 0, &t);
    EXPECT_NE(t.word, 0u);
    EXPECT_NE(t.word, LEAGUE_CELL_TEXT_NO_SUBSTITUTE | 1u);
    TextHandle_Release(&t);
    OverlayScene_ReleaseRecord(&home);
    OverlayScene_ReleaseRecord(&away);
    LeagueOverlay_EndGame();
}

}  // namespace
