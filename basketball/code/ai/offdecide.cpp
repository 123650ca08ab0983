/*
 * Decides what a player on offence does next, each decision ending in a behaviour pushed for him
 * or in 0 when nothing suits. Off_DecideAction splits on who holds the ball: a holder runs down an
 * ordered list of tries and stops at the first that returns nonzero, while the others may cut or
 * flash to the post. The tries weigh lane, pass, drive and post values against thresholds that
 * shift with the side's offence mode, the possession time left and ratings. The value functions
 * only compute; the tries and the start helpers clear the behaviour stacks and push new work, so a
 * nonzero result means the player is already committed.
 */
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playspot.h"
#include "basketball/code/ai/spotcalls.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/streetspecial.h"
#include "core/maths.h"

using namespace offence;

namespace {

// The drive curves list three inputs and then their three outputs; the input is drive tendency
// divided by 99. Off_DriveValue picks among the three by time left, so a keen driver gains most
// from the high curve when time is short.
constexpr RESPONSE_CURVE kDriveBase = {0.0f, 0.5f, 1.0f, 0.85f, 1.1f, 1.75f};
constexpr RESPONSE_CURVE kDriveLow = {0.0f, 0.5f, 1.0f, 0.75f, 0.85f, 1.15f};
constexpr RESPONSE_CURVE kDriveHigh = {0.0f, 0.5f, 1.0f, 1.0f, 2.0f, 2.5f};
constexpr CURVE_KEY kUrgencyCurve[] = {{35.0f, 0.0f}, {50.0f, 0.5f}, {75.0f, 1.0f}};
// Keyed by shot chance in percent, so the caller multiplies the chance by 100 before looking it
// up.
constexpr CURVE_KEY kShotCurve[] = {{20.0f, 0.0f}, {50.0f, 0.7f}, {70.0f, 1.0f}};
// The pass value a passer needs: a better passer sees more passes.
constexpr RESPONSE_CURVE kPassCurve = {40.0f, 75.0f, 90.0f, 0.6f, 0.5f, 0.4f};
// The outputs are chances for a draw, not pass values: a rating of 75 gives a lob 5 times in 100.
constexpr RESPONSE_CURVE kLobCurve = {50.0f, 75.0f, 99.0f, 0.0f, 0.05f, 0.15f};

// Thresholds a drive's total must beat. The first row applies while the side runs a play, the
// second in its other states; the column is the difficulty level held to 0 to 4.
constexpr float kDriveTables[2][5] = {{0.56f, 0.49f, 0.45f, 0.45f, 0.45f}, {0.5f, 0.45f, 0.45f, 0.45f, 0.45f}};
constexpr float kTransitionCap = 18.0f;
constexpr float kNoTeamUrgency = 0.5f;
// Openness towards the basket: the nearest opponent within the cone covers him from this close in
// and leaves him free from this far out.
constexpr int32_t kOpenCone = 10923;  // 60 degrees either side of the line
constexpr float kCoveredWithin = 91.44f;
constexpr float kOpenFrom = 365.76f;
// The range bands of a context: plenty of time, some, little.
constexpr float kBandPlenty = 14.0f;
constexpr float kBandSome = 6.0f;

constexpr uint32_t MOVE_CATCH = 0x0C;
constexpr uint32_t MOVE_PASS_FAKE = 0x1B;
constexpr uint32_t MOVE_KIND_0F = 0x0F;
constexpr uint32_t MOVE_KIND_02 = 0x02;
constexpr uint32_t MOVE_FALLEN = 0x09;
constexpr uint32_t MOVE_POST_A = 0x1E;
constexpr uint32_t MOVE_POST_B = 0x1F;
constexpr uint32_t MOVE_ANKLE = 0x0A;
constexpr uint32_t MOVE_KIND_1D = 0x1D;
constexpr uint32_t MOVE_KIND_24 = 0x24;
constexpr uint32_t MOVE_DOUBLE_A = 0x2B;
constexpr uint32_t MOVE_DOUBLE_B = 0x2C;

constexpr float kIsolationTotal = 0.75f;
constexpr float kPassConsiderTime = 1.75f;
constexpr float kLateTime = 10.0f;
constexpr float kPostFlashTime = 5.0f;
constexpr float kPostFlashSide = 60.96f;
constexpr float kPostFlashFromBasket = 548.64f;
constexpr float kPostFlashReach = 1219.2f;
constexpr uint32_t kInPlaceClass = 0x10u;
constexpr int32_t kPostFlashSpotPlus = 17;
constexpr int32_t kPostFlashSpotMinus = 18;
// The post-up: the reach out from the basket by mid-range rating and by post strength, and the
// cost of starting it farther out.
constexpr float kPostNearest = 121.92f;
constexpr float kPostReachByRating = 182.88f;
constexpr RESPONSE_CURVE kPostReachByStrength = {40.0f, 60.0f, 80.0f, 243.84f, 365.76f, 487.68f};
constexpr RESPONSE_CURVE kPostDistanceCost = {121.92f, 304.8f, 548.64f, 0.0f, 4.0f, 15.0f};
constexpr float kPostLeastTime = 3.0f;
constexpr float kPostPassTime = 5.0f;
constexpr float kPostPassFar = 548.64f;
constexpr float kPostPassReach = 1219.2f;
constexpr float kPostSide = 60.96f;
constexpr uint32_t MOVE_POST_STANCE = 0x4A;
constexpr float kLaneLength = 243.84f;
constexpr float kLaneWeight = 0.3f;
// How far out a shot off a running move is taken (the pull-up and the set shot go farther).
constexpr float kShotOnTheMoveRange = 457.2f;
constexpr float kLaneClear = 121.92f;  // a defender this far off a pass's line does not press it
constexpr float kLaneEnd = 91.44f;     // nor one at either end of it
constexpr float kMarkClose = 60.96f;   // a receiver's defender this near takes half his value
constexpr float kMarkOpen = 182.88f;

// A player with no team reads as mode 0, the mode that restricts shots, drives and cuts least.
int32_t Mode(const COURT_ACTOR* a) { return a != nullptr && a->team != nullptr ? Strategy_GetOffenseMode(a->team) : 0; }
float TimeLeft() { return Ctrl_GetPossessionTimeLeft(); }
bool BehindArc(COURT_ACTOR* a) { return Court_AreAllInZone(a) != 0; }
bool IsDesignated(const COURT_ACTOR* a) { return a != nullptr && Designated(a) == a; }

// A shot is allowed for this player under his side's mode (1 never, 2 only late, 4 only from deep).
bool ShotAllowedByMode(COURT_ACTOR* a)
{
    switch (Mode(a)) {
    case 1: return false;
    case 2: return TimeLeft() < kLateTime;
    case 4: return BehindArc(a);
    default: return true;
    }
}

// The cap is 100 while users divide by 99, so the top tendency comes out slightly above 1.
// Off_DriveLaneValue clamps the quotient again because it shortens a distance with it.
float DriveTendency(COURT_ACTOR* a) { return Math_ClampFloat(AI_TuneRating38(a), 0.0f, 100.0f); }

// His tendency's small push on a drive, by how eager a driver he is (+-0.05).
float DriveBonus(COURT_ACTOR* a) { return 0.1f * (DriveTendency(a) / 99.0f - 0.5f); }

float BlendByRange(const OFF_CONTEXT* c, float low, float mid, float high)
{
    // Nothing is blended: one of the three values is returned whole. Exactly 14 seconds falls in
    // the middle band and exactly 6 in the last.
    if (c->timeLeft > kBandPlenty) return low;
    if (c->timeLeft > kBandSome) return mid;
    return high;
}

// Both tests matter: once the move is no longer locked the catch stops counting, and the player is
// treated as an ordinary holder.
bool Catching(const COURT_ACTOR* a) { return MoveKind(a) == MOVE_CATCH && MoveLocked(a); }

// Clears both stacks, pushes the pass and the receiver's wait for it; the side moves to hold.
int32_t PassTo(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t modifier)
{
    // The clearing comes before the pass is tried, so a return of 0 still leaves the passer with
    // his earlier behaviours gone. Callers then move on to another try or give up for this
    // decision.
    Bhv_ClearAll(passer);
    if (Bhv_StartPass(passer, receiver, modifier) == 0) return 0;
    // Only a computer receiver is told to wait for the ball; a receiver under a user's control
    // keeps whatever he is doing.
    if (IsComputer(receiver)) {
        Bhv_ClearAll(receiver);
        Bhv_StartExpectPass(receiver);
    }
    Bhv_SetTeamInboundState(passer);
    return 1;
}

}  // namespace

// ---- Values ----

float Off_DriveValue(const OFF_CONTEXT* context, COURT_ACTOR* player, float scale, float floor)
{
    if (player == nullptr) return 0.0f;
    float d = DriveTendency(player) / 99.0f;
    // A side that counts as defending has 0.7 taken off the curve input, which puts even a top
    // tendency near 0.3.
    if (TeamAI_IsDefending(player->team) != 0) d -= 0.7f;
    const float f = AI_EvalCurve(&kDriveBase, d);
    const float g = context != nullptr ? BlendByRange(context, AI_EvalCurve(&kDriveLow, d), f, AI_EvalCurve(&kDriveHigh, d)) : f;
    // The floor holds the curve value only. The matchup and the scale come afterwards, so the
    // returned value can still be below it.
    float v = std::fmax(floor, g);
    COURT_ACTOR* q = Defense_FindMatchedPlayer(player);
    if (q != nullptr) {
        // The matched defender's two ratings are weighted 65 to 35 and compared with the driver on
        // the same 0 to 1 scale. A driver at 0.7 against a guard at 0.5 gives u of 0.4 and adds
        // 0.1; the push stays within 0.25 either way, and no matched defender means no push.
        const float guard = 0.65f * static_cast<float>(Rating(q, 21)) / 99.0f + 0.35f * static_cast<float>(Rating(q, 10)) / 99.0f;
        const float u = Math_ClampFloat(2.0f * (d - guard), -1.0f, 1.0f);
        v += 0.25f * u;
    }
    return v * scale;
}

float Off_DriveUrgency(COURT_ACTOR* player)
{
    if (player == nullptr) return 0.0f;
    // The result is subtracted from the drive threshold in Off_TryDrive, so a positive urgency
    // makes a drive easier. A rating of 50 gives c of 0.5, worth 0.1 in the two-for-one window,
    // which turns a threshold of 0.45 into 0.35.
    const float c = Math_InterpolateKeys(kUrgencyCurve, 3, static_cast<float>(Rating(player, 30)));
    const TEAM_PLAY_STATE* block = TeamPlay_GetBlock(player->team);
    switch (Mode(player)) {
    case 0:
        if (Off_IsTwoForOneWindow() != 0) return 0.2f * c;
        if (block != nullptr && block->offenceRow != nullptr) {
            const STRATEGY_OFFENCE_ROW* row = Strategy_GetOffenceRow(player->team);
            if (row != nullptr && row->tempo >= 0.99f) return 0.3f * c;
        }
        return 0.0f;
    case 1:
    // Large enough to put the threshold out of reach, just as the 100 below for the designated
    // player in mode 5 puts it far under any ordinary total.
    case 4: return -100.0f;
    case 3: return IsDesignated(player) ? 0.3f * c : 0.0f;
    case 5: return IsDesignated(player) ? 100.0f : 0.3f * c;
    default: return 0.0f;
    }
}

int32_t Off_IsTwoForOneWindow()
{
    const float clock = Game_GetGameClock();
    // Between 28 and 35 seconds on the game clock, both ends included. From the fourth period on,
    // the window also needs an offence that is not ahead.
    if (clock < 28.0f || clock > 35.0f) return 0;
    if (Game_GetPeriod() < 3) return 1;  // periods count from 0
    const GAME_STATE* g = Game_GetState();
    return g->offence != nullptr && Game_GetScoreMargin(g->offence) < 1 ? 1 : 0;
}

float Off_ShotUrgency(COURT_ACTOR* player)
{
    if (player == nullptr) return 0.0f;
    const int32_t mode = Mode(player);
    if (mode == 1) return -100.0f;
    const float game = Game_GetGameClock();
    const float left = TimeLeft();
    // The game clock runs out no later than the possession here, so this is the last shot of the
    // period. Distance is excused only from the fourth period on when his side is not ahead.
    if (game <= left && game < 2.0f) {
        const bool late = Game_GetPeriod() >= 3 && player->team != nullptr && Game_GetScoreMargin(player->team) < 1;
        // Multiplying z by the attacking direction makes the front half positive for either side,
        // so he may be up to 609.6 cm behind the middle line and still be told to shoot.
        const bool inRange = Pos(player).z * static_cast<float>(Direction(player)) > -609.6f;
        if (late || inRange) return 100.0f;
    }
    // The possession ends before the game clock does, so he must shoot from wherever he stands.
    if (left < game && left < 2.0f) return 100.0f;
    const float pct = 100.0f * AI_GetShotChanceAtDistance(player, BasketDist(player));
    // A 60 percent chance lies midway between the keys at 50 and 70 and gives f of 0.85. In the
    // two-for-one window that becomes an urgency of 0.1275.
    const float f = Math_InterpolateKeys(kShotCurve, 3, pct);
    switch (mode) {
    case 0: {
        if (Off_IsTwoForOneWindow() != 0) return 0.15f * f;
        const STRATEGY_OFFENCE_ROW* row = Strategy_GetOffenceRow(player->team);
        if (row != nullptr && row->tempo >= 0.99f) return BehindArc(player) ? 0.3f * f : 0.15f * f;
        return 0.0f;
    }
    case 4: return BehindArc(player) ? 0.5f * f : 0.0f;
    case 5: return IsDesignated(player) && BasketDist(player) < 304.8f ? 0.15f * f : 0.0f;
    case 2:
    case 3:
        // In modes 2 and 3 the designated player is nudged towards shooting. The others are held
        // back by 0.1 through the first three periods unless their chance is at least 75 percent.
        if (IsDesignated(player)) return 0.15f * f;
        return Game_GetPeriod() < 3 && pct < 75.0f ? -0.1f : 0.0f;
    default: return 0.0f;
    }
}

void Off_InitDecisionContext(OFF_CONTEXT* out, COURT_ACTOR* player, int32_t arg)
{
    float left = TimeLeft();
    // The cap trims a long clock in transition but stays above the 14 second band edge, so
    // BlendByRange still sees plenty of time.
    if (PlayState(player) == TEAM_STATE_TRANSITION && left > kTransitionCap) left = kTransitionCap;
    out->timeLeft = left;
    out->selection = player != nullptr && player->team != nullptr ? kNoTeamUrgency : kNoTeamUrgency;
    out->forced = Mode(player) == 4 ? 1 : 0;
    out->classFlag = arg;
    out->contest = 0.0f;
}

namespace {

// The lane value's bounds in line (the library's fmax and fmin are calls, ten a player, for every
// defender every frame). Each gives the bound for a NaN, as they do; where the two are equal the
// answer is the same number, and the one tie it could take either zero for (a penalty of zero) is
// lost in the subtraction that follows, so the value keeps its bits.
inline float AtLeast(float bound, float x) { return x > bound ? x : bound; }
inline float AtMost(float bound, float x) { return x < bound ? x : bound; }

// The lane value with a second player left out (the receiver at the lane's end).
float LaneValue(const VECTOR4* end, COURT_ACTOR* actor, COURT_ACTOR* other, const VECTOR4* start, float length, float weight,
                int32_t ignoreFallen)
{
    // The value starts at 1 and loses up to 1 for each player near the line, with no lower bound,
    // so several defenders push it below zero. What counts is the detour through a player, d1 + d2
    // - d, against length. On a 609.6 line with length 243.84, a defender 365.76 from both ends
    // makes a detour of 121.92, or 0.5; the end term takes off about 0.06, k is 0.44 and the
    // penalty 0.56.
    float value = 1.0f;
    const float d = FloorDist(*start, *end);
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
        if (p == actor || p == other || Excluded(p)) continue;
        const VECTOR4 q = Pos(p);
        if (ignoreFallen != 0 && (MoveKind(p) == MOVE_FALLEN || Actor_IsLyingDown(p))) continue;
        const float d1 = FloorDist(q, *end);
        const float d2 = FloorDist(q, *start);
        // The second term raises the penalty of a player close to the lane's end, by at most
        // 0.375, and eases it for one farther from the end than about five sixths of the lane.
        // Holding d1 to at least 1 keeps a player standing on the end from dividing by zero.
        const float k = (d1 + d2 - d) / length - 0.125f * AtMost(3.0f, d / AtLeast(1.0f, d1) - 1.2f);
        float penalty = 1.0f - AtLeast(0.0f, k);
        // Teammates count at the given weight, and a weight of 0 leaves them out altogether. With
        // no actor given there is no side to compare, so everyone counts in full.
        if (actor != nullptr && p->team == actor->team) penalty *= weight;
        value -= AtLeast(0.0f, penalty);
    }
    return value;
}

}  // namespace

float Bhv_GetOpennessToBasket(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr || player->team->opponent == nullptr) return 0.0f;
    // Starting at the far limit means an empty cone yields exactly 1, fully open, with no special
    // case.
    float nearest = kOpenFrom;
    for (COURT_ACTOR* o = player->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        if ((o->flags & 0x3u) != 0 || !Actor_IsWithinLineAngle(o, player, kOpenCone)) continue;
        const float d = Actor_GetDistToActor(player, o);
        if (d < nearest) nearest = d;
    }
    // A nearest opponent at 228.6 is halfway between the two limits and gives 0.5.
    return Math_ClampFloat((nearest - kCoveredWithin) / (kOpenFrom - kCoveredWithin), 0.0f, 1.0f);
}

float Off_PassLaneValue(const VECTOR4* end, COURT_ACTOR* actor, const VECTOR4* start, float length, float weight,
                        int32_t ignoreFallen)
{
    return LaneValue(end, actor, nullptr, start, length, weight, ignoreFallen);
}

float Off_LaneValueShort(COURT_ACTOR* player, const VECTOR4* end, int32_t ignoreFallen)
{
    const VECTOR4 start = Pos(player);
    // A teammate squarely in the lane costs 0.3 where an opponent costs 1.
    return Off_PassLaneValue(end, player, &start, kLaneLength, kLaneWeight, ignoreFallen);
}

float Off_ProjectOnBasketLine(COURT_ACTOR* player, COURT_ACTOR* other)
{
    const VECTOR4 p = Pos(player);
    const VECTOR4 b = Basket(player);
    // This vector is the line to the basket turned a quarter, so the result is the other player's
    // signed sideways offset from that line and not his distance along it. With the basket
    // straight ahead along positive z, it is simply the difference in x. A player exactly at the
    // basket has no line, and gets 0.
    float px = b.z - p.z;
    float pz = -(b.x - p.x);
    const float len = std::hypot(px, pz);
    if (len <= 0.0f) return 0.0f;
    px /= len;
    pz /= len;
    const VECTOR4 o = Pos(other);
    return (o.x - p.x) * px + (o.z - p.z) * pz;
}

float Off_TableValue(int32_t index)
{
    if (index < 0) index = 0;
    if (index > 4) index = 4;
    // Reads the first row only, whatever state the side is in; an index out of range is pulled to
    // the nearest end.
    return kDriveTables[0][index];
}

float Off_DriveLaneValue(COURT_ACTOR* player, int32_t kind)
{
    const VECTOR4 p = Pos(player);
    const VECTOR4 b = Basket(player);
    const float big = FloorDist(p, b);
    const float t = Math_ClampFloat(DriveTendency(player) / 99.0f, 0.0f, 1.0f);
    // A keener driver needs a shorter stretch of clear lane. For the first kind at 914.4 from the
    // basket with t of 0.5, the reach is 457.2 - 106.68 + 121.92 = 472.44. The next line stops the
    // lane at the basket.
    float reach = kind == OFF_DRIVE_FIRST ? 457.2f - 213.36f * t + std::fmax(0.0f, big - 792.48f) : 762.0f - 396.24f * t;
    reach = std::fmin(big, reach);
    VECTOR4 end = p;
    // At zero distance the end stays on his own position, which avoids the division.
    if (big > 0.0f) {
        end.x += (b.x - p.x) * reach / big;
        end.z += (b.z - p.z) * reach / big;
    }
    return Off_PassLaneValue(&end, player, &p, kLaneLength, kLaneWeight, 0);
}

int32_t Off_DriveFirstRoll(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    const float d = BasketDist(player);
    // This close in, driving is tried first without a draw.
    if (d < 304.8f) return 1;
    const float t = DriveTendency(player);
    const float p = 100.0f * AI_GetShotChanceAtDistance(player, d);
    // The chance weighs tendency against twice the shot percentage: a tendency of 60 with a 45
    // percent shot gives 60 / 150, or 0.4. The floor of 1 covers both being zero. The answer sets
    // only the order of the tries in Off_DecideWithBall, since both are made either way.
    return Draw(t / std::fmax(1.0f, t + 2.0f * p)) ? 1 : 0;
}

float Off_PassCurve(COURT_ACTOR* passer) { return AI_EvalCurve(&kPassCurve, static_cast<float>(Rating(passer, 9))); }

float AI_GetPassValue(int32_t* result, COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t options)
{
    (void)options;
    // Cleared before the early return, so a refused pair leaves the type word at 0. Off_TryPassTo
    // relies on that to tell a refusal from a poor pass.
    if (result != nullptr) {
        for (int32_t i = 0; i < AI_PASS_RESULT_WORDS; ++i) result[i] = 0;
    }
    if (passer == nullptr || receiver == nullptr || passer == receiver || Excluded(receiver) || passer->team == nullptr) return 0.0f;
    const VECTOR4 from = Pos(passer);
    const VECTOR4 to = Pos(receiver);
    // Defenders near the line of the pass press it: full on the line, nothing from kLaneClear off
    // it; the ends are left to the passer's and the receiver's own contests.
    float pressure = 0.0f;
    // Room is the clearance of the opponent nearest the receiver, and stays 1 when there are none.
    // A defender 152.4 away gives 0.5, and beyond 243.84 he no longer matters.
    float room = 1.0f;
    for (COURT_ACTOR* q = FirstOf(passer->team->opponent); q != nullptr; q = NextOnTeam(q)) {
        if (Excluded(q)) continue;
        const VECTOR4 at = Pos(q);
        VECTOR4 foot{};
        if (AI_ClosestPointOnSegment(&foot, &at, &from, &to) != 0 && FloorDist(foot, from) > kLaneEnd && FloorDist(foot, to) > kLaneEnd)
            pressure += std::fmax(0.0f, 1.0f - FloorDist(at, foot) / kLaneClear);
        room = std::fmin(room, Math_ClampFloat((FloorDist(at, to) - kMarkClose) / kMarkOpen, 0.0f, 1.0f));
    }
    // Pressure adds up over defenders and is capped here, so two each half on the line close it as
    // fully as one standing on it.
    const float lane = 1.0f - std::fmin(1.0f, pressure);
    // A long pass loses value: full to 900 cm, half at 2000.
    const float d = FloorDist(from, to);
    // A pass of 1450 cm keeps 0.75. With a clear lane and room of 0.5, the final value is 0.75 *
    // 0.75, about 0.56.
    const float reach = d <= 900.0f ? 1.0f : std::fmax(0.5f, 1.0f - 0.5f * (d - 900.0f) / 1100.0f);
    // A receiver with a defender on him is worth less.
    const float value = lane * reach * (0.5f + 0.5f * room);
    if (result != nullptr) {
        result[AI_PASS_RESULT_TYPE] = 1;
        // Bit 2 marks a lane more than half open, judged on the lane alone and not on length or
        // the receiver's marker.
        result[AI_PASS_RESULT_FLAGS] = lane > 0.5f ? 2 : 0;
        // The catch point is where the receiver stands now, with no lead for his movement. It is
        // copied as raw bits because the result is an array of integer words, and assignment would
        // convert the floats.
        std::memcpy(result + AI_PASS_RESULT_CATCH, &to, sizeof(to));
    }
    return value;
}

// ---- Decisions ----

int32_t Off_CanDecide(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr || player->moveState == nullptr) return 0;
    if (Drill_HasFlags(0x100000u) != 0) return 0;
    if (!IsLive()) return 0;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s->gameType == 4) {
        const int32_t k = s->practiceKind;
        // In this game type some practice kinds take no decisions at all; kind 0 does so only
        // while a play editor session is on.
        if ((k == 0 && PlayEditor_IsSession() == 0) || k == 2 || k == 5 || k == -1) return 0;
    }
    // A set play being set up or run makes the decisions itself.
    if (Play_HoldsOffence() != 0) return 0;
    // The remaining tests concern a holder's current move, so a player without the ball passes
    // here.
    if (!HoldsBall(player)) return 1;
    const uint32_t kind = MoveKind(player);
    if (Catching(player) || kind == MOVE_PASS_FAKE || kind == MOVE_KIND_0F) return 0;
    if ((MoveFlags(player) & 0x4000u) != 0) return 0;
    return 1;
}

int32_t Off_DecideAction(COURT_ACTOR* player, int32_t arg)
{
    if (player == nullptr) return 0;
    // A running drill blocks decisions unless it carries the flag that permits them.
    if (Drill_IsActive() != 0 && Drill_HasFlags(0x100u) == 0) return 0;
    if (!IsLive()) return 0;
    // Off_CanDecide is not asked here; the holder's shot, drive and pass tries ask it themselves.
    if (!HoldsBall(player)) return Off_DecideWithoutBall(player);
    return Off_DecideWithBall(player, arg);
}

int32_t Off_DecideWithBall(COURT_ACTOR* player, int32_t arg)
{
    // Trapped by two defenders, he looks for the man one of them left.
    if (COURT_ACTOR* out = Off_FindDoubleTeamTarget(player); out != nullptr && PassTo(player, out, arg) != 0) return 1;
    // Comes ahead of shooting and driving because it acts only when the backcourt count is almost
    // out.
    if (Off_TryBackcourtPass(player) != 0) return 1;
    // The roll picks whether the drive or the shot comes first. If the first declines, the other
    // still gets its turn before the cutter, escape and post options.
    if (Off_DriveFirstRoll(player) != 0) {
        if (Off_TryDrive(player, OFF_DRIVE_FIRST) != 0) return 1;
        if (Off_TryShootOrPass(player, 0, 0.0f, arg) != 0) return 1;
    } else {
        if (Off_TryShootOrPass(player, 0, 0.0f, arg) != 0) return 1;
        if (Off_TryDrive(player, OFF_DRIVE_FIRST) != 0) return 1;
    }
    if (Off_TryPassToCutter(player, 0) != 0) return 1;
    if (Off_TryEscapePass(player) != 0) return 1;
    return Off_TryLateClockPass(player);
}

int32_t Off_DecideWithoutBall(COURT_ACTOR* player)
{
    COURT_ACTOR* holder = Holder();
    if (HoldsBall(player) || holder == nullptr || !IsLive()) return 0;
    const int32_t mode = Mode(player);
    const bool late = TimeLeft() < kLateTime;
    // A cut is tried before the post flash and is open to any player in these modes, while the
    // flash below is limited to the designated player outside mode 0.
    if ((mode == 0 || mode == 3 || mode == 5 || (mode == 2 && late)) && Off_TryCut(player) != 0) return 1;
    const bool mayFlash = mode == 0 || ((mode == 3 || mode == 5 || (mode == 2 && late)) && IsDesignated(player));
    if (!mayFlash || Off_CanEnterPost(player, holder) == 0) return 0;
    // He flashes to the post on his side; the others spread around him.
    Bhv_SetTeamInboundState(player);
    Off_SpreadAroundHolder(player);
    Bhv_ClearAll(player);
    VECTOR4 post{};
    // Multiplying x by the attacking direction gives his side relative to the way his team plays,
    // so the choice holds at both ends. Exactly on the middle counts as the minus side.
    Court_GetSpot(&post, Pos(player).x * static_cast<float>(Direction(player)) > 0.0f ? kPostFlashSpotPlus : kPostFlashSpotMinus);
    return Bhv_StartPostFlash(player, &post);
}

int32_t Off_CanEnterPost(COURT_ACTOR* player, COURT_ACTOR* holder)
{
    if (player == nullptr || holder == nullptr || player->team == nullptr) return 0;
    if (PlayState(player) != TEAM_STATE_RUN_PLAY || !IsComputer(holder) || TimeLeft() < kPostFlashTime) return 0;
    // Not across the middle from a holder well to one side.
    const float hx = Pos(holder).x, px = Pos(player).x;
    // The product is negative only when the two stand on opposite sides. A holder within 60.96 of
    // the middle may feed either side.
    if (std::fabs(hx) > kPostFlashSide && hx * px < 0.0f) return 0;
    const bool posted = (player->instance != nullptr && (player->instance->clipAttribute & kInPlaceClass) != 0) || MoveKind(player) == MOVE_POST_A || MoveKind(player) == MOVE_POST_B;
    if (!posted) return 0;
    // He must be at least 548.64 out, yet Off_PostTargetValue on the next test refuses him beyond
    // his own reach. With a rating of 99 and a strength of 80 that reach is 670.56, so the band in
    // which a flash starts is narrow.
    if (BasketDist(player) < kPostFlashFromBasket || Dist(player, holder) > kPostFlashReach) return 0;
    if (Off_PostTargetValue(player) <= 0.0f) return 0;
    return AI_GetPassValue(nullptr, holder, player, 0) >= Off_PassCurve(holder) ? 1 : 0;
}

int32_t Off_TryBackcourtPass(COURT_ACTOR* holder)
{
    if (!HoldsBall(holder) || Off_CanDecide(holder) == 0) return 0;
    const GAME_STATE* g = Game_GetState();
    // Waits until a second or less remains on the count, so the ordinary ways of bringing the ball
    // up come first.
    if (g->backcourtCount.time > 1.0f) return 0;
    const int32_t dir = Direction(holder);
    if (Pos(holder).z * static_cast<float>(dir) > 0.0f) return 0;
    COURT_ACTOR* best = nullptr;
    float bestValue = 0.0f;
    for (COURT_ACTOR* t = FirstOf(holder->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == holder || Pass_IsEligibleReceiver(holder, t) == 0) continue;
        // The receiver must be clearly past the middle line, by more than 60.96, and not merely
        // touching it.
        if (Pos(t).z * static_cast<float>(dir) <= 60.96f) continue;
        const float v = AI_GetPassValue(nullptr, holder, t, 0);
        // The first candidate is taken whatever his value, since there is no minimum here: a poor
        // pass is still thrown when the count is nearly gone.
        if (best == nullptr || v > bestValue) {
            best = t;
            bestValue = v;
        }
    }
    return best != nullptr ? PassTo(holder, best, 0) : 0;
}

int32_t Off_TryShootOrPass(COURT_ACTOR* player, int32_t passOnly, float bonus, int32_t arg)
{
    if (!HoldsBall(player) || Off_CanDecide(player) == 0) return 0;
    const float left = TimeLeft();
    const int32_t mode = Mode(player);
    const bool live = IsLive();
    COURT_ACTOR* best = nullptr;
    float bestScore = 0.0f;
    // With 1.75 seconds or less a pass leaves no time for the shot, so only the holder is scored.
    // Mode 4 is the exception: a holder inside the arc may not shoot, so teammates are still
    // looked at.
    if (left > kPassConsiderTime || (mode == 4 && !BehindArc(player))) {
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
            if (t == player || Pass_IsEligibleReceiver(player, t) == 0 || !live) continue;
            if (!ShotAllowedByMode(t)) continue;
            // Cutters are left to Off_TryPassToCutter, which judges them by the pass and not by a
            // shot from where they are now.
            if (Bhv_IsCutting(t) != 0 || MoveKind(t) == MOVE_KIND_1D) continue;
            OFF_CONTEXT c{};
            Off_InitDecisionContext(&c, t, arg);
            const float spot = Off_HotSpotClamp(Play_GetSpotBonus(t));
            const float score = Shot_GetShotValue(t, player, &c) + spot + Off_ShotUrgency(t);
            // The best score starts at 0 and ties do not replace it, so nobody is chosen without a
            // positive score, and the holder must strictly beat the best teammate to keep the
            // ball.
            if (score > bestScore) {
                best = t;
                bestScore = score;
            }
        }
    }
    const float urgency = Off_ShotUrgency(player);
    // Ordinary urgencies stay at or below 0.5, so only the 100 given when a clock is expiring lets
    // him shoot on a pass-only call.
    if ((passOnly == 0 || urgency > 1.0f) && live && ShotAllowedByMode(player)) {
        OFF_CONTEXT c{};
        Off_InitDecisionContext(&c, player, arg);
        const float spot = Off_HotSpotClamp(Play_GetSpotBonus(player));
        const float score = urgency + bonus + Shot_GetShotValue(player, player, &c) + spot;
        if (score > bestScore) {
            best = player;
            bestScore = score;
        }
    }
    if (best == nullptr) return 0;
    if (best == player) {
        Bhv_ClearAll(player);
        return Bhv_StartShot(player, 0, bonus) != 0 ? 1 : 0;
    }
    // The teammate was chosen by the worth of his shot alone. If the pass to him does not beat the
    // passer's need, the try ends without falling back to the second best.
    if (AI_GetPassValue(nullptr, player, best, 0) <= Off_PassCurve(player)) return 0;
    return PassTo(player, best, arg);
}

int32_t Off_TryDrive(COURT_ACTOR* player, int32_t kind)
{
    if (!HoldsBall(player) || Off_CanDecide(player) == 0) return 0;
    const uint64_t flags = MoveFlags(player);
    if ((flags & 0x20u) != 0 && (flags & 0x10u) == 0) return 0;
    const uint32_t move = MoveKind(player);
    if (move == MOVE_KIND_02) return 0;
    // A locked move normally has to finish first; a catch and one other kind may be broken into a
    // drive.
    if (MoveLocked(player) && move != MOVE_KIND_24 && !Catching(player)) return 0;
    // This kind skips the clock, mode and lane value tests and asks only whether somebody is in
    // the way.
    if (kind == OFF_DRIVE_FREE) {
        const VECTOR4 p = Pos(player);
        const int32_t toBasket = AngleToBasket(player);
        for (COURT_ACTOR* q = FirstOf(player->team != nullptr ? player->team->opponent : nullptr); q != nullptr; q = NextOnTeam(q)) {
            if (Excluded(q) || FloorDist(Pos(q), p) >= 243.84f) continue;
            // Angles run 65536 to the turn, so 8192 is 45 degrees either side of the line to the
            // basket. A defender there stops the drive unless he is locked in a move other than
            // MOVE_POST_B.
            if (AbsTurn(AngleTo(p, Pos(q)), toBasket) >= 8192) continue;
            if (!MoveLocked(q) || MoveKind(q) == MOVE_POST_B) return 0;
        }
        // Already isolating counts as success, so the behaviour is not cleared and begun again on
        // each decision.
        if (Bhv_IsIsolating(player) != 0) return 1;
        Bhv_SetTeamInboundState(player);
        Bhv_ClearAll(player);
        return Bhv_StartIsolation(player, nullptr);
    }
    if (TimeLeft() < 1.0f || !IsLive()) return 0;
    const int32_t mode = Mode(player);
    if (!(mode == 0 || mode == 3 || mode == 5 || (mode == 2 && TimeLeft() < kLateTime))) return 0;
    const float d = BasketDist(player);
    if (d < 121.92f || d > 1036.32f) return 0;
    OFF_CONTEXT c{};
    Off_InitDecisionContext(&c, player, 0);
    // The lane value is passed as the scale, so a half blocked lane halves the worth of the drive,
    // and a negative one makes it negative.
    const float v = Off_DriveValue(&c, player, Off_DriveLaneValue(player, kind), 0.0f);
    const float total = v + DriveBonus(player);
    float threshold = 0.85f;
    if (kind == OFF_DRIVE_FIRST) {
        int32_t level = GameSettings_GetRecord()->difficulty;
        if (level < 0) level = 0;
        if (level > 4) level = 4;
        // For example, level 1 while running a play starts at 0.49, and an urgency of 0.1 lowers
        // it to 0.39. Kinds other than the first keep the fixed 0.85.
        threshold = kDriveTables[PlayState(player) == TEAM_STATE_RUN_PLAY ? 0 : 1][level] - Off_DriveUrgency(player);
    }
    if (total <= threshold) {
        // Short of a drive, a street game's handler may still take his man on with a special move.
        if (kind != OFF_DRIVE_FIRST || StreetSpecial_IsStreetGame() == 0 || StreetSpecial_TryStart(player) == 0) return 0;
        Bhv_SetTeamInboundState(player);
        Bhv_ClearAll(player);
        return Bhv_StartIsolation(player, nullptr);
    }
    return Off_StartDrive(player, total);
}

int32_t Off_StartDrive(COURT_ACTOR* player, float total)
{
    if (player == nullptr) return 0;
    if (Bhv_IsIsolating(player) != 0) return 1;
    Bhv_SetTeamInboundState(player);
    Bhv_ClearAll(player);
    // A total between the drive threshold and 0.75 gets a dribble sequence, and a higher one an
    // isolation. A kind held to 0.85 in Off_TryDrive therefore reaches only the isolation.
    if (total >= kIsolationTotal) return Bhv_StartIsolation(player, nullptr);
    return Bhv_StartDribbleSequence(player, 0);
}

int32_t Off_TryPassTo(COURT_ACTOR* passer, COURT_ACTOR* receiver, float minimum)
{
    if (passer == nullptr || receiver == nullptr || !HoldsBall(passer)) return 0;
    int32_t result[AI_PASS_RESULT_WORDS];
    const float value = AI_GetPassValue(result, passer, receiver, 0);
    if (result[AI_PASS_RESULT_TYPE] != 1) return 0;
    // A user-controlled receiver who faces within 45 degrees of the basket is accepted even when
    // the lane is at most half open.
    const bool turned = !IsComputer(receiver) && receiver->motion != nullptr &&
                        AbsTurn(receiver->motion->current.facing, AngleToBasket(receiver)) < 8192;
    if ((result[AI_PASS_RESULT_FLAGS] & 2) == 0 && !turned) return 0;
    // The flags are 0 only for a pressed lane, so a lob can come up only for the turned receiver
    // let through above, and it ignores the minimum. The draw stands first in the test, so it is
    // made for open lanes too.
    if (Draw(AI_EvalCurve(&kLobCurve, static_cast<float>(Rating(passer, 8)))) && result[AI_PASS_RESULT_FLAGS] == 0) {
        Bhv_ClearAll(passer);
        return Bhv_StartLobPass(passer, receiver);
    }
    if (value <= minimum) return 0;
    return PassTo(passer, receiver, 0);
}

int32_t Off_TryPassToCutter(COURT_ACTOR* holder, int32_t restrict)
{
    (void)restrict;
    if (!HoldsBall(holder) || Off_CanDecide(holder) == 0 || Mode(holder) == 4) return 0;
    for (COURT_ACTOR* t = FirstOf(holder->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == holder || Bhv_IsCutting(t) == 0) continue;
        // Cutters are tried in team order and the first pass that starts wins. The bar is a fixed
        // 0.6, not the one from the passer's rating.
        if (Off_TryPassTo(holder, t, 0.6f) != 0) return 1;
    }
    return 0;
}

int32_t Off_TryEscapePass(COURT_ACTOR* holder)
{
    if (!HoldsBall(holder) || Off_CanDecide(holder) == 0 || Mvs_IsShooting(holder) != 0) return 0;
    if (Bhv_IsPassing(holder) != 0) return 0;
    // A holder trapped under his own basket: a defender at the rim with his lane count nearly out.
    bool trapped = false;
    for (COURT_ACTOR* q = FirstOf(holder->team != nullptr ? holder->team->opponent : nullptr); q != nullptr; q = NextOnTeam(q)) {
        // Team numbers are turned into a zero-based slot and checked against the array before the
        // count is read.
        const int32_t slot = Actor_GetTeamNumber(q) - 1;
        if (slot >= 0 && slot < GAME_SLOT_COUNTS && Game_GetState()->defenceCounts[slot].time < 1.0f) trapped = true;
    }
    if (!trapped) return 0;
    COURT_ACTOR* best = nullptr;
    float bestDist = HIGHEST;
    for (COURT_ACTOR* t = FirstOf(holder->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == holder || Pass_IsEligibleReceiver(holder, t) == 0 || Actor_IsInBoundsMargin(t, -30.48f) == 0) continue;
        const float d = Dist(t, holder);
        // Takes the nearest eligible teammate without weighing the pass, since getting rid of the
        // ball matters more here than its quality.
        if (d < bestDist) {
            best = t;
            bestDist = d;
        }
    }
    return best != nullptr ? PassTo(holder, best, 0) : 0;
}

float Off_PostTargetValue(COURT_ACTOR* player)
{
    if (player == nullptr) return -1.0f;
    // The opponent is looked for in order: the post partner, then the matched defender, then the
    // nearest opponent. With none of them there is nobody to back down, and the value is -1.
    COURT_ACTOR* o = Mvs_GetPostPartner(player);
    if (o == nullptr) o = Defense_FindMatchedPlayer(player);
    if (o == nullptr) o = Ctrl_FindNearestOpponent(player, nullptr, 0);
    if (o == nullptr) return -1.0f;
    const float strength = Mvs_GetPostStrength(player, 1);
    const float d = BasketDist(player);
    const float reach = kPostReachByRating * static_cast<float>(Rating(player, 28)) / 99.0f + AI_EvalCurve(&kPostReachByStrength, strength);
    // The -1 is no special code, since an ordinary value may also be negative. Callers here test
    // only whether the result is above zero.
    if (d < kPostNearest || d > reach) return -1.0f;
    const float tendency = Math_ClampFloat(AI_TuneRating40(player), 0.0f, 99.0f);
    // Two straight pieces meet at the middle: a tendency of 0 gives -15, 50 gives 0 and 99 gives
    // 15. The halves have different lengths, hence the two divisors.
    const float t = tendency <= 50.0f ? -15.0f + 15.0f * tendency / 50.0f : 15.0f * (tendency - 50.0f) / 49.0f;
    // Strength 70 against 60 at 304.8 from the basket, where the cost is 4, with a tendency of 25
    // gives 70 - 60 - 4 - 7.5 = -1.5, so he does not post up.
    return strength - Mvs_GetPostStrength(o, 0) - AI_EvalCurve(&kPostDistanceCost, d) + t;
}

int32_t Off_TryLateClockPass(COURT_ACTOR* holder)
{
    if (!HoldsBall(holder) || !IsLive() || Off_CanDecide(holder) == 0) return 0;
    const int32_t mode = Mode(holder);
    const float left = TimeLeft();
    const bool designated = IsDesignated(holder);
    if (!(mode == 0 || (mode == 2 && left < kLateTime && designated) || ((mode == 3 || mode == 5) && designated))) return 0;
    const uint32_t kind = MoveKind(holder);
    // Both the post-up and the feed need time to develop, so under 3 seconds neither begins; the
    // feed further down needs more than 5.
    if (kind == MOVE_DOUBLE_A || kind == MOVE_DOUBLE_B || left < kPostLeastTime) return 0;
    // He keeps the ball and posts up, but only from a catch, before he dribbles: a holder already
    // dribbling never backs into the post-up move from the entry, which held him on the spot for
    // its whole time, again and again, until the shot clock forced a shot.
    if ((MoveFlags(holder) & 0x30u) == 0 && Off_PostTargetValue(holder) > 0.0f) {
        Bhv_SetTeamInboundState(holder);
        Bhv_ClearAll(holder);
        Bhv_StartPostPlay(holder);
        Bhv_StartPostEntry(holder);
        return 1;
    }
    // Feeding a teammate in the post is done only from the stance move and from well outside, more
    // than 548.64 from the basket.
    if (left <= kPostPassTime || BasketDist(holder) <= kPostPassFar || kind != MOVE_POST_STANCE) return 0;
    const float hx = Pos(holder).x;
    COURT_ACTOR* best = nullptr;
    float bestValue = 0.0f;
    for (COURT_ACTOR* t = FirstOf(holder->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == holder || Pass_IsEligibleReceiver(holder, t) == 0 || Actor_IsInBoundsMargin(t, -30.48f) == 0) continue;
        if (std::fabs(hx) > kPostSide && Pos(t).x * hx < 0.0f) continue;
        if (Dist(t, holder) > kPostPassReach) continue;
        const float v = Off_PostTargetValue(t);
        // Starting from 0 means only a teammate with a positive post value can be chosen; the pass
        // itself is judged after the loop.
        if (v > bestValue) {
            best = t;
            bestValue = v;
        }
    }
    if (best == nullptr || AI_GetPassValue(nullptr, holder, best, 0) < Off_PassCurve(holder)) return 0;
    if (PassTo(holder, best, 0) == 0) return 0;
    Bhv_SetTeamInboundState(best);
    return 1;
}

int32_t Off_TryCut(COURT_ACTOR* player)
{
    if (player == nullptr || HoldsBall(player)) return 0;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || holder->team != player->team) return 0;
    const int32_t state = PlayState(player);
    if (state != TEAM_STATE_HOLD) {
        // Outside the hold state a cut is allowed only in the range of set states, with a computer
        // holder and with the runner-cut flag on this player's stack.
        if (state < TEAM_STATE_SET_UP || state > TEAM_STATE_TIMED_WAIT || !IsComputer(holder)) return 0;
        BHV_STACK* st = Bhv_GetStack(player);
        if (st == nullptr || (st->flags & BHV_STACK_RUNNER_CUT) == 0) return 0;
    }
    // The holder must be able to pass soon: a locked move rules the cut out, save for the post,
    // ankle and catch moves.
    if (MoveLocked(holder) && MoveKind(holder) != MOVE_POST_A && MoveKind(holder) != MOVE_ANKLE && !Catching(holder)) return 0;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        // One cutter at a time on a side.
        if (t != player && Bhv_IsCutting(t) != 0) return 0;
    }
    const float d = BasketDist(player);
    // A rating below 75 limits the start of a cut to 457.2 from the basket; from 75 up it doubles
    // to 914.4.
    const float far = Rating(player, 21) < 75 ? 457.2f : 914.4f;
    if (d < 213.36f || d > far) return 0;
    const int32_t turn = AbsTurn(AngleTo(Basket(player), Pos(player)), AngleTo(Basket(player), Pos(holder)));
    // The angle is measured at the basket between cutter and holder, and must be from 30 to just
    // about 150 degrees: not on the holder's own line, nor directly opposite him.
    if (turn < 5461 || turn >= 27308) return 0;
    const VECTOR4 p = Pos(player);
    const VECTOR4 b = Basket(player);
    VECTOR4 start = p;
    VECTOR4 end = b;
    // Both ends of the lane are drawn in by 91.44, so players right beside him or under the rim
    // weigh less. The 213.36 minimum above leaves at least 30.48 between the two points.
    if (d > 0.0f) {
        start.x += (b.x - p.x) * 91.44f / d;
        start.z += (b.z - p.z) * 91.44f / d;
        end.x -= (b.x - p.x) * 91.44f / d;
        end.z -= (b.z - p.z) * 91.44f / d;
    }
    // Teammates weigh nothing and fallen players are skipped, so the opponents' penalties together
    // must stay under 0.1.
    if (Off_PassLaneValue(&end, player, &start, 213.36f, 0.0f, 1) <= 0.9f) return 0;
    if (AI_GetPassValue(nullptr, holder, player, 0) <= 0.8f) return 0;
    // Only a cut that was pushed counts as acting (it may take the very frame of a transient caller).
    if (Bhv_StartCutToBasket(player, nullptr, 0) == 0) return 0;
    Bhv_SetTeamInboundState(player);
    return 1;
}

int32_t Off_IsShotGoodNow(COURT_ACTOR* player, float distance)
{
    if (Off_CanDecide(player) == 0 || !IsLive() || !ShotAllowedByMode(player)) return 0;
    if (distance > kShotOnTheMoveRange) return 0;
    // Nearer than this, the direction of movement is not checked. Farther out, he must have been
    // in the move for 0.3 seconds, with both his facing and the basket within 45 degrees of the
    // way he is travelling.
    if (distance > 274.32f) {
        if (TimeInMove(player) < 0.3f || player->motion == nullptr) return 0;
        const VECTOR4& v = player->motion->current.velocity;
        const int32_t motion = Math_Atan2ToAngle(v.x, v.z);
        if (AbsTurn(player->motion->current.facing, motion) > 8192 || AbsTurn(AngleToBasket(player), motion) > 8192) return 0;
    }
    OFF_CONTEXT c{};
    Off_InitDecisionContext(&c, player, 0);
    return Shot_GetShotValue(player, player, &c) > 0.0f ? 1 : 0;
}

COURT_ACTOR* Off_FindDoubleTeamTarget(COURT_ACTOR* player)
{
    const uint32_t kind = MoveKind(player);
    if (player == nullptr || (kind != MOVE_DOUBLE_A && kind != MOVE_DOUBLE_B)) return nullptr;
    const DOUBLE_TEAM_RECORD* trap = Mvs_GetDoubleTeamRecord(player);
    if (trap == nullptr || trap->first == nullptr || trap->second == nullptr) return nullptr;
    // The average of two ratings decides whether he notices the free man: 70 and 69 average 69.5
    // and give a chance of 0.5, while an average of 40 or less gives none.
    const float vision = 0.5f * static_cast<float>(Rating(player, 19) + Rating(player, 8));
    if (!Draw(Math_ClampFloat((vision - 40.0f) / 59.0f, 0.0f, 1.0f))) return nullptr;
    COURT_ACTOR* best = nullptr;
    // Starting from the lowest value lets even a teammate with a negative shot value be picked,
    // because getting out of the trap comes first.
    float bestValue = LOWEST;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player) continue;
        // The man one of the two left, or one nobody guards.
        const COURT_ACTOR* guard = Defense_FindMatchedPlayer(t);
        if (guard != nullptr && guard != trap->first && guard != trap->second) continue;
        OFF_CONTEXT c{};
        Off_InitDecisionContext(&c, t, 0);
        const float v = Shot_GetShotValue(t, player, &c);
        if (v > bestValue) {
            best = t;
            bestValue = v;
        }
    }
    return best;
}
