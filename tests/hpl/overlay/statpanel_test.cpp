#include "hpl/code/overlay/statpanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/overlay2/overlayrequest.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/teamleaders.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

class SubjectCodes : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        TextPool_Init(4096, Main_GetGameHeap());
    }
    void TearDown() override
    {
        TextPool_Shutdown();
        EventGame::TearDown();
    }
    void SetLeader(int32_t side, int32_t list, int32_t index, const PLAYER_RECORD* player)
    {
        const std::string name = "TeamLeaders_GetPlayer#" + std::to_string(side * 16 + list * 5 + index);
        StandIn_SetAnswer(name.c_str(), reinterpret_cast<intptr_t>(player));
    }
    void SetRank(int32_t side, int32_t index, float value)
    {
        const std::string name = "TeamLeaders_GetRankValue#" + std::to_string(side * 16 + index);
        StandIn_SetAnswer(name.c_str(), StandIn_FloatWord(value));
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
    for (const auto& c : cases) EventLog_Post(c.type, nullptr, Roster(c.side, c.n), nullptr, 0);
    for (const auto& c : cases)
        EXPECT_EQ(StatPanel_ResolvePlayer(c.code, nullptr), Roster(c.side, c.n)) << "code " << c.code << ", event " << c.type;
    EXPECT_EQ(StatPanel_ResolvePlayer(31, nullptr), Roster(1, 2)) << "the current event's own player";
    EXPECT_EQ(StatPanel_ResolvePlayer(36, nullptr), nullptr);
    EXPECT_EQ(StatPanel_ResolvePlayer(44, nullptr), nullptr);

    // Code 4: the later of the events of types 7 and 8.
    EventLog_Post(8, nullptr, Roster(1, 3), nullptr, 0);
    Advance(1.0f);
    EventLog_Post(7, nullptr, Roster(1, 4), nullptr, 0);
    EXPECT_EQ(StatPanel_ResolvePlayer(4, nullptr), Roster(1, 4));
}

TEST_F(SubjectCodes, TheMergedLeadersInterleaveBothSidesByTheirRankingValues)
{
    const float home[5] = {10.0f, 8.0f, 3.0f, 2.0f, 1.0f}, away[5] = {9.0f, 8.0f, 7.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < 5; ++i) {
        SetLeader(0, TEAM_LEADER_LIST_A, i, Roster(0, i));
        SetLeader(1, TEAM_LEADER_LIST_A, i, Roster(1, i));
        SetRank(0, i, home[i]);
        SetRank(1, i, away[i]);
    }
    SetLeader(1, TEAM_LEADER_LIST_C, 0, Roster(1, 4));
    EXPECT_EQ(StatPanel_ResolvePlayer(11, nullptr), Roster(0, 0));
    EXPECT_EQ(StatPanel_ResolvePlayer(12, nullptr), Roster(1, 0));
    EXPECT_EQ(StatPanel_ResolvePlayer(13, nullptr), Roster(0, 1)) << "equal values: the home entry first";
    EXPECT_EQ(StatPanel_ResolvePlayer(16, nullptr), Roster(0, 2));
    EXPECT_EQ(StatPanel_ResolvePlayer(18, nullptr), Roster(1, 1));
    EXPECT_EQ(StatPanel_ResolvePlayer(21, nullptr), Roster(1, 4));
    EXPECT_EQ(StatPanel_ResolvePlayer(20, nullptr), nullptr);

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
        ASSERT_EQ(p.lineLength, 3);
        EXPECT_EQ(p.cells[0].text.word, StatPanel_RowLabel(static_cast<int32_t>(c.row)) | 1u) << "the label first";
        for (int32_t i = 1; i <= 2; ++i) {
            const SHOWN shown = Shown(p.cells[i].text);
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

}  // namespace
