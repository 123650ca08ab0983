/*
 * Decides whether a player may go up for a dunk now. The checks run from ratings, through the
 * close-range rule and the state of his teammates, to the opponents nearer the basket than he is,
 * and the first one that fails refuses the dunk. With an opponent ahead and enough room, two lanes
 * toward the basket are tested: the first must be clear, while a body in the second turns the
 * answer into a random draw. No state is kept between calls.
 */
#include "basketball/code/ai/dunkattempt.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/ratingterms.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/teamai.h"
#include "core/random.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/playerrec.h"

namespace {

// Inside this distance the lane tests are skipped; rating 6 and the opponents around him decide
// instead.
constexpr float kCloseRange = 213.36f;
constexpr float kCloseClearance = 152.4f;
constexpr float kStandingRootHeight = 76.2f;  // a lower root in the lane is a fallen defender
constexpr float kLaneRadius = 45.72f;
constexpr float kLaneGrowth = 0.2f;
// This lane does not widen but runs all the way to the basket. The clear lane passes the same
// width 38.1 along, since 45.72 + 0.2 x 38.1 = 53.34.
constexpr float kContestRadius = 53.34f;

// Rating the player's height asks of his dunk rating with one defender, and with two or more, in
// front of him: a taller man needs less.
constexpr RESPONSE_CURVE kOneDefenderRating = {180.0f, 200.0f, 215.0f, 80.0f, 70.0f, 60.0f};
// A man of 200 cm needs 70 with one opponent ahead and 80 with two or more.
constexpr RESPONSE_CURVE kDefendersRating = {180.0f, 200.0f, 215.0f, 90.0f, 80.0f, 70.0f};
// The clear lane a dunk needs, by the dunk rating, and the computer's scale of it by difficulty
// (0 easiest to 4 hardest): a harder computer goes up through a shorter clear lane.
constexpr RESPONSE_CURVE kLaneLength = {60.0f, 80.0f, 99.0f, 243.84f, 182.88f, 121.92f};
constexpr RESPONSE_CURVE kComputerLaneScale = {0.0f, 2.0f, 4.0f, 1.25f, 1.0f, 0.8f};

// A missing roster record counts as 0 and is raised to 50, so it fails the minimum of 60.
int32_t BaseRating(const COURT_ACTOR* actor, int32_t id)
{
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
    const int32_t r = p != nullptr ? PlayerRec_GetRating(p, id) : 0;
    return std::clamp(r, 50, 99);
}

float FloorDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

const TEAM_AI_RECORD* Opponents(const COURT_ACTOR* actor) { return actor->team != nullptr ? actor->team->opponent : nullptr; }

}  // namespace

int32_t Dunk_HasMinimumRating(const COURT_ACTOR* actor) { return actor != nullptr && BaseRating(actor, 5) >= 60 ? 1 : 0; }

int32_t Move_IsNotKind1(const COURT_ACTOR* actor) { return actor != nullptr && !MoveState_IsKind10(actor->moveState) ? 1 : 0; }

// Drops each standing opponent onto the line to the basket and compares his sideways distance with
// the lane's radius there. With radius 45.72 and growth 0.2, an opponent 100 along may be up to
// 65.72 aside and still block.
int32_t Dunk_LaneIsBlocked(const COURT_ACTOR* actor, float radius, float length, float growth, float distance)
{
    const TEAM_AI_RECORD* side = actor != nullptr ? Opponents(actor) : nullptr;
    if (side == nullptr) return 0;
    VECTOR4 from, basket;
    Actor_GetFloorPosition(actor, &from);
    Actor_GetTargetBasketPosition(&basket, actor);
    const float reach = std::min(distance, length);
    const float dx = basket.x - from.x, dz = basket.z - from.z;
    const float span = std::sqrt(dx * dx + dz * dz);
    // Standing exactly on the basket point would divide by zero below; the negated tests also turn
    // away a NaN.
    if (!(span > 0.0f) || !(reach > 0.0f)) return 0;
    const float ux = dx / span, uz = dz / span;
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (Actor_GetRootHeight(a) < kStandingRootHeight) continue;
        VECTOR4 p;
        Actor_GetPosition(a, &p);
        // The clamp measures an opponent behind the actor from the actor himself, so one close at
        // his back can block too.
        const float along = std::clamp((p.x - from.x) * ux + (p.z - from.z) * uz, 0.0f, reach);
        const VECTOR4 nearest = {from.x + ux * along, 0.0f, from.z + uz * along, 1.0f};
        if (FloorDistance(p, nearest) <= radius + growth * along) return 1;
    }
    return 0;
}

// The four terms add up to 1 at 220 cm with all three ratings at 95, which gives the full 0.25. At
// 200 cm with ratings of 80 the sum is about 0.70 and the chance about 0.18.
float Dunk_ContestedFinishChance(COURT_ACTOR* actor)
{
    PLAYER_GAME_RECORD* record = actor != nullptr ? Actor_GetGamePlayer(actor) : nullptr;
    if (record == nullptr) return 0.0f;
    const int32_t r31 = Player_GetEffectiveRating31(record);
    const int32_t dunk = AI_GetRating05(record);
    if (r31 <= 0 || dunk < 60) return 0.0f;
    const float x = (Actor_GetHeightCm(actor) - 175.0f) * 0.0044444446f + static_cast<float>(r31) * 0.0031578948f +
                    static_cast<float>(AI_GetRating36(record)) * 0.002105263f + static_cast<float>(dunk - 60) * 0.008571428f;
    if (x < 0.0f) return 0.0f;
    return x < 1.0f ? x * 0.25f : 0.25f;
}

int32_t Dunk_CanAttempt(COURT_ACTOR* actor, int32_t* contested)
{
    if (contested != nullptr) *contested = 0;
    if (actor == nullptr || !Dunk_HasMinimumRating(actor)) return 0;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const TEAM_AI_RECORD* side = Opponents(actor);
    VECTOR4 basket;
    Actor_GetTargetBasketPosition(&basket, actor);
    const float distance = Actor_GetDistToTargetBasket(actor);
    int32_t ahead = 0;
    float nearest = 3.4028235e38f;
    if (side != nullptr) {
        for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            if (Actor_GetDistToPoint(a, &basket) < distance) ++ahead;
            nearest = std::min(nearest, Actor_GetDistToActor(actor, a));
        }
    }
    if (distance < kCloseRange) {
        const int32_t close = BaseRating(actor, 6);
        // Up close 74 or less refuses, 75 to 98 needs nobody ahead and nobody within 152.4, and 99
        // skips that demand.
        if (close <= 74) return 0;
        if (close < 99 && (ahead != 0 || nearest < kCloseClearance)) return 0;
    }
    if (Ball_GetCount() > 1 && actor->team != nullptr) {
        for (COURT_ACTOR* a = actor->team->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            if (a != actor && (Anm_IsChannelFlag2(a) || Anm_IsChannelFlag4(a))) return 0;
    }
    // Nobody nearer the basket means no lane test, so contested stays 0.
    if (ahead == 0) return 1;
    if (record == nullptr) return 0;
    const float required = AI_EvalCurve(ahead >= 2 ? &kDefendersRating : &kOneDefenderRating, Actor_GetHeightCm(actor));
    if (AI_GetRating05(record) < static_cast<int32_t>(std::lround(required))) return 0;
    if (distance < kCloseRange) return 1;
    float length = AI_EvalCurve(&kLaneLength, static_cast<float>(AI_GetRating05(record)));
    // A rating of 80 asks for 182.88; at difficulty 4 the scaled lane is about 146.3.
    if (AI_GetSliderSide(actor) == 1)
        length *= AI_EvalCurve(&kComputerLaneScale, static_cast<float>(GameSettings_GetDifficulty()));
    if (Dunk_LaneIsBlocked(actor, kLaneRadius, length, kLaneGrowth, distance)) return 0;
    // A caller that passes no contested pointer skips this draw and gets a plain yes.
    if (contested != nullptr && Dunk_LaneIsBlocked(actor, kContestRadius, distance, 0.0f, distance)) {
        *contested = 1;
        return Rand_GlobalNextFloat() < Dunk_ContestedFinishChance(actor) ? 1 : 0;
    }
    return 1;
}
