// Highlight packages over reel entries recorded by the highlight module, their clips saved by the
// clip store into a "TMP:" of the test's own: rule scores and subjects, the list's bounds, the
// flagged rule's repeats and where a sub-entry's clip starts.
#include "basketball/code/highlightpackage.h"

#include <gtest/gtest.h>

#include <memory>

#include "basketball/code/gamestate.h"
#include "common/code/content/highlight.h"
#include "common/code/menus/eventstore.h"
#include "common/code/replay/clipstore.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/resourceref.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/coachclipboard_local.h"
#include "tests/support/front_device.h"
#include "common/code/roster/rosterpair.h"
#include "tests/support/replay_recording.h"
#include "tests/support/temp_folder.h"
#include "tests/support/playoff_stage.h"

namespace {

// Zero-filled storage takes the place of two real players. The tests tell them apart by address,
// so the two blocks must stay distinct.
alignas(4) uint8_t g_bytes[2][512];
GAME_PLAYER* const kStar = reinterpret_cast<GAME_PLAYER*>(g_bytes[0]);
GAME_PLAYER* const kOther = reinterpret_cast<GAME_PLAYER*>(g_bytes[1]);

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        EventStore_Reset();
        Highlight_Reset();
        PackageList_Reset();
        PackageRules_ClearCache();
        recording = std::make_unique<REPLAY_RECORDING>(65536 + ROSTER_PAIR_IMAGE_SIZE);
        recording->SetLength(30.0f);
        // The "TMP:" device has to be mounted before the clip store starts, because the store
        // keeps its files there.
        ASSERT_TRUE(tmp.Mount(folder.Path()));
        ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
        Settle();
    }
    void TearDown() override
    {
        // The reel goes first, as it plays from the package and its clips. The clip store then
        // shuts down while its device is still mounted, and the recording is released after both.
        HighlightReel_ShutdownSystem();
        PackageList_Reset();
        ClipStore_Shutdown();
        tmp.Unmount();
        recording.reset();
        Highlight_Reset();
        EventStore_Reset();
        Subjects_Reset();
        StandIn_Reset();
    }
    void Settle()
    {
        // Each turn lets the file thread finish and then gives the store one update to act on the
        // result. The limit of 200 turns makes a stuck store fail instead of hanging; FAIL leaves
        // only this function, so the calling test goes on.
        for (int32_t i = 0; i < 200; ++i) {
            FileThread_WaitIdle();
            ClipStore_Update(1.0f / 60.0f);
            if (ClipStore_IsSettled()) return;  // old files go on being deleted, one a frame
        }
        FAIL() << "the clip store never settled";
    }
    void Frame(float seconds)
    {
        // The clock moves before the highlight module looks at it. Zero seconds gives the module
        // an update without letting time pass.
        GameClock_Advance(1, seconds);
        Highlight_Update(seconds);
    }
    // A play of a type by a player, with participants of the given role ids (his own), saved.
    int32_t Play(int32_t type, GAME_PLAYER* player, float score, std::initializer_list<int32_t> roles = {})
    {
        // Highlight_Begin names a subject register and not a player, so the register must hold the
        // player first. The participants added below refer to the same register.
        Commentary_SetSubjectPlayerEntry(player);
        Highlight_Begin(type, SUBJECT_REGISTER_PLAYER, score, 0.0f);
        for (const int32_t role : roles) Highlight_AddParticipant(role, SUBJECT_REGISTER_PLAYER, 0.0f);
        // The zero-length frame lets the module take in the play, Settle waits until its clip is
        // saved, and the last frame puts a second between this play and the next.
        Frame(0.0f);
        Settle();
        Frame(1.0f);
        // The newest entry is the last one, so its index is the count less one.
        return ReelEntry_GetCount() - 1;
    }

    TEMP_FOLDER folder;
    TEST_FRONT_DEVICE tmp;
    std::unique_ptr<REPLAY_RECORDING> recording;
};

TEST_F(PackageTest, RuleZeroAndSubjectsOfTheWrongKindScoreNothing)
{
    for (int32_t i = 0; i < 3; ++i) Play(10, kStar, 2.0f);  // three-pointers
    struct CASE {
        const char* what;
        int32_t rule;
        TEAM_RECORD* team;
        GAME_PLAYER* a;
        GAME_PLAYER* b;
        int32_t score;
    };
    const CASE cases[] = {
        {"rule 0", 0, nullptr, kStar, nullptr, 0},
        {"a player rule without a player", 15, nullptr, nullptr, nullptr, 0},
        {"a player rule given two players", 15, nullptr, kStar, kOther, 0},
        {"a team rule without a team", 17, nullptr, kStar, nullptr, 0},
        {"a player rule for another player", 15, nullptr, kOther, nullptr, 0},
        {"the player's three-pointers", 15, nullptr, kStar, nullptr, 3},
        {"his team's three-pointers", 17, Game_GetHomeTeam(), nullptr, nullptr, 3},
        {"a rule past the table", 60, nullptr, kStar, nullptr, 0},
    };
    // Three plays with a score of 2.0 each yield 3 and not 6: this rule score counts matching
    // plays. An argument of the wrong kind, a missing one or one too many gives 0, as does a rule
    // number past the table.
    for (const CASE& c : cases) EXPECT_EQ(PackageRule_Score(c.team, c.a, c.b, c.rule), c.score) << c.what;
    EXPECT_EQ(PackageRule_Matches(nullptr, kStar, nullptr, 15), 1);
    uint32_t title = 0;
    // The title id is both returned and written through the pointer.
    EXPECT_EQ(PackageRule_GetTitle(&title, 15), 0xF6AEFC2Bu);
    EXPECT_EQ(title, 0xF6AEFC2Bu);
}

TEST_F(PackageTest, BuildingWithTwentyClipsListsAtMostSixteenInTimeOrder)
{
    // Scores fall from 20 to 1 while time moves on, so a list left in order of score would run
    // backwards and fail the chronological check below.
    for (int32_t i = 0; i < 20; ++i) Play(7, kStar, static_cast<float>(20 - i));
    ASSERT_EQ(ReelEntry_CountValid(), 20);
    EXPECT_EQ(HighlightPackage_BuildFor(nullptr, nullptr, nullptr, 5, 0, 20), 0) << "rule 5 wants role 2";
    // Twenty clips are asked for, but the list holds sixteen places.
    const int32_t n = HighlightPackage_BuildFor(nullptr, kStar, nullptr, 14, 0, 20);
    EXPECT_LE(n, 16);
    EXPECT_EQ(PackageList_GetCount(), n);
    EXPECT_GE(n, 15) << "every play matches; a bonus keeps one place free";
    // Strictly rising indices also prove that no play is listed twice.
    for (int32_t i = 1; i < PackageList_GetCount(); ++i)
        EXPECT_LT(PackageList_GetReelEntry(i - 1), PackageList_GetReelEntry(i)) << "chronological";
    EXPECT_EQ(HighlightPackage_GetRule(), 14);
    EXPECT_EQ(HighlightPackage_GetPlayerA(), kStar);
    EXPECT_EQ(PackageList_GetPlayerA(0), kStar);
    // The answer 0 is also the index of the first reel entry, so a caller has to check a position
    // against the count before using it.
    EXPECT_EQ(PackageList_GetReelEntry(16), 0) << "outside the list";
}

TEST_F(PackageTest, TooFewPlaysForTheMinimumRepeatInListOrder)
{
    // Two plays of type 18 and one of type 19 exactly meet the rule's minimum of three, so no play
    // needs repeating yet.
    Play(18, kStar, 3.0f);
    Play(18, kStar, 1.0f);
    Play(19, kStar, 2.0f);
    // Rule 32: an alley-oop and a dunk of his, three clips at least.
    const int32_t n = PackageList_BuildForSubject(nullptr, kStar, nullptr, 32, 0, 0);
    EXPECT_EQ(n, 3);
    const int32_t a = PackageList_GetReelEntry(0), b = PackageList_GetReelEntry(1), c = PackageList_GetReelEntry(2);
    EXPECT_TRUE(a != b && b != c && a != c);
    // The second half needs a reel with just two plays. List, highlights, cached rule results and
    // clip store are all started afresh, so nothing of the first three plays can match.
    PackageList_Clear();
    Highlight_Reset();
    PackageRules_ClearCache();
    ClipStore_Shutdown();
    ASSERT_EQ(ClipStore_Init(Main_GetGameHeap()), 1);
    Settle();
    Play(18, kStar, 3.0f);
    Play(19, kStar, 2.0f);
    const int32_t m = PackageList_BuildForSubject(nullptr, kStar, nullptr, 32, 0, 0);
    EXPECT_EQ(m, 3) << "a play repeats to reach three";
    // The repeated play stands next to its original: the list begins like 0, 0 and not 0, 1.
    EXPECT_EQ(PackageList_GetReelEntry(0), PackageList_GetReelEntry(1));
}

TEST_F(PackageTest, TheFlaggedRuleListsItsOnePlayCountTimes)
{
    // A higher-scored play without a marker: the flagged rule must pass over it.
    Play(8, kOther, 5.0f);
    Replay_ResumeRecording(0);
    // The marker is opened, given two seconds and left open, so the play that follows picks it up.
    // That is what makes the play the flagged one.
    Marker_Begin(20, 0, 0, 0, 0);
    Frame(2.0f);
    const int32_t flagged = Play(7, kStar, 1.0f);
    ASSERT_EQ(ReelEntry_GetMarkerCount(flagged), 1);
    EXPECT_EQ(PackageRule_Matches(nullptr, nullptr, nullptr, 4), 1);
    // No subject is given, as the rule finds its play by the marker. One match and a wanted count
    // of three fill the list with the same entry three times.
    ASSERT_EQ(PackageList_BuildForSubject(nullptr, nullptr, nullptr, 4, 0, 3), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(PackageList_GetReelEntry(i), flagged);
}

TEST_F(PackageTest, TheMixedRuleWantsThreePlaysAndListsItsPlainPlaysInPlayOrder)
{
    Play(7, kStar, 1.0f);
    Play(10, kStar, 2.0f);
    // The fifth argument chooses between asking and building: 0 reports whether the rule could be
    // met and leaves the list empty, 1 fills it. The return value is a yes or no, not the number
    // of clips.
    EXPECT_EQ(Package_BuildMixed(nullptr, nullptr, nullptr, 3, 0, 16), 0) << "two plays are too few";
    Play(8, kOther, 3.0f);
    Play(9, kOther, 4.0f);
    Play(18, kStar, 5.0f);
    EXPECT_EQ(Package_BuildMixed(nullptr, nullptr, nullptr, 3, 0, 16), 1);
    EXPECT_EQ(PackageList_GetCount(), 0) << "the test builds nothing";
    ASSERT_EQ(Package_BuildMixed(nullptr, nullptr, nullptr, 3, 1, 16), 1);
    const int32_t n = PackageList_GetCount();
    EXPECT_GT(n, 0);
    EXPECT_LE(n, 16);
    int32_t previous = -1;
    for (int32_t i = 0; i < n; ++i) {
        // A role other than 0 marks a clip cut from a situation inside a play. These may show a
        // play again, so only the plain entries are held to the strict order.
        if (PackageList_GetRoleA(i) != 0) continue;
        EXPECT_GT(PackageList_GetReelEntry(i), previous) << "plain plays in play order, each once";
        previous = PackageList_GetReelEntry(i);
    }
}

TEST_F(PackageTest, ASubEntryClipStartsAtItsStartOrUpToTenSecondsBeforeItsEnd)
{
    Replay_ResumeRecording(0);
    // Markers keep the player as a 32-bit value, so the pointer is converted once and the same
    // number is used to open and close each situation.
    const int32_t player = static_cast<int32_t>(reinterpret_cast<intptr_t>(kStar));
    // Two situations of the player: 2 s and 10 s long.
    Marker_Begin(1, player, 1, 1, 5);
    Frame(2.0f);
    Marker_End(1, player, 1);
    Marker_Begin(1, player, 2, 2, 9);
    Frame(10.0f);
    Marker_End(1, player, 2);
    Frame(2.0f);
    const int32_t play = Play(7, kStar, 1.0f);
    ASSERT_EQ(ReelEntry_GetMarkerCount(play), 2);
    // The clip is loaded before Package_BufferTimeAt is used below, which turns marker times into
    // times in the replay buffer.
    ASSERT_TRUE(ClipStore_Load(play, 0, 1));
    for (int32_t k = 0; k < 2; ++k) {
        const REEL_MARKER* m = ReelEntry_GetMarker(play, k);
        PackageList_Clear();
        PackageList_Append(play);
        // A sub-entry is a normal list entry with three additions: the marker as its presentation,
        // a role and a player. Together they make the clip start follow the marker instead of the
        // whole play.
        PackageList_SetPresentation(0, reinterpret_cast<const int32_t*>(m));
        PackageList_SetRoleA(0, 1);
        PackageList_SetPlayerA(0, kStar);
        const float start = Package_BufferTimeAt(m->start);
        const float end = Package_BufferTimeAt(m->end);
        // A negative time would mean that the marker lies outside the loaded clip, which would
        // make the bounds below meaningless.
        ASSERT_GE(start, 0.0f);
        // The start of a long situation varies between calls, so a single draw could land within
        // the limits by luck.
        for (int32_t draw = 0; draw < 20; ++draw) {
            const float at = Package_GetClipStart(0);
            // The 10-second situation may start between 10 and 2.5 seconds before its end, a span
            // of 7.5 seconds. For the 2-second one, 2.5 seconds before the end would fall half a
            // second ahead of the situation, so it begins at its own start.
            if (m->end - m->start < 2.5f) {
                EXPECT_FLOAT_EQ(at, start) << "a short situation starts at its start";
            } else {
                EXPECT_GE(at, end - 10.0f - 1e-3f);
                EXPECT_LE(at, end - 2.5f + 1e-3f);
            }
        }
    }
}

TEST_F(PackageTest, APlayedPackageReelTakesTheListAndEmptiesThePackageWhenItGoes)
{
    for (int32_t i = 0; i < 3; ++i) Play(10, kStar, 2.0f);
    ASSERT_GT(HighlightPackage_BuildFor(nullptr, kStar, nullptr, 15, 0, 3), 0);
    HIGHLIGHT_REEL* reel = PackageReel_Create(nullptr);
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel, PackageReel_Get());
    // The reel takes its clips from the list as it stands when it is created, so the package has
    // to be built first.
    EXPECT_EQ(reel->clipCount, PackageList_GetCount());
    // A second build stops the reel first, which takes the package with it.
    ASSERT_GT(HighlightPackage_BuildFor(nullptr, kStar, nullptr, 15, 0, 3), 0);
    EXPECT_EQ(HighlightReel_GetCurrent(), nullptr);
    EXPECT_EQ(PackageReel_Get(), nullptr);
    // The old reel empties the package as it stops, so that must happen before the new list is
    // filled; the other order would leave nothing here.
    EXPECT_GT(PackageList_GetCount(), 0) << "the new package";
}

// The wipe over a package's cuts, by game and stage; over the open coaching clipboard a light
// flash instead.
TEST_F(PackageTest, TheWipeFollowsTheGameKindTheStageAndThePackage)
{
    for (int32_t i = 0; i < 3; ++i) Play(7 + i, kStar, 2.0f);
    // Zeroed records are enough for the two teams, since just their teamId is set, differently for
    // each row.
    alignas(4) static uint8_t teams[2][sizeof(TEAM_RECORD)] = {};
    auto* home = reinterpret_cast<TEAM_RECORD*>(teams[0]);
    auto* away = reinterpret_cast<TEAM_RECORD*>(teams[1]);
    struct CASE {
        const char* what;
        int32_t type, sub, homeId, awayId, finals, early, rule, period, kind;
        uint32_t layout;
        bool cue;
    };
    // The period package, rule 2, has a wipe of its own for kind 1 in period 3; in period 4 the
    // same clip gets the plain replay layout. That layout also serves kind 3 in a finals game,
    // while kind 2 in the finals has its own. The special pairing is the one known kind here
    // without a sound cue.
    const CASE cases[] = {
        {"a street game's announcer", 7, 4, 1, 2, 0, 0, 0, 1, 0, 0xFA2FCB26u, true},
        {"a plain opening", 0, 0, 1, 2, 0, 0, 0, 1, 0, 0xFA2FCB26u, true},
        {"a plain action replay", 0, 0, 1, 2, 0, 0, 0, 1, 2, 0x7A8E4B96u, true},
        {"the special pairing", 0, 0, 16, 15, 0, 0, 0, 1, 0, 0xF30C3F13u, false},
        {"a finals game", 1, 0, 1, 2, 1, 0, 0, 1, 2, 0xF47EF103u, true},
        {"an earlier playoff round", 1, 0, 1, 2, 0, 1, 0, 1, 0, 0x1B972C87u, true},
        {"a last clip", 1, 0, 1, 2, 1, 0, 0, 1, 3, 0x7A8E4B96u, true},
        {"the period package's last clip at halftime", 0, 0, 1, 2, 0, 0, 2, 3, 1, 0xB29CD92Fu, true},
        {"the period package's last clip later", 0, 0, 1, 2, 0, 0, 2, 4, 1, 0x7A8E4B96u, true},
        {"a kind past the table", 0, 0, 1, 2, 0, 0, 0, 1, 5, 0u, false},
    };
    PLAYOFF_STAGE stage;
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.sub;
        home->teamId = static_cast<uint16_t>(c.homeId);
        away->teamId = static_cast<uint16_t>(c.awayId);
        GameSettings_SetHomeTeam(home);
        GameSettings_SetAwayTeam(away);
        // Stage 3 stands for the finals, 1 for an earlier round and -1 for no playoff game. No row
        // sets both flags, so the order of the tests here does not matter.
        stage.Set(c.finals != 0 ? 3 : c.early != 0 ? 1 : -1);
        Game_GetState()->period = c.period;
        // Clears the rule remembered from the previous row. Rows with rule 0 build nothing and
        // would otherwise still see it.
        PackageList_Reset();
        // The last built package is remembered by its rule, whatever it found.
        if (c.rule != 0) HighlightPackage_BuildFor(nullptr, nullptr, nullptr, c.rule, 0, 3);
        const RESOURCE_REF* wipe = ReplayWipe_GetResource(c.kind);
        // A reference comes back even for a kind past the table; it is then marked by layout 0 and
        // no cue, not by a null pointer.
        ASSERT_NE(wipe, nullptr) << c.what;
        EXPECT_EQ(wipe->layoutId, c.layout) << c.what;
        EXPECT_EQ(wipe->cue != nullptr, c.cue) << c.what;
        EXPECT_FLOAT_EQ(wipe->value, 1.0f) << c.what;
    }
    PackageList_Reset();
    GameSettingsTest_BlankGame();
    Game_GetState()->period = 1;
    // Over the coaching clipboard the package reel flashes instead.
    CoachClipboard_Reset();
    CoachClipboard_Record()->open = 1;
    // One entry is enough to give the reel a package; no play has to be built for it.
    PackageList_Append(0);
    HIGHLIGHT_REEL* reel = PackageReel_Create(nullptr);
    ASSERT_NE(reel, nullptr);
    // Comparing addresses shows that the reel uses the shared fade record itself, whose fields are
    // then checked: half a second long, with no hold.
    EXPECT_EQ(reel->transition, HighlightReel_GetFade());
    EXPECT_EQ(HighlightReel_GetFade()->colour, 0x96FFFFFFu);
    EXPECT_FLOAT_EQ(HighlightReel_GetFade()->duration, 0.5f);
    EXPECT_FLOAT_EQ(HighlightReel_GetFade()->hold, 0.0f);
    // TearDown does not reset the clipboard, so leaving it open would change the transition in
    // later tests.
    CoachClipboard_Reset();
}

}  // namespace
