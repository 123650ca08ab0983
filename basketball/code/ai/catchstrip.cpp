/*
 * Implements short contact moves as descriptors whose callbacks drive them. A catch strip is drawn
 * by weight from the pair's strip entries, then started as a synchronised pair; the defender's
 * contact callback can hand him the ball, and the end callback undoes the contact setup. Recovery
 * picks its clip from the ball's predicted position before its move begins. Scripted contact runs
 * a script on a leader, and the partner's script restarts whenever the leader's clip changes.
 * Strip and scripted state lives in the actor's params block, while the recovery clips and a
 * re-entry guard sit in g_strip, shared by all actors.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/catchstrip.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/contactgraph.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/gametimer.h"

// Shares kind 0x0C with the ordinary catch, so a test of the kind cannot tell the two apart;
// IsStripMove and Mvs_IsStrippedReceiver compare the descriptor's address instead. There is no
// start callback because Mvs_StartCatchStrip does the setup for both players.
const MOVE_DESCRIPTOR MoveDesc_StrippedReceiver = {static_cast<uint32_t>(STRIPPED_RECEIVER_KIND) << MOVE_KIND_SHIFT,
                                                   nullptr, Mvs_StripUpdate, Mvs_StripAnimOver, Mvs_StripEnd};
const MOVE_DESCRIPTOR MoveDesc_StrippingDefender = {static_cast<uint32_t>(STRIPPING_DEFENDER_KIND) << MOVE_KIND_SHIFT,
                                                    nullptr, Mvs_StripUpdate, Mvs_StripAnimOver, Mvs_StripEnd};
const MOVE_DESCRIPTOR MoveDesc_Recovery = {static_cast<uint32_t>(RECOVERY_KIND) << MOVE_KIND_SHIFT, Mvs_RecoveryStart,
                                           nullptr, Mvs_RecoveryAnimOver, Mvs_RecoveryEnd};
const MOVE_DESCRIPTOR MoveDesc_ScriptedContact = {static_cast<uint32_t>(SCRIPTED_CONTACT_KIND) << MOVE_KIND_SHIFT,
                                                  Mvs_ScriptedContactStart, Mvs_ScriptedContactUpdate,
                                                  Mvs_DefaultAnimOver, Mvs_ScriptedContactEnd};
// Has the same kind as the leader's move, so code that must know which role an actor plays
// compares descriptor addresses. Both roles share one end callback.
const MOVE_DESCRIPTOR MoveDesc_ScriptedPartner = {static_cast<uint32_t>(SCRIPTED_CONTACT_KIND) << MOVE_KIND_SHIFT,
                                                  Mvs_ScriptedPartnerStart, Mvs_ScriptedPartnerUpdate,
                                                  Mvs_DefaultAnimOver, Mvs_ScriptedContactEnd};

namespace {

constexpr int32_t kCatchKind = 0x0C;
constexpr int32_t kPassKind = 0x19;
constexpr int32_t kAnkleBreakerKind = 0x0A;
constexpr int32_t kPostUpKind = 0x1E;
constexpr float kBlendTime = 0.2f;
// Entries whose curve weight does not exceed this are dropped, which also keeps the divisor of the
// weighted draw above zero.
constexpr float kLeastWeight = 0.001f;
constexpr int32_t kTokenCatch = 19;
constexpr uint32_t kHandsA = 0x6000;
constexpr uint32_t kHandsB = 0x180000;
constexpr uint32_t kContactBit8 = 0x8;
constexpr uint32_t kContactBit10 = 0x10;
constexpr uint32_t kActionBit3 = 0x8;
constexpr uint32_t kAirBits = 0x380;
constexpr float kRecoveryLookAhead = 0.25f;  // s
constexpr float kGravity = 971.99f;          // cm/s², 31.889765 ft/s²
constexpr int32_t kReferenceJoint = ACTOR_JOINT_UPPER_BODY_A;
constexpr float kPartnerReachFeet = 4.0f;
constexpr uint32_t kEverySector = 0xFF;
constexpr int32_t kHeadingFacing = 2;

// The pass-type bit of the passer's pass style 0-4.
constexpr uint32_t kPassTypeBits[PASS_STYLE_COUNT] = {4, 64, 8, 16, 32};
static_assert(sizeof(kPassTypeBits) / sizeof(kPassTypeBits[0]) == PASS_STYLE_COUNT);

// The order is the index that Mvs_ChooseRecoveryClip computes: 0-1 for shots and fakes, 2-3 in the
// air, 4-5 for a high ball, 6-7 for the rest. Within the last three pairs the left clip comes
// first, so reordering the names would play the wrong side.
constexpr const char* kRecoveryNames[RECOVERY_CLIPS] = {
    "recovery_fake_handed", "recovery_fake", "recovery_air_l", "recovery_air_r",
    "recovery_high_l",      "recovery_high_r", "recovery_l",    "recovery_r",
};
static_assert(sizeof(kRecoveryNames) / sizeof(kRecoveryNames[0]) == RECOVERY_CLIPS);

struct SCRIPTED_PARAMS {
    const ANM_CLIP* clip;  // the leader's clip when the partner's script last started
};

// One instance for the whole game. A recovery entry stays null until it is set or bound, and
// Mvs_StartRecovery then starts the move without playing a clip.
struct CATCH_STRIP_STATE {
    const ANM_CLIP* recovery[RECOVERY_CLIPS] = {};
    int32_t startingScript = 0;  // a leader's script is being started
};

CATCH_STRIP_STATE g_strip;

// Wraps an angle difference into -32768..32767, so that it takes the short way round. For example
// 0x0100 - 0xFF00 becomes 512, not -65024.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// The gate for most entry points here: past it, motion and moveState may be dereferenced, but
// control, contact and instance can still be null and are tested where they are used.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
// An actor without a control record reads as mode 0, which matches none of the modes tested below.
int32_t ModeOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
bool IsStripMove(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = a->moveState->current;
    return d == &MoveDesc_StrippedReceiver || d == &MoveDesc_StrippingDefender;
}
// The params block is untyped and belongs to whichever move is current, so the result means
// something only while IsStripMove holds for the actor.
STRIP_PARAMS* StripParams(COURT_ACTOR* a) { return reinterpret_cast<STRIP_PARAMS*>(a->moveState->params); }
SCRIPTED_PARAMS* ScriptedParams(COURT_ACTOR* a) { return reinterpret_cast<SCRIPTED_PARAMS*>(a->moveState->params); }
// The params block has a fixed number of 4-byte words; a larger struct would write past it.
static_assert(sizeof(SCRIPTED_PARAMS) <= MOVE_PARAM_WORDS * 4);

// A missing game record rates as 0, so a player without one simply compares as weakest and no
// caller needs its own null test.
float Effective(PLAYER_GAME_RECORD* r, int32_t slot)
{
    return r != nullptr ? static_cast<float>(AI_GetEffectiveRating(r, slot, AI_GetSlotBaseRating(r, slot))) : 0.0f;
}

const ANM_CLIP* ShownClip(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr ? s->clip : nullptr;
}

// A set is playable as a pair only when entries 0 and 1 both have clips. Entry 0 is the receiver's
// and entry 1 the defender's throughout the strip code.
bool PairedSet(const SYNC_ANIM_SET* s)
{
    return s != nullptr && s->count >= 2 && s->count <= SYNC_MAX_PARTICIPANTS && Anm_ClipSetClip(s, 0) != nullptr &&
           Anm_ClipSetClip(s, 1) != nullptr;
}

// The first teammate of the receiver who holds the ball in a pass move.
COURT_ACTOR* FindPasser(COURT_ACTOR* receiver)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a == receiver || a->kind != ACTOR_KIND_PLAYER || a->team != receiver->team) continue;
        if (Actor_GetHeldBall(a) != nullptr && Move_ActorKindSigned(a) == kPassKind) return a;
    }
    return nullptr;
}

// A request that the control code treats as leaving the move: a pass or a shot.
bool LeavesMove(const COURT_ACTOR* a)
{
    const int32_t m = ModeOf(a);
    return Ctrl_IsGroupPCommand(m) || Ctrl_IsGroupSCommand(m);
}

// The lock has to go first, since it is what holds the actor in his present move. Mvs_UpdateActor
// can then start another move that takes over the params block, so callers must not touch their
// params afterwards.
void LeaveIntoMode(COURT_ACTOR* a)
{
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    Mvs_UpdateActor(a);
}

void StopAndLeave(COURT_ACTOR* a)
{
    Anm_StopPlayerChannels(a);
    LeaveIntoMode(a);
}

}  // namespace

// ---- Catch strip ----

uint32_t Mvs_MirrorStripFlags(uint32_t flags)
{
    // Only bits 0 and 1 trade places; the pass-type bits and 0x80 pass through unchanged. For
    // example 0x5 (side A, type 4) becomes 0x6 (side B, type 4), and applying it twice restores
    // the input.
    return (flags & ~(STRIP_PASS_SIDE_A | STRIP_PASS_SIDE_B)) | ((flags & STRIP_PASS_SIDE_A) << 1) |
           ((flags & STRIP_PASS_SIDE_B) >> 1);
}

// Fills choice and returns 1 when some strip fits the catch in progress. The choice is cleared
// before the further tests, so after a 0 with usable actors it holds no entry. Nothing is started
// here and neither actor is changed.
int32_t Mvs_ChooseCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender, STRIP_CHOICE* choice)
{
    if (!Usable(receiver) || !Usable(defender) || choice == nullptr) return 0;
    *choice = STRIP_CHOICE{};
    if (Move_ActorKindSigned(receiver) != kCatchKind) return 0;
    const CATCH_PARAMS* p = Mvs_GetCatchParams(receiver);
    if (p == nullptr || p->caught || Actor_GetHeldBall(receiver) != nullptr) return 0;
    // Seconds until the ball arrives. It is compared with each entry's contact time, and it also
    // fixes how far into the clip the strip must begin.
    const float timeLeft = p->arrivalTime - Gameplay_GetTime();
    STRIP_ENTRY* list = nullptr;
    int32_t count = 0;
    if (!ContactGraph_GetStripEntries(p->planFlags & PLAN_PAIR_ANY, p->pairTableIndex, &list, &count) || list == nullptr ||
        count <= 0)
        return 0;
    COURT_ACTOR* passer = FindPasser(receiver);
    if (passer == nullptr) return 0;
    const PASS_RECORD* pass = Mvs_GetPassRecord(passer);
    // An unknown style, or a passer without a record, gives no bits, and the mask test below then
    // rejects every variant.
    const uint32_t l = pass != nullptr && pass->style >= 0 && pass->style < PASS_STYLE_COUNT ? kPassTypeBits[pass->style] : 0u;
    PLAYER_GAME_RECORD* rr = Actor_GetGamePlayer(receiver);
    PLAYER_GAME_RECORD* dr = Actor_GetGamePlayer(defender);
    const float receiverAverage = (Effective(rr, 13) + Effective(rr, 7)) * 0.5f;
    const float defenderAverage = (Effective(dr, 14) + Effective(dr, 12)) * 0.5f;
    // Positive when the defender is the better rated. With averages of 80 and 70 the difference is
    // 10, which falls between the curve's points at 0 and 20.
    const float diff = defenderAverage - receiverAverage;
    float sum = 0.0f;
    int32_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
        const STRIP_ENTRY& e = list[i];
        // The clip can be entered late but cannot be stretched, so its contact must not come
        // before the ball. A contact at 0.6 s with 0.4 s left qualifies and starts 0.2 s in; a
        // contact at 0.3 s does not.
        if (!(e.contactTime >= timeLeft)) continue;
        const RESPONSE_CURVE curve = {-20.0f, 0.0f, 20.0f, e.weights[0], e.weights[1], e.weights[2]};
        // The plain and the mirrored set compete as separate candidates. Mirroring swaps the
        // hands, so the side bits are swapped too before they are stored in the choice.
        for (int32_t v = 0; v < 2; ++v) {
            const uint32_t flags = v != 0 ? Mvs_MirrorStripFlags(e.passTypes) : e.passTypes;
            if (!PairedSet(e.sets[v]) || (flags & l) == 0 || defenderAverage < static_cast<float>(e.minRating)) continue;
            const float w = AI_EvalCurve(&curve, diff);
            if (!(w > kLeastWeight)) continue;
            sum += w;
            // A weighted draw in one pass: each candidate replaces the earlier pick with
            // probability w / sum. With weights 1 and 3 the first is taken at 1/1, then the second
            // replaces it at 3/4, leaving final odds of 1/4 and 3/4. No list of candidates is
            // needed.
            if (Rand_GlobalNextFloat() < w / sum) {
                *choice = STRIP_CHOICE{&e, v, flags, passer, e.contactTime - timeLeft};
                found = 1;
            }
        }
    }
    return found;
}

// Writes the world point where the pass should meet the hands at the strip's contact. The target
// is left untouched when an argument is missing or the set is not a full pair, so the pass keeps
// its former aim.
void Mvs_AimPassAtStrip(VECTOR4* target, const STRIP_CHOICE* choice, COURT_ACTOR* receiver, COURT_ACTOR* defender,
                        float time)
{
    if (target == nullptr || choice == nullptr || choice->entry == nullptr || !Usable(receiver) || !Usable(defender)) return;
    const SYNC_ANIM_SET* set = choice->entry->sets[choice->mirrored != 0 ? 1 : 0];
    if (!PairedSet(set)) return;
    const float contact = choice->entry->contactTime;
    const ANM_CLIP* rc = Anm_ClipSetClip(set, 0);
    // A catch token in the receiver's clip decides whose hands are the goal: with it the pass
    // still goes to the receiver, without it to the defender.
    const bool receiverHands = Anm_FindClipToken(rc, kTokenCatch) != nullptr;
    COURT_ACTOR* who = receiverHands ? receiver : defender;
    const ANM_CLIP* clip = receiverHands ? rc : Anm_ClipSetClip(set, 1);
    VECTOR4 local{};
    Anm_GetBallPointAt(clip, &local, who->scale, time, contact, BALL_HAND_BOTH);
    int32_t heading = Anm_GetActorFacing(receiver);
    // The pair is laid out around the receiver's facing, so the defender's own heading in the set
    // is added before his local ball point is turned into world space.
    if (!receiverHands) heading += set->entries[1].heading;
    VECTOR4 world{};
    Math_RotateAboutY(&world, &local, static_cast<ANGLE16>(heading & 0xFFFF));
    const VECTOR4& at = who->motion->current.position;
    *target = VECTOR4{at.x + world.x, at.y + world.y, at.z + world.z, 1.0f};
    if (!receiverHands) {
        // The defender is still on his way to his place in the pair.
        const STRIP_PARAMS* d = StripParams(defender);
        // The offset is only meaningful once the strip's params are filled, hence the test of the
        // current move. It adds the part of the alignment held in the window, so the aim allows
        // for where he will stand.
        if (IsStripMove(defender)) {
            target->x += d->alignment.dx;
            target->z += d->alignment.dz;
        }
    }
}

// Puts both players into their strip moves and plays the set from the chosen start time. The order
// matters: starting a move precedes filling its params, and the alignment must be stored before
// the pass is aimed, because Mvs_AimPassAtStrip reads it.
int32_t Mvs_StartCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender, const STRIP_CHOICE* choice)
{
    if (!Usable(receiver) || !Usable(defender) || choice == nullptr || choice->entry == nullptr) return 0;
    if (receiver->team == defender->team || choice->passer == nullptr) return 0;
    const SYNC_ANIM_SET* set = choice->entry->sets[choice->mirrored != 0 ? 1 : 0];
    if (!PairedSet(set)) return 0;
    // Each player is unlocked so that the new move can replace a locked one, and locked again at
    // once so that ordinary requests do not break the pair apart.
    Unlock(receiver);
    Mvs_StartMoveWithParams(receiver, &MoveDesc_StrippedReceiver, nullptr);
    Lock(receiver);
    Unlock(defender);
    Mvs_StartMoveWithParams(defender, &MoveDesc_StrippingDefender, nullptr);
    Lock(defender);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = receiver;
    play.actors[1] = defender;
    play.count = 2;
    play.startTime = choice->startTime;
    play.blendTime = kBlendTime;
    play.speed = 1.0f;
    // One scale serves the whole pair, so that the two clips still meet: players of 1.0 and 1.1
    // are both played at 1.05.
    play.scale = (receiver->scale + defender->scale) * 0.5f;
    play.heading = Anm_GetActorFacing(receiver) + Mvs_GetRelativeAngle(receiver, defender, Anm_ClipSetClip(set, 0));
    SyncAnim_StartSet(&play);
    STRIP_PARAMS* rp = StripParams(receiver);
    *rp = STRIP_PARAMS{};
    rp->other = defender;
    STRIP_PARAMS* dp = StripParams(defender);
    *dp = STRIP_PARAMS{};
    dp->other = receiver;
    // The partner offsets are read back from the play record after SyncAnim_StartSet. They become
    // a root alignment spread over 0.2 s, which Mvs_StripUpdate steps, so the defender slides into
    // place instead of jumping.
    dp->alignment = MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f, STRIP_ALIGN_WINDOW};
    // The pass is re-aimed only while the passer is still in his pass move; in any other move the
    // record's target is left alone.
    if (PASS_RECORD* pass = Mvs_GetPassRecord(choice->passer); pass != nullptr && Move_ActorKindSigned(choice->passer) == kPassKind)
        Mvs_AimPassAtStrip(&pass->ballTarget, choice, receiver, defender, choice->startTime);
    // Uses the choice's flags, not the entry's, so that a mirrored strip watches the joints of the
    // opposite hand.
    const uint32_t mask = ((choice->flags & STRIP_PASS_SIDE_A) != 0 ? kHandsA : 0u) |
                          ((choice->flags & STRIP_PASS_SIDE_B) != 0 ? kHandsB : 0u);
    if (CONTACT_RECORD* c = receiver->contact) {
        c->flags &= ~kContactBit8;
        c->flags |= CONTACT_FLAG_ANCHORED;
    }
    if (CONTACT_RECORD* c = defender->contact) {
        c->flags |= kContactBit8 | CONTACT_FLAG_ANCHORED;
        c->jointMask = mask;
        // Testing the entry's own flags is enough here, because mirroring leaves 0x80 as it is.
        // With that bit the joints are still masked, but Mvs_StripBallContact is not installed.
        c->touchCallback = (choice->entry->passTypes & STRIP_DIRECT_MASK) != 0 ? nullptr : Mvs_StripBallContact;
    }
    // The attempt counts as soon as the strip starts, whether or not the defender ends up with the
    // ball.
    if (STEAL_EXPOSURE* x = defender->moveState->stealExposure) {
        x->attempts += 1;
        x->attemptTime = Gameplay_GetTime();
    }
    return 1;
}

int32_t Mvs_TryCatchStrip(COURT_ACTOR* receiver, COURT_ACTOR* defender)
{
    STRIP_CHOICE choice{};
    return Mvs_ChooseCatchStrip(receiver, defender, &choice) && Mvs_StartCatchStrip(receiver, defender, &choice) ? 1 : 0;
}

int32_t Mvs_IsStrippedReceiver(COURT_ACTOR* actor)
{
    return Usable(actor) && actor->moveState->current == &MoveDesc_StrippedReceiver ? 1 : 0;
}

// The ball changes hands here, not when the strip starts. A ball already held, a defender who
// already holds one or a phase that is not live refuses the contact and leaves the callback in
// place.
int32_t Mvs_StripBallContact(COURT_ACTOR* defender, BALL_RECORD* ball, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*)
{
    // A ball already in someone's hands (the receiver caught it first) is not the strip's.
    if (defender == nullptr || ball == nullptr || Ball_GetHolder(ball) != nullptr || Actor_GetHeldBall(defender) != nullptr ||
        Game_GetState()->phase != PHASE_LIVE)
        return 2;
    COURT_ACTOR* receiver = Usable(defender) && IsStripMove(defender) ? StripParams(defender)->other : nullptr;
    Ball_GiveTo(ball, defender);
    EVT_Steal(defender, receiver, ball);
    EVT_BallTouched(ball, defender);
    if (CONTACT_RECORD* c = defender->contact) {
        c->partner = receiver;
        // The callback removes itself together with its joint mask, so one strip gives at most one
        // steal.
        c->touchCallback = nullptr;
        c->jointMask = 0;
    }
    return 1;
}

void Mvs_StripUpdate(COURT_ACTOR* actor)
{
    if (!Usable(actor) || !IsStripMove(actor)) return;
    // Stepped before the leave test, because leaving can start another move whose params would
    // then lie where the alignment was.
    Mvs_StepRootOffsetByTime(actor, &StripParams(actor)->alignment);
    if (LeavesMove(actor)) LeaveIntoMode(actor);
}

void Mvs_StripAnimOver(COURT_ACTOR* actor)
{
    // A player who ends the strip with the ball and holds this control bit goes straight into a
    // post-up against the other player. The lock is lifted for the attempt and restored if it
    // fails, so the default ending finds the actor as he was.
    if (Usable(actor) && IsStripMove(actor) && Actor_GetHeldBall(actor) != nullptr && actor->control != nullptr &&
        (actor->control->stateBits & kActionBit3) != 0) {
        COURT_ACTOR* partner = StripParams(actor)->other;
        Unlock(actor);
        if (Usable(partner) && Mvs_TryStartPostUp(actor, partner, 0)) return;
        Lock(actor);
    }
    Mvs_DefaultAnimOver(actor);
}

// Runs for the receiver and the defender alike, also when the strip is cut short, so it clears the
// callback and mask even if no contact ever fired. Otherwise a later touch could still call
// Mvs_StripBallContact.
void Mvs_StripEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    Contact_ResetSphereSet(actor);
    if (CONTACT_RECORD* c = actor->contact) {
        c->touchCallback = nullptr;
        c->jointMask = 0;
        c->flags &= ~(kContactBit10 | CONTACT_FLAG_ANCHORED);
        c->flags |= kContactBit8;
    }
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->passReceiver = nullptr;  // the strip took the catch
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Loose-ball touch ----

void Mvs_HandsTouchLooseBall(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (!Usable(actor) || ball == nullptr || Ball_GetState(ball) == BALL_STATE_HELD) return;
    VECTOR4 hand{};
    const ANM_CLIP* clip = ShownClip(actor);
    // A clip that is not null proves that instance and slotA exist, so the time can be read
    // without another test. Without a clip the code is 0 and both hands are used.
    const int32_t code = clip != nullptr ? Anm_GetBallHandAt(clip, 0, actor->instance->slotA->time) : 0;
    if (code == BALL_HAND_ONE)
        Anm_JointPairWorldPoint(actor, BALL_HAND_ONE_JOINT, BALL_HAND_ONE_JOINT, &hand);
    else if (code == BALL_HAND_TWO)
        Anm_JointPairWorldPoint(actor, BALL_HAND_TWO_JOINT, BALL_HAND_TWO_JOINT, &hand);
    else
        Anm_JointPairWorldPoint(actor, BALL_HAND_ONE_JOINT, BALL_HAND_TWO_JOINT, &hand);
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    const float dx = at.x - hand.x, dy = at.y - hand.y, dz = at.z - hand.z;
    // Compares squares to avoid a root; the reach of 45.72 cm is 1.5 ft. The negated form also
    // rejects a distance that is not a number.
    if (!(dx * dx + dy * dy + dz * dz <= LOOSE_BALL_TOUCH_REACH * LOOSE_BALL_TOUCH_REACH)) return;
    EVT_BallTouched(ball, actor);
    Rumble_PlayPreset(actor, 10);
    StealExposure_Set(actor, 5, 0);
}

// ---- Recovery ----

void Mvs_SetMoveFlag800(MOVE_STATE* state)
{
    if (state != nullptr) state->moveFlags |= MOVE_FLAG_STARTED_800;
}

void Mvs_ClearMoveFlag800(MOVE_STATE* state)
{
    // The flag is widened before it is inverted: moveFlags is treated as 64 bits, and inverting a
    // 32-bit unsigned value first would clear the upper half as well.
    if (state != nullptr) state->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_STARTED_800);
}

void Mvs_ClearMotionSlot(MOTION_RECORD* motion)
{
    if (motion == nullptr) return;
    motion->moveTarget = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    motion->moveTargetValue = 0.0f;
}

void Mvs_SetRecoveryClip(int32_t index, const ANM_CLIP* clip)
{
    if (index >= 0 && index < RECOVERY_CLIPS) g_strip.recovery[index] = clip;
}

// Returns how many of the eight were found, 0 to 8. A name missing from the package stores null
// over any earlier clip, so binding a second package replaces the full set.
int32_t Mvs_BindRecoveryClips(NAME_HASH package)
{
    int32_t found = 0;
    for (int32_t i = 0; i < RECOVERY_CLIPS; ++i) {
        g_strip.recovery[i] = Anm_FindClip(package, Hash_Narrow(kRecoveryNames[i]));
        found += g_strip.recovery[i] != nullptr;
    }
    return found;
}

// The tests run from most to least specific: a shot or fake, then an airborne clip, then ball
// height. The result can be null when that clip was not bound.
const ANM_CLIP* Mvs_ChooseRecoveryClip(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return nullptr;
    VECTOR4 ball{}, velocity{};
    const BALL_RECORD* game = Ball_GetGameBall();
    Ball_GetPosition(game, &ball);
    Ball_GetVelocity(game, &velocity);
    const float t = kRecoveryLookAhead;
    // Where the ball will be in 0.25 s under gravity. The fall term alone is 0.5 * 971.99 *
    // 0.0625, about 30 cm, enough to change the choice between a high and a low clip.
    const VECTOR4 ahead = {ball.x + velocity.x * t, ball.y + velocity.y * t - 0.5f * kGravity * t * t,
                           ball.z + velocity.z * t, 1.0f};
    const int32_t a = Actor_GetAngleToPoint(actor, &ahead);
    // 65536 units make a turn, so 182 units are about one degree. Facing 0x1000 with the ball at
    // 0x3000 gives -8192 / 182 = -45 and side 1; anything under one degree truncates to 0 and is
    // side 1 too.
    const int32_t d = Signed16(Anm_GetActorFacing(actor) - a) / 182;
    const int32_t side = d > 0 ? 0 : 1;
    if (Mvs_IsInJumpshotFake(actor) || Mvs_IsInJumper(actor)) {
        const PLAYER_RECORD* r = Actor_GetRosterPlayer(actor);
        return g_strip.recovery[r != nullptr && (r->flags & 1u) != 0 ? 0 : 1];
    }
    if (actor->instance != nullptr && (actor->instance->flags & kAirBits) != 0) return g_strip.recovery[2 + side];
    VECTOR4 reference{};
    Anm_JointPairWorldPoint(actor, kReferenceJoint, kReferenceJoint, &reference);
    // A high clip needs both an unused dribble and a ball predicted above the reference joint;
    // failing either one gives the low pair.
    if ((actor->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0 && ahead.y > reference.y)
        return g_strip.recovery[4 + side];
    return g_strip.recovery[6 + side];
}

void Mvs_StartRecovery(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return;
    const int32_t k = Move_ActorKindSigned(actor);
    // These moves give up their lock to the recovery. In any other case an existing lock stands,
    // and if the start is refused the function returns before a clip is played.
    if (((Mvs_IsInJumpshotFake(actor) || Mvs_IsInJumper(actor)) && Mvs_GetRecentMark(actor->moveState) == 0) ||
        k == kAnkleBreakerKind || k == kPostUpKind)
        Unlock(actor);
    // Chosen before the move starts, because the choice depends on the present move and its flags,
    // which the start replaces.
    const ANM_CLIP* clip = Mvs_ChooseRecoveryClip(actor);
    if (!Mvs_StartMoveWithParams(actor, &MoveDesc_Recovery, nullptr)) return;
    if (clip != nullptr) Anm_PlayOneShotClip(actor, clip, 0.0f, kBlendTime, 1.0f, 0);
}

// Runs inside the start of the move, before Mvs_StartRecovery plays the clip, so resetting the
// motion here does not disturb that clip.
void Mvs_RecoveryStart(COURT_ACTOR* actor)
{
    if (actor->contact != nullptr) actor->contact->flags &= ~kContactBit8;
    Lock(actor);
    Mvs_SetMoveFlag800(actor->moveState);
    Anm_ResetActorMotion(actor->motion);
    Mvs_ClearMotionSlot(actor->motion);
    actor->moveState->actionCode = 0;
}

void Mvs_RecoveryAnimOver(COURT_ACTOR* actor)
{
    if (actor->contact != nullptr) actor->contact->flags |= kContactBit8;
    Mvs_DefaultAnimOver(actor);
}

void Mvs_RecoveryEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    actor->moveState->actionCode = 0;
    Mvs_ClearRecentMark(actor);
    Mvs_ClearMoveFlag800(actor->moveState);
    // Set here as well as in the animation-over, since a recovery that is interrupted goes to its
    // end without the other callback.
    if (actor->contact != nullptr) actor->contact->flags |= kContactBit8;
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Scripted contact ----

void Mvs_ScriptedContactStart(COURT_ACTOR* actor)
{
    const int32_t mode = ModeOf(actor);
    // The move exists only for these two modes; started under another request, it falls through to
    // a stand.
    if (mode != 81 && mode != 82) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    // A script that ends as it starts runs the animation-over, whose move for the mode still
    // requested is this one again: that second start stands instead of starting it over and over.
    if (g_strip.startingScript) {
        Unlock(actor);
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    // The guard covers just this call, which can re-enter the function through the animation-over.
    // It must be cleared straight after, or every later scripted contact would stand.
    g_strip.startingScript = 1;
    Anm_StartScript(actor, mode == 81 ? SCRIPTED_CONTACT_ROW_A : SCRIPTED_CONTACT_ROW_B, 0);
    g_strip.startingScript = 0;
    // The script may already have ended and put the actor into another move. Locking him or
    // writing scripted params would then damage that move's state.
    if (actor->moveState->current != &MoveDesc_ScriptedContact) return;
    Lock(actor);
    COURT_ACTOR* partner = PlayerMotion_FindOpponentInSector(actor, kEverySector, kPartnerReachFeet, kHeadingFacing);
    // A locked opponent is left alone and the leader plays on without a partner. The links are
    // made before the partner's move starts, so that his callbacks find the pair in place.
    if (Usable(partner) && partner != actor && (partner->moveState->lock & MOVE_LOCK_LOCKED) == 0) {
        Mvs_LinkPostPair(actor, partner);
        Contact_LinkPair(actor, partner);
        Mvs_StartMove(partner, &MoveDesc_ScriptedPartner);
    }
    // Recorded last, so the first update sees no change and does not restart the script the
    // partner has just begun.
    ScriptedParams(actor)->clip = ShownClip(actor);
}

void Mvs_ScriptedContactUpdate(COURT_ACTOR* actor)
{
    SCRIPTED_PARAMS* p = ScriptedParams(actor);
    const ANM_CLIP* clip = ShownClip(actor);
    // The leader's clip changing marks a new step of his script, and the partner's script is
    // started again to follow it. The partner must still be in his scripted move, as he may have
    // left on his own.
    if (clip != p->clip) {
        COURT_ACTOR* partner = Mvs_GetPostPartner(actor);
        if (Usable(partner) && partner->moveState->current == &MoveDesc_ScriptedPartner)
            Anm_StartScript(partner, SCRIPTED_PARTNER_ROW, 0);
        p->clip = clip;
    }
    const int32_t mode = ModeOf(actor);
    // Must stay last: leaving can start a move that reuses the block p points at.
    if (mode == 83 || mode == 85 || mode == 99) StopAndLeave(actor);
}

void Mvs_ScriptedPartnerStart(COURT_ACTOR* actor)
{
    Anm_StartScript(actor, SCRIPTED_PARTNER_ROW, 0);
    Lock(actor);
}

void Mvs_ScriptedPartnerUpdate(COURT_ACTOR* actor)
{
    Mvs_PostSlideStep(actor);
    const int32_t mode = ModeOf(actor);
    if (mode == 85 || mode == 96 || mode == 98 || mode == 99) StopAndLeave(actor);
}

// Serves leader and partner alike. Whichever ends first dissolves the pair, so the leader's later
// updates no longer drive a partner who has gone.
void Mvs_ScriptedContactEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Mvs_UnlinkPostPair(actor);
    Contact_ClearChain(actor);
    Anm_StopPlayerChannels(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
