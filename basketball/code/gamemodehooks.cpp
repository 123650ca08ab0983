/*
 * Routes calls from the gameplay to whatever functions the current game mode or special event has
 * installed, and answers a fixed neutral value where none is. Two records hold those functions:
 * g_hooks, loaded from a constant table and then open to changes by a mode, and g_queries, which
 * starts empty and is filled through its pointer. The wrappers test their slot at the time of the
 * call, so a change to either record takes effect at once. The warm-up entry points build on the
 * hooks: the permission test gates start, end and the done question, and ending the warm-up cleans
 * up ball, recorder and players before normal play starts.
 */
#include "basketball/code/gamemodehooks.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/referees.h"
#include "basketball/code/warmup.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gameroles.h"
#include "common/code/replay/replayrecorder.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/teamplayactor.h"

namespace {

// The first three are values of GameSettings_GetGameType that rule a warm-up out. STREET and
// BALL_RELEASE_REFEREE are both 8 but go to unrelated calls, so neither may stand in for the
// other.
enum : int32_t {
    PRACTICE = 4,
    SPECIAL_EVENT = 7,
    STREET = 8,
    WARMUP_TEAM_SIZE = 12,  // both teams need a full roster to warm up
    BALL_RELEASE_REFEREE = 8,
};
// Masks of bits that Warmup_ResetSidePlayers takes off each player. The first covers two bits,
// 0x800 and 0x40.
enum : uint32_t {
    CONTROL_WARMUP_FLAGS = 0x840,
    CONTROL_WARMUP_SECOND_FLAGS = 0x10,
    MOVE_WARMUP_FLAG = 0x40000,
};


// The pick slots of the hook record take no argument while Warmup_FindPickSlot wants a side, so
// these two bind it: 0 for home, 1 for away.
int32_t FindHomeSlot() { return Warmup_FindPickSlot(0); }
int32_t FindAwaySlot() { return Warmup_FindPickSlot(1); }

// The entries are matched to the fields of GAME_MODE_HOOKS by position alone. Several neighbours
// share a function type (slots 0 to 2, for instance), so a swapped pair would still compile and
// run at the wrong moment. Keep the order in step with the struct. The null entries are deliberate
// gaps whose wrappers answer their default until a mode fills them.
constexpr GAME_MODE_HOOKS kDefaults = {
    Warmup_Setup,            // 0 warm-up begin
    Warmup_RemoveFinished,   // 1 remove finished actors
    Warmup_RestoreDirections,  // 2 warm-up end
    Warmup_IsActive,         // 3 warm-up done
    nullptr,                 // 4 warm-up allowed
    nullptr,                 // 5 shot released
    nullptr, nullptr, nullptr,  // 6-8 behaviour hooks
    Warmup_GetHomeRack,      // 9
    Warmup_GetAwayRack,      // 10
    Warmup_AddActor,         // 11
    Warmup_HasActor,         // 12
    Warmup_GetHomePick,      // 13
    Warmup_GetAwayPick,      // 14
    FindHomeSlot,            // 15
    FindAwaySlot,            // 16
};

// Zeroed at start, so a wrapper called before GameMode_InitCallbacks finds an empty slot and not a
// stray pointer.
GAME_MODE_HOOKS g_hooks = {};

// A missing team counts as one with no players, which makes the roster test in
// Game_IsWarmupAllowed fail instead of reading through null.
int32_t TeamSize(const TEAM_RECORD* team) { return team != nullptr ? team->playerCount : 0; }

}  // namespace

// Replaces the whole record, so functions a mode wrote earlier are lost. A mode has to install its
// own after this call.
void GameMode_InitCallbacks()
{
    std::memset(&g_hooks, 0, sizeof(g_hooks));
    g_hooks = kDefaults;
}

// Leaves g_queries alone. With the hooks empty, a warm-up that passes the game type and roster
// tests still counts as allowed, and Game_IsWarmupDone answers 1.
void GameMode_ClearCallbacks() { std::memset(&g_hooks, 0, sizeof(g_hooks)); }
// Read only, and not affected by writes to the live record, so a mode can put a single standard
// function back or call it from its own replacement.
const GAME_MODE_HOOKS* GameMode_GetDefaultCallbacks() { return &kDefaults; }
GAME_MODE_HOOKS* GameMode_GetCallbacks() { return &g_hooks; }

// The hook is asked last and can only refuse further: it can't permit a warm-up that the game type
// or the rosters rule out. With 12 home and 11 away players the answer is 0 and the hook isn't
// called.
int32_t Game_IsWarmupAllowed()
{
    int32_t type = GameSettings_GetGameType();
    if (type == PRACTICE || type == SPECIAL_EVENT || type == STREET) return 0;
    if (TeamSize(Game_GetHomeTeam()) < WARMUP_TEAM_SIZE || TeamSize(Game_GetAwayTeam()) < WARMUP_TEAM_SIZE) return 0;
    return g_hooks.warmupAllowed != nullptr ? g_hooks.warmupAllowed() : 1;
}

// The phase is set before the begin hook is called, so the hook does its work with the warm-up
// phase already requested. A refused warm-up changes neither.
void Game_StartWarmup()
{
    if (!Game_IsWarmupAllowed()) return;
    Game_SetPhase(PHASE_WARMUP);
    if (g_hooks.warmupBegin != nullptr) g_hooks.warmupBegin();
}

// Runs the same permission test as the start, not a test of the current phase. When it refuses,
// nothing here happens, Game_StartNormal included, so a caller can't rely on this to start a game
// that has no warm-up.
void Game_EndWarmup()
{
    if (!Game_IsWarmupAllowed()) return;
    // The game is played with the one ball the tip is set up with: the warm-up's others leave
    // their holders' hands and the ball list, or a player still holding one could take no pass,
    // rebound or inbound all game.
    Ball_KeepOnlyGameBall();
    // The search ends at the first referee in the actor list. Without one the ball stays as
    // Ball_KeepOnlyGameBall left it.
    COURT_ACTOR* referee = nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && referee == nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_REFEREE) referee = a;
    }
    if (referee != nullptr) {
        // The ball is released before it is given, so the handover to the referee starts from a
        // ball that has been let go. Both steps are skipped when there is no game ball.
        if (BALL_RECORD* ball = Ball_GetGameBall()) {
            Ball_Release(ball, BALL_RELEASE_REFEREE);
            Ball_GiveTo(ball, referee);
        }
    }
    // The warm-up's frames are dropped, but a recording the presentation had started goes on from
    // here: the reset alone would leave the game unrecorded, with no replay of any basket and no
    // instant replay in the pause menu, when the warm-up ends after the presentation.
    const int32_t recording = Replay_IsRecordingEnabled();
    // The enabled state has to be read before this call, as the reset ends the recording. A
    // recorder that was off stays off.
    Replay_ResetRecorder();
    if (recording) Replay_EnableRecording();
    // Both sides are put back before the end hook and Game_StartNormal, so a mode's end hook finds
    // the players already reset and may still move them.
    Warmup_ResetSidePlayers(TeamAI_GetHomeRecord());
    Warmup_ResetSidePlayers(TeamAI_GetAwayRecord());
    EventLog_StartPossession();
    if (g_hooks.warmupEnd != nullptr) g_hooks.warmupEnd();
    Game_StartNormal();
}

// Answers 1 where no warm-up may take place, so code waiting for the end of the warm-up isn't held
// up by one that never starts.
int32_t Game_IsWarmupDone()
{
    if (!Game_IsWarmupAllowed()) return 1;
    return g_hooks.warmupDone != nullptr ? g_hooks.warmupDone() : 1;
}

int32_t Game_IsWarmupPhase() { return Game_GetPhase() == PHASE_WARMUP; }

// The bench players shot around too: left where the warm-up had them, they stood on the court
// round the circle for the tip, in the jumpers' way.
void Warmup_ResetSidePlayers(TEAM_AI_RECORD* side)
{
    // A side without a record is skipped. Below, players on the court and on the bench get the
    // same treatment, and an empty list simply ends its loop.
    if (side == nullptr) return;
    for (COURT_ACTOR* list : {side->onCourt, side->bench}) {
        for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextSameSide(a)) {
            Bhv_ClearAll(a);
            TeamPlay_ResetActorState(a);
            // Control and move state are optional, hence the separate null tests: an actor lacking
            // one still gets the rest of the reset.
            if (a->control != nullptr) {
                // Clears by mask instead of assigning zero: stateBits of 0x843 become 0x3, so the
                // low bits that aren't in the mask survive this step.
                a->control->stateBits &= ~CONTROL_WARMUP_FLAGS;
                a->control->secondFlags &= ~CONTROL_WARMUP_SECOND_FLAGS;
                Control_ResetRecord(a);
            }
            // The flag is widened before it is inverted. Inverting the 32-bit value gives
            // 0xFFFBFFFF, which would also wipe bits 32 and up of a 64-bit field; inverted after
            // the cast, it clears bit 18 alone.
            if (a->moveState != nullptr) a->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_WARMUP_FLAG);
            a->ballMask = ACTOR_BALL_MASK_ALL;
            Anm_StopPlayerChannels(a);
            Mvs_StandActor(a);
            // A player goes back to his start spot beside the court, to walk on for the tip, a
            // bench player to his seat: the station spots have none for players, and all ten
            // stood on the centre spot. One with no spot at all stays where he is.
            VECTOR4 spot;
            // The spot has no starting value, so it may be read only after one of the two lookups
            // below has reported success.
            ANGLE16 facing = 0;
            // The order matters: the station spot is asked for only if the actor has no start
            // spot, so a start spot wins where both exist.
            if (Actor_GetStartSpot(a, &spot, &facing) || Actor_GetStationSpot(a, &spot, &facing, 0)) {
                // Only x and z are handed over; the spot's y plays no part in the placing.
                Motion_PlaceActor(a, 1, spot.x, spot.z);
                Anm_SetActorFacing(a, facing);
            }
        }
    }
}

void GameMode_RemoveFinishedActors()
{
    if (g_hooks.removeFinished != nullptr) g_hooks.removeFinished();
}

// The default table leaves this slot empty, so a released shot is reported to no one unless a mode
// installs a function.
void GameMode_OnShotReleased()
{
    if (g_hooks.shotReleased != nullptr) g_hooks.shotReleased();
}

int32_t GameMode_CallBehaviourHook1() { return g_hooks.behaviourHook1 != nullptr ? g_hooks.behaviourHook1() : 0; }

// The three arguments are pointer-sized words passed on untouched, so caller and installed
// function must agree on what they carry.
int32_t GameMode_CallBehaviourHook2(intptr_t a, intptr_t b, intptr_t c)
{
    return g_hooks.behaviourHook2 != nullptr ? g_hooks.behaviourHook2(a, b, c) : 0;
}

int32_t GameMode_CallBehaviourHook3() { return g_hooks.behaviourHook3 != nullptr ? g_hooks.behaviourHook3() : 0; }
WARMUP_RACK_NODE* GameMode_GetHomeRack() { return g_hooks.homeRack != nullptr ? g_hooks.homeRack() : nullptr; }
WARMUP_RACK_NODE* GameMode_GetAwayRack() { return g_hooks.awayRack != nullptr ? g_hooks.awayRack() : nullptr; }
// With an empty slot 0 comes back from both this and GameMode_HasActor: the actor is neither added
// nor reported as present.
int32_t GameMode_AddActor(COURT_ACTOR* actor) { return g_hooks.addActor != nullptr ? g_hooks.addActor(actor) : 0; }
int32_t GameMode_HasActor(COURT_ACTOR* actor) { return g_hooks.hasActor != nullptr ? g_hooks.hasActor(actor) : 0; }
PLAYER_RECORD* GameMode_GetHomePick() { return g_hooks.homePick != nullptr ? g_hooks.homePick() : nullptr; }
PLAYER_RECORD* GameMode_GetAwayPick() { return g_hooks.awayPick != nullptr ? g_hooks.awayPick() : nullptr; }
int32_t GameMode_FindHomePickSlot() { return g_hooks.homePickSlot != nullptr ? g_hooks.homePickSlot() : -1; }
int32_t GameMode_FindAwayPickSlot() { return g_hooks.awayPickSlot != nullptr ? g_hooks.awayPickSlot() : -1; }

// A null record gives 0, which the caller can't tell from a stored 0. A record that isn't null
// must hold at least two words, as GameMode_GetRecordWord1 reads the second.
intptr_t GameMode_GetRecordWord0(const intptr_t* record) { return record != nullptr ? record[0] : 0; }
intptr_t GameMode_GetRecordWord1(const intptr_t* record) { return record != nullptr ? record[1] : 0; }

namespace {

// Has no default table, and GameMode_InitCallbacks and GameMode_ClearCallbacks don't touch it: a
// filled slot stays until someone writes to it through GameMode_GetQueries.
GAME_MODE_QUERIES g_queries = {};

// A filled slot's answer, else the neutral one.
template <typename Fn, typename R, typename... Args>
R Ask(Fn fn, R neutral, Args... args)
{
    // The return type is deduced from neutral, which is why callers cast their null to the exact
    // pointer type: a bare nullptr would make R std::nullptr_t, and the slot's pointer wouldn't
    // convert to it.
    return fn != nullptr ? fn(args...) : neutral;
}
// The counterpart for slots that return nothing. Since an empty slot is silent, output arguments
// keep what the caller put in them, so callers should set them beforehand.
template <typename Fn, typename... Args>
void Tell(Fn fn, Args... args)
{
    if (fn != nullptr) fn(args...);
}

}  // namespace

GAME_MODE_QUERIES* GameMode_GetQueries() { return &g_queries; }

int32_t GameMode_ShootoutIsActive() { return Ask(g_queries.shootoutIsActive, 0); }
int32_t GameMode_ShootoutGetStage() { return Ask(g_queries.shootoutGetStage, 0); }
void GameMode_ShootoutSetStage(int32_t stage) { Tell(g_queries.shootoutSetStage, stage); }
COURT_ACTOR* GameMode_ShootoutGetShooter() { return Ask(g_queries.shootoutGetShooter, static_cast<COURT_ACTOR*>(nullptr)); }
COURT_ACTOR* GameMode_ShootoutGetLeader() { return Ask(g_queries.shootoutGetLeader, static_cast<COURT_ACTOR*>(nullptr)); }
const SHOOTOUT_ROUND* GameMode_ShootoutGetRound()
{
    return Ask(g_queries.shootoutGetRound, static_cast<const SHOOTOUT_ROUND*>(nullptr));
}
// The neutral answer is -1 and not 0, so a caller must test for a negative number before using it
// as an index.
int32_t GameMode_ShootoutGetBallNumber(const BALL_RECORD* ball) { return Ask(g_queries.shootoutGetBallNumber, -1, ball); }
void GameMode_ShootoutGetBallRackPosition(const BALL_RECORD* ball, VECTOR4* out)
{
    Tell(g_queries.shootoutGetBallRackPosition, ball, out);
}
void GameMode_ShootoutGetCartPosition(VECTOR4* out) { Tell(g_queries.shootoutGetCartPosition, out); }
void GameMode_ShootoutOnBallEvent(COURT_ACTOR* player, BALL_RECORD* ball, int32_t code)
{
    Tell(g_queries.shootoutOnBallEvent, player, ball, code);
}
void GameMode_ShootoutSetShotPointValue(const BALL_RECORD* ball) { Tell(g_queries.shootoutSetShotPointValue, ball); }
void GameMode_ShootoutDraw3D(int32_t pass) { Tell(g_queries.shootoutDraw3D, pass); }
void GameMode_ShotMeterBeginShot(COURT_ACTOR* shooter) { Tell(g_queries.shotMeterBeginShot, shooter); }
void GameMode_ShotMeterRelease() { Tell(g_queries.shotMeterRelease); }
// The chance is passed twice, first as the neutral answer and then as the slot's argument. With no
// meter installed 0.45 comes back as 0.45; a neutral 0 would spoil every ordinary shot.
float GameMode_ShotMeterGetShotChance(float chance) { return Ask(g_queries.shotMeterGetShotChance, chance, chance); }

int32_t GameMode_DunkContestGetState() { return Ask(g_queries.dunkContestGetState, 0); }
int32_t GameMode_DunkContestIsAttemptUnderWay() { return Ask(g_queries.dunkContestIsAttemptUnderWay, 0); }
void GameMode_DunkContestSetState(int32_t state) { Tell(g_queries.dunkContestSetState, state); }
int32_t GameMode_DunkContestOnDunkEvent(COURT_ACTOR* actor, int32_t type)
{
    return Ask(g_queries.dunkContestOnDunkEvent, 0, actor, type);
}
COURT_ACTOR* GameMode_DunkContestGetDunker() { return Ask(g_queries.dunkContestGetDunker, static_cast<COURT_ACTOR*>(nullptr)); }
COURT_ACTOR* GameMode_DunkContestGetContestant(int32_t n)
{
    return Ask(g_queries.dunkContestGetContestant, static_cast<COURT_ACTOR*>(nullptr), n);
}
COURT_ACTOR* GameMode_DunkContestGetNextDunker()
{
    return Ask(g_queries.dunkContestGetNextDunker, static_cast<COURT_ACTOR*>(nullptr));
}
COURT_ACTOR* GameMode_DunkContestGetContestantByRank(int32_t rank)
{
    return Ask(g_queries.dunkContestGetContestantByRank, static_cast<COURT_ACTOR*>(nullptr), rank);
}
PLAYER_RECORD* GameMode_DunkContestGetHostTeamFirstPlayer()
{
    return Ask(g_queries.dunkContestGetHostTeamFirstPlayer, static_cast<PLAYER_RECORD*>(nullptr));
}
int32_t GameMode_DunkContestGetRound() { return Ask(g_queries.dunkContestGetRound, 0); }
int32_t GameMode_DunkContestGetDunkNumber() { return Ask(g_queries.dunkContestGetDunkNumber, 0); }
uint32_t GameMode_DunkContestGetCurrentCode() { return Ask(g_queries.dunkContestGetCurrentCode, 0u); }
// The one contest number whose neutral answer is 1, so a rank of 1 alone doesn't prove that a
// contest is running.
int32_t GameMode_DunkContestGetRank(const COURT_ACTOR* actor) { return Ask(g_queries.dunkContestGetRank, 1, actor); }
int32_t GameMode_DunkContestGetRoundTotal(const COURT_ACTOR* actor, int32_t round)
{
    return Ask(g_queries.dunkContestGetRoundTotal, 0, actor, round);
}
int32_t GameMode_DunkContestGetResultTotal(const COURT_ACTOR* actor, int32_t round, int32_t dunk)
{
    return Ask(g_queries.dunkContestGetResultTotal, 0, actor, round, dunk);
}
float SpecialEvent_GetScore()
{
    // The three inner questions may be evaluated in any order, so their functions mustn't depend
    // on one another's side effects. The dunker can be null here, and a filled result slot has to
    // cope with that.
    const int32_t score = GameMode_DunkContestGetResultTotal(GameMode_DunkContestGetDunker(), GameMode_DunkContestGetRound(),
                                                             GameMode_DunkContestGetDunkNumber());
    // Limits the total before the conversion: -5 gives 0, 62 gives 62 and 137 gives 100. With all
    // the slots empty the total is 0 and so is the score.
    return static_cast<float>(score < 0 ? 0 : score > 100 ? 100 : score);
}
int32_t GameMode_DunkBookFindEntry(int32_t firstKind, int32_t secondKind)
{
    return Ask(g_queries.dunkBookFindEntry, 0, firstKind, secondKind);
}
const char16_t* GameMode_DunkBookGetName(int32_t row) { return Ask(g_queries.dunkBookGetName, static_cast<const char16_t*>(nullptr), row); }

int32_t GameMode_DunkMoveIsActive() { return Ask(g_queries.dunkMoveIsActive, 0); }
void GameMode_DunkMoveStart(COURT_ACTOR* actor, int32_t phase) { Tell(g_queries.dunkMoveStart, actor, phase); }
// Empty, this claims no token, which matches GameMode_DunkMoveHandleToken doing nothing in the
// same state. Fill the two slots together, or a token could be claimed and then not handled.
int32_t GameMode_DunkMoveTakesToken(COURT_ACTOR* actor, const ANM_TOKEN* token)
{
    return Ask(g_queries.dunkMoveTakesToken, 0, actor, token);
}
void GameMode_DunkMoveHandleToken(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip)
{
    Tell(g_queries.dunkMoveHandleToken, actor, token, clip);
}
int32_t GameMode_DunkMoveScriptCallback60(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    return Ask(g_queries.dunkMoveScriptCallback60, 0, actor, a, b, c);
}
int32_t GameMode_DunkMoveScriptCallback61(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    return Ask(g_queries.dunkMoveScriptCallback61, 0, actor, a, b, c);
}
void GameMode_DunkMoveResolveClipTables(uint32_t package) { Tell(g_queries.dunkMoveResolveClipTables, package); }
void GameMode_DunkMovePassRelease(COURT_ACTOR* actor) { Tell(g_queries.dunkMovePassRelease, actor); }
int32_t GameMode_DunkContestIsAssistant(const COURT_ACTOR* actor) { return Ask(g_queries.dunkContestIsAssistant, 0, actor); }

// The counts are changed in place through the pointer; an empty slot leaves the caller's numbers
// as they are.
void GameMode_SpecialModeAdjustActorCounts(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt)
{
    Tell(g_queries.specialModeAdjustActorCounts, counts, homeOnCourt, awayOnCourt);
}
void GameMode_SpecialModeInit() { Tell(g_queries.specialModeInit); }
void GameMode_SpecialModeUpdate(float dt) { Tell(g_queries.specialModeUpdate, dt); }
void GameMode_SpecialModeShutdown() { Tell(g_queries.specialModeShutdown); }
// The neutral answers of this group are those that let ordinary play go on, so their sign follows
// the question: permissions default to 1, while the veto in GameMode_SpecialModeVetoesBinding
// defaults to 0. A 0 here would forbid every action in a game with no special mode.
int32_t GameMode_SpecialModeAllowsAction(int32_t flags) { return Ask(g_queries.specialModeAllowsAction, 1, flags); }
void GameMode_SpecialModeAdvancePhaseTimer(float dt) { Tell(g_queries.specialModeAdvancePhaseTimer, dt); }
int32_t GameMode_SpecialModeIsTimeoutOver() { return Ask(g_queries.specialModeIsTimeoutOver, 0); }
int32_t GameMode_SpecialModeIsPhase14Entered() { return Ask(g_queries.specialModeIsPhase14Entered, 0); }
int32_t GameMode_SpecialModeIsPhase14SkipAllowed() { return Ask(g_queries.specialModeIsPhase14SkipAllowed, 1); }
int32_t GameMode_SpecialModeIsPresentationIdle() { return Ask(g_queries.specialModeIsPresentationIdle, 1); }
int32_t GameMode_SpecialModeAllowsController(int32_t controller) { return Ask(g_queries.specialModeAllowsController, 1, controller); }
int32_t GameMode_SpecialModeVetoesBinding() { return Ask(g_queries.specialModeVetoesBinding, 0); }

// The id is both the neutral answer and the slot's last argument. With firstId 30 and an empty
// slot the answer is 30, so the ids that follow start there without a gap. A filled slot must
// answer the next free id, not the number of actors it made.
int32_t GameMode_SpectatorsCreatePool(int32_t count, int32_t firstId) { return Ask(g_queries.spectatorsCreatePool, firstId, count, firstId); }
int32_t GameMode_AnnouncersCreatePool(int32_t count, int32_t firstId) { return Ask(g_queries.announcersCreatePool, firstId, count, firstId); }
void GameMode_AnnouncersRelease() { Tell(g_queries.announcersRelease); }
void GameMode_SpectatorsRelease() { Tell(g_queries.spectatorsRelease); }
void GameMode_AnnouncersFeedModels() { Tell(g_queries.announcersFeedModels); }
void GameMode_SpectatorsFeedModels() { Tell(g_queries.spectatorsFeedModels); }
void GameMode_AnnouncersHideAll() { Tell(g_queries.announcersHideAll); }
void GameMode_SpectatorsSetup() { Tell(g_queries.spectatorsSetup); }
// On 0 from an empty slot neither position nor facing is written, so test the answer before using
// them.
int32_t GameMode_SpectatorGetSpot(const COURT_ACTOR* spectator, VECTOR4* position, ANGLE16* facing)
{
    return Ask(g_queries.spectatorGetSpot, 0, spectator, position, facing);
}
COURT_ACTOR* GameMode_SpecialActorList() { return Ask(g_queries.specialActorList, static_cast<COURT_ACTOR*>(nullptr)); }
// Null is also the end of the list, so a walk from GameMode_SpecialActorList ends at once with
// empty slots. Fill both slots together, or the walk stops after the first actor.
COURT_ACTOR* GameMode_SpecialActorNext(COURT_ACTOR* actor) { return Ask(g_queries.specialActorNext, static_cast<COURT_ACTOR*>(nullptr), actor); }
SPECIAL_ACTOR_HANDLER GameMode_SpecialActorHandler(uint32_t handler)
{
    // Null when no function is installed; the caller has to test the handler before calling it.
    return Ask(g_queries.specialActorHandler, static_cast<SPECIAL_ACTOR_HANDLER>(nullptr), handler);
}
// The facing is an int32_t here but an ANGLE16 in GameMode_SpectatorGetSpot, so one variable can't
// serve both calls.
int32_t GameMode_DunkActorGetSpot(COURT_ACTOR* actor, VECTOR4* position, int32_t* facing) { return Ask(g_queries.dunkActorGetSpot, 0, actor, position, facing); }
void GameMode_DunkActorsCentreFirstAwayPlayer() { Tell(g_queries.dunkActorsCentreFirstAwayPlayer); }
void GameMode_GrowthTrainUpdateProps(float dt) { Tell(g_queries.growthTrainUpdateProps, dt); }
int32_t GameMode_GrowthTrainCheckSuccess() { return Ask(g_queries.growthTrainCheckSuccess, 0); }
int32_t GameMode_StreetIsSingleSide() { return Ask(g_queries.streetIsSingleSide, 0); }
int32_t GameMode_StreetPadOf(const PLAYER_RECORD* player) { return Ask(g_queries.streetPadOf, -1, player); }
const DIRVALUE_KIND_ENTRY* GameMode_SpecialKindTables(uint32_t* count)
{
    // Written out instead of using Ask because the empty case must also set the count. Otherwise a
    // caller would loop over a null table with whatever number its variable held. The count
    // pointer must not be null.
    if (g_queries.specialKindTables != nullptr) return g_queries.specialKindTables(count);
    *count = 0;
    return nullptr;
}
void GameMode_HalftimeSnapshotFill() { Tell(g_queries.halftimeSnapshotFill); }
void GameMode_AnnouncerRequestSideline() { Tell(g_queries.announcerRequestSideline); }
void GameMode_SetTrophyMatrix(const MATRIX4* matrix) { Tell(g_queries.setTrophyMatrix, matrix); }
void GameMode_FinalsPrepareCelebration() { Tell(g_queries.finalsPrepareCelebration); }
// Answers 1 while empty, because GameMode_FinalsPrepareCelebration then asks for nothing and a
// caller waiting on a 0 would never get on to GameMode_FinalsStartCelebration.
int32_t GameMode_FinalsIsCelebrationReady() { return Ask(g_queries.finalsIsCelebrationReady, 1); }
void GameMode_FinalsStartCelebration() { Tell(g_queries.finalsStartCelebration); }
