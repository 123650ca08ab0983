/*
 * Turns the director's numeric subject ids into players, teams, staff and team names. Most ids are
 * read relative to a reference event, the newest in the log, and to its possession, while others
 * follow the game state, the score or the commentary's subject register. The tests post events
 * through Post, open possessions with EventLog_StartPossession and compare what each id gives. The
 * last one fills the registers from a director script and checks that a game reset empties them.
 */
#include "basketball/code/director/subjects.h"
#include "basketball/code/commentary/commentary.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tests/support/script_block.h"
#include "tests/support/current_reel.h"
#include "tools/director/scriptwriter.h"

namespace {

class Subjects : public EventGame {
protected:
    void TearDown() override
    {
        Subjects_Reset();
        EventGame::TearDown();
    }
    // Player ids resolve to game entries and not to roster records, so expected players go through
    // this conversion before they are compared.
    static GAME_PLAYER* Entry(int32_t side, int32_t n) { return Subjects_EntryOf(Roster(side, n)); }
    // An event of the type in the current possession with the players of the two sides' slots.
    static void Post(int32_t type, PLAYER_RECORD* first, PLAYER_RECORD* second, int32_t value = 0)
    {
        const VECTOR4 at{0.0f, 0.0f, 0.0f, 1.0f};
        EventLog_Post(type, &at, first, second, value);
    }
};

TEST_F(Subjects, WithAnEmptyLogPlayersNeedingTheLogAreNullWhileTheRegisterAndBothTeamsStillResolve)
{
    EventLog_Reset();
    // Everything below depends on there being no reference event, so the test stops if the log
    // still has one.
    ASSERT_EQ(EventLog_FindLatest(), nullptr);
    Commentary_SetSubjectPlayerEntry(Entry(0, 2));
    for (int32_t id : {1, 2}) EXPECT_EQ(Director_GetPlayerById(id), nullptr) << id;
    for (int32_t id = 7; id <= 96; ++id) EXPECT_EQ(Director_GetPlayerById(id), nullptr) << id;
    EXPECT_EQ(Director_GetPlayerById(SUBJECT_REGISTER_PLAYER), Entry(0, 2)) << "id 4 is the subject register";
    // The ids 98 and 99 name fixed sides and need no event, unlike 100 to 105, which depend on the
    // course of the game.
    EXPECT_EQ(Director_GetTeamById(98), Game_GetAwayTeam());
    EXPECT_EQ(Director_GetTeamById(99), Game_GetHomeTeam());
    for (int32_t id = 100; id <= 105; ++id) EXPECT_EQ(Director_GetTeamById(id), nullptr) << id;
    for (int32_t id = 109; id <= 116; ++id) EXPECT_EQ(Director_GetStaffById(id), nullptr) << id;
}

TEST_F(Subjects, IdsOutsideTheRangesNeverResolve)
{
    // An event and a subject player are in place, so a null below comes from the id and not from
    // missing data.
    Post(9, Roster(0, 0), Roster(1, 0));
    Commentary_SetSubjectPlayerEntry(Entry(0, 1));
    // These are the gaps between the ranges and values that don't fit a byte. Cut to eight bits,
    // 256 would become 0 and 1000 would become 232.
    std::vector<int32_t> ids = {0, 3, 5, 6, 97, 108, -1, 256, 1000};
    for (int32_t id = 117; id <= 255; ++id) ids.push_back(id);
    for (int32_t id : ids) {
        EXPECT_EQ(Director_GetPlayerById(id), nullptr) << id;
        EXPECT_EQ(Director_GetTeamById(id), nullptr) << id;
        EXPECT_EQ(Director_GetStaffById(id), nullptr) << id;
    }
}

TEST_F(Subjects, ParticipantsOfTheReferenceAndOfTheLatestEventsOfTheirTypes)
{
    Post(30, Roster(1, 3), nullptr);
    Post(24, Roster(0, 1), Roster(1, 1));
    Post(9, Roster(0, 0), Roster(1, 0));
    EXPECT_EQ(Director_GetPlayerById(1), Entry(0, 0)) << "the reference event is the newest";
    EXPECT_EQ(Director_GetPlayerById(2), Entry(1, 0));
    EXPECT_EQ(Director_GetPlayerById(9), Entry(0, 0));
    EXPECT_EQ(Director_GetPlayerById(10), Entry(1, 0));
    EXPECT_EQ(Director_GetPlayerById(29), Entry(1, 1)) << "29 is the second participant of type 24";
    // The two ids of type 24 run the other way round from those of type 9: the lower id is the
    // second participant.
    EXPECT_EQ(Director_GetPlayerById(30), Entry(0, 1));
    EXPECT_EQ(Director_GetPlayerById(34), Entry(1, 3));
    EXPECT_EQ(Director_GetPlayerById(31), nullptr) << "no type-10 event";
    // The event is still in the log, but a new possession has begun and the search doesn't go back
    // past its start.
    EventLog_StartPossession();
    EXPECT_EQ(Director_GetPlayerById(9), nullptr) << "the latest of a type is looked for in the reference's possession";
}

TEST_F(Subjects, SubstitutionIdsWalkTheType15EventsOfThePossessionFromTheNewest)
{
    Post(15, Roster(0, 0), Roster(0, 1));
    Post(15, Roster(1, 0), Roster(1, 1));
    // Ids 15 to 19 give the second participants, newest event first, and 20 to 24 the first
    // participants of the same events. With two events posted, only the first two ids of each
    // group resolve.
    EXPECT_EQ(Director_GetPlayerById(15), Entry(1, 1)) << "15: the newest one's second participant";
    EXPECT_EQ(Director_GetPlayerById(20), Entry(1, 0)) << "20: its first, the same event";
    EXPECT_EQ(Director_GetPlayerById(16), Entry(0, 1));
    EXPECT_EQ(Director_GetPlayerById(21), Entry(0, 0));
    for (int32_t id : {17, 18, 19, 22, 23, 24}) EXPECT_EQ(Director_GetPlayerById(id), nullptr) << id;
}

TEST_F(Subjects, SlotsOfTheSidesAndTheTeamRecordsPlayers)
{
    // The slot ids need a reference event as well, although this one's player plays no part in the
    // results.
    Post(9, Roster(0, 0), nullptr);
    for (int32_t slot = 1; slot <= 5; ++slot) {
        GAME_PLAYER* home = Subjects_EntryOf(Actor_GetRosterPlayer(TeamAI_FindPlayerById(Side(0), slot)));
        GAME_PLAYER* away = Subjects_EntryOf(Actor_GetRosterPlayer(TeamAI_FindPlayerById(Side(1), slot)));
        // Without this check two nulls would compare equal and hide a slot that doesn't resolve.
        ASSERT_NE(home, nullptr) << slot;
        // Each block has five ids for slots 1 to 5: 45 to 49 the offence, 50 to 54 the defence, 55
        // to 59 home and 62 to 66 away.
        EXPECT_EQ(Director_GetPlayerById(44 + slot), home) << "home is on offence";
        EXPECT_EQ(Director_GetPlayerById(49 + slot), away) << "away defends";
        EXPECT_EQ(Director_GetPlayerById(54 + slot), home);
        EXPECT_EQ(Director_GetPlayerById(61 + slot), away);
    }
    // No event is posted after the change, so id 45 has to read the side on offence from the state
    // as it is now.
    Attack(1, 1);
    EXPECT_EQ(Director_GetPlayerById(45), Director_GetPlayerById(62)) << "the side on offence follows the game state";
    EXPECT_EQ(Director_GetPlayerById(60), Subjects_EntryOf(Game_GetHomeFirstPlayer()));
    EXPECT_EQ(Director_GetPlayerById(61), Subjects_EntryOf(Game_GetHomeNextPlayer(Game_GetHomeFirstPlayer())));
    EXPECT_EQ(Director_GetPlayerById(67), Subjects_EntryOf(Game_GetAwayFirstPlayer()));
    EXPECT_EQ(Director_GetPlayerById(84), Director_GetPlayerById(67)) << "84 is the away list's first too";
}

TEST_F(Subjects, TheLeadingAndTrailingSidesGoByTheScoreAtTheReferenceOrTheWinnerUnderAReel)
{
    Post(9, Roster(0, 0), nullptr);
    EXPECT_EQ(Director_GetTeamById(100), Game_GetHomeTeam()) << "level: home leads";
    EXPECT_EQ(Director_GetTeamById(101), Game_GetAwayTeam());
    SetScore(10, 12);
    // The score belongs to the reference, so the new one counts only once a possession and an
    // event have been added after it.
    EventLog_StartPossession();
    Post(9, Roster(0, 0), nullptr);
    EXPECT_EQ(Director_GetTeamById(100), Game_GetAwayTeam());
    EXPECT_EQ(Director_GetTeamById(101), Game_GetHomeTeam());
    CURRENT_REEL reel(HIGHLIGHT_REEL_PLAYING);
    // The recorded winner is set against the score of 10 to 12, so the answer shows which of the
    // two is used under a reel.
    Game_GetState()->winner = Side(0);
    EXPECT_EQ(Director_GetTeamById(100), Game_GetHomeTeam()) << "under a reel the recorded winner leads";
    EXPECT_EQ(Director_GetTeamById(101), Game_GetAwayTeam());
    Game_GetState()->winner = nullptr;
    EXPECT_EQ(Director_GetTeamById(100), Game_GetAwayTeam()) << "away while no winner is recorded";
    EXPECT_EQ(Director_GetTeamById(111) == nullptr, true) << "no staff in this roster";
}

// Ids 28 and 102 to 105 read the possession: its start snapshot, its newest type-7, 8, 9 and 44
// events, the previous possession and the game state's last-event side.
TEST_F(Subjects, ThePossessionsStartItsEventsAndThePreviousOneNameTheSides)
{
    Attack(1, 1);
    EventLog_StartPossession();
    Post(9, Roster(1, 2), nullptr);
    // The attacking side is set before the possession starts, because id 102 reads the snapshot
    // taken at that moment.
    Attack(0, 1);
    EventLog_StartPossession();
    // This gives the new possession a reference event without adding any of the types the ids look
    // for.
    Post(4, Roster(0, 0), nullptr);
    EXPECT_EQ(Director_GetTeamById(102), Game_GetHomeTeam()) << "home attacked at the possession's start";
    EXPECT_EQ(Director_GetTeamById(103), Game_GetAwayTeam());
    EXPECT_EQ(Director_GetTeamById(104), Game_GetAwayTeam()) << "no type 9 here: the previous possession's";
    Post(9, Roster(0, 3), nullptr);
    EXPECT_EQ(Director_GetTeamById(104), Game_GetHomeTeam()) << "the possession's own type-9 event";

    Game_GetState()->sideCursor = nullptr;
    EXPECT_EQ(Director_GetTeamById(105), nullptr) << "no type 44 and no last-event side";
    Game_GetState()->sideCursor = Side(1);
    EXPECT_EQ(Director_GetTeamById(105), Game_GetAwayTeam());
    // The last-event side is still away here, so the home answer shows that a type-44 event goes
    // before it. The value 2 is 10 in binary, with bit 0 clear, and 3 is 11, with it set.
    Post(44, nullptr, nullptr, 2);
    EXPECT_EQ(Director_GetTeamById(105), Game_GetHomeTeam()) << "a type-44 event with bit 0 clear";
    Post(44, nullptr, nullptr, 3);
    EXPECT_EQ(Director_GetTeamById(105), Game_GetAwayTeam()) << "with bit 0 set";
    Game_GetState()->sideCursor = nullptr;

    Post(7, Roster(0, 1), nullptr);
    Post(8, Roster(0, 2), nullptr);
    EXPECT_EQ(Director_GetPlayerById(28), Entry(0, 2)) << "equal times: the type-8 event";
    // The clock has to move for the next event to be newer by time; at equal times type 8 would
    // still win.
    Advance(1.0f);
    Post(7, Roster(0, 4), nullptr);
    EXPECT_EQ(Director_GetPlayerById(28), Entry(0, 4)) << "the newer type-7 event";
}

TEST_F(Subjects, StaffAreTheHeadCoachOfTheSideTheTeamRulesGive)
{
    STAFF_RECORD coaches[2] = {};
    // The two coaches are put in different places of the staff lists, so they have to be found by
    // their role and not by position. Their role is 0 from the initialisation.
    Game_GetHomeTeam()->staff[3] = &coaches[0];
    Game_GetAwayTeam()->staff[0] = &coaches[1];
    EventLog_Reset();
    EXPECT_EQ(Director_GetStaffById(110), nullptr) << "a reference event is needed, for 109 and 110 too";
    EXPECT_EQ(Director_GetStaffById(109), nullptr);
    EventLog_StartPossession();
    Post(9, Roster(1, 0), nullptr);
    // The side ids 109 and 110 are away and home, the same order as team ids 98 and 99.
    EXPECT_EQ(Director_GetStaffById(109), &coaches[1]);
    EXPECT_EQ(Director_GetStaffById(110), &coaches[0]);
    EXPECT_EQ(Director_GetStaffById(111), &coaches[0]) << "level: home leads";
    EXPECT_EQ(Director_GetStaffById(112), &coaches[1]);
    EXPECT_EQ(Director_GetStaffById(115), &coaches[1]) << "the side of the type-9 event's first participant";
    coaches[0].role = 1;
    EXPECT_EQ(Director_GetStaffById(110), nullptr) << "only role 0";
    // The coaches are locals of this test, so the team records must not keep pointing at them
    // after it ends.
    Game_GetHomeTeam()->staff[3] = nullptr;
    Game_GetAwayTeam()->staff[0] = nullptr;
}

// The team-name ids name the same sides as the staff ids and hold the team's speech id; the two
// sides need no reference event, the others do, and ids outside 109 to 116 name nothing.
TEST_F(Subjects, TeamNamesHoldTheSpeechIdOfTheSideTheStaffIdsName)
{
    EventLog_Reset();
    // The null checks are ASSERTs because the next line reads through the pointer.
    ASSERT_NE(Director_GetTeamNameById(109), nullptr) << "the away side without an event";
    EXPECT_EQ(Director_GetTeamNameById(109)->speechId, Commentary_TeamSpeechId(Game_GetAwayTeam()));
    ASSERT_NE(Director_GetTeamNameById(110), nullptr);
    EXPECT_EQ(Director_GetTeamNameById(110)->speechId, Commentary_TeamSpeechId(Game_GetHomeTeam()));
    EXPECT_EQ(Director_GetTeamNameById(111), nullptr) << "the leading side needs an event";
    for (int32_t id : {0, 108, 117, 255}) EXPECT_EQ(Director_GetTeamNameById(id), nullptr) << id;
    EventLog_StartPossession();
    Post(9, Roster(1, 0), nullptr);
    ASSERT_NE(Director_GetTeamNameById(112), nullptr);
    EXPECT_EQ(Director_GetTeamNameById(112)->speechId, Commentary_TeamSpeechId(Game_GetAwayTeam())) << "level: away trails";
    ASSERT_NE(Director_GetTeamNameById(115), nullptr);
    EXPECT_EQ(Director_GetTeamNameById(115)->speechId, Commentary_TeamSpeechId(Game_GetAwayTeam()));
    // The commentary's own lookup has to give the same speech id as the name record for that
    // subject.
    EXPECT_EQ(Commentary_SubjectSpeechId(110), Commentary_TeamSpeechId(Game_GetHomeTeam())) << "what the commentary says";
}

TEST_F(Subjects, TheRandomOffencePlayerIsAnyOnCourtPlayerButTheExcludedOne)
{
    Post(30, Roster(0, 2), nullptr);
    std::set<GAME_PLAYER*> seen73, seen74;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Seeding before each pair of draws makes the outcome the same on every run, so the exact
        // set sizes below can be relied on.
        Rand_Seed(Main_CommonRandom(), seed);
        seen73.insert(Director_GetPlayerById(73));
        seen74.insert(Director_GetPlayerById(74));
    }
    EXPECT_EQ(seen73.size(), 5u) << "with no recent player every on-court player is drawn";
    // The side has five players on court and one is excluded, which leaves four.
    EXPECT_EQ(seen74.size(), 4u);
    EXPECT_EQ(seen74.count(Entry(0, 2)), 0u) << "the type-30 event's player is left out";
    EXPECT_EQ(seen74.count(nullptr), 0u);
}

TEST_F(Subjects, DirectorFunctionsFillTheRegistersAndAGameResetEmptiesThem)
{
    Post(9, Roster(1, 4), nullptr);
    DIRSCRIPT s;
    DIRSCRIPT_RULE r;
    // The four functions set the subject player, the first pair, the subject team and the second
    // pair. The first and third take subject ids: 1 is the reference event's first participant and
    // 99 the home team.
    r.instructions = {{265, DIRSCRIPT_ARGS().Word(1).bytes},
                      {266, DIRSCRIPT_ARGS().Word(0x1234).Word(7).bytes},
                      {267, DIRSCRIPT_ARGS().Word(99).bytes},
                      {268, DIRSCRIPT_ARGS().Word(65535).Word(0).bytes}};
    DirScript_AddRule(&s, 10, r);
    SCRIPT_BLOCK block(DirScript_Write(s));
    DIRECTOR_SCRIPT* script = block.Script();
    // The director is initialised before the script is registered, and the event type below has to
    // match the 10 the rule was added under.
    Director_Init();
    ASSERT_TRUE(block.Register());
    DIRECTOR_EVENT e{};
    e.type = 10;
    ASSERT_EQ(Director_HandleEvent(&e), 1);
    EXPECT_EQ(Commentary_GetSubjectPlayer(), Entry(1, 4));
    EXPECT_EQ(Director_GetPlayerById(SUBJECT_REGISTER_PLAYER), Entry(1, 4));
    EXPECT_EQ(Commentary_GetSubjectTeam(), Game_GetHomeTeam());
    EXPECT_EQ(Commentary_GetSubjectPairAFirst(), 0x1234u);
    EXPECT_EQ(Commentary_GetSubjectPairASecond(), 7u);
    EXPECT_EQ(Commentary_GetSubjectPairBFirst(), 65535u);
    EXPECT_EQ(Commentary_GetSubjectPairBSecond(), 0u);
    Director_ResetForGame();
    EXPECT_EQ(Commentary_GetSubjectPlayer(), nullptr);
    EXPECT_EQ(Commentary_GetSubjectTeam(), nullptr);
    EXPECT_EQ(Commentary_GetSubjectPairAFirst(), 0u);
    // The script lies in the local block, so it is taken out of the director before that block is
    // destroyed.
    Director_UnregisterScript(script);
    Director_Init();
}

}  // namespace
