// The program's entry: builds the boot block, names the window, runs the engine's init registry
// (which starts the resource system and mounts the game's file devices), fills the engine's
// module slots and hands over to the game main routine. The exit ends the process here even
// when no window thread does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "audio/audiostream.h"
#include "audio/mediaservice.h"
#include "audio/voicepool.h"
#include "basketball/code/quickplays.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/leaguedata/leagueplayers.h"
#include "common/code/shell/contentmanager.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/main.h"
#include "hpl/code/game/presentslots.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/statusline.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/director/teamkinds.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamedata.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "file/file.h"
#include "flash/flashdef.h"
#include "gfx/cmdlist_device.h"
#include "gfx/debugfont.h"
#include "gfx/device.h"
#include "gfx/legacymaterial.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "hpl/code/game/game.h"
#include "common/code/online/onlinechallenges.h"
#include "hpl/code/menus/challengesettings.h"
#include "hpl/code/director/functiontable.h"
#include "basketball/code/lineup.h"
#include "basketball/code/replaycamhooks.h"
#include "basketball/code/cameralayer.h"
#include "hpl/code/game/actionreplay.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/actionreplay.h"
#include "hpl/code/audio/gameaudio.h"
#include "basketball/code/ai/gameend.h"
#include "hpl/code/game/scorecube.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/overlay/banneroverlay.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "hpl/code/director/specialkinds.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/game/finalsprops.h"
#include "basketball/code/arenamusic.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/online/onlinesettings.h"
#include "hpl/code/game/reflection.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/menus/streetpicks.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/ratings/teamlineup.h"
#include "hpl/code/gamemodes/specialmode.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/vipdownload.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/ratings/draftimport.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/playoffmode.h"
#include "hpl/code/ratings/playerratings.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/highlightpackage.h"
#include "basketball/code/reeldetails.h"
#include "basketball/code/gameplaybehaviours.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/gamemodes/development.h"
#include "host/os/os.h"
#include "net/hashnames.h"
#include "net/netmodule.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/motion.h"
#include "hpl/code/game/gamedraw.h"
#include "common/code/txt/gametext.h"
#include "platform/controller.h"
#include "zqresource/resource.h"

namespace {

// Dumps name their hashes through the debug link's name table (the layers below do not link
// the network code).
const char16_t* Game_LookupName(uint32_t hash) {
    return HashNames_Lookup(HashNames_Get(), hash);
}

void Game_InstallEngineModules() {
    Resource_SetNameLookup(Game_LookupName);
    Texture_SetNameLookup(Game_LookupName);
    // The resource system started in the init registry; the checked texture handler goes in
    // after its engine handlers, so TXTR resources find it first.
    Texture_RegisterResourceHandler(nullptr);
    Net_InstallModule();
    Controller_InstallModule();
    Gfx_InstallModule();
    Texture_InstallModule();
    LegacyMaterial_InstallModule();
    View_InstallModule();
    View_InstallSceneHooks();
    Prim_InstallModule();
    Model_InstallModule();
    // Movies in models bind, link and unbind with them.
    FlashDef_InstallModelHooks();
    DebugFont_InstallModule();
    CmdList_InstallDeviceOps();
    // Button glyphs in texts name what each controller's layout binds.
    GameGlyph_SetQueries(Prompt_ActionNameHash, Prompt_ActionStickNameHash);
    // The online league develops its players with the franchise's rules.
    LeagueAttributes_SetDevelopStep(PlayerDev_Develop);
}

// The options part of the save data carries four modules' blocks after the options; a mode's
// snapshot carries the gameplay sliders beside it.
void Game_InstallSettingsBlocks() {
    static const GAMESETTINGS_MODULE_BLOCK kBlocks[GAMESETTINGS_MODULE_BLOCKS] = {
        {QUICKPLAY_SAVE_SIZE, QuickPlaySlots_Save, QuickPlaySlots_Load},
        {0, nullptr, nullptr},  // the audio events' block: saved as zeros until that module keeps one
        {static_cast<uint32_t>(sizeof(CONTENT_HISTORY)), ContentHistory_Save,
         [](const void* source) { ContentHistory_Load(source); }},
        {static_cast<uint32_t>(sizeof(PAD_SETTINGS)), PadConfig_Save, [](const void* source) { PadConfig_Load(source); }},
    };
    QuickPlaySlots_Init();
    for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) {
        if (kBlocks[i].save != nullptr) GameSettings_SetModuleBlock(i, &kBlocks[i]);
    }
    static const GAMESETTINGS_MODULE_BLOCK kSliders = {
        SLIDER_SAVE_SIZE, Sliders_Save, [](const void* source) { Sliders_Load(source, SLIDER_SAVE_SIZE); }};
    GameSettings_SetSliderBlock(&kSliders);
    GameSettings_SetSliderReset([] { Sliders_Reset(); });
    GameSettings_SetShotClockRefresh([] {
        if (Game_IsLoaded()) Game_ResetShotClock();
    });
    // In a lock-step game a pause press pauses only when the court allows it.
    OnlineSettings_SetPauseRule(Game_MayControllerPause);
}

// A point (on the floor unless a height is given) in the view the game last drew with; false
// behind the view.
bool StatusOnScreen(float x, float z, float* screenX, float* screenY, float y = 0.0f) {
    alignas(16) CAMERA_VIEW view;
    std::memcpy(static_cast<void*>(&view), Game_GetView(), sizeof view);
    const VECTOR4 point{x, y, z, 1.0f};
    VECTOR4 pixel{};
    if (View_ProjectPoint(&view, &point, &pixel) <= 0.0f) return false;
    *screenX = pixel.x;
    *screenY = pixel.y;
    return true;
}

// The user's player on the court and on the screen, the basket his side attacks, and who holds
// the ball as his side sees it (a mate is one of his side, not one with his shirt's slot).
void StatusUserPlace(COURT_ACTOR* actor, STATUS_GAME* out) {
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    out->ball = holder == nullptr ? STATUS_BALL_LOOSE
                : holder == actor ? STATUS_BALL_USER
                : holder->team == actor->team ? STATUS_BALL_MATE
                                              : STATUS_BALL_THEM;
    if (actor->motion == nullptr) return;
    const VECTOR4 at = actor->motion->current.position;
    out->hasUserPlace = 1;
    out->userX = at.x;
    out->userZ = at.z;
    if (const MATRIX4* joints = actor->jointMatrices; joints != nullptr) {
        out->hasUserBody = 1;
        out->userHeadY = joints[ACTOR_JOINT_HEAD].m[3][1];
        out->userFootY = std::fmin(joints[ACTOR_JOINT_FOOT_A].m[3][1], joints[ACTOR_JOINT_FOOT_B].m[3][1]);
    }
    out->userOnScreen = StatusOnScreen(at.x, at.z, &out->userScreenX, &out->userScreenY) ? 1 : 0;
    VECTOR4 basket{};
    AI_GetBasketFloorPoint(&basket, actor, 1);
    out->hasBasket = 1;
    out->basketX = basket.x;
    out->basketZ = basket.z;
    out->basketOnScreen = StatusOnScreen(basket.x, basket.z, &out->basketScreenX, &out->basketScreenY) ? 1 : 0;
}

// Where the game ball is: on the court its point on the floor, on the screen its centre as drawn.
void StatusBallPlace(STATUS_GAME* out) {
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return;
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    out->hasBall = 1;
    out->ballX = at.x;
    out->ballZ = at.z;
    VECTOR4 drawn{};
    Ball_GetRenderPosition(&drawn, ball);
    out->ballOnScreen = StatusOnScreen(drawn.x, drawn.z, &out->ballScreenX, &out->ballScreenY, drawn.y) ? 1 : 0;
}

// The lower layers ask the league through slots: the kit the running game, the court the special
// events. Each module fills its own as soon as it is linked in; naming them here keeps every one in
// the program.
void Game_InstallSlots() {
    Game_InstallQueries();
    Game_InstallDataRules();
    OnlineChallenges_SetMenu(&OnlineChallengeSettings_Menu);
    ActionReplay_InstallSlots();
    ReplayCamHooks_Install();
    CameraHooks_Install();
    DirectorTable_Install();
    Lineup_InstallQueries();
    Subjects_InstallQueries();
    ReelDetails_InstallSlots();
    HighlightPackage_InstallSlots();
    SlideOnNav_InstallEditorSlots();
    GameplayBehaviour_InstallRows();
    GameData_InstallQueries();
    TimerRoot_InstallQueries();
    Anm_InstallTokenTable();
    SlideOnNav_InstallQueries();
    InstantReplay_InstallQueries();
    ThreePtShootout_InstallQueries();
    DunkContest_InstallQueries();
    DunkMove_InstallQueries();
    QuickPlaySlots_InstallSaveSlots();
    Sliders_InstallSaveSlots();
    Playbook_InstallSaveSlots();
    VipProfile_InstallSaveSlots();
    FranchiseSave_InstallSaveSlots();
    Franchise_InstallSaveSlots();
    LoadingScreen_InstallSaveSlots();
    CoachsDesk_InstallSaveSlots();
    DraftImport_InstallSaveSlots();
    PlayoffMode_InstallSaveSlots();
    PlayerRatings_InstallSlots();
    LeagueTables_InstallSlots();
    Injuries_InstallSeasonQueries();
    Season_InstallSeasonQueries();
    Playoffs_InstallSeasonQueries();
    Drill_InstallQueries();
    DrillChal_InstallQueries();
    CoachClipboard_InstallSlots();
    SpecialMode_InstallQueries();
    GameTrack_InstallQueries();
    TeamLineup_InstallSeasonQueries();
    Morale_InstallSeasonQueries();
    GameAudio_InstallQueries();
    GameEnd_InstallQueries();
    ScoreCube_InstallQueries();
    GameDataSet_InstallQueries();
    BannerOverlay_InstallQueries();
    SpecialActors_InstallQueries();
    DunkActors_InstallQueries();
    GrowthTrain_InstallQueries();
    GameRequest_InstallQueries();
    DunkOverlay_InstallQueries();
    SubstitutionOverlay_InstallQueries();
    DVDMenu_InstallQueries();
    ScoreBug_InstallQueries();
    LeagueOverlay_InstallQueries();
    StreetPicks_InstallQueries();
    StartupMenu_InstallQueries();
    Reflection_InstallQueries();
    Gameplay_InstallQueries();
    Playbook_InstallQueries();
    GameFlow_InstallQueries();
    AnimSound_InstallQueries();
    ArenaMusic_InstallQueries();
    FinalsProps_InstallQueries();
    Announcer_InstallQueries();
    HalftimeSnapshot_InstallQueries();
    SpecialKinds_InstallQueries();
    PresentSlots_Install();
}

// The status line's game fields (the "-status FILE" switch).
void Game_StatusQuery(STATUS_GAME* out) {
    *out = STATUS_GAME{};
    if (!Game_IsLoaded()) return;
    out->loaded = 1;
    const GAME_STATE* state = Game_GetState();
    const int32_t clockFlags = state->gameClock.flags;
    out->live = (clockFlags & GAME_TIMER_VALID) != 0 &&
                        (clockFlags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) == 0
                    ? 1
                    : 0;
    out->period = Game_GetPeriod();
    out->clock = Game_GetGameClock();
    out->home = TeamVar_GetScore(Game_GetHomeTeam(), 0);
    out->away = TeamVar_GetScore(Game_GetAwayTeam(), 0);
    out->userShots = Ctrl_GetUserShotCount();
    out->replay = HighlightReel_IsPlaying() ? 1 : Replay_IsPlaybackActive() ? 2 : InstantReplay_IsActive() ? 3 : 0;
    out->replaysPlayed = DirectorReplay_CountPlayed();
    StatusBallPlace(out);
    for (int32_t controller = 0; controller < PADUSER_CONTROLLERS; ++controller) {
        COURT_ACTOR* actor = PadUser_GetPlayer(controller);
        const PLAYER_RECORD* player = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
        if (actor == nullptr) continue;
        const char16_t* name = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
        if (name == nullptr || name[0] == 0) {
            std::snprintf(out->user, sizeof out->user, "controller%d", static_cast<int>(controller));
        } else {
            uint32_t n = 0;
            for (; name[n] != 0 && n + 1 < sizeof out->user; ++n) {
                out->user[n] = name[n] < 0x80 ? static_cast<char>(name[n]) : '?';
            }
            out->user[n] = 0;
        }
        StatusUserPlace(actor, out);
        break;
    }
}

}  // namespace

int main() {
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    // Only tests read the stand-ins' call log.
    StandIn_SetRecording(false);
    Gfx_SetWindowTitle(MAIN_PRODUCT_NAME);
    // Before the init run: the resource system takes its sound heap when it starts.
    Snd_InstallModule();
    AudioStream_InstallModule();
    // The file system's init mounts the game's folders before its own devices.
    File_SetMountFunction(&MountFileDevices);
    Lib_RunInitFunctions(Lib_GetState());
    Game_InstallEngineModules();
    Game_InstallSettingsBlocks();
    Game_InstallSlots();
    StatusLine_SetGameQuery(Game_StatusQuery);
    const int32_t code = GameMain();
    boot->exitCode = code;
    Os_ExitProcess(code);
}
