/*
 * Puts the ball holder's shot, fake and pass on his behaviour stack and runs each from there. A
 * start function checks the player, pushes a frame and writes its data words; the matching update
 * reads those words and sets action codes, stick and buttons in his control record until the state
 * ends. A fake begun with a shot lies above the shot's frame, so the shot goes on once the fake
 * has popped. The data words carry a state from one update to the next, so they must be filled as
 * soon as the frame is pushed. When a shot or pass ends, its exit function takes back the request
 * left standing.
 */
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/gametimer.h"

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/vipdecide.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/dunkattempt.h"

using namespace offence;

namespace {

// Counted from the push, so a fake lying on top and the wait for an earlier shot move both use up
// part of it.
constexpr float kShotStartLimit = 3.0f;  // s: the longest wait for the shot move to take the button
constexpr uint32_t BUTTON_SPRINT = 0x1;
constexpr uint32_t BUTTON_MODIFIER = 0x4;
constexpr uint32_t BUTTON_SHOT_HELD = 0x8;
constexpr uint32_t MOVE_CATCH = 0x0C;
constexpr uint32_t MOVE_LEFT_FLOOR = 0x09;
// Seconds a fake state may last; Bhv_StartFake adds it to the current time and keeps the end time
// in word 3.
constexpr float kFakeWindow = 1.5f;
// With less possession time left than this, Bhv_FakeUpdate breaks the fake off.
constexpr float kFakeMinTime = 1.7f;
// A user team-mate showing this requested move as the shot starts switches off the pass out of the
// air for that shot.
constexpr int32_t kCodeUserCalls = 86;

// Like the two helpers below, this does nothing for an actor without a control record, so the
// updates can call it unchecked.
void Stick(COURT_ACTOR* a, int32_t direction, float magnitude)
{
    if (a->control != nullptr) Ctrl_SetStick(a->control, direction, magnitude);
}
void StickMagnitude(COURT_ACTOR* a, float magnitude)
{
    if (a->control != nullptr) a->control->desiredSpeed = magnitude;
}
void SetButton(COURT_ACTOR* a, uint32_t bit, bool on)
{
    if (a->control == nullptr) return;
    if (on) {
        a->control->stateBits |= bit;
    } else {
        a->control->stateBits &= ~bit;
    }
}

// A pass code with the receiver: the pass move finds him by his team number (the icon slot). The
// command argument stays 0: a standing argument lets any later request break into a locked move,
// and the pass move's own start would be cancelled by the cleared request that follows it.
void PostPass(COURT_ACTOR* passer, int32_t code, COURT_ACTOR* receiver)
{
    Bhv_PostActionCode(passer, code);
    if (passer->control != nullptr) passer->control->iconSlot = receiver != nullptr ? Actor_GetTeamNumber(receiver) : 0;
}

bool IsPassCode(int32_t code)
{
    return code == HOLDER_CODE_PASS || code == HOLDER_CODE_PASS_BOUNCE || code == HOLDER_CODE_PASS_STICK || code == HOLDER_CODE_PASS_LOB;
}

// A request the state made is taken back as it ends: left standing, it would start the move again
// when the current one ends, and its argument would let it break into later locked moves.
void DropRequest(COURT_ACTOR* player, bool (*mine)(int32_t))
{
    CONTROL_RECORD* c = player->control;
    // Only a request of the state's own kind is dropped; one posted by something else in the
    // meantime stays, together with its argument.
    if (c == nullptr || !mine(c->requestedMove)) return;
    c->requestedMove = 0;
    c->commandArgument = 0;
}

// The range also takes in 19 and 20, the release and the fake. Pass codes belong here because the
// shot state can post a pass out of the air.
bool IsShotOrPassCode(int32_t code) { return IsPassCode(code) || (code >= HOLDER_CODE_SHOOT && code <= 31); }

void PassExit(COURT_ACTOR* player, int32_t* data)
{
    (void)data;
    DropRequest(player, IsPassCode);
    // Cleared even when the standing request is not a pass, a case in which DropRequest leaves the
    // argument alone.
    if (player->control != nullptr) player->control->commandArgument = 0;
}

bool ShotRunning(COURT_ACTOR* a) { return Mvs_IsShooting(a) != 0; }

bool CatchAllowsAction(const COURT_ACTOR* a) { return MoveKind(a) == MOVE_CATCH && !MoveLocked(a); }

// The defender with the least detour between the player and the basket.
COURT_ACTOR* FindBlockingDefender(COURT_ACTOR* player)
{
    const VECTOR4 b = Basket(player);
    const float own = BasketDist(player);
    COURT_ACTOR* best = nullptr;
    float bestDetour = HIGHEST;
    TEAM_AI_RECORD* other = player->team != nullptr ? player->team->opponent : nullptr;
    for (COURT_ACTOR* q = FirstOf(other); q != nullptr; q = NextOnTeam(q)) {
        const float db = FloorDist(Pos(q), b);
        // A defender no nearer the basket than the player is not in his way. For the others, take
        // a player 500 from the basket and a defender 300 from it and 220 from him: the detour is
        // 300 + 220 - 500 = 20, and it would be 0 right on the line.
        if (Excluded(q) || db >= own) continue;
        const float detour = db + Dist(q, player) - own;
        if (detour < bestDetour) {
            best = q;
            bestDetour = detour;
        }
    }
    // The detour has no upper limit, so this defender may stand well off the line;
    // Bhv_ChooseCloseShot tests his offset itself.
    return best;
}

bool CanDunkHere(COURT_ACTOR* player, float dist)
{
    const int32_t r = Rating(player, 31);
    if (r < 70 || dist > 304.8f) return false;
    // The chance rises with the rating: 70 gives 0.6, 80 gives 0.8, and 90 or more gives 1.0
    // because of the cap.
    const float capped = static_cast<float>(r < 90 ? r : 90);
    return Draw(0.6f + 0.4f * (capped - 70.0f) / 20.0f);
}

int32_t ChooseFinish(COURT_ACTOR* player)
{
    // A rating of 34 gives a chance of 0.4; from 85 up it is 1, and then Dunk_CanAttempt alone
    // decides.
    const float dunk = std::fmin(1.0f, std::fmax(0.0f, static_cast<float>(Rating(player, 31)) / 85.0f));
    if (Dunk_CanAttempt(player, nullptr) != 0 && Draw(dunk)) {
        // The dunk code depends on rating 5. Below 80 it is 27; from 80 up it is 28 or 29 at even
        // odds outside a transition. In a transition 80 to 90 gives 28, and 91 or more gives 31
        // with a chance of 0.15, else 28.
        const int32_t r5 = Rating(player, 5);
        if (r5 < 80) return 27;
        if (PlayState(player) != TEAM_STATE_TRANSITION) return Draw(0.5f) ? 28 : 29;
        if (r5 < 91) return 28;
        return Draw(0.15f) ? 31 : 28;
    }
    return HOLDER_CODE_LAYUP;
}

// Despite the name, this is the possession time left, so the 2.0 test in Bhv_ShotHesitation rules
// out hesitating when time is short.
float HoldsSinceTime() { return Ctrl_GetPossessionTimeLeft(); }

BHV_FRAME* PushShot(COURT_ACTOR* player, int32_t close, int32_t code, int32_t hesitate)
{
    // A pass request's argument left over would let any request break into the shooting move.
    if (player->control != nullptr) player->control->commandArgument = 0;
    // Every word Bhv_ShotUpdate reads gets a value here, so a caller needs to change only those
    // that differ for its shot.
    BHV_FRAME* f = Bhv_Push(player, &Bhv_ShotState);
    int32_t* d = f->data;
    d[SHOT_WORD_CLOSE] = close;
    d[SHOT_WORD_CODE] = code;
    d[SHOT_WORD_HESITATE] = hesitate;
    d[SHOT_WORD_LATE_RELEASE] = 0;
    // Makes the update draw for a pass out of the air once, at its first run with the shot move
    // under way.
    d[SHOT_WORD_PASS_TEST] = 1;
    d[SHOT_WORD_PASS_OUT] = 0;
    *F(d, SHOT_WORD_PASS_LANE) = 0.0f;
    *F(d, SHOT_WORD_LATE_LEVEL) = 0.0f;
    d[SHOT_WORD_FADE] = 0;
    d[SHOT_WORD_NO_PASS_OUT] = 0;
    *F(d, SHOT_WORD_PUSHED) = Gameplay_GetTime();
    // A shot move already running at the push belongs to an earlier ball and must not be taken for
    // this one.
    d[SHOT_WORD_STARTED] = Mvs_IsShooting(player) != 0 ? SHOT_STARTED_BEFORE : 0;
    return f;
}

// A profiled handler may hold the shot button past the jump's top, by the profile's ratio for
// how open he is.
int32_t LateRelease(COURT_ACTOR* player, float openness)
{
    float first = 0.0f;
    float second = 0.0f;
    float value = 0.0f;
    // Without a profile there is no late release; with one, the first ratio applies below 0.5 and
    // the second from 0.5 up.
    if (TeamAI_IsProfiledHandler(player) == 0 || TeamAI_GetShotProfile(player, &first, &second, &value) == 0) return 0;
    return Draw(openness < 0.5f ? first : second) ? 1 : 0;
}

bool UserTeammateCalls(COURT_ACTOR* player)
{
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t != player && !IsComputer(t) && t->control != nullptr && t->control->requestedMove == kCodeUserCalls) return true;
    }
    return false;
}

}  // namespace

const BHV_STATE Bhv_ShotState = {Bhv_ShotUpdate, Bhv_ShotExit, BHV_FLAG_MARK_GOAL, &Bhv_ShotState};
const BHV_STATE Bhv_FakeState = {Bhv_FakeUpdate, nullptr, 0, &Bhv_FakeState};
const BHV_STATE Bhv_PassState = {Bhv_PassUpdate, PassExit, 0, &Bhv_PassState};

// ---- Shot ----

int32_t Bhv_ChooseCloseShot(COURT_ACTOR* player, float dist)
{
    if (player == nullptr) return HOLDER_CODE_LAYUP;
    // a side that plays back a VIP finishes with his dunks and lay-ups
    const int32_t vip = Vip_ChooseDunkOrLayup(player);
    // A negative value means no VIP choice was made, and the ordinary rules below decide.
    if (vip >= 0) return vip;
    // Tested before the blocker, so a good enough dunker may go up even with a defender in his
    // way.
    if (CanDunkHere(player, dist)) return 29;
    COURT_ACTOR* blocker = FindBlockingDefender(player);
    if (blocker != nullptr) {
        const float side = Off_ProjectOnBasketLine(player, blocker);
        // A defender within 91.44 of the line on either side decides between 23 and 24; one
        // further off is treated as no blocker at all.
        if (std::fabs(side) <= 91.44f) return side >= 0.0f ? 24 : 23;
    }
    return ChooseFinish(player);
}

// Returns how many updates the jump shot waits before the shoot code is posted; 0 means at once.
int32_t Bhv_ShotHesitation(COURT_ACTOR* player, int32_t close, float dist)
{
    if (close != 0 || dist < 182.88f || player == nullptr || player->motion == nullptr) return 0;
    if (dist < 213.36f) {
        const float chance = AI_GetShotChanceAtDistance(player, dist);
        // Between 182.88 and 213.36 a shot chance above 0.85 rules the wait out directly, and a
        // lower one may still do so by the draw.
        if (chance > 0.85f || Rand_Fails(chance)) return 0;
    }
    if (HoldsSinceTime() < 2.0f) return 0;
    const int32_t t = AbsTurn(player->motion->current.facing, AngleToBasket(player));
    // One update for each full 7282 units, 40 degrees, that he is turned from the basket: 20000
    // units give 20000 / 7282 = 2, and a half turn gives 4.
    return t > 7281 ? t / 7282 : 0;
}

int32_t Bhv_StartShot(COURT_ACTOR* player, int32_t close, float bonus)
{
    if (player == nullptr || !HoldsBall(player) || Bhv_GetStack(player) == nullptr) return 0;
    OFF_CONTEXT ctx{};
    Off_InitDecisionContext(&ctx, player, close);
    const float s = Shot_GetShotValue(player, player, &ctx);
    const float v = Off_HotSpotClamp(bonus);
    // The three parts can make up for each other: urgency 0.3, bonus 0.1 and shot value -0.5 add
    // up to -0.1, and the shot is refused before anything is pushed.
    if (Off_ShotUrgency(player) + v + s <= 0.0f) return 0;
    // Pushed before the fake below, which must lie on top to run first. The words are still
    // written through d after that second push, so pushing must not move the frames already on the
    // stack.
    BHV_FRAME* f = PushShot(player, close, HOLDER_CODE_SHOOT, 0);
    int32_t* d = f->data;
    if (IsLive() && IsComputer(player)) Bhv_SetTeamInboundState(player);
    const float dist = BasketDist(player);
    // Uses the caller's close value: a jump shot may be preceded by a fake from within 243.84, a
    // close shot only from within 121.92.
    if (dist < 243.84f && (close == 0 || dist < 121.92f) && ctx.contest > 0.75f && Draw(0.45f)) Bhv_StartFake(player, 0);
    // From here on a short jump shot counts as close. At 140 it gets a close shot code and skips
    // the fade and hesitation tests below.
    if (dist < 152.4f) close = 1;
    if (dist > 1524.0f) StickMagnitude(player, 0.0f);
    d[SHOT_WORD_CLOSE] = close;
    d[SHOT_WORD_CODE] = close != 0 ? Bhv_ChooseCloseShot(player, dist) : HOLDER_CODE_SHOOT;
    d[SHOT_WORD_NO_PASS_OUT] = UserTeammateCalls(player) ? 1 : 0;
    if (close == 0) {
        COURT_ACTOR* q = Ctrl_FindNearestOpponent(player, nullptr, 0);
        // A fade needs a defender close by, nearer the basket than the shooter and within 25
        // degrees (4551 units) of his line as seen from the basket.
        if (q != nullptr && Dist(q, player) < 304.8f && dist > FloorDist(Pos(q), Basket(player)) && dist < 548.64f &&
            AbsTurn(AngleTo(Basket(player), Pos(player)), AngleTo(Basket(player), Pos(q))) < 4551) {
            d[SHOT_WORD_FADE] = Draw(AI_TuneRating42Curve(player)) ? 1 : 0;
        }
        const float stick = player->control != nullptr ? player->control->desiredSpeed : 0.0f;
        const int32_t heading = player->control != nullptr ? player->control->desiredHeading : 0;
        const bool planted = (player->flags & 0x10u) == 0 || stick > 0.8f;
        // One update of waiting for a rating below 80 or a stick heading more than 60 degrees
        // (10922 units) off the basket. A stick above 0.8 is enough for this test, whatever flag
        // 0x10 says.
        if (planted && (Rating(player, 33) < 80 || AbsTurn(heading, AngleToBasket(player)) > 10922)) d[SHOT_WORD_HESITATE] = 1;
    }
    d[SHOT_WORD_LATE_RELEASE] = LateRelease(player, ctx.contest);
    return 1;
}

int32_t Bhv_CatchDecisionActs(COURT_ACTOR* catcher)
{
    if (catcher == nullptr || !IsComputer(catcher)) return 0;
    // Caught open in his range: he goes straight up with it.
    if (Off_IsShotGoodNow(catcher, BasketDist(catcher)) == 0) return 0;
    return Bhv_StartShot(catcher, 0, 0.0f) != 0 ? 1 : 0;
}

// Unlike Bhv_StartShot this does not weigh the shot's value: the play has decided, so holding the
// ball and having a stack are enough.
int32_t Bhv_StartShotFromPlay(COURT_ACTOR* player, int32_t close)
{
    if (player == nullptr || !HoldsBall(player) || Bhv_GetStack(player) == nullptr) return 0;
    const float dist = BasketDist(player);
    if (close == 0 && dist < 365.76f) {
        const VECTOR4 b = Basket(player);
        // Near the basket, a lane value above the difficulty's threshold turns the jump shot into
        // a close one.
        if (Off_LaneValueShort(player, &b, 0) > Off_TableValue(GameSettings_GetRecord()->difficulty)) close = 1;
    }
    OFF_CONTEXT ctx{};
    Off_InitDecisionContext(&ctx, player, close);
    Shot_GetShotValue(player, player, &ctx);
    if (dist > 1524.0f) StickMagnitude(player, 0.0f);
    // The close shot code is filled in for a jump shot too; the update reads it only when the
    // close word is set.
    BHV_FRAME* f = PushShot(player, close, Bhv_ChooseCloseShot(player, dist), Bhv_ShotHesitation(player, close, dist));
    f->data[SHOT_WORD_LATE_RELEASE] = LateRelease(player, ctx.contest);
    return 1;
}

// SHOT_WORD_STARTED leads the update through its stages: -1 while a shot move from before the push
// runs out, 0 while this shot's own move is awaited, 1 once that has run. With 1 and no shot move
// running, the ball is given up.
int32_t Bhv_ShotUpdate(COURT_ACTOR* player, int32_t* d)
{
    // Any ball he holds will do: the warm-up shoots the racks' balls, not the game ball.
    if (Actor_GetHeldBall(player) == nullptr || Game_GetPhase() == PHASE_PERIOD_OVER) return BHV_RESULT_POP;
    const VECTOR4 basket = Basket(player);
    // Only a shot move begun since the push is this state's shot: one still winding down from the
    // ball before (a shooter who already holds the next one) is waited out, and its end is no give-up.
    if (d[SHOT_WORD_STARTED] == SHOT_STARTED_BEFORE && !ShotRunning(player)) d[SHOT_WORD_STARTED] = 0;
    const bool shooting = d[SHOT_WORD_STARTED] != SHOT_STARTED_BEFORE && ShotRunning(player);
    // A move that never lets the shot start would hold the ball until the shot clock ran out.
    if (!shooting && d[SHOT_WORD_STARTED] != 1 && Gameplay_GetTime() - *F(d, SHOT_WORD_PUSHED) > kShotStartLimit) return BHV_RESULT_POP;
    // A shot move that ended with the ball still in his hands: he gives it up rather than go up again.
    if (!shooting && d[SHOT_WORD_STARTED] == 1) {
        // The pop comes first because Bhv_ShotExit drops pass requests too: run after
        // Bhv_PassToBest, it would take back the pass just posted.
        Bhv_Pop(player);
        return Bhv_PassToBest(player, LOWEST) != 0 ? BHV_RESULT_RERUN : 0;
    }
    if (shooting) d[SHOT_WORD_STARTED] = 1;
    if (!shooting && !CatchAllowsAction(player) && d[SHOT_WORD_CLOSE] == 0 && MoveLocked(player)) {
        const uint32_t k = MoveKind(player);
        // A jump shot waits out a locked move, except these five kinds, during which the request
        // is already posted. A close shot does not wait here.
        if (k != 0x1E && k != 0x1F && k != 0x0A && k != 0x2B && k != 0x2C) return 0;
    }
    const int32_t toBasket = AngleTo(Pos(player), basket);
    if (!shooting) {
        if (d[SHOT_WORD_CLOSE] != 0) {
            Stick(player, toBasket, 1.0f);
            Bhv_PostActionCode(player, d[SHOT_WORD_CODE]);
        } else if (d[SHOT_WORD_HESITATE] < 1) {
            // Turned more than 90 degrees (16384 units) from the basket, he stops moving while the
            // shot is asked for.
            if (player->control != nullptr && AbsTurn(player->control->desiredHeading, toBasket) > 16384) StickMagnitude(player, 0.0f);
            Bhv_PostActionCode(player, HOLDER_CODE_SHOOT);
        } else {
            SetButton(player, BUTTON_SPRINT, false);
            StickMagnitude(player, 0.0f);
            // Each update spent here posts no shoot code, so a count of 2 means that the third
            // update posts it.
            d[SHOT_WORD_HESITATE] -= 1;
        }
    }
    if (shooting && d[SHOT_WORD_CLOSE] == 0) {
        // The button is let go once the jump shot runs; a late release holds it until the shot
        // estimate reaches its level.
        const bool hold = d[SHOT_WORD_LATE_RELEASE] != 0 && AI_GetShotChanceAtBasketRange(player, nullptr, nullptr) < *F(d, SHOT_WORD_LATE_LEVEL);
        Bhv_PostActionCode(player, hold ? HOLDER_CODE_SHOOT : HOLDER_CODE_RELEASE);
    }
    // Half a turn added to the basket's direction leans the stick away from it, and only once the
    // shot move runs, so it cannot turn his approach.
    if (d[SHOT_WORD_FADE] != 0 && shooting) Stick(player, toBasket + 32768, 1.0f);
    if (!shooting || d[SHOT_WORD_NO_PASS_OUT] != 0) return 0;
    if (d[SHOT_WORD_PASS_TEST] != 0) {
        // Cleared at once, so the chance is drawn a single time per shot; a fresh draw at each
        // update would make the pass far likelier than the profile says.
        d[SHOT_WORD_PASS_TEST] = 0;
        d[SHOT_WORD_PASS_OUT] = 0;
        *F(d, SHOT_WORD_PASS_LANE) = 0.0f;
        float first = 0.0f;
        float second = 0.0f;
        float lane = 0.0f;
        if (TeamAI_IsProfiledHandler(player) != 0 && TeamAI_GetShotProfile(player, &first, &second, &lane) != 0) {
            const float estimate = AI_GetShotChanceAtBasketRange(player, nullptr, nullptr);
            d[SHOT_WORD_PASS_OUT] = Draw(estimate < 0.5f ? first : second) ? 1 : 0;
            *F(d, SHOT_WORD_PASS_LANE) = lane;
        }
    }
    if (d[SHOT_WORD_PASS_OUT] != 0) {
        COURT_ACTOR* best = nullptr;
        float bestLane = LOWEST;
        for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
            if (t == player) continue;
            // A negative lane counts as 0, so a profile minimum of 0 admits each team-mate. Among
            // equal lanes the last one in the list wins.
            const float lane = std::fmax(0.0f, Off_LaneValueShort(t, &basket, 0));
            if (lane >= *F(d, SHOT_WORD_PASS_LANE) && lane >= bestLane) {
                best = t;
                bestLane = lane;
            }
        }
        // Comes after the release code posted above. The receiver is picked afresh at each update
        // for as long as the shot runs.
        if (best != nullptr) PostPass(player, HOLDER_CODE_PASS, best);
    }
    return 0;
}

void Bhv_ShotExit(COURT_ACTOR* player, int32_t* data)
{
    (void)data;
    SetButton(player, BUTTON_SHOT_HELD, false);
    DropRequest(player, IsShotOrPassCode);
}

int32_t Bhv_IsInShotState(COURT_ACTOR* player) { return OnTop(player, &Bhv_ShotState) ? 1 : 0; }
int32_t Bhv_IsInBlockingState(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    if (Bhv_IsDribbleSequence(player)) return 1;
    const bool person = player->control != nullptr && player->control->controllerIndex >= 0;
    return !person && Bhv_IsInShotState(player) != 0 ? 1 : 0;
}
// Searches the whole stack, so a shot waiting under a fake still counts; Bhv_IsInShotState looks
// at the top frame alone.
int32_t Bhv_HasShotState(COURT_ACTOR* player) { return player != nullptr && FindState(player, &Bhv_ShotState) != nullptr ? 1 : 0; }

int32_t Bhv_GetShotLateRelease(COURT_ACTOR* player)
{
    if (!IsComputer(player)) return 0;
    if ((player->flags & 0x4000u) != 0 && TeamAI_IsProfiledHandler(player) == 0) return 0;
    BHV_FRAME* f = FindState(player, &Bhv_ShotState);
    return f != nullptr ? f->data[SHOT_WORD_LATE_RELEASE] : 0;
}

// ---- Fake ----

int32_t Bhv_StartFake(COURT_ACTOR* player, int32_t driveAfter)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_FakeState);
    f->data[0] = 0;
    f->data[2] = driveAfter;
    // Word 1 is the number of fakes wanted: one when a drive is to follow, otherwise one or two at
    // even odds. Word 0 counts those made.
    f->data[1] = driveAfter != 0 ? 1 : (Draw(0.5f) ? 1 : 2);
    *F(f->data, 3) = Gameplay_GetTime() + kFakeWindow;
    return 1;
}

// The count moves only through this call, since Bhv_FakeUpdate merely posts the request. The null
// result tells the caller that no fake state is on the stack.
BHV_FRAME* Bhv_CountFake(COURT_ACTOR* player)
{
    BHV_FRAME* f = player != nullptr ? FindState(player, &Bhv_FakeState) : nullptr;
    if (f != nullptr) f->data[0] += 1;
    return f;
}

int32_t Bhv_FakeUpdate(COURT_ACTOR* player, int32_t* d)
{
    Bhv_StopCpuControl(player);
    if (!HoldsBall(player) || Ctrl_GetPossessionTimeLeft() < kFakeMinTime) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (Gameplay_GetTime() > *F(d, 3)) return BHV_RESULT_POP;
    if (d[0] > 0) {
        COURT_ACTOR* q = Ctrl_FindNearestOpponent(player, nullptr, 0);
        // After at least one counted fake, an opponent off the floor ends the waiting: he drives
        // if the caller asked for it, otherwise the state below takes over.
        if (q != nullptr && MoveKind(q) == MOVE_LEFT_FLOOR) {
            if (d[2] != 0 && Off_TryDrive(player, OFF_DRIVE_FREE) != 0) return BHV_RESULT_RERUN;
            return BHV_RESULT_POP;
        }
    }
    if (MoveLocked(player)) {
        if (ShotRunning(player)) return 0;
        const uint32_t k = MoveKind(player);
        // These four kinds are waited out like a running shot move; being locked in another one
        // ends the fake.
        return k == 0x0C || k == 0x1E || k == 0x1F || k == 0x2E ? 0 : BHV_RESULT_POP;
    }
    if (d[0] >= d[1]) return BHV_RESULT_POP;
    Bhv_PostActionCode(player, HOLDER_CODE_FAKE);
    return 0;
}

// ---- Pass ----

int32_t Bhv_StartPass(COURT_ACTOR* player, COURT_ACTOR* receiver, int32_t modifier)
{
    if (player == nullptr || receiver == nullptr || !HoldsBall(player) || Bhv_GetStack(player) == nullptr) return 0;
    // A pass state anywhere on the stack refuses a second one, so the first receiver stands.
    if (FindState(player, &Bhv_PassState) != nullptr) return 0;
    BHV_FRAME* f = Bhv_Push(player, &Bhv_PassState);
    *A(f->data, 0) = receiver;
    *F(f->data, 1) = 0.0f;
    // Words 2 and 3 ask for the lob and the stick pass. Bhv_StartLobPass and Bhv_StartPassKind6
    // set them on the top frame right after this push.
    f->data[2] = 0;
    f->data[3] = 0;
    f->data[4] = modifier;
    return 1;
}

int32_t Bhv_StartPassKind6(COURT_ACTOR* player, COURT_ACTOR* receiver)
{
    if (Bhv_StartPass(player, receiver, 1) == 0) return 0;
    Top(player)->data[3] = 1;
    return 1;
}

int32_t Bhv_StartLobPass(COURT_ACTOR* player, COURT_ACTOR* receiver)
{
    if (Bhv_StartPass(player, receiver, 1) == 0) return 0;
    Top(player)->data[2] = 1;
    return 1;
}

void Bhv_StartPassToNearest(COURT_ACTOR* player)
{
    if (player == nullptr || OnTop(player, &Bhv_PassState) || !HoldsBall(player)) return;
    COURT_ACTOR* best = nullptr;
    float bestDist = HIGHEST;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player || Pass_IsEligibleReceiver(player, t) == 0 || Actor_IsInBoundsMargin(t, 30.48f) == 0) continue;
        const float d = Dist(t, player);
        if (d < bestDist) {
            best = t;
            bestDist = d;
        }
    }
    if (best != nullptr) Bhv_StartPass(player, best, 0);
}

void Bhv_PassOnToTeammate(COURT_ACTOR* player)
{
    // The pass-on pick: of the computer team-mates the ball may go to, the one nearest the attacked
    // basket (a user is never handed the ball he did not ask for).
    if (player == nullptr || OnTop(player, &Bhv_PassState) || !HoldsBall(player)) return;
    COURT_ACTOR* best = nullptr;
    float bestDist = HIGHEST;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player || !IsComputer(t) || Pass_IsEligibleReceiver(player, t) == 0 || Actor_IsInBoundsMargin(t, 30.48f) == 0) continue;
        const float d = Actor_GetDistToTargetBasket(t);
        if (d < bestDist) {
            best = t;
            bestDist = d;
        }
    }
    if (best == nullptr) return;
    // He drops what he did and starts over to take the ball; the side's play goes to its hold.
    Bhv_ClearAll(best);
    Bhv_ChooseDefault(best);
    Bhv_StartPass(player, best, 0);
    Bhv_SetTeamInboundState(best);
}

int32_t Bhv_PassUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (!HoldsBall(player)) return BHV_RESULT_POP;
    COURT_ACTOR* receiver = *A(d, 0);
    // With an ineligible receiver and a locked move nothing is posted and the state waits; the
    // request resumes if he becomes eligible again.
    if (Pass_IsEligibleReceiver(player, receiver) == 0) {
        // The receiver went out of reach (covered, fell, left the court): the pass is off and the
        // holder goes back to the offence rather than standing with the ball.
        if (!MoveLocked(player)) {
            Bhv_EndTeamAttack(player);
            return BHV_RESULT_POP | BHV_RESULT_RERUN;
        }
    } else {
        // Rewritten at each update from word 4, so a modifier turned on by the draw further down
        // lasts one update unless it is drawn again.
        SetButton(player, BUTTON_MODIFIER, d[4] != 0);
        if (d[2] != 0) {
            PostPass(player, HOLDER_CODE_PASS_LOB, receiver);
        } else if (d[3] != 0) {
            // This pass is aimed by the stick, and the icon slot is left as it is.
            Stick(player, AngleTo(Pos(player), Pos(receiver)), 1.0f);
            Bhv_PostActionCode(player, HOLDER_CODE_PASS_STICK);
        } else {
            PostPass(player, HOLDER_CODE_PASS, receiver);
        }
        if (IsLive() && Draw(AI_TuneRating45Curve(player))) SetButton(player, BUTTON_MODIFIER, true);
    }
    *F(d, 1) += 1.0f;
    // Word 1 counts the updates, so from the sixth on a passer whose ball has not left yet stops
    // moving.
    if (*F(d, 1) > 5.0f) StickMagnitude(player, 0.0f);
    return 0;
}

void Bhv_PostPassAction(COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t kindBits)
{
    if (passer == nullptr) return;
    if (IsLive() && Draw(AI_TuneRating45Curve(passer))) SetButton(passer, BUTTON_MODIFIER, true);
    // The lowest bit set wins: 0x6 gives the lob, not the bounce pass. The request is posted once
    // with no state behind it to repeat it.
    const int32_t code = (kindBits & 0x1u) != 0 ? HOLDER_CODE_PASS_STICK
                         : (kindBits & 0x2u) != 0 ? HOLDER_CODE_PASS_LOB
                         : (kindBits & 0x4u) != 0 ? HOLDER_CODE_PASS_BOUNCE
                                                  : HOLDER_CODE_PASS;
    PostPass(passer, code, receiver);
}

int32_t Bhv_PassToBest(COURT_ACTOR* passer, float minimum)
{
    if (passer == nullptr) return 0;
    COURT_ACTOR* best = nullptr;
    float bestValue = minimum;
    for (COURT_ACTOR* t = FirstOf(passer->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == passer || Pass_IsEligibleReceiver(passer, t) == 0) continue;
        const float v = AI_GetPassValue(nullptr, passer, t, 0);
        // The value must lie strictly above the minimum, and the first of equal team-mates is
        // kept. Bhv_ShotUpdate passes LOWEST, which in practice takes whoever is eligible.
        if (v > bestValue) {
            best = t;
            bestValue = v;
        }
    }
    if (best == nullptr) return 0;
    Bhv_PostPassAction(passer, best, 0);
    return 1;
}

int32_t Bhv_IsPassing(COURT_ACTOR* player) { return OnTop(player, &Bhv_PassState) ? 1 : 0; }
