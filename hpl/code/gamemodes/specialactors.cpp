/*
 * Keeps the pools of announcers and spectators, gives them their places and behaviour, and hands
 * their joints to the models. Each pool is a fixed array in g_special whose used slots are chained
 * into a list, and most of the later work walks that list. Pools have to be created before
 * Spectators_Setup, which fills the table of stand spots, places the listed spectators and starts
 * their idle state. That state brings a spectator back to its spot, turns it to its facing and
 * lets it react now and then, while numbered actions push the reactions to a dunk. The functions
 * are published as pointers in the table from GameMode_GetQueries.
 */
#include "hpl/code/gamemodes/specialactors.h"
#include "basketball/code/gamemodehooks.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/spectators.h"
#include "common/code/arena/stadium.h"
#include "core/random.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "hpl/code/gamemodes/dunkcontest.h"

static_assert(static_cast<int32_t>(ANNOUNCER_FACE_CONTROLS) == static_cast<int32_t>(ANNOUNCER_CONTROL_VALUES));
static_assert(static_cast<int32_t>(SPECTATOR_POOL_SIZE) == static_cast<int32_t>(SPECTATOR_GAME_COUNT));

namespace {

// ---- Lip-sync tables ----

// clang-format off
constexpr LIPSYNC_PHONEME kPhonemes[LIPSYNC_PHONEMES] = {
    {u'_', 0},  {u'a', 1},  {u'b', 10}, {u'd', 4},  {u'e', 13}, {u'f', 8},  {u'g', 9},  {u'h', 9},
    {u'i', 3},  {u'j', 14}, {u'k', 9},  {u'l', 17}, {u'm', 10}, {u'n', 4},  {u'o', 12}, {u'p', 10},
    {u'r', 11}, {u's', 15}, {u't', 16}, {u'u', 12}, {u'v', 8},  {u'w', 7},  {u'z', 4},
    {u'\u00E6', 1},  // ae
    {u'\u00F0', 4},  // eth
    {u'\u014B', 9},  // eng
    {u'\u0251', 1},  {u'\u0254', 2},  {u'\u0259', 6},  {u'\u025A', 11}, {u'\u025B', 13}, {u'\u025C', 6},
    {u'\u025D', 11}, {u'\u0261', 9},  {u'\u0266', 9},  {u'\u0268', 13}, {u'\u026A', 13}, {u'\u026B', 17},
    {u'\u0279', 11}, {u'\u027B', 11}, {u'\u027E', 4},  {u'\u0283', 5},  {u'\u028A', 12}, {u'\u028C', 6},
    {u'\u0292', 15}, {u'\u02A3', 5},  {u'\u02A4', 5},  {u'\u02A7', 5},
    {u'\u03B8', 4},  // theta
};
static_assert(sizeof(kPhonemes) / sizeof(kPhonemes[0]) == LIPSYNC_PHONEMES);

// The street-court announcer's mouth poses, then the broadcasters' (their row 8 has no first weight).
constexpr LIPSYNC_MOUTH_POSE kMouthPoses[2][LIPSYNC_MOUTH_POSES] = {
    {{{0, -0.08f}}, {{0, 0}}, {{-0.2f, 0}}, {{-0.24f, 0}}, {{0, 0}}, {{0, 0}}, {{-0.66f, 0}}, {{0.22f, -0.02f}},
     {{0.28f, 0.42f}}, {{-0.34f, 0}}, {{-0.28f, 0}}, {{0.24f, 0}}, {{0.18f, 0}}, {{-0.26f, 0}}, {{-0.36f, 0}},
     {{-0.36f, 0}}, {{0.16f, 0}}, {{-0.3f, 0}}, {{-0.24f, 0.42f}}},
    {{{0, -0.08f}}, {{0, 0}}, {{-0.2f, 0}}, {{-0.24f, 0}}, {{0, 0}}, {{0, 0}}, {{-0.66f, 0}}, {{0.22f, -0.02f}},
     {{0, 0.42f}}, {{-0.34f, 0}}, {{-0.28f, 0}}, {{0.24f, 0}}, {{0.18f, 0}}, {{-0.26f, 0}}, {{-0.36f, 0}},
     {{-0.36f, 0}}, {{0.16f, 0}}, {{-0.3f, 0}}, {{-0.24f, 0.42f}}},
};
// clang-format on

// ---- Tuning of the spectators ----

constexpr float kBeyondBaselineZ = 1676.4f;   // a spot past this z is only left when stepped further out
// Applies in the +z direction alone and is much tighter than kLeftSpot, which still covers the
// other directions.
constexpr float kForwardSlack = 45.72f;       // cm along z past such a spot
constexpr float kLeftSpot = 152.4f;           // cm from the spot: walk back
constexpr float kWalkStop = 30.48f;           // the walk back's two distances
constexpr float kWalkSlow = 121.92f;
// A full turn is 65536 units, so 5461 / 65536 * 360 gives 30 degrees. The slack holds to either
// side of the facing.
constexpr int32_t kFacingSlack = 5461;        // 30 degrees
constexpr float kFirstReactionSpread = 0.4f;  // s
// An upper bound, not a fixed delay: React draws a random part of it for each spectator, so the
// crowd does not move in step.
constexpr float kReactionDelay = 0.3f;        // s before a dunk's reaction
constexpr float kIdleReactionBase = 3.0f;     // s, then up to 5 s more
constexpr float kIdleReactionSpread = 5.0f;
constexpr float kIdleReactionChance = 0.8f;
constexpr float kDunkReactionChance = 0.8f;
constexpr float kStartReactionChance = 0.5f;
constexpr int32_t kStartReactionColumn = 3;
constexpr uint32_t kTurnInPlace = 0x40u;  // the control record's state bit

// Frame words of the spectator idle state.
enum : int32_t { W_X = 0, W_Y = 1, W_Z = 2, W_FACING = 3, W_NEXT = 4 };

// When noSpot is nonzero, position and facing are fillers and must not be used for placing.
struct SPECTATOR_SPOT {
    VECTOR4 position;
    ANGLE16 facing;
    int32_t noSpot;
};

// Slot i of each announcer array belongs to the same announcer, and likewise for the spectators.
// The records hold pointers into these arrays (next, lipSync), so the struct must stay where it
// is: a copy would still point into the old one.
struct SPECIAL_ACTORS {
    ANNOUNCER_ACTOR announcers[ANNOUNCER_POOL_SIZE];
    MATRIX4 announcerJoints[ANNOUNCER_POOL_SIZE][ACTOR_JOINT_COUNT];
    ACTOR_LOCAL_JOINTS announcerSecondJoints[ANNOUNCER_POOL_SIZE];
    ANM_INSTANCE announcerInstances[ANNOUNCER_POOL_SIZE];
    LIPSYNC_RECORD lipSync[ANNOUNCER_POOL_SIZE];
    ANNOUNCER_ACTOR* announcerList;
    int32_t announcerCount;

    SPECTATOR_ACTOR spectators[SPECTATOR_POOL_SIZE];
    MATRIX4 spectatorJoints[SPECTATOR_POOL_SIZE][ACTOR_JOINT_COUNT];
    ACTOR_LOCAL_JOINTS spectatorSecondJoints[SPECTATOR_POOL_SIZE];
    ANM_INSTANCE spectatorInstances[SPECTATOR_POOL_SIZE];
    SPECTATOR_SPOT spots[SPECTATOR_POOL_SIZE];
    SPECTATOR_ACTOR* spectatorList;
    int32_t spectatorCount;
};

SPECIAL_ACTORS g_special;

float Random(float spread) { return spread * Rand_GlobalNextFloat(); }
bool Chance(float p) { return Rand_GlobalNextFloat() < p; }

// Behaviour frames store int32_t words, so floats travel through them as raw bits. Copying the
// bytes keeps the value exact, where a cast would round 1.5 to 1 and a pointer cast would break
// the aliasing rules. W_FACING is a plain integer and does not go through here.
float Word(const int32_t* d, int32_t i)
{
    float f;
    std::memcpy(&f, &d[i], 4);
    return f;
}
void SetWord(int32_t* d, int32_t i, float f) { std::memcpy(&d[i], &f, 4); }

// A count from the actor-count row held to the pool's storage.
int32_t HeldCount(int32_t count, int32_t pool) { return count < 0 ? 0 : (count > pool ? pool : count); }

void Place(COURT_ACTOR* a, float x, float z, ANGLE16 facing)
{
    Motion_PlaceActor(a, 1, x, z);
    Anm_SetActorFacing(a, facing);
}

// Brings an angle difference into -32768..32767, the short way round. A heading of 65500 against a
// facing of 100 differs by 65400, which wraps to -136, so the two count as nearly equal.
int32_t Wrap16(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle & 0xFFFF)); }

// ---- Announcers ----

int32_t AnnouncerIdleUpdate(COURT_ACTOR*, int32_t*) { return 0; }


// The record points at the constant tables and does not copy them. Announcer id 0 gets the first
// set of mouth poses and any other id the second.
void BindLipSync(int32_t slot, int32_t announcerId)
{
    LIPSYNC_RECORD* r = &g_special.lipSync[slot];
    // Has to come before the fields are filled, as it also wipes what an earlier pool left in this
    // slot.
    std::memset(r, 0, sizeof(*r));
    r->validity = LIPSYNC_IN_USE;
    r->phonemeCount = LIPSYNC_PHONEMES;
    r->phonemes = kPhonemes;
    r->poseCount = LIPSYNC_MOUTH_POSES;
    r->poses = kMouthPoses[announcerId == 0 ? 0 : 1];
    r->pairs[6 - 2][1] = LIPSYNC_START_WEIGHT;
    g_special.announcers[slot].lipSync = r;
}

// The figure's scale: its height over 72, from the creation table while the figure is not built.
float FigureScale(int32_t announcerId)
{
    // A scale of zero or less means the figure is not built yet. An id outside the creation table
    // then ends up with 1.0 and reads nothing from the table.
    const float built = Announcer_GetScale(announcerId);
    if (built > 0.0f) return built;
    return announcerId >= 0 && announcerId < ANNOUNCER_SLOTS ? ANNOUNCER_TABLE[announcerId].height / ANNOUNCER_BASE_HEIGHT : 1.0f;
}

// Leaves the behaviour stack as it is; ShowAnnouncer clears it when the announcer comes back.
void HideAnnouncer(ANNOUNCER_ACTOR* r)
{
    Actor_Hide(&r->actor);
    Motion_PlaceActor(&r->actor, 1, ANNOUNCER_OFF_COURT, ANNOUNCER_OFF_COURT);
}

void ShowAnnouncer(ANNOUNCER_ACTOR* r)
{
    COURT_ACTOR* a = &r->actor;
    Actor_Show(a);
    // These defaults, the origin and facing 0, are what the placement uses if the station lookup
    // writes nothing.
    VECTOR4 spot{0.0f, 0.0f, 0.0f, 1.0f};
    ANGLE16 facing = 0;
    Actor_GetStationSpot(a, &spot, &facing, 0);
    Place(a, spot.x, spot.z, facing);
    // Clearing before the push keeps repeated shows from piling up idle states.
    Bhv_ClearAll(a);
    Bhv_Push(a, &ANNOUNCER_IDLE_STATE);
}

// ---- Spectators ----

VECTOR4 SpotOf(const int32_t* d) { return VECTOR4{Word(d, W_X), Word(d, W_Y), Word(d, W_Z), 1.0f}; }

// The tests run in order of urgency: away from the spot, walk back; at the spot and facing the
// right way, perhaps react; otherwise turn. The reaction timer is therefore not looked at while
// the spectator is walking or turning.
int32_t SpectatorIdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    CONTROL_RECORD* control = a->control;
    if (control != nullptr) {
        // The turn request is dropped at the start of each update and set again below only while
        // still needed, so turning ends on the first update within the facing slack.
        control->stateBits &= ~kTurnInPlace;
        control->desiredSpeed = 0.0f;
    }
    const VECTOR4 spot = SpotOf(d);
    const ANGLE16 facing = d[W_FACING];
    VECTOR4 at{};
    Actor_GetPosition(a, &at);
    const float dx = at.x - spot.x, dz = at.z - spot.z;
    // Example: with the spot at z 1700 and the spectator at z 1750, the 50 cm exceed 45.72 and it
    // walks back, though it is well inside the general limit of 152.4. With the spot at z 1600 the
    // same step is tolerated.
    const bool steppedOut = spot.z > kBeyondBaselineZ && at.z - spot.z > kForwardSlack;
    if (steppedOut || std::sqrt(dx * dx + dz * dz) > kLeftSpot) {
        Bhv_PushWalkAndStep(a, &spot, facing, kWalkStop, kWalkSlow);
        return 0;
    }
    const int32_t off = Wrap16(Anm_GetActorFacing(a) - facing);
    if (off <= kFacingSlack && off >= -kFacingSlack) {
        if (Gameplay_GetTime() > Word(d, W_NEXT)) {
            // The timer is set again before the chance is drawn, so a failed draw also waits 3 to
            // 8 s for the next try instead of trying again on the next update.
            SetWord(d, W_NEXT, Gameplay_GetTime() + kIdleReactionBase + Random(kIdleReactionSpread));
            if (Chance(kIdleReactionChance)) Bhv_PushDelayedReaction(a, 0, 0.0f, 1);
        }
        return 0;
    }
    if (control != nullptr) {
        control->stateBits |= kTurnInPlace;
        control->desiredSpeed = 1.0f;
        control->desiredHeading = facing;
    }
    return 0;
}
const BHV_STATE kSpectatorIdle = {SpectatorIdleUpdate, nullptr, 0, &kSpectatorIdle};

// The frame receives its own copy of the spot. Changing g_special.spots later does not move a
// spectator that is already idling; this has to run again, as Spectators_Setup does through action
// 1.
void StartIdle(SPECTATOR_ACTOR* s)
{
    COURT_ACTOR* a = &s->actor;
    Bhv_ClearAll(a);
    // Tested after the clearing, so a hidden spectator is left without any state instead of
    // keeping an old one.
    if (Actor_IsHidden(a)) return;
    const SPECTATOR_SPOT& spot = g_special.spots[a->index];
    BHV_FRAME* f = Bhv_Push(a, &kSpectatorIdle);
    SetWord(f->data, W_X, spot.position.x);
    SetWord(f->data, W_Y, spot.position.y);
    SetWord(f->data, W_Z, spot.position.z);
    f->data[W_FACING] = spot.facing;
    SetWord(f->data, W_NEXT, Gameplay_GetTime() + Random(kFirstReactionSpread));
}

// A reaction of the row at the column after a short delay, for a spectator off the court.
void React(SPECTATOR_ACTOR* s, float chance, int32_t row, int32_t column)
{
    COURT_ACTOR* a = &s->actor;
    if (Actor_IsHidden(a) || Actor_IsInBounds(a)) return;
    if (!Chance(chance)) return;
    // These two words go to the model with each pose in Spectators_FeedModels.
    s->modelWords[0] = 0;
    s->modelWords[1] = 0;
    Bhv_PushDelayedReaction(a, row, Random(kReactionDelay), column);
}

// Reads the total, round and dunk number at the moment of the call, so they must already hold the
// dunk being reacted to.
int32_t CurrentExcitementColumn()
{
    return Spectators_GetExcitementColumn(DunkScore_GetTotal(), DunkContest_GetRound(), DunkContest_GetDunkNumber());
}

}  // namespace

const BHV_STATE ANNOUNCER_IDLE_STATE = {AnnouncerIdleUpdate, nullptr, 0, &ANNOUNCER_IDLE_STATE};

// ---- Pools ----

int32_t Spectators_CreatePool(int32_t count, int32_t firstId)
{
    // Holding the count to the pool protects the fixed arrays. A negative count gives an empty
    // pool, with a null list and firstId returned unchanged.
    const int32_t n = HeldCount(count, SPECTATOR_POOL_SIZE);
    std::memset(static_cast<void*>(g_special.spectators), 0, sizeof(g_special.spectators));
    g_special.spectatorList = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        SPECTATOR_ACTOR* s = &g_special.spectators[i];
        Actor_RestUnsampledJoints(g_special.spectatorSecondJoints[i]);
        Actor_SetUpRecord(&s->actor, g_special.spectatorJoints[i], g_special.spectatorSecondJoints[i],
                          &g_special.spectatorInstances[i], ACTOR_KIND_SPECTATOR, firstId + i);
        s->actor.index = i;
        // Pushing at the head makes the list run backwards: three spectators are walked as 2, 1,
        // 0. Code that needs the slot must take actor.index, not the position in the list.
        s->next = g_special.spectatorList;
        g_special.spectatorList = s;
        Actor_SetScale(&s->actor, 1.0f);
    }
    g_special.spectatorCount = n;
    // The first id still free, ready to be passed as firstId of the next pool.
    return firstId + n;
}

int32_t Announcers_CreatePool(int32_t count, int32_t firstId)
{
    const int32_t n = HeldCount(count, ANNOUNCER_POOL_SIZE);
    std::memset(static_cast<void*>(g_special.announcers), 0, sizeof(g_special.announcers));
    g_special.announcerList = nullptr;
    const bool street = GameType_Is7Sub4Or5() != 0;
    for (int32_t i = 0; i < n; ++i) {
        ANNOUNCER_ACTOR* r = &g_special.announcers[i];
        Actor_RestUnsampledJoints(g_special.announcerSecondJoints[i]);
        Actor_SetUpRecord(&r->actor, g_special.announcerJoints[i], g_special.announcerSecondJoints[i],
                          &g_special.announcerInstances[i], ACTOR_KIND_ANNOUNCER, firstId + i);
        r->actor.index = i;
        // On a street court all slots share one id. Otherwise slot 0 is the B announcer and any
        // later slot the A announcer.
        r->announcerId = street ? ANNOUNCER_STREET : (i == 0 ? ANNOUNCER_SIDELINE_B : ANNOUNCER_SIDELINE_A);
        r->next = g_special.announcerList;
        g_special.announcerList = r;
        // The broadcasters take their scale when their figures are built.
        if (r->announcerId == ANNOUNCER_STREET) Actor_SetScale(&r->actor, FigureScale(ANNOUNCER_STREET));
        // Needs the id chosen above, and must follow the memset of the pool, which would wipe the
        // lipSync pointer stored here.
        BindLipSync(i, r->announcerId);
    }
    g_special.announcerCount = n;
    return firstId + n;
}

// The list and the count stay as they are, so the slots can still be reached until the next pool
// creation. Marking the record released makes LipSync_FindShape answer -1 to anyone still holding
// a pointer to it, and the null test lets a second release pass without effect.
void Announcers_Release()
{
    for (ANNOUNCER_ACTOR* r = g_special.announcerList; r != nullptr; r = r->next) {
        Actor_ZeroScale(&r->actor);
        if (r->lipSync != nullptr) r->lipSync->validity = LIPSYNC_RELEASED;
        r->lipSync = nullptr;
    }
}

void Spectators_Release()
{
    for (SPECTATOR_ACTOR* s = g_special.spectatorList; s != nullptr; s = s->next) Actor_ZeroScale(&s->actor);
}

int32_t Announcers_GetPoolCount() { return g_special.announcerCount; }
int32_t Spectators_GetPoolCount() { return g_special.spectatorCount; }

ANNOUNCER_ACTOR* Announcers_GetActor(int32_t slot)
{
    // Checked against the created count, not the size of the array, so a slot that was never set
    // up gives null.
    return slot >= 0 && slot < g_special.announcerCount ? &g_special.announcers[slot] : nullptr;
}

SPECTATOR_ACTOR* Spectators_GetActor(int32_t slot)
{
    return slot >= 0 && slot < g_special.spectatorCount ? &g_special.spectators[slot] : nullptr;
}

ANNOUNCER_ACTOR* Announcers_GetList() { return g_special.announcerList; }
SPECTATOR_ACTOR* Spectators_GetList() { return g_special.spectatorList; }

// ---- Figures ----

void Announcers_FeedModels()
{
    ANM_POSE_ENTRY hands[2];
    for (ANNOUNCER_ACTOR* r = g_special.announcerList; r != nullptr; r = r->next) {
        COURT_ACTOR* a = &r->actor;
        if (Actor_IsHidden(a)) continue;
        // The array is shared by all announcers in the loop. Passing null when there are no hand
        // poses keeps one announcer from wearing the hands of the one before.
        const bool posed = Gameplay_GetHandPoses(a, hands) != 0;
        Announcer_SetAnimation(r->announcerId, Actor_LendLocalJoints(a), a->jointMatrices, r->faceControls, posed ? &hands[0] : nullptr,
                               posed ? &hands[1] : nullptr);
    }
}

void Spectators_FeedModels()
{
    for (SPECTATOR_ACTOR* s = g_special.spectatorList; s != nullptr; s = s->next) {
        if (Actor_IsHidden(&s->actor)) continue;
        // The pool slot doubles as the figure's number, which is why the pool size is asserted to
        // equal SPECTATOR_GAME_COUNT.
        Spectators_SetPose(s->actor.index, s->actor.jointMatrices, s->modelWords[0], s->modelWords[1]);
    }
}

// Does not stop at the first match, because several slots can share the street announcer's id.
void Announcers_SetScaleById(int32_t announcerId)
{
    for (ANNOUNCER_ACTOR* r = g_special.announcerList; r != nullptr; r = r->next) {
        if (r->announcerId == announcerId) Announcer_ApplyScale(announcerId, &r->actor);
    }
}

// ---- Announcers ----

void Announcers_RunOperation(int32_t operation)
{
    // Any other operation number is ignored; without this test the else branch below would treat
    // it as a show.
    if (operation != ANNOUNCER_OPERATION_HIDE && operation != ANNOUNCER_OPERATION_SHOW) return;
    for (ANNOUNCER_ACTOR* r = g_special.announcerList; r != nullptr; r = r->next) {
        if (operation == ANNOUNCER_OPERATION_HIDE) {
            HideAnnouncer(r);
        } else {
            ShowAnnouncer(r);
        }
    }
}

void Announcers_HideAll() { Announcers_RunOperation(ANNOUNCER_OPERATION_HIDE); }

namespace {

// Only an actor of the announcer list takes an operation.
ANNOUNCER_ACTOR* ListedAnnouncer(const COURT_ACTOR* actor)
{
    // Compares addresses, so null or an actor of another pool simply finds nothing and the
    // handlers then do nothing.
    for (ANNOUNCER_ACTOR* r = g_special.announcerList; r != nullptr; r = r->next)
        if (&r->actor == actor) return r;
    return nullptr;
}

void HideHandler(COURT_ACTOR* actor)
{
    if (ANNOUNCER_ACTOR* r = ListedAnnouncer(actor)) HideAnnouncer(r);
}

void ShowHandler(COURT_ACTOR* actor)
{
    if (ANNOUNCER_ACTOR* r = ListedAnnouncer(actor)) ShowAnnouncer(r);
}

// By operation number.
const SPECIAL_ACTOR_HANDLER kAnnouncerHandlers[] = {HideHandler, ShowHandler};
// Ties the length of the table to the highest operation number. It does not check the order, so
// entry 0 must remain the hide and entry 1 the show.
static_assert(sizeof(kAnnouncerHandlers) / sizeof(kAnnouncerHandlers[0]) == ANNOUNCER_OPERATION_SHOW + 1);

}  // namespace

COURT_ACTOR* SpecialMode_GetActorList() { return g_special.announcerList != nullptr ? &g_special.announcerList->actor : nullptr; }

// Looks the actor up from the head of the list instead of casting it to an announcer. An actor
// that is not listed gives null, which ends the caller's walk just as the last one does.
COURT_ACTOR* SpecialMode_GetNextActor(COURT_ACTOR* actor)
{
    const ANNOUNCER_ACTOR* r = ListedAnnouncer(actor);
    return r != nullptr && r->next != nullptr ? &r->next->actor : nullptr;
}

SPECIAL_ACTOR_HANDLER SpecialMode_GetActorHandler(uint32_t handler)
{
    // The number is unsigned, so a negative value converted by the caller becomes very large and
    // also gets null.
    return handler < sizeof(kAnnouncerHandlers) / sizeof(kAnnouncerHandlers[0]) ? kAnnouncerHandlers[handler] : nullptr;
}

// The first matching entry wins. The match is exact: u'b' gives 10, while a capital B is not in
// the table and gives -1. Zero cannot stand for a miss, as it is the shape of u'_'.
int32_t LipSync_FindShape(const LIPSYNC_RECORD* record, char16_t phoneme)
{
    if (record == nullptr || record->validity != LIPSYNC_IN_USE || record->phonemes == nullptr) return -1;
    for (int32_t i = 0; i < record->phonemeCount; ++i) {
        if (record->phonemes[i].phoneme == phoneme) return record->phonemes[i].shape;
    }
    return -1;
}

// ---- Spectators ----

void Spectators_Setup()
{
    VECTOR4 first[STADIUM_STAND_SPOTS], second[STADIUM_STAND_SPOTS];
    int32_t firstFacing[STADIUM_STAND_SPOTS], secondFacing[STADIUM_STAND_SPOTS];
    const int32_t a = StadiumSpots_Get(0, first, firstFacing);
    const int32_t b = StadiumSpots_Get(1, second, secondFacing);
    for (int32_t k = 0; k < SPECTATOR_POOL_SIZE; ++k) {
        SPECTATOR_SPOT& spot = g_special.spots[k];
        // Starts each slot as having no spot, so a slot that neither stand list reaches stays
        // marked, also when an earlier set-up had given it one.
        spot = SPECTATOR_SPOT{VECTOR4{0.0f, 0.0f, 0.0f, 1.0f}, 0, 1};
        // The two stand lists are read as one long list, starting some places in. With 12 spots in
        // the first and 8 in the second, index 14 takes entry 2 of the second, and index 20 is
        // past both.
        const int32_t inFirst = k + SPECTATOR_FIRST_STAND_SPOT;
        if (inFirst < a) {
            spot = SPECTATOR_SPOT{first[inFirst], firstFacing[inFirst], 0};
        } else if (inFirst - a < b) {
            spot = SPECTATOR_SPOT{second[inFirst - a], secondFacing[inFirst - a], 0};
        }
        // Sets w to 1 whatever the stadium's arrays carry there, so the stored position is always
        // a point.
        spot.position.w = 1.0f;
    }
    for (SPECTATOR_ACTOR* s = g_special.spectatorList; s != nullptr; s = s->next) {
        const SPECTATOR_SPOT& spot = g_special.spots[s->actor.index];
        if (spot.noSpot) {
            Actor_Hide(&s->actor);
        } else {
            // Shown as well: a set-up run again over another arena brings back whoever has a spot now.
            Actor_Show(&s->actor);
            Place(&s->actor, spot.position.x, spot.position.z, spot.facing);
        }
    }
    // Comes last because the idle state copies the spots filled above and is not started for
    // hidden spectators.
    Spectators_RunAction(1);
}

void Spectators_RunAction(int32_t action)
{
    if (action < 1 || action > 4) return;
    for (SPECTATOR_ACTOR* s = g_special.spectatorList; s != nullptr; s = s->next) {
        switch (action) {
        case 1: StartIdle(s); break;
        // The column is worked out anew for each spectator, so one dunk can draw different
        // reactions from the crowd. It is evaluated before React tests anything, so even a hidden
        // spectator can use up a random number.
        case 2: React(s, kDunkReactionChance, 2, CurrentExcitementColumn()); break;
        case 3: React(s, kDunkReactionChance, 1, CurrentExcitementColumn()); break;
        default: React(s, kStartReactionChance, 0, kStartReactionColumn); break;
        }
    }
}

int32_t Spectator_GetSpot(const COURT_ACTOR* spectator, VECTOR4* position, ANGLE16* facing)
{
    // The kind is tested first because an announcer's index would also be a valid slot here. On a
    // return of 0 the outputs are left untouched, and either pointer may be null.
    if (spectator == nullptr || spectator->kind != ACTOR_KIND_SPECTATOR) return 0;
    const int32_t slot = spectator->index;
    if (slot < 0 || slot >= SPECTATOR_POOL_SIZE || g_special.spots[slot].noSpot) return 0;
    if (position != nullptr) *position = g_special.spots[slot].position;
    if (facing != nullptr) *facing = g_special.spots[slot].facing;
    return 1;
}

// Turns the score into column 0, 1 or 2, with later rounds and dunks counting for more. A score of
// 50 in round 0, dunk 0 gives c = 1.5: a 0.7 chance of column 0, otherwise 1. The same score in
// round 1, dunk 1 gives c = 6: a 0.2 chance of column 2, otherwise 1. Column 1 is thus likeliest
// around c = 5.
int32_t Spectators_GetExcitementColumn(int32_t score, int32_t round, int32_t dunkNumber)
{
    const float c = static_cast<float>(score) * 0.03f * static_cast<float>(round + 1) * static_cast<float>(dunkNumber + 1);
    if (c < 5.0f) return Chance(1.0f - 0.2f * c) ? 0 : 1;
    if (c == 5.0f) return 1;
    // Held at zero so that the chance of column 2 stays at 1 once c passes 10.
    const float below = 10.0f - c > 0.0f ? 10.0f - c : 0.0f;
    return Chance(1.0f - 0.2f * below) ? 2 : 1;
}

// Also runs while the program's static objects are being initialised, so it just stores function
// addresses and does not touch g_special. Running it again writes the same pointers.
void SpecialActors_InstallQueries()
{
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->spectatorsCreatePool = Spectators_CreatePool;
    q->announcersCreatePool = Announcers_CreatePool;
    q->announcersRelease = Announcers_Release;
    q->spectatorsRelease = Spectators_Release;
    q->announcersFeedModels = Announcers_FeedModels;
    q->spectatorsFeedModels = Spectators_FeedModels;
    q->announcersHideAll = Announcers_HideAll;
    q->spectatorsSetup = Spectators_Setup;
    q->spectatorGetSpot = Spectator_GetSpot;
    q->specialActorList = SpecialMode_GetActorList;
    q->specialActorNext = SpecialMode_GetNextActor;
    q->specialActorHandler = SpecialMode_GetActorHandler;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (SpecialActors_InstallQueries(), true);

}  // namespace
