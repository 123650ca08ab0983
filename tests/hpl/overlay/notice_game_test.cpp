// The program's path: an exhibition of the sample folder's archives started by the game module on
// the software device. Team play announces the home side's defence while a pad plays for it: the
// team notice shows in the home slot, fades in, loops its hold, times out after 3 s, fades out
// and frees the slot; its scene reaches the device, and the pause menu's hold stops the draw while
// the slot keeps running.
#include <gtest/gtest.h>

#include "common/code/overlay2/overlaypanel.h"

#include "common/code/overlay2/overlayrequest.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <memory>

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/coachclipboard.h"
#include "gfx/device.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/hudslot.h"
#include "hpl/code/overlay/courtradar.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/ball.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replayrecorder.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/pad_script.h"
#include "audio/streambank.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/scenelookup.h"
#include "gfx/skeleton.h"
#include "common/code/txt/localize.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "tools/game/overlaywriter.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/drillchal.h"
#include "tests/support/headless_step.h"

namespace {

class NoticeInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());  // as the program's start makes it
        controller = std::make_unique<MENU_CONTROLLER>();
        controller->frameTime = 1.0f / 60.0f;
    }
    void TearDown() override
    {
        GameSettings_SetControllerSide(0, 0);
        if (started) Game_Unload();
        LeagueOverlay_EndGame();
        TextPool_Shutdown();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        LayoutHandlers_Unregister();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame()
    {
        GameSettings_GetRecord()->quarterLength = 12;
        HeadlessStep_Set(1.0f / 60.0f);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        started = true;
    }
    // One drawn frame of the overlays on the device: the primitives it drew.
    static uint32_t Draw(void (*draw)() = Game_DrawOverlays)
    {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        const uint32_t before = HostGfx_GetPrimitiveCount(device->device);
        Gfx_BeginFrame();
        draw();
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        return HostGfx_GetPrimitiveCount(device->device) - before;
    }

    std::unique_ptr<MENU_CONTROLLER> controller;
    GfxDeviceConfig config;
    bool started = false;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(NoticeInAGame, TheHomeSidesDefenceNoticeFadesInHoldsTimesOutFadesOutAndFrees)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(controller.get());
    Game_SetPhase(PHASE_LIVE);
    GameSettings_SetControllerSide(0, 1);  // a scripted pad plays for the home side
    PadScript_Connect(0);
    CoachSettings_SetOption4(0, 0);  // whose coach settings show every notice

    Defense_SetSet(TeamAI_GetHomeRecord(), DEFSET_MAN, 0, 0);
    OVERLAY_SCENE* notice = OverlayScene_GetSlot(1);
    ASSERT_NE(notice, nullptr) << "the home side's notice in slot 1";
    EXPECT_EQ(notice->descriptor, LEAGUE_OVERLAY_NOTICE_HOME);
    ASSERT_EQ(notice->subjectCount, 1);
    EXPECT_EQ(notice->subjects[0].value, Game_GetHomeTeam());
    EXPECT_NE(LeagueOverlay_GetNoticeText(0).word, 0u) << "the set's name is the notice";

    Game_MenuUpdate(controller.get());
    ASSERT_EQ(OverlayScene_IsRunning(notice), 1) << "the game data's notice scene is found and started";
    EXPECT_LT(notice->time, 0.1f);
    const uint32_t shown = Draw();
    OverlayScene_Suspend(notice);
    const uint32_t without = Draw();
    OverlayScene_Resume(notice);
    EXPECT_GT(shown, without) << "the notice's scene and text reach the software device";

    // The pause menu's hold: nothing is drawn, the slot runs on.
    OverlayScene_PushHold();
    const float held = notice->time;
    Game_MenuUpdate(controller.get());
    EXPECT_GT(notice->time, held);
    EXPECT_EQ(Draw(), without) << "the held scene is not drawn";
    OverlayScene_PopHold();

    int32_t frames = 2;
    float latest = 0.0f;
    for (; frames < 400 && !notice->ending; ++frames) {
        Game_MenuUpdate(controller.get());
        latest = notice->time > latest ? notice->time : latest;
        ASSERT_LT(notice->time, 0.8f) << "the hold loops from 0.5 to 0.75 s";
    }
    ASSERT_EQ(notice->ending, 1) << "the lifetime runs out";
    EXPECT_GT(latest, 0.7f);
    EXPECT_GT(frames, 150) << "about 3 s of frames";
    EXPECT_LT(frames, 220);
    int32_t fading = 0;
    for (; fading < 100 && OverlayScene_GetSlot(1) != nullptr; ++fading) Game_MenuUpdate(controller.get());
    EXPECT_EQ(OverlayScene_GetSlot(1), nullptr) << "freed after the fade-out";
    EXPECT_GT(fading, 20) << "a fade-out of 0.5 s";
    EXPECT_LT(fading, 40);
}


// A director request for the rookie-challenge match-up with both sides as its subjects: the
// subjects resolve through the league, the game data's scene starts and its texts are drawn.
TEST_F(NoticeInAGame, ADirectorRequestShowsTheMatchupSceneOfBothSides)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(controller.get());
    OverlayRequest_Begin();
    OverlayRequest_SetDesc(7);
    OverlayRequest_SetSlot(0);
    OverlayRequest_AddSubject(0x80u | 135u);
    OverlayRequest_AddSubject(0x80u | 136u);
    OverlayRequest_AddStatRow(89, OVERLAY_ALIGN_CENTRE);
    OverlayRequest_Show();
    OVERLAY_SCENE* scene = OverlayScene_GetSlot(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->subjects[0].value, Game_GetHomeTeam());
    EXPECT_EQ(scene->subjects[1].value, Game_GetAwayTeam());
    EXPECT_EQ(scene->panel.lineLength, 3) << "the statistic row's label and one cell a side";
    for (int32_t i = 0; i < 10 && !OverlayScene_IsRunning(scene); ++i) Game_MenuUpdate(controller.get());
    ASSERT_EQ(OverlayScene_IsRunning(scene), 1) << "the game data holds the match-up scene";
    const uint32_t shown = Draw();
    OverlayScene_Suspend(scene);
    const uint32_t without = Draw();
    OverlayScene_Resume(scene);
    EXPECT_GT(shown, without) << "the scene and its texts reach the software device";

    // The statistic row reaches the scene's sheet: its fields are bound by the league's text
    // table, which gives the row's label and each side's value from the scene's table.
    const OVERLAY_SCENE_DESC* desc = OverlayScene_DescOf(scene);
    ASSERT_NE(desc, nullptr);
    ASSERT_NE(scene->animated, nullptr);
    for (int32_t row = 0; row < 3; ++row) {
        const NAME_HASH name = Hash_Narrow(row == 0 ? "sheet_0_0" : row == 1 ? "sheet_0_1" : "sheet_0_2");
        bool inScene = false;
        for (int32_t i = 0; i < MarkScene_GetTextFieldCount(scene->animated); ++i)
            inScene = inScene || MarkScene_GetTextField(scene->animated, i)->field.textName == name;
        EXPECT_TRUE(inScene) << "sheet row " << row << " has its text field";
        const OVERLAY_SCENE_TEXT_ENTRY* entry = desc->textTable;
        while (entry != nullptr && entry->function != nullptr && entry->id != name) ++entry;
        ASSERT_TRUE(entry != nullptr && entry->function != nullptr) << "sheet row " << row << " is bound";
        TEXT_HANDLE text;
        entry->function(scene, entry->argument, &text);
        const OVERLAY_PANEL_CELL* cell = OverlayPanel_DisplayCell(scene, row, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text.word, cell->text.word) << "sheet row " << row << " shows the table's cell";
        EXPECT_NE(text.word, 0u);
        TextHandle_Release(&text);
    }
    // The frame's corners stand out from its anchor by the panel's size.
    const OVERLAY_PANEL_SIZE size = OverlayPanel_GetSize(scene);
    MODEL_INSTANCE* model = MarkScene_GetScene(scene->animated);
    int32_t corners = 0;
    for (SKELETON* k = Model_GetSkeleton(model); k != nullptr; k = Model_GetNextSkeleton(model, k)) {
        if (BONE* b = Skeleton_FindBone(k, u"spreadsheet_lower_right")) {
            EXPECT_EQ(b->offset[0], size.width);
            EXPECT_EQ(b->offset[1], -size.height);
            ++corners;
        }
    }
    EXPECT_EQ(corners, 1) << "the match-up's frame";
    // On the device the frame spans the panel below its anchor, across the middle of the screen:
    // unstretched its corners would all stand on the anchor and cover nothing.
    Draw();
    const HostGfxFrame* f = HostGfx_GetFrame(Gfx_GetDevice()->device);
    ASSERT_TRUE(f != nullptr && f->pixels != nullptr);
    const uint32_t frameColour = f->pixels[(f->height / 2 + f->height / 100) * f->width + f->width / 2];
    EXPECT_NE(frameColour, 0xFF000000u) << "the frame stands under the screen's middle";
    uint32_t covered = 0;
    for (uint32_t i = 0; i < f->width * f->height; ++i) covered += f->pixels[i] == frameColour;
    EXPECT_GT(covered, f->width * f->height / 40) << "the frame covers the panel's 400 by 32";
    OverlayScene_HideNow(0);
    OverlayRequest_Begin();
}

std::vector<uint32_t> g_drillTexts;
int32_t RecordDrillText(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    g_drillTexts.push_back(id);
    return Loc_FormatText(text, args, id);
}
bool DrillTextShown(uint32_t id) { return std::find(g_drillTexts.begin(), g_drillTexts.end(), id) != g_drillTexts.end(); }

// A drill-challenge session started through the game module: the HUD slot picks the drill
// presentation, which loads the writer's archive and draws its information layout while the
// challenge's flow is idle.
TEST_F(NoticeInAGame, ADrillChallengeSessionLoadsAndDrawsTheDrillPresentation)
{
    DrillChal_SetActive(1);
    DrillChal_SetMode(0);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const HUD_MODULE* module = HudSlot_GetModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->load, &DrillChalHud_Load) << "the drill presentation is the game's HUD module";
    ASSERT_EQ(DrillChalHud_IsLoaded(), 1);
    ASSERT_NE(DrillChalHud_GetInfoLayout(), nullptr) << "the archive's information layout";
    EXPECT_NE(DrillChalHud_GetModeLayout(), nullptr) << "mode 0's layout";
    EXPECT_NE(DrillChalHud_TeamLogo(Game_GetHomeTeam()), nullptr);
    DrillChal_ClearState();  // the flow idle, in its introduction
    Game_MenuUpdate(controller.get());
    const uint32_t idle = Draw();
    DrillChal_SetGo(1);
    DrillChal_Advance();  // the set-up requested: no longer idle
    const uint32_t playing = Draw();
    EXPECT_GT(idle, playing) << "the information layout reaches the software device while the flow is idle";
    EXPECT_GT(DrillChalHud_GetClock(), 0.0f);

    // The stored bindings reach the presentation's callbacks by position: the idle information
    // panel names the challenge and blanks the description lines it has not got.
    g_drillTexts.clear();
    DrillChal_ClearState();
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(RecordDrillText);
    Draw();
    EXPECT_TRUE(DrillTextShown(DrillChal_GetTypeTitleId(DrillChal_GetCurrentChallenge()))) << "information position 0";
    EXPECT_TRUE(DrillTextShown(DRILLCHAL_TEXT_BLANK)) << "description lines beyond the challenge's count";
    EXPECT_EQ(DrillChalHud_GetCaption(), 1) << "the introduction's caption";
    // Through the flow to its result state 4: the mode panel and its header are drawn.
    DrillChal_SetGo(1);
    for (int32_t i = 0; i < 12 && DrillChal_GetState() != 4; ++i) {
        DrillChal_SetGo(1);
        DrillChal_Advance();
    }
    ASSERT_EQ(DrillChal_GetState(), 4);
    g_drillTexts.clear();
    Draw();
    OverlayText_SetSink(previous);
    for (const uint32_t id : {0xC96418C4u, 0xEDEEE6DFu, 0xDAFB6DD0u, 0xF5152A1Cu, 0xB80F6BA1u})
        EXPECT_TRUE(DrillTextShown(id)) << "mode 0's header and panel text " << std::hex << id;
    EXPECT_EQ(DrillChalHud_GetCaption(), 2);
    DrillChal_Reset();  // the session outlives the check
}

// The tip-off fly-by of the game data: its plain scene starts, its banner takes the fly-by's
// texture through the node table, and the overlay sound bank is there for the scenes.
TEST_F(NoticeInAGame, TheFlyBySceneTakesItsBannerTextureAndTheSoundBankIsFound)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const RESOURCE_KEY bankKey{RESOURCE_CLASS_DRAM, 0, OVERLAY_SCENE_SOUND_BANK, OVERLAY_SCENE_SOUND_BANK_TYPE, nullptr, 0};
    const AUDIO_STREAM_BANK* bank = static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(Resource_GetGlobal(), 0, bankKey));
    ASSERT_NE(bank, nullptr) << "the game data holds the overlay sound bank";
    const char* reason = nullptr;
    EXPECT_EQ(AudioStreamBank_Check(bank, AudioStreamBank_Size(1), &reason), 1) << (reason != nullptr ? reason : "");
    EXPECT_EQ(bank->segmentCount, 1);

    OverlayRequest_Begin();
    OverlayRequest_SetDesc(LEAGUE_OVERLAY_FLYBY);
    OverlayRequest_SetSlot(0);
    OverlayRequest_Show();
    OVERLAY_SCENE* scene = OverlayScene_GetSlot(0);
    ASSERT_NE(scene, nullptr);
    for (int32_t i = 0; i < 10 && !OverlayScene_IsRunning(scene); ++i) Game_MenuUpdate(controller.get());
    ASSERT_EQ(OverlayScene_IsRunning(scene), 1) << "the game data holds the fly-by scene";
    ASSERT_NE(scene->scene, nullptr);
    SCENE_NODE* banner = Scene_FindTextByName(scene->scene, u"tipoff_mat");
    ASSERT_NE(banner, nullptr);
    MATERIAL* m = static_cast<MATERIAL*>(banner->materials);
    ASSERT_NE(m, nullptr);
    m->layerMask = 0;
    const uint32_t shown = Draw();
    EXPECT_NE(m->layerMask, 0u) << "the banner shows with one of the fly-by's textures";
    OverlayScene_Suspend(scene);
    const uint32_t without = Draw();
    OverlayScene_Resume(scene);
    EXPECT_GT(shown, without) << "the fly-by reaches the software device";
    OverlayScene_HideNow(0);
    OverlayRequest_Begin();
}

int32_t g_formatted = 0;
int32_t CountFormat(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    ++g_formatted;
    return Loc_FormatText(text, args, id);
}

// The coach clipboard's and the box score's layouts of the sample folder start by id as overlays
// do, and their bound callbacks format their texts as they are drawn.
TEST_F(NoticeInAGame, TheClipboardAndTheBoxScoreStartByIdAndFormatTheirTexts)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) Game_MenuUpdate(controller.get());
    // The clipboard's lists of both sides, as a timeout builds them, name the players of its lines.
    CoachClipboard_RebuildAll();
    for (const NAME_HASH id : {OVERLAYWRITER_BOXSCORE, OVERLAYWRITER_CLIPBOARD}) {
        OVERLAY_ELEMENT* e = Overlay_Add(1, id);
        ASSERT_NE(e, nullptr);
        for (int32_t i = 0; i < 4 && e->layout == nullptr; ++i) Game_MenuUpdate(controller.get());
        ASSERT_NE(e->layout, nullptr) << "the overlay archive holds layout " << std::hex << id;
        g_formatted = 0;
        const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(CountFormat);
        const uint32_t shown = Draw();
        OverlayText_SetSink(previous);
        EXPECT_GT(g_formatted, 10) << "its callbacks format their texts, layout " << std::hex << id;
        EXPECT_GT(shown, 0u);
        Overlay_StopAll();
        for (int32_t i = 0; i < 120 && Overlay_Find(0, id) != nullptr; ++i) Game_MenuUpdate(controller.get());
    }
}

// The overlay cache's scene types load on demand from the asynchronous archive; the cache keeps
// one resource at a time, so a second cache scene shown beside the first takes it away: neither
// may then draw what was let go, and the first comes back once the second has gone.
TEST_F(NoticeInAGame, TheOverlayCacheLoadsItsScenesOnDemandAndTwoAtOnceNeverDrawFreedData)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    auto show = [](uint32_t type, uint32_t slot) {
        OverlayRequest_Begin();
        OverlayRequest_SetDesc(type);
        OverlayRequest_SetSlot(slot);
        OverlayRequest_Show();
        OverlayRequest_Begin();
        return OverlayScene_GetSlot(static_cast<int32_t>(slot));
    };
    // The reads run on the engine's worker and bind in the engine's update, which the shell's
    // loop runs every frame; the bound only keeps a broken read from hanging.
    auto frame = [this] {
        Game_MenuUpdate(controller.get());
        Lib_Update();
    };
    auto runUntil = [&frame](OVERLAY_SCENE* scene) {
        for (int32_t i = 0; i < 20000 && !(OverlayScene_IsRunning(scene) && scene->resolved); ++i) {
            frame();
            Os_Yield();
        }
        return OverlayScene_IsRunning(scene) == 1 && scene->resolved == 1;
    };
    OVERLAY_SCENE* violation = show(8, 0);
    ASSERT_NE(violation, nullptr);
    ASSERT_TRUE(runUntil(violation)) << "the cache holds the violation scene";
    EXPECT_NE(violation->animated, nullptr);
    const uint32_t shown = Draw();
    OverlayScene_Suspend(violation);
    const uint32_t without = Draw();
    OverlayScene_Resume(violation);
    EXPECT_GT(shown, without) << "the violation reaches the software device";

    OVERLAY_SCENE* rules = show(13, 1);
    ASSERT_NE(rules, nullptr);
    for (int32_t i = 0; i < 30; ++i) {
        frame();
        Draw();
        EXPECT_FALSE(violation->resolved && rules->resolved) << "the one-slot cache never holds both, frame " << i;
    }
    OverlayScene_HideNow(1);
    EXPECT_TRUE(runUntil(violation)) << "the violation's scene comes back";
    OverlayScene_HideNow(0);
}

// The dunk contest's move list through the program: in the dunk window the dunker's pad opens it
// with 0x10, the game stands still and recording is suspended while the frames go on, the game's
// own overlay pass draws it, and the secondary menu button closes it and both resume.
TEST_F(NoticeInAGame, TheDunkerOpensTheMoveListInTheWindowAndTheSecondaryButtonClosesIt)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 7;
    s->subType = 4;
    s->presentationSetting = 0;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(DunkList_IsLoaded(), 1) << "the game data holds the list's three scenes";
    controller->frameTime = 0.05f;
    HeadlessStep_Set(controller->frameTime);
    DunkContest_GetRecord()->contestants[0].userSlot = 0;  // the first contestant is pad 0's
    for (int32_t i = 0; i < 600 && DunkContest_GetState() != DUNK_STATE_WINDOW; ++i) {
        InputSync_Get()->slots[0].applied.pressed = 4u;  // skips what may be skipped
        Game_MenuUpdate(controller.get());
    }
    ASSERT_EQ(DunkContest_GetState(), DUNK_STATE_WINDOW);
    const int32_t slot = Prompt_FindPlayerSlot(DunkContest_GetDunker());
    ASSERT_GE(slot, 0) << "a pad drives the dunker";
    Ball_AttachToPlayer(Ball_GetGameBall(), DunkContest_GetDunker());  // the ball's holder drives the list
    InputSync_Get()->slots[slot].applied.pressed = DUNK_LIST_OPEN_BUTTON;
    Game_MenuUpdate(controller.get());
    ASSERT_EQ(DunkList_IsOpen(), 1);
    EXPECT_EQ(Game_IsFrozen(), 1) << "the game stands still";
    EXPECT_NE(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u) << "recording is suspended";
    const float timer = DunkContest_GetStateTimer();
    for (int32_t i = 0; i < 50; ++i) {
        InputSync_Get()->slots[slot].applied.pressed = 0;
        Game_MenuUpdate(controller.get());
    }
    EXPECT_EQ(DunkList_IsOpen(), 1) << "the list holds while open";
    EXPECT_FLOAT_EQ(DunkContest_GetStateTimer(), timer) << "the window's clock stands";
    EXPECT_FLOAT_EQ(DunkList_GetTime(), 2.0f) << "the opening plays to 2 s and holds";
    const uint32_t withList = Draw();
    InputSync_Get()->slots[slot].applied.pressed = Menu_GetSecondaryButtonMask();
    Game_MenuUpdate(controller.get());
    EXPECT_EQ(Game_IsFrozen(), 0) << "closing lets the game run";
    EXPECT_EQ(Replay_GetSuspendMask() & (1u << DUNK_LIST_REASON), 0u) << "and recording resumes";
    for (int32_t i = 0; i < 40 && DunkList_IsOpen(); ++i) {
        InputSync_Get()->slots[slot].applied.pressed = 0;
        Game_MenuUpdate(controller.get());
    }
    EXPECT_EQ(DunkList_IsOpen(), 0) << "the closing plays out";
    EXPECT_GT(withList, Draw()) << "the game's own draw showed the open list";
}

}  // namespace
