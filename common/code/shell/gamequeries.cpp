/*
 * Gives the rest of the program one set of functions for asking about the running game and sending
 * it orders, without linking to the game's own code. The functions share one record of function
 * pointers and plain values. Whoever owns the game fills it through GameQuery_Get, and each call
 * reads it afresh. Most functions test their slot, then pass arguments and result through
 * unchanged. With a slot empty, a question gets a fixed neutral answer and an order is dropped,
 * not queued. No initialising call is needed, but orders sent before their slot is filled are
 * lost.
 */
#include "common/code/shell/gamequeries.h"
#include "common/code/txt/texthandle.h"

#include "common/code/roster/rosterrecords.h"

namespace {

// Static zero initialisation leaves each slot null, so the queries can be called before anything
// has been registered.
GAME_QUERIES g_queries = {};
// The neutral team: what a game's team record holds before any game is prepared.
TEAM_RECORD g_noTeam = {};

}  // namespace

// The pointer leads to the live record, not a copy. A slot written through it takes effect at the
// next query, and setting it back to null brings the neutral answer back.
GAME_QUERIES* GameQuery_Get() { return &g_queries; }

int32_t GameQuery_IsLoaded() { return g_queries.isLoaded != nullptr ? g_queries.isLoaded() : 0; }
int32_t GameQuery_IsPaused() { return g_queries.isPaused != nullptr ? g_queries.isPaused() : 0; }
int32_t GameQuery_IsBusy() { return g_queries.isBusy != nullptr ? g_queries.isBusy() : 0; }
// While their slots are empty, both team queries return the same g_noTeam, so the two pointers
// compare equal and a write through either shows in both. The fallback covers only an empty slot;
// what a filled one returns is passed on unchecked.
TEAM_RECORD* GameQuery_GetHomeTeam() { return g_queries.getHomeTeam != nullptr ? g_queries.getHomeTeam() : &g_noTeam; }
TEAM_RECORD* GameQuery_GetAwayTeam() { return g_queries.getAwayTeam != nullptr ? g_queries.getAwayTeam() : &g_noTeam; }
// The neutral answer is 1 here because the question is phrased in the negative. A 0 would claim
// that a person is playing although there is no game.
int32_t GameQuery_NoProfileActive() { return g_queries.noProfileActive != nullptr ? g_queries.noProfileActive() : 1; }
int32_t GameQuery_IsInstantReplayActive()
{
    return g_queries.isInstantReplayActive != nullptr ? g_queries.isInstantReplayActive() : 0;
}
CAMERA_VIEW* GameQuery_GetInstantReplayView()
{
    return g_queries.getInstantReplayView != nullptr ? g_queries.getInstantReplayView() : nullptr;
}
REPLAY_BUFFER* GameQuery_GetInstantReplayRecording()
{
    return g_queries.getInstantReplayRecording != nullptr ? g_queries.getInstantReplayRecording() : nullptr;
}
// Neither side nor place is checked here, so their valid range is whatever the filled slot
// accepts.
PLAYER_RECORD* GameQuery_GetStreetPick(int32_t side, int32_t place)
{
    return g_queries.streetPick != nullptr ? g_queries.streetPick(side, place) : nullptr;
}
uint32_t GameQuery_GetGameFlowFlags() { return g_queries.gameFlowFlags != nullptr ? g_queries.gameFlowFlags() : 0u; }
int32_t GameQuery_IsFranchiseTraining() { return g_queries.isFranchiseTraining != nullptr ? g_queries.isFranchiseTraining() : 0; }
int32_t GameQuery_IsInstantReplayDrawing()
{
    return g_queries.isInstantReplayDrawing != nullptr ? g_queries.isInstantReplayDrawing() : 0;
}
int32_t GameQuery_IsReplaySceneDrawing() { return g_queries.isReplaySceneDrawing != nullptr ? g_queries.isReplaySceneDrawing() : 0; }
int32_t GameQuery_GetEndRequest()
{
    // The fallback has to be named, because a plain 0 is GAME_END_QUIT and would read as a request
    // to leave the game.
    return g_queries.getEndRequest != nullptr ? g_queries.getEndRequest() : GAME_END_RUNNING;
}
void GameQuery_SetEndRequest(int32_t code)
{
    // With the slot empty the code is forgotten: after setting GAME_END_FINISHED (2),
    // GameQuery_GetEndRequest still answers GAME_END_RUNNING (3) if its own slot is empty too.
    if (g_queries.setEndRequest != nullptr) g_queries.setEndRequest(code);
}
void GameQuery_SetReturnMenu(const MENU_DEFINITION* definition)
{
    // A null definition is a meaningful value and is passed on like any other; only the slot
    // itself is tested.
    if (g_queries.setReturnMenu != nullptr) g_queries.setReturnMenu(definition);
}
// The menus and the quit text are stored as data, not as functions. The zeroed record already
// holds their neutral value, so they need no test, but callers must handle null.
const MENU_DEFINITION* GameQuery_GetGameMenu() { return g_queries.gameMenu; }
const MENU_DEFINITION* GameQuery_GetQuitMenu() { return g_queries.quitMenu; }
uint32_t GameQuery_GetQuitText() { return g_queries.quitText; }
void GameQuery_OnFrameStep()
{
    if (g_queries.onFrameStep != nullptr) g_queries.onFrameStep();
}
void GameQuery_DrawSceneView()
{
    if (g_queries.drawSceneView != nullptr) g_queries.drawSceneView();
}
void GameQuery_UpdateMenuCamera(MENU_CONTROLLER* controller)
{
    if (g_queries.updateMenuCamera != nullptr) g_queries.updateMenuCamera(controller);
}
int32_t GameQuery_IsDrillActive() { return g_queries.isDrillActive != nullptr ? g_queries.isDrillActive() : 0; }
int32_t GameQuery_IsDrillChallengeActive()
{
    return g_queries.isDrillChallengeActive != nullptr ? g_queries.isDrillChallengeActive() : 0;
}
int32_t GameQuery_IsCoachClipboardOpen()
{
    // GameQuery_IsInGameMenuOpen combines this answer with the pause state. Any nonzero value from
    // either counts there and comes out as 1.
    return g_queries.isCoachClipboardOpen != nullptr ? g_queries.isCoachClipboardOpen() : 0;
}
// The in-game menus are the menus that pause the game and the coach clipboard, which runs beside it.
int32_t GameQuery_IsInGameMenuOpen() { return GameQuery_IsPaused() || GameQuery_IsCoachClipboardOpen() ? 1 : 0; }
int32_t GameQuery_IsTimeoutChoiceOpen()
{
    return g_queries.isTimeoutChoiceOpen != nullptr ? g_queries.isTimeoutChoiceOpen() : 0;
}
int32_t GameQuery_IsPostGameMenuActive()
{
    return g_queries.isPostGameMenuActive != nullptr ? g_queries.isPostGameMenuActive() : 0;
}
void GameQuery_DrawScene()
{
    if (g_queries.drawScene != nullptr) g_queries.drawScene();
}
CAMERA_VIEW* GameQuery_GetGameView() { return g_queries.getGameView != nullptr ? g_queries.getGameView() : nullptr; }
int32_t GameQuery_IsGameTrackActive() { return g_queries.isGameTrackActive != nullptr ? g_queries.isGameTrackActive() : 0; }
int32_t GameQuery_GetTeamSizeMode() { return g_queries.teamSizeMode != nullptr ? g_queries.teamSizeMode() : 0; }
float GameQuery_GetGameplayTime() { return g_queries.gameplayTime != nullptr ? g_queries.gameplayTime() : 0.0f; }
// A step of 0 means that no time passes, which suits code that multiplies by it. Code that divides
// by it must test for 0 first.
float GameQuery_GetGameplayFrameTime()
{
    return g_queries.gameplayFrameTime != nullptr ? g_queries.gameplayFrameTime() : 0.0f;
}
int32_t GameQuery_IsDepthOfFieldAllowed() { return g_queries.isDepthOfFieldAllowed != nullptr ? g_queries.isDepthOfFieldAllowed() : 0; }
int32_t GameQuery_UseFrameEffects() { return g_queries.useFrameEffects != nullptr ? g_queries.useFrameEffects() : 0; }
void GameQuery_EndScene()
{
    if (g_queries.endScene != nullptr) g_queries.endScene();
}
int32_t GameQuery_IsReplayedSound(int32_t sound) { return g_queries.isReplayedSound != nullptr ? g_queries.isReplayedSound(sound) : 0; }
int32_t GameQuery_IsRearSound(int32_t sound) { return g_queries.isRearSound != nullptr ? g_queries.isRearSound(sound) : 0; }
int32_t GameQuery_IsFrontSound(int32_t sound) { return g_queries.isFrontSound != nullptr ? g_queries.isFrontSound(sound) : 0; }
// Muting and restoring use separate slots that are tested separately. Fill both or neither, since
// a mute whose restore slot is empty has no counterpart to undo it.
void GameQuery_MuteCommentary()
{
    if (g_queries.muteCommentary != nullptr) g_queries.muteCommentary();
}
void GameQuery_RestoreCommentary()
{
    if (g_queries.restoreCommentary != nullptr) g_queries.restoreCommentary();
}
int32_t GameQuery_IsTitleDecided() { return g_queries.isTitleDecided != nullptr ? g_queries.isTitleDecided() : 0; }
// The bind, unbind and update slots are independent too, so they need to be registered together
// for the cube's life cycle to be complete.
void GameQuery_BindScoreCube(MODEL_INSTANCE* arena)
{
    if (g_queries.scoreCubeBind != nullptr) g_queries.scoreCubeBind(arena);
}
void GameQuery_UnbindScoreCube()
{
    if (g_queries.scoreCubeUnbind != nullptr) g_queries.scoreCubeUnbind();
}
void GameQuery_UpdateScoreCube()
{
    if (g_queries.scoreCubeUpdate != nullptr) g_queries.scoreCubeUpdate();
}
// With the slot empty, the loaded callback is not called at all. The returned 0 is the only sign
// of refusal, so a caller that waits for the callback must check it.
int32_t GameQuery_RequestDataSet(const char16_t* name, int32_t (*loaded)(int32_t available))
{
    return g_queries.dataSetRequest != nullptr ? g_queries.dataSetRequest(name, loaded) : 0;
}
void GameQuery_HoldDataSet()
{
    if (g_queries.dataSetHold != nullptr) g_queries.dataSetHold();
}
void GameQuery_UnholdDataSet()
{
    if (g_queries.dataSetUnhold != nullptr) g_queries.dataSetUnhold();
}
void GameQuery_SuspendBanner()
{
    if (g_queries.bannerSuspend != nullptr) g_queries.bannerSuspend();
}
void GameQuery_ResumeBanner()
{
    if (g_queries.bannerResume != nullptr) g_queries.bannerResume();
}
// A filled slot may answer 0 as well, so the result alone does not tell whether anything is
// registered.
int32_t GameQuery_GetGrowthTrainingRow() { return g_queries.growthTrainingRow != nullptr ? g_queries.growthTrainingRow() : 0; }
void GameQuery_PostRequest(int32_t code, int32_t argument)
{
    if (g_queries.postRequest != nullptr) g_queries.postRequest(code, argument);
}
int32_t GameQuery_IsReplayMenuOpen() { return g_queries.isReplayMenuOpen != nullptr ? g_queries.isReplayMenuOpen() : 0; }
void GameQuery_StartGameAudio()
{
    if (g_queries.startGameAudio != nullptr) g_queries.startGameAudio();
}
void GameQuery_PlayShout(COURT_ACTOR* actor, int32_t shout)
{
    if (g_queries.playShout != nullptr) g_queries.playShout(actor, shout);
}
void GameQuery_UpdateDunkOverlay(float dt)
{
    if (g_queries.dunkOverlayUpdate != nullptr) g_queries.dunkOverlayUpdate(dt);
}
int32_t GameQuery_IsSubstitutionOverlayActive()
{
    return g_queries.isSubstitutionOverlayActive != nullptr ? g_queries.isSubstitutionOverlayActive() : 0;
}
int32_t GameQuery_StartSubstitutionOverlay(int32_t argument)
{
    // 0 tells the caller that no overlay was started, so it should not wait for one to finish.
    return g_queries.startSubstitutionOverlay != nullptr ? g_queries.startSubstitutionOverlay(argument) : 0;
}
void GameQuery_ScoreBugEnterMode5()
{
    if (g_queries.scoreBugEnterMode5 != nullptr) g_queries.scoreBugEnterMode5();
}
void GameQuery_ScoreBugStepMode()
{
    if (g_queries.scoreBugStepMode != nullptr) g_queries.scoreBugStepMode();
}
// The text handle is passed by value, which needs its complete type. The header only declares
// TEXT_HANDLE, so texthandle.h is included here.
void GameQuery_ShowTeamNotice(TEAM_RECORD* team, TEXT_HANDLE text, int32_t suppress, int32_t kind, int32_t important,
                              int32_t forced)
{
    if (g_queries.showTeamNotice != nullptr) g_queries.showTeamNotice(team, text, suppress, kind, important, forced);
}
int32_t GameQuery_GetCommentaryOutput() { return g_queries.commentaryOutput != nullptr ? g_queries.commentaryOutput() : 0; }
SOUND_VOICE* GameQuery_GetArenaMusicVoice() { return g_queries.arenaMusicVoice != nullptr ? g_queries.arenaMusicVoice() : nullptr; }
int32_t GameQuery_GetListenerMode() { return g_queries.listenerMode != nullptr ? g_queries.listenerMode() : 0; }
// The index goes to the slot unchecked; with the slot empty, any index reads as 0.0f.
float GameQuery_GetGameFlowChannel(int32_t index) { return g_queries.gameFlowChannel != nullptr ? g_queries.gameFlowChannel(index) : 0.0f; }
TEXT_HANDLE* GameQuery_GetPlaybookName(TEXT_HANDLE* out, int32_t playbook)
{
    // A filled slot gets the caller's storage and decides which pointer comes back. The fallback
    // must write to out itself, or the caller would read whatever the handle held before, so out
    // must not be null.
    if (g_queries.playbookName != nullptr) return g_queries.playbookName(out, playbook);
    *out = TEXT_HANDLE();
    return out;
}
int32_t GameQuery_GetGameType() { return g_queries.gameType != nullptr ? g_queries.gameType() : 0; }
void GameQuery_InitReflection(MODEL_INSTANCE* floorModel)
{
    if (g_queries.reflectionInit != nullptr) g_queries.reflectionInit(floorModel);
}
void GameQuery_ReleaseReflection()
{
    if (g_queries.reflectionRelease != nullptr) g_queries.reflectionRelease();
}
// The calls are held behind the slot, not here, so with it empty there is no list to run and
// nothing builds up in this record.
void GameQuery_RunDeferredCalls()
{
    if (g_queries.runDeferredCalls != nullptr) g_queries.runDeferredCalls();
}
// Another plain data slot: null until it is filled, so the caller has to be ready to have no
// screen to open.
const MENU_DEFINITION* GameQuery_GetStartupMenu() { return g_queries.startupMenu; }
