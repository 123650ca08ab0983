/*
 * Turns a VIP's recorded habits into decisions for the side that plays him back: passes, shot
 * types, plan states, reaches and receivers, mostly by random draws weighted with recorded counts
 * or shares. Game events such as a catch, a rebound or the ball attaching to a player update the
 * side's VIP_PLAYBACK_STATE, and the queries read the current plan step and the kept ring entries
 * back out of it. Raw counts come from the VIP_BLOCK record, and clusters and expectations from
 * VIP_ANALYSIS. The playback state also tallies the side's own passes and seconds of pressure.
 * Vip_CountOwnPressure must build up those seconds before Vip_TryReach can fire, and
 * Vip_ResetReachCell starts them again from zero.
 */
#include "basketball/code/ai/vipdecide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/ai/viprecorder.h"
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/dunkattempt.h"
#include "basketball/code/ai/ratingterms.h"

using namespace vip;
using teamplay::Holder;
using teamplay::Pos;

namespace {

bool Live() { return Game_GetPhase() == PHASE_LIVE; }
float Uniform() { return teamplay::Uniform(); }
int32_t TeamPlayState(const TEAM_AI_RECORD* t) { return t != nullptr && t->teamPlay != nullptr ? t->teamPlay->state : 0; }
bool Plays(const TEAM_AI_RECORD* t) { return Vip_IsPlaybackSide(t) != 0; }
const VIP_PLAYBACK_STATE* StateOf(const COURT_ACTOR* p) { return Vip_GetPlaybackState(TeamOf(p)); }
int32_t Band() { return Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft()); }
// Measured on the ground plane, so height plays no part; DistAA does the same between two players.
float Dist(const COURT_ACTOR* a, const VECTOR4& p) { return std::sqrt(teamplay::DistSqXZ(Pos(a), p)); }
float DistAA(const COURT_ACTOR* a, const COURT_ACTOR* b) { return std::sqrt(teamplay::DistSqXZ(Pos(a), Pos(b))); }
// A share capped at 1, and 0 when there is nothing to divide by: 3 of 4 gives 0.75, 5 of 4 gives
// 1, and anything of 0 gives 0.
float Ratio(float a, float b) { return b > 0.0f ? (a / b < 1.0f ? a / b : 1.0f) : 0.0f; }

// The one gate to the plan's steps. It gives null unless the plan is active and its index is
// inside the array, so clearing plan.active hides the step from all callers at once. The pointer
// leads into the live state, which lets Vip_CountStepPass write through it.
VIP_PLAN_STEP* CurrentStep(const TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !s->plan.active || s->plan.current < 0 || s->plan.current >= VIP_PLAN_STEPS) return nullptr;
    return &s->plan.steps[s->plan.current];
}

// A null player or a result that is not finite becomes 0, so the comparisons in
// Vip_ChooseShooterReceiver never see a NaN.
float ShotChance(COURT_ACTOR* a)
{
    float value = 0.0f;
    int32_t flag = 0;
    const float c = a != nullptr ? AI_GetShotChanceAtBasketRange(a, &value, &flag) : 0.0f;
    return std::isfinite(c) ? c : 0.0f;
}

float Openness(COURT_ACTOR* a)
{
    const float o = a != nullptr ? Bhv_GetOpennessToBasket(a) : 0.0f;
    return std::isfinite(o) ? o : 0.0f;
}

// The ring entry a possession start or a rebound keeps: each entry of another position replaces
// the choice with chance 1/n; entry 0 when none qualifies.
VIP_ADVANCE PickEntry(const VIP_ADVANCE_RING& ring, int32_t ownId)
{
    int32_t n = 0;
    VIP_ADVANCE chosen = ring.entries[0];
    for (const VIP_ADVANCE& e : ring.entries) {
        // The low three bits hold the player's id. An id of 0 marks an entry without a player, and
        // the player's own entry is passed over because he cannot be his own partner here.
        const int32_t id = static_cast<int32_t>(e.bits & 7u);
        if (id == 0 || id == ownId) continue;
        ++n;
        // With n at 1 the remainder is 0 for any number, so the first qualifying entry always
        // replaces entry 0. With three qualifying entries the last is taken with chance 1/3 and
        // the earlier two share the rest equally. The unsigned cast keeps the remainder from going
        // negative.
        if (static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n) == 0u) chosen = e;
    }
    return chosen;
}

}  // namespace

// ---- Table reads ----

int32_t Vip_DrawWeightedByte(const uint8_t* bytes, int32_t n)
{
    // Draws an index in one pass, weighted by the bytes, without needing their sum beforehand. For
    // 2, 0, 6 the first is taken at 2/2, the zero is passed over, and the third replaces it at
    // 6/8, which leaves chances of 25 and 75 percent. Null or all-zero bytes give -1, which
    // callers must test before using it as an index.
    if (bytes == nullptr) return -1;
    int32_t sum = 0, choice = -1;
    for (int32_t i = 0; i < n; ++i) {
        sum += bytes[i];
        if (sum >= 1 && bytes[i] > 0 && Uniform() < static_cast<float>(bytes[i]) / static_cast<float>(sum)) choice = i;
    }
    return choice;
}

namespace {
// Walks the running sum of the shares until it reaches the draw, then adds the index to base.
// Shares 0.2, 0.3, 0.5 with a draw of 0.4 stop at the second, so base 27 gives 28. If the shares
// add up to less than the draw, as with all zeros, the result is normally base itself.
int32_t DrawShares(const float* shares, int32_t n, int32_t base)
{
    const float u = Uniform();
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        sum += shares[i];
        if (u <= sum) return base + i;
    }
    return base;
}
}  // namespace

// Gives one of the five types 27 to 31, and 27 when the side has no playback state. Layups use 22
// to 26, so the two ranges never overlap and a caller can tell them apart by number.
int32_t Vip_DrawDunkType(const COURT_ACTOR* p)
{
    const VIP_PLAYBACK_STATE* s = StateOf(p);
    return s != nullptr ? DrawShares(s->dunkShares[Vip_GetStyleClass(p)], 5, 27) : 27;
}

int32_t Vip_DrawLayupType(const COURT_ACTOR* p)
{
    const VIP_PLAYBACK_STATE* s = StateOf(p);
    return s != nullptr ? DrawShares(s->layupShares[Vip_GetStyleClass(p)], 5, 22) : 22;
}

// Returns -1 for a side that is not playing back, otherwise a type from one of the two draws. The
// dunk share is drawn against only when a dunk can be attempted; a player who cannot dunk goes
// straight to the layup draw.
int32_t Vip_ChooseDunkOrLayup(COURT_ACTOR* p)
{
    const VIP_PLAYBACK_STATE* s = StateOf(p);
    if (s == nullptr || !Plays(TeamOf(p))) return -1;
    const bool mayDunk = Dunk_CanAttempt(p, nullptr) != 0;
    return mayDunk && Uniform() < s->dunkShare[Vip_GetStyleClass(p)] ? Vip_DrawDunkType(p) : Vip_DrawLayupType(p);
}

float Vip_GetPostShotDistance(const COURT_ACTOR* p)
{
    const VIP_PLAYBACK_STATE* s = StateOf(p);
    return s != nullptr && Plays(TeamOf(p)) ? s->postShotDistance[Vip_GetStyleClass(p)] : 0.0f;
}

float Vip_GetPostPassCount(const COURT_ACTOR* p)
{
    const VIP_PLAYBACK_STATE* s = StateOf(p);
    return s != nullptr && Plays(TeamOf(p)) ? s->postPassCount[Vip_GetStyleClass(p)] : 0.0f;
}

void Vip_GetShotHangShares(const COURT_ACTOR* p, float* low, float* high)
{
    // The outputs are cleared before anything can return, so a caller reads zeros when there is no
    // record or no playback. Either pointer may be null.
    if (low != nullptr) *low = 0.0f;
    if (high != nullptr) *high = 0.0f;
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr || !Plays(TeamOf(p))) return;
    const VIP_CHANCE_COUNTS& c = r->shotChance[Vip_GetStyleClass(p)];
    if (low != nullptr) *low = Ratio(c.low[0], c.low[1]);
    if (high != nullptr) *high = Ratio(c.high[0], c.high[1]);
}

void Vip_GetPassShotShares(const COURT_ACTOR* p, float* a, float* b, float* open)
{
    if (a != nullptr) *a = 0.0f;
    if (b != nullptr) *b = 0.0f;
    if (open != nullptr) *open = 0.0f;
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr || !Plays(TeamOf(p))) return;
    const uint32_t kind = teamplay::MoveKind(p);
    // Two move kinds have a table of their own; any other kind leaves the zeros written above.
    const uint8_t* t = kind == 0x11 ? r->passShotB[Vip_GetStyleClass(p)] : (kind == 0x21 ? r->passShotA[Vip_GetStyleClass(p)] : nullptr);
    if (t == nullptr) return;
    if (a != nullptr) *a = Ratio(t[0], t[1]);
    if (b != nullptr) *b = Ratio(t[3], t[4]);
    // Byte 5 is held in hundredths, so 45 becomes 0.45. It counts only when byte 4, the divisor of
    // the second share, is not zero.
    if (open != nullptr) *open = t[4] != 0 ? t[5] * 0.01f : 0.0f;
}

// The second counter of the band over the first. The caller's own value comes back when the side
// is not playing back or the band has no entries, so an empty record does not read as a share of
// 0.
float Vip_GetMadeShare(const COURT_ACTOR* p, float otherwise)
{
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr || !Plays(TeamOf(p))) return otherwise;
    const int32_t* band = r->overallBands[Math_ClampInt(Vip_GetOverallBand(p), 0, 3)];
    return band[0] > 0 ? static_cast<float>(band[1]) / static_cast<float>(band[0]) : otherwise;
}

// The draw comes back through out and the return value only says whether there was one. On 0 out
// is left untouched. The test here is for a record, not for playback.
int32_t Vip_DrawHoldMove(const COURT_ACTOR* p, int32_t* out)
{
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr) return 0;
    const int32_t k = Vip_DrawWeightedByte(r->holdMoves[Vip_GetStyleClass(p)], 4);
    if (k < 0) return 0;
    if (out != nullptr) *out = k;
    return 1;
}

int32_t Vip_DrawBackcourtMove(const COURT_ACTOR* p, int32_t* out, float* rate)
{
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr) return 0;
    const uint8_t* b = r->backcourt[Math_ClampInt(Vip_GetRatingBand(p, 0), 0, 2)];
    // Byte 8 is the divisor of the rate below, so a zero must end the function here.
    if (b[8] == 0) return 0;
    const int32_t k = Vip_DrawWeightedByte(b, 8);
    if (k < 0) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < 8; ++i) sum += b[i];
    if (out != nullptr) *out = k;
    // The eight move counts over byte 8, scaled by a quarter. Counts that add up to 12 with byte 8
    // at 6 give 12 / 6 * 0.25 = 0.5.
    if (rate != nullptr) *rate = static_cast<float>(sum) / static_cast<float>(b[8]) * 0.25f;
    return 1;
}

int32_t Vip_DrawBackcourtDribble(const COURT_ACTOR* p)
{
    const VIP_BLOCK* r = RecordOf(TeamOf(p));
    if (r == nullptr || !Plays(TeamOf(p))) return 0;
    const uint8_t* b = r->backcourt[Math_ClampInt(Vip_GetRatingBand(p, 0), 0, 2)];
    // Byte 9 over byte 8 is the chance. The zero test stands first so that the division is never
    // reached with an empty row.
    return b[8] != 0 && Uniform() < static_cast<float>(b[9]) / static_cast<float>(b[8]) ? 1 : 0;
}

// ---- Passing ----

int32_t Vip_CountReceivers(const COURT_ACTOR* p)
{
    int32_t n = 0;
    for (COURT_ACTOR* t = p != nullptr && p->team != nullptr ? p->team->onCourt : nullptr; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == p || teamplay::Excluded(t)) continue;
        // a user's player always may; a computer one while he stands, waits or runs the default
        if (teamplay::HasController(t) || Bhv_IsWaitingOrDefault(t) || Vip_IsWaiting(t) || Bhv_IsStandingStill(t)) ++n;
    }
    return n;
}

// Starts at most one pass, trying the choices in order: the lob, then kind 6 for type 1, then the
// plain pass. A passer who is already passing or whose wait flag is set is left alone, which keeps
// a second pass from starting on top of the first.
void Vip_DecidePass(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t type)
{
    if (passer == nullptr || receiver == nullptr || Bhv_IsPassing(passer) || Vip_GetWaitFlag(passer)) return;
    TEAM_AI_RECORD* team = TeamOf(passer);
    const int32_t b = Band();
    const float v = Vip_GetPassBandValue(team, b);
    const float s = Vip_GetPassClassShare(team, b, type == 2);
    // Both players must be within 914.4 cm, 30 feet, of the basket. This comes before the type
    // test, so a type 1 request can also turn into a lob; type 2 only changes which share is drawn
    // against.
    if (Actor_GetDistToPlayBasket(passer) < 914.4f && Actor_GetDistToPlayBasket(receiver) < 914.4f && Uniform() < s) {
        Bhv_StartLobPass(passer, receiver);
    } else if (type == 1) {
        Bhv_StartPassKind6(passer, receiver);
    } else if (Uniform() < v) {
        // The pass is the same in both remaining branches. With the chance of the time band's
        // value the passer is also given a wait of half a second after it.
        Bhv_StartPass(passer, receiver, 0);
        Vip_PushWaitUntil(passer, 0.5f);
    } else {
        Bhv_StartPass(passer, receiver, 0);
    }
}

int32_t Vip_PassToNearest(COURT_ACTOR* p)
{
    if (p == nullptr || Holder() != p || p->team == nullptr) return 0;
    const VECTOR4 at = Pos(p);
    COURT_ACTOR* n = TeamAI_FindNearestPlayer(p->team, p, &at);
    if (n == nullptr) return 0;
    Vip_DecidePass(p, n, 0);
    // The 1 means that a nearest mate was found and handed on. Vip_DecidePass may still turn the
    // pass down, so this is no proof that the ball left his hands.
    return 1;
}

void Vip_PushFinishRun(COURT_ACTOR* p, int32_t waitForBall)
{
    if (p == nullptr) return;
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(teamplay::Direction(p->team)) * 1272.54f, 1.0f};
    // Behaviours go on a stack, so they are pushed in reverse: the optional wait for the ball ends
    // on top and comes first, then the run to the basket, then the finish. Another order of pushes
    // would play them in another order.
    Vip_PushFinish(p);
    Vip_PushMoveTo(p, &basket, 1, 1);
    if (waitForBall) Vip_PushWaitForBall(p);
}

void Vip_CheckHold(COURT_ACTOR* p)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    const VIP_PLAN_STEP* step = CurrentStep(team);
    if (s == nullptr || !Plays(team) || step == nullptr || Holder() != p) return;
    // Pass plans are tried from step kinds 10 and 13 only, and only for the player who has the
    // ball.
    if (step->kind == 10 || step->kind == 13) Vip_TryPassPlans(team, &s->plan);
}

// ---- The plan state from outside ----

int32_t Vip_IsHolderFree()
{
    COURT_ACTOR* h = Holder();
    if (h == nullptr) return 1;
    if (Vip_IsInPlaybackBehaviour(h)) return 0;
    return !teamplay::HasController(h) && Bhv_IsInShotState(h) ? 0 : 1;
}

// Puts the plan in state 1 without testing for playback; Vip_OnBallAttached makes that test before
// it calls.
void Vip_HoldPlanForHolder(COURT_ACTOR* p)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(TeamOf(p));
    if (s != nullptr) s->state = 1;
}

void Vip_RequestStandardPlan(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s != nullptr && Plays(team)) s->state = 4;
}

void Vip_ResetPlanForCall()
{
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* team = g != nullptr ? g->offence : nullptr;
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team)) return;
    const VIP_ADVANCE inbound = s->inboundEntry, rebound = s->reboundEntry;
    s->state = 0;
    s->stepCounter = 0;
    std::memset(&s->plan, 0, sizeof s->plan);
    s->waitTimer = -1.0f;
    s->offensiveRebound = 0;
    s->phase = 0;
    s->inboundEntry = inbound;
    s->reboundEntry = rebound;
    VECTOR4 at{};
    Ball_GetGameBallPosition(&at);
    // Multiplying by the direction makes positive z the half the side attacks, whichever end that
    // is. A ball at z = -300 with direction -1 gives 300 and so state 4; the side's own half and
    // the midcourt line itself give state 2.
    const float z = at.z * static_cast<float>(teamplay::Direction(team));
    s->state = z <= 0.0f ? 2 : 4;
}

void Vip_PickInboundEntry(COURT_ACTOR* holder)
{
    TEAM_AI_RECORD* team = TeamOf(holder);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    const VIP_BLOCK* r = RecordOf(team);
    if (s == nullptr || r == nullptr || !Plays(team)) return;
    std::memset(&s->inboundEntry, 0, sizeof s->inboundEntry);
    const bool front = Vip_IsInFrontCourt(holder) != 0;
    // Ring 0 serves a start in the front court and ring 1 one from the back court. The state set
    // below follows the same split, so entry and state always agree.
    s->inboundEntry = PickEntry(r->advances[front ? 0 : 1], teamplay::Id(holder));
    s->state = front ? 4 : 2;
}

void Vip_OnReboundPlayback(int32_t offensive, COURT_ACTOR* rebounder)
{
    TEAM_AI_RECORD* team = TeamOf(rebounder);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    const VIP_BLOCK* r = RecordOf(team);
    if (s == nullptr || r == nullptr || !Plays(team)) return;
    // An offensive rebound only raises its flag; the plan state and the kept entry stay as they
    // are.
    if (offensive) {
        s->offensiveRebound = 1;
        return;
    }
    s->offensiveRebound = 0;
    std::memset(&s->reboundEntry, 0, sizeof s->reboundEntry);
    // The old entry is cleared before this test, so a rebound outside the front court leaves an
    // empty entry rather than one from an earlier possession, and the plan state does not change.
    if (!Vip_IsInFrontCourtOf(rebounder, team)) return;
    s->reboundEntry = PickEntry(r->advances[2], teamplay::Id(rebounder));
    s->state = 3;
}

void Vip_MarkPlanFailed(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team)) return;
    // Once active is 0 CurrentStep gives null, so the spot, call and pass-count queries stop
    // answering for this plan straight away.
    s->plan.active = 0;
    s->state = 6;
    s->stepCounter = 0;
}

void Vip_MoveToPlanSpot(COURT_ACTOR* p)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    const VIP_PLAN_STEP* step = CurrentStep(team);
    if (step == nullptr || !Plays(team) || step->actor != p) return;
    const VECTOR4 spot = Vip_UnpackPoint(step->point);
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(teamplay::Direction(team)) * 1272.54f, 1.0f};
    const float spotToBasket = std::sqrt(teamplay::DistSqXZ(spot, basket));
    // A move is pushed only when the spot is nearer the basket than he is and more than 121.92 cm,
    // 4 feet, away from him. With the spot 300 from the basket, the player 500 from it and 200
    // between them, both tests hold.
    if (spotToBasket < Actor_GetDistToPlayBasket(p) && Dist(p, spot) > 121.92f) Vip_PushMoveTo(p, &basket, 1, step->moveFlag);
}

// ---- Queries ----

int32_t Vip_IsCallStep(const TEAM_AI_RECORD* team)
{
    const VIP_PLAN_STEP* step = CurrentStep(team);
    return step != nullptr && Plays(team) && step->kind == 4 ? 1 : 0;
}

int32_t Vip_GetPlanSpot(COURT_ACTOR* p, VECTOR4* out)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    const VIP_PLAN_STEP* step = CurrentStep(team);
    GAME_STATE* g = Game_GetState();
    // The spot belongs to the step's own player and only while his side is on offence; team play
    // state 2 suspends it.
    if (step == nullptr || !Plays(team) || g == nullptr || g->offence != team || TeamPlayState(team) == 2 || step->actor != p) return 0;
    // A null out turns the call into a plain test of whether he has a plan spot.
    if (out == nullptr) return 1;
    if (step->kind == 10) return Vip_GetDefenceSpot(p, out) ? 1 : 1;
    *out = Vip_UnpackPoint(step->point);
    return 1;
}

int32_t Vip_GetAdvanceStartSpot(COURT_ACTOR* p, VECTOR4* out)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team)) return 0;
    const VIP_ADVANCE& e = s->inboundEntry;
    // The entry must name this player. A cleared entry carries id 0, and the second test keeps it
    // from matching a player whose id is also 0.
    if (static_cast<int32_t>(e.bits & 7u) != teamplay::Id(p) || teamplay::Id(p) == 0) return 0;
    const COURT_ACTOR* h = Holder();
    // The start spot no longer matters once the holder has crossed midcourt towards the side's
    // basket.
    if (h != nullptr && Pos(h).z * static_cast<float>(teamplay::Direction(team)) > 0.0f) return 0;
    if (out != nullptr && (e.bits & 0x10u) == 0) *out = Vip_UnpackPoint(e.start);
    // The return value is bit 3 of the entry, not a sign of success, so out may have been written
    // although 0 comes back. Bits of 0x0B mean id 3, bit 3 set and bit 4 clear: the start point is
    // written and 1 returned. Bit 4 set would leave out untouched.
    return static_cast<int32_t>((e.bits >> 3) & 1u);
}

int32_t Vip_GetAdvancePlayer(COURT_ACTOR* p, COURT_ACTOR** out)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team)) return 0;
    // The answer ends once the player is more than 609.6 cm, 20 feet, past midcourt on the
    // attacking side.
    if (Pos(p).z * static_cast<float>(teamplay::Direction(team)) > 609.6f) return 0;
    const VIP_ADVANCE& e = s->inboundEntry;
    COURT_ACTOR* mate = TeamAI_FindPlayerById(team, static_cast<int32_t>(e.bits & 7u));
    if (mate == nullptr || teamplay::Excluded(mate)) return 0;
    // While the mate is still 152.4 cm, 5 feet, or more from his start point this returns 1
    // without writing out. Callers should therefore set their pointer before the call and test it
    // as well as the result. An entry with bit 4 set has no start point to wait for.
    if ((e.bits & 0x10u) == 0 && Dist(mate, Vip_UnpackPoint(e.start)) >= 152.4f) return 1;
    if (out != nullptr) *out = mate;
    return 1;
}

int32_t Vip_IsUserStandIn(const COURT_ACTOR* p)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    const VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team)) return 0;
    GAME_STATE* g = Game_GetState();
    // In a dead ball on the side's own offence the player with id 1 stands in, whoever was
    // designated before. In other cases it is the holder or the designated player.
    if (Game_GetPhase() == PHASE_DEAD_BALL && g != nullptr && g->offence == team) return teamplay::Id(p) == 1 ? 1 : 0;
    return Holder() == p || s->designated == p ? 1 : 0;
}

void Vip_SetDesignatedPlayer(COURT_ACTOR* p)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(TeamOf(p));
    if (s != nullptr && Plays(TeamOf(p))) s->designated = p;
}

void Vip_FindDesignatedPlayers()
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = Actor_NextSameSide(a)) {
            // Each match overwrites the one before, so if several players of a side carry the flag
            // the last in the list stays designated.
            if (a->moveState != nullptr && (a->moveState->moveFlags & 0x4u) != 0) Vip_SetDesignatedPlayer(a);
        }
    }
}

// ---- Catches and own passes ----

void Vip_OnCatchPlayback(COURT_ACTOR* c)
{
    TEAM_AI_RECORD* team = TeamOf(c);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    // Playback steps in only for a computer player who catches in the front court during live
    // play; a user's player keeps his own choice.
    if (s == nullptr || !Plays(team) || !Live() || TeamPlayState(team) == 2 || !Vip_IsInFrontCourt(c) || teamplay::HasController(c)) return;
    const int32_t cls = Vip_GetStyleClass(c);
    int8_t at[2];
    Vip_PackActorPos(c, at);
    float cm = INFINITY;
    const int32_t zone = Vip_FindNearestZone(team, at, &cm);
    // The run share counts only within 304.8 cm, 10 feet, of a pass zone. At 350 cm it is 0, and
    // the catch is left to the fake and action choices.
    const float run = zone >= 0 && cm <= 304.8f ? s->runShare[cls][zone] : 0.0f;
    // Two draws in a row split the catch. With a fake share of 0.3 and a run share of 0.5,
    // hold-then-moves follows in 0.15 + 0.35 of cases, nothing is started in 0.15, and the
    // remaining 0.35 go on to choose an action. The returns matter: without them a catch could get
    // both a behaviour and a new plan step.
    if (Uniform() < s->fakeShare[cls]) {
        if (Uniform() < run) Vip_PushHoldThenMoves(c, 0.5f);
        return;
    }
    if (Uniform() < run) {
        Vip_PushHoldThenMoves(c, 0.5f);
        return;
    }
    VIP_CANDIDATE pick{};
    if (Vip_ChooseCatchAction(c, &pick)) Vip_BuildActionStep(&pick, 0, &s->plan);
}

void Vip_CountOwnPass(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t, int32_t second, const VECTOR4* target)
{
    TEAM_AI_RECORD* team = TeamOf(passer);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (s == nullptr || !Plays(team) || !Live() || TeamPlayState(team) == 2 || receiver == nullptr || !Vip_IsInFrontCourt(receiver)) return;
    // Runs for every pass that got this far, before the sorting by kind. It skips a user's passer
    // itself, so his passes enter the band tallies below but not the step's own count.
    Vip_CountStepPass(passer);
    const int32_t b = Band();
    // Each pass goes into exactly one of three columns, and the second flag outranks the others.
    // The target is tested for null before the zone check because a pass may come without one.
    if (second) {
        ++s->ownPasses[b][1];
    } else if (Bhv_IsChasingBall(receiver) || (target != nullptr && Court_IsInOffensiveZone(target, 0.0f))) {
        ++s->ownPasses[b][2];
    } else {
        ++s->ownPasses[b][0];
    }
}

void Vip_CountStepPass(COURT_ACTOR* passer)
{
    TEAM_AI_RECORD* team = TeamOf(passer);
    VIP_PLAN_STEP* step = CurrentStep(team);
    if (step == nullptr || !Plays(team) || teamplay::HasController(passer)) return;
    // Only passes by the step's own player during a kind 8 step are counted; Vip_GetStepPassCount
    // reads the number back under the same kind.
    if (step->kind == 8 && step->actor == passer) ++step->passCount;
}

int32_t Vip_GetStepPassCount(const TEAM_AI_RECORD* team)
{
    const VIP_PLAN_STEP* step = CurrentStep(team);
    return step != nullptr && step->kind == 8 ? step->passCount : 0;
}

// ---- Defence ----

namespace {
// The pair may be pressured: neither locked, the holder free of flags 0x300, in his front court, close.
bool PressurePair(const COURT_ACTOR* d, const COURT_ACTOR* h)
{
    if (d == nullptr || h == nullptr || teamplay::MoveLocked(d) || teamplay::MoveLocked(h) || (h->flags & 0x300u) != 0) return false;
    // The limit is 12 feet. Counting, reaching and resetting all use this test, so seconds build
    // up under the same conditions that allow a reach.
    return Vip_IsInFrontCourt(h) && DistAA(d, h) < 365.76f;
}

bool DefendsLive(const TEAM_AI_RECORD* team)
{
    GAME_STATE* g = Game_GetState();
    // The offence must be the other side, which also makes the opponent's play state the one to
    // look at; state 2 suspends pressure.
    return team != nullptr && Plays(team) && Live() && g != nullptr && g->offence == team->opponent && TeamPlayState(team->opponent) != 2;
}
}  // namespace

// Looks for the first defender, in list order, matched to the holder whose built-up pressure has
// reached the VIP's rate. It changes no state, so it keeps answering 1 for the same pair until
// Vip_ResetReachCell clears the cell or the conditions change.
int32_t Vip_TryReach(TEAM_AI_RECORD* team, COURT_ACTOR** outDefender, COURT_ACTOR** outHolder)
{
    if (!DefendsLive(team)) return 0;
    COURT_ACTOR* h = Holder();
    const VIP_BLOCK* r = RecordOf(team);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    if (h == nullptr || r == nullptr || s == nullptr) return 0;
    const int32_t b = Vip_GetScoreBand(Game_GetScoreMargin(team));
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        if (teamplay::HasController(d) || Bhv_IsStealingOnHolder(d) || Defense_GetMatchup(d) != h) continue;
        // A matched defender in foul trouble ends the whole search instead of passing it to the
        // next one.
        if (Player_IsInFoulTrouble(Actor_GetGamePlayer(d))) return 0;
        if (!PressurePair(d, h)) continue;
        const int32_t hb = Math_ClampInt(Vip_GetRatingBand(h, 0), 0, 2), db = Math_ClampInt(Vip_GetRatingBand(d, 1), 0, 3);
        // The record is a flat row with four places per defender band, so holder band 2 and
        // defender band 3 give 2 + 4 * 3 = 14. The side's own table is indexed defender first,
        // then holder; mixing the two orders would pair the wrong cells.
        const VIP_PRESSURE_CELL& cell = r->pressure[b][hb + 4 * db];
        const float rate = cell.seconds > 0.0f && std::isfinite(cell.seconds) ? static_cast<float>(cell.count) / cell.seconds : 0.0f;
        // Recorded reaches per second times the side's own seconds gives the number of reaches now
        // due. A cell of 4 in 64 seconds is 0.0625 a second, so after 16 seconds of pressure the
        // product is 1 and a reach is due. An empty cell has rate 0 and never gets there.
        if (rate * s->ownPressure[b][db][hb] >= 1.0f) {
            if (outDefender != nullptr) *outDefender = d;
            if (outHolder != nullptr) *outHolder = h;
            return 1;
        }
    }
    return 0;
}

void Vip_ResetReachCell(COURT_ACTOR* d)
{
    TEAM_AI_RECORD* team = TeamOf(d);
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    COURT_ACTOR* h = Holder();
    if (s == nullptr || !DefendsLive(team) || h == nullptr || Defense_GetMatchup(d) != h || !PressurePair(d, h)) return;
    const int32_t b = Vip_GetScoreBand(Game_GetScoreMargin(team));
    // The indices must match those in Vip_CountOwnPressure and Vip_TryReach. The bands are read at
    // the time of the call, so a change of score band between the reach and the reset would clear
    // a different cell.
    s->ownPressure[b][Math_ClampInt(Vip_GetRatingBand(d, 1), 0, 3)][Math_ClampInt(Vip_GetRatingBand(h, 0), 0, 2)] = 0.0f;
}

void Vip_OnBallAttached(COURT_ACTOR* p)
{
    TEAM_AI_RECORD* team = TeamOf(p);
    if (team == nullptr || !Live()) return;
    // The two halves are independent: if both sides play back a VIP, one attachment updates the
    // holder's side here and the defending side below.
    if (Plays(team)) {
        VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
        s->designated = p;
        if (!teamplay::HasController(p) && Off_CanDecide(p)) Vip_HoldPlanForHolder(p);
    }
    TEAM_AI_RECORD* other = team->opponent;
    if (other != nullptr && Plays(other) && TeamPlayState(team) != 2) {
        VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(other);
        // With the chance of onManShare the defending side's designated player becomes the man
        // matched to the new holder; otherwise the earlier choice stands.
        if (Uniform() < s->onManShare) {
            if (COURT_ACTOR* d = Defense_FindMatchedPlayer(p)) s->designated = d;
        }
    }
}

void Vip_CountOwnPressure(TEAM_AI_RECORD* team)
{
    VIP_PLAYBACK_STATE* s = Vip_GetPlaybackState(team);
    COURT_ACTOR* h = Holder();
    if (s == nullptr || !DefendsLive(team) || h == nullptr) return;
    const int32_t b = Vip_GetScoreBand(Game_GetScoreMargin(team));
    // Adds the length of the last frame, so the function must run once a frame for the cells to
    // hold seconds. Calling it twice would make reaches fall due in half the time.
    const float step = TimerRoot_LastFrameTime();
    for (COURT_ACTOR* d = team->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        if (Defense_GetMatchup(d) != h || !PressurePair(d, h)) continue;
        s->ownPressure[b][Math_ClampInt(Vip_GetRatingBand(d, 1), 0, 3)][Math_ClampInt(Vip_GetRatingBand(h, 0), 0, 2)] += step;
    }
}

// ---- Choices ----

const VIP_CLUSTER_LIST* Vip_GetActionClusters(const VIP_ANALYSIS* a, int32_t sb, int32_t cls, int32_t kind)
{
    if (a == nullptr || sb < 0 || sb > 2 || cls < 0 || cls >= VIP_STYLE_CLASSES || kind < 0 || kind >= VIP_ACTION_KINDS) return nullptr;
    return &a->actionClusters[sb][cls][kind];
}

float Vip_GetActionExpectation(int32_t sb, int32_t tb, int32_t cls, const VIP_ANALYSIS* a)
{
    if (a == nullptr || sb < 0 || sb > 2 || tb < 0 || tb > 2 || cls < 0 || cls >= VIP_STYLE_CLASSES) return 0.0f;
    return a->expectedTotal[sb][tb][cls];
}

int32_t Vip_DrawCandidate(const VIP_CANDIDATE* c, int32_t n, VIP_CANDIDATE* out)
{
    if (c == nullptr || n <= 0) return 0;
    float u = Uniform();
    for (int32_t i = 0; i < n; ++i) {
        // The last candidate takes whatever is left, so rounding in the shares cannot end without
        // a choice. With shares 0.5, 0.3, 0.2 and a draw of 0.7, the first leaves 0.2, which falls
        // inside the second.
        if (u < c[i].share || i == n - 1) {
            if (out != nullptr) *out = c[i];
            return 1;
        }
        u -= c[i].share;
    }
    return 0;
}

namespace {

int32_t ClusterHolding(const VIP_CLUSTER_LIST* list, const COURT_ACTOR* p, float scale)
{
    // The low four bits of job must be 2 for the clusters to be used, and the next four hold their
    // number. A job of 0x52 therefore means a usable list of 5, and the clamp keeps a bad number
    // inside the array.
    if (list == nullptr || (list->job & 0xF) != 2) return -1;
    int8_t at[2];
    Vip_PackActorPos(p, at);
    const int32_t n = Math_ClampInt((list->job >> 4) & 0xF, 0, VIP_CLUSTERS);
    for (int32_t i = 0; i < n; ++i) {
        const CLUSTER_RECORD& c = list->clusters[i];
        // The player must lie within a box around the centre, each half-side being the spread
        // times the scale: spread 3 at scale 2 accepts an offset of up to 6. The first box that
        // holds him wins, even if a later centre is nearer.
        if (std::fabs(static_cast<float>(at[0] - c.centreX)) <= c.spreadX * scale &&
            std::fabs(static_cast<float>(at[1] - c.centreZ)) <= c.spreadZ * scale) {
            return i;
        }
    }
    return -1;
}

// Candidates of the given players (one when only is set) at one scale, sorted and normalised.
int32_t Collect(TEAM_AI_RECORD* team, const COURT_ACTOR* only, float scale, VIP_CANDIDATE* out)
{
    // The analysis is not tested here; ChooseFor has already turned away a side without one. The
    // out array must have room for six, which the loop bound matches.
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    const int32_t sb = Vip_GetScoreBand(Game_GetScoreMargin(team)), tb = Band();
    int32_t n = 0;
    float counts[6] = {};
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && n < 6; p = Actor_NextSameSide(p)) {
        if (teamplay::Excluded(p) || (only != nullptr && p != only)) continue;
        const int32_t cls = Vip_GetStyleClass(p);
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // values.
        if (!(a->expectedTotal[sb][tb][cls] > 0.0f)) continue;
        for (int32_t kind = 0; kind < 4; ++kind) {  // holds are no candidates
            if (!(a->expected[sb][tb][cls][kind] > 0.0f)) continue;
            const VIP_CLUSTER_LIST* list = &a->actionClusters[sb][cls][kind];
            const int32_t c = ClusterHolding(list, p, scale);
            if (c < 0) continue;
            out[n] = VIP_CANDIDATE{p, cls, kind, 0.0f, list, c};
            counts[n] = a->expected[sb][tb][cls][kind];
            ++n;
            // A player gives one candidate at most, from the lowest kind whose cluster holds him.
            // Without the break he could fill several places and be drawn more often than his
            // mates.
            break;
        }
    }
    float total = 0.0f;
    for (int32_t i = 0; i < n; ++i) total += counts[i];
    // Expectations become shares that add up to 1, as Vip_DrawCandidate needs: 3 and 1 become 0.75
    // and 0.25.
    for (int32_t i = 0; i < n; ++i) out[i].share = total > 0.0f ? counts[i] / total : 0.0f;
    // largest expectation first; equal ones keep the list order
    std::stable_sort(out, out + n, [](const VIP_CANDIDATE& x, const VIP_CANDIDATE& y) { return x.share > y.share; });
    return n;
}

int32_t ChooseFor(TEAM_AI_RECORD* team, const COURT_ACTOR* only, VIP_CANDIDATE* out, float scale)
{
    if (team == nullptr || !Plays(team) || Vip_GetAnalysis(team) == nullptr) return 0;
    VIP_CANDIDATE list[6];
    int32_t n = 0;
    // A scale below 1 asks for a widening search. The boxes grow step by step and the first size
    // with any candidate is used, so players close to the VIP's spots are preferred and the last
    // step takes in almost anyone. A scale of 1 or more is tried once as given.
    if (scale < 1.0f) {
        for (float s : {2.0f, 3.0f, 4.0f, 5.0f, 100.0f}) {
            n = Collect(team, only, s, list);
            if (n > 0) break;
        }
    } else {
        n = Collect(team, only, scale, list);
    }
    return Vip_DrawCandidate(list, n, out);
}

}  // namespace

int32_t Vip_ChooseAction(TEAM_AI_RECORD* team, VIP_CANDIDATE* out, float scale) { return ChooseFor(team, nullptr, out, scale); }

// Limited to the catcher and to one try at scale 2, so a catch far from the VIP's spots yields no
// action instead of a stretched match.
int32_t Vip_ChooseCatchAction(COURT_ACTOR* c, VIP_CANDIDATE* out) { return ChooseFor(TeamOf(c), c, out, 2.0f); }

int32_t Vip_FindNearestZone(const TEAM_AI_RECORD* team, const int8_t point[2], float* cm)
{
    if (cm != nullptr) *cm = INFINITY;
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (a == nullptr || point == nullptr || (a->passZones.job & 0xF) != 2) return -1;
    const int32_t n = Math_ClampInt((a->passZones.job >> 4) & 0xF, 0, VIP_PASS_ZONES);
    int32_t best = -1;
    float bestD = INFINITY;
    for (int32_t i = 0; i < n; ++i) {
        const float dx = static_cast<float>(point[0] - a->passZones.clusters[i].centreX);
        const float dz = static_cast<float>(point[1] - a->passZones.clusters[i].centreZ);
        const float d = dx * dx + dz * dz;
        // Squared distances are enough for comparing, and the strict test keeps the lower index on
        // a tie.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    // Packed points are in feet, so the root is scaled by 30.48: offsets of 3 and 4 give 5 feet,
    // or 152.4 cm. Without a zone cm stays infinite, which fails callers' distance limits by
    // itself.
    if (best >= 0 && cm != nullptr) *cm = std::sqrt(bestD) * 30.48f;
    return best;
}

int32_t Vip_ChoosePassTarget(TEAM_AI_RECORD* team, COURT_ACTOR* passer, COURT_ACTOR** receiver, VECTOR4* point)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (a == nullptr || passer == nullptr || !Plays(team)) return 0;
    const int32_t b = Band();
    COURT_ACTOR* who[6] = {};
    VECTOR4 where[6];
    float weight[6] = {};
    int32_t n = 0;
    float total = 0.0f;
    for (COURT_ACTOR* t = team->onCourt; t != nullptr && n < 6; t = Actor_NextSameSide(t)) {
        if (t == passer || teamplay::Excluded(t)) continue;
        int8_t at[2];
        Vip_PackActorPos(t, at);
        float cm = INFINITY;
        const int32_t z = Vip_FindNearestZone(team, at, &cm);
        if (z < 0 || cm > 3048.0f) continue;
        // The floor keeps an unlikely zone from dividing by zero below, and leaves its player a
        // slim chance.
        const float prob = a->zoneProbability[z][b] > 0.01f ? a->zoneProbability[z][b] : 0.01f;
        // a near receiver in a likely zone gets a small raw weight, which the inversion makes large
        who[n] = t;
        where[n] = Vip_UnpackPoint(&a->passZones.clusters[z].centreX);
        // Anything nearer than 10 feet counts as 10 feet, so closeness inside that range gives no
        // further advantage. A mate 5 feet from a zone of probability 0.5 gets 304.8 / 0.5 =
        // 609.6; one 20 feet from a zone of 0.25 gets 609.6 / 0.25 = 2438.4.
        weight[n] = (cm < 304.8f ? 304.8f : cm) / prob;
        total += weight[n];
        ++n;
    }
    // With no mate within 100 feet of a zone the search turns round: each zone with a positive
    // probability offers its nearest player at equal weight. One player may then stand for several
    // zones, each with its own point.
    if (n == 0) {
        const int32_t zones = Math_ClampInt((a->passZones.job >> 4) & 0xF, 0, VIP_PASS_ZONES);
        for (int32_t z = 0; z < zones && n < 6; ++z) {
            if (!(a->zoneProbability[z][b] > 0.0f)) continue;
            const VECTOR4 c = Vip_UnpackPoint(&a->passZones.clusters[z].centreX);
            COURT_ACTOR* t = TeamAI_FindNearestPlayer(team, passer, &c);
            if (t == nullptr) continue;
            who[n] = t;
            where[n] = c;
            weight[n] = 1.0f;
            total += 1.0f;
            ++n;
        }
        if (n == 0) return 0;
    }
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Subtracting from the total turns small weights into large ones. The 609.6 and 2438.4
        // above add up to 3048 and become 2438.4 and 609.6, so the nearer mate is chosen 80
        // percent of the time. A single candidate would come out as 0, hence the fixed 1.
        weight[i] = n > 1 ? total - weight[i] : 1.0f;
        sum += weight[i];
    }
    float u = Uniform() * sum;
    // The last entry is the default in case rounding carries the draw past all the weights.
    int32_t k = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        if (u < weight[i]) {
            k = i;
            break;
        }
        u -= weight[i];
    }
    if (receiver != nullptr) *receiver = who[k];
    if (point != nullptr) *point = where[k];
    return 1;
}

COURT_ACTOR* Vip_ChooseOpenReceiver(TEAM_AI_RECORD* team)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    COURT_ACTOR* h = Holder();
    if (a == nullptr || !Plays(team) || h == nullptr || h->team != team) return nullptr;
    const float average = a->altOpenness[Band()] > 0.0f ? a->altOpenness[Band()] : 0.5f;
    COURT_ACTOR* best = nullptr;
    // The average is also the bar to clear: a mate must be strictly more open than it, and than
    // 0.1 at the least, so null is a normal answer when nobody is open enough.
    float bestOpen = average > 0.1f ? average : 0.1f;
    for (COURT_ACTOR* t = team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == h || teamplay::Excluded(t)) continue;
        const float o = Openness(t);
        if (o > bestOpen) {
            bestOpen = o;
            best = t;
        }
    }
    return best;
}

COURT_ACTOR* Vip_ChooseShooterReceiver(TEAM_AI_RECORD* team)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    COURT_ACTOR* h = Holder();
    if (a == nullptr || !Plays(team) || h == nullptr || h->team != team) return nullptr;
    const int32_t b = Band();
    COURT_ACTOR* best = nullptr;
    float bestChance = -1.0f;
    for (COURT_ACTOR* t = team->onCourt; t != nullptr; t = Actor_NextSameSide(t)) {
        if (t == h || teamplay::Excluded(t)) continue;
        const bool zone = Court_PlayerIsInOffensiveZone(t, 0.0f) != 0;
        const float open = a->zoneOpenness[b] > 0.0f ? a->zoneOpenness[b] : 0.8f;
        // The fixed bars apply only where the analysis has no positive value. In that case a
        // player in the offensive zone needs more than 0.4 and one outside it more than 0.8.
        const float need = a->zoneShotChance[b][Vip_GetStyleClass(t)] > 0.0f ? a->zoneShotChance[b][Vip_GetStyleClass(t)] : (zone ? 0.4f : 0.8f);
        const float c = ShotChance(t);
        // Openness is only a gate. Among those who pass it the highest shot chance wins, not the
        // most open player.
        if (Openness(t) > open && c > need && c > bestChance) {
            bestChance = c;
            best = t;
        }
    }
    return best;
}

int32_t Vip_DrawAdvanceSpot(TEAM_AI_RECORD* team, int8_t out[2])
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (a == nullptr || out == nullptr || a->advanceCount <= 0) return 0;
    float u = Uniform();
    for (int32_t i = 0; i < a->advanceCount && i < 5; ++i) {
        // Each cluster counts for at least 0.01, so one with a tiny share can still be drawn.
        const float share = a->advanceClusters[i].share > 0.01f ? a->advanceClusters[i].share : 0.01f;
        if (u < share) {
            out[0] = a->advanceClusters[i].centreX;
            out[1] = a->advanceClusters[i].centreZ;
            return 1;
        }
        u -= share;
    }
    // The shares need not reach the draw: with 0.6 and 0.3, a draw of 0.95 leaves 0.05 after both.
    // Then there is no spot and out stays unwritten, so callers must test the result.
    return 0;
}

int32_t Vip_GetDefenceSpot(COURT_ACTOR* p, VECTOR4* out)
{
    if (p == nullptr || out == nullptr) return 0;
    const VIP_ANALYSIS* a = Vip_GetAnalysis(TeamOf(p));
    int8_t at[2];
    Vip_PackActorPos(p, at);
    float cm = INFINITY;
    const int32_t z = Vip_FindNearestZone(TeamOf(p), at, &cm);
    *out = Pos(p);
    if (z < 0) return 0;
    // A zone index of 0 or more proves that the analysis exists, since Vip_FindNearestZone gives
    // -1 without one. Moving this read above the test would lose that protection.
    const CLUSTER_RECORD& c = a->passZones.clusters[z];
    const float spread = 30.48f * (c.spreadX > c.spreadZ ? c.spreadX : c.spreadZ);
    // He keeps his own position unless he is farther from the zone than twice its larger spread.
    // Spreads of 4 and 3 feet give 121.92 cm, so he is sent to the centre only from beyond 243.84
    // cm.
    if (cm > 2.0f * spread) *out = Vip_UnpackPoint(&c.centreX);
    return 1;
}

float Vip_GetZonePassShare(const TEAM_AI_RECORD* team)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    return a != nullptr && Plays(team) ? a->zoneShare[Band()] : 0.0f;
}

float Vip_GetAltPassShare(const TEAM_AI_RECORD* team)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    return a != nullptr && Plays(team) ? a->altShare[Band()] : 0.0f;
}

// The flag picks between two shares of the same band; Vip_DecidePass sets it for pass type 2. A
// band outside 0 to 2 gives 0, so the lob it guards is not drawn.
float Vip_GetPassClassShare(const TEAM_AI_RECORD* team, int32_t band, int32_t flag)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    if (a == nullptr || !Plays(team) || band < 0 || band > 2) return 0.0f;
    return flag ? a->zoneSpecialShare[band] : a->specialShare[band];
}

float Vip_GetPassBandValue(const TEAM_AI_RECORD* team, int32_t band)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(team);
    return a != nullptr && Plays(team) && band >= 0 && band <= 2 ? a->heldShare[band] : 0.0f;
}

void Vip_GetIsolationShares(const COURT_ACTOR* p, float* s, float* l)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(TeamOf(p));
    const bool ok = a != nullptr && Plays(TeamOf(p));
    if (s != nullptr) *s = ok ? a->isolationShort[Vip_GetStyleClass(p)] : 0.0f;
    if (l != nullptr) *l = ok ? a->isolationLong[Vip_GetStyleClass(p)] : 0.0f;
}

float Vip_DrawFromClusterStat(const VIP_CLUSTER_LIST* list, int32_t cluster, int32_t attribute, float low, float high)
{
    float v = low;
    if (list != nullptr && cluster >= 0 && cluster < VIP_CLUSTERS && attribute >= 0 && attribute < VIP_CLUSTER_ATTRIBUTES) {
        // Means and spreads are kept in hundredths, so a mean of 250 centres the draw on 2.5.
        v = AI_RandomNormalApprox(list->mean[cluster][attribute] * 0.01f, list->spread[cluster][attribute] * 0.01f);
    }
    // A NaN would slip through both comparisons of the clamp below, so it must be replaced first.
    if (!std::isfinite(v)) v = low;
    return v < low ? low : (v > high ? high : v);
}

namespace {
// The action cluster of the player's class nearest him over the kinds of his score band.
const VIP_CLUSTER_LIST* NearestActionCluster(COURT_ACTOR* p, int32_t* index)
{
    const VIP_ANALYSIS* a = Vip_GetAnalysis(TeamOf(p));
    *index = -1;
    if (a == nullptr || p == nullptr) return nullptr;
    const int32_t sb = Vip_GetScoreBand(Game_GetScoreMargin(p->team)), cls = Vip_GetStyleClass(p);
    int8_t at[2];
    Vip_PackActorPos(p, at);
    const VIP_CLUSTER_LIST* best = nullptr;
    float bestD = INFINITY;
    // All kinds are searched, holds included, and distance alone decides; unlike ClusterHolding
    // there is no spread limit, so any usable cluster is enough for a result. The list returned
    // points into the analysis and must not outlive it. With none found the result is null and the
    // index -1.
    for (int32_t kind = 0; kind < VIP_ACTION_KINDS; ++kind) {
        const VIP_CLUSTER_LIST& l = a->actionClusters[sb][cls][kind];
        if ((l.job & 0xF) != 2) continue;
        for (int32_t i = 0; i < ((l.job >> 4) & 0xF) && i < VIP_CLUSTERS; ++i) {
            const float dx = static_cast<float>(at[0] - l.clusters[i].centreX), dz = static_cast<float>(at[1] - l.clusters[i].centreZ);
            if (dx * dx + dz * dz < bestD) {
                bestD = dx * dx + dz * dz;
                best = &l;
                *index = i;
            }
        }
    }
    return best;
}
}  // namespace

float Vip_DrawCatchDuration(COURT_ACTOR* p)
{
    int32_t i = -1;
    const VIP_CLUSTER_LIST* l = NearestActionCluster(p, &i);
    // Attribute 0 of the nearest cluster, kept between 1 and 5. Without a cluster the fallback
    // draws evenly over the same range.
    return l != nullptr ? Vip_DrawFromClusterStat(l, i, 0, 1.0f, 5.0f) : 1.0f + 4.0f * Uniform();
}

float Vip_DrawCatchValue(COURT_ACTOR* p)
{
    int32_t i = -1;
    const VIP_CLUSTER_LIST* l = NearestActionCluster(p, &i);
    // Attribute 1 of the same cluster, kept between 0 and 4; here the fallback is a plain 0, with
    // no draw.
    return l != nullptr ? Vip_DrawFromClusterStat(l, i, 1, 0.0f, 4.0f) : 0.0f;
}
