/*
 * Runs the emotions, reactions, celebrations and idles that actors play as moves. A starter picks
 * a clip, starts the move through its descriptor and leaves what the handlers need in the move
 * state's parameter block, where floats travel as raw bit patterns. The emotion and reaction
 * updates read that block to decide when the actor goes back to standing, and the anim-over
 * handlers decide whether another clip follows. Most of these moves set the actor's lock, which
 * the starters test before they take him, so a path that ends such a move has to clear it. The
 * idles draw their clips from one shared table that the setters at the end fill.
 */
#include "basketball/code/ai/emotionmove.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/gameflow.h"
#include "common/code/animation/actor.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/cameralayer.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/menus/menuresources.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/fouls.h"
#include "common/code/camera/camera.h"
#include "core/random.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr float kGestureStillStick = 0.1f;  // the stick below which an actor counts as standing
constexpr uint32_t kKind00 = 0x00u << MOVE_KIND_SHIFT;
constexpr uint32_t kKind01 = 0x01u << MOVE_KIND_SHIFT;
constexpr uint32_t kKind3D = 0x3Du << MOVE_KIND_SHIFT;
constexpr float kBlend = 1.0f / 3.0f;
// Stands in for a missing end time, so that a clip of ordinary length runs out through the
// anim-over handler before the time test in Emotion_Update can fire.
constexpr float kNoEndEmotion = 1000.0f;
constexpr float kNoEndReaction = 10000.0f;
constexpr float kApproachChance = 0.1f;
// While the move is younger than this and the presentation allows it, Reaction_Update skips the
// tests that would otherwise break the reaction off.
constexpr float kEarly = 1.5f;
constexpr float kOffCourtMargin = 121.92f;
constexpr float kInsideMargin = -152.4f;
// Slack for comparing two actors' distances to the basket: an actor counts as far behind only when
// he is at least this much farther away.
constexpr float kFarBehind = 152.4f;
constexpr int32_t kHeadingApart = 3641;  // 20 degrees
constexpr int32_t kJumpBallRequest = 106;
constexpr uint32_t kTagsReactLow = 0xA380u;
constexpr uint32_t kTagsReactHigh = 0x1F0u;
constexpr uint32_t kTagsJumpBall = 0x180000u;
constexpr uint32_t kTagsShotStance = 0x10000000u;
constexpr int32_t kSignatureEvent = 236;
constexpr uint32_t kStandingClip = 0x70u;
constexpr uint32_t kAnyPlayer = 0xF11C4437u;

// How many clips the challenge states 0, 1 and 2 use. The setter and the start handler both bound
// their index by it, so no entry may exceed kChallengeMax, the width of the array.
constexpr int32_t kChallengeCounts[3] = {2, 3, 1};
constexpr int32_t kChallengeMax = 3;

struct SCRIPTED_ITEM {
    const ANM_CLIP* clip;
    float x, z;
};
// Readers go by count and not by the array size, so items stored past count are never played.
struct SCRIPTED_LIST {
    int32_t count;
    SCRIPTED_ITEM items[SCRIPTED_IDLE_ITEMS_MAX];
};
// Two alternative clips under one rating threshold; either may be null and is then passed over.
struct BALL_TRICK_ROW {
    const ANM_CLIP* refs[2];
    int32_t minimumRating;
};
struct DRILL_CELEBRATION {
    const ANM_CLIP* clip;
    int32_t flags;  // bit 0: the actor gets the game ball first
};

// The idles' clip tables (their clips are the animation data's; tests set them).
struct EMOTION_IDLES {
    const ANM_CLIP* challenge[3][kChallengeMax];
    DRILL_CELEBRATION drill[CHALLENGE_CELEBRATION_DRILL_ENTRIES];
    const ANM_CLIP* waiting[WAITING_IDLE_CLIPS];
    SCRIPTED_LIST scripted[SCRIPTED_IDLE_LISTS][2];  // [list][choice bit clear, set]
    BALL_TRICK_ROW tricks[BALL_TRICK_ROWS];
    const ANM_CLIP* special[SPECIAL_IDLE_ROWS];
};
// Shared by all actors. It starts zeroed, so until the setters run every clip is null and every
// list is empty, which the start functions handle by playing nothing or refusing.
EMOTION_IDLES g_idles;

// Wraps an angle or a difference of angles into the signed 16-bit range, so that it goes the short
// way round: 65000 becomes -536.
inline int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
// The size of a turn across the wrap: headings 32700 and -32700 differ by 65400, which wraps to
// -136 and gives 136.
inline int32_t Abs16(int32_t v)
{
    const int32_t s = S16(v);
    return s < 0 ? -s : s;
}
// Copies the bits instead of converting the number: 1.0f is stored as 0x3F800000, where a cast
// would store 1 and lose any fraction.
inline uint32_t FloatWord(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}
// The inverse of FloatWord; it must be used on the words that FloatWord wrote, and on no others.
inline float WordFloat(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
float Draw() { return Rand_GlobalNextFloat(); }
uint32_t RawDraw() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
// An actor without a move state counts as unlocked here, but Lock and Unlock follow the pointer
// unchecked, so their callers must have tested it.
bool IsLocked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
const MOVE_DESCRIPTOR* Current(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->current : nullptr; }
// An actor without a control reads as a centred stick.
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
uint32_t ControlFlags(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->stateBits : 0u; }
// With nothing playing the time is 0, which lies before any stored end time, since the stored ends
// are positive.
float ClipTime(const COURT_ACTOR* a) { return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f; }
bool IsStreetDunk() { return Game_GetGameType() == 7 && GameType_Is7Sub4(); }
bool IsStreet4Or5() { return Game_GetGameType() == 7 && GameType_Is7Sub4Or5(); }
// Needs a control with a controller assigned and no flags set. Reaction_MayContinue spells out the
// opposite of the same test.
bool IsUserControlled(const COURT_ACTOR* a)
{
    return a->control != nullptr && a->control->controllerIndex != -1 && a->control->flags == 0;
}

// Clears the lock so that later starters can take the actor again. The action code is wiped only
// on request, since some callers leave it for whatever comes next.
void EndToStand(COURT_ACTOR* a, int32_t subState0)
{
    Unlock(a);
    if (subState0) a->moveState->actionCode = 0;
    Mvs_StartMove(a, &MoveDesc_Stand);
}

void ReleaseHeldBall(COURT_ACTOR* a)
{
    if (BALL_RECORD* ball = Actor_GetHeldBall(a)) Ball_Release(ball, 8);
}

// True for a member of the defending team while the defence has its press flag set; such a player
// neither starts a reaction nor carries one on in play.
bool DefenceHoldsBack(const COURT_ACTOR* a)
{
    return a->team != nullptr && a->team == Game_GetState()->defence && (Defense_GetState()->setFlags & DEFSET_FLAG_PRESS) != 0;
}

// The assigned matchup comes first and the one by position second. The result can still be null,
// which Reaction_IsNotFarBehind accepts as its first argument.
COURT_ACTOR* MatchupOf(COURT_ACTOR* a)
{
    COURT_ACTOR* m = Defense_GetMatchup(a);
    return m != nullptr ? m : Defense_GetPositionMatchup(a);
}

// Writes the words that Reaction_Update and Reaction_AnimOver read. Call it after Mvs_StartMove,
// because ending the old move may touch the block. The may-approach and flag words are not set
// here; Reaction_Start adds them.
void ReactionParams(COURT_ACTOR* a, const EMOTION_CHOICE& c, const VECTOR4* target, int32_t approach)
{
    uint32_t* p = a->moveState->params;
    p[REACTION_PARAM_FACING] = static_cast<uint32_t>(S16(Anm_GetActorFacing(a)));
    p[REACTION_PARAM_END] = FloatWord(c.reactionEnd > 0.0f ? c.reactionEnd : kNoEndReaction);
    p[REACTION_PARAM_IS_APPROACH] = static_cast<uint32_t>(approach);
    p[REACTION_PARAM_STEER_TIME] = FloatWord(0.0f);
    if (target != nullptr) std::memcpy(&p[REACTION_PARAM_TARGET], target, sizeof(VECTOR4));
}

bool ShowsReaction(uint32_t low, uint32_t high, int32_t flag)
{
    return (low & kTagsReactLow) != 0 || (high & kTagsReactHigh) != 0 || flag != 0;
}

// Reservoir choice: the n-th candidate replaces the kept one when a raw draw modulo n is 0.
void Keep(const ANM_CLIP* clip, const ANM_CLIP** kept, uint32_t* n)
{
    // Counting first keeps the divisor at 1 or more. The first candidate is always taken, the
    // second replaces it one time in two and the third one time in three, so three candidates end
    // with a third each.
    ++*n;
    if (RawDraw() % *n == 0) *kept = clip;
}

void PlayIdleClip(COURT_ACTOR* a, const ANM_CLIP* clip, float start, float rate = 1.0f)
{
    Anm_PlayActorAnim(a, clip, start, kBlend, rate, 0, 0, 0);
}

// Builds the whole block before the move starts, because the start handlers read their words from
// it. Words past n hold the fill value and not leftovers of the previous move; n must not exceed
// MOVE_PARAM_WORDS.
int32_t BeginWithParams(COURT_ACTOR* a, MOVE_DESCRIPTOR* d, const int32_t* words, int32_t n)
{
    if (a == nullptr || a->moveState == nullptr) return 0;
    uint32_t block[MOVE_PARAM_WORDS];
    Mvs_FillParamBlock(block);
    for (int32_t i = 0; i < n; ++i) block[i] = static_cast<uint32_t>(words[i]);
    return Mvs_StartMoveWithParams(a, d, block);
}

}  // namespace

// The handlers stand in the order start, update, anim over, end. Emotion and reaction have no
// start handler because their starters do that work after Mvs_StartMove. The tests below compare
// descriptor addresses, so a copy of a descriptor would not be recognised as the same move.
MOVE_DESCRIPTOR MoveDesc_Emotion = {kKind01, nullptr, Emotion_Update, Emotion_AnimOver, Emotion_End};
MOVE_DESCRIPTOR MoveDesc_Reaction = {kKind01, nullptr, Reaction_Update, Reaction_AnimOver, Reaction_End};
MOVE_DESCRIPTOR MoveDesc_ChallengeCelebration = {kKind00, ChallengeCelebration_Start, nullptr, Emotion_UnlockAnimOver,
                                                 ChallengeCelebration_End};
MOVE_DESCRIPTOR MoveDesc_WaitingIdle = {kKind00, WaitingIdle_Start, nullptr, Emotion_UnlockAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_ScriptedIdle = {kKind00, ScriptedIdle_Start, nullptr, Emotion_UnlockAnimOver,
                                         Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_GenericCelebration = {kKind00, GenericCelebration_Start, nullptr, Mvs_DefaultAnimOver,
                                               Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_SpotCelebration = {kKind3D, SpotCelebration_Start, nullptr, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// The ball trick and the special idle have no start handler either: their TryStart functions play
// the clip themselves.
MOVE_DESCRIPTOR MoveDesc_BallTrick = {kKind3D, nullptr, nullptr, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
MOVE_DESCRIPTOR MoveDesc_SpecialIdle = {kKind3D, nullptr, nullptr, SpecialIdle_AnimOver, Mvs_DefaultEndMove};

// ---- Tests ----

int32_t Emotion_IsInEmotionMove(const COURT_ACTOR* actor)
{
    // Kind 0x3D takes in the spot celebration, the ball trick and the special idle without naming
    // them. Emotion and reaction are compared by address, because their kind 1 is shared with
    // other moves, such as the stand family that Reaction_TryStart lets through.
    const MOVE_DESCRIPTOR* d = Current(actor);
    if (d == nullptr) return 0;
    const uint32_t kind = Move_KindOf(d->kind);
    return d == &MoveDesc_Emotion || d == &MoveDesc_ActorClip || d == &MoveDesc_Reaction || d == &MoveDesc_ChallengeCelebration ||
                   d == &MoveDesc_WaitingIdle || d == &MoveDesc_ScriptedIdle || d == &MoveDesc_GenericCelebration ||
                   kind == 0x3E || kind == 0x3D || d == &MoveDesc_OutOfPlayIdle
               ? 1
               : 0;
}
int32_t Emotion_IsInEmotionOnly(const COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_Emotion ? 1 : 0; }
int32_t Emotion_IsInReactionMove(COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_Reaction ? 1 : 0; }
int32_t Emotion_IsInChallengeCelebration(const COURT_ACTOR* actor)
{
    return Current(actor) == &MoveDesc_ChallengeCelebration ? 1 : 0;
}
int32_t Emotion_IsInWaitingIdle(const COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_WaitingIdle ? 1 : 0; }
int32_t Emotion_IsInScriptedIdle(const COURT_ACTOR* actor) { return Current(actor) == &MoveDesc_ScriptedIdle ? 1 : 0; }
int32_t Emotion_IsInGenericCelebration(const COURT_ACTOR* actor)
{
    return Current(actor) == &MoveDesc_GenericCelebration ? 1 : 0;
}
// The same parameter words mean different things in different moves, so the block is read only
// after the current move is known; any other move answers 0.
int32_t Emotion_IsSignatureMove(const COURT_ACTOR* actor)
{
    const MOVE_DESCRIPTOR* d = Current(actor);
    if (d == &MoveDesc_Emotion) return static_cast<int32_t>(actor->moveState->params[EMOTION_PARAM_STRICT]);
    if (d == &MoveDesc_Reaction) return static_cast<int32_t>(actor->moveState->params[REACTION_PARAM_FLAG]);
    return 0;
}

// ---- The emotion move ----

int32_t Emotion_TryStartReaction(COURT_ACTOR* actor)
{
    // Picks a clip with the ball in hand first. If none is found, the ball is released and the
    // choice made once more, except for the actor the camera follows, who keeps his ball. When the
    // second choice fails as well, the ball stays released although the answer is 0.
    if (actor == nullptr || actor->moveState == nullptr || IsLocked(actor)) return 0;
    EMOTION_CHOICE choice{};
    if (!Emotion_ChooseClip(actor, &choice)) {
        BALL_RECORD* ball = Actor_GetHeldBall(actor);
        if (ball == nullptr || actor == Camera_GetFocusActor()) return 0;
        Ball_Release(ball, 8);
        if (!Emotion_ChooseClip(actor, &choice)) return 0;
    }
    return Emotion_StartMove(&choice, actor, 0);
}

// Works like Emotion_TryStartReaction but draws from the numbered table. The number is also stored
// as the move's value, and a value other than 0 stops the stick from ending the emotion in
// Emotion_Update.
int32_t Emotion_TryStartAnnouncerEmotion(COURT_ACTOR* actor, int32_t tableNumber)
{
    if (actor == nullptr || actor->moveState == nullptr || IsLocked(actor)) return 0;
    EMOTION_CHOICE choice{};
    if (!Emotion_ChooseAnnouncerClip(tableNumber, actor, &choice)) {
        BALL_RECORD* ball = Actor_GetHeldBall(actor);
        if (ball == nullptr || actor == Camera_GetFocusActor()) return 0;
        Ball_Release(ball, 8);
        if (!Emotion_ChooseAnnouncerClip(tableNumber, actor, &choice)) return 0;
    }
    return Emotion_StartMove(&choice, actor, tableNumber);
}

// Does not look at the lock itself; the starters above test it before they choose a clip. A choice
// without a clip is refused before the current move is disturbed.
int32_t Emotion_StartMove(const EMOTION_CHOICE* choice, COURT_ACTOR* actor, int32_t value)
{
    if (choice == nullptr || choice->clip == nullptr || actor == nullptr || actor->moveState == nullptr) return 0;
    const bool jumpBall = Game_GetPhase() == 6 && IsPlayer(actor);
    if (jumpBall) Bhv_NoteJumpBallClip(actor, choice->clip);
    // The start below may end the old move, which is free to touch the block: set it afterwards.
    Mvs_StartMove(actor, &MoveDesc_Emotion);
    MOVE_STATE* ms = actor->moveState;
    uint32_t* p = ms->params;
    p[EMOTION_PARAM_FOLLOW_UP] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(choice->followUp));
    // A choice with no positive end time plays until its clip is over.
    p[EMOTION_PARAM_END] = FloatWord(choice->end > 0.0f ? choice->end : kNoEndEmotion);
    p[EMOTION_PARAM_VALUE] = static_cast<uint32_t>(value);
    p[EMOTION_PARAM_SITUATION] = static_cast<uint32_t>(choice->situation);
    p[EMOTION_PARAM_TAGS_LOW] = choice->tagsLow;
    p[EMOTION_PARAM_TAGS_HIGH] = choice->tagsHigh;
    p[EMOTION_PARAM_STRICT] = static_cast<uint32_t>(choice->flag);
    p[EMOTION_PARAM_JUMP_BALL] = jumpBall ? 1u : 0u;
    // The first match wins, so the order matters. Situation 7 beats all tags, and the last two
    // branches are reached only with a bit of 0x20000010 set. High tags 0x110 end in
    // Expr_OnReactionA, while 0x100 alone stops one branch earlier at Expr_ScheduleThird.
    if (choice->situation == 7) {
        Expr_OnReactionB(actor);
    } else if ((choice->tagsHigh & 0x40000020u) != 0) {
        Expr_ScheduleWhistle(actor, 0.0f);
    } else if ((choice->tagsHigh & 0x20000010u) == 0) {
        Expr_ScheduleThird(actor, 0.1f + 0.3f * Draw());
    } else if ((choice->tagsHigh & 0x100u) != 0) {
        Expr_OnReactionA(actor);
    } else {
        Expr_ScheduleScore(actor, 0.0f);
    }
    Lock(actor);
    Anm_StopPlayerChannels(actor);
    // The jump-ball clip starts without a blend at exactly rate 1; other emotions blend in, may
    // turn the actor and vary their rate by a draw, so that two actors on the same clip drift
    // apart.
    if (jumpBall)
        Anm_StartActorAnim(actor, choice->clip, choice->start, 1.0f);
    else
        Anm_PlayActorAnim(actor, choice->clip, choice->start, kBlend, 1.0f + 0.15f * Draw(), choice->turn, 1, 0);
    // A set flag satisfies this test by itself, so the signature event is posted for every flagged
    // choice whatever its tags are.
    if (ShowsReaction(choice->tagsLow, choice->tagsHigh, choice->flag)) {
        EVT_HighlightActor(actor, Emotion_ReactionCode(choice->intensityMask, choice->flag));
        if (choice->flag) GameDirector_PostEvent(kSignatureEvent);
    }
    return 1;
}

// Answers 1 only when a move was really ended. The move state's action code is left as it was,
// unlike the end by time in Emotion_Update.
int32_t Emotion_EndIfAny(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || !Emotion_IsInEmotionMove(actor)) return 0;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_Stand);
    return 1;
}

// The tests run in order of priority: the end time first, then the jump ball, which shuts out the
// rest, then the stick, and last the situation.
void Emotion_Update(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    const uint32_t* p = ms->params;
    if (ClipTime(actor) >= WordFloat(p[EMOTION_PARAM_END])) {
        EndToStand(actor, 1);
        return;
    }
    // In phase 6 a player's stick cannot end the emotion. Only the jump-ball request gets him out:
    // the lock is cleared, the action is made direct and the state move is run at once, so that
    // the request is taken up in this same update.
    if (Game_GetPhase() == 6 && IsPlayer(actor)) {
        if (actor->control != nullptr && actor->control->requestedMove == kJumpBallRequest) {
            Unlock(actor);
            ms->actionCode = MOVE_ACTION_DIRECT;
            Mvs_UpdateStateMove(actor);
        }
        return;
    }
    // The stick breaks off only an emotion started with value 0, and not in phase 15 or once the
    // game is over, so celebrations after the end play on under a moving stick.
    if (p[EMOTION_PARAM_VALUE] == 0 && Game_GetPhase() != 15 && !Game_GetState()->gameOver && Stick(actor) > 0.1f) {
        EndToStand(actor, 1);
        return;
    }
    // A situation 1 emotion ends on the first update that gets this far, with its action code
    // kept.
    if (p[EMOTION_PARAM_SITUATION] == 1) EndToStand(actor, 0);
}

// Tries three ways on, in order: the follow-up clip, a fresh clip for jump-ball tags, and the
// default end.
void Emotion_AnimOver(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    uint32_t* p = ms->params;
    const ANM_CLIP* followUp = reinterpret_cast<const ANM_CLIP*>(static_cast<uintptr_t>(p[EMOTION_PARAM_FOLLOW_UP]));
    if (followUp != nullptr) {
        Anm_PlayActorAnim(actor, followUp, 0.0f, 0.0f, 1.0f + 0.15f * Draw(), 0, 0, 0);
        // Clearing the word makes the follow-up play once; the next time a clip runs out, the
        // tests below decide.
        p[EMOTION_PARAM_FOLLOW_UP] = 0;
        return;
    }
    // Jump-ball tags keep the actor in the same move with clip after clip. The stored tags are not
    // replaced by the new choice, so this repeats until no clip is found or Emotion_Update ends
    // the move.
    if ((p[EMOTION_PARAM_TAGS_HIGH] & kTagsJumpBall) != 0) {
        EMOTION_CHOICE choice{};
        if (Emotion_ChooseClip(actor, &choice)) {
            Anm_PlayActorAnim(actor, choice.clip, choice.start, kBlend, 1.0f, choice.turn, 1, 0);
            return;
        }
    }
    // The free-throw idle at the line (tag kTagsShotStance) belongs to the free-throw moves;
    // until they exist the default handler ends the emotion there too.
    (void)kTagsShotStance;
    Mvs_DefaultAnimOver(actor);
}

void Emotion_End(COURT_ACTOR* actor, intptr_t incoming)
{
    // The anchored flag must not outlive the emotion, whichever move comes in next.
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Mvs_DefaultEndMove(actor, incoming);
}

// For moves that lock the actor in their start handler and have no update: when their clip runs
// out, this is where the lock comes off before the default handler picks the next move.
void Emotion_UnlockAnimOver(COURT_ACTOR* actor)
{
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

// ---- The reaction move ----

int32_t Reaction_TryStart(COURT_ACTOR* actor, const VECTOR4* target, int32_t flag)
{
    // A reaction is not restarted on top of itself. A locked actor is refused unless his lock
    // belongs to a kind 1 move other than sitting down, so a running emotion can give way to a
    // reaction.
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const MOVE_DESCRIPTOR* d = Current(actor);
    if (d == &MoveDesc_Reaction || DefenceHoldsBack(actor)) return 0;
    if (IsLocked(actor)) {
        const bool standFamily = d != nullptr && Move_KindOf(d->kind) == 1 && d != &MoveDesc_SitDown;
        if (!standFamily) return 0;
    }
    return Reaction_Start(actor, target, flag);
}

// A look or gesture is made standing: one started on the run would hold a runner where he is
// while his stick still sends him on (an official carrying a dead ball to his spot).
int32_t Emo_StartGestureToward(COURT_ACTOR* actor, const VECTOR4* point, int32_t flag)
{
    // An actor without a control has no stick to send him on, so he passes as standing.
    if (actor == nullptr || (actor->control != nullptr && actor->control->desiredSpeed >= kGestureStillStick)) return 0;
    return Reaction_TryStart(actor, point, flag);
}

int32_t Reaction_Start(COURT_ACTOR* actor, const VECTOR4* target, int32_t flag)
{
    if (actor == nullptr || actor->moveState == nullptr || target == nullptr) return 0;
    // The result picks a pair of tables: 0 with fallback 2 when it is true, 1 with fallback 3 when
    // it is false.
    const bool columnA = !Actor_IsModelFlag10Clear(actor) || actor->moveState->idlePhase != 0;
    const REACTION_ROW* row = Reaction_ChooseRow(actor);
    const REACTION_TABLE& primary = row->tables[columnA ? 0 : 1];
    const REACTION_TABLE& fallback = row->tables[columnA ? 2 : 3];
    EMOTION_CHOICE c{};
    // A mode that installs per-slot reactions puts clips in the slot table; an empty slot falls through.
    bool found = Reaction_GetSlotOverride(&c, actor) && c.clip != nullptr;
    if (!found) {
        // Each table is searched twice, with the fourth argument 1 and then 0, and the search
        // stops at the first hit. The fallback is touched only after both passes over the primary
        // table fail.
        found = Reaction_PickFromTable(actor, primary.entries, primary.count, 1, 0, target, &c) ||
                Reaction_PickFromTable(actor, primary.entries, primary.count, 0, 0, target, &c);
        if (!found && fallback.entries != nullptr)
            found = Reaction_PickFromTable(actor, fallback.entries, fallback.count, 1, 1, target, &c) ||
                    Reaction_PickFromTable(actor, fallback.entries, fallback.count, 0, 1, target, &c);
    }
    // The general emotion is a last resort, used only when the row has no fallback table and the
    // caller passed a flag.
    if (!found) return fallback.entries == nullptr && flag != 0 ? Emotion_TryStartReaction(actor) : 0;
    // The ball is let go only once a clip has been found, so a reaction that finds none leaves it
    // in his hands.
    ReleaseHeldBall(actor);
    Mvs_StartMove(actor, &MoveDesc_Reaction);
    Lock(actor);
    Emotion_PlayChoice(&c, actor);
    ReactionParams(actor, c, target, 0);
    uint32_t* p = actor->moveState->params;
    // Drawn once at the start, about one time in ten, and kept in the block, so that the update
    // and the anim-over handler go by the same decision.
    p[REACTION_PARAM_MAY_APPROACH] = Draw() < kApproachChance ? 1u : 0u;
    p[REACTION_PARAM_FLAG] = static_cast<uint32_t>(c.flag);
    if (ShowsReaction(c.tagsLow, c.tagsHigh, c.flag)) {
        EVT_HighlightActor(actor, Emotion_ReactionCode(c.intensityMask, c.flag));
        if (c.flag) GameDirector_PostEvent(kSignatureEvent);
    }
    return 1;
}

// Lets a player who is not on offence go from a finished reaction into an approach clip. Each
// refusal comes before Mvs_StartMove, so on 0 the running reaction and its parameters are
// untouched and the caller still has to end it.
int32_t Reaction_TryApproach(COURT_ACTOR* actor, const VECTOR4* target)
{
    if (!IsPlayer(actor) || actor->moveState == nullptr || target == nullptr) return 0;
    if (actor->team != nullptr && actor->team == Game_GetState()->offence) return 0;
    const int32_t phase = Game_GetPhase();
    if (phase == 14 || phase == 15) return 0;
    const float z = Actor_GetPosZ(actor);
    const int32_t attack = Game_GetOffenseDirection();
    // The sign of his z must be opposite to the offence's direction, with 0 counted as positive
    // for both. With direction 1, z = -300 passes and z = 300 does not.
    if (!((z < 0.0f && attack >= 0) || (z >= 0.0f && attack < 0))) return 0;
    int32_t count = 0;
    const REACTION_ENTRY* table = Reaction_GetApproachEntries(&count);
    EMOTION_CHOICE c{};
    if (!Reaction_PickFromTable(actor, table, count, 0, 0, target, &c)) return 0;
    Mvs_StartMove(actor, &MoveDesc_Reaction);
    Lock(actor);
    Emotion_PlayChoice(&c, actor);
    // Marking the move as an approach stops a chain: both callers demand that this word is 0
    // before they try one.
    ReactionParams(actor, c, target, 1);
    return 1;
}

// Only the actor's z enters, with his x taken as 0, so two players level along the court get the
// same distance however far apart they stand across it.
float Reaction_DistanceToOffenceBasket(COURT_ACTOR* actor)
{
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float z = Actor_GetPosZ(actor);
    return std::sqrt(basket.x * basket.x + (basket.z - z) * (basket.z - z));
}

// With the other man 500 from the basket, an actor at 640 is not far behind, because 640 is below
// 652.4, while one at 660 is. A null other answers 0, which callers rely on when there is no
// matchup or ball holder.
int32_t Reaction_IsNotFarBehind(COURT_ACTOR* other, COURT_ACTOR* actor)
{
    if (other == nullptr || !Actor_IsModelFlag10Clear(other)) return 0;
    const int32_t phase = Game_GetPhase();
    // The comparison counts in live play, and in phase 7 once the inbound counter is past 2 and
    // the presentation no longer allows reactions; at other times the answer is 0.
    const bool looked = phase == PHASE_LIVE ||
                        (phase == 7 && Game_GetInboundCounter() > 2 && !Presentation_AllowsPlayerReaction());
    if (!looked) return 0;
    return Reaction_DistanceToOffenceBasket(actor) < Reaction_DistanceToOffenceBasket(other) + kFarBehind ? 1 : 0;
}

// Tells whether play leaves the actor free to go on reacting. Outside phase 7 and live play it
// does, as it does for actors who are not players; inside them his defensive duty, the ball
// holder's position and a pushed stick can each call him back.
int32_t Reaction_MayContinue(COURT_ACTOR* actor)
{
    const int32_t phase = Game_GetPhase();
    if ((phase != 7 && phase != PHASE_LIVE) || IsStreet4Or5() || !IsPlayer(actor)) return 1;
    if (!Game_GetState()->gameOver && DefenceHoldsBack(actor)) return 0;
    // A defender stops reacting while he is level with his man, nearer the basket or only a little
    // behind; once he is left far behind, this test lets him go on.
    if (actor->team != nullptr && actor->team == Game_GetState()->defence &&
        Reaction_IsNotFarBehind(MatchupOf(actor), actor))
        return 0;
    if (Reaction_IsNotFarBehind(Ball_GetHolderPlayer(), actor)) return 0;
    // A user who pushes the stick past 0.8 wants to move, so the reaction yields. An actor without
    // a controller is not held to this.
    return actor->control == nullptr || actor->control->controllerIndex == -1 || actor->control->flags != 0 ||
                   Stick(actor) <= 0.8f
               ? 1
               : 0;
}

// Runs each frame of a reaction: first whether it may go on, then the end time and a possible
// approach, then steering and play rate, and last the stick and buttons. After a move is changed
// the function returns at once, because the parameter block then belongs to the new move.
void Reaction_Update(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    uint32_t* p = ms->params;
    const GAME_STATE* g = Game_GetState();
    const int32_t phase = g->phase;
    const bool early = ms->timeInMove < kEarly && Presentation_AllowsPlayerReaction();
    const bool free = Reaction_MayContinue(actor) != 0;
    VECTOR4 pos;
    Actor_GetPosition(actor, &pos);
    const bool offCourt = IsPlayer(actor) && !Play_IsOnCourt(&pos, kOffCourtMargin) && phase != 15;
    const bool inbounding = actor == Ctrl_GetInbounder() && phase == 7 && g->phaseTime > 1.0f;
    const uint32_t flags = ControlFlags(actor);
    const ANGLE16 motionHeading = actor->motion != nullptr ? actor->motion->current.facing : 0;
    const bool turnedAway = Abs16(motionHeading - Actor_GetBodyHeading(actor)) >= kHeadingApart;
    // Being early overrides every other condition. Later he must be free, on or near the court,
    // not inbounding and without flag 0x10. Flags 0x5 also end the reaction, except in the two
    // street types or while his body is turned at least 20 degrees from his motion.
    const bool goesOn = (early || (free && (flags & 0x10u) == 0 && !offCourt && !inbounding)) &&
                        (early || (flags & 0x5u) == 0 || IsStreet4Or5() || turnedAway);
    if (!goesOn) {
        EndToStand(actor, 0);
        return;
    }
    // A local copy is needed because Reaction_TryApproach restarts the move and writes the target
    // back into these same words, so a pointer into the block would have source and destination
    // overlap.
    VECTOR4 target;
    std::memcpy(&target, &p[REACTION_PARAM_TARGET], sizeof(target));
    if (ClipTime(actor) >= WordFloat(p[REACTION_PARAM_END])) {
        // When the approach has begun, the update must stop here; going on would send the actor to
        // stand and cancel it.
        if (p[REACTION_PARAM_IS_APPROACH] == 0 && p[REACTION_PARAM_MAY_APPROACH] == 1 && free &&
            Reaction_TryApproach(actor, &target))
            return;
        EndToStand(actor, 0);
        return;
    }
    float speed = 0.0f;
    ANGLE16 heading = 0;
    Mvs_GetDesiredMotion(actor, &speed, &heading);
    // The steering clock runs only while the actor wants to move, so the turn resumes from where
    // it was after a pause in his input.
    if (speed > 0.2f) {
        const float steer = WordFloat(p[REACTION_PARAM_STEER_TIME]) + TimerRoot_LastFrameTime();
        p[REACTION_PARAM_STEER_TIME] = FloatWord(steer);
        Reaction_TurnTowardTarget(actor, heading, steer);
    }
    if (actor->instance != nullptr && actor->instance->slotA != nullptr) {
        // The rate is worked out again each frame from the clip now playing, so it also follows a
        // change of clip within the move.
        const float rate = Emotion_GetPlayRate(actor, actor->instance->slotA->clip);
        if (actor->instance->slotA->rate != rate) actor->instance->slotA->rate = rate;
    }
    const float stick = Stick(actor);
    if (stick == 0.0f || (flags & CONTROL_KEEP_STILL) != 0) {
        EndToStand(actor, 0);
        return;
    }
    const uint32_t attribute = actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
    // A clip with one of the standing attribute bits gives way to a stick pushed almost fully, for
    // any actor and not just a user's.
    if ((attribute & kStandingClip) != 0 && stick > 0.9f) {
        EndToStand(actor, 0);
        return;
    }
    // A user's button press ends the reaction at once, while a stick past 0.5 does so only after
    // the clip has run for 0.5, so a stick still held from the play before does not cut it off at
    // the start. The street dunk type is exempt.
    if (IsUserControlled(actor) && !IsStreetDunk()) {
        const bool pressed = InputSync_GetPressedButtons(actor->control->controllerIndex, 0) != 0;
        if (pressed || (stick > 0.5f && ClipTime(actor) > 0.5f)) EndToStand(actor, 0);
    }
}

void Reaction_AnimOver(COURT_ACTOR* actor)
{
    const uint32_t* p = actor->moveState->params;
    const int32_t phase = Game_GetPhase();
    // Holds in live play and in phase 7, the two phases in which an approach may follow the clip.
    const bool stopped = phase == PHASE_LIVE || phase == 7;
    COURT_ACTOR* matchup = nullptr;
    bool far = false;
    // The matchup is looked up only for a defending player; for anyone else it stays null and far
    // stays false.
    if (stopped && IsPlayer(actor) && actor->team != nullptr && actor->team == Game_GetState()->defence) {
        matchup = MatchupOf(actor);
        if (matchup != nullptr) far = Reaction_IsNotFarBehind(matchup, actor) != 0;
    }
    VECTOR4 pos;
    Actor_GetPosition(actor, &pos);
    // The approach gets its chance here when the clip runs out before the stored end time, since
    // the update then never reaches its own try.
    if (Play_IsOnCourt(&pos, kInsideMargin) && !far && stopped && p[REACTION_PARAM_IS_APPROACH] == 0 &&
        p[REACTION_PARAM_MAY_APPROACH] == 1) {
        if (Reaction_IsNotFarBehind(matchup, actor)) return;  // hold the last pose
        VECTOR4 target;
        std::memcpy(&target, &p[REACTION_PARAM_TARGET], sizeof(target));
        if (Reaction_TryApproach(actor, &target)) return;
    }
    Mvs_DefaultAnimOver(actor);
}

// Runs however the reaction ends, so the highlight is taken off and the time of the last reaction
// recorded even when another move interrupts it.
void Reaction_End(COURT_ACTOR* actor, intptr_t incoming)
{
    EVT_UnhighlightActor(actor);
    actor->moveState->lastReactionTime = Game_GetElapsedTime();
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- The idles ----

uint32_t* Mvs_FillParamBlock(uint32_t* block)
{
    // Overwrites all MOVE_PARAM_WORDS words, so block must have room for that many; the result
    // points just past the last one.
    for (int32_t i = 0; i < MOVE_PARAM_WORDS; ++i) block[i] = MOVE_PARAM_FILL_WORD;
    return block + MOVE_PARAM_WORDS;
}

int32_t ChallengeCelebration_Begin(COURT_ACTOR* actor, int32_t state)
{
    const int32_t words[1] = {state};
    return BeginWithParams(actor, &MoveDesc_ChallengeCelebration, words, 1);
}

int32_t WaitingIdle_Begin(COURT_ACTOR* actor, int32_t flags)
{
    // Word 0 asks for a random start point, word 1 is the rate as float bits, and word 2 at 0 lets
    // WaitingIdle_Start lock the actor.
    const int32_t words[3] = {(flags & 0x2) != 0 ? 1 : 0, static_cast<int32_t>(FloatWord(1.0f)), 0};
    return BeginWithParams(actor, &MoveDesc_WaitingIdle, words, 3);
}

void Emotion_PlayIdle(COURT_ACTOR* actor, float speed)
{
    // An actor already in the waiting idle is left alone, so calling this every frame does not
    // restart his clip or change its rate.
    if (actor == nullptr || Emotion_IsInWaitingIdle(actor) != 0) return;
    // A rate outside these would freeze the idle or make it flicker.
    const float rate = std::isfinite(speed) ? std::clamp(speed, 0.25f, 4.0f) : 1.0f;
    // Left unlocked: a player idling while he waits for the ball must still take a pass.
    const int32_t words[3] = {0, static_cast<int32_t>(FloatWord(rate)), 1};
    BeginWithParams(actor, &MoveDesc_WaitingIdle, words, 3);
}

int32_t Emotion_StartDefault(COURT_ACTOR* actor, int32_t, int32_t, int32_t) { return Emotion_TryStartReaction(actor); }

// The words are list, item and choice bit, in the order ScriptedIdle_Start reads them. They are
// not checked here: the start handler skips a list out of range and wraps the item.
int32_t ScriptedIdle_Begin(COURT_ACTOR* actor, int32_t list, int32_t item, int32_t choiceBit)
{
    const int32_t words[3] = {list, item, choiceBit};
    return BeginWithParams(actor, &MoveDesc_ScriptedIdle, words, 3);
}

int32_t GenericCelebration_Begin(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    // No block is passed because the start handler of this move reads no parameters.
    return Mvs_StartMoveWithParams(actor, &MoveDesc_GenericCelebration, nullptr);
}

// State 3 takes its clip from the drill table, and states 0 to 2 draw from their own challenge
// clips. Any other state, or an empty table, changes no clip, but the actor is locked all the
// same.
void ChallengeCelebration_Start(COURT_ACTOR* actor)
{
    const int32_t state = static_cast<int32_t>(actor->moveState->params[0]);
    const ANM_CLIP* clip = nullptr;
    if (state == 3) {
        const int32_t type = DrillChal_GetCurrentChallenge();
        // These four challenge types draw from the whole drill table; any other type takes entry
        // 0.
        const bool several = type == 2 || type == 4 || type == 8 || type == 16;
        const DRILL_CELEBRATION& e =
            g_idles.drill[several ? static_cast<int32_t>(RawDraw() % CHALLENGE_CELEBRATION_DRILL_ENTRIES) : 0];
        clip = e.clip;
        if ((e.flags & 1) != 0) {
            // Another holder must let go before the ball is attached to this actor. If he already
            // holds it, only the flag is cleared and the ball stays where it is.
            if (BALL_RECORD* ball = Ball_GetGameBall()) {
                COURT_ACTOR* holder = Ball_GetHolder(ball);
                if (holder != nullptr && holder != actor) Ball_Release(ball, 8);
                ball->flags &= ~0x1000u;
                if (Ball_GetHolder(ball) != actor) Ball_AttachToPlayer(ball, actor);
            }
        }
        Expr_ScheduleScore(actor, 0.0f);
    } else if (state >= 0 && state < 3) {
        const ANM_CLIP* kept = nullptr;
        uint32_t n = 0;
        // Null clips are left out before Keep counts them, so the chances are shared among the
        // clips that are set.
        for (int32_t i = 0; i < kChallengeCounts[state]; ++i)
            if (g_idles.challenge[state][i] != nullptr) Keep(g_idles.challenge[state][i], &kept, &n);
        clip = kept;
        if (state == 0)
            Expr_ScheduleWhistle(actor, 0.0f);
        else
            Expr_ScheduleScore(actor, 0.0f);
    }
    if (clip != nullptr) PlayIdleClip(actor, clip, 0.0f);
    Lock(actor);
}

void ChallengeCelebration_End(COURT_ACTOR* actor, intptr_t incoming)
{
    // The drill moves on from state 9 when the celebration ends, whether its clip ran out or
    // another move cut it short.
    if (DrillChal_IsActive() && DrillChal_GetState() == 9) DrillChal_Advance();
    Mvs_DefaultEndMove(actor, incoming);
}

void WaitingIdle_Start(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = g_idles.waiting[RawDraw() & 7u];
    if (clip != nullptr) {
        // A random start point keeps actors who begin the same clip together from moving in step.
        const float start = actor->moveState->params[0] == 1 ? Draw() * clip->duration : 0.0f;
        PlayIdleClip(actor, clip, start, WordFloat(actor->moveState->params[1]));
    }
    if (actor->moveState->params[2] != 1) Lock(actor);
}

int32_t ScriptedIdle_ListCount() { return SCRIPTED_IDLE_LISTS; }

int32_t ScriptedIdle_ItemCount(int32_t list)
{
    if (list < 0 || list >= SCRIPTED_IDLE_LISTS) return 0;
    return g_idles.scripted[list][1].count;
}

// A list or item out of range answers 0 and leaves both outputs as they were. Either output
// pointer may be null when the caller does not need it.
int32_t ScriptedIdle_GetItem(int32_t list, int32_t item, int32_t choiceBit, VECTOR4* position, int32_t* next)
{
    if (list < 0 || list >= SCRIPTED_IDLE_LISTS) return 0;
    const SCRIPTED_LIST& l = g_idles.scripted[list][choiceBit != 0 ? 1 : 0];
    if (item < 0 || item >= l.count) return 0;
    if (position != nullptr) *position = VECTOR4{l.items[item].x, 0.0f, l.items[item].z, 0.0f};
    // The following item's first word: the next clip, or nothing past the list.
    if (next != nullptr)
        *next = item + 1 < l.count ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(l.items[item + 1].clip)) : 0;
    return 1;
}

void ScriptedIdle_Start(COURT_ACTOR* actor)
{
    const uint32_t* p = actor->moveState->params;
    const int32_t list = static_cast<int32_t>(p[0]);
    if (list >= 0 && list < SCRIPTED_IDLE_LISTS) {
        const SCRIPTED_LIST& l = g_idles.scripted[list][p[2] == 1 ? 1 : 0];
        // An empty list plays nothing (no division by its count).
        if (l.count > 0) {
            // The item wraps round the list: with 5 items, item 7 plays number 2.
            const int32_t item = static_cast<int32_t>(p[1] % static_cast<uint32_t>(l.count));
            if (l.items[item].clip != nullptr) PlayIdleClip(actor, l.items[item].clip, 0.0f);
        }
    }
    Lock(actor);
}

void PlayGenericCelebrationClip(COURT_ACTOR* actor);

void GenericCelebration_Start(COURT_ACTOR* actor)
{
    PlayGenericCelebrationClip(actor);
    Lock(actor);
}

void SpotCelebration_Start(COURT_ACTOR* actor)
{
    // The actor is turned before the clip starts, so the celebration plays toward the facing that
    // Mvs_StartCelebrationAtSpot passed in word 0.
    Anm_SetActorFacing(actor, static_cast<ANGLE16>(static_cast<int32_t>(actor->moveState->params[0])));
    PlayGenericCelebrationClip(actor);
    Lock(actor);
}

namespace {

// The winners' celebration spots round the centre circle, facing the benches' side line; each
// side's table keeps to its half of the circle so the two stars never share a spot.
struct CELEBRATION_SPOT {
    float x, z;
};
constexpr CELEBRATION_SPOT kCelebrationSpots[2][4] = {
    {{0.0f, -121.92f}, {-243.84f, -182.88f}, {243.84f, -182.88f}, {0.0f, -365.76f}},
    {{0.0f, 121.92f}, {-243.84f, 182.88f}, {243.84f, 182.88f}, {0.0f, 365.76f}},
};
constexpr float kSpotTaken = 121.92f;  // another actor this near holds the spot
constexpr float kBenchSideX = 851.6f;  // the side line the benches stand by

// The actor does not block a spot by standing on it himself, and actors without motion data are
// ignored. Height plays no part.
bool SpotTaken(const COURT_ACTOR* actor, float x, float z)
{
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == actor || o->motion == nullptr) continue;
        const VECTOR4& at = o->motion->current.position;
        if (std::hypot(at.x - x, at.z - z) < kSpotTaken) return true;
    }
    return false;
}

}  // namespace

// Chooses the nearest free spot of the actor's own half; on a tie the earlier entry stays. When
// all four are taken it answers 0 and writes nothing. The spot is not reserved, so it counts as
// taken only once somebody is near it.
int32_t Mvs_FindCelebrationSpot(COURT_ACTOR* actor, VECTOR4* point, int32_t* facing)
{
    if (actor == nullptr || actor->motion == nullptr || actor->team == nullptr) return 0;
    const int32_t side = actor->team == TeamAI_GetRecord(1) ? 1 : 0;
    const VECTOR4& at = actor->motion->current.position;
    const CELEBRATION_SPOT* best = nullptr;
    float bestDistance = 0.0f;
    for (const CELEBRATION_SPOT& spot : kCelebrationSpots[side]) {
        if (SpotTaken(actor, spot.x, spot.z)) continue;
        const float d = std::hypot(at.x - spot.x, at.z - spot.z);
        if (best == nullptr || d < bestDistance) {
            best = &spot;
            bestDistance = d;
        }
    }
    if (best == nullptr) return 0;
    if (point != nullptr) *point = VECTOR4{best->x, 0.0f, best->z, 1.0f};
    // The z difference is given as 0, so he faces squarely toward the side line from any spot. No
    // spot's x exceeds 243.84, so the x difference is always positive.
    if (facing != nullptr) *facing = Math_Atan2ToAngle(kBenchSideX - best->x, 0.0f);
    return 1;
}

// Only turns him and starts the clip; it does not move him, so he should already be at his spot.
void Mvs_StartCelebrationAtSpot(COURT_ACTOR* actor, int32_t facing)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    const int32_t words[1] = {facing};
    BeginWithParams(actor, &MoveDesc_SpotCelebration, words, 1);
}

void PlayGenericCelebrationClip(COURT_ACTOR* actor)
{
    int32_t count = 0;
    const EMOTION_ENTRY* t = Emotion_GetSituationEntries(0, 0, &count);
    const EMOTION_ENTRY* kept = nullptr;
    uint32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Only entries open to any player and carrying no tags qualify, which leaves out clips
        // tied to one player or to a special occasion.
        if (t[i].playerHash != kAnyPlayer || t[i].tagsLow != 0 || t[i].tagsHigh != 0) continue;
        ++n;
        // The same equal-chance choice as Keep, made over table entries because the clip itself is
        // resolved afterwards.
        if (RawDraw() % n == 0) kept = &t[i];
    }
    if (kept != nullptr) {
        // Tries variant 0 or 1 by a coin toss and falls back to 0, since the entry may lack the
        // other one.
        const ANM_CLIP* clip = Emotion_ResolveClipRef(static_cast<int32_t>(RawDraw() & 1u), &kept->ref);
        if (clip == nullptr) clip = Emotion_ResolveClipRef(0, &kept->ref);
        if (clip != nullptr) PlayIdleClip(actor, clip, 0.0f);
    }
}

int32_t BallTrick_TryStart(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || IsLocked(actor)) return 0;
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);
    if (player == nullptr) return 0;
    int32_t rating = player->ratings[10];  // roster byte 446
    // The clamp means that a row asking for 50 or less is open to every player, and one asking for
    // more than 99 to none.
    rating = rating < 50 ? 50 : (rating > 99 ? 99 : rating);
    // With no hand bit set there is no trick to fit, so the move is refused.
    const uint64_t hands = actor->moveState->moveFlags & MOVE_FLAG_HAND_MASK;
    if (hands == 0) return 0;
    const ANM_CLIP* kept = nullptr;
    uint32_t n = 0;
    for (const BALL_TRICK_ROW& row : g_idles.tricks) {
        if (row.minimumRating > rating) continue;
        for (const ANM_CLIP* clip : row.refs) {
            if (clip == nullptr) continue;
            const int32_t hand = Anm_GetFirstBallHand(clip);
            // A one-hand clip needs the matching hand bit, 0x1 or 0x2, while a clip of either
            // two-hand kind fits whichever bit is set.
            const bool fits = (hand == BALL_HAND_ONE && (hands & 0x1u) != 0) ||
                              (hand == BALL_HAND_TWO && (hands & 0x2u) != 0) || hand == BALL_HAND_BOTH ||
                              hand == BALL_HAND_BOTH_B;
            if (fits) Keep(clip, &kept, &n);
        }
    }
    if (kept == nullptr) return 0;
    PlayIdleClip(actor, kept, 0.0f);
    Mvs_StartMove(actor, &MoveDesc_BallTrick);
    Lock(actor);
    return 1;
}

int32_t SpecialIdle_TryStart(COURT_ACTOR* actor)
{
    // This move does not lock the actor, so the lock test would not notice that it is already
    // running; the descriptor test keeps it from restarting.
    if (actor == nullptr || actor->moveState == nullptr || IsLocked(actor) || Current(actor) == &MoveDesc_SpecialIdle)
        return 0;
    const ANM_CLIP* kept = nullptr;
    uint32_t n = 0;
    for (const ANM_CLIP* clip : g_idles.special)
        if (clip != nullptr) Keep(clip, &kept, &n);
    if (kept == nullptr) return 0;
    PlayIdleClip(actor, kept, 0.0f);
    Mvs_StartMove(actor, &MoveDesc_SpecialIdle);
    return 1;
}

// Plays the same clip again from its beginning, so the idle loops until some other move replaces
// it.
void SpecialIdle_AnimOver(COURT_ACTOR* actor)
{
    const ANM_CLIP* clip = actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->clip : nullptr;
    if (clip != nullptr) PlayIdleClip(actor, clip, 0.0f);
}

// ---- Clip tables ----

void Emotion_SetChallengeClip(int32_t state, int32_t index, const ANM_CLIP* clip)
{
    // The limit depends on the state: state 2 takes index 0 only, while state 1 takes 0 to 2.
    if (state < 0 || state >= 3 || index < 0 || index >= kChallengeCounts[state]) return;
    g_idles.challenge[state][index] = clip;
}
void Emotion_SetDrillCelebration(int32_t index, const ANM_CLIP* clip, int32_t flags)
{
    if (index < 0 || index >= CHALLENGE_CELEBRATION_DRILL_ENTRIES) return;
    g_idles.drill[index] = DRILL_CELEBRATION{clip, flags};
}
void Emotion_SetWaitingIdleClip(int32_t index, const ANM_CLIP* clip)
{
    if (index >= 0 && index < WAITING_IDLE_CLIPS) g_idles.waiting[index] = clip;
}
void Emotion_SetScriptedIdleItem(int32_t list, int32_t choiceBit, int32_t item, const ANM_CLIP* clip, float x, float z,
                                 int32_t count)
{
    if (list < 0 || list >= SCRIPTED_IDLE_LISTS) return;
    SCRIPTED_LIST& l = g_idles.scripted[list][choiceBit != 0 ? 1 : 0];
    // Each call sets the count for the whole list, so the last call decides it. An item index out
    // of range still updates the count but stores no clip.
    l.count = count < 0 ? 0 : (count > SCRIPTED_IDLE_ITEMS_MAX ? SCRIPTED_IDLE_ITEMS_MAX : count);
    if (item >= 0 && item < SCRIPTED_IDLE_ITEMS_MAX) l.items[item] = SCRIPTED_ITEM{clip, x, z};
}
void Emotion_SetBallTrick(int32_t row, const ANM_CLIP* a, const ANM_CLIP* b, int32_t minimumRating)
{
    if (row >= 0 && row < BALL_TRICK_ROWS) g_idles.tricks[row] = BALL_TRICK_ROW{{a, b}, minimumRating};
}
void Emotion_SetSpecialIdleClip(int32_t row, const ANM_CLIP* clip)
{
    if (row >= 0 && row < SPECIAL_IDLE_ROWS) g_idles.special[row] = clip;
}
// Zero bytes mean null clips and empty lists, so afterwards the starters find nothing to play
// until the setters run again.
void Emotion_ClearIdleClips() { std::memset(&g_idles, 0, sizeof(g_idles)); }
