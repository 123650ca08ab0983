/*
 * Reads the director's player kinds (147 to 151, 165 and 166) column by column and compares the
 * answers with rosters, log events, stat blocks and move states prepared beforehand. Of wraps a
 * record as a value of a kind; Value then gives a column as a number, Word gives it as a pointer
 * word, and Read hands back a whole value of another kind. Answers are worked out at reading time,
 * so a value wrapped once is read again after the log or a record has changed. kNone means a
 * column has no answer, which is kept apart from an answer of 0.
 */
#include "basketball/code/director/playerkinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/move.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/director/kind_fixture.h"
#include "tests/support/stat_blocks.h"

namespace {

class PlayerKinds : public KindGame {
protected:
    // The cast gives the foul test write access to the per-game foul count that kind 148 reads.
    static PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return static_cast<PLAYER_GAME_RECORD*>(p->gameRecord); }
};

TEST_F(PlayerKinds, TheTimeSinceEnteringFollowsTheLogsSubstitutions)
{
    PLAYER_RECORD* in = Roster(0, 0);
    PLAYER_RECORD* out = Roster(0, 1);
    PLAYER_RECORD* starter = Roster(1, 0);
    PLAYER_RECORD* other = Roster(1, 1);
    EventLog_StartPossession();
    EXPECT_EQ(Value(Of(151, in), 14), kNone) << "no substitution in the log";
    Post(15, 0, out, in);  // the player leaving first, the one coming in second
    Advance(95.6f);
    // Posted after the advance, this becomes the latest event, whose gameTime the test takes as
    // the present moment. The 95.6 s since the change read as 95, the fraction dropped.
    Post(30, 0, in);
    // Stat 53 settles the case of a player without a substitution in the log: with 1 his time runs
    // from the start of the game, with 0 it stays 0.
    STAT_BLOCKS::Write(Stats_GetPlayerRecord(starter), 53, 1.0f);
    STAT_BLOCKS::Write(Stats_GetPlayerRecord(other), 53, 0.0f);
    const float now = EventLog_FindLatest()->gameTime;
    EXPECT_EQ(Value(Of(151, in), 14), 95.0f) << "substituted in 95.6 s before";
    EXPECT_EQ(Value(Of(151, out), 14), 0.0f) << "taken out";
    EXPECT_EQ(Value(Of(151, starter), 14), static_cast<float>(static_cast<int32_t>(now))) << "a starter never changed";
    EXPECT_EQ(Value(Of(151, other), 14), 0.0f) << "neither started nor came in";
    Post(15, 0, in, out);
    EXPECT_EQ(Value(Of(151, in), 14), 0.0f) << "his latest change took him out";
    EXPECT_EQ(Value(Of(151, out), 14), 0.0f) << "just came back in";
}

TEST_F(PlayerKinds, FoulTroubleFollowsTheLimitTableAndTheLateDeficit)
{
    // The rows sit on both sides of the thresholds. With a limit of 6, period 3 tolerates 3 fouls
    // but not 4, and in period 4 a fifth foul stops counting as trouble once 240 s are left, while
    // 241 s still counts. In period 2, three fouls are excused when 180 s are left and the team is
    // 5 behind; 4 behind, or 181 s, is not enough.
    struct CASE {
        int32_t limit, period;
        float clock;  // seconds shown, of a 720 s period
        int32_t fouls, margin;
        int32_t trouble;
    } cases[] = {
        {6, 3, 500.0f, 3, 0, 0}, {6, 3, 500.0f, 4, 0, 1}, {6, 4, 240.0f, 5, 0, 0}, {6, 4, 241.0f, 5, 0, 1},
        {6, 2, 500.0f, 3, 0, 1}, {6, 2, 180.0f, 3, -5, 0}, {6, 2, 180.0f, 3, -4, 1}, {6, 2, 181.0f, 3, -5, 1},
        {5, 1, 600.0f, 1, -9, 1}, {6, 5, 300.0f, 5, 0, 1}, {3, 3, 500.0f, 2, 0, 1}, {2, 4, 500.0f, 1, 0, 1},
        {6, 0, 720.0f, 2, 0, 1},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(PlayerKinds_IsInFoulTrouble(c.limit, c.period, c.clock, 720.0f, c.fouls, c.margin), c.trouble)
            << c.limit << " " << c.period << " " << c.clock << " " << c.fouls << " " << c.margin;
    }
    // Through the kind: the game record's fouls, the game's period and clock, his team's margin.
    PLAYER_RECORD* p = Roster(0, 2);
    GameSettings_GetRecord()->foulOut = 6;
    Game_GetState()->period = 3;
    RecordOf(p)->fouls = 4;
    // The value is wrapped once and follows the record: 4 fouls in period 3 are trouble and 3 are
    // not, as in the first two rows above.
    const DIRECTOR_VALUE fouls = Of(148, p);
    EXPECT_EQ(Value(fouls, 1), 1.0f);
    RecordOf(p)->fouls = 3;
    EXPECT_EQ(Value(fouls, 1), 0.0f);
    EXPECT_EQ(Value(fouls, 0), kNone) << "never a value";
    // Fouling out is judged by stat 15, not by the game record, which still holds 3 fouls here: 6
    // reaches the limit of 6.
    STAT_BLOCKS::Write(Stats_GetPlayerRecord(p), 15, 6.0f);
    EXPECT_EQ(Value(fouls, 2), 1.0f) << "fouled out";
    GameSettings_GetRecord()->foulOut = 0;
    EXPECT_EQ(Value(fouls, 2), 0.0f) << "no foul-out limit";
    RecordOf(p)->fouls = 0;
}

TEST_F(PlayerKinds, FacingAndInjuryAreaAreReadInTheirUnits)
{
    // A full turn is 65536 units, so 16384 is 90 degrees. Direction -1 adds half a turn and wraps:
    // 49152 is 270, plus 180 gives 450, which reads as 90. The fraction is dropped, so 65535 gives
    // 359 and never 360.
    struct CASE {
        int32_t facing, direction, degrees;
    } cases[] = {{16384, 1, 90}, {16384, -1, 270}, {0, -1, 180}, {49152, -1, 90}, {65535, 1, 359}};
    for (const CASE& c : cases) EXPECT_EQ(PlayerKinds_FacingDegrees(c.facing, c.direction), c.degrees) << c.facing << " " << c.direction;
    struct AREA {
        int32_t type, area;
    } areas[] = {{16, 0}, {37, 1}, {34, 2}, {33, 3}, {6, 4}, {32, 5}, {30, 6}, {38, 7}, {29, 9}, {35, 12}, {17, 14}, {28, 17},
                 {0, -1}, {31, -1}, {39, -1}, {255, -1}};
    for (const AREA& a : areas) EXPECT_EQ(PlayerKinds_InjuryArea(a.type), a.area) << a.type;
    PLAYER_RECORD* p = Roster(1, 3);
    // The first of these bytes holds the injury type. Column 4 returns it unchanged, while column
    // 3 maps it to an area and has no value where the mapping gives -1.
    p->bytes152[0] = 31;
    EXPECT_EQ(Value(Of(149, p), 3), kNone) << "no area for type 31";
    p->bytes152[0] = 29;
    EXPECT_EQ(Value(Of(149, p), 3), 9.0f);
    EXPECT_EQ(Value(Of(149, p), 4), 29.0f);
    p->bytes152[0] = 0;
}

TEST_F(PlayerKinds, AnEmptyPlayerHasNoValueButSaysItIsEmpty)
{
    const DIRECTOR_VALUE empty = Of(151, nullptr);
    for (uint32_t column = 0; column < 25; ++column) {
        // Column 6 tells whether there is a player at all, so it answers 0 for an empty one
        // instead of kNone and is checked apart.
        if (column == 6) continue;
        EXPECT_EQ(Value(empty, column), kNone) << column;
    }
    EXPECT_EQ(Value(empty, 6), 0.0f);
    for (uint32_t kind : {147u, 148u, 149u, 150u}) {
        for (uint32_t column = 0; column < 17; ++column) EXPECT_EQ(Value(Of(kind, nullptr), column), kNone) << kind << " " << column;
    }
    PLAYER_RECORD* p = Roster(0, 0);
    const DIRECTOR_VALUE player = Of(151, p);
    EXPECT_EQ(Value(player, 6), 1.0f);
    uint32_t kind = 0;
    EXPECT_EQ(Word(player, 7, &kind), WordOf(Game_GetHomeTeam()));
    EXPECT_EQ(Word(Of(151, Roster(1, 0)), 7), WordOf(Game_GetAwayTeam()));
    EXPECT_EQ(Word(player, 1), WordOf(Player(0, 0))) << "his court actor";
    EXPECT_EQ(Value(player, 16), 1.0f);
    // Column 2 counts positions from one: a stored 0 reads as 1.
    EXPECT_EQ(Value(Of(147, p), 2), static_cast<float>(p->position + 1));
    EXPECT_EQ(Value(Of(147, p), 3), static_cast<float>(Player(0, 0)->id));
    EXPECT_EQ(Value(player, 8), kNone) << "the game's copy is not a roster record";
}

TEST_F(PlayerKinds, APlayerNamedByIdIsFoundAmongTheGamesPlayers)
{
    DIRECTOR_VALUE named{};
    // A kind-165 value carries an id, not a record. The search for the player happens when a
    // column is read, so an id that nobody has still makes a readable value.
    ASSERT_EQ(Read(Of(166, nullptr), 0, &named), 1);
    EXPECT_EQ(named.kind, 165u);
    EXPECT_EQ(named.value.number, 365.0f);
    EXPECT_EQ(Value(named, 0), 0.0f) << "nobody has id 365";
    EXPECT_EQ(Word(named, 3), 0u) << "an empty player";
    PLAYER_RECORD* p = Roster(1, 2);
    DIRECTOR_VALUE id{};
    DirValue_SetKindInt(&id, 165, p->playerId);
    EXPECT_EQ(Value(id, 0), 1.0f);
    EXPECT_EQ(Value(id, 1), 0.0f) << "not a home player";
    EXPECT_EQ(Value(id, 2), 1.0f);
    EXPECT_EQ(Word(id, 3), WordOf(p));
}

TEST_F(PlayerKinds, ThePossessionCountsHisShotsBlocksAndOffensiveRebounds)
{
    PLAYER_RECORD* p = Roster(0, 0);
    EventLog_StartPossession();
    Post(1, 0, p);
    Post(1, 0, p);
    // A teammate's event of the same type must not raise the player's count.
    Post(1, 0, Roster(0, 1));
    Post(6, 0, Roster(1, 0), p);
    Post(7, 0, p);
    const DIRECTOR_VALUE actions = Of(150, p);
    EXPECT_EQ(Value(actions, 0), 2.0f);
    EXPECT_EQ(Value(actions, 1), 1.0f) << "blocked: the second participant";
    EXPECT_EQ(Value(actions, 2), 1.0f);
    EventLog_StartPossession();
    EXPECT_EQ(Value(actions, 0), 0.0f) << "only the current possession";
}

TEST_F(PlayerKinds, TheEmotionWordIsTheSignatureFlagOfTheRunningEmotionMove)
{
    COURT_ACTOR* a = Player(0, 0);
    ASSERT_NE(a->moveState, nullptr);
    MOVE_STATE* m = a->moveState;
    // The move state belongs to the running game, so its current move is kept here and put back
    // after the cases.
    const MOVE_DESCRIPTOR* was = m->current;
    const DIRECTOR_VALUE player = Of(151, Roster(0, 0));
    struct CASE {
        const MOVE_DESCRIPTOR* move;
        uint32_t strict, flag;
        float word;
    };
    const CASE cases[] = {
        {&MoveDesc_Emotion, 1, 0, 1.0f},
        {&MoveDesc_Emotion, 0, 1, 0.0f},  // the reaction's word is not the emotion's
        {&MoveDesc_Reaction, 0, 1, 1.0f},
        {&MoveDesc_Reaction, 1, 0, 0.0f},
        {&MoveDesc_ChallengeCelebration, 1, 1, 0.0f},  // neither of the two
    };
    // Both parameters are written for each case, so a column that looked at the wrong slot would
    // show. The running move decides which slot counts, and with the celebration even two set
    // slots give 0.
    for (const CASE& c : cases) {
        m->current = c.move;
        m->params[EMOTION_PARAM_STRICT] = c.strict;
        m->params[REACTION_PARAM_FLAG] = c.flag;
        EXPECT_EQ(Value(player, 24), c.word) << c.strict << " " << c.flag;
    }
    m->params[EMOTION_PARAM_STRICT] = m->params[REACTION_PARAM_FLAG] = 0;
    m->current = was;
}

}  // namespace
