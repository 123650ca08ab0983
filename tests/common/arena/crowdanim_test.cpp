// The crowd's state machines: the kind each actor wants from the situation flags and its row,
// holds of a state's last frame, the states a special event allows, the step toward a kind two
// states away, a machine with no way on, the loader's checks of stored machines, the seat split
// and the replay record the crowd writes and plays back.
#include "common/code/arena/crowdanim.h"

#include <gtest/gtest.h>

#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/common/arena/crowd_fixture.h"
#include "tests/support/replay_recording.h"

namespace {

// The game flow's situation flags as the test sets them, in the kit's query slot for the test's length.
uint32_t g_situationFlags = 0;
struct SITUATION_FLAGS {
    uint32_t (*was)() = GameQuery_Get()->gameFlowFlags;
    SITUATION_FLAGS() { GameQuery_Get()->gameFlowFlags = [] { return g_situationFlags; }; }
    ~SITUATION_FLAGS()
    {
        GameQuery_Get()->gameFlowFlags = was;
        g_situationFlags = 0;
    }
    SITUATION_FLAGS(const SITUATION_FLAGS&) = delete;
    SITUATION_FLAGS& operator=(const SITUATION_FLAGS&) = delete;
    void Set(uint32_t flags) { g_situationFlags = flags; }
};


using CrowdAnim = CrowdFixture;

TEST_F(CrowdAnim, TheSituationFlagsAndTheRowChooseTheWantedKind)
{
    SITUATION_FLAGS flags;
    ASSERT_EQ(Load(CrowdSceneWriter_Placement()), 1) << why;
    CrowdScene_Init();
    ASSERT_EQ(CrowdAnim_IsLoaded(), 1);
    const struct {
        uint32_t flags;
        int32_t k;
        int32_t kind;
        const char* why;
    } cases[] = {
        {0x000, 0, 1, "no flags: seated"},        {0x000, 59, 1, "no flags: seated"},
        {0x002, 0, 4, "row value 0: kind 4"},     {0x002, 30, 4, "row value 0.68 is not above 0.7"},
        {0x002, 31, 1, "row value 0.705: kind 1"}, {0x002, 52, 4, "section 2 front row"},
        {0x020, 10, 1, "flag 0x20"},              {0x004, 10, 10, "flag 0x04"},
        {0x008, 40, 6, "flag 0x08 high row"},     {0x040, 1, 9, "flag 0x40 front of section 0"},
        {0x040, 10, 2, "flag 0x40"},              {0x040, 40, 1, "flag 0x40 top row"},
        {0x080, 10, 3, "flag 0x80"},              {0x080, 40, 2, "flag 0x80 high row"},
        {0x100, 2, 7, "flag 0x100 front of section 0"}, {0x100, 45, 6, "flag 0x100 section 1"},
        {0x102, 10, 4, "0x02 comes first"},
    };
    for (const auto& c : cases) {
        flags.Set(c.flags);
        EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, c.k)), c.kind) << c.why << " (actor " << c.k << ")";
    }
    // Flag 0x10: the away fans' section (the away side is the computer's: section 2) wants kind 8
    // below the excitement's threshold; the rest follow the other flags.
    flags.Set(0x10);
    EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, 52)), 8);
    EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, 59)), 1) << "row value 0.94 is above the threshold";
    EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, 45)), 1) << "section 1 only with a user's away side";
    CrowdAnim_SetMenuSceneQuery([]() -> int32_t { return 1; });
    EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, 0)), 3) << "a menu showing the arena (the portal's story picture)";
    CrowdAnim_SetMenuSceneQuery([]() -> int32_t { return 0; });
    EXPECT_EQ(CrowdAnim_ChooseKind(CrowdAnim_GetActor(0, 52)), 8) << "a menu that shows no arena changes nothing";
    CrowdAnim_SetMenuSceneQuery(nullptr);
}

TEST_F(CrowdAnim, AHoldRangeHoldsTheLastFrameAndNoHoldGoesOnAtOnce)
{
    // State 0 sits; its exit group holds [hold min, hold max] and goes on to state 1.
    const struct {
        float holdMin, holdMax;
    } cases[] = {{0.0f, 0.0f}, {2.0f, 4.0f}};
    for (const auto& c : cases) {
        CROWD_FSM_WRITER m;
        const NAME_HASH sit = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, false), sitB = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, true);
        m.states = {{sit, sitB, 0, 0, 1, true, false, 1}, {sit, sitB, 1, 1, 1, true, false, 1}};
        m.groups = {{c.holdMin, c.holdMax, {1}}, {0.0f, 0.0f, {0}}};
        ASSERT_EQ(Load(Rows(60, 1), {m, m}), 1);
        CrowdScene_Init();
        CROWD_MEMBER* a = CrowdAnim_GetActor(0, 0);
        ASSERT_NE(a, nullptr);
        a->state = 0;
        a->time = 0.0f;
        const float length = CrowdSceneWriter_ClipLength(CROWD_CLIP_SIT);
        const float dt = 1.0f / 60.0f;
        float t = 0.0f;
        while (a->state == 0 && t < 10.0f) {
            CrowdAnim_UpdateActor(a, dt);
            t += dt;
            if (a->state == 0 && a->hold != -3.4028235e38f) {
                EXPECT_FLOAT_EQ(a->time, length) << "the last frame is held";
            }
        }
        ASSERT_EQ(a->state, 1);
        const float held = t - length;
        EXPECT_GE(held, c.holdMin - 2 * dt) << "held at least the minimum";
        EXPECT_LE(held, c.holdMax + 2 * dt) << "held at most the maximum";
        CrowdScene_Shutdown();
    }
}

TEST_F(CrowdAnim, ASpecialEventTakesOnlyTheAlwaysAllowedStates)
{
    // From state 0: state 1 is always allowed (weight 1), state 2 is not (weight 1000).
    CROWD_FSM_WRITER m;
    const NAME_HASH sit = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, false), sitB = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, true);
    m.states = {{sit, sitB, 0, 0, 1, true, false, 1}, {sit, sitB, 0, 0, 1, true, false, 1}, {sit, sitB, 0, 0, 1000, false, false, 1}};
    m.groups = {{0.0f, 0.0f, {1, 2}}};
    ASSERT_EQ(Load(Rows(60, 1), {m, m}), 1);
    const struct {
        int32_t gameType;
        bool both;
    } cases[] = {{7, false}, {0, true}, {8, false}};
    for (const auto& c : cases) {
        GameSettings_GetRecord()->gameType = c.gameType;
        CrowdScene_Init();
        if (c.gameType == 8) {
            EXPECT_EQ(CrowdAnim_IsLoaded(), 0) << "growth training has no crowd";
            continue;
        }
        CROWD_MEMBER* a = CrowdAnim_GetActor(0, 3);
        int32_t seen[3] = {};
        for (int32_t i = 0; i < 200; ++i) {
            a->state = 0;
            const int32_t s = CrowdAnim_PickState(a);
            ASSERT_GE(s, 0);
            ++seen[s];
        }
        EXPECT_GT(seen[1], 0);
        EXPECT_EQ(seen[2] > 0, c.both) << "game type " << c.gameType;
        CrowdScene_Shutdown();
    }
}

TEST_F(CrowdAnim, AKindTwoStatesAwayIsReachedThroughTheStateBetween)
{
    SITUATION_FLAGS flags;
    ASSERT_EQ(Load(CrowdSceneWriter_Placement()), 1) << why;
    CrowdScene_Init();
    CROWD_MEMBER* a = CrowdAnim_GetActor(0, 0);
    a->state = 0;
    a->kind = 1;
    EXPECT_EQ(CrowdAnim_StepTowardKind(a, 4), 2) << "sit to stand goes through the clap";
    EXPECT_EQ(CrowdAnim_StepTowardKind(a, 3), 2) << "the cheer is three steps away: the clap first";
    EXPECT_EQ(CrowdAnim_StepTowardKind(a, 2), 2) << "one step away";
    EXPECT_EQ(CrowdAnim_StepTowardKind(a, 12), 0) << "a kind the machine lacks keeps the state";
    // Through the update: the actor walks sit, clap, stand, cheer, one state at a clip's end.
    flags.Set(0x80);
    a->time = 0.0f;
    a->hold = -3.4028235e38f;
    const std::vector<int32_t> walk = Walk(3, 20.0f);
    EXPECT_EQ(walk, (std::vector<int32_t>{0, 2, 3, 4}));
    EXPECT_EQ(a->kind, 3);
}

TEST_F(CrowdAnim, AnActorWithNoWayOnKeepsItsStateAndAMissingClipIsPassedThrough)
{
    // State 0's group leads nowhere of its kind; state 1 has no clips in the archive.
    CROWD_FSM_WRITER m;
    const NAME_HASH sit = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, false), sitB = CrowdSceneWriter_ClipName(CROWD_CLIP_SIT, true);
    m.states = {{sit, sitB, 0, 0, 1, true, false, 1}, {0x1234u, 0x5678u, 1, 1, 1, true, false, 5}, {sit, sitB, 2, 2, 1, true, false, 1}};
    m.groups = {{0.0f, 0.0f, {1}}, {0.0f, 0.0f, {2}}, {0.0f, 0.0f, {0}}};
    ASSERT_EQ(Load(Rows(60, 1), {m, m}), 1);
    CrowdScene_Init();
    CROWD_MEMBER* a = CrowdAnim_GetActor(0, 0);
    a->state = 0;
    a->kind = 1;
    EXPECT_EQ(CrowdAnim_PickState(a), -1) << "no candidate of kind 1";
    for (int32_t i = 0; i < 120; ++i) CrowdAnim_UpdateActor(a, 1.0f / 60.0f);
    EXPECT_EQ(a->state, 0) << "the actor stays in a state of the table";
    // Wanting kind 5 it steps into the clipless state and, having no length there, straight on.
    a->kind = 5;
    a->state = 2;
    a->time = 0.0f;
    EXPECT_EQ(CrowdAnim_StepTowardKind(a, 5), 0);
    a->state = 1;
    a->time = 0.0f;
    CrowdAnim_UpdateActor(a, 1.0f / 60.0f);
    EXPECT_EQ(a->state, 2) << "a state without its clip lasts no time";
}

// A stored machine with one field damaged: the check names the fault and the loader refuses it.
TEST_F(CrowdAnim, DamagedMachinesAreRefusedAtLoadAndTheCrowdStaysStill)
{
    CROWD_FSM_LAYOUT l;
    const std::vector<uint8_t> good = CrowdFsmWriter_Write(CrowdSceneWriter_Machine(0), &l);
    const char* error = nullptr;
    ASSERT_EQ(CrowdAnimFsm_Check(good.data(), static_cast<uint32_t>(good.size()), &error), 1) << error;
    auto put = [](std::vector<uint8_t> b, uint32_t at, uint32_t v) {
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const struct {
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {std::vector<uint8_t>(good.begin(), good.begin() + 12), "shorter than the header"},
        {put(good, 4, 0xFFFFFFFFu), "a negative state count"},
        {put(good, 4, 400), "a state table past the block"},
        {put(good, 0, 0x7FFFFFF0u), "a state table reference outside"},
        {put(good, 0, 0), "no state table for five states"},
        {put(good, 12, 40), "a group table past the block"},
        {put(good, l.states + 32 * 2 + 20, 9), "an exit group that does not exist"},
        {put(good, l.states + 16, 0xFFFFFFFFu), "a negative home group"},
        {put(good, l.successors[1], 5), "a successor past the states"},
        {put(good, l.groups + 16 + 12, 200), "a successor list past the block"},
        {put(good, l.groups + 16 + 8, 3), "a successor list reference misaligned"},
        {put(good, 8, 0xFFFFFFF9u), "a group table over the header"},
        {put(good, l.groups + 8, 0xFFFFFFF9u), "a successor list over the group table"},
        {put(good, l.groups + 8, l.states - (l.groups + 8) + 1), "a successor list over the states"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrowdAnimFsm_Check(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &error), 0) << c.why;
        EXPECT_NE(error, nullptr) << c.why;
    }
    // The sound machine an archive placed at an odd offset: its records would be read misaligned.
    std::vector<uint8_t> room(good.size() + 4);
    for (uint32_t skew : {1u, 2u, 3u}) {
        std::memcpy(room.data() + skew, good.data(), good.size());
        EXPECT_EQ(CrowdAnimFsm_Check(room.data() + skew, static_cast<uint32_t>(good.size()), &error), 0) << "skew " << skew;
    }
    // Through the loader: machine 1 damaged, the archive is refused and no crowd animates.
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(CROWDANIM_MACHINE_NAMES[0], CROWDANIM_FSM_TYPE), dram, good);
    w.SetData(w.AddResource(CROWDANIM_MACHINE_NAMES[1], CROWDANIM_FSM_TYPE), dram, put(good, l.successors[0], 77));
    CrowdWriter_AddToArchive(&w, dram, CROWD_PLACEMENT_NAME, Rows(60, 1));
    EXPECT_EQ(LoadArchive(w.WriteStatic()), 0);
    CrowdScene_Init();
    EXPECT_EQ(CrowdAnim_IsLoaded(), 0);
    EXPECT_EQ(CrowdAnim_GetActorMatrices(0), nullptr);
    CrowdAnim_Update(0.5f);
    EXPECT_EQ(CrowdAnim_GetActor(0, 0)->time, 0.0f) << "nothing animates";
}

TEST_F(CrowdAnim, TheSeatsAreSplitBetweenHomeAndAwayFansByGameType)
{
    const struct {
        int32_t capacity, gameType, home, away;
    } fixed[] = {{1000, 4, 1000, 0}, {1000, 2, 850, 150}, {1000, 5, 850, 150}, {1000, 7, 1, 0}, {0, 8, 1, 0}, {0, 3, 0, 0}};
    for (const auto& c : fixed) {
        int32_t home = -1, away = -1;
        CrowdAnim_SplitSeats(c.capacity, c.gameType, &home, &away);
        EXPECT_NEAR(home, c.home, 1) << "game type " << c.gameType << " (each count truncated)";
        EXPECT_EQ(away, c.away) << "game type " << c.gameType;
    }
    // A league game: support bytes below 100 leave f = r x (0.1 - 0.1 x P), r in [0.95, 1.1): the
    // home side's support P is 0.5 in its own arena (the same record or the same arena id) and 0
    // on another floor.
    ARENA_RECORD own{}, copy{}, other{};
    own.arenaId = copy.arenaId = 7;
    other.arenaId = 8;
    static TEAM_RECORD g_home;
    g_home = TEAM_RECORD{};
    g_home.arena = &own;
    TEAM_RECORD* (*const wasHome)() = GameQuery_Get()->getHomeTeam;
    ARENA_RECORD* const wasArena = GameSettings_GetArena();
    GameQuery_Get()->getHomeTeam = [] { return &g_home; };
    const struct {
        ARENA_RECORD* arena;
        int32_t least, most;
        const char* why;
    } floors[] = {{&own, 475, 550, "the home team's arena"},
                  {&copy, 475, 550, "a copy of its arena record"},
                  {&other, 950, 1100, "another floor"},
                  {nullptr, 950, 1100, "no arena chosen"}};
    for (const auto& f : floors) {
        GameSettings_SetArena(f.arena);
        int32_t home = 0, away = 0;
        CrowdAnim_SplitSeats(10000, 0, &home, &away);
        EXPECT_GE(away, f.least) << f.why;
        EXPECT_LE(away, f.most) << f.why;
        EXPECT_NEAR(home + away, 10000, 1) << f.why;
    }
    GameSettings_SetArena(wasArena);
    GameQuery_Get()->getHomeTeam = wasHome;
    // In the game the placement's seats are the capacity.
    ASSERT_EQ(Load(Rows(60, 3)), 1);
    GameSettings_GetRecord()->gameType = 2;
    CrowdScene_Init();
    EXPECT_NEAR(CrowdAnim_GetHomeFans() + CrowdAnim_GetAwayFans(), 180, 1) << "0.85 and 0.15 of 180, each truncated";
    EXPECT_EQ(CrowdAnim_GetAwayFans(), 27);
}

TEST_F(CrowdAnim, EachFrameRecordsEveryActorsStateAndFrameAndAReplayPlaysThemBack)
{
    ASSERT_EQ(Load(CrowdSceneWriter_Placement()), 1) << why;
    REPLAY_RECORDING recording;
    CrowdScene_Init();
    CrowdAnim_Update(1.0f / 60.0f);
    const std::vector<REPLAY_RECORD*> records = recording.Records(CROWDANIM_REPLAY_STREAM);
    ASSERT_EQ(records.size(), 2u) << "one at set-up, one for the frame";
    ASSERT_EQ(ReplayRecord_GetPayloadSize(records[1]), 8u * CROWDANIM_ACTORS);
    const uint8_t* payload = static_cast<const uint8_t*>(ReplayRecord_GetPayload(records[1]));
    for (int32_t k : {0, 17, 59}) {
        int16_t frame;
        uint32_t state;
        std::memcpy(&frame, payload + 8 * k, 2);
        std::memcpy(&state, payload + 8 * k + 4, 4);
        EXPECT_EQ(state, 0u + static_cast<uint32_t>(CrowdAnim_GetActor(0, k)->state)) << "actor " << k;
        EXPECT_GE(frame, 0);
        EXPECT_EQ(payload[8 * k + 2] | payload[8 * k + 3], 0) << "no bytes left unwritten";
    }
    // Played back, a record of a state kind 8 shows the kind-8 meshes; its state is checked first.
    std::vector<uint8_t> record(8 * CROWDANIM_ACTORS, 0);
    const uint32_t bad = 0x1FF;
    std::memcpy(record.data() + 4, &bad, 4);
    const REPLAY_STREAM* stream = ReplayStream_Find(CROWDANIM_REPLAY_STREAM);
    ASSERT_NE(stream, nullptr) << "registered while the crowd is up";
    EXPECT_EQ(stream->check(record.data(), static_cast<uint32_t>(record.size())), 1);
    EXPECT_EQ(stream->check(record.data(), 16), 0) << "a record of another size";
    stream->play(recording.Buffer(), record.data(), record.data(), 0.5f);
    EXPECT_EQ(CrowdAnim_GetActor(0, 0)->state < 5, true) << "playback poses; it leaves the live state alone";
    CrowdScene_Shutdown();
    EXPECT_EQ(ReplayStream_Find(CROWDANIM_REPLAY_STREAM), nullptr) << "unregistered at shutdown";
}

}  // namespace
