/*
 * Starts and runs paired contact clips between a moving runner and the player he runs into, the
 * bumper. Bump_TryStart checks reach, lock, speed and angles, then Bump_ChooseRow picks the best
 * fitting row from the general table, or from the drive table when the runner pushes at the
 * basket. Both get locked moves, the set plays with the bumper as its first actor, and the
 * runner's update slides him by the pair's offset until the two line up. Bump_BindSets must run
 * first, or sets be put in the rows and prepared, because a row without a set is passed over. The
 * turn-out move is separate: it works on one actor and plays no pair.
 */
#include "basketball/code/ai/bumpreaction.h"
#include "basketball/code/ai/guardman.h"

#include <cfloat>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/ballevents.h"

const MOVE_DESCRIPTOR MoveDesc_BumpRunner = {static_cast<uint32_t>(BUMP_KIND) << MOVE_KIND_SHIFT, nullptr, Bump_RunnerUpdate,
                                             Mvs_DefaultAnimOver, Bump_End};
const MOVE_DESCRIPTOR MoveDesc_BumpBrace = {static_cast<uint32_t>(BUMP_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                            Mvs_DefaultAnimOver, Bump_End};
const MOVE_DESCRIPTOR MoveDesc_BumpBraceLong = {static_cast<uint32_t>(BUMP_LONG_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                                Mvs_DefaultAnimOver, Bump_End};
// Ends through the default callback because Bump_StartTurnOut plays no pair and sets no anchor
// that Bump_End would have to undo.
const MOVE_DESCRIPTOR MoveDesc_BumpTurnOut = {static_cast<uint32_t>(BUMP_LONG_KIND) << MOVE_KIND_SHIFT, nullptr,
                                              Bump_TurnOutUpdate, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};

namespace {

// Already squared, to be compared with a squared distance without a root.
constexpr float kReachSq = 14864.486f;   // 121.92 cm
constexpr float kMinSpeed = 100.0f;      // cm/s
constexpr int32_t kRunnerCone = 13653;   // 75 degrees
constexpr int32_t kBumperCone = 15474;   // 85 degrees
constexpr int32_t kDriveCone = 8192;     // 45 degrees
constexpr float kDrivePush = 0.9f;
// Square feet of misplacement plus the square of the facing error in 45 degree steps. A fit 2 ft
// and 90 degrees off scores 4 + 4 = 8 and is refused, as the error must stay below the limit.
constexpr float kErrorLimit = 8.0f;
constexpr float kSquareFeet = 0.0010763912f;  // cm² to ft²
constexpr int32_t kTokenRootEnd = 82;
constexpr float kTurnOutRate = 16384.0f;
constexpr uint32_t kModelFlag = 0x10;

struct BUMP_STATE {
    BUMP_ROW general[BUMP_GENERAL_ROWS] = {};
    BUMP_ROW drive[BUMP_DRIVE_ROWS] = {};
    // Placeholder authoring: names "bump_general_NN" / "bump_drive_NN" with "_o" for the other side;
    // every fourth general row is the long brace, the levels alternate.
    char names[BUMP_GENERAL_ROWS + BUMP_DRIVE_ROWS][2][24] = {};
    // Writes the names by hand into fixed buffers; the longest, "bump_general_NN_o", takes 17
    // characters and the terminator of the 24. The two digits hold row numbers up to 99.
    BUMP_STATE()
    {
        int32_t n = 0;
        auto name = [&](BUMP_ROW* rows, int32_t count, const char* stem) {
            // The name index n runs on from the general table into the drive table, so drive row 0
            // uses the entry after the last general row. Bump_BindSets must walk the tables in the
            // same order.
            for (int32_t r = 0; r < count; ++r, ++n) {
                for (int32_t s = 0; s < 2; ++s) {
                    char* out = names[n][s];
                    int32_t k = 0;
                    for (const char* c = stem; *c != 0; ++c) out[k++] = *c;
                    out[k++] = static_cast<char>('0' + r / 10);
                    out[k++] = static_cast<char>('0' + r % 10);
                    if (s == 1) {
                        out[k++] = '_';
                        out[k++] = 'o';
                    }
                    out[k] = 0;
                }
                // Both tables follow this rule. Row 3 gets level 0 and the long brace, and row 11
                // gets level 2 and the long brace. A row with neither level flag is read as level
                // 1 in Bump_TryStart.
                rows[r].flags = (r % 3 == 0 ? BUMP_ROW_LEVEL_0 : (r % 3 == 2 ? BUMP_ROW_LEVEL_2 : 0u)) |
                                (r % 4 == 3 ? BUMP_ROW_LONG : 0u);
            }
        };
        name(general, BUMP_GENERAL_ROWS, "bump_general_");
        name(drive, BUMP_DRIVE_ROWS, "bump_drive_");
    }
};

BUMP_STATE g_bump;

struct RUNNER_PARAMS {
    MOVE_ROOT_WINDOW window;  // the pair's offset for the runner; its window ends at token 82
};

// Brings an angle difference into half a turn either way, so that signs give the side and absolute
// values can be held against a cone.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
int32_t StickAngleOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }

// Clears the lock for the start and sets it afterwards, so an actor who was locked in another move
// ends up locked in the new one.
void StartLocked(COURT_ACTOR* a, const MOVE_DESCRIPTOR* d)
{
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(a, d);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
}

int32_t AngleToBasket(const COURT_ACTOR* a)
{
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    return Actor_GetAngleToPoint(a, &basket);
}

// A missing clip or token gives a time before any clip time, so it cannot be mistaken for a token
// at 0.
float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : -FLT_MAX;
}

}  // namespace

// For an index other than 0 or 1 the result is null and the count is left as it was.
BUMP_ROW* Bump_GetTable(int32_t table, int32_t* count)
{
    if (table == 0) {
        if (count != nullptr) *count = BUMP_GENERAL_ROWS;
        return g_bump.general;
    }
    if (table == 1) {
        if (count != nullptr) *count = BUMP_DRIVE_ROWS;
        return g_bump.drive;
    }
    return nullptr;
}

int32_t Bump_BindSets(NAME_HASH package)
{
    int32_t found = 0;
    int32_t n = 0;
    for (int32_t t = 0; t < 2; ++t) {
        int32_t count = 0;
        BUMP_ROW* rows = Bump_GetTable(t, &count);
        for (int32_t r = 0; r < count; ++r, ++n)
            for (int32_t s = 0; s < 2; ++s) {
                // Overwrites whatever the row held: a name that is not found leaves null, and that
                // side of the row is then skipped by the choice.
                rows[r].sets[s] = Anm_FindClipSet(package, Hash_Narrow(g_bump.names[n][s]));
                found += rows[r].sets[s] != nullptr;
            }
    }
    // Comes after the binding because the rows' offsets are copied out of the sets just found.
    Bump_PrepareTables();
    return found;
}

void Bump_PrepareTable(BUMP_ROW* rows, int32_t count)
{
    for (int32_t r = 0; r < count; ++r) {
        const SYNC_ANIM_SET* set = rows[r].sets[0];
        // Only the first side is measured, since Bump_ChooseRow mirrors it for the other. A set
        // without a second actor gives zeros, so old values do not linger.
        const bool pair = set != nullptr && set->count >= 2;
        rows[r].x = pair ? set->entries[1].offsetX : 0.0f;
        rows[r].z = pair ? set->entries[1].offsetZ : 0.0f;
        rows[r].heading = pair ? set->entries[1].heading : 0;
    }
}

void Bump_PrepareTables()
{
    Bump_PrepareTable(g_bump.general, BUMP_GENERAL_ROWS);
    Bump_PrepareTable(g_bump.drive, BUMP_DRIVE_ROWS);
}

// Needs the stick pushed past 0.9 and within 45 degrees of the basket, and the ball in the hands
// of the man the bumper guards.
int32_t Bump_IsDrivingAtBasket(COURT_ACTOR* runner, COURT_ACTOR* bumper)
{
    if (!(StickOf(runner) > kDrivePush)) return 0;
    if (std::abs(Signed16(StickAngleOf(runner) - AngleToBasket(runner))) > kDriveCone) return 0;
    COURT_ACTOR* guarded = Bhv_GetGuardTarget(bumper);
    return guarded != nullptr && Actor_GetHeldBall(guarded) != nullptr ? 1 : 0;
}

const BUMP_ROW* Bump_ChooseRow(COURT_ACTOR* runner, COURT_ACTOR* bumper, int32_t* side)
{
    if (!Usable(runner) || !Usable(bumper)) return nullptr;
    const VECTOR4& rp = runner->motion->current.position;
    const VECTOR4& bp = bumper->motion->current.position;
    const int32_t facing = Anm_GetActorFacing(runner);
    // Turns the offset to the bumper into the runner's frame, with +z straight ahead. A runner
    // facing 16384 (+x) with the bumper 60 cm away along +x gets vx = 0 and vz = 60.
    const float r = -static_cast<float>(facing) * (3.14159265358979f / 32768.0f);
    const float dx = bp.x - rp.x, dz = bp.z - rp.z;
    const float vx = dx * std::cos(r) + dz * std::sin(r);
    const float vz = -dx * std::sin(r) + dz * std::cos(r);
    const int32_t d = Signed16(Anm_GetActorFacing(bumper) - facing);
    const BUMP_ROW* rows = g_bump.general;
    int32_t count = BUMP_GENERAL_ROWS;
    int32_t s = 0;
    if (Bump_IsDrivingAtBasket(runner, bumper)) {
        rows = g_bump.drive;
        count = BUMP_DRIVE_ROWS;
        // In a drive the side comes from which way the runner faces off the basket; otherwise from
        // which way the bumper moves off the line to the runner. Side 1 uses the first set as
        // measured, side 0 the second set with x and heading negated.
        s = Signed16(facing - AngleToBasket(runner)) < 0 ? 1 : 0;
    } else {
        s = Signed16(Motion_GetVelocityHeading(bumper) - Actor_GetAngleToActor(bumper, runner)) > 0 ? 1 : 0;
    }
    const BUMP_ROW* best = nullptr;
    float bestError = FLT_MAX;
    for (int32_t i = 0; i < count; ++i) {
        const BUMP_ROW& row = rows[i];
        if (row.sets[s != 0 ? 0 : 1] == nullptr) continue;
        const float x = s != 0 ? row.x : -row.x;
        const int32_t h = s != 0 ? row.heading : -row.heading;
        const float turns = static_cast<float>(std::abs(Signed16(d - h))) / 8192.0f;
        const float error = ((x - vx) * (x - vx) + (row.z - vz) * (row.z - vz)) * kSquareFeet + turns * turns;
        // Strictly less, so the earlier row wins a tie.
        if (error < bestError) {
            bestError = error;
            best = &row;
        }
    }
    // The side is written only along with a row; on failure the caller's value stands.
    if (best == nullptr || !(bestError < kErrorLimit)) return nullptr;
    if (side != nullptr) *side = s;
    return best;
}

int32_t Bump_TryStart(COURT_ACTOR* bumper, COURT_ACTOR* runner)
{
    if (!Usable(bumper) || !Usable(runner) || bumper == runner) return 0;
    const VECTOR4& rp = runner->motion->current.position;
    const VECTOR4& bp = bumper->motion->current.position;
    if (!((bp.x - rp.x) * (bp.x - rp.x) + (bp.z - rp.z) * (bp.z - rp.z) <= kReachSq)) return 0;
    // A locked runner can still be bumped out of these four move kinds; in others the lock holds.
    if ((runner->moveState->lock & MOVE_LOCK_LOCKED) != 0) {
        const int32_t k = Move_ActorKindSigned(runner);
        if (k != 1 && k != 2 && k != 72 && k != 73) return 0;
    }
    VECTOR4 v{};
    // One call gives both the speed for the test and the velocity vector that the next line takes
    // the heading from.
    if ((runner->flags & kModelFlag) != 0 || !(Motion_GetVelocity(&v, runner) >= kMinSpeed)) return 0;
    // The runner must be moving within 75 degrees of the bumper, and the runner must be within 85
    // degrees of the bumper's facing, so contact from behind the bumper starts nothing.
    if (std::abs(Signed16(Math_Atan2ToAngle(v.x, v.z) - Actor_GetAngleToActor(runner, bumper))) > kRunnerCone) return 0;
    if (std::abs(Signed16(Actor_GetAngleToActor(bumper, runner) - Anm_GetActorFacing(bumper))) > kBumperCone) return 0;
    int32_t side = 0;
    const BUMP_ROW* row = Bump_ChooseRow(runner, bumper, &side);
    if (row == nullptr) return 0;
    const SYNC_ANIM_SET* set = row->sets[side != 0 ? 0 : 1];
    // Both moves start before the set plays and before the runner's window is stored, because the
    // parameter block belongs to the move that is current.
    StartLocked(bumper, (row->flags & BUMP_ROW_LONG) != 0 ? &MoveDesc_BumpBraceLong : &MoveDesc_BumpBrace);
    StartLocked(runner, &MoveDesc_BumpRunner);
    for (COURT_ACTOR* a : {bumper, runner})
        if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = bumper;
    play.actors[1] = runner;
    play.count = 2;
    play.blendTime = 0.2f;
    play.speed = 1.0f;
    // The pair is laid out from the bumper's own facing, so it is the runner who gets the
    // correcting offset.
    play.heading = Anm_GetActorFacing(bumper);
    SyncAnim_StartSet(&play);
    // Read after the set has started, since the play record was zeroed and its offsets are not set
    // here. The window runs from 0 to token 82 of the bumper's clip.
    reinterpret_cast<RUNNER_PARAMS*>(runner->moveState->params)->window =
        MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f,
                         TokenTime(Anm_ClipSetClip(set, 0), kTokenRootEnd)};
    // The contact event is raised only between two players; other kinds of actor still play the
    // clips.
    if (bumper->kind == ACTOR_KIND_PLAYER && runner->kind == ACTOR_KIND_PLAYER) {
        const int32_t level = (row->flags & BUMP_ROW_LEVEL_0) != 0 ? 0 : ((row->flags & BUMP_ROW_LEVEL_2) != 0 ? 2 : 1);
        EVT_Contact(bumper, runner, level, (row->flags & BUMP_ROW_LONG) != 0 ? 1 : 0);
    }
    return 1;
}

// Starts the move alone. The clip it turns with is whatever the instance shows, and the goal is
// the facing held in the move state.
void Bump_StartTurnOut(COURT_ACTOR* actor)
{
    if (Usable(actor)) StartLocked(actor, &MoveDesc_BumpTurnOut);
}

void Bump_RunnerUpdate(COURT_ACTOR* actor)
{
    Mvs_StepRootOffsetByTime(actor, &reinterpret_cast<RUNNER_PARAMS*>(actor->moveState->params)->window);
}

void Bump_TurnOutUpdate(COURT_ACTOR* actor)
{
    const ANM_INSTANCE* in = actor->instance;
    int32_t remaining = 0;
    if (in != nullptr && in->slotA != nullptr && in->slotA->clip != nullptr) {
        const ANM_CLIP* c = in->slotA->clip;
        // The turning that the clip has yet to do is taken off the goal, so that clip and
        // correction together end on it. With a goal of 16384 and 6144 still to come the actor is
        // turned toward 10240, and the target reaches 16384 as the clip runs out. With no clip the
        // goal is used as it is.
        remaining = Anm_GetClipRootAngle(c, c->duration) - Anm_GetClipRootAngle(c, in->slotA->time);
    }
    Mvs_TurnTowardAtRate(actor, Signed16(actor->moveState->desiredFacing - remaining), kTurnOutRate);
}

// Shared by the runner and both braces; each actor releases only himself, so the partner's own end
// callback must run for his anchor to clear.
void Bump_End(COURT_ACTOR* actor, intptr_t incoming)
{
    SyncAnim_EndActor(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Mvs_DefaultEndMove(actor, incoming);
}
