/*
 * Keeps the court's people in fixed static pools, one pool per kind, and answers questions about
 * them. Each creation call wipes its pool, sets up the records it may build, threads them on the
 * list of their kind and on the one list of all actors, and returns the next free id for the
 * following call. Roster players are bound to player and bench actors afterwards, which also
 * brings in their models and scale. What an actor's owner and two link words hold depends on its
 * kind, so code must know the kind before reading them. Changes to the all-actors list or the
 * hidden and set-aside flags are followed by Actor_NotePlaceWritten.
 */
#include "basketball/code/ai/actorpool.h"

#include <cstring>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anim.h"
#include "basketball/code/mascot.h"
#include "basketball/code/refereemodel.h"
#include "basketball/code/coach.h"
#include "common/code/animation/anminstance.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playermodel.h"
#include "common/code/camera/cameramen.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

typedef MATRIX4 JOINTS[ACTOR_JOINT_COUNT];
typedef MATRIX4 MOP_JOINTS[MOP_BOY_JOINT_COUNT];

// The local joints are lent to the rigs, which read a whole human skeleton's.
template <typename RECORD, int32_t N, typename JOINT_ARRAY, typename LOCAL_ARRAY = ACTOR_LOCAL_JOINTS> struct POOL {
    // The four arrays run in parallel: record i uses joints[i], secondJoints[i] and, unless it is
    // a mop boy, instances[i]. The records point into these arrays, so a record must not be copied
    // to another slot without setting its pointers again.
    RECORD records[N];
    JOINT_ARRAY joints[N];
    LOCAL_ARRAY secondJoints[N];
    ANM_INSTANCE instances[N];
    // Records built, not storage: slots from count up to N hold zeroes, and the index getters
    // refuse them.
    int32_t count;
};

struct ACTOR_POOLS {
    POOL<PLAYER_ACTOR, ACTOR_POOL_PLAYERS, JOINTS> players;
    POOL<BENCH_ACTOR, ACTOR_POOL_BENCH, JOINTS> bench;
    POOL<COURT_ACTOR, ACTOR_POOL_REFEREES, JOINTS> referees;
    POOL<HEAD_COACH_ACTOR, ACTOR_POOL_HEAD_COACHES, JOINTS> headCoaches;
    POOL<SIDELINE_ACTOR_104, ACTOR_POOL_ASSISTANTS, JOINTS> assistants;
    POOL<SIDELINE_ACTOR_104, ACTOR_POOL_CHEERLEADERS, JOINTS> cheerleaders;
    POOL<SIDELINE_ACTOR_104, ACTOR_POOL_MASCOTS, JOINTS> mascots;
    POOL<SIDELINE_ACTOR_104, ACTOR_POOL_CAMERAMEN, JOINTS> cameramen;
    POOL<COURT_ACTOR, ACTOR_POOL_MOP_BOYS, MOP_JOINTS, MOP_JOINTS> mopBoys;

    // Threaded through nextActor and shared by all kinds, unlike the lists below, which use link A
    // or link B. Its head lies outside the pools, so clearing a pool does not reset it.
    COURT_ACTOR* allActors;
    COURT_ACTOR* onCourt;
    COURT_ACTOR* benchList;
    COURT_ACTOR* headCoachList;
    COURT_ACTOR* assistantList;
    COURT_ACTOR* refereeList;
    COURT_ACTOR* cheerleaderList;
    COURT_ACTOR* mascotList;
    COURT_ACTOR* cameramanList;
    COURT_ACTOR* mopBoyList;
    COURT_ACTOR* homeHeadCoach;
    COURT_ACTOR* awayHeadCoach;
};

// Static storage starts zeroed, so before any creation call the counts are 0 and the lists are
// empty.
ACTOR_POOLS g_pools;

constexpr float kCheerleaderScale = 0.88f;
constexpr float kMopBoyScale = 0.9f;

// Home teams whose mascot shows its alternative look.
constexpr uint16_t kMascotTeams[] = {9, 11, 16, 19, 22, 25, 27};
static_assert(sizeof(kMascotTeams) / sizeof(kMascotTeams[0]) == 7);

COURT_ACTOR* Base(PLAYER_ACTOR& r) { return &r.actor; }
COURT_ACTOR* Base(BENCH_ACTOR& r) { return &r.actor; }
COURT_ACTOR* Base(COURT_ACTOR& r) { return &r; }
template <int32_t W> COURT_ACTOR* Base(SIDELINE_ACTOR<W>& r) { return &r.actor; }

// Link A is the next pointer for players, bench, head coaches and assistants. For referees it is a
// number from 1, and for cheerleaders, mascots, cameramen and mop boys the record's index; those
// kinds chain through link B instead. Following the wrong one turns a small integer into a
// pointer.
COURT_ACTOR* LinkA(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkA); }
COURT_ACTOR* LinkB(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }
intptr_t Word(const void* p) { return reinterpret_cast<intptr_t>(p); }

// Holds a requested count to the storage: with room for 10, a request of -3 gives 0, 4 gives 4 and
// 12 gives 10.
int32_t HeldCount(int32_t count, int32_t storage)
{
    if (count < 0) return 0;
    return count < storage ? count : storage;
}

// Clears the pool and returns the count it may build.
template <typename P> int32_t ClearPool(P& pool, int32_t count, int32_t storage)
{
    // Zeroing is relied on later: list tails end because their link was never written, and mop
    // boys have a null instance. Records of this pool still on the all-actors list lose their
    // nextActor here, which cuts that list short, so empty it before building pools again.
    std::memset(&pool, 0, sizeof(pool));
    Actor_NotePlaceWritten();
    pool.count = HeldCount(count, storage);
    return pool.count;
}

// The common set-up of record i: joint arrays, ball mask, id, kind, all-actor link.
template <typename P> COURT_ACTOR* SetUpCommon(P& pool, int32_t i, int32_t kind, int32_t id)
{
    // The mop boys' skeleton samples all of its joints.
    if (kind != ACTOR_KIND_MOP_BOY) Actor_RestUnsampledJoints(pool.secondJoints[i]);
    // A mop boy gets no animation instance, and its local joint array is sized to its own
    // skeleton, which is why the resting step above is skipped for it.
    return Actor_SetUpRecord(Base(pool.records[i]), pool.joints[i], pool.secondJoints[i],
                             kind != ACTOR_KIND_MOP_BOY ? &pool.instances[i] : nullptr, kind, id);
}

// Appends a to the list through link A (creation order), last being the list's tail so far.
void AppendLinkA(COURT_ACTOR*& head, COURT_ACTOR*& last, COURT_ACTOR* a)
{
    // Does not write a's own link, so the list ends properly only because the record was just
    // zeroed by ClearPool.
    if (last == nullptr) {
        head = a;
    } else {
        last->listLinkA = Word(a);
    }
    last = a;
}

// Link A holds the record's index; pushes a on the front of the list through link B.
void PushIndexedLinkB(COURT_ACTOR*& head, COURT_ACTOR* a, int32_t index)
{
    // The old head must be saved in link B before head moves. Pushing records 0, 1 and 2 leaves
    // the list in the order 2, 1, 0.
    a->listLinkA = index;
    a->listLinkB = Word(head);
    head = a;
}

// Shared by creation and Actor_ResetHeadEvent, so both leave the same idle state. The position has
// w 1 as a point and the direction w 0 as a vector.
void InitHeadEvent(ACTOR_PLAYER_TAIL* t)
{
    t->headEventTimer = 4.0f;
    t->windowTimerA = 0.0f;
    t->windowTimerB = 0.0f;
    t->headEventPosition = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    t->headEventDirection = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    t->headEventKind = 0;
}

PLAYER_GAME_RECORD* GameRecordOf(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<PLAYER_GAME_RECORD*>(player->gameRecord) : nullptr;
}

// Without a player the current scale stays, so an actor already at 0 remains at 0.
float HeightScale(PLAYER_RECORD* player, float current)
{
    return player != nullptr ? PlayerModel_GetHeightScale(player) : current;
}

// The caller passes the link function that suits the list's kind; see LinkA and LinkB.
void ZeroList(COURT_ACTOR* head, COURT_ACTOR* (*next)(const COURT_ACTOR*))
{
    for (COURT_ACTOR* a = head; a != nullptr; a = next(a)) Actor_ZeroScale(a);
}

// The player's models into an actor's block, to be taken up on its next reset.
void LoadModels(ACTOR_MODEL_BLOCK* m, const PLAYER_GAME_RECORD* record)
{
    // With no game record all handles become null, so the previous player's models do not linger,
    // and the reset is still requested.
    for (int32_t i = 0; i < PLAYER_MODEL_HANDLES; ++i) {
        m->handles[i] = record != nullptr ? record->models[i] : nullptr;
    }
    m->resetFlag = 1;
}

int32_t IsStreetGameType()
{
    int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8;
}

}  // namespace

// ---- Pools ----

int32_t Actor_CreatePlayers(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.players, count, ACTOR_POOL_PLAYERS);
    // The clear covers only the pool, so the list head is emptied separately. Building three
    // players from id 5 gives ids 5, 6 and 7, returns 8, and leaves the last one built at the
    // front. No scale is set, so it stays 0 until a player is assigned.
    g_pools.onCourt = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.players, i, ACTOR_KIND_PLAYER, firstId + i);
        a->listLinkA = Word(g_pools.onCourt);
        g_pools.onCourt = a;
        ACTOR_PLAYER_TAIL* t = &g_pools.players.records[i].player;
        t->slot = i;
        t->possessedBall = nullptr;
        InitHeadEvent(t);
        t->lastWord = 0;
    }
    return firstId + n;
}

int32_t Actor_CreateBench(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.bench, count, ACTOR_POOL_BENCH);
    g_pools.benchList = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.bench, i, ACTOR_KIND_BENCH, firstId + i);
        a->listLinkA = Word(g_pools.benchList);
        g_pools.benchList = a;
        ACTOR_BENCH_TAIL* t = &g_pools.bench.records[i].bench;
        t->flags &= ~BENCH_FLAG_0;
        t->headEventTimer = 4.0f;
        t->headEventPosition = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    }
    return firstId + n;
}

int32_t Actor_CreateHeadCoaches(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.headCoaches, count, ACTOR_POOL_HEAD_COACHES);
    g_pools.headCoachList = nullptr;
    g_pools.homeHeadCoach = nullptr;
    g_pools.awayHeadCoach = nullptr;
    COURT_ACTOR* last = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.headCoaches, i, ACTOR_KIND_HEAD_COACH, firstId + i);
        AppendLinkA(g_pools.headCoachList, last, a);
        a->listLinkB = i;
        // The scale lookup below reads owner as the coach's index, so this must come first. Link B
        // repeats the index, as link A is taken by the list.
        a->owner = i;
        a->team = TeamAI_GetRecord(i);
        Actor_ApplyHeadCoachScale(a);
    }
    // The home and away pointers are set only as a pair: with a single coach built both stay null.
    if (n >= 2) {
        g_pools.homeHeadCoach = Base(g_pools.headCoaches.records[0]);
        g_pools.awayHeadCoach = Base(g_pools.headCoaches.records[1]);
    }
    return firstId + n;
}

int32_t Actor_CreateAssistantCoaches(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.assistants, count, ACTOR_POOL_ASSISTANTS);
    g_pools.assistantList = nullptr;
    // The first half goes to side 0 and the rest to side 1, with index counting from 0 within each
    // side. With n = 5, half is 2: records 0 and 1 are side 0, and records 2, 3 and 4 are side 1
    // with index 0, 1 and 2. With n = 1 the only assistant lands on side 1.
    int32_t half = n / 2;
    COURT_ACTOR* last = nullptr;
    COURT_ACTOR* lastOfSide[2] = {nullptr, nullptr};
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.assistants, i, ACTOR_KIND_ASSISTANT_COACH, firstId + i);
        AppendLinkA(g_pools.assistantList, last, a);
        int32_t side = i < half ? 0 : 1;
        a->team = TeamAI_GetRecord(side);
        a->owner = side;
        a->index = side == 0 ? i : i - half;
        // Link A runs through all assistants, while link B joins only those of the same side; the
        // two chains are independent.
        if (lastOfSide[side] != nullptr) lastOfSide[side]->listLinkB = Word(a);
        lastOfSide[side] = a;
        Actor_ApplyAssistantScale(a);
    }
    return firstId + n;
}

int32_t Actor_CreateReferees(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.referees, count, ACTOR_POOL_REFEREES);
    g_pools.refereeList = nullptr;
    int32_t street = IsStreetGameType();
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.referees, i, ACTOR_KIND_REFEREE, firstId + i);
        // Referees are numbered from 1, not 0. The number must be in place before
        // Actor_ApplyRefereeScale, which looks the scale up by it, and Actor_GetLeadReferee
        // searches for number 1.
        a->listLinkA = i + 1;
        a->listLinkB = Word(g_pools.refereeList);
        g_pools.refereeList = a;
        a->team = nullptr;
        Actor_ApplyRefereeScale(a);
        if (street) Actor_Hide(a);
    }
    return firstId + n;
}

int32_t Actor_CreateCheerleaders(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.cheerleaders, count, ACTOR_POOL_CHEERLEADERS);
    g_pools.cheerleaderList = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.cheerleaders, i, ACTOR_KIND_CHEERLEADER, firstId + i);
        PushIndexedLinkB(g_pools.cheerleaderList, a, i);
        a->owner = 0;
        Actor_ApplyCheerleaderScale(a);
    }
    return firstId + n;
}

int32_t Actor_CreateMascots(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.mascots, count, ACTOR_POOL_MASCOTS);
    g_pools.mascotList = nullptr;
    // ClearPool has already stored the requested count, so it is taken back to 0 here. The id is
    // returned unchanged, so the next pool uses the ids the mascots would have had.
    if (!Mascot_IsPresent()) {
        g_pools.mascots.count = 0;
        return firstId;
    }
    const TEAM_RECORD* home = Game_GetHomeTeam();
    // For a mascot owner is a flag for the alternative look, not a pointer. Home team 16 is in the
    // table and gives 1; team 10 is not and gives 0, as does having no home team.
    intptr_t owner = 0;
    if (home != nullptr) {
        for (uint16_t id : kMascotTeams) {
            if (home->teamId == id) owner = 1;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.mascots, i, ACTOR_KIND_MASCOT, firstId + i);
        PushIndexedLinkB(g_pools.mascotList, a, i);
        a->owner = owner;
        Actor_ApplyMascotScale(a);
    }
    return firstId + n;
}

int32_t Actor_CreateCameramen(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.cameramen, count, ACTOR_POOL_CAMERAMEN);
    g_pools.cameramanList = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.cameramen, i, ACTOR_KIND_CAMERAMAN, firstId + i);
        PushIndexedLinkB(g_pools.cameramanList, a, i);
        a->owner = Cameraman_GetKind(i) == 1 ? 1 : 0;
        Actor_ApplyCameramanScale(a);
    }
    return firstId + n;
}

int32_t Actor_CreateMopBoys(int32_t count, int32_t firstId)
{
    int32_t n = ClearPool(g_pools.mopBoys, count, ACTOR_POOL_MOP_BOYS);
    g_pools.mopBoyList = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* a = SetUpCommon(g_pools.mopBoys, i, ACTOR_KIND_MOP_BOY, firstId + i);
        PushIndexedLinkB(g_pools.mopBoyList, a, i);
        Actor_ApplyMopBoyScale(a);
    }
    return firstId + n;
}

COURT_ACTOR* Actor_SetUpRecord(COURT_ACTOR* record, MATRIX4* joints, MATRIX4* secondJoints, ANM_INSTANCE* instance,
                               int32_t kind, int32_t id)
{
    // Fills one record and pushes it on the front of the all-actors list. The record must not be
    // on that list already: setting up the current head again would make its nextActor point to
    // itself, and a walk would never end. The list links, owner and scale are left to the caller.
    record->jointMatrices = joints;
    record->secondJoints = secondJoints;
    record->ballMask = ACTOR_BALL_MASK_ALL;
    record->id = id;
    record->kind = kind;
    Actor_NotePlaceWritten();
    // No default clip is loaded yet, so the instance starts with the player values and no clip.
    if (instance != nullptr) {
        Anm_InitInstance(instance);
        record->instance = instance;
    }
    record->nextActor = g_pools.allActors;
    g_pools.allActors = record;
    Actor_NotePlaceWritten();
    return record;
}

COURT_ACTOR* Actor_GetPoolPlayer(int32_t index)
{
    // Checked against the count built rather than the pool's capacity, so an unused slot gives
    // null instead of a zeroed actor.
    if (index < 0 || index >= g_pools.players.count) return nullptr;
    return &g_pools.players.records[index].actor;
}

COURT_ACTOR* Actor_GetPoolBench(int32_t index)
{
    if (index < 0 || index >= g_pools.bench.count) return nullptr;
    return &g_pools.bench.records[index].actor;
}

int32_t Actor_GetPlayerPoolCount() { return g_pools.players.count; }
int32_t Actor_GetBenchPoolCount() { return g_pools.bench.count; }

int32_t Actor_GetPoolCount(int32_t kind)
{
    switch (kind) {
    case ACTOR_KIND_PLAYER: return g_pools.players.count;
    case ACTOR_KIND_BENCH: return g_pools.bench.count;
    case ACTOR_KIND_REFEREE: return g_pools.referees.count;
    case ACTOR_KIND_HEAD_COACH: return g_pools.headCoaches.count;
    case ACTOR_KIND_ASSISTANT_COACH: return g_pools.assistants.count;
    case ACTOR_KIND_CHEERLEADER: return g_pools.cheerleaders.count;
    case ACTOR_KIND_MASCOT: return g_pools.mascots.count;
    case ACTOR_KIND_CAMERAMAN: return g_pools.cameramen.count;
    case ACTOR_KIND_MOP_BOY: return g_pools.mopBoys.count;
    default: return 0;
    }
}

// ---- Tails ----

ACTOR_PLAYER_TAIL* Actor_GetPlayerTail(COURT_ACTOR* actor)
{
    // The cast relies on the COURT_ACTOR being the first member of PLAYER_ACTOR and on this kind
    // being given only to records of the player pool. The kind test keeps smaller records from
    // being read past their end; the bench version below works the same way.
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    return &reinterpret_cast<PLAYER_ACTOR*>(actor)->player;
}

ACTOR_BENCH_TAIL* Actor_GetBenchTail(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_BENCH) return nullptr;
    return &reinterpret_cast<BENCH_ACTOR*>(actor)->bench;
}

ACTOR_MODEL_BLOCK* Actor_GetModelBlock(COURT_ACTOR* actor)
{
    // Only players and bench actors carry a model block. Other kinds and a null actor give null,
    // which makes the model helpers below do nothing for them.
    if (ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor)) return &t->model;
    if (ACTOR_BENCH_TAIL* t = Actor_GetBenchTail(actor)) return &t->model;
    return nullptr;
}

void Actor_ResetHeadEvent(COURT_ACTOR* actor)
{
    if (ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor)) InitHeadEvent(t);
}

void Actor_ClearPlayerTail(COURT_ACTOR* actor)
{
    // This wipes the whole tail, slot and possessed ball included, and leaves the head event timer
    // at 0, whereas Actor_ResetHeadEvent starts it at 4.
    if (ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor)) std::memset(t, 0, sizeof(*t));
}

void Actor_ClearModelBlock(COURT_ACTOR* actor)
{
    // Drops the model handles too, along with a reset that LoadModels had asked for.
    if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(actor)) std::memset(m, 0, sizeof(*m));
}

void Actor_ClearModelClock(COURT_ACTOR* actor)
{
    if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(actor)) m->clock = 0.0f;
}

void Actor_AddModelClock(COURT_ACTOR* actor, float seconds)
{
    if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(actor)) m->clock += seconds;
}

void Actor_SetModelResetRequest(COURT_ACTOR* actor)
{
    if (ACTOR_MODEL_BLOCK* m = Actor_GetModelBlock(actor)) m->resetRequest = 1;
}

BALL_RECORD* Actor_GetPossessedBall(COURT_ACTOR* actor)
{
    ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor);
    return t != nullptr ? t->possessedBall : nullptr;
}

void Actor_SetPossessedBall(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    if (ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor)) t->possessedBall = ball;
}

int32_t Actor_GetTeamNumber(COURT_ACTOR* actor)
{
    ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor);
    return t != nullptr ? t->teamNumber : 0;
}

int32_t Actor_GetSlot(COURT_ACTOR* actor)
{
    ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor);
    // -1 marks an actor without a slot because 0 is a real slot, the first player's.
    return t != nullptr ? t->slot : -1;
}

// ---- Scale ----

void Actor_SetScale(COURT_ACTOR* actor, float scale)
{
    // Writes the base scale as well, so this is the value Actor_ResetScale returns to. The contact
    // radius is refreshed after the new scale is stored.
    actor->scale = scale;
    actor->baseScale = scale;
    Contact_UpdateRadius(actor);
}

void Actor_ResetScale(COURT_ACTOR* actor)
{
    actor->scale = actor->baseScale;
    Contact_UpdateRadius(actor);
}

void Actor_ApplyPlayerScale(COURT_ACTOR* actor)
{
    Actor_SetScale(actor, HeightScale(Actor_GetRosterPlayer(actor), actor->scale));
}

void Actor_ApplyRefereeScale(COURT_ACTOR* actor)
{
    // Link A is the referee's number from 1 here, not a pointer.
    Actor_SetScale(actor, Referee_GetScale(static_cast<int32_t>(actor->listLinkA)));
}

void Actor_ApplyHeadCoachScale(COURT_ACTOR* actor)
{
    Actor_SetScale(actor, Coach_GetScale(static_cast<int32_t>(actor->owner)));
}

void Actor_ApplyAssistantScale(COURT_ACTOR* actor) { Actor_SetScale(actor, 1.0f); }
void Actor_ApplyCheerleaderScale(COURT_ACTOR* actor) { Actor_SetScale(actor, kCheerleaderScale); }
void Actor_ApplyMascotScale(COURT_ACTOR* actor) { Actor_SetScale(actor, 1.0f); }
void Actor_ApplyCameramanScale(COURT_ACTOR* actor) { Actor_SetScale(actor, 1.0f); }
void Actor_ApplyMopBoyScale(COURT_ACTOR* actor) { Actor_SetScale(actor, kMopBoyScale); }
// Goes through Actor_SetScale, so the base scale becomes 0 too and Actor_ResetScale cannot bring
// the actor back; one of the Apply calls or a new assignment has to give it a size again.
void Actor_ZeroScale(COURT_ACTOR* actor) { Actor_SetScale(actor, 0.0f); }

void Actor_ZeroPlayerScales() { ZeroList(g_pools.onCourt, LinkA); }
void Actor_ZeroBenchScales() { ZeroList(g_pools.benchList, LinkA); }
void Actor_ZeroHeadCoachScales() { ZeroList(g_pools.headCoachList, LinkA); }
void Actor_ZeroAssistantScales() { ZeroList(g_pools.assistantList, LinkA); }
void Actor_ZeroCheerleaderScales() { ZeroList(g_pools.cheerleaderList, LinkB); }
void Actor_ZeroMascotScales() { ZeroList(g_pools.mascotList, LinkB); }
void Actor_ZeroCameramanScales() { ZeroList(g_pools.cameramanList, LinkB); }
void Actor_ZeroMopBoyScales() { ZeroList(g_pools.mopBoyList, LinkB); }

// Written out instead of using ZeroList because, in the game types where creation hid the
// referees, the hidden flag is lifted as well, once the scale is 0.
void Actor_ZeroRefereeScales()
{
    int32_t street = IsStreetGameType();
    for (COURT_ACTOR* a = g_pools.refereeList; a != nullptr; a = LinkB(a)) {
        Actor_ZeroScale(a);
        if (street) Actor_Show(a);
    }
}

// ---- Player assignment ----

void Actor_LinkPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player)
{
    // Links both ways: the actor's owner points to the player and the player's game record points
    // back. The player who was here before keeps his back pointer until he is linked to another
    // actor, so moves must relink both sides. A null player just empties owner.
    actor->owner = Word(player);
    if (PLAYER_GAME_RECORD* record = GameRecordOf(player)) record->actor = actor;
}

// Binds the player, queues his models, sizes the actor to his height and marks him on court.
// Calling it again with the same player refreshes all of this. A null player leaves the scale as
// it was and clears the handles.
void Actor_AssignPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player)
{
    Actor_LinkPlayer(actor, player);
    ACTOR_PLAYER_TAIL* t = Actor_GetPlayerTail(actor);
    PLAYER_GAME_RECORD* record = GameRecordOf(player);
    if (t != nullptr) LoadModels(&t->model, record);
    Actor_SetScale(actor, HeightScale(player, actor->scale));
    if (record != nullptr) record->flags |= GAME_PLAYER_ON_COURT;
}

void Actor_AssignBenchPlayer(COURT_ACTOR* actor, PLAYER_RECORD* player)
{
    Actor_LinkPlayer(actor, player);
    ACTOR_BENCH_TAIL* t = Actor_GetBenchTail(actor);
    PLAYER_GAME_RECORD* record = GameRecordOf(player);
    if (t != nullptr) LoadModels(&t->model, record);
    Actor_SetScale(actor, HeightScale(player, actor->scale));
    // The same record flag that Actor_AssignPlayer sets: it follows the kind of assignment made
    // last.
    if (record != nullptr) record->flags &= ~static_cast<uint32_t>(GAME_PLAYER_ON_COURT);
    // Stays pending until Bench_UpdateModelFlags next runs and turns it into done.
    if (t != nullptr) t->flags |= BENCH_MODEL_PENDING;
}

void Bench_UpdateModelFlags()
{
    for (COURT_ACTOR* a = g_pools.benchList; a != nullptr; a = LinkA(a)) {
        ACTOR_BENCH_TAIL* t = Actor_GetBenchTail(a);
        if (t != nullptr && (t->flags & BENCH_MODEL_PENDING) != 0) {
            t->flags = (t->flags & ~BENCH_MODEL_PENDING) | BENCH_MODEL_DONE;
        }
    }
}

void Actor_SwapPlayers(COURT_ACTOR* a, COURT_ACTOR* b)
{
    // Both players are read before either assignment, since the first one overwrites a's owner;
    // reading pb's counterpart afterwards would give the same player twice.
    PLAYER_RECORD* pa = Actor_GetRosterPlayer(a);
    PLAYER_RECORD* pb = Actor_GetRosterPlayer(b);
    Actor_AssignPlayer(a, pb);
    Actor_AssignPlayer(b, pa);
}

void Actor_SubstitutePlayer(COURT_ACTOR* onCourt, COURT_ACTOR* bench)
{
    // Read first for the same reason as in a swap. The two assignments differ: the incoming player
    // gains the on-court flag and the leaving one loses it and gets a pending bench model.
    PLAYER_RECORD* leaving = Actor_GetRosterPlayer(onCourt);
    PLAYER_RECORD* coming = Actor_GetRosterPlayer(bench);
    Actor_AssignPlayer(onCourt, coming);
    Actor_AssignBenchPlayer(bench, leaving);
}

void Actor_ReassignAllPlayers()
{
    // Each actor is given the player he already has, which reloads models, scales and flags from
    // the current records. Assignment does not touch link A, so the walk can go on.
    for (COURT_ACTOR* a = g_pools.onCourt; a != nullptr; a = LinkA(a)) Actor_AssignPlayer(a, Actor_GetRosterPlayer(a));
    for (COURT_ACTOR* a = g_pools.benchList; a != nullptr; a = LinkA(a)) {
        Actor_AssignBenchPlayer(a, Actor_GetRosterPlayer(a));
    }
}

// ---- Lists ----

COURT_ACTOR* Actor_GetAllActors() { return g_pools.allActors; }
void Actor_SetAllActors(COURT_ACTOR* head)
{
    g_pools.allActors = head;
    Actor_NotePlaceWritten();
}
void Actor_ClearAllActors()
{
    // Only the head is dropped. The records, their nextActor links, the pools and the lists by
    // kind stay as they are.
    g_pools.allActors = nullptr;
    Actor_NotePlaceWritten();
}
COURT_ACTOR* Actor_GetOnCourtPlayers() { return g_pools.onCourt; }
COURT_ACTOR* Actor_GetBenchList() { return g_pools.benchList; }
COURT_ACTOR* Actor_GetHeadCoachList() { return g_pools.headCoachList; }
COURT_ACTOR* Actor_GetAssistantList() { return g_pools.assistantList; }
COURT_ACTOR* Actor_GetRefereeList() { return g_pools.refereeList; }
COURT_ACTOR* Actor_GetCheerleaderList() { return g_pools.cheerleaderList; }
COURT_ACTOR* Actor_GetMascotList() { return g_pools.mascotList; }
COURT_ACTOR* Actor_GetCameramanList() { return g_pools.cameramanList; }
COURT_ACTOR* Actor_GetMopBoyList() { return g_pools.mopBoyList; }
COURT_ACTOR* Actor_GetHomeHeadCoach() { return g_pools.homeHeadCoach; }
COURT_ACTOR* Actor_GetAwayHeadCoach() { return g_pools.awayHeadCoach; }

COURT_ACTOR* Actor_GetLeadReferee()
{
    // Referee 1 is created first and pushed to the front, so he ends up last in the list and the
    // walk usually goes to its end. Null when there are no referees.
    for (COURT_ACTOR* a = g_pools.refereeList; a != nullptr; a = LinkB(a)) {
        if (a->listLinkA == 1) return a;
    }
    return nullptr;
}



// ---- Queries ----

void Actor_Hide(COURT_ACTOR* actor)
{
    actor->flags |= ACTOR_HIDDEN;
    Actor_NotePlaceWritten();
}
void Actor_Show(COURT_ACTOR* actor)
{
    actor->flags &= ~ACTOR_HIDDEN;
    Actor_NotePlaceWritten();
}
// Hidden and set aside are separate bits and either one is enough. Actor_Show clears only the
// hidden bit, so an actor who was set aside is still out of play after it.
int32_t Actor_IsOutOfPlay(const COURT_ACTOR* actor) { return (actor->flags & (ACTOR_HIDDEN | ACTOR_SET_ASIDE)) != 0; }
void Actor_SetAside(COURT_ACTOR* actor)
{
    actor->flags |= ACTOR_SET_ASIDE;
    Actor_NotePlaceWritten();
}
int32_t Actor_IsCloseUp(const COURT_ACTOR* actor) { return (actor->flags & ACTOR_CLOSE_UP) != 0; }

int32_t Actor_MayHoldBall(const COURT_ACTOR* actor, int32_t ballIndex)
{
    // One bit per ball. The index wraps at 32 to keep the shift defined, so 33 tests bit 1. After
    // Actor_ForbidBall with index 2, bit 2 is 0 and this returns 0 for that ball until
    // Actor_AllowAllBalls.
    return (actor->ballMask >> (static_cast<uint32_t>(ballIndex) & 31u)) & 1u;
}

void Actor_ForbidBall(COURT_ACTOR* actor, int32_t ballIndex)
{
    actor->ballMask &= ~(1u << (static_cast<uint32_t>(ballIndex) & 31u));
}

void Actor_AllowAllBalls(COURT_ACTOR* actor) { actor->ballMask |= ACTOR_BALL_MASK_ALL; }
int32_t Actor_HoldsProp(const COURT_ACTOR* actor) { return actor->heldProps != nullptr; }

COURT_ACTOR* Actor_AsReferee(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->kind == ACTOR_KIND_REFEREE ? actor : nullptr;
}

int32_t Actor_IsBench(const COURT_ACTOR* actor) { return actor->kind == ACTOR_KIND_BENCH; }

PLAYER_RECORD* Actor_GetRosterPlayer(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    // Owner is a player pointer only for these two kinds. Others keep an index or flag there, so
    // head coach 1 would otherwise yield the address 1.
    if (actor->kind != ACTOR_KIND_PLAYER && actor->kind != ACTOR_KIND_BENCH) return nullptr;
    return reinterpret_cast<PLAYER_RECORD*>(actor->owner);
}

int32_t Actor_IsNotTeamPlayer(const COURT_ACTOR* actor)
{
    return actor->kind != ACTOR_KIND_PLAYER || actor->team == nullptr;
}

COURT_ACTOR* Actor_NextTeammate(const COURT_ACTOR* actor)
{
    // Walks link B through the players and then steps onto the team's bench list, so a walk begun
    // on court goes on through the bench. Without a team it ends with the last player. Creation
    // leaves link B null for both kinds.
    if (actor->kind == ACTOR_KIND_PLAYER) {
        COURT_ACTOR* next = LinkB(actor);
        if (next == nullptr && actor->team != nullptr) next = actor->team->bench;
        return next;
    }
    if (actor->kind == ACTOR_KIND_BENCH) return LinkB(actor);
    return nullptr;
}

COURT_ACTOR* Player_GetActor(const PLAYER_RECORD* player)
{
    PLAYER_GAME_RECORD* record = GameRecordOf(player);
    if (record == nullptr || record->actor == nullptr) return nullptr;
    // The back pointer may lead to a bench actor, since both kinds of assignment write it; a
    // benched player counts as having no actor here.
    return record->actor->kind == ACTOR_KIND_PLAYER ? record->actor : nullptr;
}

int32_t Player_GetCourtPosition(const PLAYER_RECORD* player)
{
    COURT_ACTOR* actor = Player_GetActor(player);
    if (actor == nullptr) return 0;
    const int32_t slot = Actor_GetTeamNumber(actor);
    // Team numbers outside 1 to 5 give 0, the same answer as for a player who is not on court.
    return slot >= 1 && slot <= 5 ? slot : 0;
}

int32_t Actor_IsModelFlag10Clear(const COURT_ACTOR* actor)
{
    // An actor without an animation instance, such as a mop boy, counts as having the flag clear.
    if (actor->instance == nullptr) return 1;
    return (actor->instance->clipAttribute & ANIM_CHANNEL_FLAG_10) == 0;
}

VECTOR4* Actor_GetJointPosition(const COURT_ACTOR* actor, int32_t matrixOffset, VECTOR4* out)
{
    // The offset is in bytes, not joints: joint n lies at n * sizeof(MATRIX4). It must stay within
    // the actor's joint array, as nothing is checked here. The position is the matrix's last row.
    const MATRIX4* m = reinterpret_cast<const MATRIX4*>(reinterpret_cast<const uint8_t*>(static_cast<const MATRIX4*>(actor->jointMatrices)) + matrixOffset);
    out->x = m->m[3][0];
    out->y = m->m[3][1];
    out->z = m->m[3][2];
    out->w = m->m[3][3];
    return out;
}

// ---- Mop boys' skeleton ----

namespace {

// Parent of each joint of the mop boy's skeleton: the 21 body joints of every actor, then the two
// joints of the mop, hung from the hands.
constexpr int32_t kMopBoyJointLinks[MOP_BOY_JOINT_COUNT] = {
    -1, 0, 1, 0, 3, 4, 0, 6, 7, 2, 9, 10, 11, 12, 13, 2, 2, 16, 17, 18, 19, 20, 14,
};
// Each parent comes before its children, so one forward pass can build the joints from the root
// (-1). The mop's joints 21 and 22 hang from joints 20 and 14.
static_assert(sizeof(kMopBoyJointLinks) / sizeof(kMopBoyJointLinks[0]) == MOP_BOY_JOINT_COUNT);

// The mop's two joints: offset from their parent hand (x, y, z) and a weight, for each joint;
// then the mop's length, head width, stiffness and damping.
constexpr float kMopBoyJointParams[12] = {
    0.0f, -10.0f, 0.0f, 1.0f, 0.0f, -150.0f, 0.0f, 1.0f, 150.0f, 45.0f, 0.5f, 0.8f,
};
// Joint 21 uses entries 0 to 3 and joint 22 entries 4 to 7; the four values for the whole mop
// start at entry 8.
static_assert(sizeof(kMopBoyJointParams) / sizeof(kMopBoyJointParams[0]) == 12);

}  // namespace

const int32_t* MopBoy_GetJointLinks() { return kMopBoyJointLinks; }
const float* MopBoy_GetJointParams() { return kMopBoyJointParams; }
uint32_t MopBoy_GetJointMask() { return MOP_BOY_JOINT_MASK; }
uint32_t MopBoy_GetJointFlags() { return 0; }
