// The canned highlight clips: player reference codes and height classes, the handler's check of
// a clip before its locations become pointers, two loading slots of "chl0000.iff" through the
// loading manager, and a clip's recorded players mapped onto the current teams when it plays.
#include "basketball/code/highlightclips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/courtrecorder.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "host/os/files.h"
#include "basketball/code/gamedata.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/replay/replaywriter.h"
#include "zqresource/resource.h"

namespace {

TEST(HighlightClipsTest, CodesNameASidesPlayerAndHeightsFallIntoThreeClasses)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < 5; ++i) {
            PLAYER_RECORD* p = &GameData_GetPlayer(side, i)->copy;
            // The low bits are the player's index and 0x02000000 marks side 0. Index 3 is
            // therefore 0x83000003 on side 0 and 0x81000003 on side 1. Zero is kept for no player,
            // in both directions.
            const uint32_t code = HighlightClips_PlayerToCode(p);
            EXPECT_EQ(code, 0x81000000u | (side == 0 ? 0x02000000u : 0u) | static_cast<uint32_t>(i));
            EXPECT_EQ(HighlightClips_CodeToPlayer(code), p);
        }
    }
    EXPECT_EQ(HighlightClips_PlayerToCode(nullptr), 0u);
    EXPECT_EQ(HighlightClips_CodeToPlayer(0), nullptr);
    PLAYER_RECORD tall = {};
    // The classes change at 191 and 206 cm, and heights are not rounded first: 190.9 stays in
    // class 1 and 205.9 in class 2.
    const struct {
        float cm;
        int32_t heightClass;
    } heights[] = {{190.0f, 1}, {190.9f, 1}, {191.0f, 2}, {205.0f, 2}, {205.9f, 2}, {206.0f, 3}};
    for (const auto& h : heights) {
        tall.height = h.cm;
        EXPECT_EQ(HighlightClips_HeightClass(&tall), h.heightClass) << h.cm;
    }
    EXPECT_EQ(HighlightClips_HeightClass(nullptr), -1);
    // A player's place in a team's list.
    TEAM_RECORD team{};
    PLAYER_RECORD listed[3] = {}, stranger = {};
    for (PLAYER_RECORD& p : listed) {
        team.players[team.playerCount] = &p;
        ++team.playerCount;
    }
    // Position is decided by the record's address, so a stranger with the same zeroed contents as
    // the listed players is still not found. A null player or null team also gives -1.
    const struct {
        const PLAYER_RECORD* player;
        const TEAM_RECORD* team;
        int32_t index;
    } places[] = {{&listed[0], &team, 0}, {&listed[2], &team, 2}, {&stranger, &team, -1},
                  {nullptr, &team, -1},   {&listed[1], nullptr, -1}};
    for (const auto& c : places) EXPECT_EQ(HighlightClips_RosterIndex(c.player, c.team), c.index);
    // The lookup ignores letter case; a name that is not known gives -1.
    EXPECT_EQ(HighlightClips_FindFile("CHL0000.IFF"), 0);
    EXPECT_EQ(HighlightClips_FindFile("chl0001.iff"), -1);
    EXPECT_EQ(HighlightClips_GetFileKind(0), 5);
    game.Stop();
}

// Copies the four bytes out instead of casting, since a byte offset need not be aligned for a
// word. The caller must keep at + 4 within the vector.
uint32_t WordAt(const std::vector<uint8_t>& v, size_t at)
{
    uint32_t w;
    std::memcpy(&w, v.data() + at, 4);
    return w;
}

void SetWord(std::vector<uint8_t>* v, size_t at, uint32_t w) { std::memcpy(v->data() + at, &w, 4); }

TEST(HighlightClipsTest, AClipIsCheckedWholeBeforeItsLocationsBecomePointers)
{
    StandIn_Reset();
    const std::vector<uint8_t> good = ReplayWriter_CannedClipRecord();
    // A location is stored relative to its own field and one too high, which leaves 0 free to mean
    // that there is no block. The field sits at byte 8, so a stored 257 would point to 257 + 8 - 1
    // = 264.
    const uint32_t replayAt = WordAt(good, 8) + 8 - 1;
    const uint32_t size = static_cast<uint32_t>(good.size());
    // Each row overwrites one word of a good clip and may shorten the size that is passed in. The
    // words at 0, 4 and 8 are the state location, the state size and the replay location. Rows
    // that write back WordAt(good, 0) change nothing but the length. The check value row flips a
    // single bit, so the location and length checks still pass and only the check value can catch
    // it.
    const struct {
        const char* what;
        size_t at;
        uint32_t word;
        uint32_t cut;  // bytes taken off the end
    } bad[] = {
        {"a record cut short", 0, WordAt(good, 0), size - 40},
        {"a state block past the end", 0, size, 0},
        {"a state block longer than the clip", 4, size, 0},
        {"a state size without a block", 0, 0, 0},
        {"a replay past the end", 8, size, 0},
        {"a replay out of line", 8, WordAt(good, 8) + 2, 0},
        {"a replay longer than the clip", replayAt + 8, size, 0},
        {"a replay whose check value fails", replayAt + 100, WordAt(good, replayAt + 100) ^ 1u, 0},
        {"a clip cut inside its replay", 0, WordAt(good, 0), 16},
    };
    for (const auto& c : bad) {
        // Words rather than bytes give the buffer the alignment the clip record needs once it is
        // read in place; the extra word covers a size that is not a multiple of four.
        std::vector<uint32_t> memory(size / 4 + 1, 0);
        auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
        std::vector<uint8_t> clip(good);
        SetWord(&clip, c.at, c.word);
        std::memcpy(bytes, clip.data(), size);
        // The whole buffer is kept for comparison, because the fix-up works in place: if it turned
        // one location into a pointer before finding a later fault, the difference would show
        // here.
        const std::vector<uint32_t> before(memory);
        const char* why = nullptr;
        EXPECT_EQ(HighlightClips_FixUp(bytes, size - c.cut, &why), 0) << c.what;
        EXPECT_NE(why, nullptr) << c.what;
        EXPECT_TRUE(memory == before) << c.what << ": a refused clip is left as it was";
    }
    std::vector<uint32_t> memory(size / 4 + 1, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, good.data(), size);
    // The reason pointer is optional; null is passed on the path that succeeds.
    ASSERT_EQ(HighlightClips_FixUp(bytes, size, nullptr), 1);
    const auto* clip = reinterpret_cast<const HIGHLIGHT_CLIP_RECORD*>(bytes);
    // The state block follows directly after the fixed-size record, and the replay lies at the
    // location worked out by hand above.
    EXPECT_EQ(clip->state, bytes + HIGHLIGHT_CLIP_RECORD_SIZE);
    EXPECT_EQ(clip->stateSize, 32u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(clip->replay), bytes + replayAt);
    uint32_t codes[10];
    ReplayWriter_CannedCodes(codes);
    // The player codes come through the fix-up unchanged; they are turned into players only when
    // the clip plays.
    EXPECT_EQ(std::memcmp(clip->codes, codes, sizeof codes), 0);
    StandIn_Reset();
}

// The writer's snapshots hold codes already: a game whose court recorder is registered (the
// program writing its sample folder, a benchmark after a game) must not take them for pointers.
TEST(HighlightClipsTest, TheCannedClipIsWrittenTheSameWhileAGameRecords)
{
    StandIn_Reset();
    // Written before any game exists, this copy is the yardstick for the one written while the
    // game's court recorder is registered.
    const std::vector<uint8_t> plain = ReplayWriter_CannedClipRecord();
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    EXPECT_TRUE(ReplayWriter_CannedClipRecord() == plain);
    game.Stop();
    StandIn_Reset();
}

// The program's loading of "chl0000.iff" into the two slots, over a live headless game.
class CannedClipTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The old folder has to be read before the change below, as TearDown returns to it.
        Os_GetCurrentFolder(previous, sizeof previous);
        ASSERT_TRUE(Archive_SaveFile(tmp / "chl0000.iff", ReplayWriter_CannedClipArchive()));
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
        // The handler must be registered before the first load, since it is what takes a loaded
        // clip into its slot.
        HighlightClips_RegisterHandler();
        HighlightClips_ResetSlots();
        ASSERT_TRUE(game.StartLive());
    }
    void TearDown() override
    {
        // Unloading is queued work, so the loading manager has to run dry before the slots are
        // reset and the handler goes. The current folder is restored last of these, while the
        // temporary one still exists: its member is destroyed only after TearDown.
        HighlightClips_UnloadAll();
        Loading_WaitIdle(Loading_GetManager());
        HighlightClips_ResetSlots();
        HighlightClips_UnregisterHandler();
        game.Stop();
        Os_SetCurrentFolder(previous);
        ShellTest::TearDown();
    }
    static int32_t LoadNow()
    {
        // The slot number comes back at once, but the clip arrives later. Waiting here lets
        // callers check IsLoaded straight away; a refused load still returns -1.
        const int32_t slot = HighlightClips_Load();
        Loading_WaitIdle(Loading_GetManager());
        return slot;
    }
    static std::vector<PLAYER_RECORD*> OnCourt(TEAM_AI_RECORD* team)
    {
        // Keeps the order of the on-court list, which is the order in which a played clip hands
        // out its places.
        std::vector<PLAYER_RECORD*> out;
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) out.push_back(Actor_GetRosterPlayer(a));
        return out;
    }

    char previous[1024] = {};
    TEMP_FOLDER tmp;
    HEADLESS_GAME game;
};

TEST_F(CannedClipTest, TwoSlotsLoadTheClipAndAThirdLoadIsRefused)
{
    EXPECT_EQ(LoadNow(), 0);
    EXPECT_EQ(HighlightClips_IsLoaded(0), 1) << "the handler took the clip into the slot that asked";
    EXPECT_EQ(LoadNow(), 1);
    EXPECT_EQ(HighlightClips_IsLoaded(1), 1);
    EXPECT_EQ(HighlightClips_Load(), -1) << "both slots are taken";
    EXPECT_EQ(HighlightClips_Load(3), -1) << "a load takes no argument";
    HighlightClips_Unload(0);
    // The unload also finishes in the background, so the slot is looked at only after the wait.
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(HighlightClips_IsLoaded(0), 0);
    EXPECT_EQ(LoadNow(), 0) << "an unloaded slot is free again";
    HighlightClips_Disable();
    // Two taken slots would also answer -1, so one is given up before the disabled module is asked
    // to load.
    HighlightClips_Unload(1);
    EXPECT_EQ(HighlightClips_Load(), -1) << "nothing loads while the module is disabled";
}

TEST_F(CannedClipTest, APlayedClipShowsTheCurrentTeamsInPlaceOfTheRecordedPlayers)
{
    ASSERT_EQ(LoadNow(), 0);
    // Only slot 0 was loaded; asking for slot 1 fails without disturbing it.
    EXPECT_EQ(HighlightClips_Play(nullptr, 1, 1, nullptr, 1), 0) << "an empty slot does not play";
    const std::vector<PLAYER_RECORD*> away = OnCourt(TeamAI_GetAwayRecord());
    const std::vector<PLAYER_RECORD*> home = OnCourt(TeamAI_GetHomeRecord());
    ASSERT_EQ(away.size(), 5u);
    ASSERT_EQ(home.size(), 5u);
    // For the home side the clip's first side is the home team.
    ASSERT_EQ(HighlightClips_Play(nullptr, 0, 1, nullptr, 1), 1);
    EXPECT_EQ(HighlightClips_GetMappedPlayer(0), home[0]);
    EXPECT_EQ(HighlightClips_GetMappedPlayer(5), away[0]);
    // Without a featured player and unswapped (the away side): the away side first, then the home
    // side; the block unpacks on this first play of a prepared slot only.
    HighlightClips_Unload(0);
    Loading_WaitIdle(Loading_GetManager());
    ASSERT_EQ(LoadNow(), 0);
    ASSERT_EQ(HighlightClips_Play(nullptr, 0, 2, nullptr, 1), 1);
    // Places 0 to 4 belong to the clip's first side and 5 to 9 to its second.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(HighlightClips_GetMappedPlayer(i), away[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(HighlightClips_GetMappedPlayer(5 + i), home[static_cast<size_t>(i)]) << i;
    }
    const HIGHLIGHT_CLIP_RECORD* clip = HighlightClips_GetRecord(0);
    ASSERT_NE(clip, nullptr);
    // Playing rewrites the codes in the clip record itself, so decoding them now leads to the
    // current players and not the recorded ones.
    EXPECT_EQ(HighlightClips_CodeToPlayer(clip->codes[5]), home[0]);
    // The replay block was unpacked with the codes turned into the mapped players: the poses of
    // the current players play.
    REPLAY_BUFFER* buffer = Replay_BlockGetBuffer(clip->replay);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(ReplayBuffer_SetTime(buffer, 0.1f), 1);
    VECTOR4 at;
    EXPECT_EQ(Replay_GetPlayerPose(buffer, away[2], nullptr, &at), 1);
    // The recorded players stand 90 cm apart starting at -400, so index 2 is at -220. Finding that
    // pose under away[2] shows that the mapping reached the unpacked replay.
    EXPECT_NEAR(at.x, -400.0f + 90.0f * 2.0f, 1e-3f) << "the recorded third player of the first side";
    EXPECT_EQ(Replay_GetPlayerPose(buffer, home[0], nullptr, &at), 1);
    // A featured home player leads the second side.
    ASSERT_EQ(HighlightClips_Play(nullptr, 0, 2, home[3], 1), 1);
    EXPECT_EQ(HighlightClips_GetMappedPlayer(5), home[3]);
    EXPECT_EQ(HighlightClips_CodeToPlayer(clip->codes[5]), home[3]);
    // With home[3] moved to the front, places 5 to 9 hold home players 3, 0, 1, 2 and 4.
    EXPECT_EQ(HighlightClips_GetMappedPlayer(6), home[0]) << "the rest in list order, without him";
}

// A scheduled game's side of a team: home by the league's team of the game's home index.
TEST(HighlightClipsTest, ATeamIsOnTheHomeSideOfAScheduledGameOnlyAsItsHomeTeam)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    // The schedule stores team indices, not pointers. These two calls give indices 0 and 1 their
    // teams, so g.home = 1 means Roster_GetTeam(1).
    GameMode_SetTeam(0, Roster_GetTeam(0));
    GameMode_SetTeam(1, Roster_GetTeam(1));
    const TEAM_RECORD other{};
    SCHEDULE_GAME g{};
    g.home = 1;
    g.away = 0;
    // The answer is 1 for the home team and 2 for any other team, even one that does not play in
    // the game; 0 is returned when the game or the team is missing.
    const struct {
        const SCHEDULE_GAME* game;
        const TEAM_RECORD* team;
        int32_t side;
    } cases[] = {
        {&g, Roster_GetTeam(1), 1},
        {&g, Roster_GetTeam(0), 2},
        {&g, &other, 2},
        {nullptr, Roster_GetTeam(1), 0},
        {&g, nullptr, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HighlightClips_SideOf(c.game, c.team), c.side);
    GameMode_Reset();
}

}  // namespace
