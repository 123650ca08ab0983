// The commentary core without a game: the lifecycle's order over the director's channels, the
// speech ids of subjects, players and teams, the generic take, and the name readings by line.
#include "basketball/code/commentary/arenaqueues.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"

#include <gtest/gtest.h>

#include "basketball/code/gamedata.h"
#include "common/code/shell/gamequeries.h"

#include "basketball/code/arenamusic.h"

#include <cstring>
#include <vector>

#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/commentary/speechtracking.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tools/sound/speechwriter.h"

namespace {

// Checks the commentary core through its public functions, from a blank state the fixture restores
// around each test. Some tests only compare the ids and classes returned; others build a small
// speech index in memory and pass its lookup in, or plant its pointer in the commentary's own name
// lookups. The lifecycle test walks create, front end, game and end in order and reads the phase
// and the other modules' flags along the way. Settings, presentation, speech queue and team slots
// are shared by the whole program, so a test that changes them has to put them back or rely on
// TearDown.
class CommentaryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void TearDown() override
    {
        // Tests here end with game type 4 or 8 still set, so the type goes back to 0 before the
        // commentary is destroyed.
        GameSettings_GetRecord()->gameType = 0;
        Commentary_Destroy();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

// An index loaded in word-aligned memory.
struct INDEX {
    // Owns the memory lookup.index points into, so an INDEX must outlive each use of its lookup. A
    // copy's lookup would still point at the words of the source.
    std::vector<uint32_t> words;
    SPEECH_STREAM_INDEX lookup;
    explicit INDEX(const SPEECHWRITER_INDEX& desc)
    {
        const std::vector<uint8_t> bytes = SpeechWriter_Index(desc);
        // Rounds up to whole words with zero padding: 10 bytes take (10 + 3) / 4 = 3 words. The
        // load below is still given the unpadded byte count.
        words.assign((bytes.size() + 3) / 4, 0);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        // A constructor cannot use the fatal ASSERT macros, which return from the function, so a
        // failed load is only recorded here.
        EXPECT_EQ(SpeechIndex_Load(words.data(), static_cast<uint32_t>(bytes.size())), 1);
        lookup.index = reinterpret_cast<SPEECH_INDEX*>(words.data());
    }
};

TEST_F(CommentaryTest, SubjectsFallIntoTheirClassesAndThreeIdsHaveNone)
{
    // The rows sit on both sides of the class edges: 96 is the last of class 0, 97 belongs to none
    // and 98 opens class 1. Class 3 holds 118 alone, with 117 and 119 outside it.
    struct CASE {
        int32_t subject, cls;
    } cases[] = {{0, 0}, {42, 0}, {96, 0}, {97, -1}, {98, 1}, {107, 1}, {108, -1}, {109, 2},
                 {116, 2}, {117, -1}, {118, 3}, {119, -1}, {-1, -1}, {255, -1}};
    for (const CASE& c : cases) EXPECT_EQ(Commentary_SubjectClass(c.subject), c.cls) << c.subject;
    for (int32_t s : {97, 108, 117}) EXPECT_EQ(Commentary_SubjectSpeechId(s), -1) << s << " has no speech id";
}

TEST_F(CommentaryTest, APlayerWithoutANameRecordingIsAnnouncedByHisJerseyNumber)
{
    PLAYER_RECORD p{};
    // The jersey number starts at bit 7. The low bits are set to 5 to show that they do not leak
    // into the id, which is 9000 + 23.
    p.word48 = static_cast<uint16_t>((23u << 7) | 5u);
    EXPECT_EQ(Commentary_PlayerNumberId(&p), 9023);
    EXPECT_EQ(Commentary_PlayerNameId(&p, 0), 9023) << "no speech id for his last name";
    // (A name the roster's tables record is said by its id: the commentary's game checks.)
    p.word48 = static_cast<uint16_t>(123u << 7);
    EXPECT_EQ(Commentary_PlayerNumberId(&p), 9023) << "numbers above 99 wrap";
    // Without a player there is no jersey number to fall back on, so the answer is -1 and not an
    // id from 9000 up.
    EXPECT_EQ(Commentary_PlayerNameId(nullptr, 0), -1);
}

TEST_F(CommentaryTest, TeamsAreSpokenByTheirIdsAndCreatedTeamsByTheirSide)
{
    TEAM_RECORD t{};
    t.teamId = 12;
    EXPECT_EQ(Commentary_TeamSpeechId(&t), 12);
    EXPECT_EQ(Commentary_TeamGenericId(&t), 12);
    // These three ids give the generic id 999 even though the team is not a created one, while 12
    // above keeps its own id.
    for (uint16_t id : {7, 30, 31}) {
        t.teamId = id;
        EXPECT_EQ(Commentary_TeamGenericId(&t), 999) << id;
    }
    t.teamId = 3;
    t.kind = TEAM_KIND_CREATED;
    EXPECT_EQ(Commentary_TeamSpeechId(&t), 998) << "a created team away from home";
    EXPECT_EQ(Commentary_TeamGenericId(&t), 999);
    t.kind = 0;
    t.teamId = 850;
    EXPECT_EQ(Commentary_TeamSpeechId(&t), 850) << "without a stored slot the team says its own id";
    // The slot belongs to side 1, and t is read as that side. Its own id, 850, is what shows
    // through whenever the slot is not usable.
    Game_SetTeamSpeechSlot(1, 17);
    EXPECT_EQ(Commentary_TeamSpeechId(&t), 17) << "a special game's team speaks as its side's slot";
    Game_SetTeamSpeechSlot(1, 40);
    EXPECT_EQ(Commentary_TeamSpeechId(&t), 850) << "a slot of 32 or more is not a team";
    // The slot is kept outside t, so it is put back to none for the tests that follow.
    Game_SetTeamSpeechSlot(1, GAME_NO_SPEECH_SLOT);
}

TEST_F(CommentaryTest, AMissingTakeFallsBackToTheGenericTakeThenTheOtherCategory)
{
    // Line 600: category 0 has only the generic take; line 601: category 1 holds take 2.
    INDEX lines(SPEECHWRITER_INDEX{false, {{2, 0x1, {{600, {}, {{999}}}}}, {1, 0x2, {{601, {}, {}}}}}});
    // This table gives a take count for each category in place of a list of takes: 0 for category
    // 0 and 2 for category 1. Take 2 is therefore found in category 1, while take 3 is past the
    // count and no generic take is there to catch it.
    INDEX counted(SPEECHWRITER_INDEX{false, {{1, 0x3, {{601, {0, 2}, {}}}}}});
    struct CASE {
        SPEECH_LOOKUP* lookup;
        int32_t id, category, variation;
        int32_t spoken, category2, variation2;
    } cases[] = {
        {&lines.lookup, 600, 0, 5, 1, 0, 999},
        {&counted.lookup, 601, 0, 2, 1, 1, 2},  // the other category
        {&counted.lookup, 601, 0, 3, 0, 0, 0},
        {&lines.lookup, 602, 0, 1, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        // The call writes the take it settled on back through these pointers, so each row works on
        // copies.
        int32_t id = c.id, category = c.category, variation = c.variation;
        EXPECT_EQ(Commentary_ResolveLine(c.lookup, &id, &category, &variation), c.spoken) << c.id << "/" << c.variation;
        // After a miss the outputs are not compared, so the zeros in those rows are fillers and
        // not expected values.
        if (!c.spoken) continue;
        EXPECT_EQ(category, c.category2) << c.id;
        EXPECT_EQ(variation, c.variation2) << c.id;
    }
    EXPECT_EQ(Commentary_ExcitementCategory(), 0) << "no game loaded";
}

TEST_F(CommentaryTest, TheLifecycleStartsAndStopsTheChannelsInItsOrder)
{
    Commentary_Create();
    EXPECT_EQ(Commentary_GetOffState(), COMMENTARY_ON);
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_FRONT_END);
    Commentary_StopFrontEnd();
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_STOPPED);
    StandIn_ClearLog();
    Commentary_StartGame();
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_GAME);
    EXPECT_EQ(ArenaMusic_IsEnabled(), 1) << "the arena music started with the game";
    EXPECT_EQ(Commentary_GetPresentation()->enabled, 1) << "the presentation started with the game";
    EXPECT_EQ(Commentary_GetPresentation()->lines, Commentary_GetAggregate());
    EXPECT_EQ(Commentary_GetPresentation()->playerNames, Commentary_GetIndex(COMMENTARY_PLAYER_NAMES));
    EXPECT_EQ(ArenaAnnouncer_GetQueues()->started, 1) << "the arena announcer's queues started";
    EXPECT_EQ(SpeechTracking_Get()->enabled, 1) << "the tracking started";
    StandIn_ClearLog();
    // The age grows by the frame's time, which makes it a probe for whether the presentation's
    // frame ran: the first 0.1 s update adds 0.1, the one under the pause adds nothing.
    const float age = Commentary_GetPresentation()->reactionAge;
    Commentary_Update(0.1f);
    EXPECT_FLOAT_EQ(Commentary_GetPresentation()->reactionAge, age + 0.1f) << "the presentation's frame ran";
    // A screen over the running game (the pause menu) holds the presentation.
    GameQuery_Get()->isPaused = +[]() -> int32_t { return 1; };
    Commentary_Update(0.1f);
    // The query table is shared, so the pause answer is taken out before anything else runs.
    GameQuery_Get()->isPaused = nullptr;
    EXPECT_FLOAT_EQ(Commentary_GetPresentation()->reactionAge, age + 0.1f) << "not while the game is suspended";
    StandIn_ClearLog();
    Commentary_EndGame();
    EXPECT_EQ(ArenaMusic_IsEnabled(), 0) << "and stopped with it";
    EXPECT_EQ(ArenaAnnouncer_GetQueues()->started, 0) << "and stopped";
    EXPECT_EQ(Commentary_GetPresentation()->enabled, 0) << "the presentation stopped with the game";
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_STOPPED);
    Commentary_RestartFrontEnd();
    EXPECT_EQ(Commentary_GetPhase(), COMMENTARY_FRONT_END);

    // Game type 7 chooses no featured pair; practice games keep the commentary off.
    GameSettings_GetRecord()->gameType = 7;
    // Its address serves as a marker: had the start chosen a pair, matchupHome would no longer
    // point here.
    PLAYER_RECORD kept{};
    Commentary_GetPresentation()->matchupHome = &kept;
    StandIn_ClearLog();
    Commentary_StartGame();
    EXPECT_EQ(Commentary_GetKeyMatchupHome(), &kept) << "no key matchup chosen";
    // The record lives on this test's stack, so the shared presentation must not keep its address.
    Commentary_GetPresentation()->matchupHome = nullptr;
    Commentary_EndGame();
    GameSettings_GetRecord()->gameType = 4;
    // The off state follows the game type in force at creation, hence a second create after the
    // type changes to 4.
    Commentary_Create();
    EXPECT_EQ(Commentary_GetOffState(), COMMENTARY_OFF);
    StandIn_ClearLog();
    Commentary_Update(0.1f);
    EXPECT_EQ(StandIn_CallCount(), 0u) << "an off commentary does nothing";
    Commentary_SwitchOn();
    EXPECT_EQ(Commentary_GetOffState(), COMMENTARY_OFF) << "not in practice games";
}

TEST_F(CommentaryTest, TheMainChannelIsSilentInSpecialEventsButTheStreetEvent)
{
    SOUND_VOICE voice;
    // The voice stays busy until the end of the test, so a change in the answer comes from the
    // commentary's existence or the game settings, not from playback.
    voice.busy = 1;
    SPEECH_PLAYER announcer;
    SpeechPlayer_Init(&announcer, &voice, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Commentary_UseSpeechQueue(&announcer);
    EXPECT_EQ(Commentary_IsSpeaking(), 0) << "no commentary yet";
    Commentary_Create();
    EXPECT_EQ(Commentary_IsSpeaking(), 1);
    GameSettings_GetRecord()->gameType = 8;
    GameSettings_GetRecord()->subType = 3;
    EXPECT_EQ(Commentary_IsSpeaking(), 0) << "a special event of sub-type 3";
    GameSettings_GetRecord()->subType = 4;
    EXPECT_EQ(Commentary_IsSpeaking(), 1) << "the street event speaks";
    voice.busy = 0;
    // The player and the voice are locals, so the commentary has to let go of them before they go
    // out of scope.
    Commentary_UseSpeechQueue(nullptr);
}

TEST_F(CommentaryTest, NamesAreReadByTheLineBesideThem)
{
    Commentary_Create();
    INDEX names(SPEECHWRITER_INDEX{false, {{2, 0x1, {{77, {}, {{1, 2, 17, 19}}}}}}});
    SPEECH_STREAM_INDEX* players = Commentary_GetIndex(COMMENTARY_PLAYER_NAMES);
    SPEECH_STREAM_INDEX* teams = Commentary_GetIndex(COMMENTARY_TEAM_NAMES);
    // Both name lookups share one index, as does names.lookup itself. The readings differ all the
    // same, and the last row gives -1, because the choice depends on which lookup object is passed
    // and not on its contents.
    players->index = names.lookup.index;
    teams->index = names.lookup.index;
    int32_t name = 77;
    struct CASE {
        SPEECH_LOOKUP* lookup;
        int32_t line, category, argument1, trailing, context, reading;
    } cases[] = {
        {players, 100, 0, 0, 0, 0, 0},      // plain, no first-name argument
        {players, 100, 1, 0, 0, 0, 3},      // a category above 0
        {players, 36500, 0, 0, 0, 0, 18},   // range C
        {players, 15000, 0, 0, 0, 0, 10},   // range S
        {players, 15000, 0, 0, 4, 0, 6},
        {players, 30500, 0, 0, 0, 0, 16},   // range B
        {players, 100, 0, 0, 1, 0, 4},      // trailing context 1
        {players, 100, 0, 0, 2, 0, 8},
        {players, 100, 0, 0, 0, 3, 11},
        {players, 100, 0, 0, 0, 4, 2},
        {teams, 15000, 0, 0, 0, 0, 10},
        {teams, 15000, 0, 0, 0, 7, 111},
        {teams, 100, 0, 0, 1, 0, 4},
        {teams, 100, 0, 0, 0, 7, 30},
        {teams, 30500, 0, 0, 0, 0, 16},
        {teams, 40000, 0, 0, 0, 0, 0},
        {&names.lookup, 100, 0, 0, 0, 0, -1},  // any other lookup
    };
    for (const CASE& c : cases) {
        // The pending kind is the last name kind while the next line is marked name-first.
        Commentary_GetPresentation()->lastNameKind = c.trailing != 0 ? c.trailing : c.context;
        // A row fills trailing or context, not both. Trailing 1 sets the kind to 1 with the mark
        // on and reads 4; context 3 sets the kind to 3 with the mark off and reads 11.
        Commentary_GetPresentation()->nameFirst = c.trailing != 0 ? 1 : 0;
        EXPECT_EQ(Commentary_NameReading(c.lookup, c.line, c.category, c.argument1, &name, 0), c.reading)
            << "line " << c.line << " trailing " << c.trailing << " context " << c.context;
    }
    EXPECT_EQ(Commentary_IsNameFollowingLine(5600), 0);
    Commentary_GetPresentation()->lastNameTeam = 1;
    EXPECT_EQ(Commentary_IsNameFollowingLine(5600), 1) << "5501 to 5632 while the name-context index is 1";
    *Commentary_GetPresentation() = COMMENTARY_PRESENTATION{};
    // Subject 0 is a real subject, so a cleared record needs -1 here to say that no name came
    // last.
    Commentary_GetPresentation()->lastNameSubject = -1;
    EXPECT_EQ(Commentary_IsPlainLine(8208), 0);
    EXPECT_EQ(Commentary_IsPlainLine(65005), 1);
    // The words both lookups point into die with names at the end of the test, before TearDown
    // destroys the commentary, so the pointers are cleared first.
    players->index = nullptr;
    teams->index = nullptr;
}

}  // namespace
