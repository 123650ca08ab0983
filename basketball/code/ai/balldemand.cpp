/*
 * Picks, starts and runs the synchronized stance of a player asking for the ball. Two candidate
 * tables are built at compile time and copied into writable ones, whose rows need clip sets bound
 * before they can be chosen. Choose builds a request around the player and his matched defender
 * and keeps the best row if it is cheap enough; Mvs_StartBallDemand then starts the participants
 * and writes the demand words into their parameter blocks. The descriptor's callbacks run the move
 * from there, and the demand queries read the blocks through ParamsOf.
 */
#include "basketball/code/ai/balldemand.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/bhvqueries.h"
#include "core/hash.h"

MOVE_DESCRIPTOR MoveDesc_BallDemand = {static_cast<uint32_t>(BALL_DEMAND_KIND) << MOVE_KIND_SHIFT, nullptr,
                                       Mvs_BallDemandUpdate, Mvs_BallDemandAnimOver, Mvs_BallDemandEnd};

// The block is laid over the move state's parameter words, so it must fit in them.
static_assert(sizeof(BALL_DEMAND_PARAMS) <= MOVE_PARAM_WORDS * 4);

namespace {

constexpr float kBasketDistance = 1272.54f;
constexpr float kBreakOutStick = 0.8f;
// A quarter turn, with 65536 units to the full circle.
constexpr int32_t kBreakOutTurn = 0x4000;
constexpr uint32_t kActionBit0 = 0x1;

// Candidate flags: the four end-position tests, the allowed sectors of the ball (constraint 0,
// bits 4-11) and of the basket (constraint 1, bits 12-19).
constexpr uint32_t kEndTests = 0x03C00000u;
// Sector 6 is bit 10 for the ball and bit 18 for the basket, so the two ranges never overlap.
constexpr uint32_t BallSector(int32_t s) { return 1u << (4 + s); }
constexpr uint32_t BasketSector(int32_t s) { return 1u << (12 + s); }

// Role flags: bit 3 leaves a user in control; bits 5-8 tie a role to the matchup of slot 0-3;
// bits 9-11 are carried into the participant's words.
constexpr uint32_t kUserKeeps = SYNC_ROLE_RELEASE_USER;
constexpr uint32_t MatchupOf(int32_t slot) { return 0x20u << slot; }

// Authored tuning: the ball-relative rows cycle the allowed ball sectors 0, 1, 2, 3, 5, 6 with
// entry times spread over 0..2.3 s; rows 3 and 7 let a user keep control of the player.
constexpr int32_t kBallSectors[6] = {0, 1, 2, 3, 5, 6};

// Value initialisation leaves the clip sets at zero until they are bound. Row 3, for example, gets
// sector 3 and entry time 2.3 x 3 / 9 = 0.77 s.
constexpr SYNC_MOVE_CANDIDATE BallRow(int32_t i)
{
    SYNC_MOVE_CANDIDATE c{};
    c.roles[0] = {1, (i == 3 || i == 7) ? kUserKeeps : 0u, 1.0f, 1.0f};
    c.roles[1] = {2, 0u, 1.0f, 1.0f};
    c.flags = kEndTests | BallSector(kBallSectors[i % 6]);
    c.preference = 0.0f;
    c.distanceWeight = 1.0f;
    c.headingWeight = 1.0f;
    c.entryTime = 2.3f * static_cast<float>(i) / static_cast<float>(BALL_DEMAND_BALL_ROWS - 1);
    return c;
}

// The basket rows: the teammate (slot 2) and the opponent (slot 3) enumerated over the sides and
// tied to each other's matchups; the ball and the basket each in one of the sectors.
constexpr SYNC_MOVE_CANDIDATE BasketRow(int32_t i)
{
    SYNC_MOVE_CANDIDATE c{};
    const uint32_t carried = static_cast<uint32_t>(i % 4) << 9;
    c.roles[0] = {1, carried, 1.0f, 1.0f};
    c.roles[1] = {2, 0u, 1.0f, 1.0f};
    c.roles[2] = {7, MatchupOf(3) | carried, 1.0f, 1.0f};
    c.roles[3] = {11, MatchupOf(2), 1.0f, 1.0f};
    // The ball sector changes with every row, the basket sector after every six: row 13 has ball
    // sector 1 and basket sector 2, and the last row, 31, has 1 and 6.
    c.flags = kEndTests | BallSector(kBallSectors[i % 6]) | BasketSector(kBallSectors[(i / 6) % 6]);
    c.preference = 0.0f;
    c.distanceWeight = 1.0f;
    c.headingWeight = 1.0f;
    c.entryTime = 4.0f * static_cast<float>(i) / static_cast<float>(BALL_DEMAND_BASKET_ROWS - 1);
    return c;
}

struct BALL_DEMAND_TABLES {
    SYNC_MOVE_CANDIDATE ball[BALL_DEMAND_BALL_ROWS];
    SYNC_MOVE_CANDIDATE basket[BALL_DEMAND_BASKET_ROWS];
};

// The index packs expand to one row call per index, so a changed row count in the header resizes
// and refills its table.
template <size_t... B, size_t... K>
constexpr BALL_DEMAND_TABLES Authored(std::index_sequence<B...>, std::index_sequence<K...>)
{
    return BALL_DEMAND_TABLES{{BallRow(static_cast<int32_t>(B))...}, {BasketRow(static_cast<int32_t>(K))...}};
}

constexpr BALL_DEMAND_TABLES kAuthored =
    Authored(std::make_index_sequence<BALL_DEMAND_BALL_ROWS>{}, std::make_index_sequence<BALL_DEMAND_BASKET_ROWS>{});
static_assert(sizeof(kAuthored.ball) / sizeof(kAuthored.ball[0]) == BALL_DEMAND_BALL_ROWS);
static_assert(sizeof(kAuthored.basket) / sizeof(kAuthored.basket[0]) == BALL_DEMAND_BASKET_ROWS);

// The rows with their sets bound (addresses; none until bound).
BALL_DEMAND_TABLES g_tables = kAuthored;

SYNC_MOVE_CANDIDATE* RowOf(int32_t form, int32_t row)
{
    if (form == BALL_DEMAND_FORM_BALL && row >= 0 && row < BALL_DEMAND_BALL_ROWS) return &g_tables.ball[row];
    if (form == BALL_DEMAND_FORM_BASKET && row >= 0 && row < BALL_DEMAND_BASKET_ROWS) return &g_tables.basket[row];
    return nullptr;
}

// "ball_demand_07", "ball_demand_basket_31_m".
NAME_HASH SetName(int32_t form, int32_t row, int32_t variant)
{
    // The longest name needs 24 bytes: 19 of prefix, two digits, the "_m" and the terminator. Two
    // digits hold rows up to 99.
    char name[32];
    const char* prefix = form == BALL_DEMAND_FORM_BALL ? "ball_demand_" : "ball_demand_basket_";
    size_t n = std::strlen(prefix);
    std::memcpy(name, prefix, n);
    name[n++] = static_cast<char>('0' + row / 10);
    name[n++] = static_cast<char>('0' + row % 10);
    if (variant != 0) {
        name[n++] = '_';
        name[n++] = 'm';
    }
    name[n] = '\0';
    return Hash_Narrow(name);
}

// The parameter words belong to whatever move is running, so they are read as a ball demand only
// while this descriptor is current. For other players the demand queries get null and answer 0.
BALL_DEMAND_PARAMS* ParamsOf(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current != &MoveDesc_BallDemand) {
        return nullptr;
    }
    return reinterpret_cast<BALL_DEMAND_PARAMS*>(actor->moveState->params);
}

// Wraps a heading difference to the shorter way round: 0x0800 - 0xF800 becomes 0x1000, not
// -0xF000.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

bool Choose(COURT_ACTOR* player, int32_t form, SYNC_MOVE_SOLUTION* out)
{
    if (player == nullptr || out == nullptr) return false;
    COURT_ACTOR* partner = Defense_FindMatchedPlayer(player);
    if (partner == nullptr) return false;
    SYNC_MOVE_REQUEST request{};
    request.actors[0] = player;
    request.actors[1] = partner;
    request.constraints[0].kind = 2;
    Ball_GetGameBallPosition(&request.constraints[0].point);
    if (form == BALL_DEMAND_FORM_BASKET) {
        request.constraints[1].kind = 2;
        request.constraints[1].point = {0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * kBasketDistance, 1.0f};
    }
    int32_t count = 0;
    const SYNC_MOVE_CANDIDATE* table = Mvs_GetBallDemandTable(form, &count);
    SYNC_MOVE_SOLUTION s{};
    const float cost = SyncMove_ChooseBest(table, count, &request, &s);
    // out is written only past this test, so a failed choice leaves the caller's solution as it
    // was.
    if (!Mvs_IsBallDemandCostAccepted(cost) || s.candidate == nullptr) return false;
    s.placement.speed = Mvs_GetBallDemandSpeed(player);
    *out = s;
    return true;
}

bool BallLeftPlay(int32_t state)
{
    // States 5 and 6, between the two ranges, do not end the stance.
    return (state >= 2 && state <= 4) || (state >= 7 && state <= 9);
}

}  // namespace

// A form other than the basket one yields the ball table. The pointer leads to the live rows, so
// later bindings show through it.
const SYNC_MOVE_CANDIDATE* Mvs_GetBallDemandTable(int32_t form, int32_t* count)
{
    if (form == BALL_DEMAND_FORM_BASKET) {
        if (count != nullptr) *count = BALL_DEMAND_BASKET_ROWS;
        return g_tables.basket;
    }
    if (count != nullptr) *count = BALL_DEMAND_BALL_ROWS;
    return g_tables.ball;
}

void Mvs_SetBallDemandSet(int32_t form, int32_t row, int32_t variant, const SYNC_ANIM_SET* set)
{
    SYNC_MOVE_CANDIDATE* c = RowOf(form, row);
    if (c == nullptr || variant < 0 || variant > 1) return;
    c->sets[variant] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(set));
}

// Fills 84 slots, plain and mirrored for 42 rows. Each slot is overwritten, so a set placed by
// hand has to come after this call.
void Mvs_BindBallDemandSets(uint32_t package)
{
    for (int32_t form = 0; form < 2; ++form) {
        const int32_t rows = form == BALL_DEMAND_FORM_BALL ? BALL_DEMAND_BALL_ROWS : BALL_DEMAND_BASKET_ROWS;
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t v = 0; v < 2; ++v) {
                Mvs_SetBallDemandSet(form, row, v, Anm_FindClipSet(package, SetName(form, row, v)));
            }
        }
    }
}

bool Mvs_IsBallDemandCostAccepted(float cost) { return cost <= BALL_DEMAND_COST_LIMIT; }

float Mvs_GetBallDemandSpeed(COURT_ACTOR* player)
{
    PLAYER_GAME_RECORD* record = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    const int32_t rating = record != nullptr ? std::clamp(AI_GetRating21(record), 0, 99) : 0;
    // Linear in the rating: 50 gives 0.75 + 0.4 x 50 / 99 = 0.95. A missing player or record
    // counts as rating 0.
    return 0.75f + 0.4f * static_cast<float>(rating) / 99.0f;
}

bool Mvs_ChooseBallDemand(COURT_ACTOR* player, SYNC_MOVE_SOLUTION* out)
{
    return Choose(player, BALL_DEMAND_FORM_BALL, out);
}

bool Mvs_ChooseBasketBallDemand(COURT_ACTOR* player, SYNC_MOVE_SOLUTION* out)
{
    return Choose(player, BALL_DEMAND_FORM_BASKET, out);
}

// Note the argument order: the second word comes before the first. The words can be written only
// after SyncMove_Start, because ParamsOf finds no block until the actor runs this move.
int32_t Mvs_StartBallDemand(const SYNC_MOVE_SOLUTION* solution, int32_t secondWord, int32_t firstWord)
{
    if (solution == nullptr) return 0;
    if (!SyncMove_Start(solution, &MoveDesc_BallDemand)) return 0;
    const int32_t n = std::min(solution->placement.count, static_cast<int32_t>(SYNC_MAX_PARTICIPANTS));
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* actor = solution->placement.actors[i];
        BALL_DEMAND_PARAMS* p = ParamsOf(actor);
        if (p == nullptr) continue;  // a released user already runs something else
        p->leader = i == solution->leader ? 1 : 0;
        p->demand[0] = firstWord;
        p->demand[1] = secondWord;
    }
    return 1;
}

// A ball state that ends the stance aborts it for everyone, while the behaviour and stick tests
// take only this actor out of the ring. Each exit returns, so an actor that left is not updated as
// a participant in the same call.
void Mvs_BallDemandUpdate(COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && BallLeftPlay(Ball_GetState(ball))) {
        SyncMove_AbortAll(actor);
        return;
    }
    if (Bhv_IsInStateA(actor) || Bhv_IsInStateB(actor)) {
        SyncMove_LeaveRing(actor);
        return;
    }
    const CONTROL_RECORD* control = actor->control;
    // A defender breaks out only with the stick at 0.8 or more, and then by turning more than a
    // quarter circle from his motion or by the action bit. A turn of 0x5000 leaves the ring;
    // exactly 0x4000 does not.
    if (control != nullptr && Player_IsOnDefense(actor) && control->desiredSpeed >= kBreakOutStick) {
        const int32_t turn = std::abs(Signed16(control->desiredHeading - Motion_GetVelocityHeading(actor)));
        if (turn > kBreakOutTurn || (control->stateBits & kActionBit0) != 0) {
            SyncMove_LeaveRing(actor);
            return;
        }
    }
    const BALL_DEMAND_PARAMS* p = ParamsOf(actor);
    if (p != nullptr && p->leader == 1 && Mvs_IsClipNearEnd(actor)) Expr_ToIdle(actor);
    SyncMove_UpdateParticipant(actor);
}

void Mvs_BallDemandAnimOver(COURT_ACTOR* actor)
{
    SyncMove_LeaveRing(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_BallDemandEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    // The synchronized part is closed before the default handler gets the incoming move.
    SyncMove_EndParticipant(actor);
    Mvs_DefaultEndMove(actor, incoming);
}

int32_t Mvs_IsDemandingBall(const COURT_ACTOR* player)
{
    const BALL_DEMAND_PARAMS* p = ParamsOf(player);
    return p != nullptr && p->leader == 1 && p->demand[0] != 0 ? 1 : 0;
}

// Leadership is not tested. The start gives all participants the same words, so a defender in the
// stance can answer 1 too; Mvs_IsDemandingBall singles out the leader.
int32_t Mvs_HasBothDemandWords(const COURT_ACTOR* player)
{
    const BALL_DEMAND_PARAMS* p = ParamsOf(player);
    return p != nullptr && p->demand[0] != 0 && p->demand[1] != 0 ? 1 : 0;
}

// A stored word may itself be 0, so a result of 0 does not prove that the player is outside the
// move.
int32_t Mvs_GetBallDemandWord(const COURT_ACTOR* player, int32_t index)
{
    const BALL_DEMAND_PARAMS* p = ParamsOf(player);
    return p != nullptr && index >= 0 && index < 2 ? p->demand[index] : 0;
}

int32_t Mvs_IsClipNearEnd(const COURT_ACTOR* player)
{
    if (player == nullptr || player->instance == nullptr || player->instance->slotA == nullptr) return 0;
    const ANM_CLIP_SLOT* slot = player->instance->slotA;
    if (slot->clip == nullptr) return 0;
    // Turns clip time into playing time: 3 s left at rate 2 is 1.5 s and counts as near the end.
    // At a zero or negative rate the clip time is compared unscaled.
    float left = slot->clip->duration - slot->time;
    if (slot->rate > 0.0f) left /= slot->rate;
    return left < BALL_DEMAND_NEAR_END ? 1 : 0;
}

int32_t Mvs_SideHasBallDemand(const TEAM_AI_RECORD* side)
{
    if (side == nullptr) return 0;
    // Stops the walk after 16 players even if the links form a loop. A defender held in the other
    // side's stance counts as well.
    int32_t guard = 0;
    for (const COURT_ACTOR* p = side->onCourt; p != nullptr && guard < 16;
         p = reinterpret_cast<const COURT_ACTOR*>(p->listLinkB), ++guard) {
        if (ParamsOf(p) != nullptr) return 1;
    }
    return 0;
}

void Mvs_BallDemandUserRelease(COURT_ACTOR* player)
{
    // Controller index -1 means no user controls the player, and he stays in the ring.
    if (player == nullptr || player->control == nullptr || player->control->controllerIndex == -1) return;
    if (ParamsOf(player) == nullptr) return;
    SyncMove_LeaveRing(player);
}

int32_t Mvs_BallDemandNever(COURT_ACTOR*) { return 0; }
