/*
 * Runs the faces of the court's actors as a state machine, one slot of g_expr for each actor that
 * gets a record, found again through the actor's eventHandlers[0]. Game hooks ask for a state
 * through Expr_SetState, which refuses while an earlier reaction holds the face; the state's enter
 * step, or the hook itself, then starts a face clip. Expr_UpdateAll runs the current state's
 * update step, which watches the actor's move, the game phase and the timers to choose the next
 * state, and then writes the face's output block. A clip that ends calls back with its cue, and
 * the callback may run the state again. Expr_InitAll has to come first, since it hands out the
 * slots and seeds the random draws.
 */
#include "basketball/code/ai/expressions.h"
#include "basketball/code/gametimer.h"

#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/content/faceanim.h"
#include "core/hash.h"
#include "core/random.h"

namespace {

// The largest finite float marks a timer as switched off. The timers are compared with it by >=,
// so it must be stored exactly and never counted down.
constexpr float kInfinity = 3.40282347e38f;
// The chance, drawn once in Expr_InitActor, that a player is expressive: the first for listed
// names, the second for other players.
constexpr float kExpressiveChance = 0.9f, kOtherChance = 0.1f;
// Inclusive: a rating of exactly 70 is featured.
constexpr int32_t kFeaturedRating = 70;

// Players of the sample roster by their display names: the expressive four and the featured
// exceptions, hashed as display names are.
const char16_t* const kExpressiveNames[4] = {u"Aaron Abbott0", u"Aaron Cole2", u"Aaron Ellis4", u"Aaron Grant6"};
// A player named here is not featured, whatever his rating.
const char16_t* const kFeaturedExceptionNames[8] = {u"Ben Abbott13", u"Ben Baker14", u"Ben Cole15", u"Ben Dunn16",
                                                    u"Ben Ellis17", u"Ben Ford18", u"Ben Grant19", u"Ben Hale20"};

// What a face channel's done callback gets: whose face, and the entry it started.
struct FACE_CUE {
    COURT_ACTOR* actor;
    int32_t clip;
};

// The arrays run in parallel and share one index, the slot. Slot() derives it from a record's
// address, so records must live in this array and never be copied out and passed around.
struct EXPR_SYSTEM {
    EXPRESSION_RECORD records[EXPR_RECORD_COUNT];
    FACE_STATE faces[EXPR_RECORD_COUNT];
    FACE_BLOCK blocks[EXPR_RECORD_COUNT];  // each face's output, what the models and the replays read
    // One cue for each face channel, so a blink and an expression on different channels each keep
    // their own. Living here, a cue outlasts the call that hands its address to the face.
    FACE_CUE cues[EXPR_RECORD_COUNT][FACE_CHANNELS];
    COURT_ACTOR* owners[EXPR_RECORD_COUNT];
    const MOVE_DESCRIPTOR* enterMove[EXPR_RECORD_COUNT];  // the move running when the state was entered
    int32_t previousClip[EXPR_RECORD_COUNT];  // React_Start's clip to go back to
    // Slots handed out so far. Shutdown and the update walk only this many.
    int32_t count;
    NAME_HASH expressive[4];
    NAME_HASH featuredExceptions[8];
    RANDOM_GENERATOR rng;  // the faces' own draws: a face never changes the play
};
EXPR_SYSTEM g_expr;
// A fixed seed, so each Expr_InitAll starts the same sequence of draws.
constexpr uint32_t kExprSeed = 0x46414345u;

float Rand() { return Rand_NextFloat(&g_expr.rng); }
float Between(float a, float b) { return a + (b - a) * Rand(); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }

// An entry repeated in the list weighs more: {12, 12, 12, 11, 11} gives clip 12 three times in
// five. The modulo keeps the index inside the list even if the draw were exactly 1: 5 % 5 is 0.
template <size_t N> int32_t Pick(const int32_t (&list)[N]) { return list[static_cast<size_t>(Rand() * N) % N]; }

// Valid only for a record inside g_expr.records.
int32_t Slot(const EXPRESSION_RECORD* r) { return static_cast<int32_t>(r - g_expr.records); }

const MOVE_DESCRIPTOR* MoveOf(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->current : nullptr; }
// Without a move the result is all ones, which lies outside the kinds tested here (18 to 21 and
// 0x0C).
uint32_t MoveTop(const COURT_ACTOR* a) { return MoveOf(a) != nullptr ? Move_KindOf(MoveOf(a)->kind) : 0xFFFFFFFFu; }
// Compares descriptors, so the same move started again counts as still running. An actor with no
// move at entry and none now has not ended one either.
bool MoveEnded(const COURT_ACTOR* a, const EXPRESSION_RECORD* r) { return MoveOf(a) != g_expr.enterMove[Slot(r)]; }
bool RecentMark(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) != 0; }

// The key stays 0 for an actor without a roster player, and Listed never matches 0.
NAME_HASH NameOf(const COURT_ACTOR* a)
{
    NAME_HASH key = 0;
    if (const PLAYER_RECORD* p = Actor_GetRosterPlayer(a)) Player_HashDisplayName(&key, p);
    return key;
}

template <size_t N> bool Listed(const NAME_HASH (&list)[N], NAME_HASH key)
{
    if (key == 0) return false;
    for (NAME_HASH h : list) {
        if (h == key) return true;
    }
    return false;
}

void Restart(COURT_ACTOR* a, EXPRESSION_RECORD* r);
void ToIdle(COURT_ACTOR* a, EXPRESSION_RECORD* r);
// The default for end is given only at the definition below, so calls placed above that must pass
// all four arguments.
void Play(COURT_ACTOR* a, EXPRESSION_RECORD* r, int32_t clip, void (*end)(void*));

const FACE_CUE& CueOf(void* user) { return *static_cast<const FACE_CUE*>(user); }

// Running the state again lets its enter step pick a fresh clip. In a state without an enter step
// this only renews the state's clock and its remembered move.
void ClipEnded(void* user) { Expr_Restart(CueOf(user).actor); }

// A one-shot end: the hold goes, and the state runs again for the expression clips.
void OneShotEnded(void* user)
{
    COURT_ACTOR* a = CueOf(user).actor;
    EXPRESSION_RECORD* r = Expr_GetRecord(a);
    if (r == nullptr) return;
    r->holdUntil = 0.0f;
    // Clips below 11 stay as they ended, the others bring a new pick. In reaction A, clip 27 leads
    // to another draw and a new hold, while clip 6 leaves the state waiting for its update to end
    // it.
    if (CueOf(user).clip >= 11) Restart(a, r);
}

// A reaction clip's end: back to the clip it interrupted, or to the idle face.
void ReactionEnded(void* user)
{
    COURT_ACTOR* a = CueOf(user).actor;
    EXPRESSION_RECORD* r = Expr_GetRecord(a);
    if (r == nullptr) return;
    r->holdUntil = 0.0f;
    int32_t& previous = g_expr.previousClip[Slot(r)];
    const int32_t back = previous;
    // Cleared before use, so the interrupted clip is brought back once. It plays with ClipEnded,
    // not with this callback.
    previous = 0;
    if (back > 0)
        Play(a, r, back, ClipEnded);
    else
        ToIdle(a, r);
}

void BlinkEnded(void* user)
{
    if (EXPRESSION_RECORD* r = Expr_GetRecord(CueOf(user).actor)) r->blinking = 0;
}

void GlanceEnded(void* user)
{
    if (EXPRESSION_RECORD* r = Expr_GetRecord(CueOf(user).actor)) r->glancing = 0;
}

// Starts a face entry on the actor's face; its channel's cue names him and the entry.
bool Start(COURT_ACTOR* a, EXPRESSION_RECORD* r, int32_t clip, FACE_DONE_CALLBACK end, float blend)
{
    // The table entry decides the channel, and the channel decides which cue is used. An unknown
    // clip or a channel out of range starts nothing.
    const FACE_ENTRY* e = FaceAnim_Entry(clip);
    if (e == nullptr || e->channel >= FACE_CHANNELS) return false;
    FACE_CUE* cue = &g_expr.cues[Slot(r)][e->channel];
    // The cue is only rewritten once the entry has taken the channel: the entry it would replace
    // keeps its own until then.
    if (!FaceState_Start(r->face, clip, end, cue, blend)) return false;
    *cue = FACE_CUE{a, clip};
    return true;
}

// r->clip changes only when the face accepts the entry, so it names the expression last started.
// Blinks and glances go through Start directly and leave it alone, which React_Start relies on
// when it remembers what was shown.
void Play(COURT_ACTOR* a, EXPRESSION_RECORD* r, int32_t clip, FACE_DONE_CALLBACK end = ClipEnded)
{
    if (Start(a, r, clip, end, EXPR_BLEND)) r->clip = clip;
}

void PlayOnce(COURT_ACTOR* a, EXPRESSION_RECORD* r, int32_t clip) { Play(a, r, clip, OneShotEnded); }

// Until this time Expr_SetState refuses every switch. Code that must get through sets holdUntil to
// 0 first.
void Hold(EXPRESSION_RECORD* r) { r->holdUntil = Gameplay_GetTime() + EXPR_HOLD_TIME; }

bool Switch(COURT_ACTOR* a, int32_t n) { return Expr_SetState(Expr_GetState(n), a); }

// Looks at neither the hold nor the leave step, because the state itself does not change. The
// clock and the remembered move are renewed before enter runs, so MoveEnded then refers to the
// move running now.
void Restart(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    r->stateTime = 0.0f;
    g_expr.enterMove[Slot(r)] = MoveOf(a);
    if (r->state != nullptr && r->state->enter != nullptr) r->state->enter(a, r);
}

void ToIdle(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    // The hold must go first, or Expr_SetState would refuse the switch and the finished state
    // would stay.
    r->holdUntil = 0.0f;
    Switch(a, EXPR_IDLE);
}

// ---- Situation ----

int32_t RestingClip(int32_t cls)
{
    // Repeats set the weights: clip 12 comes up three times in five here, and three in six in the
    // list for class 3, where 19 gets the one remaining share.
    static const int32_t kUsual[5] = {12, 12, 12, 11, 11};
    static const int32_t kEven[6] = {12, 12, 12, 11, 11, 19};
    if (cls == 0) return 12;
    return cls == 3 ? Pick(kEven) : Pick(kUsual);
}

// ---- The common part and the idle update ----

bool Common(COURT_ACTOR* a, EXPRESSION_RECORD* r, bool idleState)
{
    if (Gameplay_GetTime() >= r->nextBlink) {
        // The next time is set whether or not the blink starts, so a refused one is not tried
        // again on each update.
        r->nextBlink = Gameplay_GetTime() + Between(2.0f, 3.5f);
        if (Start(a, r, 5, BlinkEnded, 0.0f)) r->blinking = 1;
    }
    const uint32_t top = MoveTop(a);
    if (a == Game_GetRules()->restartPlayer || (top >= 18 && top <= 21)) return false;
    // Glances belong to the idle states, and referees get none. The check sits after the early
    // return, so an actor stopped above does not glance either.
    if (idleState && a->kind != ACTOR_KIND_REFEREE && Gameplay_GetTime() >= r->nextGlance) {
        int32_t clip = Rand() < 0.5f ? 2 : 3;
        if (Rand() < 0.9f) clip = Rand() < 0.5f ? 2 : 3;
        if (Start(a, r, clip, GlanceEnded, 0.0f)) r->glancing = 1;
        r->nextGlance = Gameplay_GetTime() + Between(1.0f, 2.5f);
    }
    return true;
}

// A one-shot countdown. It switches itself off as it fires, so the caller sees true once for each
// scheduling.
bool TimerFired(float* timer, float dt)
{
    if (*timer >= kInfinity) return false;
    *timer -= dt;
    if (*timer < 0.0f) {
        *timer = kInfinity;
        return true;
    }
    return false;
}

// The step of the update in progress. Expr_UpdateActor sets it before the state's update, whose
// signature has no room for it.
float g_dt = 0.0f;

// Shared by the two idle states; seated tells which one is running. Each switch returns at once,
// because the new state's enter step has already rewritten the record's timers.
void IdleUpdateCommon(COURT_ACTOR* a, EXPRESSION_RECORD* r, bool seated)
{
    if (!Common(a, r, true)) return;
    const bool isSeated = (a->flags & 0x300u) != 0;
    // The actor's flags decide, so idle and seated follow him when he sits down or stands up.
    if (!seated && isSeated) {
        Switch(a, EXPR_SEATED);
        return;
    }
    if (seated && !isSeated) {
        Switch(a, EXPR_IDLE);
        return;
    }
    if (Game_GetPhase() == PHASE_LIVE) {
        const BALL_RECORD* b = Ball_GetGameBall();
        const int32_t s = b != nullptr ? b->state : -1;
        // On a shot, the shooter and the restart player keep their idle face; a rebound or a loose
        // ball changes everyone who gets this far.
        if ((s == BALL_STATE_SHOT && a != b->shooter && a != Game_GetRules()->restartPlayer) || s == BALL_STATE_REBOUND ||
            s == BALL_STATE_LOOSE) {
            Switch(a, EXPR_BALL_LOOSE);
            return;
        }
    }
    if (Gameplay_GetTime() >= r->nextRestClip) {
        // Renewed before the draw, so a failed draw also waits another 3 to 5 seconds.
        r->nextRestClip = Gameplay_GetTime() + Between(3.0f, 5.0f);
        if (Game_GetPhase() == PHASE_LIVE && Rand() < 0.5f) {
            const int32_t clip = RestingClip(Expr_GetSituationClass(a));
            Play(a, r, clip);
            // A looping clip gets a limit of 2 to 4 seconds, after which the countdown below runs
            // the state again.
            if (FaceAnim_IsLooping(clip)) r->restTime = Between(2.0f, 4.0f);
        }
    }
    // A scheduled reaction suspends this countdown, so the state is not restarted just before the
    // reaction is due.
    const bool timersIdle = r->scoreTimer >= kInfinity && r->whistleTimer >= kInfinity && r->thirdTimer >= kInfinity;
    if (timersIdle && r->restTime < kInfinity) {
        r->restTime -= g_dt;
        if (r->restTime <= 0.0f) {
            r->restTime = kInfinity;
            Restart(a, r);
            return;
        }
    }
    // The reaction timers count down only here, in the idle states; in another state they stand
    // still. When one fires, those after it skip this update, and it is spent even if the switch
    // is refused.
    if (TimerFired(&r->scoreTimer, g_dt)) Switch(a, EXPR_SCORED);
    else if (TimerFired(&r->whistleTimer, g_dt)) Switch(a, EXPR_WHISTLED);
    else if (TimerFired(&r->thirdTimer, g_dt)) Switch(a, EXPR_THIRD);
}

// ---- Enter and update steps ----

void IdleEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t kDead[6] = {12, 12, 11, 10, 19, 19};
    const int32_t cls = Expr_GetSituationClass(a);
    // With the ball dead the face is drawn from the list. In live play it is fixed: 10 for an
    // expressive player (class 0), 11 for the rest.
    Play(a, r, Game_GetPhase() != PHASE_LIVE ? Pick(kDead) : cls == 0 ? 10 : 11);
    r->restTime = kInfinity;
    // Leaves the entry clip time to blend in before a resting clip may replace it.
    r->nextRestClip = Gameplay_GetTime() + 2.0f * EXPR_BLEND;
}
void IdleUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r) { IdleUpdateCommon(a, r, false); }

void SeatedEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    const BALL_RECORD* b = Ball_GetGameBall();
    // A held ball counts as no play, so the seated actor shows the quieter pair 13 and 14 even in
    // the live phase.
    const bool play = Game_GetPhase() == PHASE_LIVE && b != nullptr && b->state != BALL_STATE_HELD;
    Play(a, r, play ? (Rand() < 0.5f ? 11 : 17) : (Rand() < 0.5f ? 13 : 14));
    r->nextRestClip = Gameplay_GetTime() + Between(3.0f, 5.0f);
    r->restTime = kInfinity;
}
void SeatedUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r) { IdleUpdateCommon(a, r, true); }

// Clearing once lets PassUpdate play its clip again after each entry.
void ClearToggle(COURT_ACTOR*, EXPRESSION_RECORD* r)
{
    r->toggle = 0;
    r->once = 0;
}

// The pass states: a clip once shortly into the move, idle once the move is over.
void PassUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r, bool running, int32_t c1, int32_t c2)
{
    Common(a, r, false);
    if (!running) {
        ToIdle(a, r);
        return;
    }
    // About a sixth of a second into the state. If the clip ends while the state lasts, ClipEnded
    // clears once and the state's clock, and another clip follows after the same delay.
    if (!r->once && r->stateTime >= 0.1667f) {
        r->once = 1;
        Play(a, r, Rand() < 0.5f ? c1 : c2);
    }
}
void PassPairUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r) { PassUpdate(a, r, !MoveEnded(a, r), 17, 18); }
// Lasts as long as the move is of kind 0x0C, whichever move of that kind it is, while the pair
// state is tied to the one move running at its entry.
void PassWatchUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r) { PassUpdate(a, r, MoveTop(a) == 0x0C, 11, 9); }

void ShotEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[5] = {15, 16, 11, 18, 14};
    Play(a, r, Pick(k));
}
void ShotUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    const BALL_RECORD* b = Ball_GetGameBall();
    const bool holds = b != nullptr && b->holder == a;
    // Once the ball has left his hands the state lives on only while the recent mark is up, and a
    // change of move ends it in either case.
    if (MoveEnded(a, r) || !(holds || RecentMark(a))) ToIdle(a, r);
}

void LooseEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Play(a, r, Rand() < 0.5f ? 11 : 17);
    r->nextRestClip = Gameplay_GetTime() + Between(3.0f, 5.0f);
    r->restTime = kInfinity;
}
void LooseUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (Game_GetPhase() != PHASE_LIVE) ToIdle(a, r);
}

// Facings are 16-bit angles, 65536 to a turn, so 8192 is 45 degrees to either side. The cast to
// int16_t takes the short way round: facing 0xF000 against 0 gives -4096, which is within the
// limit.
bool FacesBasket(const COURT_ACTOR* a)
{
    if (a == nullptr || a->motion == nullptr) return false;
    const int32_t want = Actor_GetAttackDirection(a) > 0 ? 0 : 0x8000;
    const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(a->motion->current.facing - want));
    return (off < 0 ? -off : off) <= 8192;
}

void ScoredEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[5] = {19, 12, 11, 11, 11};
    PlayOnce(a, r, Pick(k));
    r->facing = 1;
    // Keeps other hooks from changing the state for the hold time. ToIdle clears it, so the
    // state's own update can still end it early.
    Hold(r);
}
void ScoredUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (!r->facing && FacesBasket(a)) {
        r->facing = 1;
        ScoredEnter(a, r);
        return;
    }
    // Each clip of this state is 11 or higher, so its end restarts the state and its clock; the 30
    // seconds therefore count from the latest pick.
    if (r->stateTime > 30.0f || Game_GetPhase() == PHASE_FREE_THROWS || !Emotion_IsInEmotionMove(a)) ToIdle(a, r);
}

void ReactionAEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[5] = {19, 6, 27, 29, 30};
    PlayOnce(a, r, Pick(k));
    Hold(r);
}
void ReactionBEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[5] = {19, 12, 22, 20, 8};
    PlayOnce(a, r, Pick(k));
    Hold(r);
}
void ReactionUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (!Emotion_IsInEmotionMove(a)) ToIdle(a, r);
}

void WhistledEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[3] = {7, 12, 11};
    // No callback: running the state again at the clip's end would set stateTime back to 0 and put
    // off the 3-second limit in TimedUpdate.
    Play(a, r, Pick(k), nullptr);
    Hold(r);
}
void TimedUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (r->stateTime > 3.0f || Game_GetPhase() == PHASE_FREE_THROWS) ToIdle(a, r);
}
void ThirdEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, 12); }

// Back to idle once the move that was running at the entry is over.
void UntilMoveEnds(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (MoveEnded(a, r)) ToIdle(a, r);
}

void DriveEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Expr_IsFeatured(a) ? 8 : (Rand() < 0.5f ? 9 : 14)); }
// The drive passes through four states: drive, finish when the recent mark comes up, end when it
// drops, then after drive. Each switch remembers the move running at that moment, and a change of
// move leads back to idle, though the mark is looked at first.
void DriveUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (RecentMark(a)) Switch(a, EXPR_DRIVE_FINISH);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void DriveFinishEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[3] = {11, 20, 20};
    Play(a, r, Expr_IsFeatured(a) ? 7 : Pick(k));
}
void DriveFinishUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    // The finish face stays at least a third of a second, even when the mark drops sooner.
    if (r->stateTime > 0.333f && !RecentMark(a)) Switch(a, EXPR_DRIVE_END);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void DriveEndEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Expr_IsFeatured(a) ? 6 : 11); }
void DriveEndUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    // The mark was already down when the finish handed over, so the next update moves on unless
    // the mark has come up again.
    if (!RecentMark(a)) Switch(a, EXPR_AFTER_DRIVE);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void AfterDriveEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Expr_IsFeatured(a) ? 7 : (Rand() < 0.5f ? 20 : 9)); }

void AttemptEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Rand() < 0.5f ? 8 : 14); }
// The shot attempt follows the same pattern as the drive: attempt, follow while the mark is up,
// end, then after the shot.
void AttemptUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (RecentMark(a)) Switch(a, EXPR_SHOT_FOLLOW);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void FollowEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Rand() < 0.5f ? 11 : 14); }
// Does not call Common, so no blink starts in this state, nor in the two that follow it.
void FollowUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    if (!RecentMark(a)) Switch(a, EXPR_SHOT_END);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void ShotEndEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[4] = {10, 6, 17, 13};
    Play(a, r, Pick(k));
}
void ShotEndUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    if (!RecentMark(a)) Switch(a, EXPR_AFTER_SHOT);
    else if (MoveEnded(a, r)) ToIdle(a, r);
}
void AfterShotEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Rand() < 0.5f ? 11 : 9); }
void AfterShotUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    if (MoveEnded(a, r)) ToIdle(a, r);
}

void HookClipUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    // The clip a hook asked for lives only through the timeout phase. Asked for in another phase,
    // it gives way to idle at the next update.
    if (Game_GetPhase() != PHASE_TIMEOUT) ToIdle(a, r);
}

void FeaturedDriveEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    r->toggle = 0;
    Play(a, r, Rand() < 0.5f ? 9 : 20);
}
// toggle remembers that the mark was up, so a new face is picked once, as the mark drops, and not
// on each update without it.
void FeaturedDriveUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    if (RecentMark(a)) {
        r->toggle = 1;
    } else if (r->toggle) {
        r->toggle = 0;
        Play(a, r, Rand() < 0.5f ? 9 : 20);
    } else if (MoveEnded(a, r)) {
        ToIdle(a, r);
    }
}

// Alternates between the two lists every 2 to 3 seconds. Expr_OnPair sets which list comes first
// and how long until the first clip.
void PairUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t kFirst[3] = {19, 11, 10};
    static const int32_t kSecond[4] = {19, 12, 12, 12};
    r->restTime -= g_dt;
    if (r->restTime <= 0.0f) {
        Play(a, r, r->toggle ? Pick(kSecond) : Pick(kFirst));
        r->toggle = !r->toggle;
        r->restTime = Between(2.0f, 3.0f);
    }
    // Comes last, so when the move is over the idle face replaces a clip started just above.
    UntilMoveEnds(a, r);
}

void ContactAEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[4] = {11, 8, 9, 20};
    Play(a, r, Pick(k));
}
void ContactBEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Rand() < 0.5f ? 20 : 7); }
void ContactCEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[3] = {11, 8, 9};
    Play(a, r, Pick(k));
}
void BodyContactEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r) { Play(a, r, Rand() < 0.5f ? 20 : 8); }

void PlayResetUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[3] = {11, 10, 12};
    Common(a, r, false);
    if (Game_GetPhase() != PHASE_TIPOFF) {
        ToIdle(a, r);
    } else if (!MoveEnded(a, r)) {
        // The state after the reset has no enter step, so the clip started here carries on through
        // the switch.
        Play(a, r, Pick(k));
        Switch(a, EXPR_AFTER_RESET);
    }
}

void TipEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    static const int32_t k[3] = {11, 6, 9};
    // toggle is set when a tip follows directly on a two-player tip, and it narrows the choice to
    // 7 and 6. It is cleared so that it serves one entry. Without a callback the clip's end does
    // not run the state again.
    Play(a, r, r->toggle ? (Rand() < 0.5f ? 7 : 6) : Pick(k), nullptr);
    r->toggle = 0;
}
void TipUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (!MoveEnded(a, r) && r->restTime <= r->stateTime) {
        Expr_OnTouch(a, 0);
        r->restTime = kInfinity;
    }
    if (MoveEnded(a, r)) ToIdle(a, r);
}

void BasketUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    // restTime has different meanings by state: here it is a point in gameplay time, in the idle
    // and pair states the seconds left, in the tip states a point on the state's own clock.
    if (Gameplay_GetTime() >= r->restTime) ToIdle(a, r);
}

void InjuryEnter(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    // Plays with ClipEnded, so while the injury lasts each clip's end draws again and renews the
    // hold.
    Play(a, r, Rand() < 0.5f ? 25 : 26);
    Hold(r);
}
void InjuryUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    if (!(Game_GetPhase() == PHASE_INJURY && Injury_GetInjuredActor() == a)) ToIdle(a, r);
}

void ReactionClipUpdate(COURT_ACTOR* a, EXPRESSION_RECORD* r)
{
    Common(a, r, false);
    // An entry below 0 on channel 1 means nothing plays there any more. This also brings the actor
    // back when React_Start was given no clip.
    if (r->face != nullptr && r->face->channels[1].entry < 0) ToIdle(a, r);
}

// The row order is the state numbering: Expr_GetState indexes it, and Expr_GetStateNumber
// subtracts addresses. Each row needs an update step, which is called without a null test, while
// enter and leave may be null. A state without an enter step shows the clip its hook plays after
// the switch.
const EXPR_STATE kStates[EXPR_STATE_COUNT] = {
    //  enter              update               leave
    {IdleEnter, IdleUpdate, nullptr},                  // 0 idle
    {SeatedEnter, SeatedUpdate, nullptr},              // 1 idle, seated
    {ClearToggle, PassPairUpdate, nullptr},            // 2 pass pair
    {ClearToggle, PassWatchUpdate, nullptr},           // 3 pass watch
    {ShotEnter, ShotUpdate, nullptr},                  // 4 shot
    {LooseEnter, LooseUpdate, nullptr},                // 5 ball loose
    {ScoredEnter, ScoredUpdate, nullptr},              // 6 scored
    {ReactionAEnter, ReactionUpdate, nullptr},         // 7 reaction A
    {ReactionBEnter, ReactionUpdate, nullptr},         // 8 reaction B
    {WhistledEnter, TimedUpdate, nullptr},             // 9 whistled
    {ThirdEnter, TimedUpdate, nullptr},                // 10 third reaction
    {DriveEnter, DriveUpdate, nullptr},                // 11 drive
    {DriveFinishEnter, DriveFinishUpdate, nullptr},    // 12 drive finish
    {DriveEndEnter, DriveEndUpdate, nullptr},          // 13 drive end
    {AfterDriveEnter, UntilMoveEnds, nullptr},         // 14 after drive
    {AttemptEnter, AttemptUpdate, nullptr},            // 15 shot attempt
    {FollowEnter, FollowUpdate, nullptr},              // 16 shot attempt, follow
    {ShotEndEnter, ShotEndUpdate, nullptr},            // 17 shot attempt, end
    {AfterShotEnter, AfterShotUpdate, nullptr},        // 18 after shot attempt
    {nullptr, UntilMoveEnds, nullptr},                 // 19 surprise
    {nullptr, HookClipUpdate, nullptr},                // 20 clip of a hook
    {FeaturedDriveEnter, FeaturedDriveUpdate, nullptr},  // 21 featured drive
    {nullptr, PairUpdate, nullptr},                    // 22 pair
    {ContactAEnter, UntilMoveEnds, nullptr},           // 23 contact A
    {nullptr, PlayResetUpdate, nullptr},               // 24 play reset
    {nullptr, UntilMoveEnds, nullptr},                 // 25 after reset
    {ContactBEnter, UntilMoveEnds, nullptr},           // 26 contact B
    {ContactCEnter, UntilMoveEnds, nullptr},           // 27 contact C
    {BodyContactEnter, UntilMoveEnds, nullptr},        // 28 body contact
    {TipEnter, TipUpdate, nullptr},                    // 29 tip, two players
    {TipEnter, TipUpdate, nullptr},                    // 30 tip, one player
    {nullptr, BasketUpdate, nullptr},                  // 31 basket
    {InjuryEnter, InjuryUpdate, nullptr},              // 32 injury
    {nullptr, ReactionClipUpdate, nullptr},            // 33 reaction clip
};
static_assert(sizeof(kStates) / sizeof(kStates[0]) == EXPR_STATE_COUNT, "one row a state");

// A hook: the switch under the hold, and its clip even when the hold refused it.
void Hook(COURT_ACTOR* a, int32_t state, int32_t clip)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(a);
    if (r == nullptr) return;
    Switch(a, state);
    // Played after the switch, so it replaces the clip the enter step started. A clip of 0 keeps
    // the enter step's choice.
    if (clip > 0) Play(a, r, clip);
}

template <size_t N> void HookPick(COURT_ACTOR* a, int32_t state, const int32_t (&list)[N]) { Hook(a, state, Pick(list)); }

void Schedule(COURT_ACTOR* a, float EXPRESSION_RECORD::*timer, float delay)
{
    // Replaces a countdown already pending. The extra hundredth keeps a delay of 0 above zero:
    // 0.01 less a step of 0.016 is -0.006, so it fires on the next idle update.
    if (EXPRESSION_RECORD* r = Expr_GetRecord(a)) r->*timer = delay + 0.01f;
}

// Other kinds, referees among them, may own a slot but are skipped by Expr_UpdateAll.
bool HasFace(int32_t kind)
{
    return kind == ACTOR_KIND_PLAYER || kind == ACTOR_KIND_BENCH || kind == ACTOR_KIND_HEAD_COACH ||
           kind == ACTOR_KIND_ASSISTANT_COACH || kind == ACTOR_KIND_ANNOUNCER;
}

}  // namespace

// A number out of range gives null, which Expr_SetState takes as a refusal.
const EXPR_STATE* Expr_GetState(int32_t n) { return n >= 0 && n < EXPR_STATE_COUNT ? &kStates[n] : nullptr; }

// The cast trusts that eventHandlers[0] holds nothing but this module's record or null. The other
// functions treat null as an actor without a face.
EXPRESSION_RECORD* Expr_GetRecord(const COURT_ACTOR* actor)
{
    return actor != nullptr ? static_cast<EXPRESSION_RECORD*>(actor->eventHandlers[0]) : nullptr;
}

int32_t Expr_GetStateNumber(const COURT_ACTOR* actor)
{
    const EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    return r != nullptr && r->state != nullptr ? static_cast<int32_t>(r->state - kStates) : -1;
}

// ---- Lifecycle ----

void Expr_InitAll()
{
    // Wipes the generator too, so the seeding has to follow.
    g_expr = EXPR_SYSTEM{};
    Rand_Seed(&g_expr.rng, kExprSeed);
    for (int32_t i = 0; i < 4; ++i) g_expr.expressive[i] = Hash_WideNoCase(kExpressiveNames[i]);
    for (int32_t i = 0; i < 8; ++i) g_expr.featuredExceptions[i] = Hash_WideNoCase(kFeaturedExceptionNames[i]);
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // Cleared for everyone before the slot check, so an actor who gets no slot does not keep a
        // pointer from an earlier setup.
        a->eventHandlers[0] = nullptr;
        if (g_expr.count >= EXPR_RECORD_COUNT) continue;  // the slots are fixed: later actors keep still faces
        const int32_t n = g_expr.count++;
        g_expr.owners[n] = a;
        g_expr.records[n].face = &g_expr.faces[n];
        // Must be set before Expr_InitActor, which finds the record through it.
        a->eventHandlers[0] = &g_expr.records[n];
        Expr_InitActor(a);
    }
}

// Writes to the owners, so it has to run while those actors still exist.
void Expr_Shutdown()
{
    for (int32_t i = 0; i < g_expr.count; ++i) {
        if (g_expr.owners[i] != nullptr) g_expr.owners[i]->eventHandlers[0] = nullptr;
        g_expr.owners[i] = nullptr;
    }
    g_expr.count = 0;
}

void Expr_InitActor(COURT_ACTOR* actor)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    // The pointer is saved because the wipe below would lose the record's link to its face.
    FACE_STATE* face = r->face;
    *r = EXPRESSION_RECORD{};
    r->face = face;
    r->restTime = kInfinity;
    // Off, not zero: a timer at 0 would fire on the first idle update.
    r->scoreTimer = r->whistleTimer = r->thirdTimer = kInfinity;
    // The first blink falls 1 to 3 seconds from now, drawn for each actor, so the faces do not
    // blink in step.
    r->nextBlink = Gameplay_GetTime() + 1.0f + 2.0f * Rand();
    r->nextGlance = Gameplay_GetTime() + 2.0f + 4.0f * Rand();
    FaceState_Reset(face, actor->kind == ACTOR_KIND_ANNOUNCER ? FACE_OWNER_ANNOUNCER : FACE_OWNER_PLAYER);
    // Gives readers of the block the reset face before the first update has run.
    g_expr.blocks[Slot(r)] = face->out;
    // Drawn once for players; others stay unexpressive.
    if (IsPlayer(actor)) r->expressive = Rand() < (Listed(g_expr.expressive, NameOf(actor)) ? kExpressiveChance : kOtherChance) ? 1 : 0;
    Switch(actor, EXPR_IDLE);
}

void Expr_UpdateActor(COURT_ACTOR* actor, float dt)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr || r->state == nullptr) return;
    g_dt = dt;
    r->state->update(actor, r);
    // Added after the update, so a state entered during it ends this step with stateTime equal to
    // dt, not 0.
    r->stateTime += dt;
    VECTOR4 target;
    const int32_t kind = Look_GetTarget(actor, &target);
    // With no look target the face gets null, and the uninitialised vector is not read.
    FaceState_Update(r->face, kind != 0 ? &target : nullptr, dt, &g_expr.blocks[Slot(r)]);
}

void Expr_UpdateAll(float dt)
{
    for (int32_t i = 0; i < g_expr.count; ++i) {
        COURT_ACTOR* a = g_expr.owners[i];
        if (a == nullptr || !HasFace(a->kind) || Look_GetRecord(a) == nullptr) continue;
        Expr_UpdateActor(a, dt);
    }
}

// The one way to change state. The old state's leave runs before the pointer changes, the new
// one's enter after. Asking for the state already running is allowed and enters it afresh.
bool Expr_SetState(const EXPR_STATE* entry, COURT_ACTOR* actor)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr || entry == nullptr) return false;
    // A switch at exactly holdUntil is accepted.
    if (Gameplay_GetTime() < r->holdUntil) return false;
    if (r->state != nullptr && r->state->leave != nullptr) r->state->leave(actor, r);
    r->state = entry;
    Restart(actor, r);
    return true;
}

// The first match wins: expressive 0; first period with 60 seconds or less 1; fourth period with
// 120 or less, or any later period, 2; then non-players 1. For the others the margin decides: -15
// gives 4, -14 to 15 give 3, and 16 gives 5.
int32_t Expr_GetSituationClass(const COURT_ACTOR* actor)
{
    const EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r != nullptr && r->expressive) return 0;
    const int32_t period = Game_GetPeriod();
    const float clock = Game_GetGameClock();
    if (period <= 1 && clock <= 60.0f) return 1;
    if ((period > 3 && clock <= 120.0f) || period > 4) return 2;
    if (!IsPlayer(actor)) return 1;
    const int32_t margin = Game_GetScoreMargin(actor->team);
    if (margin <= -15) return 4;
    return margin <= 15 ? 3 : 5;
}

// Featured players get their own clips in the drive states and may enter the featured drive.
int32_t Expr_IsFeatured(const COURT_ACTOR* actor)
{
    if (!IsPlayer(actor) || Listed(g_expr.featuredExceptions, NameOf(actor))) return 0;
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(actor);
    return g != nullptr && AI_GetRating05(g) >= kFeaturedRating ? 1 : 0;
}

// ---- Hooks ----

void Expr_ToIdle(COURT_ACTOR* actor) { Hook(actor, EXPR_IDLE, 0); }

void Expr_ResetAll()
{
    static const int32_t k[3] = {11, 10, 12};
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        // The reset state has no enter step, so the clip is passed along: 12 when the model flag
        // is set, otherwise a draw.
        if (IsPlayer(a)) Hook(a, EXPR_PLAY_RESET, !Actor_IsModelFlag10Clear(a) ? 12 : Pick(k));
    }
}

void Expr_OnPostUp(COURT_ACTOR* actor, int32_t role)
{
    static const int32_t kPoster[4] = {11, 20, 8, 9};
    static const int32_t kDefender[4] = {11, 20, 8, 9};
    HookPick(actor, EXPR_SURPRISE, role ? kPoster : kDefender);
}

void Expr_OnPair(COURT_ACTOR* actor, int32_t toggle, float time)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    Switch(actor, EXPR_PAIR);
    // The pair state has no enter step, so these two fields are its starting values: a nonzero
    // toggle begins with the second list, and time is the wait before the first clip.
    r->toggle = toggle;
    r->restTime = time;
}

void Expr_OnPairExit(COURT_ACTOR* actor) { Hook(actor, EXPR_IDLE, 0); }

void Expr_OnSurprise(COURT_ACTOR* actor, int32_t strong)
{
    static const int32_t kStrong[3] = {11, 8, 9};
    static const int32_t kMild[4] = {11, 20, 8, 9};
    if (strong) HookPick(actor, EXPR_SURPRISE, kStrong);
    else HookPick(actor, EXPR_SURPRISE, kMild);
}

void Expr_OnSurpriseLoop(COURT_ACTOR* actor)
{
    static const int32_t k[3] = {7, 11, 20};
    HookPick(actor, EXPR_SURPRISE, k);
}

void Expr_OnDefenderAction(COURT_ACTOR* actor)
{
    static const int32_t k[3] = {11, 13, 14};
    HookPick(actor, EXPR_SURPRISE, k);
}

void Expr_OnCatchStart(COURT_ACTOR* actor) { Expr_OnDefenderAction(actor); }

void Expr_OnMoveReaction(COURT_ACTOR* actor)
{
    static const int32_t k[5] = {11, 13, 14, 6, 7};
    HookPick(actor, EXPR_SURPRISE, k);
}

void Expr_OnMovePair(COURT_ACTOR* a, COURT_ACTOR* b)
{
    static const int32_t k[3] = {11, 13, 14};
    Hook(a, EXPR_SURPRISE, 20);
    HookPick(b, EXPR_SURPRISE, k);
}

void Expr_OnAnkleBreaker(COURT_ACTOR* actor, int32_t hit)
{
    static const int32_t k[3] = {11, 8, 9};
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    // A hit more than 2 seconds after the previous call shows clip 17, a sooner one draws from the
    // list. Each call moves lastSurprise, so after a first hit at 10.0, hits at 11.5 and 13.0 both
    // draw from the list.
    if (hit && Gameplay_GetTime() - r->lastSurprise > 2.0f) Hook(actor, EXPR_SURPRISE, 17);
    else if (hit) HookPick(actor, EXPR_SURPRISE, k);
    else Hook(actor, EXPR_SURPRISE, 11);
    r->lastSurprise = Gameplay_GetTime();
}

void Expr_OnDrive(COURT_ACTOR* actor)
{
    // About half of a featured player's drives use the featured state. For other players no number
    // is drawn.
    if (Expr_IsFeatured(actor) && Rand() < 0.5f) Hook(actor, EXPR_FEATURED_DRIVE, 0);
    else Hook(actor, EXPR_DRIVE, 0);
}

void Expr_OnShotAttempt(COURT_ACTOR* actor) { Hook(actor, EXPR_SHOT_ATTEMPT, 0); }

void Expr_OnContactPair(COURT_ACTOR* b, COURT_ACTOR* a)
{
    Hook(b, EXPR_BODY_CONTACT, 0);
    Hook(a, EXPR_BODY_CONTACT, 0);
}

// The letters cross over: this hook enters contact state B, and Expr_OnContactB enters contact
// state A.
void Expr_OnContactA(COURT_ACTOR* actor) { Hook(actor, EXPR_CONTACT_B, 0); }
void Expr_OnContactB(COURT_ACTOR* actor) { Hook(actor, EXPR_CONTACT_A, 0); }
void Expr_OnContactC(COURT_ACTOR* actor) { Hook(actor, EXPR_CONTACT_C, 0); }
void Player_SetBumpFace(COURT_ACTOR* actor, int32_t handler) { Hook(actor, handler != 0 ? EXPR_BODY_CONTACT : EXPR_CONTACT_A, 0); }

void Expr_ScheduleScore(COURT_ACTOR* actor, float delay) { Schedule(actor, &EXPRESSION_RECORD::scoreTimer, delay); }
void Expr_ScheduleWhistle(COURT_ACTOR* actor, float delay) { Schedule(actor, &EXPRESSION_RECORD::whistleTimer, delay); }
void Expr_ScheduleThird(COURT_ACTOR* actor, float delay) { Schedule(actor, &EXPRESSION_RECORD::thirdTimer, delay); }

void Expr_OnReactionA(COURT_ACTOR* actor) { Hook(actor, EXPR_REACTION_A, 0); }

void Expr_OnReactionB(COURT_ACTOR* actor)
{
    // Dropping the hold lets this reaction replace one still being held, which reaction A cannot
    // do.
    if (EXPRESSION_RECORD* r = Expr_GetRecord(actor)) r->holdUntil = 0.0f;
    Hook(actor, EXPR_REACTION_B, 0);
}

void Expr_OnPassWatch(COURT_ACTOR* actor)
{
    if (IsPlayer(actor) && Game_GetPhase() == PHASE_LIVE) Hook(actor, EXPR_PASS_WATCH, 0);
}

void Expr_OnPass(COURT_ACTOR* passer, COURT_ACTOR* target)
{
    // Only the passer's face changes, but the target has to be a player too.
    if (IsPlayer(passer) && IsPlayer(target) && Game_GetPhase() == PHASE_LIVE) Hook(passer, EXPR_PASS_PAIR, 0);
}

void Expr_OnShot(COURT_ACTOR* actor) { Hook(actor, EXPR_SHOT, 0); }

void Expr_OnTip(COURT_ACTOR* actor, COURT_ACTOR* other)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    // Read before the hook changes the state, because TipEnter looks at toggle as it runs.
    r->toggle = Expr_GetStateNumber(actor) == EXPR_TIP_PAIR ? 1 : 0;
    Hook(actor, IsPlayer(other) ? EXPR_TIP_PAIR : EXPR_TIP_ONE, 0);
    r->restTime = kInfinity;
}

// Acts only in the two-player tip state, so TipUpdate's call does nothing in the one-player state.
// A clip already showing is not started again, but the blink comes either way.
void Expr_OnTouch(COURT_ACTOR* actor, int32_t flag)
{
    static const int32_t k[3] = {8, 9, 20};
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr || Expr_GetStateNumber(actor) != EXPR_TIP_PAIR) return;
    const int32_t clip = flag ? (Rand() < 0.5f ? 7 : 6) : Pick(k);
    if (flag) r->restTime = kInfinity;
    if (clip != r->clip) Play(actor, r, clip);
    if (Start(actor, r, 5, BlinkEnded, 0.0f)) r->blinking = 1;
}

void Expr_PlayClip(COURT_ACTOR* actor, int32_t clip)
{
    if (actor != nullptr && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_HEAD_COACH)) Hook(actor, EXPR_HOOK_CLIP, clip);
}

void Expr_OnBasket(COURT_ACTOR* actor)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    Hook(actor, EXPR_BASKET, 19);
    // Set after the hook as a point in gameplay time; BasketUpdate returns to idle once it is
    // reached.
    r->restTime = Gameplay_GetTime() + 3.0f;
}

void Expr_OnInjury(COURT_ACTOR* actor)
{
    // An injury overrides any reaction that still holds the face.
    if (EXPRESSION_RECORD* r = Expr_GetRecord(actor)) r->holdUntil = 0.0f;
    Hook(actor, EXPR_INJURY, 0);
}

void React_Start(COURT_ACTOR* actor, int32_t clip, int32_t back)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    if (r == nullptr) return;
    // Taken before Play overwrites r->clip, so the reaction can return to the expression it
    // interrupted.
    const int32_t shown = r->clip;
    if (!Switch(actor, EXPR_REACTION_CLIP)) return;  // another reaction still holds the face
    g_expr.previousClip[Slot(r)] = back != 0 ? shown : 0;
    if (clip > 0) Play(actor, r, clip, ReactionEnded);
    // Comes after the switch, which this same hold would otherwise refuse. ReactionEnded releases
    // it when the clip ends.
    Hold(r);
}

// Points into the slot's own block, which each Expr_UpdateActor rewrites; null for an actor
// without a record.
FACE_BLOCK* Expr_GetFaceBlock(const COURT_ACTOR* actor)
{
    const EXPRESSION_RECORD* r = Expr_GetRecord(actor);
    return r != nullptr ? &g_expr.blocks[Slot(r)] : nullptr;
}

void Expr_Restart(COURT_ACTOR* actor)
{
    if (EXPRESSION_RECORD* r = Expr_GetRecord(actor)) Restart(actor, r);
}
