/*
 * Gets fallen players back on their feet after an injury or a charge, and plays a looping pose. An
 * injury fall keeps its type and side in the move's parameters; when its clip ends they filter the
 * help-up candidates, then the solo clips, and with neither the player goes to the default move. A
 * charge tries a helper first and then a solo clip chosen by fall type. The moves share one table
 * of clips, which must be filled by name or through the setters, since an empty slot means there
 * is nothing to play. Each move locks or unlocks its player at fixed points, so a new way out of a
 * move has to release the lock too.
 */
#include "basketball/code/ai/getup.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "core/random.h"

// After the kind come the start, update, clip-over and end callbacks. The fall has no start
// callback because Mvs_StartInjuryFall does that work itself, after the move has been started.
const MOVE_DESCRIPTOR MoveDesc_InjuryFall = {static_cast<uint32_t>(INJURY_FALL_KIND) << MOVE_KIND_SHIFT, nullptr,
                                             nullptr, Mvs_InjuryFallAnimOver, Mvs_InjuryFallEnd};
// This move and the solo get-up share one kind, so code that must tell them apart compares
// descriptor addresses.
MOVE_DESCRIPTOR MoveDesc_InjuryHelpUp = {static_cast<uint32_t>(GET_UP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                         Mvs_InjuryHelpUpdate, Mvs_InjuryHelpAnimOver, Mvs_InjuryHelpEnd};
MOVE_DESCRIPTOR MoveDesc_InjuryGetUp = {static_cast<uint32_t>(GET_UP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                        Mvs_InjuryGetUpUpdate, Mvs_DefaultAnimOver, Mvs_InjuryGetUpEnd};
MOVE_DESCRIPTOR MoveDesc_ChargeHelpUp = {static_cast<uint32_t>(GET_UP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                         Mvs_ChargeHelpUpdate, Mvs_ChargeHelpAnimOver, Mvs_ChargeHelpEnd};
MOVE_DESCRIPTOR MoveDesc_ChargeGetUp = {static_cast<uint32_t>(GET_UP_KIND) << MOVE_KIND_SHIFT, Mvs_ChargeGetUpStart,
                                        nullptr, Mvs_ChargeGetUpAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_LoopPose = {static_cast<uint32_t>(LOOP_POSE_KIND) << MOVE_KIND_SHIFT, Mvs_LoopPoseStart,
                                           nullptr, Mvs_LoopPoseAnimOver, Mvs_LoopPoseEnd};

namespace {

// These bits state which fall types and sides a clip fits. 0x14000000 is type 1 with side 0, and
// 0x2C000000 is type 2 with either side.
constexpr uint32_t kTypeOneBit = 0x10000000u;
constexpr uint32_t kTypeTwoBit = 0x20000000u;
constexpr uint32_t kSideZeroBit = 0x04000000u;
constexpr uint32_t kSideOneBit = 0x08000000u;
constexpr float kBlend = 0.25f;
// With 65536 units to a turn, this is about 15 degrees a second, and the solo rate below about 30.
constexpr float kHelpTurnRate = 2731.0f;   // ANGLE16 units a second
constexpr float kSoloTurnRate = 5461.0f;   // ANGLE16 units a second
constexpr uint32_t kBallTokenFirst = 20;   // the ball-holding tokens 20 to 23
constexpr uint32_t kBallTokenLast = 23;
constexpr int32_t kSideOwn = 7;            // role selectors: the first player of the fallen's side
constexpr int32_t kSideOther = 11;         // or of the opposing side
constexpr int32_t kSelf = 1;

// Wraps an angle difference into -32768 to 32767, so a turn takes the short way round: 0xC000
// becomes -16384, a quarter turn back instead of three quarters forward.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

uint32_t Named(const char* name) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)); }

SYNC_MOVE_CANDIDATE Candidate(const char* normal, const char* mirrored, int32_t helper, uint32_t helperFlags,
                              uint32_t flags)
{
    SYNC_MOVE_CANDIDATE c{};
    c.sets[0] = Named(normal);
    c.sets[1] = Named(mirrored);
    // Role 0 is the fallen player and role 1 the helper, the same order in which the requests
    // below fill their actors.
    c.roles[0] = SYNC_MOVE_ROLE{kSelf, 0u, 1.0f, 1.0f};
    c.roles[1] = SYNC_MOVE_ROLE{helper, helperFlags, 0.0f, 0.0f};
    c.flags = SYNC_FLAG_NAMED_SETS | flags;
    c.distanceWeight = 1.0f;
    c.headingWeight = 1.0f;
    return c;
}

// Authored data: the help-up sets by name (bound when the moves' clip package holds them).
const SYNC_MOVE_CANDIDATE kInjuryHelp[INJURY_HELP_CANDIDATES] = {
    Candidate("getup_injury_help_1", "getup_injury_help_1_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0x14000000u),
    Candidate("getup_injury_help_2", "getup_injury_help_2_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0x14000000u),
    Candidate("getup_injury_help_3", "getup_injury_help_3_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0x14000000u),
};

// The charge rows carry no type or side bits: the fall type already picks the table, and
// Mvs_TryChargeHelp sets no filter. Unlike the injury rows, they also let an opponent be the
// helper.
const SYNC_MOVE_CANDIDATE kChargeHelp1[8] = {
    Candidate("getup_charge1_own_1", "getup_charge1_own_1_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge1_own_2", "getup_charge1_own_2_m", kSideOwn, 0, 0),
    Candidate("getup_charge1_own_3", "getup_charge1_own_3_m", kSideOwn, 0, 0),
    Candidate("getup_charge1_own_4", "getup_charge1_own_4_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge1_opp_1", "getup_charge1_opp_1_m", kSideOther, 0, 0),
    Candidate("getup_charge1_opp_2", "getup_charge1_opp_2_m", kSideOther, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge1_opp_3", "getup_charge1_opp_3_m", kSideOther, 0, 0),
    Candidate("getup_charge1_opp_4", "getup_charge1_opp_4_m", kSideOther, 0, 0),
};
const SYNC_MOVE_CANDIDATE kChargeHelp2[5] = {
    Candidate("getup_charge2_own_1", "getup_charge2_own_1_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge2_own_2", "getup_charge2_own_2_m", kSideOwn, 0, 0),
    Candidate("getup_charge2_own_3", "getup_charge2_own_3_m", kSideOwn, 0, 0),
    Candidate("getup_charge2_opp_1", "getup_charge2_opp_1_m", kSideOther, 0, 0),
    Candidate("getup_charge2_opp_2", "getup_charge2_opp_2_m", kSideOther, 0, 0),
};
const SYNC_MOVE_CANDIDATE kChargeHelp3[5] = {
    Candidate("getup_charge3_own_1", "getup_charge3_own_1_m", kSideOwn, 0, SYNC_FLAG_NO_HAND_CONTACTS),
    Candidate("getup_charge3_own_2", "getup_charge3_own_2_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge3_own_3", "getup_charge3_own_3_m", kSideOwn, 0, SYNC_FLAG_NO_HAND_CONTACTS),
    Candidate("getup_charge3_opp_1", "getup_charge3_opp_1_m", kSideOther, 0, 0),
    Candidate("getup_charge3_opp_2", "getup_charge3_opp_2_m", kSideOther, 0, 0),
};
const SYNC_MOVE_CANDIDATE kChargeHelp4[7] = {
    Candidate("getup_charge4_own_1", "getup_charge4_own_1_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge4_own_2", "getup_charge4_own_2_m", kSideOwn, 0, 0),
    Candidate("getup_charge4_own_3", "getup_charge4_own_3_m", kSideOwn, 0, 0),
    Candidate("getup_charge4_own_4", "getup_charge4_own_4_m", kSideOwn, 0, 0),
    Candidate("getup_charge4_opp_1", "getup_charge4_opp_1_m", kSideOther, 0, 0),
    Candidate("getup_charge4_opp_2", "getup_charge4_opp_2_m", kSideOther, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge4_opp_3", "getup_charge4_opp_3_m", kSideOther, 0, 0),
};
const SYNC_MOVE_CANDIDATE kChargeHelp5[7] = {
    Candidate("getup_charge5_own_1", "getup_charge5_own_1_m", kSideOwn, SYNC_ROLE_SAME_HEIGHT, 0),
    Candidate("getup_charge5_own_2", "getup_charge5_own_2_m", kSideOwn, 0, 0),
    Candidate("getup_charge5_own_3", "getup_charge5_own_3_m", kSideOwn, 0, 0),
    Candidate("getup_charge5_own_4", "getup_charge5_own_4_m", kSideOwn, 0, 0),
    Candidate("getup_charge5_opp_1", "getup_charge5_opp_1_m", kSideOther, 0, 0),
    Candidate("getup_charge5_opp_2", "getup_charge5_opp_2_m", kSideOther, 0, 0),
    Candidate("getup_charge5_opp_3", "getup_charge5_opp_3_m", kSideOther, SYNC_ROLE_SAME_HEIGHT, 0),
};

struct CHARGE_TABLE {
    const SYNC_MOVE_CANDIDATE* rows;
    int32_t count;
};
// Indexed by fall type minus one. The counts are written by hand, so adding or removing a row
// means changing the count here; one too large would read past the end of the table.
const CHARGE_TABLE kChargeHelp[CHARGE_FALL_TYPES] = {
    {kChargeHelp1, 8}, {kChargeHelp2, 5}, {kChargeHelp3, 5}, {kChargeHelp4, 7}, {kChargeHelp5, 7},
};
static_assert(sizeof(kChargeHelp) / sizeof(kChargeHelp[0]) == CHARGE_FALL_TYPES);

// A record's flags describe its normal clip; those of the mirrored clip are derived in
// Mvs_InjuryGetUp.
constexpr uint32_t kInjuryGetUpFlags[INJURY_GET_UP_RECORDS] = {0x14000000u, 0x14000000u, 0x2C000000u};
constexpr const char* kInjuryGetUpNames[INJURY_GET_UP_RECORDS][2] = {
    {"getup_injury_solo_1", "getup_injury_solo_1_m"},
    {"getup_injury_solo_2", "getup_injury_solo_2_m"},
    {"getup_injury_solo_3", "getup_injury_solo_3_m"},
};
// Fall types 3, 4 and 5 share one clip.
constexpr int32_t kChargeClips = 3;
constexpr const char* kChargeGetUpNames[kChargeClips] = {"getup_charge_solo_1", "getup_charge_solo_2",
                                                         "getup_charge_solo_3"};
constexpr int32_t kChargeClipOfType[CHARGE_FALL_TYPES] = {0, 1, 2, 2, 2};
constexpr const char* kLoopPoseName = "drill_loop_pose";

// The clips are only pointed to, and a null slot means not bound. The second index of injuryGetUp
// is 0 for the normal clip and 1 for the mirrored one.
struct GET_UP_MODULE {
    const ANM_CLIP* injuryFall[INJURY_FALL_CLIPS];
    const ANM_CLIP* injuryGetUp[INJURY_GET_UP_RECORDS][2];
    const ANM_CLIP* chargeGetUp[kChargeClips];
    const ANM_CLIP* loopPose;
};
GET_UP_MODULE g_getUp;

// This word lives in the current move's parameters. It is 0 while the clip leads the facing, and
// Mvs_SetHelpFacing sets it to 1 to let the update callbacks turn the player. The caller must know
// that moveState is not null.
uint32_t& Aligning(COURT_ACTOR* a) { return a->moveState->params[GET_UP_ALIGNING_WORD]; }

void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

void PlayTurned(COURT_ACTOR* a, const ANM_CLIP* clip, float blend, float rate)
{
    if (clip == nullptr) return;
    Anm_PlayActorAnim(a, clip, 0.0f, blend, rate, Signed16(Mvs_GetClipAlignTurn(a, clip, 0.0f)), 1, 0);
}

bool HasBallToken(const ANM_CLIP* clip)
{
    for (const ANM_TOKEN* t = Anm_FirstClipToken(clip); t != nullptr; t = Anm_NextClipToken(t))
        if (static_cast<uint32_t>(t->type) >= kBallTokenFirst && static_cast<uint32_t>(t->type) <= kBallTokenLast) return true;
    return false;
}

// The unlock before a default clip end: no move of this file leaves its player locked.
void EndToDefault(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_DefaultAnimOver(a);
}

}  // namespace

// ---- Clips ----

int32_t Mvs_BindGetUpClips(NAME_HASH package)
{
    // Each lookup is stored even when it fails, so binding a package that lacks a clip empties
    // that slot. The result counts the clips found, not the slots.
    int32_t found = 0;
    for (int32_t r = 0; r < INJURY_GET_UP_RECORDS; ++r)
        for (int32_t m = 0; m < 2; ++m) found += (g_getUp.injuryGetUp[r][m] = Anm_FindClip(package, Hash_Narrow(kInjuryGetUpNames[r][m]))) != nullptr;
    for (int32_t c = 0; c < kChargeClips; ++c)
        found += (g_getUp.chargeGetUp[c] = Anm_FindClip(package, Hash_Narrow(kChargeGetUpNames[c]))) != nullptr;
    found += (g_getUp.loopPose = Anm_FindClip(package, Hash_Narrow(kLoopPoseName))) != nullptr;
    for (int32_t i = 0; i < INJURY_FALL_CLIPS; ++i) {
        // The prefix takes 12 characters and a 32-bit number at most 11, so with the terminator
        // the name always fits in 24.
        char name[24];
        std::snprintf(name, sizeof name, "injury_fall_%d", i);
        found += (g_getUp.injuryFall[i] = Anm_FindClip(package, Hash_Narrow(name))) != nullptr;
    }
    return found;
}

void Mvs_SetInjuryGetUpClip(int32_t record, int32_t mirrored, const ANM_CLIP* clip)
{
    // A record outside the table is ignored, and any nonzero mirrored value selects the second
    // slot.
    if (record >= 0 && record < INJURY_GET_UP_RECORDS) g_getUp.injuryGetUp[record][mirrored != 0 ? 1 : 0] = clip;
}

void Mvs_SetChargeGetUpClip(int32_t fallType, const ANM_CLIP* clip)
{
    // Types 3, 4 and 5 lead to the same slot, so setting the clip for one of them replaces it for
    // all three.
    if (fallType >= 1 && fallType <= CHARGE_FALL_TYPES) g_getUp.chargeGetUp[kChargeClipOfType[fallType - 1]] = clip;
}

void Mvs_SetLoopPoseClip(const ANM_CLIP* clip) { g_getUp.loopPose = clip; }

void Mvs_SetInjuryFallClip(int32_t animation, const ANM_CLIP* clip)
{
    if (animation >= 0 && animation < INJURY_FALL_CLIPS) g_getUp.injuryFall[animation] = clip;
}
void Mvs_ClearGetUpClips() { g_getUp = GET_UP_MODULE{}; }

const SYNC_MOVE_CANDIDATE* Mvs_GetChargeHelpCandidates(int32_t fallType, int32_t* count)
{
    // Fall types start at 1. Anything outside the range gives null and a count of 0, and the count
    // pointer may itself be null.
    if (fallType < 1 || fallType > CHARGE_FALL_TYPES) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = kChargeHelp[fallType - 1].count;
    return kChargeHelp[fallType - 1].rows;
}

const SYNC_MOVE_CANDIDATE* Mvs_GetInjuryHelpCandidates(int32_t* count)
{
    if (count != nullptr) *count = INJURY_HELP_CANDIDATES;
    return kInjuryHelp;
}

// ---- The injury fall ----

void Mvs_StartInjuryFall(COURT_ACTOR* actor, const ANM_CLIP* clip, int32_t fallType, int32_t side)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // The lock of the previous move is dropped before the new one starts and taken again for the
    // fall. Type and side are then written to words 0 and 1, where Mvs_InjuryHelpAvailable and
    // Mvs_InjuryGetUp read them back in that order.
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_InjuryFall);
    Lock(actor);
    actor->moveState->params[0] = static_cast<uint32_t>(fallType);
    actor->moveState->params[1] = static_cast<uint32_t>(side);
    // Type 0 plays the clip with no aligning turn. The other types take the turn worked out from
    // the start of the clip.
    const int32_t turn = fallType == 0 || clip == nullptr ? 0 : Mvs_GetClipAlignTurn(actor, clip, 0.0f);
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBlend, 1.0f, Signed16(turn), 1, 0);
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    // The ball stays in hand only if the clip has one of the tokens 20 to 23. Without a clip it is
    // released at once.
    if (ball != nullptr && (clip == nullptr || !HasBallToken(clip))) Ball_Release(ball, 8);
    Expr_OnInjury(actor);
}

void Mvs_StartInjuryMove(COURT_ACTOR* actor, int32_t animation, int32_t argument, int32_t index)
{
    if (actor == nullptr || actor->moveState == nullptr) return;
    // An animation number out of range is treated like an unbound slot: the fall still starts, but
    // with no clip.
    const ANM_CLIP* clip = animation >= 0 && animation < INJURY_FALL_CLIPS ? g_getUp.injuryFall[animation] : nullptr;
    Mvs_StartInjuryFall(actor, clip, argument, index != 0 ? 1 : 0);
    // Without its clip the fall is over as it starts: he gets up (or stands) and the stoppage goes on.
    if (clip == nullptr && actor->moveState->current == &MoveDesc_InjuryFall) Mvs_InjuryFallAnimOver(actor);
}

// Tries to go straight into a get-up. Only if none starts is timer 79 set here, because the
// help-up and solo moves set it in their own end callbacks.
void Mvs_InjuryFallAnimOver(COURT_ACTOR* actor)
{
    if (Mvs_InjuryGetUp(actor)) return;
    EndToDefault(actor);
    GameTimer_Set(79, 1);
}

void Mvs_InjuryFallEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    // The attribute is read before Mvs_DefaultEndMove runs, while the fall is still the move being
    // ended. A player without an animation instance counts as having no bits set.
    const uint32_t state = actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
    if ((state & 0x300u) != 0) Expr_ToIdle(actor);  // the injury face holds its own time
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// Builds the flag test for a fall. Mask and value are equal, so every requested bit must be
// present: type 2 on side 1 gives 0x28000000, which 0x2C000000 meets and 0x14000000 does not.
// Types other than 1 and 2 return false, and then no get-up is chosen.
bool Mvs_InjuryFilter(int32_t side, int32_t fallType, uint32_t* mask, uint32_t* value)
{
    uint32_t bits;
    if (fallType == 1)
        bits = kTypeOneBit;
    else if (fallType == 2)
        bits = kTypeTwoBit;
    else
        return false;
    bits |= side != 0 ? kSideOneBit : kSideZeroBit;
    if (mask != nullptr) *mask = bits;
    if (value != nullptr) *value = bits;
    return true;
}

bool Mvs_ChooseInjuryHelp(COURT_ACTOR* injured, COURT_ACTOR* teammate, uint32_t mask, uint32_t value,
                          SYNC_MOVE_SOLUTION* out)
{
    if (injured == nullptr || out == nullptr) return false;
    SYNC_MOVE_REQUEST request{};
    request.actors[0] = injured;
    // The teammate may be null: Mvs_InjuryGetUp passes none, and then only the candidate's role
    // says who may help.
    request.actors[1] = teammate;
    request.filterMask = mask;
    request.filterValue = value;
    *out = SYNC_MOVE_SOLUTION{};
    const float cost = SyncMove_ChooseBest(kInjuryHelp, INJURY_HELP_CANDIDATES, &request, out);
    // Both conditions are needed for success. The solution was cleared beforehand, so a candidate
    // left from an earlier call cannot be taken for a new one.
    return out->candidate != nullptr && cost < FLT_MAX;
}

// Only answers whether a helper fits, and only while the player is in the injury fall. It does not
// apply the cost limit, so Mvs_StartInjuryHelp can still refuse the solution found here.
bool Mvs_InjuryHelpAvailable(COURT_ACTOR* injured, COURT_ACTOR* teammate, SYNC_MOVE_SOLUTION* out)
{
    if (injured == nullptr || injured->moveState == nullptr || injured->moveState->current != &MoveDesc_InjuryFall)
        return false;
    uint32_t mask = 0, value = 0;
    if (!Mvs_InjuryFilter(static_cast<int32_t>(injured->moveState->params[1]),
                          static_cast<int32_t>(injured->moveState->params[0]), &mask, &value))
        return false;
    return Mvs_ChooseInjuryHelp(injured, teammate, mask, value, out);
}

int32_t Mvs_StartInjuryHelp(const SYNC_MOVE_SOLUTION* solution)
{
    if (solution == nullptr || solution->candidate == nullptr) return 0;
    // Written as a negated comparison so that a cost that is not a number is refused as well.
    if (!(SyncMove_Cost(&solution->placement, &solution->alignment, 1.0f, 1.0f) <= static_cast<float>(GET_UP_HELP_COST_LIMIT))) return 0;
    if (!SyncMove_Start(solution, &MoveDesc_InjuryHelpUp)) return 0;
    for (int32_t i = 0; i < solution->placement.count && i < SYNC_MAX_PARTICIPANTS; ++i)
        if (COURT_ACTOR* a = solution->placement.actors[i]) Aligning(a) = 0;
    return 1;
}

// Prefers a helper, then a solo clip. It returns 1 once a move has started; on 0 the caller must
// finish the fall, as Mvs_InjuryFallAnimOver does.
int32_t Mvs_InjuryGetUp(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    uint32_t mask = 0, value = 0;
    if (!Mvs_InjuryFilter(static_cast<int32_t>(actor->moveState->params[1]),
                          static_cast<int32_t>(actor->moveState->params[0]), &mask, &value))
        return 0;
    SYNC_MOVE_SOLUTION solution{};
    if (Mvs_ChooseInjuryHelp(actor, nullptr, mask, value, &solution) && Mvs_StartInjuryHelp(&solution)) return 1;
    // Solo: one of the fitting clips (both variants), each as likely.
    const ANM_CLIP* chosen = nullptr;
    uint32_t count = 0;
    for (int32_t r = 0; r < INJURY_GET_UP_RECORDS; ++r) {
        for (int32_t m = 0; m < 2; ++m) {
            const uint32_t flags = m != 0 ? SyncMove_MirrorCandidateFlags(kInjuryGetUpFlags[r]) : kInjuryGetUpFlags[r];
            const ANM_CLIP* clip = g_getUp.injuryGetUp[r][m];
            // Clips that are not bound are passed over before counting, so they take no share of
            // the chance.
            if ((flags & mask) != value || clip == nullptr) continue;
            ++count;
            // Keeps the newest clip with a chance of one in count. With three fitting clips the
            // first is taken for certain, the second replaces it half the time and the third a
            // third of the time, which leaves each at one third.
            if (Rand_GlobalNext64() % count == 0) chosen = clip;
        }
    }
    if (chosen == nullptr) return 0;
    Unlock(actor);
    Mvs_StartMove(actor, &MoveDesc_InjuryGetUp);
    Lock(actor);
    Aligning(actor) = 0;
    PlayTurned(actor, chosen, kBlend, 1.0f);
    return 1;
}

// Finds the world direction in which the rest of the clip will carry the player, stores it as the
// steering heading and switches on the turning in the update callbacks.
void Mvs_SetHelpFacing(COURT_ACTOR* actor, const ANM_TOKEN* token, const ANM_CLIP* clip)
{
    if (actor == nullptr || actor->moveState == nullptr || token == nullptr || clip == nullptr) return;
    Aligning(actor) = 1;
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(clip, &d, token->time, clip->duration);
    const int32_t travel = Math_Atan2ToAngle(d.x, d.z);
    const int32_t facing = Anm_GetActorFacing(actor);
    // The travel direction is in the clip's own space, so it is taken relative to the root angle
    // at the token and added to the actor's facing. Facing 0x4000, root angle 0x1000 and travel
    // 0x3000 give 0x6000.
    actor->moveState->steering.heading =
        static_cast<ANGLE16>((facing - (Anm_GetClipRootAngle(clip, token->time) - travel)) & 0xFFFF);
}

void Mvs_InjuryHelpUpdate(COURT_ACTOR* actor)
{
    if (Aligning(actor) != 0) {
        float speed = 0.0f;
        ANGLE16 wanted = 0;
        Mvs_GetDesiredMotion(actor, &speed, &wanted);
        MOVE_STATE* ms = actor->moveState;
        // The step is limited by time, not by frame: at 1/60 s it is 2731 / 60, rounded to 46
        // units.
        const int32_t limit = Math_RoundToInt(kHelpTurnRate * TimerRoot_LastFrameTime());
        // The wrap picks the shorter way. From heading 0xFF00 to wanted 0x0100 the difference is
        // 512 units forward, which the limit then cuts down.
        int32_t d = Signed16(wanted - ms->steering.heading);
        // A negative limit would turn the two clamps below around, so in that case there is no
        // turn at all.
        if (limit < 0) d = 0;
        if (d > limit) d = limit;
        if (d < -limit) d = -limit;
        if (d != 0) {
            const SYNC_MOVE_PARAMS* p = SyncMove_GetParams(actor);
            // The partner is the next player in the synchronized ring. Both are rotated together,
            // because turning one alone would pull the pair apart.
            COURT_ACTOR* next = p != nullptr ? p->next : nullptr;
            if (next != nullptr && next != actor)
                Mvs_RotatePair(actor, next, d);
            // The aligned facing follows the turn, so the pair stops once it faces the wanted way.
            ms->steering.heading = static_cast<ANGLE16>((ms->steering.heading + d) & 0xFFFF);
        }
    }
    SyncMove_UpdateParticipant(actor);
    SyncMove_UpdateHandContacts(actor);
}

void Mvs_InjuryHelpAnimOver(COURT_ACTOR* actor)
{
    // The player leaves the ring before the default move starts, so that he is no longer tied to
    // the helper's clip.
    SyncMove_LeaveRing(actor);
    EndToDefault(actor);
}

// Ends through SyncMove_End, not Mvs_DefaultEndMove, because the move is shared. Timer 79 is set
// here so that it is also set when another move cuts the help-up short.
void Mvs_InjuryHelpEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    GameTimer_Set(79, 1);
    Unlock(actor);
    SyncMove_End(actor, incoming);
}

void Mvs_InjuryGetUpUpdate(COURT_ACTOR* actor)
{
    // Until Mvs_SetHelpFacing has run, the clip alone leads the facing. The rate is converted
    // because this call takes radians, about 0.52 a second.
    if (Aligning(actor) != 0) Anm_TurnActorToTarget(actor, kSoloTurnRate * MATH_ANGLE_TO_RADIANS);
}

void Mvs_InjuryGetUpEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    GameTimer_Set(79, 1);
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t Mvs_IsInInjuryGetUp(COURT_ACTOR* actor)
{
    const MOVE_STATE* ms = actor != nullptr ? actor->moveState : nullptr;
    // The fall itself does not count as getting up, and a missing player or move state gives 0.
    return ms != nullptr && (ms->current == &MoveDesc_InjuryHelpUp || ms->current == &MoveDesc_InjuryGetUp) ? 1 : 0;
}

int32_t Mvs_IsInChargeHelp(COURT_ACTOR* actor)
{
    const MOVE_STATE* ms = actor != nullptr ? actor->moveState : nullptr;
    return ms != nullptr && ms->current == &MoveDesc_ChargeHelpUp ? 1 : 0;
}

// ---- After a charge ----

int32_t Mvs_TryChargeHelp(COURT_ACTOR* actor, int32_t fallType)
{
    if (actor == nullptr || fallType < 1 || fallType > CHARGE_FALL_TYPES) return 0;
    const int32_t phase = Game_GetPhase();
    // No helper is sent during a dead ball or live play. Mvs_StartGetUp then goes on to the solo
    // clip.
    if (phase == PHASE_DEAD_BALL || phase == PHASE_LIVE) return 0;
    SYNC_MOVE_REQUEST request{};
    request.actors[0] = actor;
    SYNC_MOVE_SOLUTION solution{};
    const CHARGE_TABLE& t = kChargeHelp[fallType - 1];
    const float cost = SyncMove_ChooseBest(t.rows, t.count, &request, &solution);
    if (solution.candidate == nullptr || !(cost <= static_cast<float>(GET_UP_HELP_COST_LIMIT))) return 0;
    // The lock is released only after a helper within the cost limit has been found, so a refusal
    // above leaves the player's lock as it was.
    Unlock(actor);
    return SyncMove_Start(&solution, &MoveDesc_ChargeHelpUp);
}

void Mvs_StartGetUp(COURT_ACTOR* actor, int32_t fallType)
{
    if (actor == nullptr || actor->moveState == nullptr || fallType == 0) return;
    if (Mvs_TryChargeHelp(actor, fallType)) return;
    // The type is passed along with the start because Mvs_ChargeGetUpStart reads it while the move
    // is starting. It sits in word 1 here, whereas the injury fall keeps its type in word 0.
    uint32_t params[MOVE_PARAM_WORDS] = {};
    params[1] = static_cast<uint32_t>(fallType);
    Unlock(actor);
    Mvs_StartMoveWithParams(actor, &MoveDesc_ChargeGetUp, params);
}

void Mvs_ChargeGetUpStart(COURT_ACTOR* actor)
{
    const int32_t type = static_cast<int32_t>(actor->moveState->params[1]);
    const ANM_CLIP* clip = type >= 1 && type <= CHARGE_FALL_TYPES ? g_getUp.chargeGetUp[kChargeClipOfType[type - 1]] : nullptr;
    if (clip == nullptr) {
        // Nothing to play: up at once, into the default move.
        Mvs_DefaultAnimOver(actor);
        // Returning here skips the lock below, which would otherwise hold the player in the
        // default move.
        return;
    }
    // The clip runs faster when play is live: two seconds of it take 1.6 s at 1.25 and about 1.8 s
    // at 1.1.
    PlayTurned(actor, clip, 0.0f, Game_GetPhase() == PHASE_LIVE ? 1.25f : 1.1f);
    Lock(actor);
}

void Mvs_ChargeGetUpAnimOver(COURT_ACTOR* actor)
{
    // The clip's last root heading becomes the facing the next move starts from.
    Anm_SetActorFacing(actor, Anm_GetActorFacing(actor));
    EndToDefault(actor);
}

void Mvs_ChargeHelpUpdate(COURT_ACTOR* actor)
{
    // There is no turning towards a wanted heading here, unlike in the injury help-up, so the
    // aligning word has no effect on this move.
    SyncMove_UpdateParticipant(actor);
    SyncMove_UpdateHandContacts(actor);
}

void Mvs_ChargeHelpAnimOver(COURT_ACTOR* actor)
{
    SyncMove_LeaveRing(actor);
    EndToDefault(actor);
}

void Mvs_ChargeHelpEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    // Timer 79 is left alone, since it belongs to the injury moves.
    Unlock(actor);
    SyncMove_End(actor, incoming);
}

// ---- The looping pose ----

void Mvs_LoopPoseStart(COURT_ACTOR* actor)
{
    if (g_getUp.loopPose != nullptr) Anm_PlayActorAnim(actor, g_getUp.loopPose, 0.0f, 1.0f / 3.0f, 1.0f, 0, 0, 0);
    // The lock is taken even when no clip is bound, and Mvs_LoopPoseEnd is what releases it.
    Lock(actor);
}

void Mvs_LoopPoseAnimOver(COURT_ACTOR* actor)
{
    // Starting the same clip again makes the loop, with a blend of a third of a second over the
    // seam. It never goes to the default move by itself, so the pose lasts until another move
    // replaces it.
    if (g_getUp.loopPose != nullptr) Anm_PlayActorAnim(actor, g_getUp.loopPose, 0.0f, 1.0f / 3.0f, 1.0f, 0, 0, 0);
}

void Mvs_LoopPoseEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Unlock(actor);
    Mvs_DefaultEndMove(actor, incoming);
}
