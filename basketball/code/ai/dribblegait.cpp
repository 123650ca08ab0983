/*
 * Plays the walking and running dribble as a blend of two neighbouring clips from a table of gait
 * sets. The table is built on first use with names only; PlayerMotion_BindGaitClips fills in the
 * clip pointers, which PlayerMotion_PlayDribbleGait then reads. Playing turns stick strength into
 * an entry, a partner and a mix weight, and may start a turn move instead. The remaining functions
 * turn the actor by a limited step, keep his heading records in agreement, and nudge him so that
 * his hand meets the ball.
 */
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/speedfactor.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "core/maths.h"

namespace {

// The last two entries share 0.9 on purpose: the last one carries the sprint flag, so a full stick
// takes it when sprinting and falls back to the fourth when not.
constexpr float kThresholds[GAIT_ENTRIES] = {0.0f, 0.4f, 0.625f, 0.9f, 0.9f};
constexpr float kRootPaces[GAIT_ENTRIES] = {0.0f, 150.0f, 300.0f, 450.0f, 560.0f};  // cm/s of the placeholders
constexpr int32_t kTurnMoveLeast = 23666;  // 130 degrees
constexpr float kTurnMoveSlow = 70.0f;    // cm/s
constexpr float kSprintSplit = 300.0f;    // cm/s
constexpr float kStandBlend = 0.3333f;
constexpr float kStickForTurn = 0.45f;
constexpr float kPullLimit = 5.0f;  // cm
constexpr int32_t kReleaseSet = 5;
// The style turn each set's entries ask for (bits 1 to 7 of both bytes; bit 0 is the sprint flag).
// The gait is played turned to face the stick plus this turn, and its clip's root carries the
// player straight ahead of his body, so a turn other than 0 degrees would send him that far off
// the stick: the style sets 6 to 12 hold the 0-degree bit.
constexpr uint32_t kStyleBits[GAIT_SETS] = {0,    0,    0,    0,    0,    0,    0x02, 0x02, 0x02, 0x02,
                                            0x02, 0x02, 0x02, 0,    0,    0,    0,    0,    0,    0,
                                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

// The entries point into the names array of this same object. It is a static that is never copied,
// so those pointers stay valid.
struct GAIT_MODULE {
    GAIT_SET sets[GAIT_SETS];
    char names[GAIT_SETS][GAIT_ENTRIES][2][16];
    GAIT_SWITCHES switches;
    int32_t built;
};
GAIT_MODULE g_gait;

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Unsigned16(int32_t a) { return a & 0xFFFF; }

void Build()
{
    // The flag starts at zero because the object is static. Later calls return here, so clips
    // already bound and switches already changed are not reset.
    if (g_gait.built) return;
    g_gait.built = 1;
    g_gait.switches = GAIT_SWITCHES{1, 1};
    for (int32_t s = 0; s < GAIT_SETS; ++s) {
        for (int32_t e = 0; e < GAIT_ENTRIES; ++e) {
            // Set 5, entry 2 gives gait_05_2_b and gait_05_2_a. These strings are the keys used
            // for binding, so the format must match the names in the clip package.
            char(&n)[2][16] = g_gait.names[s][e];
            std::snprintf(n[0], sizeof n[0], "gait_%02d_%d_b", s, e);
            std::snprintf(n[1], sizeof n[1], "gait_%02d_%d_a", s, e);
            GAIT_ENTRY& g = g_gait.sets[s].entries[e];
            // The same style bits go into both bytes: 0x02 becomes 0x0202.
            // PlayerMotionDribble_GetStyleTurn therefore finds the same turn whichever byte it
            // reads.
            const uint32_t style = kStyleBits[s] | (kStyleBits[s] << 8);
            g = GAIT_ENTRY{{n[0], nullptr}, {n[1], nullptr}, kThresholds[e], 1.0f, 1.0f,
                           style | (e == GAIT_ENTRIES - 1 ? static_cast<uint32_t>(GAIT_SPRINT_ENTRY) : 0u), 0, 0};
            if (s == kReleaseSet && (e == 2 || e == 3)) {
                g.releaseKeyB = 53;
                g.releaseKeyA = 54;
            }
        }
    }
}

bool Eligible(const GAIT_ENTRY& e, float stick, int32_t sprint)
{
    return e.threshold <= stick && ((e.flags & GAIT_SPRINT_ENTRY) == 0 || sprint);
}

// The band fraction of a stick in use: 0 to 1 across each band.
float BandWeight(float x)
{
    if (x < 0.4f) return x / 0.4f;
    if (x < 0.625f) return (x - 0.4f) / 0.225f;
    if (x < 0.9f) return (x - 0.625f) / 0.275f;
    return (x - 0.9f) / 0.1f;
}

// Outside the player-motion move the stick words are the control's and the move state's.
void CopyStick(COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || actor->moveState->current == &MoveDesc_Locomotion) return;
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr) return;
    if (actor->control != nullptr) {
        r->stickMagnitude = actor->control->desiredSpeed;
        r->stickAngle = actor->control->desiredHeading;
    }
    r->driveMagnitude = actor->moveState->steering.speedFraction;
    r->driveDirection = actor->moveState->steering.heading;
}

}  // namespace

const GAIT_SET* PlayerMotion_GetGaitSet(int32_t index)
{
    Build();
    return index >= 0 && index < GAIT_SETS ? &g_gait.sets[index] : nullptr;
}

GAIT_SWITCHES* PlayerMotion_GetGaitSwitches()
{
    Build();
    return &g_gait.switches;
}

// Scans from the fastest entry down and takes the first one the stick reaches; the partner is the
// next one up. Stick 0.7 gives entry 2 with partner 3. Stick 0.95 without sprint gives entry 3 as
// its own partner, because entry 4 needs sprint. Both stay -1 when the set is null or nothing
// qualifies.
void PlayerMotion_ChooseGaitEntries(const GAIT_SET* set, float stick, int32_t sprint, int32_t count, int32_t* entry,
                                    int32_t* partner)
{
    *entry = *partner = -1;
    if (set == nullptr) return;
    // Callers may ask for fewer entries, which caps the pace, but not for more than the table
    // holds.
    if (count > GAIT_ENTRIES) count = GAIT_ENTRIES;
    for (int32_t i = count - 1; i >= 0; --i) {
        if (!Eligible(set->entries[i], stick, sprint)) continue;
        *entry = i;
        break;
    }
    if (*entry < 0) return;
    int32_t next = *entry + 1;
    if (next >= count || ((set->entries[next].flags & GAIT_SPRINT_ENTRY) != 0 && !sprint)) next = *entry;
    *partner = next;
}

// Compares the wanted clip with the ones now playing and picks the mildest change: a new weight, a
// synced switch to the partner, or a fresh start that may become a turn move. The weight is the
// stick's place in its band, so the mix follows the stick from frame to frame.
void PlayerMotion_PlayDribbleGait(COURT_ACTOR* actor, const GAIT_SET* set, int32_t sprint, int32_t useHand,
                                  int32_t count, int32_t headingOffset)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    ANM_INSTANCE* in = actor->instance;
    if (r == nullptr || in == nullptr || actor->moveState == nullptr) return;
    const GAIT_SWITCHES* sw = PlayerMotion_GetGaitSwitches();
    const float stick = r->driveMagnitude;
    int32_t entry = -1, partner = -1;
    PlayerMotion_ChooseGaitEntries(set, stick, sprint, count, &entry, &partner);
    // Column A needs both a nonzero useHand and move flag 0x2 clear; otherwise column B is used.
    const bool columnB = useHand == 0 || (actor->moveState->moveFlags & 0x2u) != 0;
    const ANM_CLIP* g = nullptr;
    const ANM_CLIP* h = nullptr;
    float m = 1.0f;
    if (entry >= 0) {
        const GAIT_ENTRY& e = set->entries[entry];
        const GAIT_ENTRY& p = set->entries[partner];
        g = columnB ? e.clipB.clip : e.clipA.clip;
        h = columnB ? p.clipB.clip : p.clipA.clip;
        m = columnB ? e.speedB : e.speedA;
    }
    m *= Player_GetSpeedFactor(actor, sprint);
    Anm_StopPlayerChannels(actor);
    if (sw->requestFlag) Mvs_SetMoveRequestBits(actor, 0);
    const float weight = BandWeight(stick);
    const ANM_CLIP* current = in->slotA != nullptr ? in->slotA->clip : nullptr;
    // A clip that plays alone is its own partner: the gait goes on in it, not from its start.
    const bool mixing = (in->flags & ANM_INSTANCE_MIX) != 0 && in->slotB != nullptr;
    const ANM_CLIP* currentPartner = mixing ? in->slotB->clip : current;
    const bool standAlone = entry == 0 && !sw->movingStand;
    // A fresh start is needed when nothing plays or the wanted clip is neither of the two playing.
    // Past this test the wanted clip is already in one of the slots.
    if (currentPartner == nullptr || (g != current && g != currentPartner)) {
        if (standAlone) h = g;
        int32_t turn = 0;
        if (entry >= 0 && !standAlone && stick >= 0.0f) {
            const DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
            const int32_t facing = Anm_GetActorFacing(actor);
            // At sprint speed, 300 cm/s or more, the turn aims at the body's heading rather than
            // the stick, outside the game types tested here.
            if (sprint && !GameType_Is7Sub4Or5() && c != nullptr && c->speed >= kSprintSplit)
                turn = Signed16(headingOffset + Actor_GetBodyHeading(actor) - facing);
            else
                turn = Signed16(headingOffset + r->driveDirection - facing);
        }
        // The turn move replaces the gait for this frame, so it must be tried before the clip
        // starts.
        if (PlayerMotion_StartTurnMove(actor, turn)) return;
        const float blend = entry < 0 || standAlone ? kStandBlend : 0.0f;
        if (g != nullptr) Anm_PlayActorAnimEx(actor, g, h != g ? h : nullptr, -1.0f, -1.0f, blend, m, m, turn, 1, weight, 0);
        // Read after the clip has started with its turn, then stored as both current and wanted
        // heading, so no leftover difference turns him a second time.
        const ANGLE16 facing = Anm_GetActorFacing(actor);
        PlayerMotion_SetFacingHeading(actor, facing);
        PlayerMotion_SetWantedHeading(actor, facing);
    } else if (g == current) {
        if (mixing) Anm_SetMixWeight(in, m, m, weight);
        else in->slotA->rate = m;
    } else {
        // The wanted clip was the partner, as when the stick rises from 0.7 to 0.92 and entry 3
        // takes over from 2. Starting at the old clip's time keeps the steps in rhythm.
        const float phase = in->slotA != nullptr ? in->slotA->time : 0.0f;
        Anm_StartActorAnimSynced(actor, g, h != g ? h : nullptr, phase, phase, m, m, weight, 1);
    }
}

// Returns 1 when a turn move has taken over and 0 when the caller should play its gait. It acts
// only when the situation has just changed, so a long turn does not start the move again and
// again.
int32_t PlayerMotion_StartTurnMove(COURT_ACTOR* actor, int32_t turn)
{
    const DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    const DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    if (c == nullptr || model == nullptr || model->situation == model->previousSituation) return 0;
    // Wrapping comes first, so a turn of 220 degrees counts as -140 and qualifies, while 300
    // counts as -60 and does not.
    if (std::abs(Signed16(turn)) < kTurnMoveLeast) return 0;
    const bool handB = actor->moveState != nullptr && (actor->moveState->moveFlags & 0x2u) != 0;
    const int32_t key = c->speed < kTurnMoveSlow ? (handB ? 73 : 74) : (handB ? 45 : 46);
    PlayerMotionDribble_ChooseDribbleMove(actor, key);
    const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    // Without a clip for the key the state is left alone and the gait plays as usual.
    if (q == nullptr || q->clip == nullptr) return 0;
    PlayerMotion_SetState(actor, DRIBBLE_MODE_TURN, 1);
    return 1;
}

int32_t PlayerMotion_TurnFacingLimited(COURT_ACTOR* actor, int32_t turn)
{
    if (actor == nullptr) return 0;
    const int32_t kind = Move_ActorKindSigned(actor);
    const float rate = kind == 0x24 ? 200.0f : (kind == 0x0A ? 150.0f : 25.0f);
    // The rate is in degrees per second, so the step scales with frame time. At 25 degrees and
    // 1/60 s the limit is about 76 angle units, or 0.42 degrees; a zero frame time gives no turn.
    const int32_t limit = std::abs(Math_RoundToInt(static_cast<float>(Math_DegreesToAngle(rate)) * TimerRoot_LastFrameTime()));
    turn = Signed16(turn);
    turn = turn > limit ? limit : (turn < -limit ? -limit : turn);
    if (turn == 0) return 0;
    PlayerMotion_ApplyFacingTurn(actor, turn);
    return turn;
}

// Adds the same turn to the held and desired facing, the instance heading and the motion record.
// If one were left out, the records would disagree about where he faces. Each sum wraps to 16
// bits.
void PlayerMotion_ApplyFacingTurn(COURT_ACTOR* actor, int32_t turn)
{
    if (MOVE_STATE* ms = actor->moveState) {
        ms->heldFacing = static_cast<uint32_t>(Unsigned16(static_cast<int32_t>(ms->heldFacing) + turn));
        ms->desiredFacing = Unsigned16(ms->desiredFacing + turn);
    }
    if (actor->instance != nullptr)
        Anm_SetInstanceHeading(actor->instance, static_cast<ANGLE16>(Unsigned16(static_cast<int32_t>(actor->instance->heading) + turn)));
    if (MOTION_RECORD* m = actor->motion) {
        m->current.facing = static_cast<ANGLE16>(Unsigned16(m->current.facing + turn));
        m->lastTurn = turn;
    }
}

int32_t PlayerMotion_TurnWithStick(COURT_ACTOR* actor, int32_t turn)
{
    if (actor == nullptr) return 0;
    CopyStick(actor);
    return PlayerMotion_TurnFacingLimited(actor, turn);
}

int32_t PlayerMotion_TurnTowardStick(COURT_ACTOR* actor, int32_t towardBasket)
{
    if (actor == nullptr) return 0;
    CopyStick(actor);
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    int32_t wanted = 0;
    // At 0.45 or less the wanted turn stays 0, so a weak stick does not turn him and the result is
    // 0.
    if (r != nullptr && r->driveMagnitude > kStickForTurn) {
        const int32_t toward = towardBasket ? Actor_GetAngleToTargetBasket(actor) : r->driveDirection;
        wanted = Signed16(toward - Anm_GetActorFacing(actor));
    }
    return PlayerMotion_TurnFacingLimited(actor, wanted);
}

void PlayerMotion_PullToBallHandPoint(COURT_ACTOR* actor)
{
    const BALL_HAND_STATE* h = PlayerMotionDribble_GetBallHand(actor);
    if (h == nullptr || !h->active || actor->jointMatrices == nullptr || h->handBone < 0 || h->handBone >= ACTOR_JOINT_COUNT)
        return;
    const MATRIX4& m = actor->jointMatrices[h->handBone];
    // Transforms the local point (0, -6, 14) of the hand bone to world space, with the translation
    // in row 3. Height is left out because the nudge moves him only across the floor.
    const float hx = -6.0f * m.m[1][0] + 14.0f * m.m[2][0] + m.m[3][0];
    const float hz = -6.0f * m.m[1][2] + 14.0f * m.m[2][2] + m.m[3][2];
    float dx = h->ballPoint[0] - hx, dz = h->ballPoint[2] - hz;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Caps each call at 5 cm without changing direction: an offset of (6, 8) has length 10 and
    // becomes (3, 4). A larger gap closes over several calls.
    if (length > kPullLimit) {
        dx *= kPullLimit / length;
        dz *= kPullLimit / length;
    }
    Motion_NudgeActor(actor, dx, dz);
}

int32_t PlayerMotionDribble_GetStyleTurn(const GAIT_ENTRY* entry, int32_t useSecondByte)
{
    if (entry == nullptr) return 0;
    const uint32_t bits = (useSecondByte ? entry->flags >> 8 : entry->flags) & 0xFFu;
    static constexpr int32_t kTurns[8] = {0, 0, -90, -135, 180, 135, 90, 0};  // by bit, 0 to 7
    // The highest set bit wins: with bits 2 and 4 both set the turn is 180, not -90. Bit 0 is
    // skipped because it is the sprint flag, not a turn.
    for (int32_t b = 7; b >= 1; --b)
        if ((bits & (1u << b)) != 0) return Math_DegreesToAngle(static_cast<float>(kTurns[b]));
    return 0;
}

// Reports the names whether or not clips are bound, so it can be called before binding. The pace
// depends on the entry alone and is the same for both hands and all sets.
void PlayerMotion_ForEachGaitClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    Build();
    for (const GAIT_SET& s : g_gait.sets) {
        for (int32_t e = 0; e < GAIT_ENTRIES; ++e) {
            visit(user, s.entries[e].clipB.name, MOTION_ROLE_DRIBBLE_HAND_B, kRootPaces[e], 0);
            visit(user, s.entries[e].clipA.name, MOTION_ROLE_DRIBBLE_HAND_A, kRootPaces[e], 0);
        }
    }
}

// Looks up each name again and overwrites the pointer, even with null, so a second call with
// another package replaces the first binding instead of adding to it. The result counts the clips
// found, up to two per entry.
int32_t PlayerMotion_BindGaitClips(uint32_t package)
{
    Build();
    int32_t found = 0;
    for (GAIT_SET& s : g_gait.sets) {
        for (GAIT_ENTRY& e : s.entries) {
            e.clipB.clip = Mvs_FindMoveClip(package, e.clipB.name);
            e.clipA.clip = Mvs_FindMoveClip(package, e.clipA.name);
            found += (e.clipB.clip != nullptr) + (e.clipA.clip != nullptr);
        }
    }
    return found;
}
