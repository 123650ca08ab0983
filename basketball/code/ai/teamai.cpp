#include "basketball/code/ai/teamai.h"
#include "basketball/code/gameroles.h"

#include <cstring>
#include <utility>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/teamgame.h"
#include "common/code/arena/stadium.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamedata.h"
#include "common/code/shell/timedcall.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/usercontrol.h"

namespace {

enum : int32_t {
    BENCH_SPOTS_MAX = 14,
    SWAP_QUEUE = 1,
    SWAP_DEFENCE_SET = 23,
    PLAYER_SIDE_BITS = 0x18,  // of the copy's flag byte: any set means away
    DOUBLE_FIGURES = 10,
};

struct TEAM_AI_STATE {
    TEAM_AI_RECORD records[2];
    TEAM_CONTROL_RECORD controls[2];
    PROP_TRANSFORM props[PROP_TRANSFORMS_MAX];
    PROP_TRANSFORM_NODE propNodes[PROP_TRANSFORMS_MAX];
    PROP_TRANSFORM_NODE* propHead;
};

TEAM_AI_STATE g_teams;

COURT_ACTOR* LinkB(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }
COURT_ACTOR* LinkA(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkA); }

void SetBenchCentre(TEAM_AI_RECORD* side, int32_t (*count)(), const VECTOR4* (*spot)(int32_t))
{
    side->benchCentre = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t n = count();
    if (n > BENCH_SPOTS_MAX) n = BENCH_SPOTS_MAX;
    if (n <= 0) return;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int32_t used = 0;
    for (int32_t i = 0; i < n; ++i) {
        const VECTOR4* s = spot(i);
        if (s == nullptr) continue;
        x += s->x;
        y += s->y;
        z += s->z;
        ++used;
    }
    if (used == 0) return;
    side->benchCentre.x = x / static_cast<float>(used);
    side->benchCentre.y = y / static_cast<float>(used);
    side->benchCentre.z = z / static_cast<float>(used);
}

void InitSide(int32_t index)
{
    TEAM_AI_RECORD* side = &g_teams.records[index];
    TEAM_GAME_STATE* gameState = side->gameState;
    GAME_STAT_RECORD* counters = side->counters;
    void* defenceSet = side->defenceSet;
    std::memset(side, 0, sizeof(*side));
    // Filled by the game state, the side counters and the defence code during the same init.
    side->gameState = gameState;
    side->counters = counters;
    side->defenceSet = defenceSet;
    side->opponent = &g_teams.records[1 - index];
    side->control = &g_teams.controls[index];
    TeamControl_Init(side->control);
    side->sideIndex = index;
    side->urgency = 1;
    if (index == 0) {
        SetBenchCentre(side, Stadium_GetHomeBenchSeatCount, Stadium_GetHomeBenchSeat);
    } else {
        SetBenchCentre(side, Stadium_GetAwayBenchSeatCount, Stadium_GetAwayBenchSeat);
    }
}

// Takes count actors from the pool list at *next onwards into one side list.
COURT_ACTOR* TakeActors(TEAM_AI_RECORD* side, COURT_ACTOR** next, int32_t count, int32_t onCourt)
{
    COURT_ACTOR* head = nullptr;
    COURT_ACTOR* last = nullptr;
    for (int32_t i = 0; i < count && *next != nullptr; ++i) {
        COURT_ACTOR* a = *next;
        *next = LinkA(a);
        a->team = side;
        a->index = i;
        a->listLinkB = 0;
        if (onCourt) Actor_GetPlayerTail(a)->teamNumber = i + 1;
        if (last == nullptr) {
            head = a;
        } else {
            last->listLinkB = reinterpret_cast<intptr_t>(a);
        }
        last = a;
    }
    return head;
}

void BindPlayers(TEAM_AI_RECORD* side)
{
    PLAYER_RECORD* player = side->firstPlayer();
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = LinkB(a)) {
        Actor_AssignPlayer(a, player);
        if (player != nullptr) player = side->nextPlayer(player);
    }
    for (COURT_ACTOR* a = side->bench; a != nullptr; a = LinkB(a)) {
        Actor_AssignBenchPlayer(a, player);
        if (player != nullptr) player = side->nextPlayer(player);
    }
}

COURT_ACTOR* FindIn(COURT_ACTOR* head, const PLAYER_RECORD* player)
{
    if (player == nullptr) return nullptr;
    for (COURT_ACTOR* a = head; a != nullptr; a = LinkB(a)) {
        if (Actor_GetRosterPlayer(a) == player) return a;
    }
    return nullptr;
}

int32_t Slot(int32_t period) { return Stat_ClampPeriod(period); }

int32_t CountSideWith(int32_t side, int32_t period, int32_t above)
{
    PLAYER_RECORD* (*first)() = side == 0 ? Game_GetHomeFirstPlayer : Game_GetAwayFirstPlayer;
    PLAYER_RECORD* (*next)(PLAYER_RECORD*) = side == 0 ? Game_GetHomeNextPlayer : Game_GetAwayNextPlayer;
    int32_t n = 0;
    // The team lists never hold more than a side's records; the bound keeps a looping list finite.
    int32_t guard = 0;
    for (PLAYER_RECORD* p = first(); p != nullptr && guard < static_cast<int32_t>(TEAM_PLAYER_SLOTS); p = next(p), ++guard) {
        if (Player_CountDoubleFigures(p, period) > above) ++n;
    }
    return n;
}

COURT_ACTOR* g_swapA;
COURT_ACTOR* g_swapB;

COURT_ACTOR* Exchanged(COURT_ACTOR* x)
{
    if (x == g_swapA) return g_swapB;
    if (x == g_swapB) return g_swapA;
    return x;
}

void ExchangeSlot(COURT_ACTOR* (*get)(), void (*set)(COURT_ACTOR*))
{
    COURT_ACTOR* now = get();
    COURT_ACTOR* then = Exchanged(now);
    if (then != now) set(then);
}

// The queue carries a 32-bit value: the actor's address on this 32-bit build.
void SwapCallback(int32_t value) { TeamAI_SwapWithHomeLead(reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(value))); }

}  // namespace

// ---- Set-up ----

void TeamAI_SetUpRecords(int32_t homeOnCourt, int32_t homeBench, int32_t awayOnCourt, int32_t awayBench)
{
    InitSide(0);
    InitSide(1);
    TEAM_AI_RECORD* home = &g_teams.records[0];
    TEAM_AI_RECORD* away = &g_teams.records[1];
    home->firstPlayer = Game_GetHomeFirstPlayer;
    home->nextPlayer = Game_GetHomeNextPlayer;
    away->firstPlayer = Game_GetAwayFirstPlayer;
    away->nextPlayer = Game_GetAwayNextPlayer;

    COURT_ACTOR* players = Actor_GetOnCourtPlayers();
    COURT_ACTOR* bench = Actor_GetBenchList();
    home->onCourt = TakeActors(home, &players, homeOnCourt, 1);
    home->bench = TakeActors(home, &bench, homeBench, 0);
    away->onCourt = TakeActors(away, &players, awayOnCourt, 1);
    away->bench = TakeActors(away, &bench, awayBench, 0);

    BindPlayers(home);
    BindPlayers(away);
}

void TeamAI_ShutdownRecords() {}

TEAM_AI_RECORD* TeamAI_GetHomeRecord() { return &g_teams.records[0]; }
TEAM_AI_RECORD* TeamAI_GetAwayRecord() { return &g_teams.records[1]; }
TEAM_CONTROL_RECORD* TeamAI_GetControlRecord(int32_t side) { return &g_teams.controls[side == 0 ? 0 : 1]; }

namespace {
// A person plays a side while a controller is assigned to it (side 1 home, 2 away).
bool SideHasController(int32_t sideIndex)
{
    for (int32_t slot = 0; slot < TEAM_CONTROL_SLOTS; ++slot)
        if (GameSettings_GetControllerSide(slot) == sideIndex + 1) return true;
    return false;
}

void SetHuman(TEAM_CONTROL_RECORD* control, int32_t sideIndex)
{
    if (SideHasController(sideIndex))
        control->flags |= TEAM_CONTROL_HUMAN;
    else
        control->flags &= ~TEAM_CONTROL_HUMAN;
}
}  // namespace

void TeamControl_Init(TEAM_CONTROL_RECORD* control)
{
    if (control == nullptr) return;
    std::memset(control, 0, sizeof(*control));
    SetHuman(control, control == &g_teams.controls[1] ? 1 : 0);
}

void TeamControl_UpdateHumanSides()
{
    for (int32_t side = 0; side < 2; ++side) SetHuman(&g_teams.controls[side], side);
}

// ---- Lookups ----

COURT_ACTOR* TeamAI_FindPlayerById(TEAM_AI_RECORD* team, int32_t id)
{
    if (team == nullptr) return nullptr;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = LinkB(a)) {
        if (Actor_GetTeamNumber(a) == id) return a;
    }
    return nullptr;
}

COURT_ACTOR* TeamAI_FindOnCourtActorOf(TEAM_AI_RECORD* team, const PLAYER_RECORD* player)
{
    return team != nullptr ? FindIn(team->onCourt, player) : nullptr;
}

COURT_ACTOR* TeamAI_FindBenchActorOf(TEAM_AI_RECORD* team, const PLAYER_RECORD* player)
{
    return team != nullptr ? FindIn(team->bench, player) : nullptr;
}

PLAYER_RECORD* TeamAI_GetHomeRosterPlayerById(int32_t id)
{
    return Actor_GetRosterPlayer(TeamAI_FindPlayerById(&g_teams.records[0], id));
}

PLAYER_RECORD* TeamAI_GetAwayRosterPlayerById(int32_t id)
{
    return Actor_GetRosterPlayer(TeamAI_FindPlayerById(&g_teams.records[1], id));
}

TEAM_RECORD* TeamAI_GetGameTeam(const TEAM_AI_RECORD* team)
{
    return team == &g_teams.records[0] ? Game_GetHomeTeam() : Game_GetAwayTeam();
}

TEAM_AI_RECORD* TeamAI_GetRecord(int32_t side) { return &g_teams.records[side == 0 ? 0 : 1]; }

TEAM_AI_RECORD* TeamAI_GetRecordOfGameTeam(const TEAM_RECORD* gameTeam)
{
    return gameTeam == Game_GetHomeTeam() ? &g_teams.records[0] : &g_teams.records[1];
}

PLAYER_ACTOR_PAIR Player_FindActor(PLAYER_RECORD* player)
{
    PLAYER_ACTOR_PAIR out{nullptr, player};
    if (player == nullptr) return out;
    TEAM_AI_RECORD* side = (player->word32 & PLAYER_SIDE_BITS) != 0 ? &g_teams.records[1] : &g_teams.records[0];
    out.actor = FindIn(side->onCourt, player);
    if (out.actor == nullptr) out.actor = FindIn(side->bench, player);
    if (out.actor == nullptr && GameSettings_AllowsOtherSidePlayers()) {
        out.actor = FindIn(side->opponent->onCourt, player);
        if (out.actor == nullptr) out.actor = FindIn(side->opponent->bench, player);
    }
    return out;
}

int32_t TeamAI_IsCpuSide(const TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0;
    auto human = [](const TEAM_AI_RECORD* t) {
        return t != nullptr && t->control != nullptr && (t->control->flags & TEAM_CONTROL_HUMAN) != 0;
    };
    int32_t h = human(team);
    int32_t o = human(team->opponent);
    if (h != o) return !h;
    return team == &g_teams.records[1];
}

// ---- Statistics ----

int32_t Stat_ClampPeriod(int32_t period)
{
    if (period < 0) return 0;
    return period < STAT_PERIOD_SLOTS - 1 ? period : STAT_PERIOD_SLOTS - 1;
}

GAME_STAT_RECORD* Player_GetGameStats(const PLAYER_RECORD* player)
{
    if (player == nullptr || player->gameRecord == nullptr) return nullptr;
    return &static_cast<PLAYER_GAME_RECORD*>(player->gameRecord)->stats;
}

int32_t Stat_GetPeriodPoints(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->rows[Slot(period)][0] : 0;
}

int32_t Stat_GetPeriodOffensiveRebounds(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->rebounds[Slot(period)].offensive : 0;
}

int32_t Stat_GetPeriodDefensiveRebounds(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->rebounds[Slot(period)].defensive : 0;
}

int32_t Stat_GetPeriodSteals(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->defence[Slot(period)][STAT_DEFENCE_STEALS] : 0;
}

int32_t Stat_GetPeriodBlocks(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->defence[Slot(period)][STAT_DEFENCE_BLOCKS] : 0;
}

int32_t Stat_GetPeriodAssists(const GAME_STAT_RECORD* block, int32_t period)
{
    return block != nullptr ? block->defence[Slot(period)][STAT_DEFENCE_ASSISTS] : 0;
}

int32_t Player_GetPeriodPoints(const PLAYER_RECORD* player, int32_t period)
{
    return Stat_GetPeriodPoints(Player_GetGameStats(player), period);
}

int32_t Player_GetPeriodRebounds(const PLAYER_RECORD* player, int32_t period)
{
    const GAME_STAT_RECORD* s = Player_GetGameStats(player);
    return Stat_GetPeriodOffensiveRebounds(s, period) + Stat_GetPeriodDefensiveRebounds(s, period);
}

int32_t Player_GetPeriodSteals(const PLAYER_RECORD* player, int32_t period)
{
    return Stat_GetPeriodSteals(Player_GetGameStats(player), period);
}

int32_t Player_GetPeriodBlocks(const PLAYER_RECORD* player, int32_t period)
{
    return Stat_GetPeriodBlocks(Player_GetGameStats(player), period);
}

int32_t Player_GetPeriodAssists(const PLAYER_RECORD* player, int32_t period)
{
    return Stat_GetPeriodAssists(Player_GetGameStats(player), period);
}

int32_t Player_CountDoubleFigures(const PLAYER_RECORD* player, int32_t period)
{
    const GAME_STAT_RECORD* s = Player_GetGameStats(player);
    if (s == nullptr) return 0;
    int32_t n = 0;
    n += Stat_GetPeriodPoints(s, period) >= DOUBLE_FIGURES;
    n += Stat_GetPeriodOffensiveRebounds(s, period) + Stat_GetPeriodDefensiveRebounds(s, period) >= DOUBLE_FIGURES;
    n += Stat_GetPeriodAssists(s, period) >= DOUBLE_FIGURES;
    n += Stat_GetPeriodBlocks(s, period) >= DOUBLE_FIGURES;
    n += Stat_GetPeriodSteals(s, period) >= DOUBLE_FIGURES;
    return n;
}

int32_t Player_HasDoubleDouble(const PLAYER_RECORD* player, int32_t period)
{
    return Player_CountDoubleFigures(player, period) > 1;
}

int32_t Player_HasTripleDouble(const PLAYER_RECORD* player, int32_t period)
{
    return Player_CountDoubleFigures(player, period) > 2;
}

int32_t Player_HasQuadrupleDouble(const PLAYER_RECORD* player, int32_t period)
{
    return Player_CountDoubleFigures(player, period) > 3;
}

int32_t Team_CountDoubleDoubles(int32_t side, int32_t period) { return CountSideWith(side == 0 ? 0 : 1, period, 1); }
int32_t Team_CountTripleDoubles(int32_t side, int32_t period) { return CountSideWith(side == 0 ? 0 : 1, period, 2); }
int32_t Team_CountQuadrupleDoubles(int32_t side, int32_t period) { return CountSideWith(side == 0 ? 0 : 1, period, 3); }

int32_t TeamAI_GetTimeoutsLeft(int32_t side)
{
    const TEAM_GAME_STATE* state = TeamAI_GetRecord(side)->gameState;
    return state != nullptr ? state->fullTimeouts + state->twentyTimeouts : 0;
}

// ---- Identity exchange ----

void TeamAI_QueueSwapWithHomeLead(COURT_ACTOR* actor)
{
    TimedCall_Schedule(SWAP_QUEUE, SwapCallback, 0.0f, static_cast<int32_t>(reinterpret_cast<intptr_t>(actor)));
}

void TeamAI_SwapWithHomeLead(COURT_ACTOR* actor)
{
    TEAM_AI_RECORD* home = &g_teams.records[0];
    TEAM_AI_RECORD* away = &g_teams.records[1];
    COURT_ACTOR* a = home->onCourt;
    COURT_ACTOR* b = actor;
    // Only two distinct player actors have the player block to exchange.
    if (a == nullptr || b == nullptr || a == b || a->kind != ACTOR_KIND_PLAYER || b->kind != ACTOR_KIND_PLAYER) return;
    g_swapA = a;
    g_swapB = b;

    if (LiveStats_GetCurrentPlayer() == a) LiveStats_SetCurrentPlayer(b);

    // Links and sides first, so that after the block exchange each place keeps its own.
    std::swap(a->listLinkB, b->listLinkB);
    std::swap(a->nextActor, b->nextActor);
    Actor_NotePlaceWritten();
    std::swap(a->listLinkA, b->listLinkA);
    a->team = away;
    b->team = home;
    Actor_GetPlayerTail(a)->teamNumber = Actor_GetPlayerTail(b)->teamNumber;

    // The leading gameplay block: the common fields and the player tail.
    constexpr size_t kBlock = offsetof(PLAYER_ACTOR, kindData);
    uint8_t held[kBlock];
    std::memcpy(held, a, kBlock);
    std::memcpy(static_cast<void*>(a), b, kBlock);
    std::memcpy(static_cast<void*>(b), held, kBlock);
    Actor_LinkPlayer(a, Actor_GetRosterPlayer(a));
    Actor_LinkPlayer(b, Actor_GetRosterPlayer(b));
    for (BALL_RECORD* p = a->heldProps; p != nullptr; p = p->nextHeld) p->holder = a;
    for (BALL_RECORD* p = b->heldProps; p != nullptr; p = p->nextHeld) p->holder = b;

    ExchangeSlot(Game_GetUserPlayer, Game_SetUserPlayer);
    ExchangeSlot(Game_GetSecondPlayer, Game_SetSecondPlayer);
    ExchangeSlot(Game_GetMarkedDefender, Game_SetMarkedDefender);
    if (BALL_RECORD* ball = Ball_GetGameBall()) {
        ball->holder = Exchanged(ball->holder);
        ball->lastHolder = Exchanged(ball->lastHolder);
    }
    ExchangeSlot(Ctrl_GetCurrentPlayer, Ctrl_SetCurrentPlayer);
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    if (Exchanged(inbounder) != inbounder) Inbound_SetSlotPlayer(Exchanged(inbounder), 0);
    COURT_ACTOR* receiver = Ctrl_GetInboundPlayer(1);
    if (Exchanged(receiver) != receiver) Inbound_SetSlotPlayer(Exchanged(receiver), 1);
    // The game events' players: who is responsible for the ball and the touch in the air.
    EVT_HUB_STATE* hub = EVT_GetHubState();
    hub->responsible = Exchanged(hub->responsible);
    hub->airToucher = Exchanged(hub->airToucher);
    hub->airTouchReleaser = Exchanged(hub->airTouchReleaser);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    if (coach != nullptr && coach->control != nullptr) coach->control->target = Exchanged(coach->control->target);
    for (COURT_ACTOR* p = away->onCourt; p != nullptr; p = LinkB(p)) {
        if (p->control != nullptr) p->control->target = Exchanged(p->control->target);
    }

    Game_GetState()->offence = home;
    Game_GetState()->defence = away;
    Defense_AssignPositionMatchups(home);
    Defense_AssignPositionMatchups(away);
    Defense_RestoreMatchups(away);
    Defense_SetSet(away, SWAP_DEFENCE_SET, 0, 0);
    g_swapA = nullptr;
    g_swapB = nullptr;
}

// ---- Prop transforms ----

void Props_CreateTransforms(int32_t count)
{
    std::memset(g_teams.props, 0, sizeof(g_teams.props));
    std::memset(g_teams.propNodes, 0, sizeof(g_teams.propNodes));
    g_teams.propHead = nullptr;
    if (count > PROP_TRANSFORMS_MAX) count = PROP_TRANSFORMS_MAX;
    for (int32_t i = 0; i < count; ++i) {
        PROP_TRANSFORM* t = &g_teams.props[i];
        t->position = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        t->rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        t->scale = VECTOR4{1.0f, 1.0f, 1.0f, 1.0f};
        PROP_TRANSFORM_NODE* node = &g_teams.propNodes[i];
        node->inUse = 1;
        node->hidden = 1;
        node->record = t;
        node->previous = g_teams.propHead;
        g_teams.propHead = node;
    }
}

void Props_ClearTransforms()
{
    std::memset(g_teams.propNodes, 0, sizeof(g_teams.propNodes));
    g_teams.propHead = nullptr;
}

void Props_UpdateTransforms()
{
    for (PROP_TRANSFORM_NODE* node = g_teams.propHead; node != nullptr; node = node->previous) {
        if (node->hidden || node->record == nullptr) continue;
        MATRIX4 m;
        Math_QuatsToMatrices(&node->record->rotation, 1, &m);
        m.m[3][0] += node->record->position.x;
        m.m[3][1] += node->record->position.y;
        m.m[3][2] += node->record->position.z;
        GameMode_SetTrophyMatrix(&m);
    }
}

PROP_TRANSFORM_NODE* Props_GetTransformList() { return g_teams.propHead; }
