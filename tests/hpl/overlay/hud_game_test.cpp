// The program's path: an exhibition of the sample folder's archives started by the game module on
// the software device. The game's HUD slot runs the court radar, whose diagram and markers the
// game draw records each frame with gameplay camera 4, and a substitution made by the team play
// runs the substitution panel through its states while the gameplay holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/layout.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/standin.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/hudslot.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/courtradar.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "basketball/code/referees.h"
#include "common/code/director/director.h"
#include "tests/support/script_block.h"
#include "tools/director/scriptwriter.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/gfx/prim_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/game/radarwriter.h"
#include "tests/support/headless_step.h"

namespace {

// Gives a test a whole exhibition on the software device. SetUp opens the device, installs models
// and layout handlers, writes the game folder and prepares the exhibition, but stops short of
// starting it. A test calls StartGame itself, so it can put things in place first, as the timeout
// test does with its script. TearDown undoes the steps in roughly the reverse order.
class HudInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal assertion inside a helper returns from that helper alone. The wrapper makes
        // SetUp stop as well, so later steps do not run on a device that failed to open. The same
        // holds wherever a helper is wrapped this way.
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp or the test body failed, so the unload depends
        // on whether the load got through.
        if (started) Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame()
    {
        GameSettings_GetRecord()->quarterLength = 12;
        // With a fixed step of 1/60 s the frame limits of the loops can be read as game time: 600
        // updates are 10 s, 300 are 5 s and 120 are 2 s.
        HeadlessStep_Set(1.0f / 60.0f);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        // Set before the wait for the tip-off: if the phase is never reached, the assertion below
        // leaves this method, and TearDown must still unload the game. If the load itself fails,
        // the line above returns first and the flag stays false.
        started = true;
        for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(nullptr);
        ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    }
    // True when the live camera slot runs a gameplay camera of the radar's type. No live slot
    // counts as false, and the type is compared only once the mode says gameplay.
    static bool RadarCamera()
    {
        const CAMERA_SLOT* slot = Camera_GetCurrentSlot();
        return slot != nullptr && slot->position.mode == CAMERA_POSITION_GAMEPLAY &&
               slot->position.behaviour.cameraType == COURT_RADAR_CAMERA_TYPE;
    }
    // The draw commands `draw` records into the open frame's lists.
    template <typename DRAW> static int32_t DrawsRecordedBy(DRAW draw)
    {
        // The frame must be open already, because the lists are found through its slot. Without a
        // slot there are no marks: `draw` still runs and the result is 0.
        FRAME_SLOT* slot = Gfx_GetCommandLists();
        std::vector<std::pair<COMMAND_LIST*, uint8_t*>> marks;
        // Remember where each list ends now. What lies between this mark and the write pointer
        // after `draw` is what the call added, so commands recorded earlier in the frame are left
        // out.
        for (COMMAND_LIST* l = slot != nullptr ? slot->firstList : nullptr; l != nullptr; l = l->next) marks.push_back({l, l->write});
        draw();
        int32_t draws = 0;
        // Commands that are not draws, such as state changes, fall outside the tested range. The
        // test relies on the draw kinds having consecutive values from the first to the last name.
        for (const auto& m : marks)
            for (const RECORDED_COMMAND& c : RecordedCommands(m.second, m.first->write))
                draws += c.kind >= CMD_DRAW_PRIMITIVE && c.kind <= CMD_DRAW_INDEXED_PRIMITIVE_UP ? 1 : 0;
        return draws;
    }
    // One game frame, then one drawn frame: the draws the HUD slot recorded within the game draw.
    int32_t FrameAndDraw()
    {
        // The HUD is drawn twice in this frame: once by the game's overlay draw and once by the
        // direct slot call, whose commands are counted. The marker count is kept in between, so
        // the two draws can be compared, and an equal count also shows that it does not add up
        // from draw to draw.
        Game_MenuUpdate(nullptr);
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        Game_DrawOverlays();
        const int32_t markers = CourtRadar_GetState()->markersDrawn;
        const int32_t slotDraws = DrawsRecordedBy([] { HudSlot_Draw(); });
        Gfx_EndFrame();
        // Wait for the frame slots and the pusher before returning, as the caller reads the
        // device's primitive count straight afterwards and expects this frame in it.
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        EXPECT_EQ(CourtRadar_GetState()->markersDrawn, markers) << "the game draw drew what the slot draws";
        return slotDraws;
    }
    static int32_t ExpectedMarkers()
    {
        // The ball has a marker of its own and its holder is left out. Ten players with a holder
        // give 10 - 1 + 1 = 10 markers, and a loose ball gives 10 + 1 = 11.
        int32_t players = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) ++players;
        return players - (Ball_GetHolderPlayer() != nullptr ? 1 : 0) + 1;
    }

    // OpenDevice receives this by address and CloseDevice takes it back, so it has to live as long
    // as the fixture.
    GfxDeviceConfig config;
    bool started = false;
    // Handed to WriteGameFolder with its size in SetUp and passed to the release helper in
    // TearDown.
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(HudInAGame, TheCourtRadarDrawsTheTenPlayersAndTheBallWithGameplayCameraFour)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const HUD_MODULE* module = HudSlot_GetModule();
    ASSERT_NE(module, nullptr) << "the game start filled the HUD slot";
    EXPECT_EQ(module->draw, CourtRadar_Draw) << "an exhibition runs the court radar";
    for (int32_t i = 0; i < COURT_RADAR_SCENES; ++i) EXPECT_NE(CourtRadar_GetState()->scenes[i], nullptr) << "scene " << i;

    // The selection need not show in the live slot at once, so the game is updated until it does,
    // for at most 300 frames. The assertion after the loop tells success from running out of
    // frames.
    Camera_SelectGameplayCamera(COURT_RADAR_CAMERA_TYPE);
    for (int32_t i = 0; i < 300 && !RadarCamera(); ++i) Game_MenuUpdate(nullptr);
    ASSERT_TRUE(RadarCamera()) << "the live slot runs gameplay camera 4";
    Game_SetPhase(PHASE_LIVE);
    // The offence is set to the side that is about to get the ball, so the game state and the
    // holder agree before the frames run.
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
    // The number of draws expected for the diagram comes from the tool that writes its meshes, one
    // draw for each mesh, so a changed sample diagram does not break the sum below.
    const int32_t diagram = RadarWriter_DiagramMeshCount();
    // Three frames, so that a marker count that grew from frame to frame would be caught.
    for (int32_t frame = 0; frame < 3; ++frame) {
        const uint32_t before = HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device);
        const int32_t draws = FrameAndDraw();
        EXPECT_EQ(CourtRadar_GetState()->markersDrawn, ExpectedMarkers()) << "frame " << frame;
        // The frame's update may have let the ball go, so both the held and the loose count are
        // accepted, each with its own holder state.
        EXPECT_EQ(ExpectedMarkers(), Ball_GetHolderPlayer() != nullptr ? 10 : 11) << "ten on court and the ball";
        EXPECT_EQ(draws, diagram + CourtRadar_GetState()->markersDrawn) << "each marker and the diagram reach the lists";
        EXPECT_GT(HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device), before) << "the software device drew them";
    }

    // Another gameplay camera: the radar stays away.
    Camera_SelectGameplayCamera(0);
    for (int32_t i = 0; i < 300 && RadarCamera(); ++i) Game_MenuUpdate(nullptr);
    ASSERT_FALSE(RadarCamera());
    EXPECT_EQ(FrameAndDraw(), 0);
    // The frames before left a count of 10 or 11 here, so 0 shows that a frame without the radar
    // clears it too.
    EXPECT_EQ(CourtRadar_GetState()->markersDrawn, 0);
}

TEST_F(HudInAGame, TheRadarFollowsTheUsersPlayerAndGivesWayToTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COURT_ACTOR* player = TeamAI_GetHomeRecord()->onCourt;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->control, nullptr);
    ASSERT_NE(player->team->gameState, nullptr);
    // The player is followed through input slot 0, so that slot must be active before his
    // controller index is pointed at it.
    ASSERT_EQ(InputSync_IsSlotActive(0), 1u);
    // The index and the attack direction are overwritten to get a known case and are put back
    // below, which also returns the radar to following nobody.
    const int32_t keptController = player->control->controllerIndex;
    const int32_t keptDirection = player->team->gameState->attackDirection;
    player->control->controllerIndex = 0;
    player->team->gameState->attackDirection = -1;
    // Along the court 400 times the direction of -1 gives -400, which lies beyond the limit on
    // purpose so that the clamp is exercised.
    Actor_SetPositionXZ(player, 0.0f, 400.0f);
    // The slot is updated directly instead of through a game frame, which could move the player
    // away from the position just set.
    HudSlot_Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(CourtRadar_GetState()->diagramTime, 0.34f) << "-400 is clamped to -304.8";
    EXPECT_FLOAT_EQ(CourtRadar_GetState()->centre, 0.0f);
    EXPECT_FLOAT_EQ(CourtRadar_GetState()->direction, -1.0f);
    player->control->controllerIndex = keptController;
    player->team->gameState->attackDirection = keptDirection;

    // Nobody followed: the ball, attacking upward.
    HudSlot_Update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(CourtRadar_GetState()->direction, 1.0f);
    // The start values differ from the expected -64 and 0, so both checks fail if the call leaves
    // an output unwritten.
    float dx = 0.0f, dy = 1.0f;
    CourtRadar_MarkerOffset(775.4f, CourtRadar_GetState()->centre, &dx, &dy);
    EXPECT_FLOAT_EQ(dx, -64.0f) << "the side line is 64 units left of the marker's own place";
    EXPECT_FLOAT_EQ(dy, 0.0f) << "the centre is the top edge";

    EXPECT_EQ(CourtRadar_GetState()->visible, 1);
    CoachClipboard_OpenPanel(0, 0, COACH_PAGE_STRATEGY);
    ASSERT_EQ(CoachClipboard_GetTeamState(0), 1);
    // The radar looks at the clipboard in its own update, so opening or closing the panel shows in
    // `visible` after the next slot update.
    HudSlot_Update(1.0f / 60.0f);
    EXPECT_EQ(CourtRadar_GetState()->visible, 0) << "an open clipboard hides the radar";
    CoachClipboard_ClosePanel(0);
    HudSlot_Update(1.0f / 60.0f);
    EXPECT_EQ(CourtRadar_GetState()->visible, 1);
}

TEST_F(HudInAGame, ASubstitutionRunsThePanelThroughItsStatesWhileTheGameHolds)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NE(SubstitutionOverlay_Get()->layout, nullptr) << "the game start loaded the panel's layout";
    Game_SetPhase(PHASE_DEAD_BALL);
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* leaving = home->onCourt;
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(home->bench, nullptr);
    // Both roster records are read before the substitution, because afterwards the court and bench
    // lists no longer lead to the same players.
    PLAYER_RECORD* leaver = Actor_GetRosterPlayer(leaving);
    PLAYER_RECORD* entering = Actor_GetRosterPlayer(home->bench);
    ASSERT_NE(entering, nullptr);
    Subs_ExecuteSingle(0, leaving, entering);
    ASSERT_EQ(SubstitutionOverlay_IsActive(), 1) << "the team play's substitution starts the panel";
    EXPECT_EQ(SubstitutionOverlay_Get()->state, 1);
    // A row keeps the player before and after the change, and the two differ just where a
    // substitution took place. -1 means that no row differs, which the assertion below rejects.
    int32_t changedRow = -1;
    for (int32_t r = 0; r < SUBSTITUTION_ROWS; ++r)
        if (SubstitutionOverlay_Get()->rows[r].before != SubstitutionOverlay_Get()->rows[r].after) changedRow = r;
    ASSERT_GE(changedRow, 0);
    ASSERT_LT(changedRow, SUBSTITUTION_SLOTS) << "a home row";
    EXPECT_EQ(SubstitutionOverlay_Get()->rows[changedRow].before, leaver);
    EXPECT_EQ(SubstitutionOverlay_RowPlayer(changedRow), leaver) << "the panel first shows who left";

    // Starts with state 1, which was checked above. The loop adds a state when it differs from the
    // last one, so the list holds the order of states and not their lengths.
    std::vector<int32_t> states{1};
    // -1 until the pause is first seen, then the frame of the press. It keeps the press to a
    // single frame and tells the check below which frame to look at.
    int32_t pauseFrames = -1;
    const float elapsed = Game_GetElapsedTime();
    for (int32_t frame = 0; frame < 1200 && SubstitutionOverlay_IsActive(); ++frame) {
        if (SubstitutionOverlay_Get()->state == 2 && pauseFrames < 0) {
            pauseFrames = frame;
            // The press goes in before the update and is cleared right after it, so one update
            // sees it. If state 2 is found at the start of frame f, state 3 must be there at the
            // end of the same frame.
            InputSync_Get()->slots[0].applied.pressed |= 4u;  // a press cuts the pause
        }
        Game_MenuUpdate(nullptr);
        InputSync_Get()->slots[0].applied.pressed = 0;
        const int32_t s = SubstitutionOverlay_Get()->state;
        if (frame == pauseFrames) {
            EXPECT_EQ(s, 3) << "the press ended the pause at once";
        }
        if (s != states.back()) states.push_back(s);
        if (s == 4) {
            EXPECT_EQ(SubstitutionOverlay_RowPlayer(changedRow), entering) << "then who plays now";
        }
        // State 0 is left out because the panel has ended by then and the game clock may run
        // again.
        if (s >= 1) {
            EXPECT_EQ(Game_GetElapsedTime(), elapsed) << "the gameplay holds in state " << s;
        }
    }
    // The final 0 comes from the last pass of the loop: the update that ends the panel still
    // records its state before the loop condition is tested again.
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(SubstitutionOverlay_IsActive(), 0);
    PLAYER_RECORD* recorded[5] = {};
    EventLog_GetSubstitutions(Game_GetHomeTeam(), recorded);
    EXPECT_EQ(recorded[0], nullptr) << "the end clears the before-substitution record";
}

// The sample broadcast script's timeout rule: a timeout called in the game offers the side a pad
// plays their coaching panel, with the side's prompt.
TEST_F(HudInAGame, ATimeoutOpensTheCoachingPanelForTheSideAPadPlays)
{
    Director_Init();
    // The script is registered before the game starts, so its timeout rule is in place when the
    // timeout is called.
    SCRIPT_BLOCK script{DirScript_Write(DirScript_SampleScript())};
    ASSERT_TRUE(script.Register());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    COURT_ACTOR* player = home->onCourt;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(home->control, nullptr);
    ASSERT_NE(player->control, nullptr);
    // Bit 0 marks the side as one a person controls. The prompt needs it as well as a player with
    // a pad.
    home->control->flags |= 1u;
    // Pad 2 rather than 0, so the slot check below cannot pass on a value of 0 or on the side's
    // number.
    player->control->controllerIndex = 2;
    StandIn_ClearLog();
    Game_StartTimeoutClock(TIMEOUT_FULL);
    for (int32_t i = 0; i < 120 && CoachClipboard_GetTeamState(0) == 0; ++i) Game_MenuUpdate(nullptr);
    ASSERT_EQ(CoachClipboard_GetTeamState(0), 1) << "the timeout rule opened the home side's panel";
    EXPECT_EQ(CoachClipboard_GetTeamState(1), 0) << "and only that one";
    EXPECT_EQ(CoachClipboard_GetSlot(0), 2) << "for the pad of its player";
    EXPECT_EQ(CoachClipboard_GetPage(0), COACH_PAGE_SUBSTITUTIONS);
    CoachClipboard_ClosePanel(0);
    // The script block is a local of this test, so the director has to let go of the script before
    // the block is destroyed.
    Director_UnregisterScript(script.Script());
}

}  // namespace
