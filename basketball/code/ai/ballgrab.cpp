/*
 * Lets a player pick up a free ball with an animation clip whose hands arrive where the ball will
 * be. Mvs_BindGrabClips fills the clip table and derives its times, and this has to happen before
 * a grab can be chosen. Mvs_StartBallGrab then asks whether the player may go, picks the cheapest
 * clip, start time and side, and stores the plan in the move state's parameter words. The update
 * function works through that plan each time it runs, sliding the player and guiding his hand, and
 * the end of the clip makes a last attempt to take the ball. The table and the scramble state are
 * shared by all players.
 */
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/anmcatalogue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/drill.h"

// ParamsOf recognises a running grab by the address of this object, so every grab must be started
// with it and not with a copy.
const MOVE_DESCRIPTOR MOVE_BALL_GRAB = {static_cast<uint32_t>(GRAB_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                        Mvs_BallGrabUpdateFunction, Mvs_BallGrabAnimationOverFunction,
                                        Mvs_BallGrabEndFunction};

// The plan is copied raw into the move state's parameter words, so it has to fit there.
static_assert(sizeof(BALL_GRAB_PARAMS) <= MOVE_PARAM_WORDS * 4);

namespace {

constexpr float kFoot = 30.48f;
constexpr float kCourtMargin = 60.96f;
constexpr float kBlockRadius = 60.96f;
constexpr float kHeightTolerance = 24.384f;
constexpr float kJumpTolerance = 48.768f;
constexpr float kStrideError = 0.2f;
constexpr float kStrideInterval = 0.05f;
constexpr float kWideLimit = 714.44f;
constexpr float kInsideRow = 182.88f;
constexpr float kScrambleWait = 0.4f;
constexpr float kReachRamp = 0.3f;
constexpr float kCloserRival = 30.48f;
constexpr float kOffCourtNudge = 15.24f;
// About 3.49 radians a second.
constexpr float kTurnRate = 200.0f * 3.14159265f / 180.0f;  // radians a second
constexpr float kPredictAhead = 0.5f;
// Angles here have 65536 units to a full turn, so this is just under 30 degrees.
constexpr int32_t kStickAlign = 5460;
constexpr float kStickPushed = 0.625f;
constexpr float kContactReach = 750.0f;
constexpr uint32_t kInstanceAirborne = 0x70;
constexpr uint32_t kInstanceCrouched = 0x10;
constexpr uint32_t kInstanceStances = 0x380;
constexpr uint32_t kClipAnyState = 0x10;
constexpr uint32_t kContactDisarmed = 0x8;
constexpr uint32_t kContactGrabMask = 0x104000;
constexpr int32_t kRowsTable = GRAB_TABLE_ROWS;

// Authored rows (tuning data made with the clips): 40 floor grabs (every fifth stride-matched),
// ten for dropped balls only, ten for balls knocked loose, four rack grabs, six kept inside the
// court and four wide ones, the last two named by a clip record; side bits alternate.
constexpr uint32_t RowFlags(int32_t i)
{
    // Even rows get one side bit and odd rows the other. Row 4 becomes 0x80 with the stride flag,
    // and row 73 becomes 0x100 with the wide and indirect flags.
    uint32_t f = (i % 2) == 0 ? 0x80u : 0x100u;
    if (i < 40) {
        if (i % 5 == 4) f |= GRAB_ROW_STRIDE;
    } else if (i < 50) {
        f |= GRAB_ROW_DROPPED_ONLY;
    } else if (i < 60) {
        f |= GRAB_ROW_KNOCKED_ONLY;
    } else if (i < 64) {
        // Assigned, not added, so rack rows carry no side bit.
        f = GRAB_ROW_RACK;
    } else if (i < 70) {
        f |= GRAB_ROW_INSIDE;
    } else {
        f |= GRAB_ROW_WIDE;
        if (i >= 72) f |= GRAB_ROW_INDIRECT;
    }
    return f;
}

struct GRAB_MODULE {
    GRAB_CLIP_ENTRY rows[GRAB_TABLE_ROWS];
    SCRAMBLE_STATE scramble;
};

// The flags are set before any clip is bound, because the setters read them to know whether a row
// holds plain clips or clip records.
GRAB_MODULE g_grab = [] {
    GRAB_MODULE m{};
    for (int32_t i = 0; i < GRAB_TABLE_ROWS; ++i) m.rows[i].flags = RowFlags(i);
    return m;
}();

// "grab_07", "grab_07_m".
NAME_HASH ClipName(int32_t row, int32_t mirrored) { return Anm_HashRowName("grab_", row, 2, mirrored); }

// Wraps an angle into -32768 to 32767, so a difference of two headings gives the short way round:
// 60000 becomes -5536.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
float Degrees(int32_t a) { return static_cast<float>(Signed16(a)) * (360.0f / 65536.0f); }

VECTOR4 Position(const COURT_ACTOR* actor)
{
    return actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float FlatDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}


// A missing clip and a missing token both give GRAB_NO_TOKEN. Users compare against it or cap it
// with the clip's length, so it must stay above any real clip time.
float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : GRAB_NO_TOKEN;
}

// The parameter words belong to whichever move is running. Without the check on the current move,
// another move's data would be read as a grab plan.
BALL_GRAB_PARAMS* ParamsOf(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current != &MOVE_BALL_GRAB) return nullptr;
    return reinterpret_cast<BALL_GRAB_PARAMS*>(actor->moveState->params);
}

uint32_t InstanceFlags(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
}

bool RuleSwitch() { return Game_GetPhase() == PHASE_LIVE && Bhv_IsCourtClampOn() != 0; }

bool NormalGameType()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type != 7 && type != 8;
}


// The rack shooter of the special mode uses only rack rows; everybody else none.
bool RowAllowedByMode(const GRAB_CLIP_ENTRY& row, const COURT_ACTOR* actor, const BALL_RECORD* ball,
                      const GRAB_CHOICE_PARAMS* params, float distance)
{
    const int32_t state = Ball_GetState(ball);
    const bool live = Game_GetPhase() == PHASE_LIVE;
    // The clip is used without a null test, so the caller has to skip rows that have no clip
    // first, as Mvs_ChooseGrabClip does.
    const uint32_t clipFlags = Mvs_GetGrabRowClip(&row, 0)->attribute;
    const uint32_t inst = InstanceFlags(actor);
    if (params->mode == 0) {
        // In live play these rows need a ball in the DROPPED state; outside live play they are
        // open to any ball. The knocked-only rows below have no such exception.
        if ((row.flags & GRAB_ROW_DROPPED_ONLY) != 0 && live && state != BALL_STATE_DROPPED) return false;
        if ((row.flags & GRAB_ROW_KNOCKED_ONLY) != 0 && state != BALL_STATE_LOOSE) return false;
        const bool rackShooter = actor == GameMode_ShootoutGetShooter();
        if (((row.flags & GRAB_ROW_RACK) != 0) != rackShooter) return false;
        // Clips without this attribute are restricted: a player with one of the airborne bits may
        // use them only in live play on a ball that is not DROPPED, and they never serve a ball
        // closer than GRAB_CLOSE.
        if ((clipFlags & kClipAnyState) == 0) {
            if ((inst & kInstanceAirborne) != 0 && !(live && state != BALL_STATE_DROPPED)) return false;
            if (distance < GRAB_CLOSE) return false;
        }
    } else if (params->mode == 1) {
        if ((clipFlags & kClipAnyState) != 0 && (inst & kInstanceStances) != 0) return false;
        if ((clipFlags & kInstanceStances) != 0 && (inst & kInstanceCrouched) != 0) return false;
    }
    return true;
}

struct GRAB_CANDIDATE {
    float cost = FLT_MAX;
    GRAB_CHOICE choice{};
    VECTOR4 local{};  // the catch's ball point in the clip frame at the start
};

// One variant of a row at one start time: where the grabber must stand so that the clip's ball
// point at the catch meets the ball, the turn and the cost. False when the limits refuse it.
bool Fit(COURT_ACTOR* actor, const GRAB_CLIP_ENTRY& row, int32_t mirrored, float start, const VECTOR4& ballPoint,
         float distance, GRAB_CANDIDATE* out)
{
    const ANM_CLIP* clip = Mvs_GetGrabRowClip(&row, mirrored);
    // A mirrored clip reaches with the other side, so the row's side bits are exchanged to match.
    const uint32_t flags = mirrored ? Mvs_ShiftMaskBits(row.flags, GRAB_ROW_SIDE_LOW, GRAB_ROW_SIDE_HIGH) : row.flags;
    const VECTOR4 at = Position(actor);
    const int32_t facing = Anm_GetActorFacing(actor);
    // A rack row keeps the player where he stands and costs nothing, so nothing can beat it. The
    // move towards the rack is set up later, in the update function.
    if ((flags & GRAB_ROW_RACK) != 0) {
        out->cost = 0.0f;
        out->choice.startPoint = at;
        out->choice.headingTurn = 0;
        out->local = {};
        return true;
    }
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    // A row without a catch token holds GRAB_NO_TOKEN, which this caps to the end of the clip.
    const float catchTime = std::min(row.catchTime, clip->duration);
    VECTOR4 local{};
    Anm_GetBallPointAt(clip, &local, scale, start, catchTime, BALL_HAND_BOTH);
    VECTOR4 travel{};
    Anm_GetRootDeltaScaled(clip, &travel, scale, start, clip->duration);
    // How far the clip itself carries the player from this start, with a floor of one foot so that
    // a nearly standing clip may still be shifted a little.
    const float ownTravel = std::max(std::sqrt(travel.x * travel.x + travel.z * travel.z), kFoot);
    // Turn the clip so that its ball point lies along the line from the grabber to the ball.
    const int32_t toBall = Math_Atan2ToAngle(ballPoint.x - at.x, ballPoint.z - at.z);
    const int32_t ofLocal = Math_Atan2ToAngle(local.x, local.z);
    // With the ball at 90 degrees and the clip's ball point at 22.5 degrees off its own front, a
    // heading of 67.5 degrees puts the point on the line to the ball.
    const int32_t heading = Signed16(toBall - ofLocal);
    float rx, rz;
    AI_TurnXZ(local.x, local.z, heading, &rx, &rz);
    // Taking the turned hand offset away from the ball's point leaves the spot where the player's
    // root has to be for the hands to meet the ball.
    const VECTOR4 stand = {ballPoint.x - rx, at.y, ballPoint.z - rz, 1.0f};
    const float ox = stand.x - at.x, oz = stand.z - at.z;
    const float turn = Degrees(heading - facing);
    // Farther balls must not need a larger shift than the clip's own travel or a turn beyond 90
    // degrees, since either would show as sliding or spinning. For a close ball both limits are
    // waived.
    if (distance >= GRAB_CLOSE) {
        if (std::sqrt(ox * ox + oz * oz) > ownTravel || std::fabs(turn) > 90.0f) return false;
    }
    // Squared centimetres and squared degrees are added as equals: standing 30 cm off costs as
    // much as turning 30 degrees, 900 each.
    out->cost = ox * ox + oz * oz + turn * turn;
    out->choice.startPoint = stand;
    out->choice.headingTurn = Signed16(heading - facing);
    out->local = local;
    return true;
}

}  // namespace

const GRAB_CLIP_ENTRY* Mvs_GetGrabTable() { return g_grab.rows; }
SCRAMBLE_STATE* Mvs_GetScrambleState() { return &g_grab.scramble; }
int32_t Mvs_GetScrambleMode() { return g_grab.scramble.mode; }
COURT_ACTOR* Mvs_GetScramblePlayer() { return g_grab.scramble.player; }

const ANM_CLIP* Mvs_GetGrabRowClip(const GRAB_CLIP_ENTRY* row, int32_t mirrored)
{
    if (row == nullptr) return nullptr;
    // Plain rows hold the clips themselves. Indirect rows hold clip records, of which the first
    // clip is used, and an empty or missing record gives null.
    if ((row->flags & GRAB_ROW_INDIRECT) == 0) return mirrored ? row->mirror : row->clip;
    const ANM_CLIP_SET* set = mirrored ? row->mirrorSet : row->clipSet;
    return set != nullptr && set->count > 0 ? Anm_ClipSetClip(set, 0) : nullptr;
}

const ANM_CLIP* Mvs_GetGrabClip(int32_t row, int32_t mirrored)
{
    if (row < 0 || row >= GRAB_TABLE_ROWS) return nullptr;
    return Mvs_GetGrabRowClip(&g_grab.rows[row], mirrored);
}

void Mvs_SetGrabClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror)
{
    if (row < 0 || row >= GRAB_TABLE_ROWS) return;
    GRAB_CLIP_ENTRY& e = g_grab.rows[row];
    if ((e.flags & GRAB_ROW_INDIRECT) != 0) {
        // An indirect row holds clip records: a bare clip there would be read as one.
        e.clipSet = nullptr;
        e.mirrorSet = nullptr;
        return;
    }
    e.clip = clip;
    e.mirror = mirror;
}

void Mvs_SetGrabClipSet(int32_t row, const ANM_CLIP_SET* set, const ANM_CLIP_SET* mirror)
{
    // Plain rows are refused, because they would later read the record as a clip.
    if (row < 0 || row >= GRAB_TABLE_ROWS || (g_grab.rows[row].flags & GRAB_ROW_INDIRECT) == 0) return;
    g_grab.rows[row].clipSet = set;
    g_grab.rows[row].mirrorSet = mirror;
}

void Mvs_BindGrabClips(uint32_t package)
{
    for (int32_t i = 0; i < GRAB_TABLE_ROWS; ++i) {
        const uint32_t flags = g_grab.rows[i].flags;
        const bool rack = (flags & GRAB_ROW_RACK) != 0;
        if ((flags & GRAB_ROW_INDIRECT) != 0) {
            Mvs_SetGrabClipSet(i, Anm_FindClipSet(package, ClipName(i, 0)),
                               rack ? nullptr : Anm_FindClipSet(package, ClipName(i, 1)));
        } else {
            Mvs_SetGrabClip(i, Anm_FindClip(package, ClipName(i, 0)), rack ? nullptr : Anm_FindClip(package, ClipName(i, 1)));
        }
    }
    // Must follow the binding, since the catch and jump times, hand points and stride tables are
    // all read from the clips just set.
    Mvs_InitGrabTable();
}

void Mvs_ForEachGrabClip(GRAB_CLIP_VISITOR visit, void* user)
{
    // One buffer is refilled for every call, so a visitor that wants to keep a name has to copy
    // it.
    char name[32];
    for (int32_t row = 0; row < GRAB_TABLE_ROWS; ++row) {
        if ((g_grab.rows[row].flags & GRAB_ROW_INDIRECT) != 0) continue;
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            std::snprintf(name, sizeof name, mirrored ? "grab_%02d_m" : "grab_%02d", static_cast<int>(row));
            visit(user, name, row, mirrored);
        }
    }
}

void Mvs_InitGrabTable()
{
    // Rebuilding the table also forgets any scramble in progress.
    g_grab.scramble = SCRAMBLE_STATE{};
    for (GRAB_CLIP_ENTRY& row : g_grab.rows) {
        const ANM_CLIP* clip = Mvs_GetGrabRowClip(&row, 0);
        const ANM_CLIP* mirror = Mvs_GetGrabRowClip(&row, 1);
        // Tokens 19, 36 and 37 mark the catch and the start and end of the jump. They are read
        // from the unmirrored clip and serve both sides.
        row.catchTime = TokenTime(clip, 19);
        row.jumpStart = TokenTime(clip, 36);
        row.jumpEnd = TokenTime(clip, 37);
        row.handPoint = {};
        row.jumpHeading = 0;
        // Everything derived is reset before the test for a missing clip, so an unbound row keeps
        // nothing from an earlier package.
        std::memset(row.stride, 0, sizeof(row.stride));
        if (clip == nullptr) continue;
        const float at = row.catchTime < GRAB_NO_TOKEN ? row.catchTime : clip->duration;
        // Measured at scale 1; Mvs_ChooseGrabClip multiplies the height by the player's own scale.
        // Without a catch token the hand point at the end of the clip is taken.
        Anm_GetBallOffsetAt(clip, &row.handPoint, 1.0f, at, BALL_HAND_BOTH);
        if (row.jumpStart < GRAB_NO_TOKEN && row.jumpEnd < GRAB_NO_TOKEN) {
            VECTOR4 d{};
            Anm_GetRootDeltaScaled(clip, &d, 1.0f, row.jumpStart, row.jumpEnd);
            row.jumpHeading = Math_Atan2ToAngle(d.x, d.z);
        }
        if ((row.flags & GRAB_ROW_STRIDE) != 0) {
            // Samples the clip's stride phase every 0.05 s, once for each side, to be compared
            // with the player's own stride when a row is chosen.
            Stride_FillPhaseTable(clip, row.stride[0], GRAB_STRIDE_ENTRIES, kStrideInterval);
            if (mirror != nullptr) Stride_FillPhaseTable(mirror, row.stride[1], GRAB_STRIDE_ENTRIES, kStrideInterval);
        }
    }
}

int32_t Mvs_IsWithinGrabReach(const COURT_ACTOR* actor, float distance)
{
    struct REACH {
        uint32_t flag;
        float limit;
    };
    static constexpr REACH kReach[5] = {{0x10, 152.4f}, {0x40, 182.88f}, {0x80, 243.84f}, {0x100, 304.8f}, {0x200, 365.76f}};
    const uint32_t inst = InstanceFlags(actor);
    // Each bit that is set must allow the distance, so the shortest limit decides. At 200 cm a
    // player with bits 0x10 and 0x100 is refused by the first, 152.4 cm, though the second allows
    // 304.8. With none of the bits set there is no limit.
    for (const REACH& r : kReach) {
        if ((inst & r.flag) != 0 && distance > r.limit) return 0;
    }
    return 1;
}

// A chain of refusals followed by three reasons to go: the ball is very close, the player is
// already chasing it, or his control pushes him towards it. With none of these the answer is no.
int32_t Mvs_ShouldGoForBall(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    if (ball == nullptr || actor == nullptr || actor->motion == nullptr) return 0;
    const VECTOR4 at = Position(actor);
    const bool live = Game_GetPhase() == PHASE_LIVE;
    // The negative margin shrinks the court, so the player has to stand at least 60.96 cm inside
    // the lines.
    if (RuleSwitch() && NormalGameType() && !Play_IsOnCourt(&at, -kCourtMargin)) return 0;
    if (ball->holder != nullptr && ball->holder != actor) return 0;
    // One ball at a time: a player with a ball in his hands does not go for another lying by him.
    for (const BALL_RECORD* other = Ball_GetList(); other != nullptr; other = other->nextBall)
        if (other != ball && other->holder == actor) return 0;
    if (actor->moveState != nullptr && Mvs_GetRecentMark(actor->moveState) != 0) return 0;
    if (!Actor_MayHoldBall(actor, ball->index)) return 0;
    const int32_t state = Ball_GetState(ball);
    const bool free = state == BALL_STATE_NEW || state == BALL_STATE_CONTACT || state == BALL_STATE_REBOUND ||
                      state == BALL_STATE_LOOSE || state == BALL_STATE_DROPPED;
    // A pass in the air may be grabbed only by the player it is meant for.
    if (!free && !(state == BALL_STATE_PASSED && ball->passReceiver == actor)) return 0;
    const float now = Gameplay_GetTime();
    const SCRAMBLE_STATE& s = g_grab.scramble;
    // For 0.4 s after a scramble changes, only the player it names may go, which keeps the others
    // from diving in at the same moment.
    if (s.mode == 1 && actor != s.player && now - s.changeTime < kScrambleWait) return 0;
    // Holds for everyone, so the player who has just let the ball go cannot snatch it straight
    // back.
    if (now - ball->releaseTime < kScrambleWait) return 0;

    // The decision uses the ball's place half a second ahead, because that is nearer to where a
    // grab would meet it than its present position.
    const VECTOR4 meet = Ball_GetPointAhead(ball, kPredictAhead);
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    if (meet.y > GRAB_MAX_HEIGHT * scale) return 0;
    const VECTOR4 from = {at.x, 0.0f, at.z, 1.0f};
    const VECTOR4 to = {meet.x, 0.0f, meet.z, 1.0f};
    const float distance = FlatDistance(from, to);
    // Another player within 60.96 cm of the straight line to the ball blocks the way. The test is
    // dropped during a dead ball and when the ball is nearer than that radius.
    if (distance > kBlockRadius && Game_GetPhase() != PHASE_DEAD_BALL) {
        for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
            if (o == actor || o->kind != ACTOR_KIND_PLAYER || o->motion == nullptr) continue;
            const VECTOR4 centre = {o->motion->current.position.x, 0.0f, o->motion->current.position.z, 1.0f};
            float nearT = 0.0f, farT = 0.0f;
            if (AI_IntersectRayCircle(&centre, &from, kBlockRadius, &to, &nearT, &farT) == 0) continue;
            // The values are fractions of the line from player to ball, so 0 to 1 means the circle
            // is crossed between the two and not behind him or beyond the ball.
            if ((nearT >= 0.0f && nearT <= 1.0f) || (farT >= 0.0f && farT <= 1.0f)) return 0;
        }
    }
    if (!Mvs_IsWithinGrabReach(actor, distance)) return 0;
    // Returned before the path test, so a ball at his feet needs no free path and no sign of
    // intent.
    if (distance < GRAB_CLOSE) return 1;
    if (!Volume_IsPathFree(&from, &to, kFoot, actor->contact != nullptr ? actor->contact->volumeMask : 0)) return 0;
    if (Bhv_IsChasingBall(actor)) return 1;
    // He counts as wanting the ball when he moves within 30 degrees of its direction with his
    // control pushed past 0.625.
    if (live && !Drill_IsActive() && actor->control != nullptr) {
        const int32_t toPoint = Math_Atan2ToAngle(to.x - from.x, to.z - from.z);
        const int32_t off = std::abs(Signed16(toPoint - Motion_GetVelocityHeading(actor)));
        if (off <= kStickAlign && actor->control->desiredSpeed > kStickPushed) return 1;
    }
    return 0;
}

// Writes one to five start times into out and returns how many. They are in real seconds, so the
// caller multiplies by the rate to get clip time.
int32_t Mvs_GetGrabTimes(const GRAB_CLIP_ENTRY* row, const BALL_RECORD* ball, float rate, float catchHeight, float out[5])
{
    const ANM_CLIP* clip = Mvs_GetGrabRowClip(row, 0);
    if (clip == nullptr || !(rate > 0.0f)) {
        out[0] = 0.0f;
        return 1;
    }
    const float length = clip->duration / rate;
    float c = row->catchTime / rate;
    // The negated test also catches NaN. A catch outside the clip is moved to its end, and
    // Mvs_ChooseGrabClip repeats the same rule so that both work with the same catch time.
    if (!(c >= 0.0f) || c > length) c = length;
    // The latest start allowed leaves a quarter of a second before the catch. A catch at 1.05 s
    // gives 0.8, and a resting ball is then offered starts at 0.8, 0.6, 0.4, 0.2 and 0.
    const float m = std::max(c - 0.25f, 0.0f);
    if (m <= 0.0f) {
        out[0] = 0.0f;
        return 1;
    }
    const int32_t state = ball != nullptr ? Ball_GetState(ball) : BALL_STATE_NEW;
    int32_t n = 0;
    if (ball == nullptr || state == BALL_STATE_NEW || state == BALL_STATE_CONTACT) {
        for (const float k : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) out[n++] = m * k;
        return n;
    }
    for (const float k : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        // The ball physics' time at the catch height nearest this start, a bounce included.
        const float t = ball->physics != nullptr ? BallBody_TimeAtHeightWithBounce(ball->physics, catchHeight, m * k) : -1.0f;
        // With m at 0.8 and the ball at the height after 0.3 s, the clip starts at 0.5. If the
        // ball never reaches the height, the clip plays from its beginning.
        const float s = t < 0.0f ? 0.0f : std::min(std::max(m - t, 0.0f), m);
        // Several guesses often lead to the same bounce; a start equal to the one before it would
        // only repeat the same work.
        if (n > 0 && out[n - 1] == s) continue;
        out[n++] = s;
    }
    return n;
}

// Tries every allowed row at each of its start times and on both sides, and keeps the cheapest
// fit. Nothing on the player or the ball is changed, so a failed search has no effect on them.
int32_t Mvs_ChooseGrabClip(COURT_ACTOR* actor, BALL_RECORD* ball, const GRAB_CHOICE_PARAMS* params, GRAB_CHOICE* out)
{
    if (actor == nullptr || ball == nullptr || params == nullptr || out == nullptr || params->table == nullptr) return 0;
    if (!(params->rate > 0.0f) || actor->motion == nullptr) return 0;
    const float rate = params->rate;
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    const VECTOR4 at = Position(actor);
    VECTOR4 ballNow{};
    Ball_GetPosition(ball, &ballNow);
    const float distance = FlatDistance(at, ballNow);
    const bool drill = Drill_IsActive() != 0;
    GRAB_CANDIDATE best;
    const int32_t count = std::min(params->count, static_cast<int32_t>(GRAB_TABLE_ROWS));
    for (int32_t i = 0; i < count; ++i) {
        const GRAB_CLIP_ENTRY& row = params->table[i];
        const ANM_CLIP* clip = Mvs_GetGrabRowClip(&row, 0);
        if (clip == nullptr || !(clip->duration > 0.0f)) continue;
        if (!RowAllowedByMode(row, actor, ball, params, distance)) continue;
        const float h = row.handPoint.y * scale;
        // A catch made during the clip's jump is allowed twice the height error, 48.768 cm instead
        // of 24.384.
        const bool inJump = row.catchTime >= row.jumpStart && row.catchTime <= row.jumpEnd;
        const float tolerance = inJump ? kJumpTolerance : kHeightTolerance;
        float starts[5];
        const int32_t n = Mvs_GetGrabTimes(&row, ball, rate, h, starts);
        float catchSeconds = row.catchTime / rate;
        if (!(catchSeconds >= 0.0f) || catchSeconds > clip->duration / rate) catchSeconds = clip->duration / rate;
        for (int32_t k = 0; k < n; ++k) {
            // Seconds from now until the hands close if the clip begins at this start: a catch at
            // 1.05 s with a start at 0.6 leaves 0.45 s for the ball to travel.
            const float ahead = catchSeconds - starts[k];
            VECTOR4 p = Ball_GetPointAhead(ball, ahead);
            // A clip's hands reach one height only, so a ball too far above or below it is
            // refused. In a drill the height is ignored, but the point has to lie a foot inside
            // the lines.
            if (!drill && std::fabs(p.y - h) > tolerance) continue;
            if (params->mode == 2 && (row.flags & GRAB_ROW_WIDE) != 0 && std::fabs(p.x) >= kWideLimit) continue;
            if (drill && !Play_IsOnCourt(&p, -kFoot)) continue;
            if ((row.flags & GRAB_ROW_INSIDE) != 0 && !Play_IsOnCourt(&p, -kInsideRow)) continue;
            for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
                if (mirrored && Mvs_GetGrabRowClip(&row, 1) == nullptr) continue;
                const uint32_t flags = mirrored ? Mvs_ShiftMaskBits(row.flags, GRAB_ROW_SIDE_LOW, GRAB_ROW_SIDE_HIGH) : row.flags;
                // Compared after the side bits have been exchanged, so a caller can ask for a side
                // and get either a plain or a mirrored clip. Mvs_StartBallGrab passes zeros, which
                // lets every row through.
                if ((flags & params->requiredMask) != params->requiredFlags) continue;
                const float clipStart = starts[k] * rate;
                // Refuses a start at which the clip's feet are too far out of step with the
                // player's running stride, since the legs would visibly jump.
                if ((row.flags & GRAB_ROW_STRIDE) != 0 &&
                    Stride_PhaseError(actor, row.stride[mirrored], GRAB_STRIDE_ENTRIES, kStrideInterval, clipStart) >
                        kStrideError) {
                    continue;
                }
                GRAB_CANDIDATE c;
                if (!Fit(actor, row, mirrored, clipStart, p, distance, &c)) continue;
                // Strictly less, so on a tie the earlier row wins, and within a row the earlier
                // start in the list and the unmirrored side.
                if (c.cost < best.cost) {
                    best = c;
                    best.choice.row = i;
                    best.choice.mirrored = mirrored;
                    best.choice.startTime = clipStart;
                    best.choice.ballPoint = p;
                    best.choice.catchHeight = h;
                    best.choice.rate = rate;
                }
            }
        }
    }
    if (best.cost == FLT_MAX) return 0;
    // Once more with the ball's point at the catch's own time.
    const GRAB_CLIP_ENTRY& row = params->table[best.choice.row];
    if ((row.flags & GRAB_ROW_RACK) == 0) {
        const float catchClip = std::min(row.catchTime, Mvs_GetGrabRowClip(&row, best.choice.mirrored)->duration);
        VECTOR4 p{};
        // Only the ball's point and the standing spot are renewed. The row, side, start and turn
        // stay as chosen, and the limits in Fit are not applied again.
        Ball_PredictPosition(ball, &p, (catchClip - best.choice.startTime) / rate, nullptr);
        float rx, rz;
        AI_TurnXZ(best.local.x, best.local.z, Anm_GetActorFacing(actor) + best.choice.headingTurn, &rx, &rz);
        best.choice.ballPoint = p;
        best.choice.startPoint = {p.x - rx, at.y, p.z - rz, 1.0f};
    }
    *out = best.choice;
    return 1;
}

// All refusals up to the choice of a clip come before the first change to the player, so a grab
// that cannot be made leaves his present move running. Forcing skips only Mvs_ShouldGoForBall; the
// lock, the right to hold the ball and the need for a fitting clip still apply.
int32_t Mvs_StartBallGrab(COURT_ACTOR* actor, BALL_RECORD* ball, int32_t forced)
{
    if (actor == nullptr || ball == nullptr || actor->moveState == nullptr || actor->motion == nullptr) return 0;
    MOVE_STATE* ms = actor->moveState;
    if (Move_ActorKindSigned(actor) == GRAB_MOVE_KIND) return 0;
    if ((ms->lock & MOVE_LOCK_LOCKED) != 0 && Move_ActorKindSigned(actor) != 1) return 0;
    if (!Actor_MayHoldBall(actor, ball->index)) return 0;
    if (!forced && !Mvs_ShouldGoForBall(ball, actor)) return 0;
    GRAB_CHOICE_PARAMS params{};
    params.table = g_grab.rows;
    params.count = GRAB_TABLE_ROWS;
    params.mode = 0;
    params.requiredMask = 0;
    params.requiredFlags = 0;
    // Full speed for a ball that is live and not DROPPED, slightly slower otherwise. The rate goes
    // into the search as well, since it changes when the hands arrive.
    params.rate = Game_GetPhase() == PHASE_LIVE && Ball_GetState(ball) != BALL_STATE_DROPPED ? 1.0f : 0.95f;
    GRAB_CHOICE choice{};
    if (!Mvs_ChooseGrabClip(actor, ball, &params, &choice)) return 0;
    const GRAB_CLIP_ENTRY& row = g_grab.rows[choice.row];
    const ANM_CLIP* clip = Mvs_GetGrabRowClip(&row, choice.mirrored);

    // The old move's lock is lifted for the change and set again for the grab, which stays locked
    // until its clip ends or the update function gives it up.
    ms->lock &= ~MOVE_LOCK_LOCKED;
    if (!Mvs_StartMoveWithParams(actor, &MOVE_BALL_GRAB, nullptr)) return 0;
    ms->lock |= MOVE_LOCK_LOCKED;
    ms->moveFlags |= MOVE_FLAG_GRABBING;
    Anm_ResetActorMotion(actor->motion);
    if (actor->contact != nullptr) {
        actor->contact->flags &= ~kContactDisarmed;
        actor->contact->flags |= CONTACT_FLAG_ANCHORED;
        actor->contact->reach = kContactReach;
    }
    BALL_GRAB_PARAMS p{};
    p.clip = clip;
    const float catchClip = std::min(row.catchTime, clip->duration);
    const int32_t hand = Anm_GetBallHandAt(clip, BALL_HAND_BOTH, catchClip);
    const uint32_t handClass = hand == BALL_HAND_ONE ? GRAB_HAND_CLASS_ONE
                               : hand == BALL_HAND_TWO ? GRAB_HAND_CLASS_TWO
                                                       : GRAB_HAND_CLASS_BOTH;
    const uint32_t flags = choice.mirrored ? Mvs_ShiftMaskBits(row.flags, GRAB_ROW_SIDE_LOW, GRAB_ROW_SIDE_HIGH) : row.flags;
    // The row's hand bits are replaced by the hand the chosen clip really uses at the catch. The
    // update function relies on them to pick the arm to guide.
    p.rowFlags = (flags & ~GRAB_HAND_CLASS_MASK) | handClass;
    p.heading = Signed16(Anm_GetActorFacing(actor) + choice.headingTurn);
    p.startTime = choice.startTime;
    p.catchTime = catchClip;
    p.forced = forced;
    p.ballPoint = choice.ballPoint;
    p.rate = choice.rate;
    const VECTOR4 at = Position(actor);
    // The shift from where he stands to where he should stand. It is spread over the clip from the
    // start to the catch, so he slides into place instead of jumping there.
    p.dx = choice.startPoint.x - at.x;
    p.dz = choice.startPoint.z - at.z;
    p.progress = 0.0f;
    p.from = choice.startTime;
    p.to = catchClip;
    p.ball = ball;
    // Copied only after the move has started, because the start was given no parameters and the
    // words now belong to this move.
    std::memcpy(ms->params, &p, sizeof(p));
    Anm_StopPlayerChannels(actor);
    Anm_PlayActorAnim(actor, clip, choice.startTime, 0.2f, choice.rate, choice.headingTurn, 1, 0);
    return 1;
}

void Mvs_DropGrab(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->contact == nullptr) return;
    Contact_ResetSphereSet(actor);
    actor->contact->flags |= kContactDisarmed;
    Contact_SetCatchCallback(actor->contact, kContactGrabMask);
}

// Decides at the end of the clip whether the player gets the ball. It returns 1 when the pick-up
// was reported, and 0 when the ball is held, a rival is clearly nearer or the hands are too far
// away.
int32_t Mvs_TryGrabAtEnd(COURT_ACTOR* actor)
{
    BALL_GRAB_PARAMS* p = ParamsOf(actor);
    if (p == nullptr || p->ball == nullptr) return 0;
    BALL_RECORD* ball = p->ball;
    if (Ball_GetState(ball) == BALL_STATE_HELD || (actor->flags & 0x3u) != 0) return 0;
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    const float own = FlatDistance(Position(actor), ballAt);
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == actor || o->kind != ACTOR_KIND_PLAYER || o->motion == nullptr) continue;
        const int32_t k = Move_ActorKindSigned(o);
        // Gives way to a player in one of these moves who is nearer by more than 30.48 cm. At 100
        // cm from the ball he yields to one at 60, but not to one at 75.
        if ((k == 14 || k == 15 || k == 28) && FlatDistance(Position(o), ballAt) + kCloserRival < own) return 0;
    }
    if (ball->holder != nullptr) return 0;
    if (!p->caught) {
        VECTOR4 hand{};
        // When no ball point can be predicted, the middle between the two hand joints stands in.
        // Row 3 of a joint matrix holds its position.
        if (!Mvs_PredictActorBallPoint(actor, &hand, Gameplay_GetTime()) && actor->jointMatrices != nullptr) {
            const MATRIX4& a = actor->jointMatrices[BALL_HAND_ONE_JOINT];
            const MATRIX4& b = actor->jointMatrices[BALL_HAND_TWO_JOINT];
            hand = {(a.m[3][0] + b.m[3][0]) * 0.5f, (a.m[3][1] + b.m[3][1]) * 0.5f, (a.m[3][2] + b.m[3][2]) * 0.5f, 1.0f};
        }
        const float dx = hand.x - ballAt.x, dy = hand.y - ballAt.y, dz = hand.z - ballAt.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > GRAB_HAND_REACH) {
            Mvs_DropGrab(actor);
            return 0;
        }
    }
    p->caught = 1;
    EVT_BallPickedUp(ball, actor);
    // Tested again because the event just sent may already have given the ball to someone.
    if (ball->holder == nullptr) Ball_AttachToPlayer(ball, actor);
    return 1;
}

void Mvs_BallGrabUpdateFunction(COURT_ACTOR* actor)
{
    BALL_GRAB_PARAMS* p = ParamsOf(actor);
    if (p == nullptr || actor->instance == nullptr) return;
    const ANM_CLIP_SLOT* slot = actor->instance->slotA;
    const float clipTime = slot != nullptr ? slot->time : 0.0f;
    const float length = p->clip != nullptr ? p->clip->duration : 0.0f;
    // The flag is cleared inside, so the new window is set just once. Progress goes back to zero
    // because the distance and the time span are both new.
    if ((p->rowFlags & GRAB_ROW_RACK) != 0 && clipTime > p->catchTime) {
        // Once: the root heads for the rack over the rest of the clip.
        VECTOR4 rack{};
        GameMode_ShootoutGetBallRackPosition(p->ball, &rack);
        const VECTOR4 at = Position(actor);
        p->dx = rack.x - at.x;
        p->dz = rack.z - at.z;
        p->progress = 0.0f;
        p->from = clipTime;
        p->to = length;
        p->rowFlags &= ~GRAB_ROW_RACK;
        if (actor->jointMatrices != nullptr) {
            const MATRIX4& j = actor->jointMatrices[4];
            const VECTOR4 foot = {j.m[3][0], j.m[3][1], j.m[3][2], 1.0f};
            // Limb 3 is given the present place of joint 4 as its target at full weight, so it
            // stays planted as the body starts to move.
            Mvs_SetLimbTarget(actor, 3, &foot, 1.0f, 0, 0);
        }
    }
    // The window is rebuilt from the plan on each update, and only the progress is written back.
    // Losing it would apply the part of the shift already made a second time.
    MOVE_ROOT_WINDOW window = {p->dx, p->dz, p->progress, p->from, p->to};
    Mvs_StepRootOffsetByClip(actor, &window);
    p->progress = window.progress;

    // The hands reach for the ball around the catch.
    const float e = p->catchTime - clipTime;
    float w;
    if (e > 0.0f) {
        w = 1.0f - std::min(e, kReachRamp) / kReachRamp;
    } else {
        const float fall = std::min(kReachRamp, length - p->catchTime);
        w = fall > 0.0f ? 1.0f + e / fall : 0.0f;
    }
    w = std::clamp(w, 0.0f, 1.0f);
    const uint32_t handClass = p->rowFlags & GRAB_HAND_CLASS_MASK;
    // Only one-handed grabs are guided; a grab with both hands plays as the clip has it.
    if (w > 0.0f && p->clip != nullptr && (handClass == GRAB_HAND_CLASS_ONE || handClass == GRAB_HAND_CLASS_TWO)) {
        const int32_t slotIndex = handClass == GRAB_HAND_CLASS_TWO ? 1 : 0;
        const int32_t joint = handClass == GRAB_HAND_CLASS_TWO ? BALL_HAND_TWO_JOINT : BALL_HAND_ONE_JOINT;
        VECTOR4 local{};
        Anm_GetBallOffsetAt(p->clip, &local, actor->scale > 0.0f ? actor->scale : 1.0f, clipTime,
                            joint == BALL_HAND_TWO_JOINT ? BALL_HAND_TWO : BALL_HAND_ONE);
        float rx, rz;
        AI_TurnXZ(local.x, local.z, Anm_GetActorFacing(actor), &rx, &rz);
        const VECTOR4 at = Position(actor);
        VECTOR4 ballAt{};
        if (p->ball != nullptr) Ball_GetPosition(p->ball, &ballAt);
        // The hand keeps the clip's own place and is corrected only in height, by how far the ball
        // differs from the plan. A ball planned at 20 cm and now at 25 raises the target by 5.
        const VECTOR4 target = {at.x + rx, at.y + local.y + (ballAt.y - p->ballPoint.y), at.z + rz, 1.0f};
        Mvs_SetLimbTarget(actor, slotIndex, &target, w, 0, 0);
    }

    BALL_RECORD* ball = p->ball;
    if (ball == nullptr) return;
    if (ball->holder == nullptr) {
        const SCRAMBLE_STATE& s = g_grab.scramble;
        const float rateNow = slot != nullptr && slot->rate > 0.0f ? slot->rate : 1.0f;
        // Gives the ball up when a scramble has just gone to someone else and the catch is still
        // more than 0.15 s away. Closer to the catch the grab is played out. The division by the
        // rate turns clip time into real time.
        if (s.mode == 1 && actor != s.player && Gameplay_GetTime() - s.changeTime < kScrambleWait &&
            (p->catchTime - clipTime) / rateNow > 0.15f) {
            actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
            Mvs_StartMoveWithParams(actor, &MoveDesc_Stand, nullptr);
        }
        return;
    }
    if (ball->holder == actor) {
        if (RuleSwitch() && actor->contact != nullptr && (actor->contact->flags & 0x2u) != 0) {
            const VECTOR4 at = Position(actor);
            if (!Play_IsOnCourt(&at, -kOffCourtNudge)) {
                // Moves a holder who has strayed to the edge back to 15.24 cm inside the lines, at
                // most 760.16 cm across and 1417.32 cm along from the centre.
                const float lx = 775.4f - kOffCourtNudge, lz = 1432.56f - kOffCourtNudge;
                const float nx = std::clamp(at.x, -lx, lx), nz = std::clamp(at.z, -lz, lz);
                Actor_TranslateXZ(actor, nx - at.x, nz - at.z);
            }
        }
        if (actor->control != nullptr && actor->control->desiredSpeed > 0.4f && (InstanceFlags(actor) & kInstanceCrouched) == 0) {
            // The turn is measured from where he faces: the grab's clip turned him without
            // the applied facing, and an applied facing taken from the stick turned him nowhere.
            actor->moveState->desiredFacing = Anm_GetActorFacing(actor);
            Anm_TurnActorToTarget(actor, kTurnRate);
        }
        return;
    }
    // Someone else has the ball. The player goes back to standing unless he carries a recent mark
    // or his clip has an attribute set; in those cases the clip is left to finish.
    const bool flagged = actor->instance->clipAttribute != 0;
    if (Mvs_GetRecentMark(actor->moveState) == 0 && !flagged) {
        actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMoveWithParams(actor, &MoveDesc_Stand, nullptr);
    }
}

void Mvs_BallGrabAnimationOverFunction(COURT_ACTOR* actor)
{
    BALL_GRAB_PARAMS* p = ParamsOf(actor);
    // The last chance to take the ball comes while the grab is still the current move, since
    // Mvs_TryGrabAtEnd reads its plan.
    if (p != nullptr && p->ball != nullptr && p->ball->holder == nullptr) Mvs_TryGrabAtEnd(actor);
    if (actor->moveState != nullptr) actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
}

// Takes back what the start put on the player: the grabbing flag, the anchored contact and the
// longer reach. The default end handler runs last, when the player's own state has been restored.
void Mvs_BallGrabEndFunction(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->moveState != nullptr) actor->moveState->moveFlags &= ~MOVE_FLAG_GRABBING;
    if (CONTACT_RECORD* c = actor->contact) {
        c->words[0] = c->words[1] = 0;
        c->flags &= ~CONTACT_FLAG_ANCHORED;
        c->flags |= kContactDisarmed;
        c->reach = 0.0f;
    }
    Contact_ResetSphereSet(actor);
    if (actor->moveState != nullptr && actor->moveState->kindCallback != nullptr) actor->moveState->kindCallback(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

// Lets the two scramble candidates go for a loose game ball in live play, the nearer one first.
// The swap touches only the local pointers, so the order in the scramble state stays as it was.
// Neither is forced, so each must still pass Mvs_ShouldGoForBall.
void Mvs_UpdateTakenBall()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || Ball_GetState(ball) != BALL_STATE_LOOSE || Game_GetPhase() != PHASE_LIVE) return;
    COURT_ACTOR* a = g_grab.scramble.candidates[0];
    COURT_ACTOR* b = g_grab.scramble.candidates[1];
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    if (a != nullptr && b != nullptr && a->motion != nullptr && b->motion != nullptr &&
        FlatDistance(Position(b), at) < FlatDistance(Position(a), at)) {
        std::swap(a, b);
    }
    if (a != nullptr) Mvs_StartBallGrab(a, ball, 0);
    if (b != nullptr) Mvs_StartBallGrab(b, ball, 0);
}
