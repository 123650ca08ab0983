// The training drills of the practice and growth-training front ends: each start function fills
// a few hooks, most of them only a Setup that arranges the computer players at every restart.
#include <cmath>

#include "basketball/code/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/standins/behaviours.h"
#include "core/random.h"

namespace {

constexpr float kTargetWeights[3] = {0.2f, 0.4f, 0.4f};
constexpr float kThreePointThreshold = 29.0f;
constexpr float kLaneHalfWidth = 152.4f;
constexpr int32_t kDelayedDefenceSet = 22;
constexpr int32_t kManSet = 1;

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
COURT_ACTOR* Attacker(int32_t id) { return Offence() != nullptr ? TeamAI_FindPlayerById(Offence(), id) : nullptr; }
COURT_ACTOR* FirstDefender() { return Defence() != nullptr ? Defence()->onCourt : nullptr; }

template <typename FN> void EachPlayer(TEAM_AI_RECORD* team, FN fn)
{
    if (team == nullptr) return;
    int32_t guard = 0;
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard) fn(p);
}

void SetDefence(int32_t set)
{
    if (TEAM_AI_RECORD* d = Defence()) Defense_SetSet(d, set, 0, 0);
}

void AddCancel(COURT_ACTOR* p, uint32_t bits)
{
    if (p != nullptr && p->control != nullptr) p->control->cancelMask |= bits;
}
void HoldStill(COURT_ACTOR* p)
{
    if (p != nullptr) p->flags |= 0x2u;
}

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
    for (int32_t i = 0; i < 4; ++i) Rand_GlobalNext64();
    Drill_MoveTargetKeepRadius(0);
    Drill_MoveTargetKeepRadius(1);
    Drill_MoveTargetKeepRadius(2);
    Drill_ClearFlags(DRILL_RULE_TARGETS);
    Drill_SetFlags(1);
    Drill_SetFlags(2);
    Drill_SetFlags(4);
    return 0;
}
void Drill2_ShuffleAfterShot(COURT_ACTOR*, BALL_RECORD*) { Drill2_ShuffleTargetsHook(); }

// ---- Drill 6: weighted target against a delayed defence ----
void Drill6_ReleaseDefence(int32_t) { SetDefence(kManSet); }

int32_t Drill6_Setup()
{
    COURT_ACTOR* attacker = Game_GetOffensePlayers();
    float chance = 0.0f;
    if (PLAYER_GAME_RECORD* r = attacker != nullptr ? Actor_GetGamePlayer(attacker) : nullptr) chance = AI_GetShotThreeChance(r);
    const int32_t candidates = chance < kThreePointThreshold ? 2 : 3;
    float sum = 0.0f;
    int32_t choice = 1;
    for (int32_t i = 0; i < candidates; ++i) {
        sum += kTargetWeights[i];
        if (Rand_GlobalNextFloat() < kTargetWeights[i] / sum) choice = i;
    }
    Drill_ClearFlags(DRILL_RULE_TARGETS);
    Drill_SetFlags(1u << choice);
    Drill_MoveTargetKeepRadius(choice);
    SetDefence(kDelayedDefenceSet);

    VECTOR4 target{};
    Drill_GetTarget(&target, choice);
    const float d1 = Distance2D(attacker, target);
    const float d2 = Distance2D(Game_GetDefensePlayers(), target);
    // A defender standing on the target is released at once rather than never.
    Drill_SetTimeout(Drill6_ReleaseDefence, 0, d2 > 0.0f ? d1 / d2 : 0.0f);
    return 0;
}

int32_t Drill9_Setup()
{
    EachPlayer(Offence(), [](COURT_ACTOR* p) {
        DrillBhv_PushPassAndMove(p);
        AddCancel(p, 0x01u);
    });
    EachPlayer(Defence(), [](COURT_ACTOR* p) { DrillBhv_PushGapDefence(p); });
    return 0;
}

int32_t Drill11_Setup()
{
    EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushPassAndMove(p); });
    return 0;
}

int32_t Drill12_Setup()
{
    SetDefence(kManSet);
    return 0;
}

int32_t Drill14_Setup()
{
    Contact_SetKeepInBox(-kLaneHalfWidth, kLaneHalfWidth, -COURT_HALF_LENGTH, COURT_HALF_LENGTH);
    COURT_ACTOR* attackers = Offence() != nullptr ? Offence()->onCourt : nullptr;
    EachPlayer(Defence(), [attackers](COURT_ACTOR* p) { DrillBhv_PushLaneDefence(p, attackers); });
    return 0;
}

int32_t Drill15_Setup()
{
    EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushDelayedDrive(p); });
    return 0;
}

int32_t Drill18_Setup()
{
    if (COURT_ACTOR* a2 = Attacker(2)) DrillBhv_PushPostFinish(a2);
    SetDefence(kManSet);
    if (COURT_ACTOR* d = FirstDefender()) Defense_SetMatchup(d, Attacker(2));
    COURT_ACTOR* a1 = Attacker(1);
    HoldStill(a1);
    AddCancel(a1, 0x0cu);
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
    EachPlayer(Defence(), [](COURT_ACTOR* p) { DrillBhv_PushRebound(p); });
    EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushDelayedShot(p); });
    SetDefence(kManSet);
    if (COURT_ACTOR* d = FirstDefender()) Defense_SetMatchup(d, Attacker(2));
    COURT_ACTOR* a1 = Attacker(1);
    COURT_ACTOR* a2 = Attacker(2);
    HoldStill(a1);
    AddCancel(a1, 0x14u);
    AddCancel(a2, 0x02u);
    if (a1 != nullptr && a2 != nullptr && a2->control != nullptr && a2->control->controllerIndex < 0) Ctrl_SwapUserControl(a2, a1);
    return 0;
}

int32_t Drill23_Setup()
{
    EachPlayer(Offence(), [](COURT_ACTOR* p) { DrillBhv_PushShootOrRebound(p); });
    return 0;
}

}  // namespace

int32_t Drill2_ShuffleTargets() { return Drill2_ShuffleTargetsHook(); }

int32_t Drill2_Start()
{
    Drill_SetSetup(Drill2_ShuffleTargetsHook);
    Drill_SetShotMade(Drill2_ShuffleAfterShot);
    Drill_SetShotMissed(Drill2_ShuffleAfterShot);
    return 0;
}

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

// Drill 17 plays man-to-man from the first restart, as drill 12 does.
int32_t Drill17_Start()
{
    Drill_SetSetup(Drill12_Setup);
    return 0;
}
