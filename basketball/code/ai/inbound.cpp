/*
 * Runs a dead-ball restart from choosing the participants to the ball's return to play, with its
 * state in one shared record, g_ib, and the flag g_checkBall. Inbound_SetUp picks the spots,
 * inbounder, receiver and, where one is used, a referee; Inbound_PlacePlayers then starts
 * everybody moving and sends someone for the ball. Inbound_Update watches the ball from there: it
 * sends a fetcher again, has a stray holder give the ball up, and ends an inbound whose pass went
 * astray. Inbound_PlaceNow is the shortcut that puts everyone on his spot at once. Set-up must
 * come before either kind of placing, because both read the spots and players it stored.
 */
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/violations.h"
#include "basketball/code/fouls.h"
#include "basketball/code/referees.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/drill.h"

using namespace teamplay;

namespace {

// The inbound players go to their spots at the full-speed class.
constexpr int32_t kInboundSpotClass = 1;

// The SPOT_ values are row numbers into kSpotTables and the result of Inbound_ComputeSpots, so
// their order must match the table's rows.
enum : int32_t {
    DIRECTOR_EVENT_INBOUND = 151,
    SPOT_BACK_SIDELINE = 0,
    SPOT_BACK_BASELINE = 1,
    SPOT_FRONT_SIDELINE = 2,
    SPOT_FRONT_BASELINE = 3,
};

// Handicap for a referee other than the administering one when a fetcher is chosen: he must be
// more than 457.2 cm nearer the ball to be preferred.
constexpr float kRefereeFarther = 457.2f;
// Shifts the contest between the referee and the players for a loose ball; Inbound_ChooseFetcher
// adds or subtracts it depending on the fetch mark.
constexpr float kFetchBonus = 243.84f;
// How far in from the ball spot, towards the court, the referee stands when everyone is placed at
// once.
constexpr float kRefereeInside = 365.76f;
constexpr float kKeepReach = 182.88f;  // cm: a dead ball this near the ready inbounder is his to keep

// Receiver and the three others (x, z) for a ball on the right and an offence attacking +z.
const float kSpotTables[4][4][2] = {
    {{349.91f, -749.808f}, {600.151f, -249.936f}, {-499.872f, 1240.536f}, {574.853f, 975.36f}},   // backcourt sideline
    {{243.84f, -1295.4f}, {-374.904f, -1066.8f}, {-600.151f, 299.923f}, {609.6f, 347.472f}},      // backcourt baseline
    {{349.91f, 599.846f}, {600.151f, 1203.046f}, {0.0f, 399.898f}, {-600.151f, 999.744f}},        // frontcourt sideline
    {{649.834f, 1097.28f}, {-649.834f, 1066.8f}, {10.058f, 499.872f}, {449.885f, 700.126f}},      // frontcourt baseline
};

struct HANDLER_WEIGHT {
    uint32_t nameHash;
    float weight;
};
// Players known to bring the ball up though they do not play the point: none in the sample roster.
constexpr std::array<HANDLER_WEIGHT, 0> kHandlerWeights{};

INBOUND_SETUP g_ib;
// Kept beside g_ib rather than in it, so clearing the record alone would leave it standing;
// Inbound_Reset clears both.
bool g_checkBall;

GAME_STATE& G() { return *Game_GetState(); }

// Zero counts as positive, so the result is never 0 and a ball on the middle line still gets a
// side to mirror the tables to.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

float WeightOf(COURT_ACTOR* a)
{
    PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    // With an empty table the answer is 0 before any name is hashed, which leaves the ball with
    // player id 1.
    if (p == nullptr || kHandlerWeights.empty()) return 0.0f;
    NAME_HASH hash = 0;
    Player_HashDisplayName(&hash, p);
    for (const HANDLER_WEIGHT& w : kHandlerWeights)
        if (w.nameHash == hash) return w.weight;
    return 0.0f;
}

// Counts from 0 and skips excluded players. When fewer than n + 1 are available it falls back to
// the head of the team's list, even if he is excluded; with five men and one excluded, n = 4 gives
// that first man.
COURT_ACTOR* NthAvailable(TEAM_AI_RECORD* team, int32_t n)
{
    int32_t k = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (Excluded(a)) continue;
        if (k++ == n) return a;
    }
    return team->onCourt;
}

// Picks the defender who hands over a check ball. Street mode takes the first opponent, otherwise
// the receiver's matched defender serves, and failing that the opponent nearest the ball. Null
// when there is no receiver, team or opponent, or nobody is available.
COURT_ACTOR* ChooseChecker(COURT_ACTOR* receiver)
{
    TEAM_AI_RECORD* team = receiver != nullptr ? receiver->team : nullptr;
    if (team == nullptr || team->opponent == nullptr) return nullptr;
    if (GameSettings_GetWords()->streetModeWord) return team->opponent->onCourt;
    if (COURT_ACTOR* m = Defense_FindMatchedPlayer(receiver)) return m;
    BALL_RECORD* ball = GameBall();
    const VECTOR4 bp = ball != nullptr && ball->physics != nullptr ? ball->physics->position : G().restartSpot;
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* a = team->opponent->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (Excluded(a)) continue;
        const float d = DistSqXZ(Pos(a), bp);
        if (d < bestD) {
            bestD = d;
            best = a;
        }
    }
    // Only this fallback calls for a switch: the matched defender found above already has the
    // receiver as his man.
    if (best != nullptr) Defense_SwitchOnto(best, receiver, 0);
    return best;
}

// Reads g_ib.spots[0], so the spots must be computed first. Behind a baseline only roles 2
// (negative z) and 3 (positive z) can match: a ball at z = 1450 takes role 3. Null when no referee
// fits, and the ball then goes to the inbounder directly.
COURT_ACTOR* ChooseReferee(TEAM_AI_RECORD* team)
{
    const VECTOR4& spot = g_ib.spots[0];
    const int32_t direction = Direction(team);
    // A referee's court position is his role, not his place in the list (the list runs backwards):
    // the referee on the spot's side and end hands the ball in.
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextSameSide(r)) {
        const int32_t position = Ref_Role(r);
        const float rz = position == 2 ? -1.0f : position == 3 ? 1.0f : 0.0f;
        const float rx = position == 1 ? -1.0f : 1.0f;
        if (std::fabs(spot.z) > INBOUND_BASELINE_Z) {
            if (rz == Sign(spot.z)) return r;
        } else if (rx == Sign(spot.x) && (position == 1 || rz != static_cast<float>(direction))) {
            return r;
        }
    }
    return nullptr;
}

}  // namespace

// Also wipes the preferred receiver, the fetch mark and a pending instant request, so anything
// meant for the next inbound has to be set after this call.
void Inbound_Reset()
{
    std::memset(&g_ib, 0, sizeof(g_ib));
    g_checkBall = false;
}

INBOUND_SETUP* Inbound_Get() { return &g_ib; }
COURT_ACTOR* Ctrl_GetInbounder() { return g_ib.inbounder; }

// An x of exactly 0 away from the baselines counts as the right side.
int32_t Ctrl_GetInboundSide()
{
    // The ball spot decides; the inbounder may still be walking to it.
    const VECTOR4& spot = g_ib.spots[0];
    if (std::fabs(spot.z) > INBOUND_BASELINE_Z) return 0;
    return spot.x < 0.0f ? 1 : 2;
}

// The number is shared with g_ib.spots: player n belongs on spots[n]. Both ways of placing rely on
// this pairing. The result may be null for an unfilled slot.
COURT_ACTOR* Ctrl_GetInboundPlayer(int32_t n)
{
    switch (n) {
    case 0: return g_ib.inbounder;
    case 1: return g_ib.receiver;
    case 2:
    case 3:
    case 4: return g_ib.others[n - 2];
    default: return nullptr;
    }
}

void Inbound_SetSlotPlayer(COURT_ACTOR* player, int32_t n)
{
    switch (n) {
    case 0: g_ib.inbounder = player; break;
    case 1: g_ib.receiver = player; break;
    case 2:
    case 3:
    case 4: g_ib.others[n - 2] = player; break;
    default: break;
    }
}

// The caller's buffer must hold five whole VECTOR4 values, 20 floats; nothing checks its size.
void Inbound_CopySpots(float* out) { std::memcpy(out, g_ib.spots, sizeof(g_ib.spots)); }
COURT_ACTOR* Inbound_GetReferee() { return g_ib.referee; }
COURT_ACTOR* Inbound_GetFetcher() { return g_ib.fetcher; }
void Inbound_SetPreferredReceiver(COURT_ACTOR* player) { g_ib.preferredReceiver = player; }
COURT_ACTOR* Inbound_GetPreferredReceiver() { return g_ib.preferredReceiver; }
// A mark changes two later choices: Inbound_ChooseSlots picks no referee while it is set, and
// Inbound_ChooseFetcher favours the inbounder over the referees.
void Inbound_SetFetchMark(COURT_ACTOR* player) { g_ib.fetchMark = player; }
// The request waits in the record until a set-up that is not a check ball uses it up.
void Inbound_RequestInstantPlacement(int32_t flag) { g_ib.instantRequest = flag; }

// The request is stored after the reset, which would otherwise erase it.
void Ctrl_ResetInbound(int32_t instant)
{
    Inbound_Reset();
    g_ib.instantRequest = instant;
}

int32_t Inbound_IsSetUp() { return g_ib.setUp; }
const VECTOR4* Inbound_GetSpots() { return g_ib.spots; }
int32_t Inbound_IsPlaced() { return g_ib.placed; }
void Inbound_SetBehaviourMark() { g_ib.behaviourMark = 1; }
int32_t Inbound_GetBehaviourMark() { return g_ib.behaviourMark; }
void Inbound_SetBehaviourWord(int32_t value) { g_ib.behaviourWord = value; }
int32_t Inbound_GetBehaviourWord() { return g_ib.behaviourWord; }
int32_t Inbound_IsCheckBall() { return g_checkBall ? 1 : 0; }

// Adds flags without removing those already set. Referees and bench actors are ignored, so callers
// can pass whoever was chosen to fetch the ball.
void Ctrl_SetFlagsAndStop(COURT_ACTOR* player, uint32_t flags)
{
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER || player->control == nullptr) return;
    player->control->flags |= flags;
    player->control->desiredSpeed = 0.0f;
    player->control->stateBits = 0;
}

int32_t Inbound_NeedsAnnouncement() { return !g_checkBall || g_ib.announced ? 1 : 0; }

// Queues the event once; later calls do nothing until the mark is cleared by a reset.
void Inbound_Announce()
{
    if (g_ib.announced) return;
    g_ib.announced = 1;
    GameDirector_QueueEvent(DIRECTOR_EVENT_INBOUND);
}

// While this is 1, an inbounder holding the ball keeps back the throw to a receiver of his own
// choosing until the count is down to 1, giving the play time to develop.
int32_t Inbound_IsPlayRunning()
{
    const int32_t s = TeamPlay_GetPlayState(G().offence);
    return Game_GetPhase() == PHASE_DEAD_BALL && (s == TEAM_STATE_SET_UP || s == TEAM_STATE_RUN_PLAY) ? 1 : 0;
}

// Faces straight in from the line, not towards the centre spot: only one axis is used, so a ball
// at z = 1450 looks along negative z whatever its x.
int32_t Inbound_GetFacingAngle()
{
    const VECTOR4& s = g_ib.spots[0];
    if (std::fabs(s.z) > INBOUND_BASELINE_Z) return Math_Atan2ToAngle(0.0f, -s.z);
    return Math_Atan2ToAngle(-s.x, 0.0f);
}

// A reach of 8 becomes a limit of 800 cm, and a team-mate at exactly 800 still counts. On equal
// distances the later one in the list wins. Null for a reach of 0 or less.
COURT_ACTOR* Mvs_FindInboundTarget(COURT_ACTOR* inbounder, int32_t reach)
{
    if (inbounder == nullptr || inbounder->team == nullptr || inbounder->motion == nullptr || reach <= 0) return nullptr;
    // The reach is in metres: the nearest team-mate on the floor he could throw it to.
    const float limit = static_cast<float>(reach) * 100.0f;
    COURT_ACTOR* best = nullptr;
    float bestDistance = limit;
    for (COURT_ACTOR* a = inbounder->team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a == inbounder || a->motion == nullptr || Excluded(a)) continue;
        const float distance = Actor_GetDistToActor(inbounder, a);
        if (distance <= bestDistance) {
            best = a;
            bestDistance = distance;
        }
    }
    return best;
}

// 0 means no pressure to judge (a check ball, no inbounder, or no team-mate within 8 m), 1 an
// ordinary defence, 2 a requested double-team or defence mode 2, 3 or 4.
int32_t Inbound_GetPressureLevel()
{
    if (GameSettings_GetWords()->checkBallWord || g_checkBall || g_ib.inbounder == nullptr) return 0;
    COURT_ACTOR* target = Mvs_FindInboundTarget(g_ib.inbounder, 8);
    if (target == nullptr) return 0;
    TEAM_AI_RECORD* defence = G().defence;
    const int32_t code = Strategy_GetDefenseMode(target->team != nullptr ? target->team->opponent : defence);
    return Defense_GetState()->doubleRequest != 0 || code == 2 || code == 3 || code == 4 ? 2 : 1;
}

// ---- Set-up ----

void TeamPlay_ChooseBallHandler(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr) return;
    COURT_ACTOR* first = TeamAI_FindPlayerById(team, 1);
    b->ballHandler = first;
    if (PlayEditor_IsSession() || (Game_GetGameType() == 4 && GameSettings_GetPracticeKind() == 4) || Strategy_GetOffenseMode(team) != 0) return;
    COURT_ACTOR* candidate = nullptr;
    float sum = 0.0f;
    for (int32_t id = 2; id <= 5; ++id) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(team, id);
        if (a == nullptr) continue;
        const float w = WeightOf(a);
        sum += w;
        // A player nobody listed weighs nothing; while the sum is 0 there is nothing to draw.
        if (sum > 0.0f && Uniform() < w / sum) candidate = a;
    }
    if (candidate == nullptr) return;
    if (sum >= 1.0f || Uniform() < sum) b->ballHandler = candidate;
}

int32_t Inbound_UsesPlay(TEAM_AI_RECORD* team)
{
    const int32_t type = Game_GetGameType();
    if (Game_GetPlayersPerSide() != 5 || type == 7 || type == 8 || Drill_IsActive()) return 0;
    const int32_t code = Strategy_GetOffenseMode(team);
    if (code != 0 && code != 1 && code != 4) return 0;
    // Only a restart at or beyond the halfway line in the attacking direction uses a play; z = 0
    // qualifies.
    return G().restartSpot.z * static_cast<float>(Direction(team)) >= 0.0f ? 1 : 0;
}

// Fills the slots with ids 1 to 5, then moves the ball handler to the front and keeps the others
// in order: with id 3 as first, 1 2 3 4 5 becomes 3 1 2 4 5. A null or already leading player
// changes nothing, and an id that is not found leaves a null slot.
void Inbound_OrderPlaySlots(COURT_ACTOR** slots, TEAM_AI_RECORD* team, COURT_ACTOR* first)
{
    for (int32_t i = 0; i < 5; ++i) slots[i] = TeamAI_FindPlayerById(team, i + 1);
    for (int32_t i = 1; i < 5; ++i) {
        if (slots[i] != first || first == nullptr) continue;
        for (int32_t j = i; j > 0; --j) slots[j] = slots[j - 1];
        slots[0] = first;
        break;
    }
}

// Fills all five spots. The tables are written for one side and one direction, then mirrored: for
// an offence attacking negative z with the ball at x = -300, z = 1450, d is -1450, the backcourt
// baseline row applies, and the receiver's 243.84, -1295.4 becomes -243.84, 1295.4, close to the
// ball.
int32_t Inbound_ComputeSpots(TEAM_AI_RECORD* team)
{
    // The ball goes in from beyond the line the restart spot lies against, so a spot held just inside
    // a baseline takes the baseline's table and its end's referee. A spot from a stored or online
    // restart may lie anywhere; the ball is inbounded from the court's edge.
    VECTOR4 ball = Inbound_StandSpot(&G().restartSpot);
    ball.x = std::fmax(-GAME_COURT_HALF_WIDTH, std::fmin(GAME_COURT_HALF_WIDTH, ball.x));
    ball.z = std::fmax(-GAME_COURT_HALF_LENGTH - 100.0f, std::fmin(GAME_COURT_HALF_LENGTH + 100.0f, ball.z));
    ball.y = 0.0f;
    ball.w = 1.0f;
    const float direction = static_cast<float>(Direction(team));
    const float d = ball.z * direction;
    int32_t table;
    if (d <= -INBOUND_BASELINE_Z) {
        table = SPOT_BACK_BASELINE;
    } else if (d <= 0.0f) {
        table = SPOT_BACK_SIDELINE;
    } else if (d <= INBOUND_BASELINE_Z) {
        table = SPOT_FRONT_SIDELINE;
    } else {
        table = SPOT_FRONT_BASELINE;
    }
    g_ib.spots[0] = ball;
    const float sx = Sign(ball.x);
    for (int32_t i = 0; i < 4; ++i) g_ib.spots[i + 1] = VECTOR4{kSpotTables[table][i][0] * sx, 0.0f, kSpotTables[table][i][1] * direction, 1.0f};
    return table;
}

// An inbound play fixes both men: slot 3 throws in and slot 0 receives. Otherwise the receiver is
// settled first and the nearest remaining player becomes the inbounder, so g_ib.spots[0] must
// already be computed. The inbounder is null when nobody qualifies.
void Inbound_ChooseInbounder(TEAM_AI_RECORD* team)
{
    if (g_ib.mode == 1) {
        g_ib.inbounder = g_ib.playSlots[3];
        g_ib.receiver = g_ib.playSlots[0];
    } else {
        TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
        COURT_ACTOR* receiver = b != nullptr && b->ballHandler != nullptr ? b->ballHandler : TeamAI_FindPlayerById(team, 1);
        if (receiver == nullptr) receiver = team->onCourt;
        g_ib.receiver = receiver;
        const bool five = Game_GetPlayersPerSide() == 5;
        BALL_RECORD* ball = GameBall();
        // Once the inbound is on, the ball may have left its spot, so distances are measured from
        // the ball itself.
        const bool inPlay = G().inboundState == 3 && ball != nullptr && ball->physics != nullptr;
        const VECTOR4 from = inPlay ? ball->physics->position : g_ib.spots[0];
        COURT_ACTOR* best = nullptr;
        float bestD = FLT_MAX;
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
            const int32_t id = Id(a);
            // In five-a-side, ids 1 and 2 are kept on the court; with smaller teams anyone but the
            // receiver may throw in.
            if (a == receiver || (five && id < 3)) continue;
            float d = std::sqrt(DistSqXZ(Pos(a), from));
            // The penalty is in centimetres, which is why real distances are compared and not
            // squares. A locked man 300 cm away counts as 421.92 and loses to a free one at 400.
            if (MoveLocked(a)) d += INBOUND_LOCKED_PENALTY;
            if (d < bestD) {
                bestD = d;
                best = a;
            }
        }
        g_ib.inbounder = best;
    }
    int32_t k = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && k < 3; a = NextOnTeam(a))
        if (a != g_ib.inbounder && a != g_ib.receiver) g_ib.others[k++] = a;
}

void Inbound_ChooseSlots(TEAM_AI_RECORD* team)
{
    Inbound_ChooseInbounder(team);
    const int32_t type = Game_GetGameType();
    // In these cases g_ib.referee is left as it was; after a reset that is null, and the ball goes
    // to the inbounder without a referee.
    if (g_ib.fetchMark != nullptr || type == 7 || type == 8 || (type == 4 && GameSettings_GetPracticeKind() == 2)) return;
    g_ib.referee = ChooseReferee(team);
}

// Here the inbounder slot holds a defender, the checker, not a man of the offence. A preferred
// receiver beats street mode's first player and the random pick.
void Inbound_ChooseCheckBall(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* a = g_ib.preferredReceiver;
    if (a == nullptr) {
        if (GameSettings_GetWords()->streetModeWord) {
            a = team->onCourt;
        } else {
            const int32_t n = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(Game_GetPlayersPerSide()));
            a = NthAvailable(team, n);
        }
    }
    g_ib.receiver = a;
    g_ib.inbounder = ChooseChecker(a);
    Bhv_GetCheckBallSpots(&g_ib.spots[0], &g_ib.spots[1]);
    // The restart spot moves with the check ball, because the inbounder's walk takes its target
    // from there and not from g_ib.spots.
    G().restartSpot = g_ib.spots[0];
}

// The order matters: the ball handler heads the play slots, and the inbounder and referee are
// judged against the spots. A non-zero keep does all the work but does not mark the inbound as set
// up, which Ctrl_SkipInbound requires.
void Inbound_SetUp(TEAM_AI_RECORD* team, int32_t keep)
{
    if (team == nullptr) return;
    TeamPlay_ChooseBallHandler(team);
    g_ib.mode = 0;
    TeamPlay_EnterState(TeamPlay_GetBlock(team), TEAM_STATE_WAIT_BALL);
    if (Inbound_UsesPlay(team)) {
        Inbound_OrderPlaySlots(g_ib.playSlots, team, TeamPlay_GetBlock(team)->ballHandler);
        g_ib.play = static_cast<int32_t>(Play_ChooseInbound(team, g_ib.playSlots));
        // A result of 0 means no play was found, and the ordinary choice of inbounder applies.
        if (g_ib.play != 0) g_ib.mode = 1;
        g_ib.fetchMark = nullptr;
    }
    Inbound_ComputeSpots(team);
    g_checkBall = GameSettings_GetWords()->checkBallWord != 0 || Game_IsAttackingForward() != 0;
    if (g_checkBall) {
        Inbound_ChooseCheckBall(team);
    } else {
        Inbound_ChooseSlots(team);
        if (g_ib.instantRequest) {
            // Cleared before placing, so one request places one inbound.
            g_ib.instantRequest = 0;
            Inbound_PlaceNow();
            EVT_InboundCue197();
        }
    }
    if (!keep) g_ib.setUp = 1;
}

// In street mode the away players go 243.84 to 487.68 cm to a random side, at z from 853.44 to
// 1432.56. Otherwise the offence goes 365.76 to 548.64 cm out, odd ids on positive x and even ids
// on negative x, 853.44 to 1158.24 cm up the attack, and the other team starts defending.
void Inbound_SpreadOthers(COURT_ACTOR* receiver, COURT_ACTOR* checker)
{
    TEAM_AI_RECORD* offence = G().offence;
    if (offence == nullptr) return;
    if (GameSettings_GetWords()->streetModeWord) {
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = NextOnTeam(a)) {
            if (a == receiver || a == checker) continue;
            const float side = (Rand_GlobalNext64() & 1u) != 0 ? 1.0f : -1.0f;
            const VECTOR4 spot{(243.84f * Uniform() + 243.84f) * side, 0.0f, 579.12f * Uniform() + 853.44f, 1.0f};
            Bhv_StartMoveToSpot(a, &spot, kInboundSpotClass, kInboundSpotClass, SPOT_NEVER_SWITCH, 0);
        }
        return;
    }
    const float direction = static_cast<float>(Direction(offence));
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a == receiver || a == checker) continue;
        const float side = Id(a) % 2 == 1 ? 1.0f : -1.0f;
        const VECTOR4 spot{(182.88f * Uniform() + 365.76f) * side, 0.0f, (304.8f * Uniform() + 853.44f) * direction, 1.0f};
        Bhv_StartMoveToSpot(a, &spot, kInboundSpotClass, kInboundSpotClass, SPOT_NEVER_SWITCH, 0);
    }
    for (COURT_ACTOR* a = offence->opponent != nullptr ? offence->opponent->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        if (a != receiver && a != checker) TeamPlay_StartDefender(a, 0);
}

// Needs a finished Inbound_SetUp. Old input, intents and inbound behaviours are cleared before any
// new move starts, since clearing the inbounder afterwards would throw away the steps just given
// to him.
void Inbound_PlacePlayers(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->behaviours != nullptr) Ctrl_ClearSavedInput(a->behaviours->output);
        Intent_ClearActor(Intent_GetTable(a));
        Mvs_StandActor(a);
    }
    if (GameSettings_GetWords()->oneOnOneWord == 0) {
        Bhv_RestartInbounder(g_ib.inbounder);
        Bhv_ResetInbound();
    }
    if (g_checkBall) {
        Ctrl_SetFlagsAndStop(g_ib.inbounder, 0x2);
        Ctrl_SetFlagsAndStop(g_ib.receiver, 0x2);
        Inbound_SpreadOthers(g_ib.receiver, g_ib.inbounder);
    } else {
        for (int32_t n = 1; n <= 4; ++n)
            if (COURT_ACTOR* a = Ctrl_GetInboundPlayer(n)) Bhv_StartMoveToSpot(a, &g_ib.spots[n], kInboundSpotClass, kInboundSpotClass, SPOT_NEVER_SWITCH, 0);
        for (COURT_ACTOR* a = team->opponent != nullptr ? team->opponent->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
            TeamPlay_StartDefender(a, 1);
    }
    Bhv_StartInbounderSteps(g_ib.inbounder);
    // The 0x2 flag comes off again in Bhv_InbounderMoveUpdate, once Game_MarkInboundThrown accepts
    // him with the ball.
    Ctrl_SetFlagsAndStop(g_ib.inbounder, 0x2);
    EVT_DirectorCue195();
    if (g_ib.mode == 1) {
        Team_RunPlay(g_ib.play, 0);
        // The team's block keeps a pointer to this array, not a copy, so a later reset or
        // reordering of the slots shows through it.
        if (TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team)) b->inboundPlayLink = g_ib.playSlots;
    }
    if (g_ib.referee != nullptr) Ref_HandleCall(g_ib.referee, REF_CALL_INBOUND);
    // Sent last, so that a fetch given to a man already sent to a spot lies on top of that move
    // and runs first.
    Inbound_SendFetcher();
    // Players held by the stand-still behaviour are released by this mark.
    g_ib.placed = 1;
}

// Whoever holds the ball is the answer at once. Otherwise the best referee is found first and the
// players then try to beat him; the result is null only when neither group offers anyone.
COURT_ACTOR* Inbound_ChooseFetcher()
{
    if (COURT_ACTOR* h = GameBall() != nullptr ? GameBall()->holder : nullptr) return h;
    VECTOR4 rest = G().restartSpot;
    if (BALL_RECORD* ball = GameBall(); ball != nullptr && ball->physics != nullptr) rest = ball->physics->position;
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextSameSide(r)) {
        float d = std::sqrt(DistSqXZ(Pos(r), rest));
        if (r != g_ib.referee) d += kRefereeFarther;
        if (d < bestD) {
            bestD = d;
            best = r;
        }
    }
    // The handicap between referees is dropped here and the bonus applied. Without a mark, a
    // referee 600 cm away counts as 356.16, so a free player at 400 loses and one at 300 wins; a
    // referee within 243.84 cm cannot be beaten. With a mark the same referee counts as 843.84.
    if (best != nullptr) bestD = std::sqrt(DistSqXZ(Pos(best), rest)) + (g_ib.fetchMark == nullptr ? -kFetchBonus : kFetchBonus);
    // In a check ball either team may fetch; otherwise only the offence is considered.
    const bool all = GameSettings_GetWords()->checkBallWord != 0 || g_checkBall;
    TEAM_AI_RECORD* offence = G().offence;
    for (COURT_ACTOR* a = all ? Actor_GetOnCourtPlayers() : offence != nullptr ? offence->onCourt : nullptr; a != nullptr;
         a = all ? Actor_NextInKindList(a) : NextOnTeam(a)) {
        if (Excluded(a)) continue;
        float d = std::sqrt(DistSqXZ(Pos(a), rest));
        if (a == g_ib.inbounder && g_ib.fetchMark != nullptr) d -= kFetchBonus;
        if (MoveLocked(a)) d += kFetchBonus;
        if (d < bestD) {
            bestD = d;
            best = a;
        }
    }
    return best;
}

// The ball goes to the referee if there is one, else to the inbounder. A fetcher who is himself
// that man gets an errand with no partner, which ends when he has the ball.
void Inbound_SendFetcher()
{
    COURT_ACTOR* f = Inbound_ChooseFetcher();
    if (f != nullptr) {
        // The inbounder ready at his spot keeps a ball he picks up beside him: given back to the
        // referee it would only be handed in again, and a fumbled hand-in would go back and forth.
        BALL_RECORD* ball = GameBall();
        const bool keeps = f == g_ib.inbounder && Bhv_InbounderArrived(f) && ball != nullptr && ball->physics != nullptr &&
                           std::sqrt(DistSqXZ(Pos(f), ball->physics->position)) < kKeepReach;
        COURT_ACTOR* to = keeps ? nullptr : g_ib.referee != nullptr ? g_ib.referee : g_ib.inbounder;
        if (to != nullptr && f != to) {
            Ctrl_SetFlagsAndStop(f, CONTROL_FLAG_WALK_BALL);
            Bhv_TakeBallFrom(f, to);
        } else if (GameBall() != nullptr && GameBall()->holder != f) {
            // The one who takes the ball in fetches it himself: the administering referee after a
            // ball that lies out of everyone else's way.
            Bhv_TakeBallFrom(f, nullptr);
        }
        // Marked only while there is an errand to run: nothing would clear the mark of one who
        // keeps the ball he already holds.
        if (Bhv_IsFetching(f)) Ctrl_SetFlagsAndStop(f, CONTROL_FLAG_FETCH_BALL);
    }
    // A null here also stops Inbound_Update from sending again, since it only replaces an existing
    // fetcher.
    g_ib.fetcher = f;
}

void Inbound_Update()
{
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr) return;
    // Comes first because an inbound that has just ended needs no fetcher, and its ball must not
    // be called back.
    if (Inbound_EndUntakenPass(ball)) return;
    // A ball that ran to the bench is caught there, and nobody on the court fetches a held ball:
    // the bench gives it straight to the one who takes it in, or the inbound waited for good.
    if (ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_BENCH) {
        if (COURT_ACTOR* to = g_ib.referee != nullptr ? g_ib.referee : g_ib.inbounder) Ball_GiveTo(ball, to);
    }
    // Covers a ball dropped after the errand ended: it is loose, yet nobody is after it any more.
    if (ball->state != BALL_STATE_HELD && ball->state != BALL_STATE_PASSED && g_ib.fetcher != nullptr && !Bhv_IsFetching(g_ib.fetcher))
        Inbound_SendFetcher();
    COURT_ACTOR* p = Holder();
    // A teammate who took the inbound pass while the inbounder's throw still plays has the ball
    // in: told to hand it back he gave it to a man still out of bounds.
    const bool tookThePass = p != nullptr && g_ib.inbounder != nullptr && G().inboundState == 3 && p->team == g_ib.inbounder->team;
    // A stray holder gives the ball up. The hand-off test keeps a new one from being pushed on
    // every update while the first still runs.
    if (p != nullptr && p != g_ib.fetcher && p != g_ib.referee && p != g_ib.inbounder && !tookThePass && !Bhv_IsHandingBall(p)) {
        Ctrl_SetFlagsAndStop(p, 0x2000);
        Bhv_PushHandGameBallTo(p, g_ib.referee != nullptr ? g_ib.referee : g_ib.inbounder);
    }
}

int32_t Inbound_EndUntakenPass(BALL_RECORD* ball)
{
    // The inbounder's own side ends the inbound when one of them takes the pass (his walk to the
    // spot ends it, or here once he has left it for a quick pass); a pass nobody of them takes is
    // in play all the same: a free ball is live (and is chased as one), and an opponent who took
    // it has caught it in live play.
    COURT_ACTOR* inbounder = g_ib.inbounder;
    if (ball == nullptr || G().inboundState != 3 || inbounder == nullptr || ball->holder == inbounder) return 0;
    // A referee or bench actor holding the ball is not a taker; the inbound then stays open.
    COURT_ACTOR* taker = ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
    if (taker != nullptr && taker->team == inbounder->team) {
        // While his move is still on the stack, its own update ends the inbound; acting here too
        // would end it twice.
        if (Bhv_HasInbounderMove(inbounder)) return 0;
        Game_CompleteInbound(inbounder, taker);
        return 1;
    }
    // A pass still in the air waits. Once it is loose with no holder, the inbound ends with a null
    // taker.
    if (taker == nullptr && (ball->holder != nullptr || ball->state == BALL_STATE_PASSED || ball->state == BALL_STATE_HELD)) return 0;
    Game_OnInboundPass(inbounder, taker);
    // The inbound is closed before the catch is reported, so that the catch counts as live play.
    if (taker != nullptr) Game_OnBallCaught(ball, taker);
    return 1;
}

void Ctrl_SkipInbound()
{
    // A check-ball has no walk to skip: the defender hands the ball over where they stand.
    if (!g_ib.setUp || g_checkBall) return;
    Inbound_PlaceNow();
    EVT_InboundCue197();
}

// Reads the stored slots and spots, so it must follow their choice. The offence is placed before
// the defence, whose spots are worked out against those men.
void Inbound_PlaceNow()
{
    for (int32_t n = 0; n < 5; ++n) {
        COURT_ACTOR* a = Ctrl_GetInboundPlayer(n);
        if (a == nullptr) continue;
        Mvs_StandActor(a);
        Motion_PlaceActor(a, 1, g_ib.spots[n].x, g_ib.spots[n].z);
    }
    TEAM_AI_RECORD* offence = G().offence;
    TEAM_AI_RECORD* defence = offence != nullptr ? offence->opponent : nullptr;
    // The defenders stand where the defence wants them against their men while everyone is placed.
    Defense_SetHoldPositions(1);
    Defense_UpdateTeam(defence);
    for (COURT_ACTOR* d = defence != nullptr ? defence->onCourt : nullptr; d != nullptr; d = Actor_NextSameSide(d)) {
        COURT_ACTOR* man = Defense_GetMatchup(d);
        if (man == nullptr || d == Ctrl_GetInbounder()) continue;
        GUARD_TARGET spot{};
        Defense_ComputeSpot(&spot, d, man);
        Mvs_StandActor(d);
        Motion_PlaceActor(d, 1, spot.position.x, spot.position.z);
    }
    // Must match the call with 1 above; left on, the hold would outlast this placing.
    Defense_SetHoldPositions(0);
    Emotion_TeamReact(TeamAI_GetHomeRecord(), 20);
    Emotion_TeamReact(TeamAI_GetAwayRecord(), 20);
    BALL_RECORD* ball = GameBall();
    // The referee stands 365.76 cm in from the ball spot on one axis: a spot at z = 1450 puts him
    // at z = 1084.24 with the same x. He gets the ball and still has to hand it in; without a
    // referee the inbounder starts with it.
    if (g_ib.referee != nullptr) {
        const VECTOR4& s = g_ib.spots[0];
        float x = s.x;
        float z = s.z;
        if (std::fabs(s.z) > INBOUND_BASELINE_Z) {
            z -= Sign(s.z) * kRefereeInside;
        } else {
            x -= Sign(s.x) * kRefereeInside;
        }
        Motion_PlaceActor(g_ib.referee, 1, x, z);
        if (ball != nullptr) Ball_AttachToPlayer(ball, g_ib.referee);
        // Takes off only the locked bit and leaves the other lock bits as they are.
        if (g_ib.referee->moveState != nullptr) g_ib.referee->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StandActor(g_ib.referee);
    } else if (ball != nullptr && g_ib.inbounder != nullptr) {
        Ball_AttachToPlayer(ball, g_ib.inbounder);
    }
}
