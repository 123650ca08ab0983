// The commentary presentation on the headless game: paired lines and their partners, reactions
// buffered from the event log and posted together, the named-player memory, the game types that
// keep it quiet, and the composed star, player-of-the-game and count lines, the key matchup.
// Lines are watched where the speech player hands them on (the relay of every queued line).
#include "basketball/code/commentary/presentation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/director/director.h"
#include "common/code/replay/replaybuffer.h"
#include "tests/support/game_settings.h"
#include "basketball/code/commentary/commentaryreplay.h"
#include "basketball/code/director/subjects.h"
#include "hpl/code/game/game.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tools/sound/speechwriter.h"
#include "tests/support/stat_blocks.h"

namespace {

class PresentationTest : public EventGame {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        EventGame::SetUp();
        // A negative possession means none is open yet, so one is started only then.
        if (EventLog_GetPossession() < 0) EventLog_StartPossession();
        GameSettingsTest_BlankGame();
        Director_Init();
        GameDirector_Init();
        Commentary_Create();
        // The player and the presentation below work with this lookup, so it is filled before
        // either is set up.
        MakeLines();
        // The commentary's own functions choose the take and category and resolve the line, so a
        // line queued here goes through the same choices and fallbacks as in a game.
        SpeechPlayer_Init(&player, &voice, Commentary_LineVariation, Commentary_LineCategory, nullptr,
                          Commentary_ResolveLine, nullptr, nullptr);
        Commentary_UseSpeechQueue(&player);
        // One lookup fills all four places, so a listed line is found whichever of them is
        // searched.
        Commentary_InitPresentation(&lines, &lines, &lines, &lines);
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        // Takes things down in the reverse of SetUp: the presentation lets go of the lookups and
        // the commentary of the queue before the player is destroyed. All of them are members that
        // die with the test.
        Commentary_ShutdownPresentation();
        Commentary_UseSpeechQueue(nullptr);
        SpeechPlayer_Destroy(&player);
        Commentary_Destroy();
        GameDirector_Init();
        GameSettingsTest_BlankGame();
        EventGame::TearDown();
    }
    // Every line of the tests in takes 0 to 40, the player's own name lines as well.
    void MakeLines()
    {
        SPEECHWRITER_TABLE c{2, 0x1, {}};
        std::vector<uint16_t> takes;
        for (uint16_t t = 0; t <= 40; ++t) takes.push_back(t);
        for (int32_t id : kLines) c.rows.push_back({static_cast<uint32_t>(id), {}, {takes}});
        const SPEECHWRITER_INDEX desc{false, {c}};
        // Bank and index are both written from the same description, so they agree on lines and
        // takes.
        const SPEECHWRITER_BANK bank = SpeechWriter_Bank(u"lines.bin", desc, 0.1f);
        bankStore.assign((bank.bank.size() + 3) / 4, 0);
        std::memcpy(bankStore.data(), bank.bank.data(), bank.bank.size());
        const std::vector<uint8_t> index = SpeechWriter_Index(desc);
        indexStore.assign((index.size() + 3) / 4, 0);
        std::memcpy(indexStore.data(), index.data(), index.size());
        ASSERT_EQ(SpeechIndex_Load(indexStore.data(), static_cast<uint32_t>(index.size())), 1);
        lines = SPEECH_STREAM_INDEX(reinterpret_cast<SPEECH_INDEX*>(indexStore.data()),
                                    reinterpret_cast<const AUDIO_STREAM_BANK*>(bankStore.data()));
    }
    // (line, take) of every line queued since the log was cleared, in order.
    static std::vector<std::pair<int32_t, int32_t>> Said()
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        // The search resumes one past the last hit and gives a negative index when no call is
        // left. Without the + 1 it would find the same call forever.
        for (int32_t i = StandIn_IndexOf("Director_RelayCommentaryLine"); i >= 0;
             i = StandIn_IndexOf("Director_RelayCommentaryLine", static_cast<uint32_t>(i) + 1)) {
            const STANDIN_CALL* c = StandIn_GetCall(static_cast<uint32_t>(i));
            out.push_back({static_cast<int32_t>(c->args[1]), static_cast<int32_t>(c->args[2])});
        }
        return out;
    }
    static std::vector<int32_t> SaidIds()
    {
        std::vector<int32_t> ids;
        for (const auto& s : Said()) ids.push_back(s.first);
        return ids;
    }
    static void Say(uint32_t line) { CommentaryCmd_Line(line, 0xFFFFu); }
    static std::vector<uint32_t> PendingTypes()
    {
        std::vector<uint32_t> types;
        for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) types.push_back(GameDirector_GetPending()[i].type);
        return types;
    }
    // The top performer's statistics through the statistics store, 12-minute periods.
    void SetStar(int32_t points, int32_t c30, int32_t c16, int32_t c13, int32_t c14)
    {
        GAME_PLAYER* p = Director_GetPlayerById(42);
        ASSERT_NE(p, nullptr);
        // Statistics are kept by player record: the roster's when the subject has one, otherwise
        // the subject's own copy.
        const PLAYER_RECORD* r = p->rosterPlayer != nullptr ? p->rosterPlayer : &p->copy;
        // Each pair is a statistic's number and its value. The parameters c30 to c14 carry that
        // number in their names.
        const int32_t values[5][2] = {{29, points}, {30, c30}, {16, c16}, {13, c13}, {14, c14}};
        for (const auto& v : values) statBlocks.SetPlayer(r, v[0], static_cast<float>(v[1]));
        Game_GetState()->periodLength = 720.0f;
    }

    // What is missing matters as much as what is listed. 18000, 48001 and 51000 are left out so
    // that one half of a pair stands alone, and 18003 is left out together with 48003 so that the
    // pair has nothing to say.
    static constexpr int32_t kLines[] = {19980, 49980, 48000, 18001, 54000, 18002, 48002, 3001,
                                         5751, 5752, 5753, 5755, 5757, 5759, 5761, 5765,
                                         38455, 38458, 38463, 38464, 38465, 38466, 38467, 38468, 700};
    // lines points into both stores, so they must not be resized or reassigned while it is in use.
    std::vector<uint32_t> bankStore;
    std::vector<uint32_t> indexStore;
    SPEECH_STREAM_INDEX lines;
    SOUND_VOICE voice;
    SPEECH_PLAYER player;
};

TEST_F(PresentationTest, PairedLinesPlayThePartnerTheLookupHoldsAndNeverPairTheTwoExceptions)
{
    // In the first range the partner is the line + 30000, so 18000 gives 48000. 19980 and 49980
    // are both recorded and fit that sum, yet must not be paired.
    struct CASE {
        uint32_t line;
        std::vector<int32_t> allowed;  // what may be said; empty: nothing is queued
    } cases[] = {
        {19980, {19980}},   // has no partner though 49980 exists
        {18000, {48000}},   // only the partner is recorded
        {18001, {18001}},   // only the line itself
        {51000, {54000}},   // the second range's partner is +3000
        {18003, {}},        // neither: queued, and the queue drops it
        {3001, {3001}},     // outside the paired ranges
    };
    for (const CASE& c : cases) {
        // The choice between two recorded halves is random, so one round could pass by luck. If
        // 19980 were paired by mistake at even odds, eight rounds would all say 19980 only once in
        // 256 runs.
        for (int32_t round = 0; round < 8; ++round) {
            StandIn_ClearLog();
            Say(c.line);
            const std::vector<int32_t> said = SaidIds();
            if (c.allowed.empty()) {
                EXPECT_TRUE(said.empty()) << c.line;
            } else {
                ASSERT_EQ(said.size(), 1u) << c.line;
                EXPECT_EQ(said[0], c.allowed[0]) << c.line;
            }
        }
    }
    // Both recorded: either, at even odds.
    int32_t own = 0, partner = 0;
    for (int32_t round = 0; round < 60; ++round) {
        StandIn_ClearLog();
        Say(18002);
        const std::vector<int32_t> said = SaidIds();
        ASSERT_EQ(said.size(), 1u);
        (said[0] == 18002 ? own : partner) += 1;
    }
    // Even odds give about 30 of each in 60 rounds. A limit of 10 leaves wide room for chance and
    // still catches a choice that leans to one side.
    EXPECT_GT(own, 10);
    EXPECT_GT(partner, 10);
}

TEST_F(PresentationTest, AMissFollowedByAReboundWithinTheWindowPostsBothReactionsTogether)
{
    PLAYER_RECORD* shooter = Roster(0, 0);
    EventLog_Post(EVENT_SHOT_MISS, nullptr, shooter, nullptr, 0);
    EXPECT_EQ(Commentary_GetPresentation()->reactionCount, 1);
    EXPECT_EQ(Commentary_GetPresentation()->reactionType[0], 116);
    EXPECT_EQ(Commentary_HoldsOnlyShotReactions(), 1);
    EventLog_Post(EVENT_OFFENSIVE_REBOUND, nullptr, Roster(0, 1), nullptr, 0);
    ASSERT_EQ(Commentary_GetPresentation()->reactionCount, 2) << "121 joins 116";
    // Events may already be waiting in the director, so the count is taken before the flush and
    // that many are dropped from the front of the list afterwards.
    const int32_t before = GameDirector_GetPendingCount();
    EXPECT_EQ(Commentary_FlushReactions(), 1);
    std::vector<uint32_t> types = PendingTypes();
    types.erase(types.begin(), types.begin() + before);
    EXPECT_EQ(types, (std::vector<uint32_t>{116, 121})) << "one batch, in order";
    EXPECT_EQ(Commentary_GetPresentation()->reactionCount, 0);

    // A third addition restarts the buffer with the new one only.
    EventLog_Post(EVENT_SHOT_MISS, nullptr, shooter, nullptr, 0);
    // The miss and this rebound fill the buffer with two reactions, which makes the defensive
    // rebound the third.
    EventLog_Post(EVENT_OFFENSIVE_REBOUND, nullptr, Roster(0, 1), nullptr, 0);
    EventLog_Post(EVENT_DEFENSIVE_REBOUND, nullptr, Roster(1, 1), nullptr, 0);
    EXPECT_EQ(Commentary_GetPresentation()->reactionCount, 1);
    EXPECT_EQ(Commentary_GetPresentation()->reactionType[0], 122);

    // Older than 7.5 s: nothing is posted.
    EventLog_Post(EVENT_SHOT_MISS, nullptr, shooter, nullptr, 0);
    // 460 frames at 1/60 s are 7.67 s, just past the 7.5 s limit.
    for (int32_t f = 0; f < 460; ++f) Commentary_UpdatePresentation(1.0f / 60.0f);
    // Asks for the flush outright, so the 0 that follows comes from the age and not from a missing
    // request.
    Commentary_GetPresentation()->flushRequested = 1;
    EXPECT_EQ(Commentary_FlushReactions(), 0) << "7.67 s old";
    // Disarmed, nothing is buffered.
    CommentaryCmd_Disarm(0);
    // Emptied by hand after disarming, so a count above 0 could only come from the next miss.
    Commentary_GetPresentation()->reactionCount = 0;
    EventLog_Post(EVENT_SHOT_MISS, nullptr, shooter, nullptr, 0);
    EXPECT_EQ(Commentary_GetPresentation()->reactionCount, 0);
}

TEST_F(PresentationTest, ANamedPlayerIsRememberedForExactlySevenAndAHalfSeconds)
{
    GAME_PLAYER* star = Director_GetPlayerById(42);
    ASSERT_NE(star, nullptr);
    // The memory answers with the head id, so the player gets a known one to compare with.
    star->copy.headId = 321;
    Commentary_SayName(42, 2, 0, COMMENTARY_MAIN_LIST);
    EXPECT_EQ(Commentary_GetNamedPlayerId(0, 2), star->copy.headId);
    EXPECT_EQ(Commentary_GetNamedPlayerIdAny(0), star->copy.headId);
    EXPECT_EQ(Commentary_GetNamedPlayerId(0, 1), -1) << "another kind";
    EXPECT_EQ(Commentary_GetNamedPlayerId(1, 2), -1) << "the other team index";
    EXPECT_EQ(Commentary_GetLastNameKind(), 5) << "kind 2 places the name by code 5";
    // Half a second is exact in binary, so 14 steps make exactly 7 s and the fifteenth lands on
    // 7.5 s itself. The name is already gone at the limit, not only after it.
    for (int32_t f = 0; f < 14; ++f) Commentary_UpdatePresentation(0.5f);
    EXPECT_EQ(Commentary_GetNamedPlayerId(0, 2), star->copy.headId) << "7 s";
    Commentary_UpdatePresentation(0.5f);
    EXPECT_EQ(Commentary_GetNamedPlayerId(0, 2), -1) << "7.5 s";
    EXPECT_EQ(Commentary_GetNamedPlayerIdAny(0), -1);

    // The earlier name has expired by now, so the -1 answers below show that this call stored
    // nothing for either team.
    Commentary_SayName(42, 3, 2, COMMENTARY_MAIN_LIST);
    EXPECT_EQ(Commentary_GetNamedPlayerIdAny(0), -1) << "team index 2 is named but not remembered";
    EXPECT_EQ(Commentary_GetNamedPlayerIdAny(1), -1);
    EXPECT_EQ(Commentary_GetPendingNameKind(), 2) << "kind 3 puts the name first";
    EXPECT_EQ(Commentary_GetNamedPlayerId(2, 0), -1);
    Commentary_SayName(97, 0, 0, COMMENTARY_MAIN_LIST);
    EXPECT_EQ(Commentary_GetNamedPlayerIdAny(0), -1) << "a subject that resolves to nobody names nobody";
}

TEST_F(PresentationTest, TheDirectorSeesTheLineBeingSaidUntilTheSpeechEnds)
{
    EXPECT_EQ(DirChannel_GetCurrentLineId(), -1) << "idle";
    Say(3001);
    ASSERT_EQ(SaidIds(), std::vector<int32_t>{3001});
    EXPECT_EQ(DirChannel_GetCurrentLineId(), 3001);
    EXPECT_EQ(DirChannel_GetStartEventType(), Commentary_GetLastDirectorEvent());
    int32_t frames = 0;
    // The cap of 600 frames, 10 s of game time, turns a line that never ends into a failed check
    // instead of a hang.
    while (SpeechPlayer_IsPlaying(&player) && frames < 600) {
        Commentary_UpdatePresentation(1.0f / 60.0f);
        ++frames;
    }
    // The loop stops as soon as the player falls quiet. One more frame lets the presentation
    // notice that before the director's view is read.
    Commentary_UpdatePresentation(1.0f / 60.0f);
    EXPECT_LT(frames, 600) << "the line ends";
    EXPECT_EQ(DirChannel_GetCurrentLineId(), -1) << "said";
    EXPECT_GT(DirChannel_GetSilence(), 0.0f) << "the quiet since counts";
}

TEST_F(PresentationTest, SpecialEventsOtherThanTheStreetEventAndPracticeKeepTheModuleQuiet)
{
    struct CASE {
        int32_t type, subType;
        bool runs;
    } cases[] = {{1, 0, true}, {4, 0, false}, {7, 3, false}, {7, 4, true}, {8, 3, false}, {8, 4, true}};
    for (const CASE& c : cases) {
        // SetUp has already started the presentation for a blank game. It decides whether to run
        // when it is initialized, so it is shut down, the settings changed, and only then started
        // again.
        Commentary_ShutdownPresentation();
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.subType;
        Commentary_InitPresentation(&lines, &lines, &lines, &lines);
        StandIn_ClearLog();
        Say(3001);
        EXPECT_EQ(Commentary_GetPresentation()->enabled, c.runs ? 1 : 0) << c.type << " " << c.subType;
        EXPECT_EQ(SaidIds().size(), c.runs ? 1u : 0u) << c.type << " " << c.subType;
        Commentary_ShutdownPresentation();
        // Back to a blank game and a running presentation, the state SetUp left and TearDown
        // expects.
        GameSettingsTest_BlankGame();
        Commentary_InitPresentation(&lines, &lines, &lines, &lines);
    }
}

TEST_F(PresentationTest, TheStarLineSaysTheCategoriesThatStoodOutInCategoryOrder)
{
    // A category that is overtaken while the leader is sought drops out altogether: 10 in c30 and
    // 8 in c16 say 5757 with take 8 and no 5755. With only 4 in c16 the first keeps its lead and
    // both are said.
    struct CASE {
        int32_t points, c30, c16, c13, c14;
        std::vector<std::pair<int32_t, int32_t>> after;  // what follows the points line
    } cases[] = {
        {20, 10, 8, 0, 0, {{5757, 8}}},              // rebounds led, then assists overtook them
        {20, 10, 4, 0, 0, {{5755, 10}, {5757, 4}}},  // rebounds first, assists second
        {20, 0, 0, 3, 5, {{5761, 5}}},               // steals led and were overtaken too
        {20, 0, 0, 5, 3, {{5759, 5}, {5761, 3}}},    // steals first, blocks second
        {20, 10, 3, 0, 6, {{5757, 3}, {5761, 6}}},   // ordered by category, not by the passes
        {20, 0, 0, 0, 0, {}},                        // nothing stood out: points alone
    };
    for (const CASE& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetStar(c.points, c.c30, c.c16, c.c13, c.c14));
        StandIn_ClearLog();
        CommentaryCmd_StarLine();
        // The opening line, the points and the closing line frame each row. The take of a
        // statistic's line is the number itself, so 20 points are take 20 of 5753.
        std::vector<std::pair<int32_t, int32_t>> expected = {{5751, -1}, {5753, c.points}};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        expected.push_back({5765, -1});
        std::vector<std::pair<int32_t, int32_t>> said = Said();
        // Replaces the takes of the opening and closing lines by the -1 the expected list holds,
        // so their free choice cannot fail the comparison.
        for (auto& s : said)
            if (s.first == 5751 || s.first == 5765) s.second = -1;  // their takes are the lookup's choice
        EXPECT_EQ(said, expected) << c.c30 << " " << c.c16 << " " << c.c13 << " " << c.c14;
    }
    ASSERT_NO_FATAL_FAILURE(SetStar(3, 0, 0, 0, 0));
    StandIn_ClearLog();
    CommentaryCmd_StarLine();
    EXPECT_EQ(SaidIds(), std::vector<int32_t>{5752}) << "a quiet night";
}

TEST_F(PresentationTest, ThePlayerOfTheGameLineNamesTheBestCountingStatistic)
{
    // c30 and c16 are weighed at a third by whole division but spoken in full: 9 counts as 3,
    // beats the 2 of c13, and is said as take 9. A tie changes nothing, so 11, which also counts
    // as 3, does not displace the 3 of c13.
    struct CASE {
        int32_t c13, c14, c30, c16;
        std::pair<int32_t, int32_t> last;
    } cases[] = {
        {2, 2, 9, 6, {38465, 9}},   // 9 div 3 beats 2; 6 div 3 does not beat 9
        {3, 0, 11, 0, {38466, 3}},  // 11 div 3 is not above 3
        {0, 4, 0, 0, {38467, 4}},
        {0, 0, 0, 0, {38468, 17}},  // no statistic: the points alone
    };
    for (const CASE& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetStar(17, c.c30, c.c16, c.c13, c.c14));
        StandIn_ClearLog();
        CommentaryCmd_PlayerOfTheGame(0);
        const auto said = Said();
        ASSERT_FALSE(said.empty());
        // The intro depends on the period, which this test does not set, so the expected line is
        // worked out from the game as it stands.
        EXPECT_EQ(said.front().first, Game_IsLoaded() && Game_GetPeriod() < 4 ? 38455 : 38458) << "the intro";
        EXPECT_EQ(said.back(), c.last) << c.c13 << " " << c.c14 << " " << c.c30 << " " << c.c16;
        // With a leading statistic there are three lines: intro, points, statistic. 38468 carries
        // the points itself, as its take 17 shows, so that row is left out of this check.
        if (c.last.first != 38468) {
            ASSERT_EQ(said.size(), 3u);
            EXPECT_EQ(said[1], (std::pair<int32_t, int32_t>{38463, 17}));
        }
    }
}

TEST_F(PresentationTest, TheCountLineSaysItsTakeFromTwoUpAndCapsItAtTen)
{
    GAME_PLAYER* star = Director_GetPlayerById(42);
    ASSERT_NE(star, nullptr);
    const PLAYER_RECORD* r = star->rosterPlayer != nullptr ? star->rosterPlayer : &star->copy;
    const int32_t cases[][2] = {{0, -1}, {1, -1}, {2, 1}, {10, 9}, {25, 10}};
    for (const auto& c : cases) {
        statBlocks.SetPlayer(r, 13, static_cast<float>(c[0]));
        StandIn_ClearLog();
        CommentaryCmd_PlayerCountLine(700, 42);
        const auto said = Said();
        if (c[1] < 0) {
            EXPECT_TRUE(said.empty()) << c[0];
        } else {
            ASSERT_EQ(said.size(), 1u) << c[0];
            EXPECT_EQ(said[0].second, c[1]) << c[0];
        }
    }
    StandIn_ClearLog();
    // Unlike a count that is too low, this subject has no player whose statistic could be read at
    // all.
    CommentaryCmd_PlayerCountLine(700, 97);
    EXPECT_TRUE(Said().empty()) << "a subject that resolves to nobody drops the line";
}

TEST_F(PresentationTest, TheKeyMatchupFallsBackToTheParallelWalkWithoutASamePositionPair)
{
    const TEAM_RECORD* home = Game_GetHomeTeam();
    const TEAM_RECORD* away = Game_GetAwayTeam();
    // Statistic 53 tells whether a player has played: 0 here, and 1 for everyone in the second
    // half of the test.
    statBlocks.SetPlayer(EventLog_GetTeamFirstPlayer(home), 53, 0.0f);
    Commentary_PickKeyMatchup();
    EXPECT_EQ(Commentary_GetKeyMatchupHome(), EventLog_GetTeamFirstPlayer(home))
        << "nobody has played yet: the first players stand in";
    EXPECT_EQ(Commentary_GetKeyMatchupAway(), EventLog_GetTeamFirstPlayer(away));
    EXPECT_EQ(Commentary_IsKeyMatchupStrict(), 0);
    // Everyone has played; the home first and away second share a position.
    std::vector<PLAYER_RECORD*> homes, aways;
    for (PLAYER_RECORD* p = EventLog_GetTeamFirstPlayer(home); p != nullptr; p = EventLog_GetTeamNextPlayer(home, p)) homes.push_back(p);
    for (PLAYER_RECORD* p = EventLog_GetTeamFirstPlayer(away); p != nullptr; p = EventLog_GetTeamNextPlayer(away, p)) aways.push_back(p);
    ASSERT_GE(homes.size(), 2u);
    ASSERT_GE(aways.size(), 2u);
    for (PLAYER_RECORD* p : homes) statBlocks.SetPlayer(p, 53, 1.0f);
    for (PLAYER_RECORD* p : aways) statBlocks.SetPlayer(p, 53, 1.0f);
    // One list holds the old positions, home players first and then away. The records belong to
    // the game's rosters and outlast this test's changes.
    std::vector<uint8_t> saved;
    for (PLAYER_RECORD* p : homes) saved.push_back(p->position);
    for (PLAYER_RECORD* p : aways) saved.push_back(p->position);
    for (PLAYER_RECORD* p : homes) p->position = 1;
    for (PLAYER_RECORD* p : aways) p->position = 2;
    // Position 1 is now held by all home players and by this one away player, so a same-position
    // pair must include him.
    aways[1]->position = 1;
    Commentary_PickKeyMatchup();
    // Each home player would fit this pair, so only the away half is determined and checked.
    EXPECT_EQ(Commentary_GetKeyMatchupAway(), aways[1]) << "the only same-position pair's away player";
    EXPECT_EQ(Commentary_IsKeyMatchupStrict(), 1);
    // One index runs on through both loops, in the order the positions were saved. Only EXPECT
    // checks stand between the change and this point; an ASSERT there could return early and leave
    // the rosters altered.
    size_t i = 0;
    for (PLAYER_RECORD* p : homes) p->position = saved[i++];
    for (PLAYER_RECORD* p : aways) p->position = saved[i++];
}

TEST_F(PresentationTest, AReplayedLineIsSpokenOnlyThroughThePresentQueueAndLookups)
{
    // A line record keeps its references as 32-bit words, so the addresses are cut to that width
    // before they are compared.
    const uint32_t queue = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&player));
    // The cast to the base type comes first, because a base's address may differ from that of the
    // whole object.
    const uint32_t lookup = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(static_cast<SPEECH_LOOKUP*>(&lines)));
    // Adding 64 gives a reference that is neither the present player nor the present lookup. Each
    // of the two is wrong in a row of its own, so matching only one is shown not to be enough.
    struct CASE {
        uint32_t queue, lookup;
        size_t said;
    } cases[] = {{queue, lookup, 1}, {queue + 64, lookup, 0}, {queue, lookup + 64, 0}, {0, 0, 0}};
    CommentaryReplay_SetEnabled(1);
    for (const CASE& c : cases) {
        const COMMENTARY_LINE_RECORD line{{c.queue, c.lookup, 3001, 3, 0}, 0};
        StandIn_ClearLog();
        CommentaryReplay_GetStream(COMMENTARY_STREAM_LINE)->play(nullptr, &line, nullptr, 0.0f);
        EXPECT_EQ(Said().size(), c.said) << "a stored replay's stale references speak nothing";
    }
    // This fixture's TearDown does not turn replay commentary off, so the test does it itself.
    CommentaryReplay_SetEnabled(0);
}

}  // namespace
