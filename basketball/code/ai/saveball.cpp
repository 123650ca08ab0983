/*
 * Runs the save: a player goes after a loose ball that is about to leave the court, catches it and
 * throws it back toward a team-mate. Mvs_UpdateLastHolderHook offers the ball to the last holder's
 * team, and Mvs_TryStartSave starts the move once the ball, the path and a clip all fit. Clips
 * come from the g_save table, which must be bound and measured first. The chosen clip, its times
 * and the ball are kept as SAVE_BALL_PARAMS in the player's move state. The update, lift, grab,
 * throw and landing steps find them there through ParamsOf, and do nothing when the actor is in
 * another move.
 */
#include "basketball/code/ai/saveball.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/aigeom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/limbtarget.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/locomotion.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/drill.h"

const MOVE_DESCRIPTOR MoveDesc_SaveBall = {static_cast<uint32_t>(SAVE_MOVE_KIND) << MOVE_KIND_SHIFT, nullptr,
                                           Mvs_SaveBallUpdate, Mvs_DefaultAnimOver, Mvs_SaveBallEnd};

namespace {

constexpr float kGrownCourt = 91.44f;      // the ball 0.6 s ahead may be this far out
constexpr float kLookAhead = 0.6f;
constexpr float kRestAhead = 3.0f;         // where the ball comes to rest
constexpr float kPathSlack = 121.92f;
constexpr int32_t kPathAngle = 5461;       // 30 degrees
constexpr float kEventWait = 0.2f;
constexpr float kTravelShare = 0.8f;
constexpr float kSlackPerSecond = 152.4f;
constexpr float kReachRamp = 0.3f;
constexpr float kLiftLow = 0.8f, kLiftHigh = 1.2f;
// Added to or taken from the player's travel heading, by the row's flags, to get the throw's
// heading. At 65536 units a turn, 6372 is about 35 degrees and 26396 about 145, so the long turn
// sends the ball back behind him.
constexpr int32_t kThrowTurnShort = 6372;
constexpr int32_t kThrowTurnLong = 26396;
constexpr int32_t kThrowSearch = 21845;  // 120 degrees
constexpr int32_t kThrowCone = 5461;
constexpr float kThrowInside = 121.92f;
constexpr float kThrowSpeed = 548.64f;
constexpr float kThrowLift = 365.76f;
constexpr float kBallRadius = 11.811f;  // times the ball's scale (1)
constexpr float kBallClearance = 0.254f;
constexpr uint32_t kContactRestarted = 0x8;
constexpr uint32_t kContactPaired = 0x20;
// The two masks hold flags in opposite pairs: throw add with throw subtract, hand one with hand
// two, 0x80 with 0x100. A mirrored clip throws and reaches on the other side, so its row flags go
// through Mvs_ShiftMaskBits with both masks. A new flag that depends on the side needs a bit in
// each.
constexpr uint32_t kMirrorLow = SAVE_ROW_THROW_ADD | SAVE_ROW_HAND_ONE | 0x80u;
constexpr uint32_t kMirrorHigh = SAVE_ROW_THROW_SUB | SAVE_ROW_HAND_TWO | 0x100u;
constexpr float kNever = 3.4028235e38f;

// Authored rows (tuning data made with the clips): sides alternate, the throw turns one way, the
// other or not at all, every fourth row throws short, odd rows reach with one hand.
constexpr uint32_t RowFlags(int32_t i)
{
    // Row 7 as an example: odd gives 0x100, 7 % 3 = 1 gives the subtracting throw, 7 % 4 = 3 gives
    // the short turn, and odd again gives hand one alone. Row 6 gets 0x80, the adding throw, the
    // long turn and both hands.
    uint32_t f = (i % 2) == 0 ? 0x80u : 0x100u;
    f |= (i % 3) == 0 ? SAVE_ROW_THROW_ADD : (i % 3) == 1 ? SAVE_ROW_THROW_SUB : 0u;
    if (i % 4 == 3) f |= SAVE_ROW_SHORT_TURN;
    f |= (i % 2) == 0 ? (SAVE_ROW_HAND_ONE | SAVE_ROW_HAND_TWO) : SAVE_ROW_HAND_ONE;
    return f;
}

struct SAVE_MODULE {
    GRAB_CLIP_ENTRY rows[SAVE_TABLE_ROWS];
};

// The flags are filled in once at start-up and depend on the row number alone. Binding clips later
// replaces only the clip pointers and the measured fields, so the flags survive a new package.
SAVE_MODULE g_save = [] {
    SAVE_MODULE m{};
    for (int32_t i = 0; i < SAVE_TABLE_ROWS; ++i) m.rows[i].flags = RowFlags(i);
    return m;
}();

// Wraps an angle into -32768..32767, where 65536 units are a full turn. Differences must pass
// through here before they are compared: 30000 - (-30000) = 60000 wraps to -5536, the short way
// round.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

VECTOR4 Position(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

float FlatDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Zero points along +z and positive angles turn toward +x, hence x as the first argument.
// Mvs_SaveThrowBall relies on the same convention when it takes sine for x and cosine for z.
int32_t FlatAngle(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }


float TokenTime(const ANM_CLIP* clip, int32_t type)
{
    const ANM_TOKEN* t = clip != nullptr ? Anm_FindClipToken(clip, type) : nullptr;
    return t != nullptr ? t->time : GRAB_NO_TOKEN;
}

// The params block is raw storage whose meaning depends on the current move, so the kind is
// checked before the cast. The result points into the live move state: writes through it last for
// the rest of the save, and it must not be kept past the move's end.
SAVE_BALL_PARAMS* ParamsOf(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || Move_ActorKindSigned(actor) != SAVE_MOVE_KIND) return nullptr;
    return reinterpret_cast<SAVE_BALL_PARAMS*>(actor->moveState->params);
}

float ClipTime(const COURT_ACTOR* actor)
{
    return actor->instance != nullptr && actor->instance->slotA != nullptr ? actor->instance->slotA->time : 0.0f;
}

float Scale(const COURT_ACTOR* actor) { return actor->scale > 0.0f ? actor->scale : 1.0f; }


bool IsFreeState(int32_t state)
{
    return state == BALL_STATE_NEW || state == BALL_STATE_CONTACT || state == BALL_STATE_LOOSE || state == BALL_STATE_DROPPED;
}

// Looks at players of both teams. The three kinds are alternatives, so a caller with only two
// repeats one of them.
bool AnyPlayerInKinds(const COURT_ACTOR* skip, int32_t a, int32_t b, int32_t c)
{
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == skip || o->kind != ACTOR_KIND_PLAYER) continue;
        const int32_t k = Move_ActorKindSigned(o);
        if (k == a || k == b || k == c) return true;
    }
    return false;
}

bool OutOfBoundsRuleOn() { return GameSettings_IsOutOfBounds() != 0 && Stadium_IsLoaded() != 0; }

bool FeetOut(const COURT_ACTOR* actor)
{
    VECTOR4 over{};
    return Actor_AreFeetInBounds(actor, &over, 0.0f) == 0;
}

void ReportOutOfBounds(COURT_ACTOR* actor, SAVE_BALL_PARAMS* p)
{
    // One report a save: the grab and the throw both see the flag.
    if (p->outOfBounds == 0 || p->reported != 0) return;
    p->reported = 1;
    EVT_OutOfBoundsTouch(actor);
}

}  // namespace

// ---- Small operations ----

float Mvs_HorizontalLength(const VECTOR4* v) { return v != nullptr ? std::sqrt(v->x * v->x + v->z * v->z) : 0.0f; }

// Works from the middle of the cone so that limits on either side of the wrap still compare
// correctly. With low 30000 and high 40922, half is 5461 and the middle wraps to -30075; an angle
// of 20000 is 15461 below that, so the result is 30000, the low limit. The cone must span less
// than half a turn, since a wider one wraps and is taken as the arc on the other side.
int32_t Mvs_ClampAngleToCone(int32_t low, int32_t angle, int32_t high)
{
    const int32_t half = Signed16(high - low) / 2;
    const int32_t width = half < 0 ? -half : half;
    const int32_t middle = Signed16(low + half);
    const int32_t d = Signed16(angle - middle);
    if (d > width) return Signed16(middle + width);
    if (d < -width) return Signed16(middle - width);
    return Signed16(angle);
}

float Mvs_GetBallEventTime()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->lastContactTime : 0.0f;
}

void Mvs_ClearContactFlag8(CONTACT_RECORD* contact)
{
    if (contact != nullptr) contact->flags &= ~kContactRestarted;
}

// Averages the translation rows of the two hand joints. Without joint matrices it falls back to
// the actor's root position, which Mvs_SaveGrab then measures its reach from.
VECTOR4 Mvs_GetHandsMidpoint(const COURT_ACTOR* actor)
{
    if (actor->jointMatrices == nullptr) return Position(actor);
    const MATRIX4& a = actor->jointMatrices[BALL_HAND_ONE_JOINT];
    const MATRIX4& b = actor->jointMatrices[BALL_HAND_TWO_JOINT];
    return {(a.m[3][0] + b.m[3][0]) * 0.5f, (a.m[3][1] + b.m[3][1]) * 0.5f, (a.m[3][2] + b.m[3][2]) * 0.5f, 1.0f};
}

// ---- Tables ----

void Mvs_MeasureGrabRows(GRAB_CLIP_ENTRY* rows, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        GRAB_CLIP_ENTRY& row = rows[i];
        row.catchTime = TokenTime(row.clip, 19);
        row.jumpStart = TokenTime(row.clip, 36);
        row.jumpEnd = TokenTime(row.clip, 37);
        row.handPoint = {};
        row.jumpHeading = 0;
        std::memset(row.stride, 0, sizeof(row.stride));
        if (row.clip == nullptr) continue;
        // A clip without a catch token is sampled at its last moment instead. Mvs_TryStartSave
        // makes the same choice through its minimum with the duration, so the hand point and the
        // contact time agree.
        const float at = row.catchTime < GRAB_NO_TOKEN ? row.catchTime : row.clip->duration;
        Anm_GetBallOffsetAt(row.clip, &row.handPoint, 1.0f, at, BALL_HAND_BOTH);
        // The jump heading needs both tokens; with either one absent it stays 0, which cannot be
        // told from a jump straight along +z.
        if (row.jumpStart < GRAB_NO_TOKEN && row.jumpEnd < GRAB_NO_TOKEN) {
            VECTOR4 d{};
            Anm_GetRootDeltaScaled(row.clip, &d, 1.0f, row.jumpStart, row.jumpEnd);
            row.jumpHeading = Math_Atan2ToAngle(d.x, d.z);
        }
    }
}

// "save_07", "save_07_m".
static NAME_HASH SaveClipName(int32_t row, int32_t mirrored) { return Anm_HashRowName("save_", row, 2, mirrored); }

void Mvs_BindSaveClips(NAME_HASH package)
{
    for (int32_t i = 0; i < SAVE_TABLE_ROWS; ++i) {
        Mvs_SetSaveClip(i, Anm_FindClip(package, SaveClipName(i, 0)), Anm_FindClip(package, SaveClipName(i, 1)));
    }
    // Measuring has to follow the binding, because catch times, hand points and jump headings are
    // read from the clips just set. Code that calls Mvs_SetSaveClip directly must call
    // Mvs_SaveInit afterwards for the same reason.
    Mvs_SaveInit();
}

void Mvs_SetSaveClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror)
{
    if (row < 0 || row >= SAVE_TABLE_ROWS) return;
    g_save.rows[row].clip = clip;
    g_save.rows[row].mirror = mirror;
}

const GRAB_CLIP_ENTRY* Mvs_GetSaveTable() { return g_save.rows; }

void Mvs_SaveInit() { Mvs_MeasureGrabRows(g_save.rows, SAVE_TABLE_ROWS); }

// ---- The decision ----

void Mvs_UpdateLastHolderHook()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || !Mvs_IsSaveableBall(ball)) return;
    COURT_ACTOR* last = ball->lastHolder;
    if (last == nullptr || last->kind != ACTOR_KIND_PLAYER || last->team == nullptr) return;
    Mvs_TrySaveForTeam(last->team);
}

// Decides from the ball and the game alone, before any player is considered. The ball must have
// been free of contact and release for 0.2 s, and one save or grab by a player of either team
// blocks a new one. Mvs_TryStartSave asks again, so a direct call there meets the same conditions.
int32_t Mvs_IsSaveableBall(BALL_RECORD* ball)
{
    if (ball == nullptr || Game_GetPhase() != PHASE_LIVE) return 0;
    if (Game_GetPlayersPerSide() == 1 || GameSettings_GetSpecialPlayFlag() != 0) return 0;
    if (GameType_Is7Sub3() || Drill_IsActiveNoFlag100() || GameType_Is4OtherOr7Sub5()) return 0;
    if (!IsFreeState(Ball_GetState(ball))) return 0;
    const float now = Gameplay_GetTime();
    if (now - Mvs_GetBallEventTime() < kEventWait || now - ball->releaseTime < kEventWait) return 0;
    if (AnyPlayerInKinds(nullptr, SAVE_MOVE_KIND, GRAB_MOVE_KIND, GRAB_MOVE_KIND)) return 0;
    return 1;
}

// A team may not save a ball last held by the other side; a ball with no last holder is open to
// both. The player himself is skipped in the kind check, so only other players' moves can block
// him.
int32_t Mvs_IsSaveAllowed(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* last = ball != nullptr ? ball->lastHolder : nullptr;
    if (last != nullptr && last->team != player->team) return 0;
    return AnyPlayerInKinds(player, SAVE_MOVE_KIND, 0x0F, GRAB_MOVE_KIND) ? 0 : 1;
}

int32_t Mvs_TrySaveForTeam(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        // Self-driven: chasing the ball, or steered by the computer or by a set-up's flags.
        const bool self = Bhv_IsChasingBall(p) != 0 || (p->control != nullptr && !Control_IsHumanDriven(p->control));
        PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(p);
        const bool qualifies = self ? record != nullptr && AI_GetRating06(record) > 59 : Bhv_RecordHoldsState(p, BHV_RECORD_SAVE_REQUEST) != 0;
        if (!qualifies || !Mvs_IsSaveAllowed(p)) continue;
        if (Mvs_TryStartSave(p, ball, 0)) return 1;
    }
    return 0;
}

// Gives the distance the player would cover toward the point before crossing each line. With
// direction (0.6, 0.8) and 60 units to the side line, side is 60 / 0.6 = 100. A player already
// past a line and heading farther out gets a negative distance, which counts as within reach in
// Mvs_IsBallLeavingCourt. When the point is where he stands, both stay at kNever.
void Mvs_GetLineDistances(COURT_ACTOR* player, const VECTOR4* point, float* side, float* end)
{
    const VECTOR4 at = Position(player);
    const float dx = point->x - at.x, dz = point->z - at.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    *side = kNever;
    *end = kNever;
    if (!(length > 1e-3f)) return;
    // Along the unit direction; an axis the direction barely moves along never meets its line.
    const float ux = dx / length, uz = dz / length;
    if (std::fabs(ux) > 1e-6f) *side = (ux > 0.0f ? COURT_HALF_WIDTH - at.x : at.x + COURT_HALF_WIDTH) / std::fabs(ux);
    if (std::fabs(uz) > 1e-6f) *end = (uz > 0.0f ? COURT_HALF_LENGTH - at.z : at.z + COURT_HALF_LENGTH) / std::fabs(uz);
}

// Another player of either team blocks the path when he is no farther off than the point plus the
// slack and lies within the angle on either side of its direction. The slack makes a player just
// beyond the point count too.
int32_t Mvs_IsPathTaken(COURT_ACTOR* mover, const VECTOR4* point, float slack, int32_t angle)
{
    const VECTOR4 at = Position(mover);
    const float reach = FlatDistance(at, *point) + slack;
    const int32_t toPoint = FlatAngle(at, *point);
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == mover || o->kind != ACTOR_KIND_PLAYER || o->motion == nullptr) continue;
        const VECTOR4 op = Position(o);
        if (FlatDistance(at, op) > reach) continue;
        const int32_t off = Signed16(FlatAngle(at, op) - toPoint);
        if ((off < 0 ? -off : off) <= angle) return 1;
    }
    return 0;
}

// Two looks ahead bound the moment. The point 3 s ahead must be off the court, or the ball needs
// no saving; the point 0.6 s ahead must still be within 91.44 of it, or the ball is already too
// far gone. The player must also be near enough to one of the lines along his way, and nobody else
// may stand in it.
int32_t Mvs_IsBallLeavingCourt(BALL_RECORD* ball, COURT_ACTOR* player)
{
    if (ball == nullptr || player == nullptr || player->motion == nullptr) return 0;
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    if (FlatDistance(Position(player), ballAt) > SAVE_REACH) return 0;
    if (Game_GetPhase() != PHASE_LIVE || !OutOfBoundsRuleOn()) return 0;
    const VECTOR4 rest = Ball_GetPointAhead(ball, kRestAhead);
    if (Play_IsOnCourt(&rest, 0.0f)) return 0;
    const VECTOR4 soon = Ball_GetPointAhead(ball, kLookAhead);
    if (!Play_IsOnCourt(&soon, kGrownCourt) || Ball_PredictCollision(ball, kLookAhead)) return 0;
    float side, end;
    Mvs_GetLineDistances(player, &soon, &side, &end);
    if (side > SAVE_LINE_REACH && end > SAVE_LINE_REACH) return 0;
    return Mvs_IsPathTaken(player, &soon, kPathSlack, kPathAngle) ? 0 : 1;
}

// ---- Start ----

uint32_t Mvs_GetThrowSideMask(COURT_ACTOR* player, const VECTOR4* point)
{
    if (player->team == nullptr) return 0;
    const VECTOR4 at = Position(player);
    const float dx = point->x - at.x, dz = point->z - at.z;
    int32_t left = 0;
    for (COURT_ACTOR* t = player->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == player) continue;
        const VECTOR4 tp = Position(t);
        // Negative turns (toward -x when facing +z) are this side.
        const float cross = dz * (tp.x - at.x) - dx * (tp.z - at.z);
        if (cross < 0.0f) ++left;
    }
    // The limits suit four team-mates: 0 or 1 on the negative side gives the subtract flag, 3 or 4
    // the add flag, and an even split of two and two gives no mask at all. A player with no
    // team-mates on court falls in the first case.
    if (left < 2) return SAVE_ROW_THROW_SUB;
    if (left > 2) return SAVE_ROW_THROW_ADD;
    return 0;
}

// Tests whether the gap between where the player stands and where the clip should begin can be
// hidden in the clip's own movement. Each world axis allows the larger of a share of the travel
// and a rate over the real time to contact. From 0.2 to 0.8 at rate 1.2 the window is 0.5 s, or
// 76.2 units; 100 units of travel along x raises that axis to 80. A gap over the limit is refused,
// with dx and dz untouched, or cut to the limit when force is set.
int32_t Mvs_FitSlack(COURT_ACTOR* player, const ANM_CLIP* clip, const GRAB_CHOICE* choice, float contactTime,
                     float travelShare, float perSecond, int32_t force, float* dx, float* dz)
{
    const VECTOR4 at = Position(player);
    float ox = choice->startPoint.x - at.x, oz = choice->startPoint.z - at.z;
    VECTOR4 travel{};
    Anm_GetRootDeltaScaled(clip, &travel, Scale(player), choice->startTime, contactTime);
    float tx, tz;
    AI_TurnXZ(travel.x, travel.z, Anm_GetActorFacing(player) + choice->headingTurn, &tx, &tz);
    const float rate = choice->rate > 0.0f ? choice->rate : 1.0f;
    const float window = std::max(contactTime - choice->startTime, 0.0f) / rate;
    const float sx = std::max(travelShare * std::fabs(tx), perSecond * window);
    const float sz = std::max(travelShare * std::fabs(tz), perSecond * window);
    if (!force && (std::fabs(ox) > sx || std::fabs(oz) > sz)) return 0;
    ox = std::clamp(ox, -sx, sx);
    oz = std::clamp(oz, -sz, sz);
    *dx = ox;
    *dz = oz;
    return 1;
}

int32_t Mvs_TryStartSave(COURT_ACTOR* player, BALL_RECORD* ball, int32_t force)
{
    if (player == nullptr || ball == nullptr || player->moveState == nullptr || player->motion == nullptr) return 0;
    MOVE_STATE* ms = player->moveState;
    if (Move_ActorKindSigned(player) == SAVE_MOVE_KIND || (ms->lock & MOVE_LOCK_LOCKED) != 0) return 0;
    if (!Mvs_IsSaveableBall(ball) || !Mvs_IsBallLeavingCourt(ball, player)) return 0;

    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    GRAB_CHOICE_PARAMS params{g_save.rows, SAVE_TABLE_ROWS, 2, Mvs_GetThrowSideMask(player, &ballAt), 0, 1.0f};
    GRAB_CHOICE choice{};
    if (!Mvs_ChooseGrabClip(player, ball, &params, &choice)) return 0;
    const GRAB_CLIP_ENTRY& row = g_save.rows[choice.row];
    const ANM_CLIP* clip = choice.mirrored ? row.mirror : row.clip;
    if (clip == nullptr) return 0;
    const float contact = std::min(row.catchTime, clip->duration);
    float dx = 0.0f, dz = 0.0f;
    if (!Mvs_FitSlack(player, clip, &choice, contact, kTravelShare, kSlackPerSecond, force, &dx, &dz)) return 0;

    // Everything that can refuse the save comes before this call, so a refusal leaves the player's
    // move, lock and contact record as they were. The params are written only once the move has
    // started, and their zeroed start clears the grabbed and reported marks of any earlier save.
    if (!Mvs_StartMoveWithParams(player, &MoveDesc_SaveBall, nullptr)) return 0;
    ms->lock |= MOVE_LOCK_LOCKED;
    SAVE_BALL_PARAMS p{};
    p.clip = clip;
    p.rowFlags = choice.mirrored ? Mvs_ShiftMaskBits(row.flags, kMirrorLow, kMirrorHigh) : row.flags;
    p.facing = Signed16(Anm_GetActorFacing(player) + choice.headingTurn);
    p.startTime = choice.startTime;
    p.contactTime = contact;
    p.hand = choice.ballPoint;
    // The clip's own root height at the contact, raised or lowered by how far the ball will be
    // from the clip's hands there.
    p.contactHeight = Anm_GetClipRootHeight(clip, contact) * Scale(player) + (choice.ballPoint.y - choice.catchHeight);
    p.outOfBounds = FeetOut(player) ? 1 : 0;
    p.rate = choice.rate;
    p.offset = MOVE_ROOT_WINDOW{dx, dz, 0.0f, choice.startTime, contact};
    p.ball = ball;
    std::memcpy(ms->params, &p, sizeof(p));
    Anm_StopPlayerChannels(player);
    Anm_PlayActorAnim(player, clip, choice.startTime, 0.2f, choice.rate, choice.headingTurn, 1, 0);
    if (CONTACT_RECORD* c = player->contact) {
        Mvs_ClearContactFlag8(c);
        c->flags |= kContactPaired;
        // Doubles whatever radius is there, so doing it twice in one save would compound. The kind
        // check at the top, which turns away a player already saving, prevents that.
        c->radius *= 2.0f;
        Actor_NotePlaceWritten();
        c->reach = static_cast<float>(SAVE_CONTACT_PRIORITY);
    }
    EVT_SaveStarted(player);
    return 1;
}

// ---- Move functions ----

void Mvs_ReachForLooseBall(COURT_ACTOR* actor, const SAVE_BALL_PARAMS* p)
{
    if (p->clip == nullptr || p->ball == nullptr) return;
    const float clipTime = ClipTime(actor);
    const float rate = p->rate > 0.0f ? p->rate : 1.0f;
    const float left = (p->contactTime - clipTime) / rate;
    // The weight rises over the last 0.3 s before contact and falls over the 0.3 s after it. With
    // 0.15 s left it is 0.5, at contact 1, and 0.15 s past contact 0.5 again. Dividing by the rate
    // turns clip time into real time, which the ball's look-ahead needs.
    const float w = left > 0.0f ? 1.0f - std::min(left, kReachRamp) / kReachRamp : std::max(0.0f, 1.0f + left / kReachRamp);
    if (!(w > 0.0f)) return;
    const VECTOR4 target = Ball_GetPointAhead(p->ball, std::max(left, 0.0f));
    if ((p->rowFlags & SAVE_ROW_HAND_ONE) != 0) Mvs_SetLimbTarget(actor, 0, &target, w, 0, 0);
    if ((p->rowFlags & SAVE_ROW_HAND_TWO) != 0) Mvs_SetLimbTarget(actor, 1, &target, w, 0, 0);
}

void Mvs_SaveBallUpdate(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = ParamsOf(actor);
    if (p == nullptr) return;
    Mvs_StepRootOffsetByClip(actor, &p->offset);
    Mvs_ReachForLooseBall(actor, p);
}

// Undoes the contact changes made at the start: the paired flag and the priority in reach are
// cleared and the radius is worked out again. Mvs_DefaultEndMove is called last, after the
// clean-up and the kind callback.
void Mvs_SaveBallEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    if (actor->moveState != nullptr) actor->moveState->moveFlags &= ~MOVE_FLAG_GRABBING;
    if (CONTACT_RECORD* c = actor->contact) {
        c->words[0] = c->words[1] = 0;
        c->reach = 0.0f;
        c->flags &= ~kContactPaired;
        c->flags |= kContactRestarted;
    }
    Contact_UpdateRadius(actor);
    if (actor->kind == ACTOR_KIND_PLAYER && actor->moveState != nullptr && actor->moveState->kindCallback != nullptr) {
        actor->moveState->kindCallback(actor);
    }
    Mvs_DefaultEndMove(actor, incoming);
}

// Stretches the clip's rise so the root meets the ball's height at the contact. With the root at
// 100, the clip reaching 150 and 155 wanted, the scale is 55 / 50 = 1.1 and the offset -10: 150
// becomes 155, while 100 stays 100, so the player doesn't jump as it takes effect. The clamp to
// 0.8..1.2 means a ball far above or below the clip's hands is met only part of the way.
void Mvs_ApplyLiftScale(COURT_ACTOR* actor, const SAVE_BALL_PARAMS* p)
{
    if (actor->motion == nullptr || p->clip == nullptr) return;
    const float now = Position(actor).y;
    // The clip alone would bring the root to its own height at the contact; a clip that stays at
    // the current height there is left as it is.
    const float rise = Anm_GetClipRootHeight(p->clip, p->contactTime) * Scale(actor) - now;
    float e = 1.0f;
    if (std::fabs(rise) > 1e-3f) e = (p->contactHeight - now) / rise;
    if (!std::isfinite(e)) e = 1.0f;
    e = std::clamp(e, kLiftLow, kLiftHigh);
    actor->motion->rootMotion.scaleY = e;
    actor->motion->rootMotion.offsetY = (1.0f - e) * now;
}

void Mvs_SaveLift(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = ParamsOf(actor);
    if (p == nullptr) return;
    // Only ever sets the flag: feet that were out when the save began still count, even if they
    // are in bounds at the lift.
    if (FeetOut(actor)) p->outOfBounds = 1;
    Mvs_MarkActorRecent(actor);
    Mvs_ApplyLiftScale(actor, p);
}

void Mvs_SaveLand(COURT_ACTOR* actor)
{
    if (ParamsOf(actor) == nullptr) return;
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Mvs_ClearRecentMark(actor);
}

void Mvs_SaveGrab(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = ParamsOf(actor);
    if (p == nullptr || p->ball == nullptr || p->ball->holder != nullptr) return;
    BALL_RECORD* ball = p->ball;
    VECTOR4 hand{};
    if (!Mvs_PredictActorBallPoint(actor, &hand, Gameplay_GetTime())) hand = Mvs_GetHandsMidpoint(actor);
    VECTOR4 ballAt{};
    Ball_GetPosition(ball, &ballAt);
    const float dx = hand.x - ballAt.x, dy = hand.y - ballAt.y, dz = hand.z - ballAt.z;
    // Written as a negated test so that a distance that is not a number also fails. A miss leaves
    // the ball loose, and Mvs_SaveThrow then does nothing because the holder is not this actor.
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) <= SAVE_GRAB_REACH)) return;
    p->grabbed = 1;
    EVT_Steal(actor, nullptr, ball);
    // The steal event may already have given someone the ball, so it is attached only while it
    // still has no holder.
    if (ball->holder == nullptr) Ball_AttachToPlayer(ball, actor);
    EVT_BallGiven(actor, ball);
    ReportOutOfBounds(actor, p);
}

// Aims from the row's turn and then bends toward the nearest team-mate who is well inside the
// court and within 120 degrees of that aim, by at most 30 degrees. With travel heading 0 and the
// long add turn the aim is 26396; a mate at 30000 is thrown to exactly, while one at -30000 is
// 9140 away and the heading stops at 31857. With no such mate the aim is used as it is.
int32_t Mvs_SaveThrowBall(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    const VECTOR4 at = Position(actor);
    int32_t a = Motion_GetVelocityHeading(actor);
    const SAVE_BALL_PARAMS* p = ParamsOf(actor);
    const uint32_t flags = p != nullptr ? p->rowFlags : 0u;
    const int32_t b = (flags & SAVE_ROW_SHORT_TURN) != 0 ? kThrowTurnShort : kThrowTurnLong;
    if ((flags & SAVE_ROW_THROW_ADD) != 0) a += b;
    if ((flags & SAVE_ROW_THROW_SUB) != 0) a -= b;
    a = Signed16(a);
    int32_t heading = a;
    float best = FLT_MAX;
    if (actor->team != nullptr) {
        for (COURT_ACTOR* t = actor->team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
            if (t == actor || t->motion == nullptr) continue;
            const VECTOR4 tp = Position(t);
            if (!Play_IsOnCourt(&tp, -kThrowInside)) continue;
            const int32_t toMate = FlatAngle(at, tp);
            const int32_t off = Signed16(toMate - a);
            if ((off < 0 ? -off : off) > kThrowSearch) continue;
            const float d = FlatDistance(at, tp);
            if (d < best) {
                best = d;
                heading = Mvs_ClampAngleToCone(a - kThrowCone, toMate, a + kThrowCone);
            }
        }
    }
    if (ball != nullptr && ball->physics != nullptr) {
        const float floor = kBallRadius + kBallClearance;
        // Lifts a ball held too low to 12.065, its radius plus a small clearance, so that it
        // doesn't start its flight in the floor. The sync must follow this write to carry the new
        // position into the body.
        if (ball->physics->position.y < floor) ball->physics->position.y = floor;
        BallBody_SyncPositionFromCm(ball->physics);
        const float r = static_cast<float>(heading) * MATH_ANGLE_TO_RADIANS;
        const VECTOR4 v = {std::sin(r) * kThrowSpeed, kThrowLift, std::cos(r) * kThrowSpeed, 0.0f};
        Ball_SetVelocity(ball->physics, &v);
    }
    return heading;
}

void Mvs_SaveThrow(COURT_ACTOR* actor)
{
    SAVE_BALL_PARAMS* p = ParamsOf(actor);
    if (p == nullptr || p->ball == nullptr || p->ball->holder != actor) return;
    BALL_RECORD* ball = p->ball;
    // Reported while he still holds the ball, before the release. If the grab has already
    // reported, this call does nothing.
    ReportOutOfBounds(actor, p);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Mvs_SaveThrowBall(actor, ball);
    EVT_BallThrownBack(actor, ball);

    // Keep the landing in play: a root that would pass the side line by the clip's end-of-save
    // token is pulled back over the rest of the way.
    const ANM_CLIP* clip = p->clip;
    const float now = ClipTime(actor);
    const ANM_TOKEN* late = nullptr;
    for (const ANM_TOKEN* t = clip != nullptr ? Anm_FirstClipTokenAfter(clip, now) : nullptr; t != nullptr;
         t = Anm_NextClipToken(t)) {
        if (t->type == 82 && t->time > now) {
            late = t;
            break;
        }
    }
    if (late == nullptr) return;
    VECTOR4 d{};
    Anm_GetRootDeltaScaled(clip, &d, Scale(actor), now, late->time);
    float wx, wz;
    AI_TurnXZ(d.x, d.z, Anm_GetActorFacing(actor), &wx, &wz);
    const float x = Position(actor).x + wx;
    const float radius = actor->contact != nullptr ? actor->contact->radius : 0.0f;
    const float limit = COURT_HALF_WIDTH - radius;
    if (std::fabs(x) <= limit) return;
    // Replaces the offset set at the start, and Mvs_SaveBallUpdate applies it between now and the
    // token. A root due to end 25 past the limit on the +x side gets -25, on the -x side +25. Only
    // the side lines are handled; a landing past an end line is left alone.
    p->offset = MOVE_ROOT_WINDOW{(x > 0.0f ? limit : -limit) - x, 0.0f, 0.0f, now, late->time};
}
