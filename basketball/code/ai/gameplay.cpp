/*
 * Builds a game's actors and balls from its settings, steps them once a frame and takes them down
 * afterwards. Set-up settles a table of actor counts first, because the pools, team records and
 * module start-ups that follow are sized by it. The frame step runs the presentation hold on the
 * plain frame time, then advances play with a step that is zero while the game is frozen or a
 * replay runs. Holds, timeouts and skips share one state record and a few director timers that
 * serve as stage flags. The rest answers queries about controllers, pausing, practice modes and
 * settings.
 */
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/playcalls.h"
#include "basketball/code/gameroles.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stealdispatch.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "gfx/profmarker.h"
#include "basketball/code/ai/intro.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/courtrecorder.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/deadball.h"
#include "basketball/code/ai/groupwalk.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamspots.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gameplaycamera.h"
#include "common/code/menus/menucontroller.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "common/code/camera/camera.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/inboundview.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/zones.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/grade.h"
#include "basketball/code/gametimer.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "basketball/code/playermodel.h"
#include "common/code/arena/arenalight.h"
#include "basketball/code/crowdlayers.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/director/sequence.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/featured.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/spacing.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/gameroles.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/movestate.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/clipboardslots.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/replayrecorder.h"
#include "core/debugout.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/reboundtarget.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"
#include "basketball/code/ai/strategy.h"

namespace {

// PRESS_BUTTON is a bit mask tested against the pressed buttons. The others are compared or passed
// on whole, except DRILL_FLAG_FIXED_SKILL, which is a flag bit as well.
enum : int32_t {
    PRESS_BUTTON = 4,
    HEAD_EVENT_POST = 84,
    DIRECTOR_EVENT_BREAK = 61,
    DIRECTOR_EVENT_RESUME = 168,
    DIRECTOR_GROUP_SPEECH = 8,
    DIRECTOR_GROUP_WHISTLE = 11,
    DRILL_FLAG_FIXED_SKILL = 0x40000000,
    STRATEGY_STATE_TIMEOUT_PROMPT = 7,
};

constexpr float kHeadEventArmed = 2.0f;       // seconds after an event before another may fire
// Compared with the squared length of the change in head velocity between two frames, which saves
// a square root. The limit is a change of about 77.5 cm/s, and it is not divided by the frame
// time.
constexpr float kHeadJerkSquared = 6000.0f;   // (cm/s)^2
// windowTimerB runs down, so the second kind of head event needs more than this many seconds left
// on it.
constexpr float kHeadWindowB = 1.0f;

// One row a game type: see the column enum.
// clang-format off
constexpr int32_t kActorCounts[GAME_TYPE_COUNT][COUNT_COLUMNS] = {
    // hp  hb  ap  ab  hc  as  rf  bl  ch  ma  cm  mb  mo  sp  an
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 0
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 1
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 2
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 3
    {   5,  0,  5,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0 },  // 4 practice
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 5
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  2 },  // 6
    {  -1,  0, -1,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0 },  // 7 special events
    {  -1,  0, -1,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0 },  // 8 street
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  0 },  // 9
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  0 },  // 10
    {  -1,  7, -1,  7,  2,  2,  3,  1,  6,  1, 20,  2,  2,  0,  0 },  // 11
};
// clang-format on
static_assert(sizeof(kActorCounts) / sizeof(kActorCounts[0]) == GAME_TYPE_COUNT);

// The most each column may hold: what the pools, the ball mask and the side records have room for.
constexpr int32_t kCountLimits[COUNT_COLUMNS] = {
    GAMEPLAY_MAX_PLAYERS_PER_SIDE, GAMEPLAY_MAX_BENCH_PER_SIDE, GAMEPLAY_MAX_PLAYERS_PER_SIDE, GAMEPLAY_MAX_BENCH_PER_SIDE,
    ACTOR_POOL_HEAD_COACHES,       ACTOR_POOL_ASSISTANTS,       ACTOR_POOL_REFEREES,           BALL_MAX_COUNT,
    ACTOR_POOL_CHEERLEADERS,       ACTOR_POOL_MASCOTS,          ACTOR_POOL_CAMERAMEN,          ACTOR_POOL_MOP_BOYS,
    MOP_MAX_COUNT,                 SPECTATOR_POOL_SIZE,         ANNOUNCER_POOL_SIZE,
};
static_assert(sizeof(kCountLimits) / sizeof(kCountLimits[0]) == COUNT_COLUMNS);

// Game speed 0, 0.5 and 1 play at 0.6, 1.0 and 1.2 times the frame time.
constexpr RESPONSE_CURVE kGameSpeedCurve = {0.0f, 0.5f, 1.0f, 0.6f, 1.0f, 1.2f};

typedef void (*PRACTICE_HOOK)();
struct PRACTICE_HOOKS {
    PRACTICE_HOOK init, update, shutdown;
};
// The practice mode is the index into this table, so the order of the rows is part of their
// meaning: mode 2 runs the two-on-two hooks and mode 4 the play practice.
constexpr PRACTICE_HOOKS kPracticeHooks[] = {
    {Practice_InitFree, Practice_UpdateFree, Practice_EndFree},
    {Practice_InitKind1, Practice_UpdateKind1, Practice_EndKind1},
    {Practice_InitTwoOnTwo, Practice_UpdateTwoOnTwo, Practice_EndTwoOnTwo},
    {Practice_InitHomeOnly, Practice_UpdateHomeOnly, Practice_EndHomeOnly},
    {PlayPractice_Init, PlayPractice_Update, PlayPractice_Shutdown},
};
// Ties the number of rows to the 5 that PracticeModeIndex checks against; a row added here needs
// both changed.
static_assert(sizeof(kPracticeHooks) / sizeof(kPracticeHooks[0]) == 5);

// Game_InitGameplay clears this whole record with memset, so its members must stay plain data, and
// whatever has to outlive a new game is kept outside it.
struct GAMEPLAY_STATE {
    // Set when the referees' update reports a stoppage, and cleared at the last stage of
    // UpdateHeld. While it is set the referees are not updated, though the rest of the frame still
    // runs.
    int32_t presentationHeld;
    // Seconds until a press may skip a period break. It keeps running below zero and counts only
    // while stage 35 is on.
    float holdCountdown;
    // Remembers that the input barrier has been asked for, so the last stage of a hold asks once
    // and then polls.
    int32_t barrierRequested;
    int32_t frozen;
    // Points into the actor pool without owning anything. It is chosen afresh in each frame that
    // advances play and dropped at shutdown.
    COURT_ACTOR* passTarget;
    // The first two slots on no side. Zero also means that none was found, so a reader cannot tell
    // that from slot 0.
    int32_t spareControllers[2];
    float blinkRate;
    int32_t passIcons[2];
    // Indexed by the column enum. These are the final figures: the -1 entries are filled in, the
    // limits applied and the balls lowered to what the pool really gave.
    int32_t counts[COUNT_COLUMNS];
    // Both arrays are indexed by actor slot and hold the previous frame's values, from which the
    // head velocity and its sudden changes are worked out.
    VECTOR4 lastHead[ACTOR_POOL_PLAYERS];
    VECTOR4 lastHeadVelocity[ACTOR_POOL_PLAYERS];
    uint32_t frameStamp;  // of the profiler markers
};

GAMEPLAY_STATE g_gameplay;
// Kept apart from the game's state: a reader switches it on before the game starts.
int32_t g_timeSteps = 0;
// The tuning switches of the gameplay core, kept apart from the game's state as well.
uint32_t g_optionsByte = 0;
int32_t g_debugShotWord = 0;

// The step markers read the clock twice a span; nothing needs their figures unless a reader
// asked for them, so an untimed frame skips the clock and the markers' lock.
void BeginStep(uint32_t marker, uint32_t stamp)
{
    if (g_timeSteps) Prof_BeginMarker(marker, stamp);
}
void EndStep(uint32_t marker, uint32_t stamp)
{
    if (g_timeSteps) Prof_EndMarker(marker, stamp);
}


void Warn(const char* text) { DebugOutput_Print(text, 0); }


// The setting as it stands, which may be out of range. Compare with this one, but index tables
// with Game_GetGameType, which turns an unknown type into 0.
int32_t RawGameType() { return GameSettings_GetGameType(); }
int32_t SubType() { return GameSettings_GetSubType(); }
int32_t InPlay() { return PlayEditor_IsRunningPlay(); }
// A play being run in the editor counts as no practice mode, whatever the settings say.
int32_t IsPracticeOf(int32_t mode) { return !InPlay() && RawGameType() == GAME_TYPE_PRACTICE && GameSettings_GetPracticeMode() == mode; }

int32_t IsSideless(int32_t slot) { return GameSettings_GetControllerSide(slot) == 0; }

// Each column held to what its storage takes: a bad setting, drill or special mode cannot
// overrun a pool.
void BoundCounts(int32_t* counts)
{
    for (int32_t c = 0; c < COUNT_COLUMNS; ++c) {
        // A player count still at -1 would become 0 here and then 1 below, so ResolveCounts has to
        // fill those in beforehand.
        int32_t held = Math_ClampInt(counts[c], 0, kCountLimits[c]);
        if (held != counts[c]) {
            Warn("gameplay: an actor count was out of range and has been held to its pool");
            counts[c] = held;
        }
    }
    // These minimums come after the clamp, so both sides have a player and there is a game ball
    // even when a setting asks for none.
    if (counts[COUNT_HOME_PLAYERS] < 1) counts[COUNT_HOME_PLAYERS] = 1;
    if (counts[COUNT_AWAY_PLAYERS] < 1) counts[COUNT_AWAY_PLAYERS] = 1;
    if (counts[COUNT_BALLS] < 1) counts[COUNT_BALLS] = 1;  // the game ball
}

// Later rules override earlier ones: the table row, players per side, the special mode, a drill,
// the special events, the warm-up, then free practice. A warm-up thus has 10 balls even if a drill
// asked for 3.
void ResolveCounts(int32_t* counts)
{
    // Game_GetGameType gives 0 for an unknown type, so a difference between the two means the
    // setting was out of range and row 0 is used.
    if (Game_GetGameType() != RawGameType()) Warn("gameplay: unknown game type; playing a regular game");
    std::memcpy(counts, kActorCounts[Game_GetGameType()], sizeof(kActorCounts[0]));
    int32_t perSide = Game_GetPlayersPerSide();
    // Resolved before the special mode's hook, which takes the two player counts as arguments and
    // should be given real numbers.
    if (counts[COUNT_HOME_PLAYERS] == -1) counts[COUNT_HOME_PLAYERS] = perSide;
    if (counts[COUNT_AWAY_PLAYERS] == -1) counts[COUNT_AWAY_PLAYERS] = perSide;
    GameMode_SpecialModeAdjustActorCounts(counts, counts[COUNT_HOME_PLAYERS], counts[COUNT_AWAY_PLAYERS]);
    // The hook also gets the array to write in, so a -1 it puts back is resolved once more before
    // the limits are applied.
    if (counts[COUNT_HOME_PLAYERS] == -1) counts[COUNT_HOME_PLAYERS] = perSide;
    if (counts[COUNT_AWAY_PLAYERS] == -1) counts[COUNT_AWAY_PLAYERS] = perSide;
    if (Drill_IsActive()) counts[COUNT_BALLS] = Drill_GetBallCount();
    if (RawGameType() == GAME_TYPE_SPECIAL_EVENT) {
        if (SubType() == 4 || SubType() == 5) counts[COUNT_BALLS] = 8;
        if (SubType() == 3) counts[COUNT_BALLS] = 25;
    }
    if (Game_IsWarmupAllowed()) counts[COUNT_BALLS] = 10;
    if (RawGameType() == GAME_TYPE_PRACTICE && GameSettings_GetPracticeMode() == PRACTICE_FREE) {
        // Free practice: a ball for each pad that plays on a side.
        int32_t users = 0;
        for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) users += GameSettings_GetControllerSide(slot) != 0 ? 1 : 0;
        // The larger figure wins, so pads can add balls but not take them away. With the table's
        // one ball, three pads on a side give 3 and no pads still give 1.
        counts[COUNT_BALLS] = std::max(counts[COUNT_BALLS], users);
    }
    if (GameType_Is4Sub3() && counts[COUNT_HOME_BENCH] > 7) counts[COUNT_HOME_BENCH] = 7;
    // Kept last, so that whatever the overrides above wrote is held to the pools as well.
    BoundCounts(counts);
}

// Each call starts from the id the one before it returned, so the order of the calls decides which
// ids a kind of actor gets. Players come first and start at 0; moving a call shifts the ids of the
// kinds after it.
void BuildPools(const int32_t* c)
{
    // The ids start again at 0 below, so the last game's actors have to be out of the lists first.
    Actor_ClearAllActors();
    int32_t id = 0;
    id = Actor_CreatePlayers(c[COUNT_HOME_PLAYERS] + c[COUNT_AWAY_PLAYERS], id);
    id = Actor_CreateBench(c[COUNT_HOME_BENCH] + c[COUNT_AWAY_BENCH], id);
    id = Actor_CreateHeadCoaches(c[COUNT_HEAD_COACHES], id);
    id = Actor_CreateAssistantCoaches(c[COUNT_ASSISTANT_COACHES], id);
    id = Actor_CreateReferees(c[COUNT_REFEREES], id);
    id = Actor_CreateCheerleaders(c[COUNT_CHEERLEADERS], id);
    id = Actor_CreateMascots(c[COUNT_MASCOTS], id);
    id = Actor_CreateCameramen(c[COUNT_CAMERAMEN], id);
    id = Actor_CreateMopBoys(c[COUNT_MOP_BOYS], id);
    id = GameMode_SpectatorsCreatePool(c[COUNT_SPECTATORS], id);
    GameMode_AnnouncersCreatePool(c[COUNT_ANNOUNCERS], id);
}

// Runs once the actor pools, team records, balls and mops exist. Keep the order when adding a
// module: the resets and pools come first, then the actors are placed, then the moves of bench,
// cheerleaders, mascots, cameramen and mop boys begin.
void RunInitHooks()
{
    Game_ClearQuickCall();  // a new game starts with no play called
    Zones_SetUpRegions();
    Court_SetUpZones();
    Game_Reset();
    Volume_InitAll();
    TeamTimers_Init();
    Anm_InitActorInstances();
    Motion_InitAll();
    Mvs_Init();
    Contact_InitAll();
    Bhv_InitAll();
    Intent_InitPools();
    Game_ResetReferees();
    GamePlayer_CreateRecords();
    FloorSpot_InitMirrorTables();
    HotCold_Init();
    GameStats_Init();
    Ctrl_Init();
    EventLog_Init();
    Strategy_Init();
    Replay_InitCourtRecorder();
    Look_Init();
    Expr_InitAll();
    Spacing_Init(nullptr);
    Injury_Init();
    Bhv_ClearPracticeFlag();
    PlayEditor_Open();
    Game_PlaceActorsAtStart();
    Vip_BindTeams();
    Bench_InitMoves();
    Mvs_ClearGroupSlots();
    Mvs_ClearTeamSpots();
    Mvs_InitTeamReactions();
    Cheerleaders_InitMoves();
    Mascot_InitMoves();
    Cameramen_InitMoves();
    MopBoys_InitMoves();
    TeamPlay_Init();
    Anm_StartPlayersStanding();
    // A motion step of zero length, run after everyone is placed and the players' standing
    // animation has started, so it works on finished set-up without any game time passing.
    Motion_UpdateActors(0.0f);
}

// The finite, non-negative frame time: anything else is no time at all.
float SaneStep(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }

// Gives -1 for a mode with no row in kPracticeHooks, which the callers take as nothing to run.
int32_t PracticeModeIndex(int32_t mode) { return mode >= 0 && mode < 5 ? mode : -1; }

// Returns the head of the side's linked list, or null when there is no team record. A loop over it
// then simply runs zero times.
COURT_ACTOR* SideOnCourt(int32_t side)
{
    TEAM_AI_RECORD* record = TeamAI_GetRecord(side);
    return record != nullptr ? record->onCourt : nullptr;
}

// Hiding also moves the actor to the parking spot, out of the others' way. Showing him again in
// Game_ApplyHiddenPlayers clears the flag but does not bring him back to where he stood.
void HideAway(COURT_ACTOR* a)
{
    a->flags |= ACTOR_HIDDEN;
    Actor_NotePlaceWritten();
    const VECTOR4 spot = Practice_GetParkingSpot();
    Motion_PlaceActor(a, 1, spot.x, spot.z);
}

int32_t PlayerHasBall(const COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    if (ball->holder == player) return 1;
    // While nobody holds the ball, the player who held it last still counts as having it. As soon
    // as another player holds it, he no longer does.
    return Ball_GetHolderPlayer() == nullptr && ball->lastHolder == player;
}

VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
// The w parts are included. For differences of positions with equal w they are zero and add
// nothing.
float Dot(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Putting the timer back to 0 is what starts the wait before the next event; Game_TrackHeadMotion
// looks for one again once the timer has passed kHeadEventArmed.
void RecordHeadEvent(COURT_ACTOR* player, ACTOR_PLAYER_TAIL* t, const VECTOR4& head, const VECTOR4& direction, int32_t kind)
{
    t->headEventTimer = 0.0f;
    t->headEventPosition = head;
    t->headEventDirection = direction;
    t->headEventKind = kind;
    EventLog_PostForPlayers(HEAD_EVENT_POST, player, nullptr, 0);
}

void AdvanceModelClock(COURT_ACTOR* a, float dt)
{
    ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(a);
    if (m == nullptr) return;
    // A request is turned into the reset flag once and then cleared. The flag is left standing
    // here, and the clock moves on in the same frame.
    if (m->resetRequest) {
        m->resetFlag = 1;
        m->resetRequest = 0;
    }
    m->clock += dt;
}

// The director's stage flags read as 0 or not 0.
int32_t Stage(int32_t timer) { return GameTimer_Get(timer) != 0.0f; }

// Stages 35 and 36 together say how far a hold has come: both off means the break has not begun,
// 35 alone that its presentation runs, 36 alone that it waits for the input barrier. This moves to
// the last of these.
void EnterResuming()
{
    GameTimer_Set(35, 0);
    GameTimer_Set(37, 1);
    GameTimer_Set(36, 1);
}

}  // namespace

void PeriodBreak_End()
{
    // Once stage 36 is on the hold is already ending, so a second call neither sets the stages
    // again nor queues the event twice.
    if (!Game_IsPresentationHeld() || Stage(36)) return;
    EnterResuming();
    Camera_RefreshSubjects();
    GameDirector_QueueEvent(SEQUENCE_EVENT_HALFTIME_OVER);
}

namespace {

// Held: the three stages of a period break, an intro or the end of the game.
void UpdateHeld(float dt)
{
    // An intro or the end of the game runs its own presentation. The hold stays as it is until
    // that is over, and its countdown stands still too.
    if (Intro_IsRunning() || GameEnd_IsRunning()) return;
    int32_t slot = -1;
    // The break at period 3 belongs to the halftime code and skips stage 35: when halftime
    // finishes, this goes straight to stage 36, and the next frame falls through to the barrier
    // below.
    if (Game_GetPeriod() == 3 && !Stage(36)) {
        if (!Halftime_IsRunning()) Halftime_Start();
        if (Halftime_IsFinished()) {
            Halftime_End();
            EnterResuming();
            Camera_RefreshSubjects();
        }
        // The press is taken away from other readers here, whereas the skip of an ordinary break
        // further down leaves it in place.
        if (!DrillChal_IsActive() && Game_AnyControllerPressed(&slot, 1) && Game_MayControllerSkip(slot)) {
            Halftime_Skip();
        }
        return;
    }
    GameMode_SpecialModeAdvancePhaseTimer(dt);
    g_gameplay.holdCountdown -= dt;
    // The order of these tests matters. Game_AnyControllerPressed fills in the slot that
    // Game_MayControllerSkip reads, and the latter can open or close clipboards, so it must not
    // run without a press.
    if (Stage(35) && g_gameplay.holdCountdown <= 0.0f && !DrillChal_IsActive() &&
        Game_AnyControllerPressed(&slot, 0) && Game_MayControllerSkip(slot) && GameDirector_MaySkipPresentation()) {
        // This turns stage 36 on and 35 off, so the tests below go on to the barrier in this same
        // frame.
        Game_SkipPresentationHold();
    }
    if (!Stage(36)) {
        g_gameplay.barrierRequested = 0;
        if (!Stage(35)) {
            // The break waits for the commentary and the director's speech to finish. The whistle
            // can start a hold in mid-sentence, and this check is repeated each frame until both
            // are quiet.
            if (Commentary_IsSpeaking() || Director_IsGroupBusy(DIRECTOR_GROUP_SPEECH)) return;
            Presentation_ClearSituation();
            GameTimer_Set(35, 1);
            GameTimer_Set(36, 0);
            // Counted from the start of the break's presentation, so a press made as it opens
            // cannot skip it at once.
            g_gameplay.holdCountdown = GAMEPLAY_BREAK_SKIP_DELAY;
            GameTimer_Set(19, 0);
            GameDirector_QueueEvent(DIRECTOR_EVENT_BREAK);
        } else if (GameMode_SpecialModeAllowsAction(0)) {
            // Without a skip the break ends here, when the special mode's hook allows it.
            EnterResuming();
            GameDirector_QueueEvent(DIRECTOR_EVENT_RESUME);
            Camera_RefreshSubjects();
        }
        return;
    }
    // Asking and testing are a frame apart: the first frame at this stage requests the barrier and
    // returns, and later frames poll it.
    if (!g_gameplay.barrierRequested) {
        InputSync_RequestBarrier(0);
        g_gameplay.barrierRequested = 1;
        return;
    }
    if (!InputSync_IsBarrierReached(0)) return;
    // With 35 already off, this puts both stages back to off, which is where the next hold has to
    // begin.
    GameTimer_Set(36, 0);
    if (!Replay_IsRecordingEnabled()) Replay_ResumeRecording(0);
    // After the last period of a finished game the hold is kept, so play does not resume. Outside
    // drills a request is posted to move on from the game.
    if (Game_GetPeriod() > 4 && Game_GetState()->gameOver) {
        if (!Drill_IsActive()) GameQuery_PostRequest(3, 0);
        return;
    }
    g_gameplay.presentationHeld = 0;
}

void UpdateTimeout()
{
    // The first frame the timeout's time runs its presentation is under way (the call opened the
    // clipboard and the director's timeout sequence); it is marked once.
    if (GameMode_SpecialModeIsPhase14Entered()) Game_SetTimeoutPresented();
    if (GameMode_SpecialModeIsTimeoutOver()) {
        Stoppage_End();  // the huddles break up and everyone walks back to his place
        Game_SetTimeoutEnded();
    }
    int32_t slot = -1;
    // The press is looked for but not consumed, and it counts only if the special mode allows the
    // timeout to be skipped now.
    int32_t pressed = Game_AnyControllerPressed(&slot, 0) && GameMode_SpecialModeIsPhase14SkipAllowed();
    if (!pressed) {
        if (!GameMode_SpecialModeIsPresentationIdle()) return;
        // The timeout ends by itself with no controller behind it. A press that was not allowed
        // may have filled in the slot, so it is set back to -1, which makes Game_MayControllerSkip
        // pass over its player search.
        slot = -1;
    }
    // A refusal, for instance while a clipboard is open, leaves the timeout as it is, and the next
    // frame tries again.
    if (!Game_MayControllerSkip(slot)) return;
    Director_StopAllSequences();
    Game_SetEndTimeout();
    Control_EndTimeout();
}

}  // namespace

// ---- Entry points ----

void Game_SetStepTiming(int32_t on) { g_timeSteps = on != 0; }

// The order is fixed by what each step reads: the counts, then the actor pools, the team records
// and the balls, then the modules' own start-up, and last the modes that build on them.
void Game_InitGameplay()
{
    // Clears the last game's hold, freeze and head positions. The values that must not be zero,
    // the blink rate and pass icons, are therefore set after it.
    std::memset(&g_gameplay, 0, sizeof(g_gameplay));
    g_gameplay.blinkRate = GAMEPLAY_BLINK_RATE;
    Prof_RegisterMarker(GAMEPLAY_MARKER_TEAM_PLAY, u"TeamPlay");
    Prof_RegisterMarker(GAMEPLAY_MARKER_BEHAVIOURS, u"Behaviours");
    Prof_RegisterMarker(GAMEPLAY_MARKER_MOVES, u"Moves");
    Prof_RegisterMarker(GAMEPLAY_MARKER_MOTION, u"Motion");
    Prof_RegisterMarker(GAMEPLAY_MARKER_BALL_FLIGHT, u"BallFlight");
    EVT_Init();
    Steal_ClearPlans();
    Mvs_ResetShotTests();
    GameMode_InitCallbacks();
    DirCmd_ShowAll();
    TimerRoot_Init();

    ResolveCounts(g_gameplay.counts);
    // Points at the stored counts and is no copy, so the ball count corrected below is seen
    // through it as well.
    const int32_t* c = g_gameplay.counts;
    BuildPools(c);
    TeamAI_SetUpRecords(c[COUNT_HOME_PLAYERS], c[COUNT_HOME_BENCH], c[COUNT_AWAY_PLAYERS], c[COUNT_AWAY_BENCH]);
    Rules_Reset();
    Rules_SetPlayingAreaLimits();
    int32_t balls = Ball_CreatePool(c[COUNT_BALLS]);
    if (balls != c[COUNT_BALLS]) {
        Warn("gameplay: the game heap refused the extra balls; the game goes on with the ten static ones");
        // The stored count follows what the pool gave, so Game_GetActorCount does not report balls
        // that do not exist.
        g_gameplay.counts[COUNT_BALLS] = balls;
    }
    Mops_CreatePool(c[COUNT_MOPS]);
    Prop_CreatePool(c[COUNT_MOPS]);  // each mop boy's mop
    Props_CreateTransforms(1);
    GameQuery_StartGameAudio();
    g_gameplay.passIcons[0] = 1;
    g_gameplay.passIcons[1] = 1;

    RunInitHooks();
    if (RawGameType() == GAME_TYPE_PRACTICE) Practice_InitMode();

    g_gameplay.spareControllers[0] = Game_FindUnassignedController(0);
    int32_t second = 0;
    // Carries on from the slot after the first spare one. With pads 1 and 3 on no side the result
    // is 1 and 3; with pad 1 alone it is 1 and 0.
    for (int32_t s = g_gameplay.spareControllers[0] + 1; s < GAMEPLAY_CONTROLLER_SLOTS; ++s) {
        if (IsSideless(s)) {
            second = s;
            break;
        }
    }
    g_gameplay.spareControllers[1] = second;

    GameMode_SpecialModeInit();
    Drill_InitGameplay();
    TeamPlay_InitCameraSituation();
    GameFlowInputs_Init();
    Grade_Init();
    InboundView_Init();
    // Done after GameStats_Init has run in RunInitHooks. The team figures are recomputed once both
    // sides' fouls are in.
    if (RawGameType() == GAME_TYPE_FOULS_PRESET) {
        GameStats_SetTeamFouls(0, GameSettings_GetHomeTeamFouls());
        GameStats_SetTeamFouls(1, GameSettings_GetAwayTeamFouls());
        GameStats_RecomputeTeams();
    }
}

void Game_UpdateGameplay(float dt)
{
    // An open popup or text entry stops the whole update, the hold and timeout included, not just
    // the play.
    if (Menu_HasPopup(Main_GetMenuSystem()) || TextEdit_GetResult()) return;
    float raw = SaneStep(dt);
    // A long frame is cut to the largest step and the rest of its time is dropped, so the game
    // slows down for a moment instead of moving everyone too far at once.
    dt = raw > GAMEPLAY_MAX_STEP ? GAMEPLAY_MAX_STEP : raw;
    // Runs before the step can be set to zero and before the game speed is applied, so breaks and
    // timeouts keep real time even when play is frozen or a replay is shown.
    Game_UpdatePresentationHold(dt);
    if (g_gameplay.frozen) {
        // The overlay is given the frame time before it is set to zero, so it keeps moving over a
        // frozen court.
        if (GameType_Is7Sub4Or5()) GameQuery_UpdateDunkOverlay(dt);
        dt = 0.0f;
    } else if (Replay_IsPlaybackActive() || GameQuery_IsSubstitutionOverlayActive()) {
        dt = 0.0f;
    }
    // Applied even when no time passes, so a changed count of hidden players shows while the game
    // is frozen.
    Game_ApplyHiddenPlayers(0);
    Game_ApplyHiddenPlayers(1);

    if (dt > 0.0f) {
        // Applied after the cap, so at full speed a step can be 1.2 times the largest one. The
        // updates after this block get the scaled time too: 0.010 seconds becomes 0.012.
        dt *= Mvs_GetGameSpeedFactor();
        TimerRoot_Advance(dt);
        // One stamp serves all of this frame's markers, and the begin and end of a span have to
        // carry the same one.
        const uint32_t stamp = ++g_gameplay.frameStamp;
        Game_AdvanceModelClocks(dt);
        Marker_Advance(dt);
        Game_TrackHeadMotion(dt);
        Replay_RecordFrame();
        Motion_SavePrevious();
        Anm_ClearInstanceUpdated();
        Bench_UpdateModelFlags();
        GamePlayer_RefreshNextRatings();
        TeamTimers_Update();
        Ctrl_UpdateEarly();
        BeginStep(GAMEPLAY_MARKER_TEAM_PLAY, stamp);
        TeamPlay_Update();
        EndStep(GAMEPLAY_MARKER_TEAM_PLAY, stamp);
        Vip_Update();
        PlayerModels_AddSweatTime(dt);
        Intent_UpdateAll();
        BeginStep(GAMEPLAY_MARKER_BEHAVIOURS, stamp);
        Bhv_UpdateAll();
        EndStep(GAMEPLAY_MARKER_BEHAVIOURS, stamp);
        PlayEditor_Update(dt);
        Ctrl_UpdateLate();
        // The freelance offence's spots, in live play only: at free throws everyone has his place on
        // the lane or the line (a fouled shooter still holds the ball there), and at a dead ball an
        // inbounder behind his own baseline reads as a handler in his backcourt, whose call of the
        // side's play again every frame started the inbound play over until the inbound stalled.
        if (Game_GetPhase() == PHASE_LIVE) Spacing_Update();
        BeginStep(GAMEPLAY_MARKER_MOVES, stamp);
        // Moves run after team play, intentions, behaviours and controls have been updated, and
        // before animation and motion. A decision made this frame can therefore show in this
        // frame's pose.
        Mvs_UpdateAll();
        EndStep(GAMEPLAY_MARKER_MOVES, stamp);
        BeginStep(GAMEPLAY_MARKER_MOTION, stamp);
        Motion_SavePreviousIfPlaced();
        Anm_UpdateAllActors();
        Motion_UpdateActors(dt);
        EndStep(GAMEPLAY_MARKER_MOTION, stamp);
        Contact_UpdateAll(dt);
        BeginStep(GAMEPLAY_MARKER_BALL_FLIGHT, stamp);
        // The ball is stepped after animation, motion and contact, so whatever it reads of the
        // players is this frame's and not the last one's.
        Ball_UpdateFlight(dt);
        EndStep(GAMEPLAY_MARKER_BALL_FLIGHT, stamp);
        HotCold_Update();
        Energy_Update();
        Motion_UpdateVelocityFilters();
        // The referees are asked only while no hold is on. A hold that starts here is first
        // handled by Game_UpdatePresentationHold in the next frame.
        if (!g_gameplay.presentationHeld && REF_UpdateReferees()) {
            g_gameplay.presentationHeld = 1;
            Director_StopSequenceGroup(DIRECTOR_GROUP_WHISTLE);
        }
        GameStats_UpdateFrame(dt);
        Look_UpdateAll(dt);
        Expr_UpdateAll(dt);
        Anm_ClearHandPoses();
        // Late in the step, so the choice goes by who holds the ball after this frame's moves and
        // ball flight.
        Game_UpdatePassTarget();
        Injury_Update(dt);
        AnimSound_Update(dt);
        EventLog_Update(dt);
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball != nullptr && ball->reboundSpotState != REBOUND_SPOT_NONE) ReboundTarget_Record();
        GameMode_SpecialModeUpdate(dt);
    }
    // From here on the updates run even when no time passes, and then get a step of zero.
    Drill_Update(dt);
    GameMode_GrowthTrainUpdateProps(dt);
    if (RawGameType() == GAME_TYPE_PRACTICE) Practice_UpdateMode();
    InboundView_Update();
    TeamPlay_UpdateCameraSituation();
    Grade_Update(dt);
}

void Game_ShutdownGameplay()
{
    DirCmd_ShowAll();  // a presentation that hid the court gives it back between games
    InboundView_End();
    Grade_Shutdown();
    Mvs_ClearTeamSpots();
    TeamPlay_ShutdownCameraSituation();
    Injury_Shutdown();
    Intro_Shutdown();
    Expr_Shutdown();
    Look_Shutdown();
    Anm_ShutdownAnimation();
    Replay_ShutdownCourtRecorder();
    CrowdSound_Shutdown();
    EventLog_Shutdown();
    Vip_Shutdown();
    TeamPlay_Shutdown();
    Intent_Shutdown();
    GameStats_Shutdown();
    PlayEditor_Close();
    GamePlayer_ReleaseModels();
    Game_ShutdownClocks();
    Practice_ClearHiddenCounts();
    Volume_ShutdownAll();
    Motion_ShutdownAll();
    Mvs_Shutdown();
    Rumble_StopAll();
    // The game ball is let go before the pool it may belong to is released.
    Ball_SetGameBall(nullptr);
    Props_ClearTransforms();
    Mops_Clear();
    Prop_ClearPool();
    Ball_ReleasePool();
    GameMode_AnnouncersRelease();
    GameMode_SpectatorsRelease();
    // The actor lists are not emptied in this function. These calls deal with the scales, and
    // BuildPools clears the lists when the next game is set up.
    Actor_ZeroMopBoyScales();
    Actor_ZeroCameramanScales();
    Actor_ZeroMascotScales();
    Actor_ZeroCheerleaderScales();
    Actor_ZeroRefereeScales();
    Actor_ZeroPlayerScales();
    Actor_ZeroBenchScales();
    Actor_ZeroAssistantScales();
    Actor_ZeroHeadCoachScales();
    TimerRoot_Clear();
    GameMode_ClearCallbacks();
    if (RawGameType() == GAME_TYPE_PRACTICE) Practice_ShutdownMode();
    GameMode_SpecialModeShutdown();
    Drill_ShutdownGameplay();
    // The pointer must not reach into the next game, where the actor pool is built anew.
    g_gameplay.passTarget = nullptr;
}

// ---- The frame's own steps ----

void Game_UpdatePresentationHold(float dt)
{
    // A hold comes before a timeout and a timeout before the prompt, and one of them at most is
    // handled in a frame.
    if (g_gameplay.presentationHeld) {
        UpdateHeld(dt);
        return;
    }
    if (Game_GetPhase() == PHASE_TIMEOUT) {
        UpdateTimeout();
        return;
    }
    int32_t slot = -1;
    // The state is tested first because the press is consumed; in other states it has to stay
    // there for the rest of the game to read.
    if (Strategy_GetState() == STRATEGY_STATE_TIMEOUT_PROMPT && Game_AnyControllerPressed(&slot, 1) && Game_MayControllerSkip(slot)) {
        Control_EndTimeout();
        Game_SetTimeoutSkipped();
    }
}

// Skipping does not end the hold itself. It stops the presentation and turns stage 36 on, after
// which UpdateHeld still waits for the input barrier before play goes on.
void Game_SkipPresentationHold()
{
    if (!g_gameplay.presentationHeld) return;
    Director_StopAllSequences();
    Overlay_StopAll();  // the presentation's overlays end with the hold
    Camera_RestartGameplayCamera();  // the live camera frames play again, not the presentation's shot
    if (!DrillChal_IsActive()) DirCmd_ShowAll();
    if (Commentary_IsSpeaking()) Commentary_StopSpeech();
    GameTimer_Set(36, 1);
    GameTimer_Set(35, 0);
    GameDirector_QueueEvent(DIRECTOR_EVENT_RESUME);
}

void Game_ApplyHiddenPlayers(int32_t side)
{
    // The shootout and the dunk contest hide and show their players by turn: the practice counts
    // would show every waiting shooter where his minute ended, in the next one's way.
    if (GameType_Is7Sub3() || GameType_Is7Sub4Or5()) return;
    int32_t wanted = side == 0 ? GameSettings_GetHiddenCountHome() : GameSettings_GetHiddenCountAway();
    COURT_ACTOR* list = SideOnCourt(side);
    int32_t hidden = 0;
    // Adds up the results of Actor_IsHidden, so the sum is a count as long as that returns 0 or 1.
    for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextSameSide(a)) hidden += Actor_IsHidden(a);
    if (hidden == wanted) return;
    // With nobody hidden yet, the last players in the side's list go. For five a side and two to
    // hide, skip is 3 and the players at places 3 and 4 are parked.
    if (hidden == 0) {
        int32_t skip = Game_GetPlayersPerSide() - wanted;
        int32_t i = 0;
        for (COURT_ACTOR* a = list; a != nullptr && i < skip + wanted; a = Actor_NextSameSide(a), ++i) {
            if (i >= skip) HideAway(a);
        }
        return;
    }
    // Some are hidden already, so the difference is made up from the front of the list. With
    // places 3 and 4 hidden, asking for one shows place 3, while asking for three hides place 0.
    // The count moves one way in a call and stops at the wanted number.
    for (COURT_ACTOR* a = list; a != nullptr && hidden != wanted; a = Actor_NextSameSide(a)) {
        if (Actor_IsHidden(a) && hidden > wanted) {
            a->flags &= ~ACTOR_HIDDEN;
            Actor_NotePlaceWritten();
            --hidden;
        } else if (!Actor_IsHidden(a) && hidden < wanted) {
            HideAway(a);
            ++hidden;
        }
    }
}

// Works out each on-court player's head velocity from two frames and, if he has the ball, posts
// one of two kinds of head event. The two window timers are only run down here; what opens them
// lies with other code.
void Game_TrackHeadMotion(float dt)
{
    // The step is divided by below. Written this way round, the test turns away NaN as well as
    // zero.
    if (!(dt > 0.0f)) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(a);
        int32_t slot = Actor_GetSlot(a);
        // The slot indexes the two arrays of previous values, so it has to lie within the pool,
        // and the head position needs the joint matrices.
        if (t == nullptr || slot < 0 || slot >= ACTOR_POOL_PLAYERS || a->jointMatrices == nullptr) continue;
        VECTOR4 head;
        Actor_GetJointPosition(a, ACTOR_JOINT_HEAD * static_cast<int32_t>(sizeof(MATRIX4)), &head);
        VECTOR4 last = g_gameplay.lastHeadVelocity[slot];
        VECTOR4 d = Sub(head, g_gameplay.lastHead[slot]);
        VECTOR4 velocity = VECTOR4{d.x / dt, d.y / dt, d.z / dt, d.w / dt};
        // The timer counts up until it has passed the limit. The frame in which it does so still
        // looks for no event.
        if (t->headEventTimer <= kHeadEventArmed) {
            t->headEventTimer += dt;
        } else if (PlayerHasBall(a)) {
            VECTOR4 jerk = Sub(velocity, last);
            // An open window A shuts out window B, even when the head's movement is too small for
            // the first kind of event.
            if (t->windowTimerA > 0.0f) {
                // The head must have been moving down and then change its velocity sharply.
                // Stopping dead from 80 cm/s gives 6400 and fires; from 70 cm/s it gives 4900 and
                // does not.
                if (last.y < 0.0f && Dot(jerk, jerk) > kHeadJerkSquared) RecordHeadEvent(a, t, head, last, 0);
            } else if (t->windowTimerB > kHeadWindowB) {
                // There is no movement to take a direction from in this case, so straight up is
                // recorded.
                RecordHeadEvent(a, t, head, VECTOR4{0.0f, 1.0f, 0.0f, 0.0f}, 1);
            }
        }
        // Stored whether or not an event was looked for, so the next comparison spans just one
        // frame.
        g_gameplay.lastHead[slot] = head;
        g_gameplay.lastHeadVelocity[slot] = velocity;
        t->windowTimerA -= dt;
        t->windowTimerB -= dt;
    }
}

void Game_AdvanceModelClocks(float dt)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        // A hidden player's clock stands still, and a reset asked for meanwhile waits until he is
        // shown.
        if (!Actor_IsHidden(a)) AdvanceModelClock(a, dt);
    }
    int32_t shows = Game_ShowsBench();
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!shows) {
            // Repeated each frame, so a bench actor that something else has shown is hidden again.
            // When the bench is allowed, this loop does not show anyone by itself.
            Actor_Hide(a);
        } else if (!Actor_IsHidden(a)) {
            AdvanceModelClock(a, dt);
        }
    }
}

void Game_UpdatePassTarget()
{
    // Cleared first, so each early return below leaves no target rather than last frame's.
    g_gameplay.passTarget = nullptr;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || Game_GetPhase() != PHASE_LIVE) return;
    // A target is chosen just for a ball holder with a pad; a controller index of -1 means that he
    // has none.
    if (holder->control == nullptr || holder->control->controllerIndex == -1) return;
    g_gameplay.passTarget = Pass_ChooseReceiver(holder, 1, 0, 1);
}

// ---- Switches ----

int32_t Game_IsPresentationHeld() { return g_gameplay.presentationHeld; }
uint32_t Gameplay_GetOptionsByte() { return g_optionsByte; }
// Keeps the low eight bits and drops the rest: 0x1FF is stored as 0xFF.
void Gameplay_SetOptionsByte(uint32_t bits) { g_optionsByte = bits & 0xFFu; }
int32_t Game_GetDebugShotWord() { return g_debugShotWord; }
void Game_SetDebugShotWord(int32_t word) { g_debugShotWord = word; }

void Game_SetFrozen(int32_t frozen) { g_gameplay.frozen = frozen != 0; }
int32_t Game_IsFrozen() { return g_gameplay.frozen; }
// Frozen is tested first, so a game that is both frozen and held reports frozen.
int32_t Gameplay_GetRunState()
{
    if (g_gameplay.frozen) return GAMEPLAY_RUN_FROZEN;
    return g_gameplay.presentationHeld ? GAMEPLAY_RUN_HELD : GAMEPLAY_RUN_LIVE;
}
COURT_ACTOR* Game_GetPassTarget() { return g_gameplay.passTarget; }
float Game_GetIndicatorBlinkRate() { return g_gameplay.blinkRate; }
int32_t Game_GetPassIconSwitch(int32_t which) { return which == 0 || which == 1 ? g_gameplay.passIcons[which] : 0; }

void Game_SetPassIcons(int32_t value)
{
    g_gameplay.passIcons[0] = value;
    g_gameplay.passIcons[1] = value;
}
// A bad index gives 0, which is also a real slot number.
int32_t Game_GetSpareController(int32_t which) { return which == 0 || which == 1 ? g_gameplay.spareControllers[which] : 0; }
int32_t Game_GetActorCount(int32_t column) { return column >= 0 && column < COUNT_COLUMNS ? g_gameplay.counts[column] : 0; }

// ---- Controllers ----

int32_t Game_AnyControllerPressed(int32_t* outSlot, int32_t consume)
{
    // The loop does not stop at the first press. With pads 0 and 2 pressed the slot returned is 2,
    // and when consuming, both presses are taken. Without a press outSlot is left alone, which is
    // why callers start it at -1.
    int32_t any = 0;
    for (int32_t slot = 0; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) {
        if ((InputSync_GetPressedButtons(slot, 0) & PRESS_BUTTON) == 0) continue;
        if (consume) {
            InputSync_ConsumeButtons(slot, 0, PRESS_BUTTON);
            Prompt_FlushPadPresses(slot);
        }
        if (outSlot != nullptr) *outSlot = slot;
        any = 1;
    }
    return any;
}

int32_t Game_FindUnassignedController(int32_t first)
{
    for (int32_t slot = first < 0 ? 0 : first; slot < GAMEPLAY_CONTROLLER_SLOTS; ++slot) {
        if (IsSideless(slot)) return slot;
    }
    // Zero also stands for no spare slot, so a caller that needs to know has to check that slot's
    // side itself.
    return 0;
}

// More than a question: when a clipboard has been requested, asking opens it for the controller's
// team or closes them all. Call it once a skip is really wanted.
int32_t Game_MayControllerSkip(int32_t slot)
{
    if (GameQuery_IsCoachClipboardOpen()) return 0;
    if (!Game_IsClipboardRequested()) return 1;
    TEAM_AI_RECORD* side = nullptr;
    // Looks for the team of the player this controller drives. A slot of -1 ends the loop at once
    // and leaves no team, which leads to closing the clipboards.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && slot >= 0; a = Actor_NextInKindList(a)) {
        if (a->control != nullptr && a->control->controllerIndex == slot && a->team != nullptr) {
            side = a->team;
            break;
        }
    }
    if (side != nullptr) {
        ClipboardSlots_OpenTimeout(side, Game_GetState()->timeoutKind, slot);
    } else {
        ClipboardSlots_CloseAll();
    }
    // Read after the clipboards were opened or closed above, so the answer takes that into
    // account. A skip needs both teams' states at 0.
    return ClipboardSlots_TeamState(0) == 0 && ClipboardSlots_TeamState(1) == 0;
}

int32_t Game_IsPauseOpenPhase()
{
    int32_t phase = Game_GetPhase();
    if (phase == PHASE_LIVE) return 0;
    if (phase == PHASE_FREE_THROWS) return Mvs_FreeThrowAllowsPause();
    return 1;
}

int32_t Game_MayControllerPause(int32_t controller)
{
    if (!GameMode_SpecialModeAllowsController(controller)) return 0;
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_CONTROL_RECORD* control = TeamAI_GetControlRecord(side);
        // As soon as one side has no human control, or no record, pausing is allowed in any phase.
        // The stricter rules below hold when both sides are human.
        if (control == nullptr || (control->flags & TEAM_CONTROL_HUMAN) == 0) return 1;
    }
    // At the tip-off, pausing is open just while a presentation holds the game.
    if (Game_GetPhase() == PHASE_TIPOFF) return g_gameplay.presentationHeld;
    if (Game_IsPauseOpenPhase()) return 1;
    // With the ball in play between two human sides, the pause goes to a controller that drives a
    // player on offence.
    for (COURT_ACTOR* a = Game_GetOffensePlayers(); a != nullptr; a = Actor_NextSameSide(a)) {
        if (a->control != nullptr && a->control->controllerIndex == controller) return 1;
    }
    return 0;
}

void Game_StartFreeThrowsFor(int32_t controller)
{
    Game_EnterFreeThrows();
    Practice_SetUpFreeThrows(controller);
    Replay_SuspendRecording(0);
    // Read after the practice set-up, so that the shooter it put on the line with the ball is
    // found. His record is then cleared, and his count starts from nothing.
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    PLAYER_GAME_RECORD* record = holder != nullptr ? Actor_GetGamePlayer(holder) : nullptr;
    if (record != nullptr) GameStats_ClearRecord(&record->stats);
}

void Game_ResetPlayerModelClocks()
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_PLAYER) continue;
        // Sets the reset flag directly instead of leaving a request for AdvanceModelClock, so it
        // also reaches players whose clocks are not being advanced. The clock value itself is not
        // changed.
        if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(a)) m->resetFlag = 1;
    }
}

// ---- Practice modes ----

void Practice_InitMode()
{
    if (RawGameType() != GAME_TYPE_PRACTICE) return;
    int32_t i = PracticeModeIndex(GameSettings_GetPracticeMode());
    if (i >= 0) kPracticeHooks[i].init();
}

void Practice_UpdateMode()
{
    if (RawGameType() != GAME_TYPE_PRACTICE) return;
    int32_t i = PracticeModeIndex(GameSettings_GetPracticeMode());
    if (i >= 0) kPracticeHooks[i].update();
}

void Practice_ShutdownMode()
{
    if (RawGameType() != GAME_TYPE_PRACTICE) return;
    // Goes by the kind the practice code reports, where init and update read the setting.
    int32_t i = PracticeModeIndex(Practice_GetKind());
    if (i >= 0) kPracticeHooks[i].shutdown();
}

// ---- Game-type tests and settings queries ----

int32_t GameType_Is4OtherOr7Sub5()
{
    if (InPlay()) return 0;
    int32_t type = RawGameType();
    int32_t mode = GameSettings_GetPracticeMode();
    // In practice this leaves modes 0 and 3, along with any value outside the table.
    if (type == GAME_TYPE_PRACTICE) return mode != 1 && mode != 2 && mode != 4;
    return type == GAME_TYPE_SPECIAL_EVENT && SubType() == 5;
}

int32_t GameType_Is4Sub0() { return IsPracticeOf(0); }
int32_t GameType_Is4Sub1() { return IsPracticeOf(1); }
int32_t GameType_Is4Sub2() { return IsPracticeOf(2); }
int32_t GameType_Is4Sub3() { return IsPracticeOf(3); }
int32_t GameType_Is4Sub4() { return IsPracticeOf(4); }
int32_t GameType_Is7Sub3Copy() { return GameType_Is7Sub3(); }

// Practice and drills have no bench, with one exception: practice mode 1 shows it, even during a
// drill, unless the editor is running a play.
int32_t Game_ShowsBench() { return (RawGameType() != GAME_TYPE_PRACTICE && !Drill_IsActive()) || GameType_Is4Sub1(); }

int32_t Game_GetPlayersPerSide()
{
    int32_t n = GameSettings_GetRecord()->playersPerSide;
    // A setting of 0 means the full number. Other values are clamped, so -2 gives one player and
    // one above the limit gives the limit.
    return n == 0 ? GAMEPLAY_MAX_PLAYERS_PER_SIDE : Math_ClampInt(n, 1, GAMEPLAY_MAX_PLAYERS_PER_SIDE);
}

int32_t Game_IsFiveOnFive() { return Game_GetPlayersPerSide() == 5; }

int32_t Game_GetSkillLevel()
{
    // Such a drill ignores the difficulty setting; otherwise the level is kept within 0 to 4.
    if (Drill_HasFlags(DRILL_FLAG_FIXED_SKILL)) return 1;
    return Math_ClampInt(GameSettings_GetRecord()->difficulty, 0, 4);
}

// The fouls are read from the record's situation scores. Game_InitGameplay takes them as fouls for
// the fouls preset game type.
int32_t GameSettings_GetHomeTeamFouls() { return GameSettings_GetRecord()->situationScores[0]; }
int32_t GameSettings_GetAwayTeamFouls() { return GameSettings_GetRecord()->situationScores[1]; }
// Never more than the players on a side, so the number Game_ApplyHiddenPlayers passes over cannot
// fall below zero.
int32_t GameSettings_GetHiddenCountHome() { return Math_ClampInt(GameSettings_GetWords()->hiddenCounts[0], 0, Game_GetPlayersPerSide()); }
int32_t GameSettings_GetHiddenCountAway() { return Math_ClampInt(GameSettings_GetWords()->hiddenCounts[1], 0, Game_GetPlayersPerSide()); }
int32_t GameSettings_GetPracticeMode() { return GameSettings_GetRecord()->practiceKind; }

float Mvs_GetGameSpeedFactor() { return AI_EvalCurve(&kGameSpeedCurve, GameSettings_GetGameSpeed()); }

float GameSettings_GetGameSpeed()
{
    // The result lies between 0 and 1, the span of the game speed curve.
    float speed = GameSettings_GetRecord()->gameSpeed;
    if (!(speed >= 0.0f)) return 0.0f;  // NaN too
    return speed > 1.0f ? 1.0f : speed;
}

int32_t Game_GetGameType()
{
    int32_t type = RawGameType();
    // Gives a value that can index the count table whatever the setting holds; an unknown type
    // becomes 0.
    return type >= 0 && type < GAME_TYPE_COUNT ? type : 0;
}

// Stores a function pointer and nothing more, so running it again changes nothing. The bounded
// game type is installed, not the raw setting.
void Gameplay_InstallQueries()
{
    GameQuery_Get()->gameType = Game_GetGameType;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (Gameplay_InstallQueries(), true);

}  // namespace
