/*
 * Sets up defences, play calls, the replay clock and the commentary's memory, then reads them back
 * through the director's presentation kinds. Teams are read through kinds 124 to 127, the replay
 * through kind 3 and the speech channel through kind 6; the last two are wrapped around no record,
 * because their state lies in the game itself. The fixture starts a possession with the home side
 * on offence, so side 1 is the defending team. Several answers separate kNone, where nothing can
 * be said, from a real 0.
 */
#include "basketball/code/director/presentkinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechplayer.h"
#include "hpl/code/game/actionreplay.h"
#include "tests/support/game_settings.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "tests/basketball/director/kind_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

class PresentKinds : public KindGame {
protected:
    void SetUp() override
    {
        // The base fixture has to prepare the game first, as the possession is written to its log.
        KindGame::SetUp();
        EventLog_StartPossession();  // home on offence in its marker
    }
    // The defence set of a side, entered as it stands (as a drill enters it).
    static void UseSet(int32_t side, int32_t set)
    {
        // The probe is switched on just around the call and off again, so the readings that follow
        // run without it.
        DrillProbe_SetNoFlag100(1);
        Defense_SetSet(Side(side), set, 0, 1);
        DrillProbe_SetNoFlag100(0);
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // checks still run.
        ASSERT_EQ(Defense_GetSet(Side(side)), set);
    }
    static DIRECTOR_VALUE Team(int32_t side, uint32_t kind = 126) { return Of(kind, side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam()); }
};

TEST_F(PresentKinds, TheThreePressesCallTenAndTheDefenceSetsTheirCodes)
{
    // Three different sets share code 10, so the set cannot be told from the code. Set 0 has no
    // call code yet answers 0 in column 3, while set 22 has no value in either column.
    struct CASE {
        int32_t set;
        float code;  // kind 126 column 1 of the defending team
        float anySet;  // column 3
    } cases[] = {{12, 10, 10}, {13, 10, 10}, {14, 10, 10}, {1, 11, 11}, {15, 8, 8}, {21, 24, 24}, {0, kNone, 0}, {22, kNone, kNone}};
    for (const CASE& c : cases) {
        UseSet(1, c.set);
        EXPECT_EQ(Value(Team(1), 1), c.code) << c.set;
        EXPECT_EQ(Value(Team(1), 0), c.code) << c.set;
        EXPECT_EQ(Value(Team(1), 2), kNone) << c.set << ": no offensive call";
        EXPECT_EQ(Value(Team(1), 3), c.anySet) << c.set;
        EXPECT_EQ(Value(Team(1, 124), 0), c.code) << c.set;
    }
    // An index outside the table falls back to 10, the code of the presses, and does not report a
    // missing value.
    EXPECT_EQ(Director_DefenceSetCallCode(24), 10) << "past the table";
    EXPECT_EQ(Director_DefenceSetCallCode(-1), 10);
    UseSet(0, 0);
    EXPECT_EQ(Value(Team(0), 3), 0.0f) << "set 0 answers 0 whether the team defends or not";
}

TEST_F(PresentKinds, TheOffenceAnswersItsCallAndNothingWithoutOne)
{
    EXPECT_EQ(Value(Team(0), 0), kNone) << "no call record";
    EXPECT_EQ(Value(Team(0), 1), kNone);
    EXPECT_EQ(Value(Team(0), 2), kNone);
    // A call holds while the offence's control record is in a called or running mode; its type is
    // the kind the record keeps.
    Game_GetState()->offence = Side(0);
    TEAM_CONTROL_RECORD* control = Side(0)->control;
    ASSERT_NE(control, nullptr);
    // The type is in place before the mode is, which shows that a stored type means nothing until
    // the mode is 5 or 6.
    control->words[1] = 2;
    control->mode = 4;
    EXPECT_EQ(Value(Team(0), 0), kNone) << "no call holds in another mode";
    control->mode = 6;
    EXPECT_EQ(Value(Team(0), 0), 3.0f) << "a running call";
    control->mode = 5;
    // Types 2 and 3 share code 3. A type outside 0 to 5 gives 0 and not kNone, because a call is
    // being held even though its type has no code.
    struct CASE {
        int32_t type;
        float code;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 0}, {-3, 0}};
    for (const CASE& c : cases) {
        control->words[1] = c.type;
        EXPECT_EQ(Value(Team(0), 0), c.code) << c.type;
        EXPECT_EQ(Value(Team(0), 2), c.code) << c.type;
        EXPECT_EQ(Value(Team(0, 125), 0), c.code) << c.type;
        EXPECT_EQ(Value(Team(0), 1), kNone) << c.type;
    }
    EXPECT_EQ(Value(Of(126, nullptr), 0), kNone) << "no team";
    EXPECT_EQ(Value(Team(0), 4), 0.0f) << "the offence's late-game strategy of the team's own side";
    DIRECTOR_VALUE calls{};
    ASSERT_EQ(Read(Team(0, 127), 0, &calls), 1);
    EXPECT_EQ(calls.kind, 126u);
}

TEST_F(PresentKinds, TheReplayTimeIsScaledByTheAttractModeAndThePresentationSetting)
{
    const DIRECTOR_VALUE replay = Of(3, nullptr);
    // Readings are cut to whole seconds: 10.7 gives 10, and after a step of 0.5 the clock stands
    // at 11.2 and gives 11.
    Replay_SetReplayClock(10.7f);
    EXPECT_EQ(Value(replay, 0), 10.0f);
    Replay_UpdateClock(0.5f);
    EXPECT_EQ(Value(replay, 0), 11.0f) << "the controller's clock runs on with the game's step";
    Replay_SetReplayClock(10.7f);
    // Setting 2 halves the time: 10.7 becomes 5.35, which reads as 5.
    GameSettings_GetRecord()->presentationSetting = 2;
    EXPECT_EQ(Value(replay, 0), 5.0f);
    EXPECT_EQ(Value(replay, 2), 2.0f);
    DrillProbe_Set(1);
    EXPECT_EQ(Value(replay, 0), kNone) << "no value while a drill runs";
    DrillProbe_Set(0);
    EXPECT_EQ(Value(replay, 1), 0.0f);
    // Beginning a replay starts the wipe before any playback, so this is the moment when a test of
    // the playback alone would still say no.
    Replay_Begin();
    ASSERT_EQ(Replay_IsWipingIn(), 1);
    ASSERT_EQ(Replay_IsPlaybackActive(), 0);
    EXPECT_EQ(Value(replay, 1), 1.0f) << "the wipe in, before the playback, already shows a replay";
    Replay_InitController();
    EXPECT_EQ(Value(replay, 1), 0.0f);
    EXPECT_EQ(Value(replay, 3), 0.0f);
    // A switch value of 7 reads as 1: the column tells set from not set and does not pass the
    // number on.
    GameSettings_GetWords()->presentationSwitch = 7;
    EXPECT_EQ(Value(replay, 3), 1.0f);
    GameSettingsTest_BlankGame();
}

TEST_F(PresentKinds, TheSpeechChannelAnswersItsRecentPlayersAndQuietness)
{
    const DIRECTOR_VALUE channel = Of(6, nullptr);
    for (uint32_t column = 7; column <= 14; ++column) EXPECT_EQ(Value(channel, column), -1.0f) << column << ": nobody named lately";
    // What the commentary remembers of the players its lines named: the away side's topic 4 and
    // the home side's any-topic slot, while their memories run.
    COMMENTARY_PRESENTATION* s = Commentary_GetPresentation();
    // Entries are kept by side and topic, with the any-topic slot last, and hold a running timer
    // and a player. Once the timer is at 0 the entry counts as empty, even though the 42 is still
    // stored.
    s->names[1][4] = {COMMENTARY_NAME_MEMORY, 42};
    s->names[0][COMMENTARY_NAME_KINDS - 1] = {COMMENTARY_NAME_MEMORY, 17};
    EXPECT_EQ(Value(channel, 8), 42.0f);
    EXPECT_EQ(Value(channel, 13), 17.0f);
    s->names[1][4].timer = 0.0f;
    EXPECT_EQ(Value(channel, 8), -1.0f) << "the memory ran out";
    EXPECT_EQ(DirChannel_GetRecentTopicPlayer(2, 0), -1) << "no third side";
    EXPECT_EQ(DirChannel_GetRecentTopicPlayer(0, 8), -1) << "no ninth topic";
    EXPECT_EQ(Value(channel, 16), -1.0f) << "idle";
    EXPECT_EQ(Value(channel, 17), kNone) << "without a speech queue the channel cannot tell";
    Commentary_SetExcitement(15);
    EXPECT_EQ(Value(channel, 1), 15.0f);
    EXPECT_EQ(Value(channel, 6), 1.0f);
    Commentary_SetExcitement(0);
    EXPECT_EQ(Value(channel, 6), 0.0f);
    EXPECT_EQ(Value(channel, 15), 0.0f) << "no game loaded: a calm band";
    // Free to speak unless a shot or a steal came less than 6 s before the latest event.
    struct CASE {
        int32_t type;
        float before;
        float free;
    } cases[] = {{4, 5.9f, 0}, {4, 6.1f, 1}, {10, 1.0f, 0}, {9, 1.0f, 1}};
    for (const CASE& c : cases) {
        // The new possession cuts off the case before. Otherwise the steal of the third case would
        // lie 2 s before the latest event of the fourth, well inside the 6 s.
        EventLog_StartPossession();
        Post(c.type);
        Advance(c.before);
        Post(30);
        EXPECT_EQ(Value(channel, 5), c.free) << c.type << " " << c.before;
    }
    // A batch gathered on the commentary's queue is a pending line; its queued speech is known.
    SOUND_VOICE voice;
    SPEECH_PLAYER player;
    SpeechPlayer_Init(&player, &voice, Commentary_LineVariation, Commentary_LineCategory, nullptr, Commentary_ResolveLine,
                      nullptr, nullptr);
    Commentary_UseSpeechQueue(&player);
    // With a queue attached column 17 can answer, so an empty queue gives 0 where having no queue
    // gave kNone.
    EXPECT_EQ(Value(channel, 17), 0.0f) << "nothing queued ahead";
    // The last case above left the channel free to speak, so the batch alone turns column 5 to 0,
    // and dropping it brings back the 1.
    SpeechPlayer_BeginBatch(&player);
    EXPECT_EQ(Value(channel, 5), 0.0f) << "a line is pending";
    Commentary_DropBatch();
    EXPECT_EQ(Value(channel, 5), 1.0f);
    // The queue is a local object, so the commentary has to let go of it before it is destroyed
    // and goes out of scope.
    Commentary_UseSpeechQueue(nullptr);
    SpeechPlayer_Destroy(&player);
}

}  // namespace
