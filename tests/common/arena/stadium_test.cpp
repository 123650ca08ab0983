// The stadium over the sample arena's writer-made scenes: which nodes each view shows (the board
// of the state, the reflection copies only in the reflection view, the eye-bound deck, the dunk
// props), the board animation's loop and hold, the replay record and its playback, the loaded
// flag without a replay link, and the locators: seats, stations, practice spots, camera targets
// and positions, the crowd reference, the exit paths and the camera flights.
#include "common/code/arena/stadium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/gamestate.h"
#include "common/code/arena/texanim.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/animchannel.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "hpl/code/game/game.h"
#include "tests/support/replay_recording.h"
#include "tests/support/stadium_scenes.h"
#include "tools/game/stadiumwriter.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/playoff_stage.h"

namespace {

// The stadium's state is global, so the fixture owns at most one TEST_STADIUM at a time. Tests
// that need other scenes reset it, make a new one, fill its scenes and call Stadium_LoadScenes
// themselves.
class StadiumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        View_ModuleInit();
    }
    // The busy flag is cleared first so a test that stopped early cannot leave the reflection view
    // switched on. The stadium goes while the view module is still up.
    void TearDown() override
    {
        Game_SetBusy(0);
        stadium.reset();
        View_ModuleShutdown();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    void LoadSample()
    {
        // The empty reset matters: reset(new ...) alone would construct the new stadium first and
        // destroy the old one after it, and the old one's clean-up would then hit the shared state
        // the new one uses.
        stadium.reset();
        stadium.reset(new TEST_STADIUM);
        stadium->LoadSample();
        ASSERT_EQ(Stadium_IsLoaded(), 1);
        ASSERT_NE(Stadium_GetState()->arena, nullptr);
    }
    SCENE_NODE* Node(const char16_t* name) const { return Scene_FindNodeByHash(Stadium_GetState()->arena, Hash_Wide(name)); }
    // A node that does not exist counts as not shown. A false answer therefore covers both a
    // hidden node and a name the scene lacks, while a true one proves that the node is there.
    bool Shown(const char16_t* name) const
    {
        const SCENE_NODE* n = Node(name);
        return n != nullptr && (n->flags & NODE_HIDDEN) == 0;
    }
    // The number is written as two digits, as the node names have it: 3 gives ANIM_03 and 10 gives
    // ANIM_10. It must lie in 0 to 99.
    static std::u16string Board(const char16_t* prefix, int32_t n)
    {
        std::u16string s(prefix);
        s += static_cast<char16_t>(u'0' + n / 10);
        s += static_cast<char16_t>(u'0' + n % 10);
        return s;
    }
    // Every board node of a group that is shown.
    std::vector<int32_t> ShownBoards(const char16_t* prefix) const
    {
        std::vector<int32_t> out;
        // Each name is built in full and looked up exactly, so the ANIM_ group does not pick up
        // the XP_ANIM_ copies.
        for (int32_t n = 0; n < STADIUM_BOARD_STATES; ++n)
            if (Shown(Board(prefix, n).c_str())) out.push_back(n);
        return out;
    }
    // The draw takes the busy flag as the sign of the reflection view. The flag goes back to 0
    // afterwards so that later draws and updates are not affected.
    void DrawView(bool reflection)
    {
        Game_SetBusy(reflection ? 1 : 0);
        Stadium_DrawModule();
        Game_SetBusy(0);
    }
    std::unique_ptr<TEST_STADIUM> stadium;
};

// A node of the arena scene and the mesh it shows, found by the node's name.
bool NodeAndMesh(const SCENE_DESC& d, const std::u16string& name, const SCENE_NODE_DESC** node, const SCENE_MESH** mesh)
{
    *node = nullptr;
    *mesh = nullptr;
    // The node leads to the mesh through its meshName. When the node exists but its mesh does not,
    // the node is still handed back and the result is false.
    for (const SCENE_NODE_DESC& n : d.nodes)
        if (n.name == name) *node = &n;
    if (*node != nullptr)
        for (const SCENE_MESH& m : d.meshes)
            if (m.name == (*node)->meshName) *mesh = &m;
    return *mesh != nullptr;
}

// A vertex of the node's mesh where the node puts it in the arena.
void WorldVertex(const SCENE_NODE_DESC& node, const SCENE_MESH& mesh, uint32_t vertex, float out[3])
{
    float local[3];
    // The position is the first three floats of a vertex in stream 0. Copying the bytes avoids
    // reading floats from an address that may not be aligned for them.
    std::memcpy(local, mesh.streams[0].data.data() + mesh.streams[0].stride * vertex, sizeof local);
    // Points are row vectors: each local axis is scaled by its matrix row and row 3 adds the
    // translation.
    for (int32_t c = 0; c < 3; ++c)
        out[c] = local[0] * node.local.m[0][c] + local[1] * node.local.m[1][c] + local[2] * node.local.m[2][c] + node.local.m[3][c];
}

// The bowl's walls cull their backs, so each must turn its front to the court: a wall seen from
// behind by a camera beyond it once covered the whole screen, and the arena with it.
TEST(StadiumWriterTest, TheBowlsOneSidedWallsAndStandsAllFaceTheCourt)
{
    const SCENE_DESC d = StadiumWriter_ArenaScene();
    int32_t walls = 0;
    std::vector<std::u16string> names = {u"BOWL_N", u"BOWL_S", u"BOWL_E", u"BOWL_W", u"UPPER_DECK"};
    // Four bowl walls, the deck and four stands make the nine that the count at the end expects.
    for (const char16_t* stand : {u"STAND_N", u"STAND_S", u"STAND_E", u"STAND_W"}) names.push_back(stand);
    for (const std::u16string& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const SCENE_NODE_DESC* node = nullptr;
        const SCENE_MESH* mesh = nullptr;
        ASSERT_TRUE(NodeAndMesh(d, name, &node, &mesh));
        // With a single subset, one material and so one cull state holds for the whole wall.
        ASSERT_EQ(mesh->subsets.size(), 1u);
        const SCENE_MATERIAL& material = d.materials[mesh->subsets[0].material];
        ASSERT_GE(material.effect, 0);
        const std::vector<EB_STATE>& states = d.effects[static_cast<size_t>(material.effect)].techniques[0].passes[0].fixedStates;
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].value, SCENE_CULL_BACKS) << "the wall's effect culls";
        ASSERT_GE(mesh->indices.size(), 3u);
        float p[3][3];
        // The first triangle stands for the wall, which holds as long as all its triangles are
        // wound the same way.
        for (int32_t k = 0; k < 3; ++k) WorldVertex(*node, *mesh, mesh->indices[static_cast<size_t>(k)], p[k]);
        const float a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float b[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        // The cross product of two edges is the triangle's normal. Swapping two indices would flip
        // it and with it the sign of the dot product below. It is not normalised because just the
        // sign is tested.
        const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        // Centre court at head height: seen from there the kept winding is the one in front.
        const float toCourt[3] = {-p[0][0], 200.0f - p[0][1], -p[0][2]};
        EXPECT_GT(n[0] * toCourt[0] + n[1] * toCourt[1] + n[2] * toCourt[2], 0.0f) << "the front of the wall faces the court";
        ++walls;
    }
    EXPECT_EQ(walls, 9);
}

// The replay and broadcast cameras keep their eyes within x +-20 m and z +-35 m of centre court
// and above the floor: the bowl's walls stand outside that box and reach past it every way, so
// whatever a camera there looks at beyond the court is the bowl, never the void behind it.
TEST(StadiumWriterTest, TheBowlsWallsEncloseTheCamerasEyeBox)
{
    // Lengths are in centimetres: 2000 is the 20 m and 3500 the 35 m named above.
    constexpr float kEyeX = 2000.0f, kEyeZ = 3500.0f, kEyeHigh = 1500.0f;
    const SCENE_DESC d = StadiumWriter_ArenaScene();
    for (const char16_t* name : {u"BOWL_N", u"BOWL_S", u"BOWL_E", u"BOWL_W"}) {
        SCOPED_TRACE(std::string(name, name + 6));
        const SCENE_NODE_DESC* node = nullptr;
        const SCENE_MESH* mesh = nullptr;
        ASSERT_TRUE(NodeAndMesh(d, name, &node, &mesh));
        // The limits start far beyond the arena and the wrong way round, so the first vertex
        // replaces them all.
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        // The stream is raw bytes, so its size divided by the stride gives the number of vertices.
        for (size_t v = 0; v < mesh->streams[0].data.size() / mesh->streams[0].stride; ++v) {
            float w[3];
            WorldVertex(*node, *mesh, static_cast<uint32_t>(v), w);
            for (int32_t c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], w[c]);
                hi[c] = std::max(hi[c], w[c]);
            }
        }
        // The letter after BOWL_ tells the side. The N and S walls close off z and stretch along
        // x; the E and W walls close off x and stretch along z.
        const bool endWall = name[5] == u'N' || name[5] == u'S';
        const int32_t across = endWall ? 2 : 0, along = endWall ? 0 : 2;
        const float box = endWall ? kEyeZ : kEyeX, span = endWall ? kEyeX : kEyeZ;
        // The smaller of the two distances is the wall's face nearest to centre court. A wall from
        // z 3600 to 3700 is measured at 3600, which lies beyond 3500.
        EXPECT_GT(std::min(std::fabs(lo[across]), std::fabs(hi[across])), box) << "the wall stands outside the eye box";
        EXPECT_LE(lo[along], -span) << "and reaches past the box's side";
        EXPECT_GE(hi[along], span);
        EXPECT_LE(lo[1], 0.0f);
        EXPECT_GE(hi[1], kEyeHigh) << "and over its highest eyes";
    }
}

TEST_F(StadiumTest, EachViewShowsOnlyItsNodesAndTheBoardOfTheState)
{
    LoadSample();
    // State 10 is the last with a board. States 11 and -1 are accepted but show none, rather than
    // leaving the previous case's board up.
    const struct {
        int32_t state;
        std::vector<int32_t> boards;
    } cases[] = {{0, {0}}, {3, {3}}, {10, {10}}, {11, {}}, {-1, {}}};
    for (const auto& c : cases) {
        Stadium_SetBoardState(c.state);
        DrawView(false);
        EXPECT_EQ(ShownBoards(u"ANIM_"), c.boards) << "main view, state " << c.state;
        EXPECT_EQ(ShownBoards(u"XP_ANIM_"), std::vector<int32_t>{}) << "no reflection copy in the main view";
        EXPECT_TRUE(Shown(u"BOWL_N"));
        EXPECT_FALSE(Shown(u"BOWL_REFLECTION"));
        // The same state is drawn again in the other view, so each draw must also hide what the
        // draw before it had shown.
        DrawView(true);
        EXPECT_EQ(ShownBoards(u"XP_ANIM_"), c.boards) << "reflection view, state " << c.state;
        EXPECT_EQ(ShownBoards(u"ANIM_"), std::vector<int32_t>{}) << "only reflection-marked nodes";
        EXPECT_TRUE(Shown(u"BOWL_REFLECTION"));
        EXPECT_FALSE(Shown(u"BOWL_N"));
    }
    // Checked after the loop, when both views have been drawn: neither may show this node, which
    // is there for its position.
    const SCENE_NODE* crowd = Scene_FindNodeByHash(Stadium_GetState()->arena, STADIUM_CROWD_REFERENCE_NODE);
    ASSERT_NE(crowd, nullptr);
    EXPECT_NE(crowd->flags & NODE_HIDDEN, 0u) << "the crowd reference is never drawn";
}

TEST_F(StadiumTest, TheCrowdTintIsTheStatesColourPremultipliedAndBlackWithoutOne)
{
    LoadSample();
    const float colour[4] = {0.5f, 1.0f, 0.25f, 0.5f};
    // The material's number matches the state set below, 04 for state 4. The colour is multiplied
    // by its own alpha: 0.5, 1, 0.25 at alpha 0.5 becomes 0.25, 0.5, 0.125, and the alpha stays
    // 0.5.
    ASSERT_EQ(Material_SetVector(Scene_FindEntryById(Stadium_GetState()->arena, Hash_Narrow("Animation_colors_04")),
                                 STADIUM_BOARD_COLOUR_PARAM, colour), 1);
    float tint[4];
    Stadium_SetBoardState(4);
    DrawView(false);
    Stadium_GetCrowdTint(tint);
    EXPECT_FLOAT_EQ(tint[0], 0.25f);
    EXPECT_FLOAT_EQ(tint[1], 0.5f);
    EXPECT_FLOAT_EQ(tint[2], 0.125f);
    EXPECT_FLOAT_EQ(tint[3], 0.5f);
    // State 12 has no colour, so the tint must drop to black with alpha 1 instead of keeping the
    // one from state 4.
    Stadium_SetBoardState(12);
    DrawView(false);
    Stadium_GetCrowdTint(tint);
    EXPECT_EQ(std::vector<float>(tint, tint + 4), (std::vector<float>{0, 0, 0, 1})) << "a state without a colour";
}

TEST_F(StadiumTest, StatesZeroToTwoLoopTheArenaAndTheOthersPlayOnceAndHold)
{
    LoadSample();
    MODEL_INSTANCE* arena = Stadium_GetState()->arena;
    const float end = Model_GetEndTime(arena);
    ASSERT_GT(end, 0.0f);
    const struct {
        int32_t state;
        bool loops;
    } cases[] = {{0, true}, {2, true}, {3, false}, {10, false}};
    for (const auto& c : cases) {
        Stadium_SetBoardState(c.state);
        // Five steps of 0.3 add up to 1.5 lengths: a looping state ends at half the length and the
        // others stop at the end. A change of state starts the time over; without that, state 2
        // would go on from the 0.5 that state 0 left and wrap round to 0.
        for (int32_t i = 0; i < 5; ++i) Stadium_Update(end * 0.3f);
        const float expected = c.loops ? std::fmod(end * 1.5f, end) : end;
        EXPECT_NEAR(Stadium_GetState()->arenaTime, expected, 1e-4f) << "state " << c.state;
        EXPECT_NEAR(arena->time, expected, 1e-4f) << "state " << c.state;
    }
    // State 10 is left over from the last case, and in game type 7 the request for 0 must not
    // replace it.
    GameSettings_GetRecord()->gameType = 7;
    Stadium_SetBoardState(0);
    EXPECT_EQ(Stadium_GetState()->boardState, 10) << "the special events keep their board state";
}

// The effects' update evaluates the arena at its time after the stadium has set it, so the
// stadium does not evaluate it first: each frame's nodes and bones are those of both evaluations.
TEST_F(StadiumTest, TheArenasNodesAtEachUpdateAreThoseOfAFullEvaluationAtItsTime)
{
    LoadSample();
    MODEL_INSTANCE* arena = Stadium_GetState()->arena;
    ASSERT_EQ(TexAnim_GetSet()->arena, arena);
    // Gathers each node's local matrix and the bone matrices of each skinned node into one flat
    // list, so that two evaluations can be compared float by float, with no tolerance.
    const auto snapshot = [arena] {
        std::vector<float> out;
        for (uint32_t i = 0; i < arena->nodeCount; ++i) {
            const SCENE_NODE& n = arena->nodes[i];
            out.insert(out.end(), &n.local.m[0][0], &n.local.m[0][0] + 16);
            const uint32_t bones = n.mesh != nullptr && n.boneMatrices != nullptr ? n.mesh->boneCount : 0;
            for (uint32_t b = 0; b < bones; ++b) out.insert(out.end(), &n.boneMatrices[b].m[0][0], &n.boneMatrices[b].m[0][0] + 16);
        }
        return out;
    };
    const float end = Model_GetEndTime(arena);
    ASSERT_GT(end, 0.0f);
    for (int32_t frame = 0; frame < 12; ++frame) {
        // Bones left scribbled show a frame whose arena was not evaluated after the update.
        for (uint32_t i = 0; i < arena->nodeCount; ++i) {
            SCENE_NODE& n = arena->nodes[i];
            const uint32_t bones = n.mesh != nullptr && n.boneMatrices != nullptr ? n.mesh->boneCount : 0;
            for (uint32_t b = 0; b < bones; ++b) n.boneMatrices[b].m[3][0] = 12345.0f;
        }
        // Frames 0 to 5 run in a looping state and 6 to 11 in one that plays once, so both ways of
        // advancing the time are covered.
        Stadium_SetBoardState(frame < 6 ? 0 : 3);
        Stadium_Update(end * 0.17f);
        const std::vector<float> skipped = snapshot();
        // The full evaluation: the arena at its time, then the effects' pass over it.
        Model_SetTime(arena, arena->time);
        // The node matrices go back to their base before the animation is applied, so nothing from
        // the stadium's own update can carry over into the result it is compared with.
        Model_ResetNodeMatrices(arena);
        Model_SetAnimTime(arena, arena->time);
        const TEXANIM_SET* set = TexAnim_GetSet();
        for (int32_t i = 0; i < set->count; ++i) {
            const TEXANIM_EFFECT& e = set->effects[i];
            // A shown effect is evaluated at its own shown time. One that is not shown is
            // evaluated at 0, channel by channel, and not skipped, because its channels still
            // write to the nodes.
            if (e.shown) {
                Model_SetAnimTime(e.animation, e.shownTime);
            } else {
                for (uint32_t c = 0; c < e.animation->channelCount; ++c) AnimChannel_Evaluate(&e.animation->channels[c], 0.0f);
            }
        }
        // The skins come last since bone matrices are worked out from the final node matrices.
        // This also overwrites the scribbled bones.
        Model_UpdateSkins(arena);
        EXPECT_EQ(snapshot(), skipped) << "frame " << frame;
    }
}

// The court-side objects play on with the frames, and a replay's reset request starts them over at
// the next update (not at once: the request comes between frames).
TEST_F(StadiumTest, TheCourtSideObjectsStartOverAtTheUpdateAfterAResetRequest)
{
    // Without a loaded stadium the request must not be remembered, or the next load would begin
    // with a reset nobody asked for.
    Stadium_RequestCourtSideReset();
    EXPECT_EQ(Stadium_GetState()->courtSideReset, 0) << "nothing is loaded to reset";
    LoadSample();
    ASSERT_NE(Stadium_GetState()->courtSide, nullptr);
    Stadium_Update(0.25f);
    Stadium_Update(0.25f);
    const float played = Stadium_GetState()->courtSideTime;
    Stadium_RequestCourtSideReset();
    // The request merely raises a flag and leaves the time alone. The next update uses the flag
    // up, starts from the beginning and clears it, so the update after that plays on normally.
    EXPECT_FLOAT_EQ(Stadium_GetState()->courtSideTime, played);
    Stadium_Update(0.1f);
    EXPECT_LT(Stadium_GetState()->courtSideTime, played) << "started over";
    EXPECT_EQ(Stadium_GetState()->courtSideReset, 0);
    Stadium_Update(0.1f);
    EXPECT_GT(Stadium_GetState()->courtSideTime, 0.0f) << "and plays on";
}

// The game switches the court-side objects off and on; they are shown again at every load, and
// while off their animation plays on so they come back in step.
TEST_F(StadiumTest, TheCourtSideObjectsSwitchOffAndOnAndPlayOnWhileOff)
{
    // The default after an unload is not shown, and a request without a stadium does not change
    // that.
    Stadium_ShowCourtSide(0);
    EXPECT_EQ(Stadium_IsCourtSideShown(), 0) << "nothing is loaded to show";
    LoadSample();
    EXPECT_EQ(Stadium_IsCourtSideShown(), 1) << "shown from the load on";
    Stadium_ShowCourtSide(0);
    EXPECT_EQ(Stadium_IsCourtSideShown(), 0);
    const float before = Stadium_GetState()->courtSideTime;
    // Both the update and the draw run while the objects are off, so neither of them may stop the
    // clock.
    Stadium_Update(0.25f);
    DrawView(false);
    EXPECT_GT(Stadium_GetState()->courtSideTime, before) << "the hidden objects play on";
    Stadium_ShowCourtSide(1);
    EXPECT_EQ(Stadium_IsCourtSideShown(), 1);
    // They are switched off again before the second load, so the final check can pass only if the
    // load itself turns them on.
    Stadium_ShowCourtSide(0);
    LoadSample();
    EXPECT_EQ(Stadium_IsCourtSideShown(), 1) << "a new load shows them again";
}

TEST_F(StadiumTest, TheUpperDeckHidesFromAnEyeBeyondItsBound)
{
    LoadSample();
    const struct {
        // The eye is set one unit to either side of the bound, and in the middle of the court, to
        // pin down where the deck disappears.
        float eyeZ;
        bool shown;
    } cases[] = {{0.0f, true}, {STADIUM_WRITER_UPPER_DECK_MAX_Z - 1.0f, true}, {STADIUM_WRITER_UPPER_DECK_MAX_Z + 1.0f, false}};
    for (const auto& c : cases) {
        CAMERA_VIEW view;
        View_InitPerspective(&view, nullptr);
        const VECTOR4 eye{0.0f, 500.0f, c.eyeZ, 1.0f}, target{0.0f, 0.0f, 0.0f, 1.0f};
        View_LookAt(&view, &eye, &target);
        // The deck is judged by the current view's eye, so the view has to be applied before the
        // draw.
        View_Apply(&view);
        DrawView(false);
        EXPECT_EQ(Shown(u"UPPER_DECK"), c.shown) << "eye at z " << c.eyeZ;
    }
}

TEST_F(StadiumTest, TheGameTypeSwitchesTheCourtsideBoardsAndArena611HidesItsDunkProps)
{
    const struct {
        int32_t type, subType, arenaId;
        uint32_t mask;
        // Types 4, 7 and 8 switch the material off with mask 0, type 0 leaves every layer on.
        // Arena 611 hides the ramp in type 0 but keeps it in type 7 with subtype 4, the dunk
        // contest, where it is needed.
        bool dunkProps;
    } cases[] = {{0, 0, 0, 0xFFFFFFFFu, true}, {4, 0, 0, 0u, true}, {8, 0, 0, 0u, true},
                 {0, 0, 611, 0xFFFFFFFFu, false}, {7, 4, 611, 0u, true}};
    for (const auto& c : cases) {
        ARENA_RECORD arena{};
        arena.arenaId = static_cast<uint16_t>(c.arenaId);
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->subType = c.subType;
        // The arena record and the game type must be set before the load, because the material's
        // mask is already checked before the first draw.
        GameSettings_GetRecord()->arena = &arena;
        LoadSample();
        MATERIAL* m = Scene_FindEntryById(Stadium_GetState()->arena, STADIUM_TYPE_SWITCHED_MATERIAL);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Material_GetLayerMask(m), c.mask) << "type " << c.type;
        DrawView(false);
        EXPECT_EQ(Shown(u"DUNK_RAMP"), c.dunkProps) << "type " << c.type << " arena " << c.arenaId;
        // The record's arena pointer leads to a local of this loop pass, so the stadium is
        // unloaded and the pointer cleared before that local goes.
        stadium.reset();
        GameSettings_GetRecord()->arena = nullptr;
    }
}

TEST_F(StadiumTest, ChampionshipBannersShowOnlyInStateNineAfterTheFinalHornOfADecidingGame)
{
    LoadSample();
    GAME_STATE* game = Game_GetState();
    ASSERT_NE(game, nullptr);
    // The game state and the teams are global. They are saved here and put back at the end, also
    // because the settings would otherwise point at this test's local teams.
    const int32_t over = game->gameOver;
    TEAM_RECORD* const settingsTeams[2] = {GameSettings_GetHomeTeam(), GameSettings_GetAwayTeam()};
    TEAM_RECORD home{}, away{};
    home.leagueIndex = 1;
    away.leagueIndex = 2;
    GameSettings_SetHomeTeam(&home);
    GameSettings_SetAwayTeam(&away);
    PLAYOFF_STAGE stage;
    const struct {
        // The banners need all three: state 9, the game over and pressure 2. Each of the next
        // three rows lacks one of them. The fifth repeats the first to show that the banners come
        // back after being hidden.
        int32_t state, over, pressure, shown;
    } cases[] = {{9, 1, 2, 1}, {8, 1, 2, 0}, {9, 0, 2, 0}, {9, 1, 1, 0}, {9, 1, 2, 1}, {0, 1, 2, 0}};
    for (const auto& c : cases) {
        Stadium_SetBoardState(c.state);
        game->gameOver = c.over;
        // Pressure 1 and 2 set the same stage and differ in the away side's wins: with 3 this game
        // can decide the series, with 2 it cannot.
        stage.Set(c.pressure >= 1 ? 3 : -1);
        // No points on the board: the away side counts as ahead, and its fourth win takes the title.
        stage.Series(home.leagueIndex, away.leagueIndex, 0, c.pressure == 2 ? 3 : 2);
        DrawView(false);
        EXPECT_EQ(Stadium_GetState()->championshipShown, c.shown) << c.state << " " << c.over << " " << c.pressure;
        // The sample has no championship textures: every banner keeps its own.
        for (int32_t i = 0; i < STADIUM_BANNERS; ++i) {
            MATERIAL* banner = Stadium_GetState()->banners[i];
            ASSERT_NE(banner, nullptr);
            // The slot is compared with the texture noted at load, so a failed look-up must not
            // have cleared or replaced it.
            EXPECT_EQ(MaterialSlot_GetTexture(Material_FindTextureSlot(banner, STADIUM_BANNER_SLOT)),
                      Stadium_GetState()->bannerDefaults[i]);
        }
    }
    EXPECT_EQ(Stadium_GetState()->championshipLookedUp, 1) << "looked up once, on first use";
    game->gameOver = over;
    GameSettings_SetHomeTeam(settingsTeams[0]);
    GameSettings_SetAwayTeam(settingsTeams[1]);
}

TEST_F(StadiumTest, TheFrameRecordHoldsStateAndTimesAndReplaysBlendOnlyCloseRecords)
{
    LoadSample();
    REPLAY_RECORDING recording;
    Stadium_SetBoardState(5);
    Stadium_Update(0.25f);
    std::vector<REPLAY_RECORD*> records = recording.Records(STADIUM_REPLAY_STREAM);
    ASSERT_EQ(records.size(), 1u);
    const uint32_t size = ReplayRecord_GetPayloadSize(records[0]);
    // The sum is 60 bytes: 12 for the state at offset 0, the arena's time at 4 and the court-side
    // time at 8, then 4 for an empty texture-animation part and 44 for the lights.
    EXPECT_EQ(size, 12u + 4u + 44u) << "no texture animations, the 44-byte light record";
    const auto* payload = static_cast<const uint8_t*>(ReplayRecord_GetPayload(records[0]));
    int32_t state;
    float arenaTime;
    std::memcpy(&state, payload, 4);
    std::memcpy(&arenaTime, payload + 4, 4);
    EXPECT_EQ(state, 5);
    EXPECT_FLOAT_EQ(arenaTime, 0.25f);
    EXPECT_EQ(Stadium_CheckReplayRecord(payload, size), 1);

    // Playback: records a small step apart blend, a jump (a wrap or a state change) shows the later.
    auto record = [](int32_t s, float t, float c) {
        std::vector<uint8_t> r(60, 0);
        std::memcpy(r.data(), &s, 4);
        std::memcpy(r.data() + 4, &t, 4);
        std::memcpy(r.data() + 8, &c, 4);
        return r;
    };
    const struct {
        float a, b, blend, shown;
    } cases[] = {{1.0f, 1.05f, 0.5f, 1.025f}, {1.0f, 1.1f, 1.0f, 1.1f}, {1.9f, 0.02f, 0.5f, 0.02f}, {0.5f, 1.5f, 0.1f, 1.5f}};
    // A step of 0.05 blends, so halfway gives 1.025. From 1.9 to 0.02 the time has wrapped, and a
    // blend would show 0.96, a moment that was never recorded, so 0.02 is shown. The jump from 0.5
    // to 1.5 shows 1.5 even at blend 0.1.
    for (const auto& c : cases) {
        // The two records carry different states, 7 and 8, so the check on the state can tell
        // which of them was used.
        const std::vector<uint8_t> a = record(7, c.a, c.a), b = record(8, c.b, c.b);
        Stadium_PlayReplayFrame(a.data(), b.data(), c.blend);
        EXPECT_NEAR(Stadium_GetState()->arena->time, c.shown, 1e-5f) << c.a << " to " << c.b;
        EXPECT_NEAR(Stadium_GetState()->courtSide->time, c.shown, 1e-5f);
        EXPECT_EQ(Stadium_GetState()->replayedBoardState, 7) << "the earlier record's state";
    }
    // The replayed draw shows the replayed state's board, the live one stays.
    Stadium_DrawReplayModule();
    EXPECT_EQ(ShownBoards(u"ANIM_"), std::vector<int32_t>{7});
    // The live state set at the start must survive the playback, so the replayed one is kept in a
    // field of its own.
    EXPECT_EQ(Stadium_GetState()->boardState, 5);
}

// A record whose texture-animation part does not hold one entry for each effect of the loaded
// arena (the sample has none) is refused.
TEST_F(StadiumTest, AStoredRecordIsCheckedAgainstTheLoadedEffects)
{
    // The buffer is as long as the largest size in the table, 84, so no case describes more bytes
    // than there are.
    std::vector<uint8_t> r(60 + 24, 0);
    const struct {
        uint32_t size;
        int32_t ok;
    } cases[] = {{60, 1}, {72, 0}, {84, 0}, {59, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Stadium_CheckReplayRecord(r.data(), c.size), c.ok) << c.size << " bytes";
    EXPECT_EQ(Stadium_CheckReplayRecord(nullptr, 60), 0);
}

// When the stream's tag is taken the game keeps its arena; only the recording goes.
TEST_F(StadiumTest, WithoutItsReplayLinkTheStadiumStillLoadsAndDrawsButRecordsNothing)
{
    REPLAY_STREAM other{};
    // Registered before the load, this stream holds the tag, so the stadium's own stream cannot be
    // linked.
    other.id = STADIUM_REPLAY_STREAM;
    ASSERT_EQ(ReplayStream_Register(&other, 0), 1);
    LoadSample();
    EXPECT_EQ(Stadium_GetState()->streamLinked, 0);
    REPLAY_RECORDING recording;
    Stadium_Update(0.1f);
    EXPECT_TRUE(recording.Records(STADIUM_REPLAY_STREAM).empty());
    Stadium_SetBoardState(2);
    DrawView(false);
    EXPECT_EQ(ShownBoards(u"ANIM_"), std::vector<int32_t>{2});
    // The stadium is unloaded while the other stream is still registered, to show that the unload
    // does not remove a stream by tag alone. That stream is a local and must be unregistered
    // before the test returns.
    stadium.reset();
    EXPECT_EQ(ReplayStream_Find(STADIUM_REPLAY_STREAM), &other) << "the unload leaves the other stream alone";
    ReplayStream_Unregister(&other);
}

TEST_F(StadiumTest, UnloadClearsTheRecordAndEveryQueryAnswersNothing)
{
    LoadSample();
    Stadium_Unload();
    // The comparison covers the whole record, so a field added to STADIUM_STATE has to be cleared
    // by the unload too.
    const STADIUM_STATE zero{};
    EXPECT_EQ(std::memcmp(Stadium_GetState(), &zero, sizeof zero), 0);
    VECTOR4 p{};
    int32_t f = 0;
    EXPECT_EQ(Stadium_IsLoaded(), 0);
    EXPECT_EQ(Stadium_GetHomeBenchSeatCount(), 0);
    EXPECT_EQ(Stadium_GetHomeBenchSeat(0), nullptr);
    EXPECT_EQ(Stadium_GetStationSpot8(0, &p, &f), 0);
    EXPECT_EQ(Stadium_GetScoreCubePosition(), nullptr);
    EXPECT_EQ(Stadium_GetFloorExtentPoint(), nullptr);
    EXPECT_EQ(Stadium_GetFlightCount(), 0);
    EXPECT_EQ(Stadium_PlayFlight(0), 0);
    // Unlike the other queries, the height has a fallback of 1350 when there is no reference node
    // to read it from.
    EXPECT_FLOAT_EQ(Stadium_GetCrowdReferenceHeight(), 1350.0f);
    // With nothing loaded, an update and a draw must leave the record as it was, down to the last
    // byte.
    Stadium_Update(1.0f);
    Stadium_DrawModule();
    EXPECT_EQ(std::memcmp(Stadium_GetState(), &zero, sizeof zero), 0) << "nothing runs while not loaded";
}

// ---- Locators ----

TEST_F(StadiumTest, TheSampleArenaPlacesEveryLocatorWithItsFacing)
{
    LoadSample();
    EXPECT_EQ(Stadium_GetHomeBenchSeatCount(), 14);
    EXPECT_EQ(Stadium_GetAwayBenchSeatCount(), 14);
    // The writer's own list is the source of the expected values, so a locator added to the sample
    // is checked here without further work.
    for (const STADIUM_LOCATOR_DESC& l : StadiumWriter_SampleLocators()) {
        EXPECT_FLOAT_EQ(Stadium_GetState()->locatorPositions[l.entry].z, l.z) << "entry " << l.entry;
        EXPECT_EQ(Stadium_GetState()->locatorFacings[l.entry], l.facing) << "entry " << l.entry;
    }
    const VECTOR4* seat = Stadium_GetAwayBenchSeat(3);
    ASSERT_NE(seat, nullptr);
    EXPECT_FLOAT_EQ(seat->x, 960.0f);
    EXPECT_EQ(seat->w, 1.0f);
    EXPECT_EQ(Stadium_GetHomeBenchSeatFacing(0), -16384);
    // The station getters share one signature, which lets a single loop check them all against
    // their first entry and their count.
    typedef int32_t (*SPOT_FN)(int32_t, VECTOR4*, int32_t*);
    const struct {
        SPOT_FN spot;
        int32_t entry, count;
    } groups[] = {{Stadium_GetStationSpot4, STADIUM_STATION4, 2}, {Stadium_GetStationSpot5, STADIUM_STATION5, 2},
                  {Stadium_GetStationSpot6, STADIUM_STATION6, 6}, {Stadium_GetStationSpot7, STADIUM_STATION7, 1},
                  {Stadium_GetStationSpot8, STADIUM_STATION8, 20}, {Stadium_GetStationSpot9, STADIUM_STATION9, 2},
                  {Stadium_GetStationSpot11, STADIUM_STATION11, 2}};
    for (const auto& g : groups) {
        for (int32_t i = 0; i < g.count; ++i) {
            VECTOR4 p{};
            // The facing starts at -1 and the position at zero, so a getter that answers 1 without
            // writing them is caught when they are compared with the loaded values.
            int32_t f = -1;
            ASSERT_EQ(g.spot(i, &p, &f), 1) << "entry " << g.entry + i;
            EXPECT_FLOAT_EQ(p.x, Stadium_GetState()->locatorPositions[g.entry + i].x);
            EXPECT_EQ(p.w, 1.0f);
            EXPECT_EQ(f, Stadium_GetState()->locatorFacings[g.entry + i]);
        }
        VECTOR4 p{};
        int32_t f = 0;
        // The first index past a group must fail. Entries of all groups share one array, so
        // without this limit a getter could hand out a spot of another group.
        EXPECT_EQ(g.spot(g.count, &p, &f), 0) << "past group " << g.entry;
        EXPECT_EQ(g.spot(-1, &p, &f), 0);
    }
    VECTOR4 p{};
    for (int32_t i = 0; i < Stadium_GetPracticeSpotCount(); ++i) EXPECT_EQ(Stadium_GetPracticeSpot(i, &p), 1);
    for (int32_t i = 0; i < Stadium_GetSidePracticeSpotCount(); ++i) {
        EXPECT_EQ(Stadium_GetHomePracticeSpot(i, &p), 1);
        EXPECT_EQ(Stadium_GetAwayPracticeSpot(i, &p), 1);
        // The point holds the away spot at this moment, since the away query wrote it last.
        EXPECT_FLOAT_EQ(p.z, 700.0f);
    }
    EXPECT_EQ(Stadium_GetPracticeSpot(5, &p), 0);
    ASSERT_NE(Stadium_GetScoreCubePosition(), nullptr);
    ASSERT_NE(Stadium_GetFloorExtentPoint(), nullptr);
    EXPECT_FLOAT_EQ(Stadium_GetFloorExtentPoint()->x, STADIUM_WRITER_FLOOR_EXTENT_X);
    EXPECT_FLOAT_EQ(Stadium_GetFloorExtentPoint()->z, STADIUM_WRITER_FLOOR_EXTENT_Z);
    EXPECT_FLOAT_EQ(Stadium_GetCrowdReferenceHeight(), STADIUM_WRITER_CROWD_HEIGHT);
}

TEST_F(StadiumTest, TheSeatCountStopsAtTheFirstMissingSeatAndSeatsFallBackToTheArena)
{
    std::vector<STADIUM_LOCATOR_DESC> spots;
    // Entry 10 is left out, so the count stops at 10 (indices 0 to 9) although the seats at 11, 12
    // and 13 are loaded. Seat 12 can still be asked for by index: the count does not limit the
    // look-up.
    for (int32_t i = 0; i < 14; ++i)
        if (i != 10) spots.push_back({STADIUM_HOME_SEATS + i, 900.0f, 0.0f, -100.0f * static_cast<float>(i), 0});
    stadium.reset();
    stadium.reset(new TEST_STADIUM);
    stadium->LoadLocators(spots);
    EXPECT_EQ(Stadium_GetHomeBenchSeatCount(), 10) << "seat 11 is missing, 12 to 14 are there";
    EXPECT_NE(Stadium_GetHomeBenchSeat(12), nullptr);
    EXPECT_EQ(Stadium_GetHomeBenchSeat(10), nullptr);
    EXPECT_EQ(Stadium_GetAwayBenchSeatCount(), 0);

    // Seats the court-side scene lacks come from the arena scene; stations never do.
    SCENE_DESC arena = StadiumWriter_CourtSideScene({{STADIUM_HOME_SEATS + 10, 777.0f, 0.0f, -1000.0f, 5},
                                                     {STADIUM_STATION7, 1.0f, 0.0f, 1.0f, 0}});
    stadium.reset();
    stadium.reset(new TEST_STADIUM);
    stadium->scenes.arena = stadium->Bind(arena);
    stadium->scenes.courtSide = stadium->Bind(StadiumWriter_CourtSideScene(spots));
    Stadium_LoadScenes(&stadium->scenes);
    // The arena's seat closes the gap, so the count now runs through to 14.
    EXPECT_EQ(Stadium_GetHomeBenchSeatCount(), 14);
    ASSERT_NE(Stadium_GetHomeBenchSeat(10), nullptr);
    EXPECT_FLOAT_EQ(Stadium_GetHomeBenchSeat(10)->x, 777.0f);
    EXPECT_EQ(Stadium_GetHomeBenchSeatFacing(10), 5);
    VECTOR4 p{};
    int32_t f = 0;
    // The station stands in the arena scene and not in the court-side one, so it is not found.
    EXPECT_EQ(Stadium_GetStationSpot7(0, &p, &f), 0);
}

TEST_F(StadiumTest, CameraTargetsPositionsAndTheCrowdHeightAnswerWithinTheirSets)
{
    LoadSample();
    // The point starts at ones, so that the zeros after the failed query prove it was cleared.
    // Stadium_GetSceneAnchor behaves differently and leaves its output alone on failure.
    VECTOR4 p{1, 1, 1, 1};
    EXPECT_EQ(Stadium_GetCameraTarget(3, &p), 1);
    EXPECT_FLOAT_EQ(p.y, 300.0f);
    EXPECT_EQ(Stadium_GetCameraTarget(4, &p), 0) << "past the set's count";
    EXPECT_EQ(std::vector<float>({p.x, p.y, p.z, p.w}), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(Stadium_GetCameraTarget(-1, &p), 0);
    EXPECT_EQ(Stadium_GetCameraPosition(Hash_Wide(u"PRESSBOX"), &p), 1);
    EXPECT_FLOAT_EQ(p.x, -1250.0f);
    EXPECT_FLOAT_EQ(p.y, 850.0f);
    EXPECT_EQ(Stadium_GetCameraPosition(Hash_Wide(u"NOWHERE"), &p), 0);

    stadium.reset();
    stadium.reset(new TEST_STADIUM);
    // An empty list still loads a stadium, but one with no camera targets and no crowd reference,
    // so the height falls back to 1350.
    stadium->LoadLocators({});
    EXPECT_FLOAT_EQ(Stadium_GetCrowdReferenceHeight(), 1350.0f) << "no crowd reference node";
    EXPECT_EQ(Stadium_GetCameraTarget(0, &p), 0);
}

// The arena's exit paths: the sample arena gives each side six points, from its bench off behind
// its baseline. A side's path ends at its first missing point, points past six are never read, and
// the count is what both sides have: an arena without them has none and every point query fails.
TEST_F(StadiumTest, EachSideWalksOffAlongTheArenasExitPathOfAtMostSixPoints)
{
    LoadSample();
    ASSERT_EQ(Arena_ExitPointCount(), STADIUM_EXIT_POINTS);
    VECTOR4 home{}, away{};
    ASSERT_EQ(Arena_GetHomeExitPoint(0, &home), 1);
    ASSERT_EQ(Arena_GetAwayExitPoint(STADIUM_EXIT_POINTS - 1, &away), 1);
    EXPECT_FLOAT_EQ(home.x, STADIUM_WRITER_EXIT_X);
    EXPECT_LT(home.z, 0.0f) << "the home bench's end";
    EXPECT_GT(away.z, STADIUM_WRITER_FLOOR_EXTENT_Z) << "the last point lies off the floor";
    EXPECT_EQ(Arena_GetHomeExitPoint(STADIUM_EXIT_POINTS, &home), 0);
    EXPECT_EQ(Arena_GetAwayExitPoint(-1, &away), 0);

    // Takes the sample arena, drops its exit points and adds a chosen number for each side,
    // numbered from 0. Working on the scene description before it is bound lets the normal loading
    // code find them.
    const auto withPoints = [](int32_t homeCount, int32_t awayCount) {
        SCENE_DESC arena = StadiumWriter_ArenaScene();
        std::vector<SCENE_NODE_DESC> kept;
        // Searching backwards from position 0 can match at the start only, so this tests whether
        // the name begins with EXITPATH_.
        for (const SCENE_NODE_DESC& n : arena.nodes)
            if (n.name.rfind(u"EXITPATH_", 0) != 0) kept.push_back(n);
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t n = 0; n < (side == 0 ? homeCount : awayCount); ++n) {
                SCENE_NODE_DESC p;
                const std::string name = std::string(side == 0 ? "EXITPATH_HOME_" : "EXITPATH_AWAY_") + std::to_string(n);
                p.name = std::u16string(name.begin(), name.end());
                p.local.m[3][0] = 100.0f * static_cast<float>(n);
                p.local.m[3][2] = 200.0f;
                kept.push_back(p);
            }
        arena.nodes = kept;
        return arena;
    };
    const struct {
        // The count is the smaller side's, capped at six: 8 and 8 give 6, 6 and 3 give 3, 2 and 7
        // give 2.
        int32_t home, away, count;
    } cases[] = {{0, 0, 0}, {8, 8, STADIUM_EXIT_POINTS}, {6, 3, 3}, {2, 7, 2}};
    for (const auto& c : cases) {
        stadium.reset();
        stadium.reset(new TEST_STADIUM);
        stadium->scenes.arena = stadium->Bind(withPoints(c.home, c.away));
        ASSERT_NE(stadium->scenes.arena, nullptr);
        Stadium_LoadScenes(&stadium->scenes);
        EXPECT_EQ(Arena_ExitPointCount(), c.count) << c.home << " " << c.away;
        // The shared count limits both sides. With 6 and 3 the home point 3 is refused although
        // the arena has a node for it.
        EXPECT_EQ(Arena_GetHomeExitPoint(c.count, &home), 0) << c.home << " " << c.away;
        EXPECT_EQ(Arena_GetHomeExitPoint(0, &home), c.count > 0 ? 1 : 0) << c.home << " " << c.away;
    }
    stadium.reset();
    EXPECT_EQ(Arena_ExitPointCount(), 0) << "gone with the stadium";
}

// The mascot's zone points: the sample arena places all five off the court; an arena missing any
// one of them has none, so the mascot only performs at his station.
TEST_F(StadiumTest, TheZonePointsComeAllFiveFromTheArenaOrNotAtAll)
{
    LoadSample();
    VECTOR4 p{};
    for (int32_t n = 0; n < STADIUM_ZONE_POINTS; ++n) {
        ASSERT_EQ(Stadium_GetZonePoint(n, &p), 1) << n;
        EXPECT_EQ(p.y, 0.0f);
        // Being outside the floor along one axis is enough, so a point beside the sideline may
        // have any z and one behind the baseline any x.
        EXPECT_TRUE(std::fabs(p.x) > 762.0f || std::fabs(p.z) > 1432.56f) << "point " << n << " lies off the floor";
    }
    EXPECT_EQ(Stadium_GetZonePoint(STADIUM_ZONE_POINTS, &p), 0);
    EXPECT_EQ(Stadium_GetZonePoint(-1, &p), 0);
    SCENE_DESC arena = StadiumWriter_ArenaScene();
    std::vector<SCENE_NODE_DESC> kept;
    // Just the fourth point is taken out. The query further down asks for point 0, whose node is
    // still there, so it fails only because the set is incomplete.
    for (const SCENE_NODE_DESC& n : arena.nodes)
        if (n.name != u"ZONE_3") kept.push_back(n);
    arena.nodes = kept;
    stadium.reset();
    stadium.reset(new TEST_STADIUM);
    stadium->scenes.arena = stadium->Bind(arena);
    ASSERT_NE(stadium->scenes.arena, nullptr);
    Stadium_LoadScenes(&stadium->scenes);
    EXPECT_EQ(Stadium_GetZonePoint(0, &p), 0) << "one missing: none";
    stadium.reset();
    EXPECT_EQ(Stadium_GetZonePoint(0, &p), 0) << "gone with the stadium";
}

// The cameras' named points: an arena that places the dunk zone and one scene anchor answers
// them where its nodes stand, and nothing for the anchor it lacks.
TEST_F(StadiumTest, TheDunkZoneAndTheSceneAnchorsComeFromTheArenasNamedNodes)
{
    // The sevens make it visible whether a query wrote to the point.
    VECTOR4 p{7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(Stadium_GetDunkZonePoint(&p), 0) << "nothing loaded";
    SCENE_DESC arena = StadiumWriter_ArenaScene();
    SCENE_NODE_DESC* zone = StadiumScenes_FindNode(&arena, u"DUNK_ZONE");
    ASSERT_NE(zone, nullptr) << "the sample arena marks its dunk zone";
    // The nodes are moved and added in the description, before Bind turns it into the scene that
    // is loaded.
    zone->local.m[3][0] = 120.0f, zone->local.m[3][1] = 30.0f, zone->local.m[3][2] = -900.0f;
    SCENE_NODE_DESC anchor;
    anchor.name = u"SCENE_ANCHOR_1";
    anchor.local.m[3][2] = 1500.0f;
    arena.nodes.push_back(anchor);
    stadium.reset(new TEST_STADIUM);
    stadium->scenes.arena = stadium->Bind(arena);
    ASSERT_NE(stadium->scenes.arena, nullptr);
    Stadium_LoadScenes(&stadium->scenes);
    ASSERT_EQ(Stadium_GetDunkZonePoint(&p), 1);
    EXPECT_EQ(p.x, 120.0f);
    EXPECT_EQ(p.y, 30.0f);
    EXPECT_EQ(p.z, -900.0f);
    EXPECT_EQ(p.w, 1.0f);
    p = VECTOR4{7.0f, 7.0f, 7.0f, 7.0f};
    // Anchor 0 is missing while anchor 1 is present. Unlike the zone points, each anchor stands
    // for itself, so the gap does not affect the next one.
    EXPECT_EQ(Stadium_GetSceneAnchor(0, &p), 0);
    EXPECT_EQ(p.x, 7.0f) << "left untouched";
    ASSERT_EQ(Stadium_GetSceneAnchor(1, &p), 1);
    EXPECT_EQ(p.z, 1500.0f);
    EXPECT_EQ(Stadium_GetSceneAnchor(2, &p), 0);
    EXPECT_EQ(Stadium_GetSceneAnchor(-1, &p), 0);
    stadium.reset();
    EXPECT_EQ(Stadium_GetSceneAnchor(1, &p), 0) << "gone with the stadium";
}

TEST_F(StadiumTest, AtMostSixFlightsPlayByTheLowByteOfTheIndex)
{
    stadium.reset();
    stadium.reset(new TEST_STADIUM);
    // The scene holds eight flights, two more than the stadium will use, so the limit of six is
    // put to the test.
    stadium->scenes.flights = stadium->Bind(StadiumWriter_FlightScene(8, 10.0f));
    Stadium_LoadScenes(&stadium->scenes);
    EXPECT_NE(stadium->scenes.flights->flags & MODEL_LOOP, 0u) << "the set loops";
    EXPECT_EQ(Stadium_GetFlightCount(), 6);
    const struct {
        int32_t index, result, flight;
    } cases[] = {{6, 0, -1}, {0x102, 1, 2}, {5, 1, 5}, {0x106, 0, -1}, {-1, 0, -1}};
    for (const auto& c : cases) {
        // Stopping first means that the playing flag afterwards reflects this request alone, not a
        // flight left running by the case before.
        Stadium_StopFlight();
        EXPECT_EQ(Stadium_PlayFlight(c.index), c.result) << c.index;
        EXPECT_EQ(Stadium_IsFlightPlaying(), c.result);
        if (c.flight >= 0) {
            EXPECT_EQ(Stadium_GetState()->flightIndex, c.flight);
        }
    }
    // The set's time runs only while a flight plays, and a stop keeps it where it was.
    ASSERT_EQ(Stadium_PlayFlight(1), 1);
    Stadium_Update(0.5f);
    // No update ran during the cases above, so the time starts from 0 and one step brings it to
    // 0.5. The second step comes after the stop and must not add to it.
    EXPECT_FLOAT_EQ(stadium->scenes.flights->time, 0.5f);
    Stadium_StopFlight();
    Stadium_Update(0.5f);
    EXPECT_FLOAT_EQ(stadium->scenes.flights->time, 0.5f);
    EXPECT_EQ(Stadium_IsFlightPlaying(), 0);
    // The view takes the flight's camera.
    CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    // The flight has been stopped by now, yet the view still comes from camera 1: the stop keeps
    // the chosen flight as well as its time.
    Stadium_GetFlightView(&view);
    VECTOR4 eye;
    View_GetEye(&view, &eye);
    EXPECT_FLOAT_EQ(eye.x, stadium->scenes.flights->cameras[1].matrix.m[3][0]);
    EXPECT_FLOAT_EQ(eye.z, -2200.0f);
    // Twenty tries make it likely that an index drawn from all eight flights, instead of the six
    // in use, would be noticed.
    for (int32_t i = 0; i < 20; ++i) {
        ASSERT_EQ(Stadium_PlayRandomFlight(), 1);
        EXPECT_LT(Stadium_GetState()->flightIndex, 6);
    }
}

}  // namespace
