// What the kit asks of the running game: whether one is loaded, paused or busy loading, its two
// teams, whether no person plays in it and whether the instant replay viewer runs. The game module of the league fills the slots where it
// is defined; an empty slot answers the neutral value (no game, not paused, not busy, an empty team,
// nobody playing), so the kit builds, runs and tests without the league.
#pragma once

#include <cstdint>

struct CAMERA_VIEW;
struct COURT_ACTOR;
struct TEXT_HANDLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MODEL_INSTANCE;
struct SOUND_VOICE;
struct PLAYER_RECORD;
struct REPLAY_BUFFER;
struct TEAM_RECORD;

// Why a game ends, as the game module's end request holds it.
enum : int32_t {
    GAME_END_QUIT = 0,
    GAME_END_ATTRACT = 1,
    GAME_END_FINISHED = 2,
    GAME_END_RUNNING = 3,
};

struct GAME_QUERIES {
    int32_t (*isLoaded)();
    int32_t (*isPaused)();
    int32_t (*isBusy)();
    TEAM_RECORD* (*getHomeTeam)();
    TEAM_RECORD* (*getAwayTeam)();
    int32_t (*noProfileActive)();  // neither side is a person's
    int32_t (*isInstantReplayActive)();
    CAMERA_VIEW* (*getInstantReplayView)();
    REPLAY_BUFFER* (*getInstantReplayRecording)();  // the recording the viewer plays
    int32_t (*getEndRequest)();
    void (*setEndRequest)(int32_t code);
    void (*setReturnMenu)(const MENU_DEFINITION* definition);
    const MENU_DEFINITION* gameMenu;  // the in-game menu
    const MENU_DEFINITION* quitMenu;  // the pause bar's quit page
    uint32_t quitText;                // and the text id of its label
    void (*onFrameStep)();  // each frame-time step: the lineup's rate word follows the paused view
    void (*drawSceneView)();  // the running game's scene, as the backdrop of a menu page
    void (*updateMenuCamera)(MENU_CONTROLLER* controller);  // the camera behind a paused game's menu
    int32_t (*isDrillActive)();           // a practice drill runs (the court's drills fill it)
    int32_t (*isDrillChallengeActive)();  // a drill challenge runs
    int32_t (*isCoachClipboardOpen)();    // the coach clipboard's panels or timeout choice are up
    int32_t (*isTimeoutChoiceOpen)();     // a user is choosing the timeout's length
    void (*drawScene)();                  // the running game's scene in the current view
    CAMERA_VIEW* (*getGameView)();        // the game's camera view
    int32_t (*isGameTrackActive)();       // the season's game track plays a game on
    int32_t (*teamSizeMode)();            // the court's team size mode
    float (*gameplayTime)();              // the court's gameplay clock, in seconds
    float (*gameplayFrameTime)();         // and its last frame's step, in seconds
    int32_t (*isDepthOfFieldAllowed)();   // the frame effects' depth of field
    int32_t (*useFrameEffects)();         // and their multisampling
    void (*endScene)();                   // the frame effects' end of the game's scene
    // The game's sound table: which sounds a replay plays again, which sit at the rear or the front.
    int32_t (*isReplayedSound)(int32_t sound);
    int32_t (*isRearSound)(int32_t sound);
    int32_t (*isFrontSound)(int32_t sound);
    void (*muteCommentary)();             // the commentary's output while a sound holds it
    void (*restoreCommentary)();
    int32_t (*commentaryOutput)();        // the output bus the commentary's voices play on
    int32_t (*isTitleDecided)();          // the game is over and it decided a title
    // The arena's score cube.
    void (*scoreCubeBind)(MODEL_INSTANCE* arena);
    void (*scoreCubeUnbind)();
    void (*scoreCubeUpdate)();
    // The game data set the halftime logo loads, and the banner overlay it stands in front of.
    int32_t (*dataSetRequest)(const char16_t* name, int32_t (*loaded)(int32_t available));
    void (*dataSetHold)();
    void (*dataSetUnhold)();
    void (*bannerSuspend)();
    void (*bannerResume)();
    int32_t (*growthTrainingRow)();       // the growth training's drill row
    // The running game's requests (its menus and replay), its audio, and its overlays.
    void (*postRequest)(int32_t code, int32_t argument);
    int32_t (*isReplayMenuOpen)();
    void (*startGameAudio)();
    void (*playShout)(COURT_ACTOR* actor, int32_t shout);
    void (*dunkOverlayUpdate)(float dt);
    int32_t (*isSubstitutionOverlayActive)();
    int32_t (*startSubstitutionOverlay)(int32_t argument);
    void (*scoreBugEnterMode5)();
    void (*scoreBugStepMode)();
    void (*showTeamNotice)(TEAM_RECORD* team, TEXT_HANDLE text, int32_t suppress, int32_t kind, int32_t important,
                           int32_t forced);
    // What the arena, its sound and the settings read of the court: the arena music's voice, the
    // listener's mode, the game flow's channels, a playbook's name, the game type.
    SOUND_VOICE* (*arenaMusicVoice)();
    int32_t (*listenerMode)();
    float (*gameFlowChannel)(int32_t index);
    TEXT_HANDLE* (*playbookName)(TEXT_HANDLE* out, int32_t playbook);
    int32_t (*gameType)();
    // The court floor's reflection and the calls it defers to the frame's end.
    void (*reflectionInit)(MODEL_INSTANCE* floorModel);
    void (*reflectionRelease)();
    void (*runDeferredCalls)();
    const MENU_DEFINITION* startupMenu;  // the screen the title page opens
    PLAYER_RECORD* (*streetPick)(int32_t side, int32_t place);  // the street picks, the street teams' players
    // What the crowd and the arena's markers ask: the game flow's flag word, whether the game is
    // a franchise training game, and whether the pause menu's replay view or the action replay
    // is drawing its recorded scene.
    uint32_t (*gameFlowFlags)();
    int32_t (*isFranchiseTraining)();
    int32_t (*isInstantReplayDrawing)();
    int32_t (*isReplaySceneDrawing)();
    int32_t (*isPostGameMenuActive)();  // the post-game highlight screens are up
};

GAME_QUERIES* GameQuery_Get();  // the live record the league writes into

int32_t GameQuery_IsLoaded();
int32_t GameQuery_IsPaused();
int32_t GameQuery_IsBusy();
// Never null: an empty team record while the slot is empty.
TEAM_RECORD* GameQuery_GetHomeTeam();
TEAM_RECORD* GameQuery_GetAwayTeam();
int32_t GameQuery_NoProfileActive();  // 1 while the slot is empty
int32_t GameQuery_IsInstantReplayActive();
CAMERA_VIEW* GameQuery_GetInstantReplayView();  // null while the slot is empty
REPLAY_BUFFER* GameQuery_GetInstantReplayRecording();  // null while the slot is empty
PLAYER_RECORD* GameQuery_GetStreetPick(int32_t side, int32_t place);  // null while the slot is empty
uint32_t GameQuery_GetGameFlowFlags();         // 0 while the slot is empty
int32_t GameQuery_IsFranchiseTraining();       // 0 while the slot is empty
int32_t GameQuery_IsInstantReplayDrawing();    // 0 while the slot is empty
int32_t GameQuery_IsReplaySceneDrawing();      // 0 while the slot is empty
int32_t GameQuery_GetEndRequest();  // GAME_END_RUNNING while the slot is empty
void GameQuery_SetEndRequest(int32_t code);
// The menu the game returns to when it ends (null: the front end's own choice).
void GameQuery_SetReturnMenu(const MENU_DEFINITION* definition);
const MENU_DEFINITION* GameQuery_GetGameMenu();  // null while the slot is empty
const MENU_DEFINITION* GameQuery_GetQuitMenu();  // null while the slot is empty
uint32_t GameQuery_GetQuitText();                // 0 while the slot is empty
void GameQuery_OnFrameStep();  // nothing while the slot is empty
// The paused game's scene drawn behind an in-game menu's page; nothing while the slot is empty.
void GameQuery_DrawSceneView();
// Steps the camera behind a paused game's menu page; nothing while the slot is empty.
void GameQuery_UpdateMenuCamera(MENU_CONTROLLER* controller);
int32_t GameQuery_IsDrillActive();           // 0 while the slot is empty
int32_t GameQuery_IsDrillChallengeActive();  // 0 while the slot is empty
int32_t GameQuery_IsCoachClipboardOpen();    // 0 while the slot is empty
int32_t GameQuery_IsInGameMenuOpen();        // a pausing menu or the coach clipboard is up
int32_t GameQuery_IsTimeoutChoiceOpen();     // 0 while the slot is empty
int32_t GameQuery_IsPostGameMenuActive();    // 0 while the slot is empty
void GameQuery_DrawScene();                  // nothing while the slot is empty
CAMERA_VIEW* GameQuery_GetGameView();        // null while the slot is empty
int32_t GameQuery_IsGameTrackActive();       // 0 while the slot is empty
int32_t GameQuery_GetTeamSizeMode();         // 0 while the slot is empty
float GameQuery_GetGameplayTime();           // 0 while the slot is empty
float GameQuery_GetGameplayFrameTime();      // 0 while the slot is empty
int32_t GameQuery_IsDepthOfFieldAllowed();   // 0 while the slot is empty
int32_t GameQuery_UseFrameEffects();         // 0 while the slot is empty
void GameQuery_EndScene();                   // nothing while the slot is empty
int32_t GameQuery_IsReplayedSound(int32_t sound);  // 0 while the slot is empty
int32_t GameQuery_IsRearSound(int32_t sound);      // 0 while the slot is empty
int32_t GameQuery_IsFrontSound(int32_t sound);     // 0 while the slot is empty
void GameQuery_MuteCommentary();             // nothing while the slot is empty
void GameQuery_RestoreCommentary();          // nothing while the slot is empty
int32_t GameQuery_GetCommentaryOutput();     // bus 0 while the slot is empty
int32_t GameQuery_IsTitleDecided();          // 0 while the slot is empty
void GameQuery_BindScoreCube(MODEL_INSTANCE* arena);  // nothing while the slot is empty
void GameQuery_UnbindScoreCube();
void GameQuery_UpdateScoreCube();
// 0 (refused) while the slot is empty.
int32_t GameQuery_RequestDataSet(const char16_t* name, int32_t (*loaded)(int32_t available));
void GameQuery_HoldDataSet();
void GameQuery_UnholdDataSet();
void GameQuery_SuspendBanner();
void GameQuery_ResumeBanner();
int32_t GameQuery_GetGrowthTrainingRow();    // 0 while the slot is empty
// The game's requests, audio and overlays: nothing while a slot is empty, no replay menu open,
// no substitution overlay up or started (0).
void GameQuery_PostRequest(int32_t code, int32_t argument);
int32_t GameQuery_IsReplayMenuOpen();
void GameQuery_StartGameAudio();
void GameQuery_PlayShout(COURT_ACTOR* actor, int32_t shout);
void GameQuery_UpdateDunkOverlay(float dt);
int32_t GameQuery_IsSubstitutionOverlayActive();
int32_t GameQuery_StartSubstitutionOverlay(int32_t argument);
void GameQuery_ScoreBugEnterMode5();
void GameQuery_ScoreBugStepMode();
void GameQuery_ShowTeamNotice(TEAM_RECORD* team, TEXT_HANDLE text, int32_t suppress, int32_t kind, int32_t important,
                              int32_t forced);
// While a slot is empty: no voice, listener mode 0, a channel 0, an empty name, game type 0, no
// reflection, nothing deferred and no start-up screen (null).
SOUND_VOICE* GameQuery_GetArenaMusicVoice();
int32_t GameQuery_GetListenerMode();
float GameQuery_GetGameFlowChannel(int32_t index);
TEXT_HANDLE* GameQuery_GetPlaybookName(TEXT_HANDLE* out, int32_t playbook);
int32_t GameQuery_GetGameType();
void GameQuery_InitReflection(MODEL_INSTANCE* floorModel);
void GameQuery_ReleaseReflection();
void GameQuery_RunDeferredCalls();
const MENU_DEFINITION* GameQuery_GetStartupMenu();
