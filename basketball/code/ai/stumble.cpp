/*
 * Starts locked one-shot moves: a stumble, a paired collision, and the step, sprint and cut
 * starts. Clips are bound into the shared table g_sc first, and Mvs_CutsInit then measures the
 * ones that the sprint and cut choosers rely on. A start passes its gates, picks a clip and a
 * heading, locks the player through StartLocked and plays the clip turned by the difference
 * between that heading and his facing. The move descriptors carry control back here for the
 * collision moves, whose end handler undoes what their starts set on the contact record.
 */
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/guardman.h"

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "core/random.h"

// Both collision moves share Mvs_CollisionEnd, so that handler has to undo whatever either start
// leaves on the contact record.
const MOVE_DESCRIPTOR MoveDesc_CollisionStumble = {static_cast<uint32_t>(COLLISION_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                   Mvs_StumbleUpdate, Mvs_DefaultAnimOver, Mvs_CollisionEnd};
const MOVE_DESCRIPTOR MoveDesc_CollisionPair = {static_cast<uint32_t>(COLLISION_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                Mvs_CollisionPairUpdate, Mvs_DefaultAnimOver, Mvs_CollisionEnd};
const MOVE_DESCRIPTOR MoveDesc_Cut = {static_cast<uint32_t>(CUT_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                      Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// Step and sprint starts carry the same CUT_KIND as a cut, so Mvs_CanStartCut lets a new start
// break into them once their clip's token has passed.
const MOVE_DESCRIPTOR MoveDesc_StepStart = {static_cast<uint32_t>(CUT_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                            Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
const MOVE_DESCRIPTOR MoveDesc_SprintStart = {static_cast<uint32_t>(CUT_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                              Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

namespace {

constexpr int32_t kRunIntoCone = 6372;   // 35 degrees
constexpr int32_t kPairCone = 7282;      // 40 degrees
constexpr int32_t kFaceToFace = 18205;   // 100 degrees
constexpr int32_t kStepCone = 9103;      // 50 degrees
// Angles count 65536 to the full turn, so this is 35 degrees: 35 / 360 * 65536 = 6371.6, rounded
// up.
constexpr int32_t kStepTurn = 6372;
constexpr int32_t kSideLean = 2731;      // 15 degrees
constexpr int32_t kSprintSlack = 5461;   // 30 degrees
// Kept squared to be compared with SquaredDistanceTo without a square root; kCutBBasket below is a
// plain distance.
constexpr float kStepNearSq = 121.92f * 121.92f;
constexpr float kStepFarSq = 243.84f * 243.84f;
constexpr float kCutAFarSq = 274.32f * 274.32f;
constexpr float kCutCFarSq = 198.12f * 198.12f;
constexpr float kCutBBasket = 487.68f;
constexpr float kStumbleScale = 1.5f;
constexpr float kPairWindow = 0.2f;
constexpr float kPush = 0.9f;
constexpr uint32_t kRunning = 0x10;
constexpr uint32_t kAirOrContact = 0x380;
constexpr uint32_t kCutFlags = 0x50;
constexpr int32_t kTokenCutDone = 12;

// Laid over the raw parameter words of the move state, so it must fit in them, which the assertion
// below enforces.
struct COLLISION_PARAMS {
    COURT_ACTOR* partner;
    MOVE_ROOT_WINDOW window;
};
static_assert(sizeof(COLLISION_PARAMS) <= MOVE_PARAM_WORDS * 4);

struct CUT_PARAMS {
    VECTOR4 point;
};

// Placeholder clip names (animation data, bound by name).
struct STUMBLE_CUT_STATE {
    // The angle is added to the direction towards the opponent. In the mirrored case it is negated
    // and the second clip is used.
    STUMBLE_ROW stumbles[STUMBLE_ROWS] = {
        {{"stumble_front_a", "stumble_front_a_m"}, {}, 0}, {{"stumble_front_b", "stumble_front_b_m"}, {}, 0},
        {{"stumble_left", "stumble_left_m"}, {}, 90},     {{"stumble_right", "stumble_right_m"}, {}, -90},
    };
    // Keep these in rising order of angle: Mvs_TryStepStart takes the first row from index 1 whose
    // angle is not below the wanted one. The last angle, 32768, is above any wrapped angle and so
    // catches the rest.
    STEP_START_ROW steps[STEP_START_ROWS] = {
        {"step_start_m157", nullptr, -28672}, {"step_start_m112", nullptr, -20480}, {"step_start_m067", nullptr, -12288},
        {"step_start_m022", nullptr, -4096},  {"step_start_000", nullptr, 0},       {"step_start_p022", nullptr, 4096},
        {"step_start_p067", nullptr, 12288},  {"step_start_p112", nullptr, 20480},  {"step_start_180", nullptr, 32768},
    };
    START_ROW turns[TURN_START_ROWS];
    START_ROW cutA[CUT_ROWS_A];
    START_ROW cutB[CUT_ROWS_B];
    START_ROW cutC[CUT_ROWS_C];
    const SYNC_ANIM_SET* collisionSets[4] = {};
    const char* collisionNames[4] = {"collide_face_l", "collide_face_r", "collide_side_l", "collide_side_r"};
    // Backing store for the generated names. The rows keep pointers into it, so a copy of this
    // object would still point at the original's text.
    char names[TURN_START_ROWS + CUT_ROWS_A + CUT_ROWS_B + CUT_ROWS_C][2][24] = {};

    STUMBLE_CUT_STATE()
    {
        int32_t n = 0;
        // The counter n is captured by reference and runs on across the four calls, which gives
        // each row its own slot in names. Row 7 of a table with the stem "cut_a_" becomes
        // "cut_a_07" and "cut_a_07_m".
        auto name = [&](START_ROW* rows, int32_t count, const char* stem) {
            for (int32_t r = 0; r < count; ++r, ++n) {
                for (int32_t m = 0; m < 2; ++m) {
                    char* out = names[n][m];
                    int32_t k = 0;
                    // At most 16 stem characters, two digits, "_m" and the terminator make 21,
                    // which fits the 24 reserved.
                    for (const char* c = stem; *c != 0 && k < 16; ++c) out[k++] = *c;
                    out[k++] = static_cast<char>('0' + r / 10);
                    out[k++] = static_cast<char>('0' + r % 10);
                    if (m == 1) {
                        out[k++] = '_';
                        out[k++] = 'm';
                    }
                    out[k] = 0;
                    rows[r].names[m] = out;
                }
                rows[r].clips[0] = rows[r].clips[1] = nullptr;
                // With no bits set, a turn row matches only a request that asks for none; see the
                // filter in Mvs_ChooseTurnStartRow.
                rows[r].bits = 0;
                rows[r].travel = 0.0f;
                rows[r].lastDirection = 0;
            }
        };
        name(turns, TURN_START_ROWS, "turn_start_");
        name(cutA, CUT_ROWS_A, "cut_a_");
        name(cutB, CUT_ROWS_B, "cut_b_");
        name(cutC, CUT_ROWS_C, "cut_c_");
    }
};

STUMBLE_CUT_STATE g_sc;

// Wraps an angle into -32768..32767, so a difference becomes the short way round: 40000 turns into
// -25536. Differences need this before a comparison or std::abs.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t AngleOfDegrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }
// Locked and Unlock read moveState without a test, so this check has to come before them.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
bool Locked(const COURT_ACTOR* a) { return (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
uint32_t AnimFlags(const COURT_ACTOR* a) { return a->instance != nullptr ? a->instance->flags : 0; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
// Gives 0 for k of 1 as well as 0, so the first entry offered in a random choice is taken.
uint32_t RandomBelow(uint32_t k) { return k > 0 ? static_cast<uint32_t>(Rand_GlobalNext64() % k) : 0; }

void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// The lock is cleared before the start and set after it, so the new move ends up locked whatever
// the previous one left behind.
void StartLocked(COURT_ACTOR* a, const MOVE_DESCRIPTOR* d)
{
    Unlock(a);
    Mvs_StartMove(a, d);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
}

// Measured on the floor plane; height (y) is left out.
float SquaredDistanceTo(const COURT_ACTOR* a, const VECTOR4* p)
{
    const VECTOR4& q = a->motion->current.position;
    return (p->x - q.x) * (p->x - q.x) + (p->z - q.z) * (p->z - q.z);
}

// Passes x before z just as Derive does, so court directions and clip directions share one
// convention.
int32_t DirectionTo(const COURT_ACTOR* a, const VECTOR4* p)
{
    const VECTOR4& q = a->motion->current.position;
    return Math_Atan2ToAngle(p->x - q.x, p->z - q.z);
}

// The player function is given a turn relative to the current facing, not a heading, hence the
// wrapped difference.
void PlayTurned(COURT_ACTOR* a, const ANM_CLIP* clip, float blend, int32_t heading, uint32_t flags)
{
    Anm_PlayActorAnim(a, clip, 0.0f, blend, 1.0f, Signed16(heading - Anm_GetActorFacing(a)), 1, flags);
}

// The clip's forward travel and the direction of its last `tail` seconds of travel.
void Derive(START_ROW* row, float tail)
{
    // Cleared first, so a row with a missing or empty clip ends at zero rather than keeping the
    // figures of an earlier clip.
    row->travel = 0.0f;
    row->lastDirection = 0;
    // Only the normal clip is measured; the choosers flip signs themselves for the other side.
    const ANM_CLIP* c = row->clips[0];
    if (c == nullptr || !(c->duration > 0.0f)) return;
    ANM_ROOT_SAMPLE whole{}, last{};
    Anm_GetClipRootDelta(c, &whole, 0.0f, c->duration);
    // A clip shorter than the tail is measured from its start: with a tail of 0.25, a 0.2 second
    // clip begins at 0.
    Anm_GetClipRootDelta(c, &last, std::fmax(0.0f, c->duration - tail), c->duration);
    row->travel = whole.z;
    row->lastDirection = last.x == 0.0f && last.z == 0.0f ? 0 : Math_Atan2ToAngle(last.x, last.z);
}

// A clip without the token never passes, so a locked cut playing such a clip can't be broken into
// by this route.
bool TokenPassed(const COURT_ACTOR* a)
{
    const ANM_INSTANCE* in = a->instance;
    if (in == nullptr || in->slotA == nullptr || in->slotA->clip == nullptr) return false;
    const ANM_TOKEN* t = Anm_FindClipToken(in->slotA->clip, kTokenCutDone);
    return t != nullptr && in->slotA->time >= t->time;
}

}  // namespace

// The row getters hand out writable pointers into g_sc and return null for an index out of range.
STUMBLE_ROW* Mvs_GetStumbleRow(int32_t row) { return row >= 0 && row < STUMBLE_ROWS ? &g_sc.stumbles[row] : nullptr; }
STEP_START_ROW* Mvs_GetStepStartRow(int32_t row) { return row >= 0 && row < STEP_START_ROWS ? &g_sc.steps[row] : nullptr; }
START_ROW* Mvs_GetTurnStartRow(int32_t row) { return row >= 0 && row < TURN_START_ROWS ? &g_sc.turns[row] : nullptr; }

// For an unknown table the result is null and the row count is left untouched.
START_ROW* Mvs_GetCutTable(int32_t table, int32_t* rows)
{
    START_ROW* tables[3] = {g_sc.cutA, g_sc.cutB, g_sc.cutC};
    const int32_t counts[3] = {CUT_ROWS_A, CUT_ROWS_B, CUT_ROWS_C};
    if (table < 0 || table > 2) return nullptr;
    if (rows != nullptr) *rows = counts[table];
    return tables[table];
}

// Binding overwrites all four entries, so a set installed here has to come after
// Mvs_BindStumbleAndCutClips.
void Mvs_SetCollisionSet(int32_t index, const void* set)
{
    if (index >= 0 && index < 4) g_sc.collisionSets[index] = static_cast<const SYNC_ANIM_SET*>(set);
}

// Looks up each name and stores null where the package has no match; the starts then refuse or
// skip that row. The result counts clips and sets together, so a complete package gives 8 + 9 + 22
// + 46 + 4 = 89.
int32_t Mvs_BindStumbleAndCutClips(NAME_HASH package)
{
    int32_t found = 0;
    auto find = [&](const char* name) {
        const ANM_CLIP* c = name != nullptr ? Anm_FindClip(package, Hash_Narrow(name)) : nullptr;
        found += c != nullptr;
        return c;
    };
    for (STUMBLE_ROW& r : g_sc.stumbles)
        for (int32_t m = 0; m < 2; ++m) r.clips[m] = find(r.names[m]);
    for (STEP_START_ROW& r : g_sc.steps) r.clip = find(r.name);
    // Here -1 stands for the turn table; for 0 to 2 Mvs_GetCutTable replaces both the rows and the
    // count.
    for (int32_t t = -1; t < 3; ++t) {
        int32_t n = TURN_START_ROWS;
        START_ROW* rows = t < 0 ? g_sc.turns : Mvs_GetCutTable(t, &n);
        for (int32_t r = 0; r < n; ++r)
            for (int32_t m = 0; m < 2; ++m) rows[r].clips[m] = find(rows[r].names[m]);
    }
    for (int32_t i = 0; i < 4; ++i) {
        g_sc.collisionSets[i] = Anm_FindClipSet(package, Hash_Narrow(g_sc.collisionNames[i]));
        found += g_sc.collisionSets[i] != nullptr;
    }
    // Must follow the binding, since the measurements are read from the clips just stored.
    Mvs_CutsInit();
    return found;
}

// Turn starts take their final direction from the last 0.1 seconds, cuts from the last 0.25. Run
// it again after changing a clip through a row getter, or travel and lastDirection still describe
// the old one.
void Mvs_CutsInit()
{
    for (START_ROW& r : g_sc.turns) Derive(&r, 0.1f);
    for (int32_t t = 0; t < 3; ++t) {
        int32_t n = 0;
        START_ROW* rows = Mvs_GetCutTable(t, &n);
        for (int32_t r = 0; r < n; ++r) Derive(&rows[r], 0.25f);
    }
}

void Mvs_SetStumbleScale(CONTACT_RECORD* contact, float value)
{
    if (contact != nullptr) contact->stumbleScale = value;
}

// A scale of -1 is the cleared state.
void Mvs_ClearStumbleScale(CONTACT_RECORD* contact) { Mvs_SetStumbleScale(contact, -1.0f); }

// Not symmetric: the stick of a must point within 35 degrees of b, while the animation flags are
// tested against a different mask for each player. A difference of 6371 passes and 6372 does not.
int32_t Mvs_IsRunningInto(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (!Usable(a) || !Usable(b)) return 0;
    if ((AnimFlags(b) & kRunning) == 0 || (AnimFlags(a) & kAirOrContact) == 0) return 0;
    return std::abs(Signed16(StickAngleOf(a) - Actor_GetAngleToActor(a, b))) < kRunIntoCone ? 1 : 0;
}

// Reads the lock of both players directly, so callers must have found both usable.
int32_t Mvs_CanStumble(COURT_ACTOR* a, COURT_ACTOR* b)
{
    return !Locked(a) && !Locked(b) && Actor_GetHeldBall(a) == nullptr && Actor_GetHeldBall(b) == nullptr &&
                   Game_GetState()->phase == PHASE_LIVE
               ? 1
               : 0;
}

// Tries the pair both ways round and swaps if needed, so from there on a is the defender who
// charges and b the one he meets. Nothing is locked until a clip has been found.
void Mvs_TryCollisionStumble(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (!Usable(a) || !Usable(b)) return;
    if (!(Player_IsOnDefense(a) && Mvs_IsRunningInto(a, b))) {
        if (!(Player_IsOnDefense(b) && Mvs_IsRunningInto(b, a))) return;
        COURT_ACTOR* t = a;
        a = b;
        b = t;
    }
    // No stumble comes from meeting his own matchup, nor, below, while his guard target is the
    // owner of the game ball.
    if (Defense_GetMatchup(a) == b) return;
    COURT_ACTOR* holder = Game_GetGameBallOwner();
    if (holder != nullptr && Bhv_GetGuardTarget(a) == holder) return;
    if (StickOf(a) < kPush || !Mvs_CanStumble(a, b)) return;
    const int32_t u = Actor_GetAngleToActor(a, b);
    // The stick's side of the line to b decides both the sign of the row angle and which of the
    // two clips plays.
    const bool mirrored = Signed16(StickAngleOf(a) - u) < 0;
    const int32_t motion = Motion_GetVelocityHeading(a);
    const STUMBLE_ROW* chosen = nullptr;
    int32_t heading = 0;
    // Larger than any wrapped distance (at most 32768), so the first row is considered and, with k
    // at 1, chosen.
    int32_t nearest = 0x10000;
    uint32_t k = 0;
    // The draw count runs over every row that comes near enough, as the rows are authored.
    for (const STUMBLE_ROW& r : g_sc.stumbles) {
        const int32_t h = Signed16(u + AngleOfDegrees(static_cast<float>(mirrored ? -r.angle : r.angle)));
        const int32_t distance = std::abs(Signed16(h - motion));
        // With u and motion both 0 and no mirroring, the two front rows are at distance 0 and each
        // wins half the time; the side rows are 16384 away and drop out. A nearer row found later
        // replaces the choice only with chance 1 in k.
        if (distance > nearest) continue;
        ++k;
        if (RandomBelow(k) == 0) {
            chosen = &r;
            heading = h;
            nearest = distance;
        }
    }
    // The row is drawn before its clip is looked at, so an unbound clip means no stumble rather
    // than another row.
    const ANM_CLIP* clip = chosen != nullptr ? chosen->clips[mirrored ? 1 : 0] : nullptr;
    if (clip == nullptr) return;
    StartLocked(a, &MoveDesc_CollisionStumble);
    PlayTurned(a, clip, 0.0f, heading, 0);
    Mvs_SetStumbleScale(a->contact, kStumbleScale);
}

// Requests 96, 98 and 99 break off the stumble. The lock has to go first because the stumble
// itself holds it.
void Mvs_StumbleUpdate(COURT_ACTOR* actor)
{
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (mode == 96 || mode == 98 || mode == 99) {
        Unlock(actor);
        Mvs_StartDefaultMove(actor, mode);
    }
}

// Picks the set from how b faces a and on which side of b the velocity of a points, then plays it
// on both players. The force argument skips only the approach cone; missing clips still refuse the
// start.
int32_t Mvs_StartCollisionPair(COURT_ACTOR* a, COURT_ACTOR* b, int32_t force)
{
    if (!Usable(a) || !Usable(b) || a == b) return 0;
    const int32_t toB = Actor_GetAngleToActor(a, b);
    const int32_t velocity = Motion_GetVelocityHeading(a);
    if (!force && std::abs(Signed16(velocity - toB)) > kPairCone) return 0;
    // Zero when b looks straight at a. With toB at 0, a facing of 0x8000 gives 0, a face-to-face
    // hit; a facing of 0 gives -32768, beyond the 100 degree limit, and takes the other sets.
    const int32_t e = Signed16(Anm_GetActorFacing(b) - toB - 0x8000);
    const bool face = std::abs(e) < kFaceToFace;
    const int32_t side = Signed16(velocity - toB) < 0 ? 1 : 0;
    const SYNC_ANIM_SET* set = g_sc.collisionSets[(face ? 0 : 2) + side];
    // Checked before either player is locked, so a refusal here leaves both in their current
    // moves.
    if (set == nullptr || set->count != 2 || Anm_ClipSetClip(set, 0) == nullptr || Anm_ClipSetClip(set, 1) == nullptr)
        return 0;
    StartLocked(a, &MoveDesc_CollisionPair);
    StartLocked(b, &MoveDesc_CollisionPair);
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = a;
    play.actors[1] = b;
    play.count = 2;
    play.startTime = face ? 0.0f : 0.15f;
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    play.scale = 0.5f * (a->scale + b->scale);
    play.heading = Signed16(Anm_GetActorFacing(a) + Mvs_GetRelativeAngle(a, b, Anm_ClipSetClip(set, 0)));
    // By now both players have left their old moves, so a failure must unlock them and stand them
    // up.
    if (!SyncAnim_StartSet(&play)) {
        for (COURT_ACTOR* x : {a, b}) {
            Unlock(x);
            Mvs_StandActor(x);
        }
        return 0;
    }
    // Held until Mvs_CollisionEnd clears it for each player.
    for (COURT_ACTOR* x : {a, b})
        if (x->contact != nullptr) x->contact->flags |= CONTACT_FLAG_ANCHORED;
    COLLISION_PARAMS* pa = reinterpret_cast<COLLISION_PARAMS*>(a->moveState->params);
    COLLISION_PARAMS* pb = reinterpret_cast<COLLISION_PARAMS*>(b->moveState->params);
    pa->partner = b;
    // Player a takes up the whole partner offset, negated, over the first 0.2 seconds, while b
    // gets an empty window and no correction. The offsets are read after SyncAnim_StartSet because
    // nothing here fills them before it.
    pa->window = MOVE_ROOT_WINDOW{-play.partnerOffsets[1][0], -play.partnerOffsets[1][1], 0.0f, 0.0f, kPairWindow};
    pb->partner = a;
    pb->window = MOVE_ROOT_WINDOW{};
    return 1;
}

void Mvs_CollisionPairUpdate(COURT_ACTOR* actor)
{
    Mvs_StepRootOffsetByTime(actor, &reinterpret_cast<COLLISION_PARAMS*>(actor->moveState->params)->window);
}

// Serves the single stumble as well as the pair, so it clears both marks regardless of which start
// set them, and copes with a player who has no contact record.
void Mvs_CollisionEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Mvs_ClearStumbleScale(actor->contact);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    SyncAnim_EndActor(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// An unlocked player may start. A locked one may only in kind 0x48, or in a cut-kind move whose
// clip has passed its token.
int32_t Mvs_CanStartCut(COURT_ACTOR* actor)
{
    if (!Usable(actor)) return 0;
    if (!Locked(actor) || Move_ActorKindSigned(actor) == 0x48) return 1;
    return Move_ActorKindSigned(actor) == CUT_KIND && TokenPassed(actor) ? 1 : 0;
}

// Solves a triangle by the law of sines. With travel 100, distance 200 and angle 16384 (90
// degrees), d is 0.5, its arcsine is 30 degrees, and the result is the direction plus 60 degrees.
// An angle of 0 gives the plain direction.
int32_t Mvs_AimWithOffset(const VECTOR4* target, COURT_ACTOR* actor, float travel, int32_t angle)
{
    const float distance = std::sqrt(SquaredDistanceTo(actor, target));
    if (!(distance > 0.0f)) return Anm_GetActorFacing(actor);  // the player's own spot: no direction to it
    const int32_t direction = DirectionTo(actor, target);
    const float d = std::sin(static_cast<float>(Signed16(0x8000 - angle)) * (3.14159265358979f / 32768.0f)) * travel / distance;
    // A travel of 300 at distance 200 and 90 degrees gives 1.5, which has no arcsine; the negated
    // test also turns away a NaN.
    if (!(std::fabs(d) <= 1.0f)) return direction;
    return Signed16(direction + angle - Math_AsinToAngle(d));
}

// Covers targets from 121.92 up to but not including 243.84 that lie within 50 degrees of the
// current velocity. The row comes from where the ball lies as seen from the target.
int32_t Mvs_TryStepStart(COURT_ACTOR* p, const VECTOR4* target)
{
    if (target == nullptr || !Mvs_CanStartCut(p)) return 0;
    const float d2 = SquaredDistanceTo(p, target);
    if (!(d2 >= kStepNearSq && d2 < kStepFarSq)) return 0;
    const int32_t a = DirectionTo(p, target);
    const int32_t b = Motion_GetVelocityHeading(p);
    const int32_t gap = Signed16(a - b);
    if (!(std::abs(gap) < kStepCone)) return 0;
    // The step bends the path by 35 degrees at most: a gap of 8000 is cut to 6372, leaving 1628
    // still to turn.
    const int32_t d = gap < -kStepTurn ? -kStepTurn : (gap > kStepTurn ? kStepTurn : gap);
    VECTOR4 ball{};
    const BALL_RECORD* gameBall = Ball_GetGameBall();
    if (gameBall != nullptr && gameBall->physics != nullptr) ball = gameBall->physics->position;
    // Direction from the target to the ball, relative to the line of approach; 0 means the ball
    // lies straight on beyond the target.
    const int32_t r = Signed16(Math_Atan2ToAngle(ball.x - target->x, ball.z - target->z) - a);
    int32_t row = STEP_START_ROWS - 1;
    // Row 0 is reached only here, for -28672 and below. Otherwise the angle rounds up to the next
    // row: 4096 takes row 5 and 5000 takes row 6.
    if (r < -0x6FFF) {
        row = 0;
    } else {
        for (int32_t i = 1; i < STEP_START_ROWS; ++i)
            if (g_sc.steps[i].angle >= r) {
                row = i;
                break;
            }
    }
    const ANM_CLIP* clip = g_sc.steps[row].clip;
    if (clip == nullptr) return 0;
    StartLocked(p, &MoveDesc_StepStart);
    Anm_PlayActorAnim(p, clip, 0.0f, 0.3f, 1.0f, Signed16(b + d - Anm_GetActorFacing(p)), 1, 1);
    return 1;
}

// Returns the row whose launch heading needs the least turn from the current facing, or -1 with
// *heading left unset.
int32_t Mvs_ChooseTurnStartRow(COURT_ACTOR* actor, const START_REQUEST* request, int32_t* heading)
{
    const int32_t facing = Anm_GetActorFacing(actor);
    const bool left = Signed16(DirectionTo(actor, &request->target) - facing) < 0;
    // Bit 4 is asked for when the side of the target and the flag disagree, bit 1 for kinds 1 and
    // 2. A left target with flag 0 and kind 2 asks for 5, and a row must have both bits.
    const uint32_t c = ((left ? 1 : 0) != (request->flag != 0 ? 1 : 0) ? 4u : 0u) +
                       (request->kind == 1 || request->kind == 2 ? 1u : 0u);
    int32_t best = -1;
    int32_t bestError = 0;
    uint32_t ties = 1;
    for (int32_t i = 0; i < TURN_START_ROWS; ++i) {
        const START_ROW& r = g_sc.turns[i];
        if ((r.bits & c) != c || r.clips[request->flag != 0 ? 1 : 0] == nullptr) continue;
        int32_t h = Mvs_AimWithOffset(&request->target, actor, r.travel, left ? -r.lastDirection : r.lastDirection);
        h = Signed16(h + (left ? -kSideLean : kSideLean));
        // Turns of up to 30 degrees cost nothing, so several rows can tie at 0 and be drawn at
        // random.
        const int32_t error = std::max(0, std::abs(Signed16(h - facing)) - kSprintSlack);
        if (best < 0 || error < bestError) {
            best = i;
            bestError = error;
            // Restarting at 1 gives tied rows equal odds: the second replaces the first with
            // chance 1 in 2, a third with 1 in 3.
            ties = 1;
            *heading = h;
        } else if (error == bestError && RandomBelow(++ties) == 0) {
            best = i;
            *heading = h;
        }
    }
    return best;
}

int32_t Mvs_TrySprintStart(COURT_ACTOR* actor, const VECTOR4* target, const START_REQUEST* request)
{
    if (target == nullptr || request == nullptr || !Usable(actor) || Actor_GetHeldBall(actor) != nullptr) return 0;
    // Begins at the very distance where the step start's range ends, so no target suits both.
    if (!Mvs_CanStartCut(actor) || !(SquaredDistanceTo(actor, target) >= kStepFarSq)) return 0;
    // The copy takes the separate target argument and keeps kind and flag, leaving the caller's
    // request as it was.
    START_REQUEST aimed = *request;
    aimed.target = *target;
    int32_t heading = 0;
    // The row first: a start that finds none leaves the player as he was instead of locked without a clip.
    const int32_t row = Mvs_ChooseTurnStartRow(actor, &aimed, &heading);
    if (row < 0) return 0;
    StartLocked(actor, &MoveDesc_SprintStart);
    // Uses the same clip index that the chooser tested, so the clip is present.
    PlayTurned(actor, g_sc.turns[row].clips[request->flag != 0 ? 1 : 0], 0.2f, heading, 0);
    return 1;
}

// Scores each row of the given table by how far its aimed heading strays from the clip's own final
// direction, and locks the player only once a row has won.
int32_t Mvs_TryCut(COURT_ACTOR* actor, const START_ROW* table, int32_t count, const START_REQUEST* request)
{
    if (table == nullptr || request == nullptr || !Mvs_CanStartCut(actor)) return 0;
    const int32_t a = DirectionTo(actor, &request->target);
    const bool mirror = request->flag != 0;
    int32_t best = -1;
    int32_t bestError = 0;
    int32_t bestH = 0;
    uint32_t ties = 0;
    for (int32_t i = 0; i < count; ++i) {
        const START_ROW& r = table[i];
        // The flag selects the other way round from the sprint start: set takes clip 0, clear
        // takes clip 1. The play call below must use the same rule.
        if (r.clips[mirror ? 0 : 1] == nullptr) continue;
        const int32_t f = mirror ? r.lastDirection : -r.lastDirection;
        const float travel = mirror ? r.travel : -r.travel;
        const int32_t diff = Signed16(Mvs_AimWithOffset(&request->target, actor, travel, f) - a);
        const float degrees = static_cast<float>(r.lastDirection) * (360.0f / 65536.0f);
        // Cut to whole degrees: a lastDirection of 5000 is 27.47 degrees, becomes 27, and returns
        // as 4915.
        const int32_t g = AngleOfDegrees(std::trunc(degrees));
        const int32_t h = mirror ? std::max(g, diff) : std::min(diff, g);
        // The first 15 degrees of difference are free.
        const int32_t error = std::max(0, std::abs(Signed16(diff - g)) - kSideLean);
        if (best < 0 || error < bestError) {
            best = i;
            bestError = error;
            bestH = h;
            ties = 0;
        } else if (error == bestError && RandomBelow(++ties) == 0) {
            best = i;
            bestH = h;
        }
    }
    if (best < 0) return 0;
    StartLocked(actor, &MoveDesc_Cut);
    reinterpret_cast<CUT_PARAMS*>(actor->moveState->params)->point = request->point;
    // The winning heading is kept relative to the line to the target, so that direction is added
    // back here.
    PlayTurned(actor, table[best].clips[mirror ? 0 : 1], 0.3f, Signed16(a + bestH), 0);
    return 1;
}

// The force argument skips the animation flags and the 274.32 range, but not the lock test in
// Mvs_TryCut.
int32_t Mvs_TryCutA(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror, int32_t force)
{
    if (!Usable(actor) || point == nullptr || target == nullptr) return 0;
    if (!force && ((AnimFlags(actor) & kCutFlags) == 0 || SquaredDistanceTo(actor, target) > kCutAFarSq)) return 0;
    const START_REQUEST r = {*point, *target, 0, mirror};
    return Mvs_TryCut(actor, g_sc.cutA, CUT_ROWS_A, &r);
}

// Limits where the cut starts, at least 487.68 from the basket he attacks, rather than how far
// away the target is.
int32_t Mvs_TryCutB(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror)
{
    if (!Usable(actor) || point == nullptr || target == nullptr) return 0;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, actor);
    if ((AnimFlags(actor) & kCutFlags) == 0 || std::sqrt(SquaredDistanceTo(actor, &basket)) < kCutBBasket) return 0;
    const START_REQUEST r = {*point, *target, 0, mirror};
    return Mvs_TryCut(actor, g_sc.cutB, CUT_ROWS_B, &r);
}

// Tests no animation flags; the target has only to lie within 198.12.
int32_t Mvs_TryCutC(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror)
{
    if (!Usable(actor) || point == nullptr || target == nullptr) return 0;
    if (SquaredDistanceTo(actor, target) > kCutCFarSq) return 0;
    const START_REQUEST r = {*point, *target, 0, mirror};
    return Mvs_TryCut(actor, g_sc.cutC, CUT_ROWS_C, &r);
}
