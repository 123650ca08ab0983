// The training drills of the practice and growth-training front ends: each start function fills
// a few hooks, most of them only a Setup that arranges the computer players at every restart.
#include <cmath>

#include "basketball/code/ai/drill_chal.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/ball.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/freethrow.h"
#include "common/code/animation/motion.h"
#include "basketball/code/gamestate.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/playername.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drillroles.h"
#include "common/code/online/onlinegame.h"
#include "core/format.h"
#include "core/lib.h"
#include "core/random.h"

namespace {

// Relative shares for Drill6_ChooseTarget, one per target. They add up to 1.0, so with all three
// targets in play each entry is also that target's probability.
constexpr float kTargetWeights[3] = {0.2f, 0.4f, 0.4f};
constexpr float kThreePointThreshold = 29.0f;
constexpr float kLaneHalfWidth = 152.4f;
// Drill 6 opens in this set and changes to kManSet when its timeout runs out. The other man-to-man
// drills use kManSet from the start.
constexpr int32_t kDelayedDefenceSet = 22;
constexpr int32_t kManSet = 1;
constexpr int32_t kPressSet = 14;
constexpr float kPressBrokenZ = 457.2f;
constexpr int32_t kRestartBehindOwnBasket = 5;

// The drills' on-court texts.
constexpr uint32_t kDrillFont = 0x2e0c8695u;
constexpr uint32_t kDrillTextColour = 0xffc0c0c0u;
constexpr int32_t kTextPass = 2;
// Indexed by the result of Actor_ClassifyScreen, so the order must follow its codes. Entry 0
// doubles as the text for a cut that can't be classified.
constexpr const char16_t* kCutNames[] = {u"INVALID", u"STRAIGHT", u"CURL", u"BACKDOOR", u"FADE"};
constexpr int32_t kCutTypes = static_cast<int32_t>(sizeof kCutNames / sizeof kCutNames[0]);
static_assert(kCutTypes == 5);

// Drill 34's own word: 0 from its start until its first Setup.
int32_t g_pressSetUp;

// Drill 36 puts the player it takes out of the warm-up at this distance on both axes, far outside
// the playing area.
constexpr float kHoldPoint = 14000.0f;
constexpr float kFreeThrowLineZ = 853.44f;
constexpr uint32_t kHoldInput = 0x8u;
constexpr uint32_t kWarmUpHold = 0x8000u;
constexpr int32_t kWarmUpPlayers = 5;
constexpr int32_t kControllerSlots = 14;
// Indices into the drill state's scratch words. Drill36_ResetPlay writes both, and the other drill
// 36 hooks read them through WarmUpTeam and WarmUpIndex.
enum : int32_t { WARMUP_TEAM = 0, WARMUP_PLAYER = 1 };

TEAM_AI_RECORD* Offence()
{
    GAME_STATE* g = Game_GetState();
    return g != nullptr ? g->offence : nullptr;
}
TEAM_AI_RECORD* Defence()
{
    TEAM_AI_RECORD* o = Offence();
    return o != nullptr ? o->opponent : nullptr;
}
// Ids start at 1. The result is null when there is no game state or offence, so callers test it
// before use.
COURT_ACTOR* Attacker(int32_t id) { return Offence() != nullptr ? TeamAI_FindPlayerById(Offence(), id) : nullptr; }
COURT_ACTOR* FirstDefender() { return Defence() != nullptr ? Defence()->onCourt : nullptr; }

// Does nothing while there is no defence to set, so a Setup may call it without a test of its own.
void SetDefence(int32_t set)
{
    if (TEAM_AI_RECORD* d = Defence()) Defense_SetSet(d, set, 0, 0);
}

// Bits are only added here. A second call on the same player widens his mask and leaves the
// earlier bits standing.
void AddCancel(COURT_ACTOR* p, uint32_t bits)
{
    if (p != nullptr && p->control != nullptr) p->control->cancelMask |= bits;
}
// A player without a control record counts as a computer's, but a null player does not, so a true
// result also means the pointer may be used.
bool IsComputer(const COURT_ACTOR* p) { return p != nullptr && (p->control == nullptr || p->control->controllerIndex < 0); }
void HoldStill(COURT_ACTOR* p)
{
    if (p != nullptr) p->flags |= 0x2u;
    Actor_NotePlaceWritten();
}

// Distance on the floor, with height left out. A missing player gives 0, which Drill6_Setup turns
// into a timeout of 0.
float Distance2D(COURT_ACTOR* p, const VECTOR4& t)
{
    if (p == nullptr) return 0.0f;
    VECTOR4 at{};
    Actor_GetPosition(p, &at);
    const float dx = at.x - t.x, dz = at.z - t.z;
    return std::sqrt(dx * dx + dz * dz);
}

// ---- Drill 2: three moving targets ----
int32_t Drill2_ShuffleTargetsHook()
{
    // The four values are thrown away, but the draws still advance the shared random sequence.
    // Taking them out would change every later draw that depends on it.
    for (int32_t i = 0; i < 4; ++i) Rand_GlobalNext64();
    Drill_MoveTargetKeepRadius(0);
    Drill_MoveTargetKeepRadius(1);
    Drill_MoveTargetKeepRadius(2);
    // All target bits are cleared before bits 1, 2 and 4 are set again, so the three targets are
    // open after each shuffle whatever was hit before.
    Drill_ClearFlags(DRILL_RULE_TARGETS);
    Drill_SetFlags(1);
    Drill_SetFlags(2);
    Drill_SetFlags(4);
    return 0;
}
// Fits the shuffle to the signature of the shot hooks. Made and missed shots both use it, so the
// targets move after either.
void Drill2_ShuffleAfterShot(COURT_ACTOR*, BALL_RECORD*) { Drill2_ShuffleTargetsHook(); }

// ---- Drill 6: weighted target against a delayed defence ----
void Drill6_ReleaseDefence(int32_t) { SetDefence(kManSet); }

int32_t Drill6_Setup()
{
    COURT_ACTOR* attacker = Game_GetOffensePlayers();
    // Without a game record the chance stays 0, which is below the threshold and limits the draw
    // to the first two targets.
    float chance = 0.0f;
    if (PLAYER_GAME_RECORD* r = attacker != nullptr ? Actor_GetGamePlayer(attacker) : nullptr) chance = AI_GetShotThreeChance(r);
    const int32_t choice = Drill6_ChooseTarget(chance);
    Drill_ClearFlags(DRILL_RULE_TARGETS);
    // Target n answers to bit n, so choice 2 sets 4. Only the chosen target is left open, unlike
    // drill 2.
    Drill_SetFlags(1u << choice);
    Drill_MoveTargetKeepRadius(choice);
    SetDefence(kDelayedDefenceSet);

    VECTOR4 target{};
    // Read after the target has been moved, so both distances are measured to its new place.
    Drill_GetTarget(&target, choice);
    // The ratio of the two distances sets the delay. An attacker 600 away and a defender 300 away
    // give a timeout of 2.0, so a defender who starts nearer is held longer.
    const float d1 = Distance2D(attacker, target);
    const float d2 = Distance2D(Game_GetDefensePlayers(), target);
    // A defender standing on the target is released at once rather than never.
    Drill_SetTimeout(Drill6_ReleaseDefence, 0, d2 > 0.0f ? d1 / d2 : 0.0f);
    return 0;
}

int32_t Drill9_Setup()
{
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) {
        DrillBhv_PushPassAndMove(p);
        AddCancel(p, 0x01u);
    });
    Drill_EachPlayer(Defence(), [](COURT_ACTOR* p) { DrillBhv_PushGapDefence(p); });
    return 0;
}

int32_t Drill11_Setup()
{
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushPassAndMove(p); });
    return 0;
}

int32_t Drill12_Setup()
{
    SetDefence(kManSet);
    return 0;
}

int32_t Drill14_Setup()
{
    // The box is as wide as the lane, 152.4 to each side, but runs the full length of the court.
    Contact_SetKeepInBox(-kLaneHalfWidth, kLaneHalfWidth, -COURT_HALF_LENGTH, COURT_HALF_LENGTH);
    // The head of the attackers' list is looked up once and captured by value, so every defender
    // is given the same one.
    COURT_ACTOR* attackers = Offence() != nullptr ? Offence()->onCourt : nullptr;
    Drill_EachPlayer(Defence(), [attackers](COURT_ACTOR* p) { DrillBhv_PushLaneDefence(p, attackers); });
    return 0;
}

int32_t Drill15_Setup()
{
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushDelayedDrive(p); });
    return 0;
}

int32_t Drill18_Setup()
{
    if (COURT_ACTOR* a2 = Attacker(2)) DrillBhv_PushPostFinish(a2);
    SetDefence(kManSet);
    // Comes after the set is chosen, so the first defender is matched to the post player on top of
    // the man-to-man set.
    if (COURT_ACTOR* d = FirstDefender()) Defense_SetMatchup(d, Attacker(2));
    COURT_ACTOR* a1 = Attacker(1);
    HoldStill(a1);
    AddCancel(a1, 0x0cu);
    // A computer feeder passes into the post: held still, his own offence would keep the ball.
    if (IsComputer(a1)) DrillBhv_PushDelayedPass(a1);
    return 0;
}

int32_t Drill20_Setup()
{
    if (COURT_ACTOR* a1 = Attacker(1)) DrillBhv_PushDelayedPass(a1);
    if (COURT_ACTOR* a2 = Attacker(2)) DrillBhv_PushPostFinish(a2);
    return 0;
}

int32_t Drill22_Setup()
{
    Drill_EachPlayer(Defence(), [](COURT_ACTOR* p) { DrillBhv_PushRebound(p); });
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushDelayedShot(p); });
    SetDefence(kManSet);
    if (COURT_ACTOR* d = FirstDefender()) Defense_SetMatchup(d, Attacker(2));
    COURT_ACTOR* a1 = Attacker(1);
    COURT_ACTOR* a2 = Attacker(2);
    HoldStill(a1);
    AddCancel(a1, 0x14u);
    AddCancel(a2, 0x02u);
    // The user should play attacker 2. If a computer holds that control record, it is swapped with
    // attacker 1's; a missing record causes no swap.
    if (a1 != nullptr && a2 != nullptr && a2->control != nullptr && a2->control->controllerIndex < 0) Ctrl_SwapUserControl(a2, a1);
    return 0;
}

int32_t Drill23_Setup()
{
    Drill_EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushShootOrRebound(p); });
    return 0;
}

// Gives a box with font, alignment and colour set but no position. The caller must place it before
// drawing.
TEXT_BOX DrillText(int32_t align)
{
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, kDrillFont);
    TextBox_SetAlign(&box, align);
    TextBox_SetColour(&box, kDrillTextColour);
    return box;
}

// ---- Drill 33: cuts off a screen ----
int32_t Drill33_Setup()
{
    // Attacker 1 handles the ball, 2 sets the screen and 3 cuts. The first defender is matched to
    // the cutter, because he is the one the screen has to free.
    SetDefence(kManSet);
    if (COURT_ACTOR* d = FirstDefender()) Defense_SetMatchup(d, Attacker(3));
    if (COURT_ACTOR* a2 = Attacker(2)) DrillBhv_PushScreen(a2);
    if (COURT_ACTOR* a3 = Attacker(3)) DrillBhv_PushCut(a3);
    // A computer ball handler feeds the open man off the screen.
    if (COURT_ACTOR* a1 = Attacker(1); IsComputer(a1)) DrillBhv_PushPassAndMove(a1);
    return 0;
}

// The cut the cutter makes off the screen, and the teammate he would pass to.
void Drill33_Draw(int32_t pass)
{
    // The hook takes the number of a drawing pass. Returning on the others keeps the text from
    // being drawn more than once.
    if (pass != kTextPass) return;
    COURT_ACTOR* cutter = Attacker(3);
    COURT_ACTOR* defender = FirstDefender();
    COURT_ACTOR* screener = Attacker(2);
    int32_t cut = cutter != nullptr && defender != nullptr && screener != nullptr ? Actor_ClassifyScreen(cutter, defender, screener) : 0;
    // Any code outside the table becomes 0, so a new cut type would show as INVALID until
    // kCutNames has a name for it.
    if (cut < 0 || cut >= kCutTypes) cut = 0;
    TEXT_BOX box = DrillText(TEXTBOX_ALIGN_CENTRE);
    TextBox_SetPosition(&box, 320.0f, 224.0f, 20.0f);
    TextBox_DrawString(&box, kCutNames[cut]);
    COURT_ACTOR* mate = cutter != nullptr ? Bhv_FindNearestTeammateTo(cutter, 1) : nullptr;
    const PLAYER_RECORD* record = mate != nullptr ? Actor_GetRosterPlayer(mate) : nullptr;
    // By now the cut's name is already on the screen. Only the teammate's line is left out when
    // there is no roster record.
    if (record == nullptr) return;
    TEXT_HANDLE name{};
    PlayerName_FormatFull(&name, record);
    TextBox_SetPosition(&box, 320.0f, 324.0f, 20.0f);
    TextBox_DrawHandle(&box, name);
    // The handle made by PlayerName_FormatFull belongs to this function, so it is released once it
    // has been drawn, and no return may be put in between.
    TextHandle_Release(&name);
}

// ---- Drill 34: breaking the full-court press ----
int32_t Drill34_Setup()
{
    TEAM_AI_RECORD* attackers = Offence();
    SetDefence(kPressSet);
    if (attackers != nullptr) {
        Inbound_SetUp(attackers, 0);
        Game_SetupRestart(attackers, kRestartBehindOwnBasket, -Game_GetOffenseDirection());
    }
    Game_SetRestartFlags();
    Game_SetPhase(PHASE_DEAD_BALL);
    // From here on Drill34_Update stops asking for the end of play on every call and waits for the
    // ball to be carried past the line.
    g_pressSetUp = 1;
    return 0;
}

// The drill is the press break: once the ball is carried past the press, or before the first
// restart is set up, play stops at once.
void Drill34_Update(float)
{
    // A ball without a holder doesn't end the drill, so a long pass counts only once someone has
    // it. A holder at z 460 ends play, one at 450 does not.
    BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    if (g_pressSetUp == 0 || (holder != nullptr && Actor_GetPosZ(holder) > kPressBrokenZ)) Game_RequestEndDelay(1, 0.0f);
}

void DrawSeconds(TEXT_BOX* box, float y, float seconds)
{
    // The format list takes the address of a double, so the float is widened into a local that
    // lives until the print is done. A count of 12.34 shows as 12.3.
    double value = seconds;
    FORMAT_ARGLIST<1> args = {{0, 1}, {{&value, nullptr}}};
    char16_t text[32];
    Fmt_Print(text, 32, u"%.1f", args);
    TextBox_SetPosition(box, 640.0f, y, 20.0f);
    TextBox_DrawString(box, text);
}

// The inbound count and the back-court count, right-aligned at the screen's right edge.
void Drill34_Draw(int32_t pass)
{
    if (pass != kTextPass) return;
    const GAME_STATE* g = Game_GetState();
    if (g == nullptr) return;
    TEXT_BOX box = DrillText(TEXTBOX_ALIGN_RIGHT);
    DrawSeconds(&box, 248.0f, g->readyCount.time);
    DrawSeconds(&box, 348.0f, g->backcourtCount.time);
}

// ---- Drill 26: free throws ----
// The shooter at the line, everybody held, his partner under the basket to return the ball.
void PlaceAtTheLine(COURT_ACTOR* shooter)
{
    // Shared by drills 26 and 36. The shooter's behaviours are cleared before he is placed, so
    // none of them goes on steering him away from the line.
    Game_HoldAllActors(kHoldInput);
    Bhv_ClearAll(shooter);
    const VECTOR4 spot = FreeThrow_ShooterSpot(shooter, 1);
    Motion_PlaceActor(shooter, 1, spot.x, spot.z);
}

int32_t Drill26_Setup()
{
    COURT_ACTOR* shooter = Attacker(1);
    if (shooter == nullptr) return 0;
    Game_CallStreetFoul(shooter, 3);
    PlaceAtTheLine(shooter);
    // The partner is player 1 of the defending side, not a teammate of the shooter.
    if (TEAM_AI_RECORD* d = Defence())
        if (COURT_ACTOR* partner = TeamAI_FindPlayerById(d, 1)) Bhv_StartBallRetriever(partner);
    return 0;
}

// ---- Drill 36: the online warm-up, one player of one side on the court ----
TEAM_AI_RECORD* WarmUpTeam()
{
    const int32_t* sc = Drill_GetState()->scratch;
    return reinterpret_cast<TEAM_AI_RECORD*>(static_cast<intptr_t>(sc[WARMUP_TEAM]));
}
int32_t WarmUpIndex() { return Drill_GetState()->scratch[WARMUP_PLAYER]; }
COURT_ACTOR* WarmUpPlayer()
{
    // The stored index runs from 0 to 4 and the player ids from 1 to 5, hence the added one. An
    // index outside that range gives null.
    TEAM_AI_RECORD* team = WarmUpTeam();
    const int32_t c = WarmUpIndex();
    return team != nullptr && c >= 0 && c < kWarmUpPlayers ? TeamAI_FindPlayerById(team, c + 1) : nullptr;
}

// Finds the first player whose flag 0x1 is clear. The index counts skipped players too: if the
// first two carry the flag, the third gives 2. With nobody found, *index keeps its old value.
COURT_ACTOR* FirstIncluded(TEAM_AI_RECORD* team, int32_t* index)
{
    int32_t i = 0;
    COURT_ACTOR* found = nullptr;
    Drill_EachPlayer(team, [&i, &found, index](COURT_ACTOR* p) {
        if (found == nullptr && (p->flags & 0x1u) == 0) {
            found = p;
            *index = i;
        }
        ++i;
    });
    return found;
}

void Drill36_ResetPlay(int32_t stage)
{
    if (stage != 0) return;
    // Any nonzero side counts as 1, the away team, so the value can index drillLeftOut below.
    const int32_t side = OnlineGame_GetSide() != 0 ? 1 : 0;
    TEAM_AI_RECORD* q = side != 0 ? TeamAI_GetAwayRecord() : TeamAI_GetHomeRecord();
    if (q == nullptr) return;
    // When the local side isn't the drill's first team, the drill changes sides and the
    // controllers follow. 3 - s swaps sides 1 and 2, and slots with another value are left alone.
    if (q != Drill_GetFirstTeam()) {
        Drill_SetSide(side);
        for (int32_t slot = 0; slot < kControllerSlots; ++slot) {
            const int32_t s = GameSettings_GetControllerSide(slot);
            if (s == 1 || s == 2) GameSettings_SetControllerSide(slot, 3 - s);
        }
    }
    int32_t b = -1;
    TEAM_AI_RECORD* t = q;
    COURT_ACTOR* shown = FirstIncluded(q, &b);
    // Nobody of the wanted team is on show, so the opponents are searched. t remembers where the
    // player was found, since the same index on the other team still calls for a change.
    if (shown == nullptr) {
        t = q->opponent;
        shown = FirstIncluded(t, &b);
        if (shown == nullptr) b = -1;
    }
    int32_t c = OnlineGame_GetStarIndex();
    if (c < 0 || c >= kWarmUpPlayers) {
        ZQ_WARNING("warm-up player index held to 0-4");
        // An index of -2 becomes 0 and one of 7 becomes 4, so c + 1 below is an id from 1 to 5.
        c = c < 0 ? 0 : kWarmUpPlayers - 1;
    }
    // Nobody is moved when the right player is already on show, so a repeated reset leaves him
    // where he stands.
    if (b != c || t != q) {
        const float d = Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f;
        if (shown != nullptr) {
            // Setting flag 0x1 takes the old player out of FirstIncluded's search. Clearing it on
            // the new one brings him in, so the next reset finds him.
            shown->flags |= 0x1u;
            Actor_NotePlaceWritten();
            Motion_PlaceActor(shown, 1, kHoldPoint, -d * kHoldPoint);
        }
        if (COURT_ACTOR* warm = TeamAI_FindPlayerById(q, c + 1)) {
            warm->flags &= ~0x1u;
            Actor_NotePlaceWritten();
            Motion_PlaceActor(warm, 1, 0.0f, d * kFreeThrowLineZ);
        }
    }
    GAME_SETTINGS_WORDS* w = GameSettings_GetWords();
    // Four of five are left out on the warm-up side and all five on the other, which leaves a
    // single player.
    w->drillLeftOut[side] = kWarmUpPlayers - 1;
    w->drillLeftOut[1 - side] = kWarmUpPlayers;
    int32_t* sc = Drill_GetState()->scratch;
    sc[WARMUP_TEAM] = static_cast<int32_t>(reinterpret_cast<intptr_t>(q));
    sc[WARMUP_PLAYER] = c;
}

COURT_ACTOR* Drill36_BallGetter(TEAM_AI_RECORD*) { return WarmUpPlayer(); }

int32_t Drill36_Setup()
{
    COURT_ACTOR* player = WarmUpPlayer();
    // Only online mode 1 with a valid player sets up free throws. In the other case the free-throw
    // phase is switched off, so one left from before can't go on.
    if (OnlineGame_GetMode() == 1 && player != nullptr) {
        Game_CallStreetFoul(player, 1);
        ChallengeRun_GiveBall(player);
        PlaceAtTheLine(player);
    } else {
        FreeThrow_GetState()->phase = FREE_THROW_OFF;
    }
    // Drill36_Update asks for the end of play as long as something is pending, so each restart has
    // to clear it.
    OnlineGame_SetPending(0);
    return 0;
}

void Drill36_Update(float)
{
    if (WarmUpTeam() == nullptr || WarmUpIndex() == -1) return;
    COURT_ACTOR* player = WarmUpPlayer();
    CONTROL_RECORD* control = player != nullptr ? player->control : nullptr;
    const bool hold = OnlineGame_GetHold() != 0;
    if (control != nullptr) {
        // The hold is written only to a control word that is empty. Speed and state bits are
        // therefore zeroed once when the hold begins, and other flags are not overwritten.
        if (hold && control->flags == 0) {
            control->flags = kWarmUpHold;
            control->desiredSpeed = 0.0f;
            control->stateBits = 0;
        } else if (!hold) {
            // Only the warm-up's own bit is removed, so flags set by others survive the end of the
            // hold.
            control->flags &= ~kWarmUpHold;
        }
    }
    if (hold) Rumble_StopAll();
    if (OnlineGame_GetPending() != 0) Game_RequestEndDelay(1, 0.0f);
}

}  // namespace

// A weighted draw over the targets, the far one only for a shooter of three-point chance 29 and up.
int32_t Drill6_ChooseTarget(float threePointChance)
{
    // One pass is enough: target i replaces the choice with probability weight over sum so far.
    // Two candidates come out at 1/3 and 2/3. With a third drawn at 0.4 they become 0.2 and 0.4,
    // which matches the table.
    const int32_t candidates = threePointChance < kThreePointThreshold ? 2 : 3;
    float sum = 0.0f;
    int32_t choice = 1;
    for (int32_t i = 0; i < candidates; ++i) {
        sum += kTargetWeights[i];
        if (Rand_GlobalNextFloat() < kTargetWeights[i] / sum) choice = i;
    }
    return choice;
}

// Gives code outside this unit a way to the hook, which is local to the unnamed namespace.
int32_t Drill2_ShuffleTargets() { return Drill2_ShuffleTargetsHook(); }

int32_t Drill2_Start()
{
    Drill_SetSetup(Drill2_ShuffleTargetsHook);
    Drill_SetShotMade(Drill2_ShuffleAfterShot);
    Drill_SetShotMissed(Drill2_ShuffleAfterShot);
    return 0;
}

// Defines DrillN_Start for a drill whose only hook is DrillN_Setup. The Setup must be declared
// above, and a drill with more hooks needs a start function of its own.
#define DRILL_SETUP_ONLY(n)           \
    int32_t Drill##n##_Start()        \
    {                                 \
        Drill_SetSetup(Drill##n##_Setup); \
        return 0;                     \
    }
DRILL_SETUP_ONLY(6)
DRILL_SETUP_ONLY(9)
DRILL_SETUP_ONLY(11)
DRILL_SETUP_ONLY(12)
DRILL_SETUP_ONLY(14)
DRILL_SETUP_ONLY(15)
DRILL_SETUP_ONLY(18)
DRILL_SETUP_ONLY(20)
DRILL_SETUP_ONLY(22)
DRILL_SETUP_ONLY(23)
#undef DRILL_SETUP_ONLY

int32_t Drill33_Start()
{
    Drill_SetSetup(Drill33_Setup);
    Drill_SetDraw(Drill33_Draw);
    return 0;
}

int32_t Drill34_Start()
{
    // Cleared at each start, because the value left from an earlier run would make Drill34_Update
    // take the restart as already set up.
    g_pressSetUp = 0;
    Drill_SetSetup(Drill34_Setup);
    Drill_SetUpdate(Drill34_Update);
    Drill_SetDraw(Drill34_Draw);
    return 0;
}

int32_t Drill26_Start()
{
    Drill_SetSetup(Drill26_Setup);
    return 0;
}

int32_t Drill36_Start()
{
    // ResetPlay chooses the team and player that the other three hooks read from scratch, so it
    // has to run before they can find anybody.
    Drill_SetResetPlay(Drill36_ResetPlay);
    Drill_SetBallGetter(Drill36_BallGetter);
    Drill_SetSetup(Drill36_Setup);
    Drill_SetUpdate(Drill36_Update);
    return 0;
}

// Drill 17 plays man-to-man from the first restart, as drill 12 does.
int32_t Drill17_Start()
{
    Drill_SetSetup(Drill12_Setup);
    return 0;
}
