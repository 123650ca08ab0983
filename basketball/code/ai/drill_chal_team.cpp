// The challenges that put the participant's player among computer players: passing, free throws,
// attacking the basket, post offence and defence, rebounding, stealing, contesting shots and
// denying a spot. Each starts from the run-time's hooks and turns the game's events into its own.
#include <cmath>

#include "basketball/code/ai/drillroles.h"
#include "common/code/animation/actor.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_chal_local.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/shell/loading.h"
#include "core/random.h"
#include "basketball/code/ai/dunkattempt.h"

namespace {

// Supplies the hooks of nine challenges and translates what happens on court into the progress
// record's event and grade numbers. A start function installs the defaults and then replaces
// single hooks; the setup hook gives out the ball, sets the computer players' practice behaviours
// and matchups, and binds the participant's control. Event hooks mostly score through Score, which
// also lets the run react to the result. The functions at the end of the file are called directly
// for events that have no hook here, so they check first that a challenge is active. State between
// hooks lives in the progress record, two scratch words, g_attack and g_deny.
constexpr uint32_t kSpotColour = 0xFFFFD040u;  // the court spot a course or a denial aims at

constexpr float kBasketZ = 1272.54f;
constexpr float kReceiverDistance = 853.44f;
// Upper bounds of a tightly and a loosely marked catch, compared with the distance from the
// catcher to the nearest opponent.
constexpr float kTightMark = 91.44f, kLooseMark = 182.88f;
constexpr int32_t kContestMoveKind = 0x27;
constexpr int32_t kDefenceSet = 1;
constexpr float kShootingTuningDistance = 304.8f;
constexpr float kAttackMargin = 121.92f;
constexpr float kAttackSmallest = 60.96f;
constexpr float kOffCourt = 30.48f;
constexpr float kTrial = 10.0f;
// Upper bounds of rings 0, 1 and 2 around the denied spot; anything farther out is ring 3.
constexpr float kRings[3] = {60.96f, 121.92f, 182.88f};
// Text ids of the finish and post-move names shown as the challenge prompt.
constexpr uint32_t kFinishText = 0x7d270;
// The move number is added to this, so move 1 shows 0x7d279. Finishes 2 to 6 take 0x7d272 to
// 0x7d276 from the base above.
constexpr uint32_t kPostMoveText = 0x7d278;

// Scratch words of PASSING and STEAL: the receiver the pass is meant for, the side drawn.
enum : int32_t { W_RECEIVER = 0, W_SIDE = 1 };

COURT_ACTOR* Role(int32_t role) { return ChallengeRole_Get(chal::Type(), role); }
COURT_ACTOR* Player() { return Role(0); }
COURT_ACTOR* ReceiverWord() { return reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(chal::Scratch()[W_RECEIVER])); }
void SetReceiverWord(const COURT_ACTOR* a) { chal::Scratch()[W_RECEIVER] = static_cast<int32_t>(reinterpret_cast<intptr_t>(a)); }
// A controller index of 0 or more means a person is playing; an actor without a control record
// counts as a computer player.
bool UserControlled(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex >= 0; }
// Scores first and then lets the run act on the new result. It does not test whether scoring is
// on, so callers must do that themselves.
void Score(int32_t event)
{
    Progress_ScoreEvent(chal::Progress(), event, 0);
    ChallengeRun_AfterScore();
}
void SetDefence(TEAM_AI_RECORD* team)
{
    if (team != nullptr) Defense_SetSet(team, kDefenceSet, 0, 0);
}
TEAM_AI_RECORD* TeamOf(const COURT_ACTOR* a) { return a != nullptr ? a->team : nullptr; }
// Accepts a null actor, which lets the setups pass the result of Role straight in when a role is
// not filled.
void Practice(COURT_ACTOR* a, int32_t kind, const VECTOR4* point = nullptr, float distance = 0.0f)
{
    if (a != nullptr) ChallengeBhv_StartPractice(a, kind, point, distance);
}

// Must be the first call of a start function: hooks set before it would be replaced by the
// defaults.
int32_t Install()
{
    ChallengeRun_Init();
    ChallengeRun_InstallDefaults();
    return 0;
}

// One variant of n positions.
constexpr START_POSITIONS Table(const VECTOR4* p, int32_t n) { return START_POSITIONS{n, 1, {0, 0}, p}; }

// ---- PASSING ----
constexpr VECTOR4 kPassingFirst[2][2] = {{DRILL_SPOT(0.0f, 182.88f), DRILL_SPOT(457.2f, 914.4f)},
                                         {DRILL_SPOT(0.0f, 182.88f), DRILL_SPOT(-457.2f, 914.4f)}};
constexpr VECTOR4 kPassingSecond[2][1] = {{DRILL_SPOT(457.2f, 853.44f)}, {DRILL_SPOT(-457.2f, 853.44f)}};
constexpr START_POSITIONS kPassingFirstTables[2] = {Table(kPassingFirst[0], 2), Table(kPassingFirst[1], 2)};
constexpr START_POSITIONS kPassingSecondTables[2] = {Table(kPassingSecond[0], 1), Table(kPassingSecond[1], 1)};

// Turns anything but 1 into 0, so the result can always index a table of two sides.
int32_t SideWord() { return chal::Scratch()[W_SIDE] == 1 ? 1 : 0; }
const START_POSITIONS* DrawSide(const START_POSITIONS* tables)
{
    chal::Scratch()[W_SIDE] = static_cast<int32_t>(Rand_GlobalNext64() & 1u);
    return &tables[SideWord()];
}
// Draws a new side and remembers it in the scratch word. Passing_Second only reads that word, so
// the first table has to be asked for before the second for both to lie on the same side.
const START_POSITIONS* Passing_First() { return DrawSide(kPassingFirstTables); }
const START_POSITIONS* Passing_Second() { return &kPassingSecondTables[SideWord()]; }

int32_t Passing_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* passer = Player();
    COURT_ACTOR* receiver = Role(7);
    COURT_ACTOR* defender = Role(6);
    // The receiver's distance of 853.44 is the z of its start place in kPassingSecond.
    Practice(receiver, PRACTICE_RECEIVE, nullptr, kReceiverDistance);
    if (defender != nullptr) {
        SetDefence(defender->team);
        Defense_SetMatchup(defender, receiver);
        Practice(defender, PRACTICE_DEFEND);
    }
    // The receiver travels along as the control setup's extra argument.
    ChallengeRun_SetupControl(passer, CHALLENGE_PASSING, reinterpret_cast<intptr_t>(receiver));
    ChallengeRun_GiveBall(passer);
    if (CONTROL_RECORD* c = chal::Control(passer)) c->flags |= 0xcu;
    // Passing_PassCaught compares the catcher with this word, so without it no catch would score.
    SetReceiverWord(receiver);
    return 0;
}

// Other passers keep the choice they came with. For the challenge player the answer is the one
// receiver or 0, so a pass cannot go to anyone else through this hook.
intptr_t Passing_ChooseReceiver(COURT_ACTOR* passer, intptr_t kind)
{
    if (passer == nullptr || passer != Player()) return kind;
    COURT_ACTOR* receiver = Role(7);
    return receiver != nullptr && Pass_IsEligibleReceiver(passer, receiver) ? reinterpret_cast<intptr_t>(receiver) : 0;
}

void Passing_PassCaught(COURT_ACTOR* catcher, BALL_RECORD*)
{
    if (!chal::ScoringOn() || catcher == nullptr || catcher != ReceiverWord()) return;
    COURT_ACTOR* near = Ctrl_FindNearestOpponent(catcher, nullptr, 0);
    int32_t event = 4;
    if (near != nullptr) {
        const float d = chal::Distance(catcher, near);
        // The opponent's move is looked at before the distance: a contest move gives event 3 at
        // any range. Otherwise 80 away gives 6, 120 gives 5 and 200 gives 4, the same as having no
        // opponent near.
        event = Move_ActorKindSigned(near) == kContestMoveKind ? 3 : d < kTightMark ? 6 : d < kLooseMark ? 5 : 4;
    }
    Score(event);
    // With the word cleared, another catch by the same player scores nothing until the next setup
    // names the receiver again.
    chal::Scratch()[W_RECEIVER] = chal::Scratch()[W_SIDE] = 0;
}

void* Passing_BallTouched(COURT_ACTOR* player, BALL_RECORD* ball)
{
    ChallengeRun_OnBallTouched(player, ball);
    // Role 6 is the defender of this challenge, so event 7 stands for the opponent getting a
    // touch, on top of the default handling.
    if (chal::ScoringOn() && player != nullptr && player == Role(6)) Score(7);
    return nullptr;
}

// ---- FREE_THROW ----
int32_t FreeThrow_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* player = Player();
    if (player == nullptr) return 0;
    Game_CallStreetFoul(player, 1);
    // Drops the behaviours still running, including any left by the foul call above, before the
    // player gets the ball and is placed.
    Bhv_ClearAll(player);
    ChallengeRun_GiveBall(player);
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    // Puts the player on the long axis, 419.1 short of the basket's z of 1272.54, on the half
    // being attacked.
    Motion_PlaceActor(player, 1, 0.0f, d * 853.44f);
    ChallengeRun_SetupControl(player, CHALLENGE_FREE_THROW);
    return 0;
}

void FreeThrow_BallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float value, float second)
{
    ChallengeRun_OnBallReleased(player, ball, value, second);
    // The user's own releases are graded by the shot timing instead.
    if (!ChallengeRun_IsComputerTurn() || !chal::ScoringOn()) return;
    const float v = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // The value is held to 0 to 1 first. A full 1 gives grade 1, 0.6 and up grade 4, and less
    // grade 5, so 0.75 gives 4.
    Progress_ScoreGrade(chal::Progress(), v >= 1.0f ? 1 : v >= 0.6f ? 4 : 5, 0);
}

// ---- ATTACK_BASKET ----
struct ATTACK_STATE {
    MODEL_INSTANCE* marker;
    MATRIX4 matrix;
};
ATTACK_STATE g_attack;

void AskFinish()
{
    CHALLENGE_PROGRESS* p = chal::Progress();
    int32_t finish;
    // The variant is set in Attack_Setup and tells whether the player can attempt a dunk. With it
    // the draw is among 2, 3, 4 and 6; without it 6 is left out.
    if (Progress_GetVariant(p) != 0) {
        const int32_t r = static_cast<int32_t>(Rand_GlobalNext64() & 3u);
        // A draw of 3 becomes 6 rather than 5, because 5 is not an answer AttackBasket_OnFinish
        // can give and could never be met.
        finish = r == 3 ? 6 : 2 + r;
    } else {
        finish = 2 + static_cast<int32_t>(Rand_GlobalNext64() % 3u);
    }
    // The stored number is what the finish is compared with later; 0 means that nothing is asked.
    Progress_SetAskedSpot(p, finish);
    ChallengePrompt_Show(kFinishText + static_cast<uint32_t>(finish));
}

int32_t Attack_BeginLoad(void*)
{
    chal::LoadArchive(CHALLENGE_ATTACK_BASKET_FILE);
    return 0;
}
int32_t Attack_Loaded()
{
    Loading_WaitIdle(Loading_GetManager());
    g_attack.marker = Challenge_FindModel(CHALLENGE_ATTACK_BASKET_FILE, CHALLENGE_BASKET_MARKER);
    Challenge_ClearRenderState3(g_attack.marker);
    g_attack.matrix = chal::Placed(1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1310.64f, 0x8000);
    return 0;
}
int32_t Attack_Unload(void*)
{
    // Forgets the marker before the archive that holds its model is unloaded.
    g_attack = ATTACK_STATE{};
    chal::UnloadArchive();
    return 0;
}

int32_t Attack_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* player = Player();
    if (player != nullptr && player->team != nullptr) SetDefence(player->team->opponent);
    int32_t contested = 0;
    // Has to come before AskFinish, which reads the variant to decide whether finish 6 may be
    // asked.
    Progress_SetVariant(chal::Progress(), player != nullptr && Dunk_CanAttempt(player, &contested) != 0 ? 1 : 0);
    AskFinish();
    ChallengeRun_SetupControl(player, CHALLENGE_ATTACK_BASKET);
    ChallengeRun_GiveBall(player);
    return 0;
}

// Moves the challenge on to one of the five spots, possibly the same one again, and asks for
// another finish. The variant stays as the setup left it.
void Attack_AfterShot()
{
    Progress_SetSpot(chal::Progress(), static_cast<int32_t>(Rand_GlobalNext64() % 5u));
    AskFinish();
}
// The default made or missed event, then the challenge's own follow-up.
template <void (*AFTER)()> void MadeThen(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    // The default event runs before AFTER, so the shot is scored against the old request and not
    // the one AFTER puts in its place.
    ChallengeRun_OnShotMade(shooter, ball);
    AFTER();
}
template <void (*AFTER)()> void MissedThen(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    ChallengeRun_OnShotMissed(shooter, ball);
    AFTER();
}
void Attack_BallReleased(COURT_ACTOR* player, BALL_RECORD* ball, float value, float second)
{
    ChallengeRun_OnBallReleased(player, ball, value, second);
    CHALLENGE_PROGRESS* p = chal::Progress();
    // A request still open at the release is entered as a miss with answer 0. Setting it to 0
    // afterwards makes further releases do nothing here until AskFinish runs again.
    if (Progress_GetAskedSpot(p) == 0) return;
    Progress_ScoreHit(p, 0, 0);
    ChallengePrompt_Hide();
    Progress_SetAskedSpot(p, 0);
}

void Attack_Update(float dt)
{
    ChallengeRun_Update(dt);
    CHALLENGE_PROGRESS* p = chal::Progress();
    const int32_t spot = Progress_GetSpot(p);
    const int32_t side = Progress_GetFinishSide(p);
    const int32_t cls = side == -1 ? 1 : side == 1 ? 2 : 0;
    // Band 0 is for no spot; above it come three blocks of five, for finish side 0, -1 and 1. Spot
    // 3 with side 1 gives 3 + 5 * 2 + 1 = 14.
    Marker_PlayBand(g_attack.marker, spot < 0 ? 0 : spot + 5 * cls + 1, CHALLENGE_BASKET_BANDS, dt);
}
void Attack_Draw(int32_t pass)
{
    if (pass == 2) Marker_SetTransform(g_attack.marker, &g_attack.matrix);
}

// ---- POST_OFFENSE ----
void AskPostMove()
{
    CHALLENGE_PROGRESS* p = chal::Progress();
    // Picks a move only when none is pending, so a repeated setup shows the same request again.
    if (Progress_GetPostMove(p) == 0) Progress_PickPostMove(p);
    ChallengePrompt_Show(kPostMoveText + static_cast<uint32_t>(Progress_GetPostMove(p)));
}

int32_t PostOffense_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* player = Player();
    COURT_ACTOR* passer = Role(1);
    COURT_ACTOR* defender = Role(6);
    if (defender != nullptr) SetDefence(defender->team);
    // The ball starts with the passer, not the participant, who has to receive the entry pass
    // first.
    ChallengeRun_GiveBall(passer);
    Practice(passer, PRACTICE_ENTRY_PASS);
    if (defender != nullptr) Defense_SetMatchup(defender, player);
    AskPostMove();
    ChallengeRun_SetupControl(player, CHALLENGE_POST_OFFENSE);
    return 0;
}
// Sets the move to 0 first, since AskPostMove would otherwise keep the old one.
void PostOffense_NewMove()
{
    Progress_SetPostMove(chal::Progress(), 0);
    AskPostMove();
}

// ---- GRAB_REBOUND ----
constexpr VECTOR4 kReboundFirst[4][2] = {{DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(0.0f, 1005.84f)},
                                         {DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(0.0f, 1158.24f)},
                                         {DRILL_SPOT(0.0f, 640.08f), DRILL_SPOT(0.0f, 1158.24f)},
                                         {DRILL_SPOT(0.0f, 640.08f), DRILL_SPOT(0.0f, 1005.84f)}};
// Completes the pair begun by the first tables: where those end at z 1005.84 this gives 1158.24,
// and the other way round, so one of the two always starts nearer the basket.
constexpr VECTOR4 kReboundSecond[2][1] = {{DRILL_SPOT(0.0f, 1158.24f)}, {DRILL_SPOT(0.0f, 1005.84f)}};
constexpr START_POSITIONS kReboundFirstTables[4] = {Table(kReboundFirst[0], 2), Table(kReboundFirst[1], 2),
                                                    Table(kReboundFirst[2], 2), Table(kReboundFirst[3], 2)};
constexpr START_POSITIONS kReboundSecondTables[2] = {Table(kReboundSecond[0], 1), Table(kReboundSecond[1], 1)};

int32_t ReboundGroup() { return Progress_GetCurrentGroup(chal::Progress()); }
const START_POSITIONS* Rebound_First()
{
    const int32_t g = ReboundGroup();
    // Outside the four groups there is no table and the result is null; callers have to allow for
    // it.
    return g >= 0 && g < 4 ? &kReboundFirstTables[g] : nullptr;
}
const START_POSITIONS* Rebound_Second()
{
    const int32_t g = ReboundGroup();
    if (g < 0 || g > 3) return nullptr;
    // Groups 0 and 3 share the place at 1158.24, groups 1 and 2 the one at 1005.84.
    return &kReboundSecondTables[g == 0 || g == 3 ? 0 : 1];
}

int32_t Rebound_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* player = Player();
    COURT_ACTOR* shooter = Role(2);
    ChallengeRun_GiveBall(shooter);
    Practice(shooter, PRACTICE_SHOOT);
    Practice(Role(6), PRACTICE_REBOUND);
    if (CONTROL_RECORD* c = chal::Control(player)) c->flags |= 0x2u;
    ChallengeRun_SetupControl(player, CHALLENGE_GRAB_REBOUND);
    return 0;
}

// Every shot is an attempt; made and missed shots carry no points here.
void Rebound_Made(COURT_ACTOR*, BALL_RECORD*)
{
    // Goes to the progress record directly instead of through Score, so ChallengeRun_AfterScore is
    // not run for the shot; the rebound that follows does that.
    if (chal::ScoringOn()) Progress_ScoreEvent(chal::Progress(), 1, 0);
}
void Rebound_Missed(COURT_ACTOR*, BALL_RECORD*)
{
    if (chal::ScoringOn()) Progress_ScoreEvent(chal::Progress(), 2, 0);
}

// Combines three things into one event: who got the ball, the group of the start places, and
// whether the ball is a second chance. A user in group 0 gets 12, or 13 on a second chance; in
// group 1 it is 10 or 11. Computer players give 9 in groups 1 and 2 and 14 in the others.
void Rebound_Rebound(COURT_ACTOR* player)
{
    if (!chal::ScoringOn() || player == nullptr) return;
    const int32_t g = ReboundGroup();
    const BALL_RECORD* ball = chal::GameBall();
    const bool second = ball != nullptr && Ball_IsSecondChance(ball) != 0;
    int32_t event = 14;
    if (!UserControlled(player)) {
        event = g == 1 || g == 2 ? 9 : 14;
    } else if (g == 0 || g == 3) {
        event = second ? 13 : 12;
    } else if (g == 1 || g == 2) {
        event = second ? 11 : 10;
    }
    Score(event);
}

// ---- STEAL ----
constexpr VECTOR4 kStealFirst[2][3] = {{DRILL_SPOT(0.0f, 365.76f), DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(457.2f, 914.4f)},
                                       {DRILL_SPOT(0.0f, 365.76f), DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(-457.2f, 914.4f)}};
constexpr VECTOR4 kStealSecond[2][1] = {{DRILL_SPOT(457.2f, 853.44f)}, {DRILL_SPOT(-457.2f, 853.44f)}};
constexpr START_POSITIONS kStealFirstTables[2] = {Table(kStealFirst[0], 3), Table(kStealFirst[1], 3)};
constexpr START_POSITIONS kStealSecondTables[2] = {Table(kStealSecond[0], 1), Table(kStealSecond[1], 1)};
// Both tables only read the side word, so they agree whatever order they are asked for in.
const START_POSITIONS* Steal_First() { return &kStealFirstTables[SideWord()]; }
const START_POSITIONS* Steal_Second() { return &kStealSecondTables[SideWord()]; }

int32_t Steal_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* user = Player();
    COURT_ACTOR* first = Role(2);
    COURT_ACTOR* third = Role(7);
    // Static, so the pointer given to both wandering players stays valid after this function
    // returns.
    static const VECTOR4 around{0.0f, 5.0f, 853.44f, 1.0f};
    ChallengeRun_GiveBall(first);
    // The pass starts during the setup itself, which is why the ball has to be in the passer's
    // hands one line earlier.
    if (first != nullptr && third != nullptr) Bhv_StartPass(first, third, 0);
    Practice(third, PRACTICE_MOVE_AROUND, &around);
    Practice(Role(8), PRACTICE_MOVE_AROUND, &around);
    SetDefence(TeamOf(user));
    if (user != nullptr) Defense_SetMatchup(user, third);
    ChallengeRun_SetupControl(user, CHALLENGE_STEAL);
    // Drawn after the places in use were chosen, so it can affect only places asked for later.
    chal::Scratch()[W_SIDE] = static_cast<int32_t>(Rand_GlobalNext64() & 1u);
    return 0;
}

// Names the target of the latest pass, replacing the one before, so a catch by someone else is not
// scored by Steal_PassCaught.
void Steal_Pass(COURT_ACTOR*, COURT_ACTOR* receiver) { SetReceiverWord(receiver); }

void Steal_PassCaught(COURT_ACTOR* catcher, BALL_RECORD*)
{
    if (!chal::ScoringOn() || catcher == nullptr || catcher != ReceiverWord()) return;
    COURT_ACTOR* near = Ctrl_FindNearestOpponent(catcher, nullptr, 0);
    // A catch with an opponent closer than 182.88 gives event 17; a freer one, or one with no
    // opponent found, gives 18.
    Score(near != nullptr && chal::Distance(catcher, near) < kLooseMark ? 17 : 18);
    // Without a receiver no catch can match, so one pass scores at most once.
    chal::Scratch()[W_RECEIVER] = chal::Scratch()[W_SIDE] = 0;
}

void* Steal_BallTouched(COURT_ACTOR* player, BALL_RECORD* ball)
{
    ChallengeRun_OnBallTouched(player, ball);
    // The same event as a defender's touch in the passing challenge, but here the defender is the
    // participant.
    if (chal::ScoringOn() && player != nullptr && player == Player()) Score(7);
    return nullptr;
}

// ---- CHALLENGE_SHOT ----
constexpr VECTOR4 kShooters[] = {DRILL_SPOT(609.6f, 942.34f), DRILL_SPOT(330.2f, 662.94f), DRILL_SPOT(-330.2f, 662.94f),
                                 DRILL_SPOT(-609.6f, 942.34f)};
constexpr VECTOR4 kShotUser[] = {DRILL_SPOT(0.0f, 1158.24f)};
constexpr START_POSITIONS kShootersTable = Table(kShooters, 4);
constexpr START_POSITIONS kShotUserTable = Table(kShotUser, 1);
const START_POSITIONS* Shot_First() { return &kShootersTable; }
const START_POSITIONS* Shot_Second() { return &kShotUserTable; }

int32_t Shot_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* user = Player();
    const int32_t pick = static_cast<int32_t>(Rand_GlobalNext64() & 3u);
    COURT_ACTOR* shooter = nullptr;
    // Walks roles 2 to 5 and sets the flag on all of them, not just the chosen one, so that the
    // shooter picked by an earlier setup is disarmed again.
    for (int32_t i = 0; i < 4; ++i) {
        COURT_ACTOR* s = Role(2 + i);
        if (s != nullptr && s->behaviours != nullptr) Bhv_SetPickupArmed(s->behaviours, i == pick ? 1 : 0);
        if (i == pick) shooter = s;
    }
    ChallengeRun_GiveBall(shooter);
    Practice(shooter, PRACTICE_SHOOT);
    SetDefence(TeamOf(user));
    if (user != nullptr) Defense_SetMatchup(user, shooter);
    ChallengeRun_SetupControl(user, CHALLENGE_CHALLENGE_SHOT);
    return 0;
}

void Shot_Update(float dt)
{
    ChallengeRun_Update(dt);
    const BALL_RECORD* ball = chal::GameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    // Ends the play with no delay once the player holding the ball is off the court; a ball in
    // flight or held by another kind of actor is ignored.
    if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER && Bhv_IsOffCourt(holder, kOffCourt)) Game_RequestEndDelay(1, 0.0f);
}

// ---- DENY_POSITION ----
constexpr VECTOR4 kDenyAttacker[] = {DRILL_SPOT(0.0f, 0.0f)};
constexpr VECTOR4 kDenyUser[] = {DRILL_SPOT(0.0f, 152.4f)};
constexpr START_POSITIONS kDenyAttackerTable = Table(kDenyAttacker, 1);
constexpr START_POSITIONS kDenyUserTable = Table(kDenyUser, 1);
const START_POSITIONS* Deny_First() { return &kDenyAttackerTable; }
const START_POSITIONS* Deny_Second() { return &kDenyUserTable; }

// State of one ten-second trial. bestRing is the closest ring the attacker has reached, from 3
// down to 0. trialStart is 1 while the setup's trial has not been scored, and clockStarted
// outlives the setups so that Deny_Update starts the clock once per challenge.
struct DENY_STATE {
    MODEL_INSTANCE* marker;
    int32_t bestRing;
    int32_t trialStart;
    int32_t clockStarted;
    VECTOR4 spot;
};
DENY_STATE g_deny;

int32_t Deny_BeginLoad(void*)
{
    chal::LoadArchive(CHALLENGE_DENY_POSITION_FILE);
    return 0;
}
int32_t Deny_Loaded()
{
    Loading_WaitIdle(Loading_GetManager());
    g_deny.marker = Challenge_FindModel(CHALLENGE_DENY_POSITION_FILE, CHALLENGE_DENY_MARKER);
    Challenge_ClearRenderState3(g_deny.marker);
    return 0;
}
int32_t Deny_Unload(void*)
{
    g_deny.marker = nullptr;
    chal::UnloadArchive();
    return 0;
}

int32_t Deny_Setup()
{
    ChallengeRun_Setup();
    CHALLENGE_PROGRESS* p = chal::Progress();
    // A new spot by the progress record's own rule, keeping its counters.
    CHALLENGE_PROGRESS fresh{};
    // Progress_Start runs on a throwaway record, so the real one changes in nothing but its spot.
    Progress_Start(&fresh, CHALLENGE_DENY_POSITION);
    Progress_GetDenySpot(&fresh, &g_deny.spot);
    Progress_SetDenySpot(p, &g_deny.spot);
    COURT_ACTOR* user = Player();
    COURT_ACTOR* attacker = Role(2);
    ChallengeRun_GiveBall(attacker);
    // The address points into g_deny, which outlives this call, unlike the local record above.
    Practice(attacker, PRACTICE_DRIVE_TO_SPOT, &g_deny.spot);
    SetDefence(TeamOf(user));
    if (user != nullptr) Defense_SetMatchup(user, attacker);
    ChallengeRun_SetupControl(user, CHALLENGE_DENY_POSITION);
    g_deny.trialStart = 1;
    if (ChallengeRun_Get()->clockExists)
        ChallengeRun_SetClockValue(kTrial);
    else
        ChallengeRun_StartClock(CHALLENGE_CLOCK_DOWN, kTrial);
    // The clock stands at the full trial time, and no attempt runs, until Deny_Update sees play
    // begin.
    ChallengeRun_PauseClock();
    ChallengeRun_SetAttemptRunning(0);
    // 3 means outside all rings; Deny_Update can only lower it.
    g_deny.bestRing = 3;
    if (CONTROL_RECORD* c = chal::Control(user)) c->flags |= 0x140u;
    return 0;
}

// Outside state 2 it reports the full ten seconds instead of the clock.
float Deny_TimeLeft() { return DrillChal_GetState() == 2 ? ChallengeRun_GetClockValue() : kTrial; }

// Measures in all three axes. The bounds are exclusive: 100 away is ring 1, and exactly 60.96 is
// already ring 1 rather than 0.
int32_t RingOf(const COURT_ACTOR* a, const VECTOR4& spot)
{
    VECTOR4 at{};
    Actor_GetPosition(a, &at);
    const float dx = at.x - spot.x, dy = at.y - spot.y, dz = at.z - spot.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return d < kRings[0] ? 0 : d < kRings[1] ? 1 : d < kRings[2] ? 2 : 3;
}

void Deny_Update(float dt)
{
    ChallengeRun_Update(dt);
    // Nothing below runs in the result scene, so the ring, the trial and the marker stay as they
    // were.
    if (ChallengeRun_IsResultScene()) return;
    COURT_ACTOR* attacker = Role(2);
    if (attacker != nullptr) {
        const int32_t ring = RingOf(attacker, g_deny.spot);
        if (ring < g_deny.bestRing) g_deny.bestRing = ring;
    }
    CHALLENGE_PROGRESS* p = chal::Progress();
    if (ChallengeRun_IsAttemptRunning()) {
        const float left = ChallengeRun_GetClockValue();
        const bool timeUp = !(left > 0.0f);
        // A trial ends when the attacker reaches ring 0 or the clock runs out. If both happen in
        // one frame, the lower branch treats it as reached.
        if (g_deny.bestRing > 0 && !timeUp) {
            // the trial goes on
        } else if (chal::ScoringOn()) {
            if (g_deny.bestRing > 0) {
                // Here the time must have run out, so the full ten seconds are credited; the event
                // falls from 21 to 19 as the closest ring goes from 1 to 3.
                Progress_ScoreDenyTime(p, kTrial);
                Progress_ScoreEvent(p, g_deny.bestRing == 1 ? 21 : g_deny.bestRing == 2 ? 20 : 19, 0);
            } else {
                // The spot was reached early: with 3.5 seconds left the time held is 6.5. The
                // check below keeps a clock reading above ten from giving a negative time.
                const float held = kTrial - left;
                Progress_ScoreDenyTime(p, held < 0.0f ? 0.0f : held);
                Progress_ScoreEvent(p, 22, 0);
            }
            ChallengeRun_AfterScore();
            ChallengeRun_PauseClock();
            ChallengeRun_SetAttemptRunning(0);
            // Once the challenge is complete no end of play is requested from here.
            if (!Progress_IsComplete(p)) Game_RequestEndDelay(1, 1.0f);
            // Keeps the branch below from starting another trial with the same spot; only
            // Deny_Setup sets it again.
            g_deny.trialStart = 0;
        }
    } else if (g_deny.trialStart && !DrillChal_AreAllDone() && DrillChal_GetState() == 2) {
        ChallengeRun_SetAttemptRunning(1);
        if (!g_deny.clockStarted) {
            ChallengeRun_StartClock(CHALLENGE_CLOCK_DOWN, kTrial);
            g_deny.clockStarted = 1;
        }
        // StartClock runs for the first trial alone, so later ones have to refill the clock before
        // resuming it.
        ChallengeRun_SetClockValue(kTrial);
        ChallengeRun_ResumeClock();
    }
    // The band rises as the attacker gets closer: ring 3 shows band 0 and ring 0 band 3.
    Marker_PlayBand(g_deny.marker, 3 - g_deny.bestRing, CHALLENGE_DENY_BANDS, dt);
}

void Deny_Draw(int32_t pass)
{
    if (pass != 2) return;
    Marker_DrawRing(&g_deny.spot, kSpotColour, 1.0f);
    // Takes x and z from the spot but lays the marker at height 0.
    const MATRIX4 at = chal::Placed(1.0f, 1.0f, 1.0f, g_deny.spot.x, 0.0f, g_deny.spot.z);
    Marker_SetTransform(g_deny.marker, &at);
}

// ---- POST_DEFENSE ----
int32_t PostDefense_Setup()
{
    ChallengeRun_Setup();
    COURT_ACTOR* user = Player();
    COURT_ACTOR* passer = Role(1);
    COURT_ACTOR* post = Role(2);
    ChallengeRun_GiveBall(passer);
    // The entry pass and the post player are both run by the computer; the participant is matched
    // to the post player and not to the passer.
    Practice(passer, PRACTICE_ENTRY_PASS);
    Practice(post, PRACTICE_POST);
    SetDefence(TeamOf(user));
    if (user != nullptr) Defense_SetMatchup(user, post);
    ChallengeRun_SetupControl(user, CHALLENGE_POST_DEFENSE);
    return 0;
}

// Whether an event of the shot and ball entries may score in the running challenge.
bool EntryOn(int32_t type) { return DrillChal_IsActive() && chal::Type() == type && chal::ScoringOn(); }

}  // namespace

// ---- Start functions ----

int32_t Passing_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(Passing_Setup);
    Drill_SetStartPositions1(Passing_First);
    Drill_SetStartPositions2(Passing_Second);
    Drill_SetChooseReceiver(Passing_ChooseReceiver);
    Drill_SetPassCaught(Passing_PassCaught);
    // Leaves no ball-won hook, so touches reach this challenge through Passing_BallTouched.
    Drill_SetBallWon(nullptr);
    Drill_SetBallTouched(Passing_BallTouched);
    return 0;
}

int32_t FreeThrow_Start()
{
    Install();
    Drill_SetSetup(FreeThrow_Setup);
    Drill_SetBallReleased(FreeThrow_BallReleased);
    return 0;
}

int32_t AttackBasket_Start()
{
    Install();
    Drill_SetBeginLoad(Attack_BeginLoad);
    Drill_SetLoaded(Attack_Loaded);
    Drill_SetUnload(Attack_Unload);
    Drill_SetSetup(Attack_Setup);
    // Made and missed shots share the same follow-up, so a new spot and finish are asked for after
    // either.
    Drill_SetShotMade(MadeThen<Attack_AfterShot>);
    Drill_SetShotMissed(MissedThen<Attack_AfterShot>);
    Drill_SetBallReleased(Attack_BallReleased);
    Drill_SetUpdate(Attack_Update);
    Drill_SetDraw(Attack_Draw);
    return 0;
}

int32_t PostOffense_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(PostOffense_Setup);
    Drill_SetShotMade(MadeThen<PostOffense_NewMove>);
    Drill_SetShotMissed(MissedThen<PostOffense_NewMove>);
    return 0;
}

int32_t GrabRebound_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(Rebound_Setup);
    Drill_SetShotMade(Rebound_Made);
    Drill_SetShotMissed(Rebound_Missed);
    Drill_SetRebound(Rebound_Rebound);
    Drill_SetStartPositions1(Rebound_First);
    Drill_SetStartPositions2(Rebound_Second);
    return 0;
}

int32_t Steal_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(Steal_Setup);
    Drill_SetPass(Steal_Pass);
    Drill_SetPassCaught(Steal_PassCaught);
    Drill_SetBallWon(nullptr);
    Drill_SetBallTouched(Steal_BallTouched);
    Drill_SetStartPositions1(Steal_First);
    Drill_SetStartPositions2(Steal_Second);
    return 0;
}

int32_t ChallengeShot_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(Shot_Setup);
    Drill_SetUpdate(Shot_Update);
    Drill_SetStartPositions1(Shot_First);
    Drill_SetStartPositions2(Shot_Second);
    return 0;
}

int32_t DenyPosition_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    // Clears clockStarted along with the rest, so the first trial of a new start goes through
    // StartClock.
    g_deny = DENY_STATE{};
    Drill_SetBeginLoad(Deny_BeginLoad);
    Drill_SetLoaded(Deny_Loaded);
    Drill_SetUnload(Deny_Unload);
    Drill_SetSetup(Deny_Setup);
    Drill_SetUpdate(Deny_Update);
    Drill_SetDraw(Deny_Draw);
    Drill_SetTimeLeft(Deny_TimeLeft);
    Drill_SetStartPositions1(Deny_First);
    Drill_SetStartPositions2(Deny_Second);
    return 0;
}

int32_t PostDefense_Start()
{
    Install();
    ChallengeRun_SetOptions(CHALLENGE_OPTION_ONE_SCORE);
    Drill_SetSetup(PostDefense_Setup);
    return 0;
}

int32_t DenyPosition_GetBestRing() { return g_deny.bestRing; }

float AttackBasket_GetRadius()
{
    // A tuning distance too short for the margin would leave no spot to finish from.
    const float r = kShootingTuningDistance - kAttackMargin;
    // The present constants give 304.8 - 121.92 = 182.88. The smallest radius takes over once the
    // tuning distance drops below 182.88.
    return r < kAttackSmallest ? kAttackSmallest : r;
}

// ---- Entries of the ball and shot events ----

void DrillChal_OnInterception(COURT_ACTOR*)
{
    // The challenge type is not tested, so event 8 is scored in any active challenge while scoring
    // is on.
    if (!DrillChal_IsActive() || !chal::ScoringOn()) return;
    Score(8);
}

void DrillChal_OnShotTiming(COURT_ACTOR* shooter, int32_t grade)
{
    if (!DrillChal_IsActive() || !chal::ScoringOn() || shooter == nullptr) return;
    const int32_t type = chal::Type();
    if (type == CHALLENGE_THREE_POINTER && !Court_AreAllInZone(shooter)) return;
    if (type >= CHALLENGE_SHORT_RANGE && type <= CHALLENGE_THREE_POINTER) {
        // The target slot comes from the challenge type, which relies on the three shooting types
        // being consecutive. A shot from outside rings 0 and 1 gets no timing grade.
        if (Drill_GetBallTargetRing(type - CHALLENGE_SHORT_RANGE) > 1) return;
    }
    // Symmetric around grade 4, which gives code 1; one step to either side gives 2, then 3, then
    // 5. Index 0 is a filler, as grades outside 1 to 7 are turned away below.
    static constexpr int32_t kCodes[8] = {0, 5, 3, 2, 1, 2, 3, 5};
    if (grade <= 0 || grade > 7) return;
    Progress_ScoreGrade(chal::Progress(), kCodes[grade], 0);
}

void AttackBasket_OnFinish(COURT_ACTOR* finisher, int32_t flags)
{
    if (!EntryOn(CHALLENGE_ATTACK_BASKET) || finisher == nullptr) return;
    CHALLENGE_PROGRESS* p = chal::Progress();
    const float r = AttackBasket_GetRadius();
    const int32_t spot = Progress_GetSpot(p);
    // The spots lie 45 degrees apart on a half circle around the basket: with a radius of 182.88
    // and direction 1, spot 0 is at (182.88, 1272.54) and spot 2 at (0, 1089.66). No spot is
    // treated as spot 0.
    const float a = 0.785398163f * static_cast<float>(spot < 0 ? 0 : spot);
    const float dir = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    const float sx = dir * r * std::cos(a), sz = dir * (kBasketZ - r * std::sin(a));
    const float dx = chal::PosX(finisher) - sx, dz = chal::PosZ(finisher) - sz;
    // The radius also serves as the tolerance around the spot: within it the finish gets grade 6,
    // beyond it 7.
    Progress_ScoreGrade(p, std::sqrt(dx * dx + dz * dz) <= r ? 6 : 7, 0);
    int32_t answer = 0;
    // The order settles flags that come together, with the low three bits first. The answers use
    // the numbers AskFinish draws, and 0 stands for no known finish.
    if ((flags & 0x7) != 0)
        answer = 6;
    else if ((flags & 0x10) != 0)
        answer = 2;
    else if ((flags & 0x20) != 0)
        answer = 3;
    else if ((flags & 0x40) != 0)
        answer = 4;
    // The test for 0 matters because the asked finish is 0 too when nothing is asked, and the two
    // would otherwise match.
    Progress_ScoreHit(p, answer != 0 && answer == Progress_GetAskedSpot(p) ? 1 : 0, answer);
}

void PostOffense_OnPostMove(COURT_ACTOR* player)
{
    if (!EntryOn(CHALLENGE_POST_OFFENSE) || player == nullptr || player->moveState == nullptr) return;
    const MOVE_STATE* ms = player->moveState;
    // The top byte of the move's kind is its family, so 0x07000000 gives 7; without a current move
    // it is 0 and no answer matches.
    const int32_t family = ms->current != nullptr ? static_cast<int32_t>((ms->current->kind >> 24) & 0xffu) : 0;
    const int32_t variant = ms->actionCode;
    int32_t answer = 0;
    if (family == 6) answer = 1;
    // Within family 7 the action code separates three moves: 2 gives answer 2, 1 gives 4, and any
    // other code 3.
    if (family == 7) answer = variant == 2 ? 2 : variant == 1 ? 4 : 3;
    CHALLENGE_PROGRESS* p = chal::Progress();
    Progress_ScoreAnswer(p, answer != 0 && answer == Progress_GetPostMove(p) ? 1 : 0, answer);
    ChallengePrompt_Hide();
    // No move is pending now, so the next AskPostMove picks a new one.
    Progress_SetPostMove(p, 0);
}

void GrabRebound_OnBoxOut(COURT_ACTOR* player)
{
    // Box-outs by computer players earn nothing.
    if (!EntryOn(CHALLENGE_GRAB_REBOUND) || !UserControlled(player)) return;
    Progress_ScoreTypeBonus(chal::Progress());
}
