// The program's path: an exhibition of the sample folder's archives on the software device. The
// game's start sets the close crowd up from the crowd archive (its placement, two state machines,
// clips and actor models), the game's update poses the crowd actors every frame and walks them one
// state at a time toward the cheering kind the situation asks for, and the scene draw draws the
// actors' rows. In a practice game the crowd still animates but its renderer is neither updated
// nor drawn.
#include <gtest/gtest.h>

#include "common/code/shell/gamequeries.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "common/code/arena/crowdanim.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "basketball/code/playermarkers.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/camera.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/device.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/playerindicators.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/headless_step.h"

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


class CrowdInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        HeadlessStep_Set(1.0f / 60.0f);  // the game's step
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            Lib_Update();
            Game_MenuUpdate(nullptr);
        }
    }
    static std::vector<float> Matrices(int32_t k)
    {
        const CROWD_MEMBER* a = CrowdAnim_GetActor(0, k);
        const MATRIX4* m = CrowdAnim_GetActorMatrices(k);
        const uint32_t bones = a->skeleton != nullptr ? Skeleton_GetBoneCount(a->skeleton) : 0;
        std::vector<float> out(16 * bones);
        if (m != nullptr && bones > 0) std::memcpy(out.data(), m, out.size() * sizeof(float));
        return out;
    }
    int32_t DrawFrame()
    {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        Game_DrawScene();
        const FRAME_SLOT* recorded = Gfx_GetCommandLists();
        const int32_t frame = recorded != nullptr ? recorded->frame : -1;
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        return frame;
    }
    // Actors whose model had a part drawn in the frame.
    static int32_t ActorsDrawn(int32_t frame)
    {
        const CROWD_RENDERER* r = CrowdScene_GetRenderer();
        int32_t n = 0;
        for (int32_t k = 0; k < r->kindCount; ++k) {
            bool drawn = false;
            for (const SCENE_NODE* node : r->kinds[k].nodes)
                drawn = drawn || (node != nullptr && node->mesh != nullptr && node->mesh->frameTag == frame);
            n += drawn ? 1 : 0;
        }
        return n;
    }

    // Slot 0 drives the first on-court player in live play; the side's control outlives a game,
    // so the test puts it back before the next one starts.
    COURT_ACTOR* GiveSlot0TheFirstPlayer()
    {
        COURT_ACTOR* user = Actor_GetOnCourtPlayers();
        EXPECT_NE(user, nullptr);
        if (user == nullptr || user->control == nullptr) return nullptr;
        wasControl = *user->control;
        wasSideFlags = TeamAI_GetControlRecord(0)->flags;
        user->control->controllerIndex = 0;
        user->control->stateBits |= CONTROL_FLAG_CONTROLLED;
        TeamAI_GetControlRecord(0)->flags |= 1u;
        Game_SetPhase(PHASE_LIVE);
        return user;
    }
    void RestoreControl(COURT_ACTOR* user)
    {
        *user->control = wasControl;
        TeamAI_GetControlRecord(0)->flags = wasSideFlags;
    }

    CONTROL_RECORD wasControl{};
    uint32_t wasSideFlags = 0;
    GfxDeviceConfig config;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(CrowdInAGame, TheCrowdAnimatesStepsTowardTheCheerAndItsRowsAreDrawn)
{
    SITUATION_FLAGS flags;
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_EQ(CrowdAnim_IsLoaded(), 1) << "the crowd archive's machines and placement";
    ASSERT_EQ(CrowdScene_GetActorCount(), 60);
    for (int32_t k : {0, 13, 59}) {
        ASSERT_NE(CrowdAnim_GetActor(0, k)->skeleton, nullptr) << "actor " << k << "'s model";
        ASSERT_NE(CrowdAnim_GetActorMatrices(k), nullptr);
    }
    EXPECT_GT(CrowdAnim_GetHomeFans(), CrowdAnim_GetAwayFans());
    // Frame to frame the actors' matrices change.
    const std::vector<float> first = Matrices(0), other = Matrices(13);
    Frames(6);
    EXPECT_NE(Matrices(0), first) << "actor 0 moved";
    EXPECT_NE(Matrices(13), other) << "actor 13 (machine 1) moved";
    // The situation turns exciting: actor 0 stands up to cheer through the clap and the stand.
    CROWD_MEMBER* a = CrowdAnim_GetActor(0, 0);
    a->state = 0;  // seated, at the start of its clip
    a->kind = 1;
    a->time = 0.0f;
    flags.Set(0x80);
    std::vector<int32_t> kinds = {a->kind};
    for (int32_t i = 0; i < 600 && kinds.back() != 3; ++i) {
        Frames(1);
        if (a->kind != kinds.back()) kinds.push_back(a->kind);
    }
    EXPECT_EQ(kinds.back(), 3) << "cheering";
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 4, 3})) << "one state step at a time";
    // The scene draw draws the actors' rows.
    const int32_t frame = DrawFrame();
    ASSERT_GT(frame, 0);
    EXPECT_GT(ActorsDrawn(frame), 0) << "the crowd's rows in this frame";
    EXPECT_EQ(CrowdScene_GetRenderer()->kinds[0].state, 3) << "the renderer's update took the actor's kind";
}

TEST_F(CrowdInAGame, APracticeGamesCrowdAnimatesButIsNeitherUpdatedNorDrawn)
{
    GameSettings_GetRecord()->gameType = 4;
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_EQ(CrowdAnim_IsLoaded(), 1);
    const std::vector<float> first = Matrices(0);
    Frames(6);
    EXPECT_NE(Matrices(0), first) << "the animation advances";
    const int32_t frame = DrawFrame();
    ASSERT_GT(frame, 0);
    EXPECT_EQ(ActorsDrawn(frame), 0) << "nothing of the crowd drawn";
    for (int32_t k = 0; k < CrowdScene_GetRenderer()->kindCount; ++k)
        EXPECT_EQ(CrowdScene_GetRenderer()->kinds[k].state, 0) << "the renderer is not updated";
    EXPECT_EQ(CrowdPedestrians_GetCount(), 0) << "nobody walks the aisles of a practice";
}

// A user's defender and the opponent he guards, placed on the floor as each case asks; the
// markers' own update and the game's scene draw on the running game.
TEST_F(CrowdInAGame, TheMatchupRingShowsPast152CentimetresAndTheChevronsCountTheDistance)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    for (int32_t side = 0; side < 2; ++side) {  // the sides' marker setting on, the second switch off
        CoachSettings_SetToggle1(side, 1);
        CoachSettings_SetToggle2(side, 0);
    }
    const PLAYERMARKERS_STATE* s = PlayerMarkers_GetState();
    ASSERT_NE(s->rings[0].model, nullptr) << "the game data's ring model";
    ASSERT_NE(s->chevron, nullptr) << "and its chevrons";
    EXPECT_FLOAT_EQ(s->rings[0].times[2], 0.5f) << "the appearing half of a one-second animation";
    EXPECT_FLOAT_EQ(s->rings[0].times[5], 1.0f);
    EXPECT_GT(s->rings[0].radius, 80.0f) << "the ring's mesh radius";
    COURT_ACTOR* defender = Actor_GetOnCourtPlayers();
    ASSERT_NE(defender, nullptr);
    COURT_ACTOR* opponent = nullptr;
    for (COURT_ACTOR* a = defender; a != nullptr && opponent == nullptr; a = Actor_NextInKindList(a))
        if (a->team != defender->team) opponent = a;
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(defender->control, nullptr);
    defender->control->controllerIndex = 0;
    Game_GetState()->offence = opponent->team;
    Defense_SetMatchup(defender, opponent);
    ASSERT_EQ(Defense_GetMatchup(defender), opponent);
    INPUT_SLOT& slot = InputSync_Get()->slots[0];
    const uint32_t wasActive = slot.active;
    slot.active = 0;
    Actor_SetPositionXZ(opponent, 0.0f, 0.0f);
    Actor_SetPositionXZ(defender, 160.0f, 0.0f);
    PlayerMarkers_Update(1.0f / 60.0f);
    EXPECT_EQ(s->markers[0][0].state, PLAYERMARKER_HIDDEN) << "a slot that is not active gets no marker";
    slot.active = 1;
    const struct {
        float x;
        int32_t state;
        const char* why;
    } steps[] = {
        {160.0f, PLAYERMARKER_APPEARING, "160 cm away: the ring starts appearing"},
        {160.0f, PLAYERMARKER_SHOWN, "after the appearing half it is shown"},
        {150.0f, PLAYERMARKER_DISAPPEARING, "inside 152.4 cm it plays its disappearing half"},
        {150.0f, PLAYERMARKER_HIDDEN, "and hides"},
    };
    for (const auto& c : steps) {
        Actor_SetPositionXZ(defender, c.x, 0.0f);
        for (int32_t i = 0; i < 40 && s->markers[0][0].state != c.state; ++i) PlayerMarkers_Update(1.0f / 60.0f);
        EXPECT_EQ(s->markers[0][0].state, c.state) << c.why;
    }
    EXPECT_EQ(s->markers[1][0].state, PLAYERMARKER_HIDDEN) << "the spot markers never appear";
    // Shown again, the scene draw draws the ring under the opponent and the chevrons at the defender.
    Actor_SetPositionXZ(defender, 400.0f, 0.0f);
    for (int32_t i = 0; i < 40 && s->markers[0][0].state != PLAYERMARKER_SHOWN; ++i) PlayerMarkers_Update(1.0f / 60.0f);
    const int32_t rings = s->ringsDrawn, chevrons = s->chevronsDrawn;
    ASSERT_GT(DrawFrame(), 0);
    EXPECT_EQ(s->ringsDrawn, rings + 1) << "the ring of slot 0";
    EXPECT_EQ(s->chevronsDrawn, chevrons + 1);
    // 400 cm: two chevrons (beyond 304.8, not beyond 457.2).
    int32_t shown = 0;
    for (uint32_t i = 0; i < s->chevron->nodeCount; ++i) shown += (s->chevron->nodes[i].flags & NODE_HIDDEN) ? 0 : 1;
    EXPECT_EQ(shown, 2);
    const struct {
        float d;
        int32_t level;
    } levels[] = {{150.0f, -1}, {152.4f, -1}, {160.0f, 2}, {304.8f, 2}, {400.0f, 1}, {457.3f, 0}};
    for (const auto& l : levels) EXPECT_EQ(PlayerMarker_ChevronLevel(l.d), l.level) << l.d << " cm";
    // On offence no marker starts; a shown one plays its disappearing half.
    Game_GetState()->offence = defender->team;
    PlayerMarkers_Update(1.0f / 60.0f);
    EXPECT_EQ(s->markers[0][0].state, PLAYERMARKER_DISAPPEARING);
    slot.active = wasActive;
}

// The floor markers of the game data: the control ring under the user's player in the scene
// draw, turning once per gameplay frame, and the pass line's two ends.
TEST_F(CrowdInAGame, TheUsersPlayerStandsOnTheControlRingThatTurnsWithTheGameplayFrames)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    const MARKER_STATE* m = Marker_GetState();
    ASSERT_NE(m->ring, nullptr) << "the game data's control ring";
    ASSERT_NE(m->line, nullptr);
    ASSERT_NE(m->arrowhead, nullptr);
    EXPECT_NE(m->texture, nullptr) << "the play paths' texture";
    EXPECT_NE(m->ring->flags & MODEL_LOOP, 0u) << "the ring's animation loops";
    float before = m->ring->time;
    Frames(1);
    const float step = m->ring->time - before;
    EXPECT_GT(step, 0.0f) << "a gameplay frame advances the ring";
    EXPECT_LE(step, 1.0f / 30.0f) << "by one frame's step";
    for (int32_t i = 0; i < 120; ++i) Frames(1);
    EXPECT_GE(m->ring->time, m->ring->startTime) << "looping keeps the time on the animation";
    EXPECT_LE(m->ring->time, m->ring->endTime);

    COURT_ACTOR* user = GiveSlot0TheFirstPlayer();
    ASSERT_NE(user, nullptr);
    const uint32_t rings = m->ringsDrawn;
    ASSERT_GT(DrawFrame(), 0);
    EXPECT_EQ(m->ringsDrawn, rings + 1) << "one ring, under the one user's player";
    VECTOR4 under;
    Indicator_GetPosition(user, &under);
    const MATRIX4& placed = m->ring->nodes[0].boneMatrices[0];
    EXPECT_FLOAT_EQ(placed.m[3][1], MARKER_RING_HEIGHT) << "on the floor";
    EXPECT_NEAR(placed.m[3][0], under.x, 0.01f);
    EXPECT_NEAR(placed.m[3][2], under.z, 0.01f);
    before = m->ring->time;
    const MATRIX4 turned = placed;
    Frames(1);
    ASSERT_GT(DrawFrame(), 0);
    EXPECT_NE(m->ring->time, before);
    EXPECT_NE(m->ring->nodes[0].boneMatrices[0].m[0][0], turned.m[0][0]) << "the ring has turned";

    // A line between coincident points: angle -0x4000, the arrowhead's both ends on the point.
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    const VECTOR4 p{50.0f, 0.0f, 70.0f, 1.0f};
    Marker_DrawPassLine(&p, &p);
    Gfx_EndFrame();
    Gfx_WaitForPusher();
    const MATRIX4* ends = m->arrowhead->nodes[0].boneMatrices;
    for (int32_t k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(ends[k].m[3][0], 50.0f);
        EXPECT_FLOAT_EQ(ends[k].m[3][1], MARKER_LINE_HEIGHT);
        EXPECT_FLOAT_EQ(ends[k].m[3][2], 70.0f);
    }
    // Turned by -90 degrees: the length axis (local x) runs along +z.
    EXPECT_NEAR(ends[0].m[0][2], 1.0f, 1e-5f);
    EXPECT_NEAR(ends[0].m[0][0], 0.0f, 1e-5f);

    // The side's control outlives the game: the next game starts from what it was.
    RestoreControl(user);
    // The game's end lets go of the models with the game data: a later frame draws no ring.
    Game_Unload();
    EXPECT_EQ(m->ring, nullptr);
    EXPECT_EQ(m->line, nullptr);
    EXPECT_EQ(m->arrowhead, nullptr);
    Marker_Advance(0.5f);
    Marker_DrawRing(&p, 0xFFFFFFFFu, 1.0f);
    EXPECT_EQ(m->ringsDrawn, 0u);
}

// The game's start finds the indicators' models and textures in the game data; the scene draw
// gives the user's player his arrow (or the border pointer when he is off screen) and the
// overlays his controller ring; the game's end lets them go.
TEST_F(CrowdInAGame, TheUsersPlayerCarriesHisIndicatorsInTheGamesDraw)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    const PLAYER_INDICATORS* s = PlayerIndicators_Get();
    ASSERT_EQ(s->active, 1);
    for (int32_t i = 0; i < INDICATOR_MODELS; ++i) EXPECT_NE(s->models[i], nullptr) << "model " << i;
    for (int32_t i = 0; i < INDICATOR_ICONS; ++i) EXPECT_NE(s->icons[i], nullptr) << "icon " << i;
    EXPECT_NE(s->pointerModel, nullptr);
    EXPECT_NE(s->pointerTexture, nullptr);

    COURT_ACTOR* user = GiveSlot0TheFirstPlayer();
    ASSERT_NE(user, nullptr);
    Frames(1);
    // The game's whole draw: its camera's view, the scene, then the overlays.
    auto draw = [] {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        Game_Draw();
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
    };
    // Where the camera first looks he is out of the picture: the border pointer, no ring.
    VECTOR4 under;
    Indicator_GetPosition(user, &under);
    PLAYER_INDICATORS before = *s;
    draw();
    EXPECT_EQ(s->arrowsAsked, before.arrowsAsked + 1) << "one arrow, over the one user's player";
    EXPECT_EQ(s->ringsAsked, before.ringsAsked + 1) << "his controller's ring";
    EXPECT_EQ(s->arrowsDrawn + s->pointersDrawn, before.arrowsDrawn + before.pointersDrawn + 1);
    // On the floor point the camera looks at: his arrow and his ring at controller 0's height.
    VECTOR4 eye, forward;
    View_GetCameraAxes(Camera_GetView(), &eye, &forward, nullptr, nullptr);
    ASSERT_LT(forward.y, 0.0f) << "the game camera looks down at the court";
    const float t = -eye.y / forward.y;
    for (int32_t joint : {static_cast<int32_t>(ACTOR_JOINT_FOOT_A), 4, static_cast<int32_t>(ACTOR_JOINT_HEAD)}) {
        MATRIX4& m = Actor_WriteJoints(user)[joint];
        m.m[3][0] = eye.x + t * forward.x;
        m.m[3][2] = eye.z + t * forward.z;
    }
    before = *s;
    draw();
    EXPECT_EQ(s->arrowsDrawn, before.arrowsDrawn + 1) << "on screen: the arrow, not the pointer";
    EXPECT_EQ(s->pointersDrawn, before.pointersDrawn);
    EXPECT_EQ(s->platesDrawn, before.platesDrawn + 1) << "his name plate over his head";
    EXPECT_NE(s->plateText[0], u'\0') << "his name, or his position and number";
    EXPECT_GE(s->plateWidth, 36);
    EXPECT_EQ(s->ringsDrawn, before.ringsDrawn + 1);
    EXPECT_FLOAT_EQ(s->lastRingHeight, PlayerIndicators_RingLift(0));
    EXPECT_EQ(s->lastRingColour, GameSettings_GetControllerColor(0) | 0xFF000000u);

    // What a person sees: about his feet the frame shows his ring in his controller's colour, not
    // only counters that say it was drawn (a ring placed twice over once stood far from him).
    {
        const HostGfxFrame* frame = HostGfx_GetFrame(Gfx_GetDevice()->device);
        ASSERT_NE(frame, nullptr);
        VECTOR4 feet;
        Indicator_GetPosition(user, &feet);
        const MATRIX4* vp = View_GetViewProjection(Camera_GetView());
        float c[4];
        for (int32_t k = 0; k < 4; ++k) c[k] = feet.x * vp->m[0][k] + feet.y * vp->m[1][k] + feet.z * vp->m[2][k] + vp->m[3][k];
        ASSERT_GT(c[3], 0.0f);
        const int32_t fx = static_cast<int32_t>((c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(frame->width));
        const int32_t fy = static_cast<int32_t>((1.0f - c[1] / c[3]) * 0.5f * static_cast<float>(frame->height));
        const uint32_t want = GameSettings_GetControllerColor(0) & 0xFFFFFFu;
        auto inColourAbout = [&](int32_t cx, int32_t cy) {
            int32_t n = 0;
            for (int32_t y = std::max(cy - 60, 0); y <= cy + 60 && y < static_cast<int32_t>(frame->height); ++y)
                for (int32_t x = std::max(cx - 80, 0); x <= cx + 80 && x < static_cast<int32_t>(frame->width); ++x) {
                    const uint32_t px = HostGfx_GetFramePixel(Gfx_GetDevice()->device, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                    int32_t d = 0;
                    for (int32_t shift : {0, 8, 16})
                        d += std::abs(static_cast<int32_t>((px >> shift) & 0xFFu) - static_cast<int32_t>((want >> shift) & 0xFFu));
                    if (d < 90) ++n;
                }
            return n;
        };
        EXPECT_GT(inColourAbout(fx, fy), 80) << "his ring about his feet, in his controller's colour";
        // Nowhere else: the corner of the frame away from him holds none of it.
        EXPECT_LT(inColourAbout(fx + 480, fy + 150), 20);
    }

    // Four controllers' rings on that one spot: four heights, so none flickers through another.
    VECTOR4 spot;
    Indicator_GetPosition(user, &spot);
    std::set<float> heights;
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(Camera_GetView());
    for (int32_t c = 0; c < 4; ++c) {
        PlayerIndicators_DrawControllerRing(&spot, c);
        heights.insert(s->models[INDICATOR_MODEL_BASE_RING]->nodes[0].boneMatrices[0].m[3][1]);
    }
    View_Apply(&saved);
    Gfx_EndFrame();
    Gfx_WaitForPusher();
    EXPECT_EQ(heights.size(), 4u);

    RestoreControl(user);
    Game_Unload();
    EXPECT_EQ(s->active, 0);
    EXPECT_EQ(s->models[INDICATOR_MODEL_BASE_RING], nullptr);
}

}  // namespace
