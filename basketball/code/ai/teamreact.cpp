/*
 * Plays a team's reactions to a numbered game event and turns their weights into a mood level.
 * Emotion_TeamReact walks the court and bench players, and Mvs_ReactPlayer looks up the event's
 * row by the player's column, pushes a behaviour state and hands on the running sum. The pushed
 * state later writes a move code to the actor's control, so event and move are apart in time.
 * Stagger index, bench spots and side words live in g_react, which Mvs_InitTeamReactions wipes, so
 * side words must be set after that call.
 */
#include "basketball/code/ai/teamreact.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/fouls.h"
#include "core/random.h"

namespace {

// Mvs_ReactPlayer gives these their meaning: R_BIG adds 2 to the mood sum, R_SMALL adds 1, both
// R_NEG values take 1 off, and the others leave it unchanged.
enum REACTION : int32_t {
    R_NONE,
    R_BIG,
    R_SMALL,
    R_C,
    R_D,
    R_NEG_A,
    R_NEG_B,
    R_NEUTRAL,
    R_IDLE,
    R_BENCH,  // the bench's own states for event types 16 to 20
};

// Event type x side column.
constexpr REACTION kTable[TEAM_REACT_EVENTS][TEAM_REACT_COLUMNS] = {
    {R_NONE, R_NONE, R_NONE, R_NONE},              // 0
    {R_D, R_C, R_BIG, R_C},                        // 1
    {R_NEG_B, R_NEG_B, R_NEG_A, R_NEG_B},          // 2
    {R_D, R_D, R_D, R_D},                          // 3
    {R_NEUTRAL, R_NEUTRAL, R_NEUTRAL, R_NEUTRAL},  // 4
    {R_D, R_D, R_D, R_D},                          // 5
    {R_NEUTRAL, R_NEUTRAL, R_NEUTRAL, R_NEUTRAL},  // 6
    {R_D, R_C, R_C, R_BIG},                        // 7
    {R_NEUTRAL, R_NEG_B, R_NEG_B, R_NEG_B},        // 8
    {R_D, R_D, R_D, R_D},                          // 9
    {R_NEUTRAL, R_NEUTRAL, R_NEUTRAL, R_NEUTRAL},  // 10
    {R_D, R_D, R_D, R_D},                          // 11
    {R_NEUTRAL, R_NEUTRAL, R_NEUTRAL, R_NEUTRAL},  // 12
    {R_SMALL, R_SMALL, R_SMALL, R_SMALL},          // 13
    {R_NEG_B, R_NEG_B, R_NEG_A, R_NEG_B},          // 14
    {R_IDLE, R_IDLE, R_IDLE, R_IDLE},              // 15
    {R_BENCH, R_BENCH, R_BENCH, R_BENCH},          // 16 stand up
    {R_BENCH, R_BENCH, R_BENCH, R_BENCH},          // 17 walk out
    {R_BENCH, R_BENCH, R_BENCH, R_BENCH},          // 18 substitution
    {R_BENCH, R_BENCH, R_BENCH, R_BENCH},          // 19 sideline
    {R_BENCH, R_BENCH, R_BENCH, R_BENCH},          // 20 sideline
    {R_NONE, R_NONE, R_NONE, R_NONE},              // 21
};
static_assert(sizeof(kTable) / sizeof(kTable[0]) == TEAM_REACT_EVENTS);

// Start delays handed out in turn; PushReact doubles them, so starts spread from 0 to 0.9.
constexpr float kStagger[11] = {0.15f, 0.0f, 0.35f, 0.15f, 0.05f, 0.2f, 0.45f, 0.15f, 0.35f, 0.1f, 0.25f};
static_assert(sizeof(kStagger) / sizeof(kStagger[0]) == 11);
constexpr float kBenchZ[BENCH_SPOTS] = {121.92f, 228.6f, 335.28f, 441.96f, 548.64f};
constexpr float kBenchX = 851.6f;
constexpr float kSidelineX = 775.0f;
constexpr float kSidelineZ = 774.0f;
constexpr int32_t kSeatList = 10;
constexpr int32_t kSideWords = 64;
constexpr int32_t kSitDownCode = 121;
constexpr int32_t kStandUpCode = 122;

// Cleared with memset, so it must stay plain data in which zero bytes mean empty. sideActors and
// sideWords run in parallel: the word at an index belongs to the actor at the same index.
struct TEAM_REACT_DATA {
    int32_t staggerIndex;
    VECTOR4 benchSpots[BENCH_SPOTS];
    COURT_ACTOR* seated[kSeatList];
    const COURT_ACTOR* sideActors[kSideWords];
    int32_t sideWords[kSideWords];
};
TEAM_REACT_DATA g_react;

float Now() { return Game_GetElapsedTime(); }

// Steps round the eleven delays with one index shared by all players, so neighbours in a team's
// list start at different times without a random draw.
float NextStagger()
{
    const float d = kStagger[g_react.staggerIndex];
    g_react.staggerIndex = (g_react.staggerIndex + 1) % 11;
    return d;
}

bool Seated(const COURT_ACTOR* a)
{
    for (COURT_ACTOR* s : g_react.seated)
        if (s == a) return true;
    return false;
}

// Every timed reaction starts at the game time plus twice the next delay: a delay of 0.45 at time
// 100 gives a start at 100.9.
void PushReact(COURT_ACTOR* a, int32_t code) { Bhv_PushReactState(a, Now() + 2.0f * NextStagger(), code); }

int32_t BhvReactUpdate(COURT_ACTOR* actor, int32_t* data)
{
    REACT_STATE_FRAME* f = reinterpret_cast<REACT_STATE_FRAME*>(data);
    // The game clock stands through free throws, and only the throws set it going again: there the
    // gameplay time of the same stagger lets it come, or a shooter under it stood at the line for good.
    const bool due = Game_GetPhase() == PHASE_FREE_THROWS && Gameplay_GetTime() >= f->dueAt;
    // Outside free throws the game clock alone decides; during them either clock may release the
    // state. Returning 0 keeps it on the stack.
    if (Now() < f->startTime && !due) return 0;
    // The code is written once, in the same update that pops the state. An actor without a control
    // still loses the state, but no move is requested.
    if (actor->control != nullptr) actor->control->requestedMove = f->code;
    return BHV_RESULT_POP;
}

// On top only once the walk pushed above it has ended: the walk's follow-up (a seat to take) and
// its end.
int32_t BhvReactionWalkUpdate(COURT_ACTOR* actor, int32_t* data)
{
    const REACT_WALK_FRAME* f = reinterpret_cast<const REACT_WALK_FRAME*>(data);
    if (f->thenCode != 0 && actor->control != nullptr) actor->control->requestedMove = f->thenCode;
    return BHV_RESULT_POP;
}

// Counts down intervals rather than time: a count of 3 goes to 2 and 1 with a new wait each time,
// then to 0 at the third expiry and pops. A count of 1 or less pops at the first expiry.
int32_t BhvIdleUpdate(COURT_ACTOR*, int32_t* data)
{
    REACT_IDLE_FRAME* f = reinterpret_cast<REACT_IDLE_FRAME*>(data);
    if (Now() < f->nextChange) return 0;
    if (--f->count <= 0) return BHV_RESULT_POP;
    f->nextChange = Now() + Rand_FloatRange(3.0f, 10.0f);
    return 0;
}

}  // namespace

// The address of a state object is its identity: Bhv_Find gets that address to look for the state
// on a stack, so these must stay single objects and not be copied.
const BHV_STATE Bhv_ReactState = {BhvReactUpdate, nullptr, 0u, &Bhv_ReactState};
const BHV_STATE Bhv_ReactIdleState = {BhvIdleUpdate, nullptr, 0u, &Bhv_ReactIdleState};
const BHV_STATE Bhv_ReactionWalkState = {BhvReactionWalkUpdate, nullptr, 0u, &Bhv_ReactionWalkState};

namespace {

BHV_FRAME* ReactionWalk(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->behaviours != nullptr ? Bhv_Find(actor->behaviours, &Bhv_ReactionWalkState) : nullptr;
}

// The walk sits under the step to its point: the step ends at the point (or gives up), and the
// walk's own frame then asks for what follows.
void PushReactionWalk(COURT_ACTOR* actor, int32_t purpose, const VECTOR4& point, int32_t facing, int32_t thenCode)
{
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_ReactionWalkState);
    REACT_WALK_FRAME* w = reinterpret_cast<REACT_WALK_FRAME*>(f->data);
    w->purpose = purpose;
    w->thenCode = thenCode;
    Bhv_PushWalkAndStep(actor, &point, facing, 0.0f, BENCH_WALK_STEP);
}

// The court lies toward x = 0 from either bench.
int32_t CourtFacing(const COURT_ACTOR* actor)
{
    // Angles are 16-bit with 65536 to a full turn, so 0xC000 is 270 degrees and 0x4000 is 90. An
    // actor without motion gets 0x4000.
    return actor->motion != nullptr && actor->motion->current.position.x > 0.0f ? 0xC000 : 0x4000;
}

}  // namespace

// Compares the walk's purpose word, not the event type: event 17 pushes purpose BENCH_WALK_OUT,
// which is 16, the same number as the stand-up event. Keep the two sets of values apart.
int32_t Bhv_IsInReactionWalkOut(COURT_ACTOR* actor)
{
    const BHV_FRAME* f = ReactionWalk(actor);
    return f != nullptr && reinterpret_cast<const REACT_WALK_FRAME*>(f->data)->purpose == BENCH_WALK_OUT ? 1 : 0;
}

int32_t Bhv_IsReactionWalkBusy(COURT_ACTOR* actor)
{
    // Busy while the walk has a step still running above it.
    const BHV_FRAME* f = ReactionWalk(actor);
    // Once the step has gone the walk frame itself is on top, waiting for the update that pops it,
    // and the actor no longer counts as busy.
    return f != nullptr && Bhv_GetTop(actor->behaviours) != f ? 1 : 0;
}

void Bhv_PushBenchReaction(COURT_ACTOR* actor, int32_t eventType)
{
    // The players on the court play on: the bench alone has these reactions.
    if (actor == nullptr || actor->kind != ACTOR_KIND_BENCH || actor->behaviours == nullptr || actor->motion == nullptr) return;
    // One walk at a time: a second would stack on the first, and the first one's follow-up code
    // would then come after the second walk had ended.
    if (ReactionWalk(actor) != nullptr) return;
    const bool seated = Mvs_IsSeatedOrCrouched(actor) != 0;
    switch (eventType) {
    case BENCH_REACT_STAND_UP:
    case BENCH_REACT_SUBSTITUTION:
        // Up for a teammate going in, or when the bench is called to its feet.
        if (seated) PushReact(actor, kStandUpCode);
        return;
    case BENCH_REACT_WALK_OUT: {
        // A player just come off walks out a step beside his spot and turns to the court.
        if (seated) return;
        const VECTOR4& at = actor->motion->current.position;
        // Steps toward x = 0 whichever side he is on: from x = 851.6 the point is 851.6 - 45.72 =
        // 805.88, with z unchanged.
        const float toCourt = at.x > 0.0f ? -1.0f : 1.0f;
        const VECTOR4 point{at.x + toCourt * BENCH_WALK_OUT_DISTANCE, 0.0f, at.z, 1.0f};
        // A follow-up code of 0 leaves him standing at the point; a later event has to send him
        // back.
        PushReactionWalk(actor, BENCH_WALK_OUT, point, CourtFacing(actor), 0);
        return;
    }
    default: {
        // Play is about to go on: back to the seat, and sit down there.
        if (seated) return;
        VECTOR4 seat{};
        ANGLE16 facing = 0;
        // Without a station spot there is no seat to return to, so he stays as he is.
        if (Actor_GetStationSpot(actor, &seat, &facing, 0) == 0) return;
        const VECTOR4& at = actor->motion->current.position;
        const float dz = at.z - seat.z;
        // Only the distance along the bench is tested, not x. At exactly 45.72 he walks; anything
        // nearer sits down after the stagger delay.
        if (dz < BENCH_SIT_REACH_Z && dz > -BENCH_SIT_REACH_Z) {
            PushReact(actor, kSitDownCode);
            return;
        }
        // The sit-down code travels in the walk frame, so it is requested after the step has ended
        // and not while he is still moving.
        PushReactionWalk(actor, BENCH_WALK_BACK, seat, facing, kSitDownCode);
        return;
    }
    }
}

int32_t AI_GetVectorAngle(const VECTOR4* vector)
{
    return vector != nullptr ? static_cast<int32_t>(Math_Atan2Angle(vector->x, vector->z)) : 0;
}

// Looks for the timed react state alone; an actor with the idle state or a bench walk is not in a
// team reaction by this test.
int32_t Bhv_IsInTeamReaction(COURT_ACTOR* actor)
{
    return actor != nullptr && actor->behaviours != nullptr && Bhv_Find(actor->behaviours, &Bhv_ReactState) != nullptr ? 1 : 0;
}

void Bhv_PushReactState(COURT_ACTOR* actor, float startTime, int32_t code)
{
    if (actor == nullptr || actor->behaviours == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_ReactState);
    REACT_STATE_FRAME* r = reinterpret_cast<REACT_STATE_FRAME*>(f->data);
    r->startTime = startTime;
    r->code = code;
    // Carries the same remaining delay over to the gameplay clock: with game time 100, start 100.9
    // and gameplay time 400, dueAt is 400.9.
    r->dueAt = Gameplay_GetTime() + (startTime - Now());
}

void Bhv_PushReactIdle(COURT_ACTOR* actor, float nextChange, int32_t count, int32_t side)
{
    if (actor == nullptr || actor->behaviours == nullptr) return;
    BHV_FRAME* f = Bhv_Push(actor, &Bhv_ReactIdleState);
    REACT_IDLE_FRAME* r = reinterpret_cast<REACT_IDLE_FRAME*>(f->data);
    r->nextChange = nextChange;
    r->count = count;
    r->side = side;
}

// Entries fill from the front and are not removed singly, so the first null one ends the list and
// the actor's own entry, if he has one, is met before it. With all 64 taken by others the word is
// dropped and the getter answers the default column.
void Mvs_SetBenchSideWord(COURT_ACTOR* actor, int32_t side)
{
    for (int32_t i = 0; i < kSideWords; ++i)
        if (g_react.sideActors[i] == actor || g_react.sideActors[i] == nullptr) {
            g_react.sideActors[i] = actor;
            g_react.sideWords[i] = side;
            return;
        }
}

int32_t Mvs_GetBenchSideWord(const COURT_ACTOR* actor)
{
    for (int32_t i = 0; i < kSideWords; ++i)
        if (g_react.sideActors[i] == actor) return g_react.sideWords[i];
    return TEAM_REACT_BENCH_COLUMN;
}

// For event 1, players on the court use column 1 and add 0, while a bench player in the default
// column adds 2: three such bench players make 6, which is level 3.
int32_t Emotion_MoodLevel(int32_t sum)
{
    if (sum <= -2) return 0;
    if (sum <= 1) return 1;
    if (sum <= 5) return 2;
    return 3;
}

namespace {
int32_t g_reactionsOn = 1;
}  // namespace

void Reactions_SetOn(int32_t on) { g_reactionsOn = on != 0 ? 1 : 0; }
int32_t Reactions_AreOn() { return g_reactionsOn; }

// Each refusal returns the sum it was given, so a caller can chain the result through a whole list
// without checking who reacted.
int32_t Mvs_ReactPlayer(int32_t previous, int32_t eventType, COURT_ACTOR* player)
{
    if (player == nullptr || !g_reactionsOn) return previous;
    // One a special mode steers reacts as that mode has him, not with the team.
    if (player->control != nullptr && (player->control->flags & CONTROL_SPECIAL_MODE) != 0) return previous;
    // Types outside the table react with nothing.
    if (eventType < 0 || eventType >= TEAM_REACT_EVENTS) return previous;
    // These events get past the busy test below. Event 20 does not, so a player on a bench walk is
    // passed over for it.
    const bool always = eventType == 0 || (eventType >= 16 && eventType <= 19);
    if (!always && (Seated(player) || Bhv_IsInReactionWalkOut(player) || Bhv_IsReactionWalkBusy(player))) return previous;
    const int32_t column = player->kind == ACTOR_KIND_BENCH ? Mvs_GetBenchSideWord(player) : TEAM_REACT_COURT_COLUMN;
    // The side word is stored without a range check, so it is checked here before it indexes the
    // table.
    if (column < 0 || column >= TEAM_REACT_COLUMNS) return previous;
    // Drawn once for each player who gets this far, even where the reaction ignores it. Moving it
    // into the cases would change the sequence of global random numbers.
    const float r = Rand_GlobalNextFloat();
    switch (kTable[eventType][column]) {
    // The draw picks the move code but not the weight: 113 below 0.6, otherwise 119, and either
    // way the sum rises by 2.
    case R_BIG: PushReact(player, r < 0.6f ? 113 : 119); return previous + 2;
    case R_SMALL: PushReact(player, 114); return previous + 1;
    case R_C: PushReact(player, r < 0.6f ? 112 : 119); return previous;
    case R_D: PushReact(player, r < 0.6f ? 111 : 118); return previous;
    case R_NEG_A: PushReact(player, r < 0.4f ? 115 : 119); return previous - 1;
    case R_NEG_B: PushReact(player, r < 0.4f ? 116 : 119); return previous - 1;
    case R_NEUTRAL: PushReact(player, r < 0.4f ? 117 : 118); return previous;
    case R_IDLE:
        // The idle state replaces whatever the actor was doing, whereas the other reactions are
        // pushed on top of it.
        if (player->behaviours != nullptr) Bhv_ClearAll(player);
        Bhv_PushReactIdle(player, Now() + Rand_FloatRange(3.0f, 10.0f), Rand_IntRange(1, 10), column);
        return previous;
    case R_BENCH: Bhv_PushBenchReaction(player, eventType); return previous;
    case R_NONE: return previous;
    }
    return previous;
}

namespace {
// Index 0 is the home side. Both start at 1, the level Emotion_MoodLevel gives for a sum of 0.
int32_t g_mood[2] = {1, 1};
}  // namespace

void Team_SetReactionMood(int32_t level, int32_t first) { g_mood[first != 0 ? 0 : 1] = level < 0 ? 0 : (level > 3 ? 3 : level); }
int32_t Team_GetReactionMood(int32_t first) { return g_mood[first != 0 ? 0 : 1]; }

// One sum runs through both lists and then replaces the side's mood, so an event with neutral
// reactions sets it back to 1. A null team returns 0 and leaves the moods alone.
int32_t Emotion_TeamReact(TEAM_AI_RECORD* team, int32_t eventType)
{
    if (team == nullptr) return 0;
    int32_t sum = 0;
    int32_t n = 0;
    // The cap of 64 ends the walk even if the links form a loop.
    for (COURT_ACTOR* p = team->onCourt; p != nullptr && n < 64; p = Actor_NextSameSide(p), ++n)
        sum = Mvs_ReactPlayer(sum, eventType, p);
    // The bench list holds players of either team, hence the team test; the counter counts those
    // visited, not those who match.
    n = 0;
    for (COURT_ACTOR* b = Actor_GetBenchList(); b != nullptr && n < 64; b = Actor_NextInKindList(b), ++n)
        if (b->team == team) sum = Mvs_ReactPlayer(sum, eventType, b);
    Team_SetReactionMood(Emotion_MoodLevel(sum), team == TeamAI_GetHomeRecord() ? 1 : 0);
    return sum;
}

const VECTOR4* Mvs_GetBenchSpot(int32_t seat)
{
    return seat >= 0 && seat < BENCH_SPOTS ? &g_react.benchSpots[seat] : nullptr;
}

// Keeps just the signs of the bench spot: (851.6, 0, 121.92) gives (775, 0, 774). A null spot or a
// zero coordinate counts as positive.
VECTOR4* Mvs_GetSidelineSpot(VECTOR4* out, const VECTOR4* benchSpot)
{
    const float sx = benchSpot != nullptr && benchSpot->x < 0.0f ? -1.0f : 1.0f;
    const float sz = benchSpot != nullptr && benchSpot->z < 0.0f ? -1.0f : 1.0f;
    *out = VECTOR4{sx * kSidelineX, 0.0f, sz * kSidelineZ, 1.0f};
    return out;
}

// The wipe has to come first, since the idle events that follow read the side words. The idle row
// is the same in every column and weighs nothing, so each existing team starts at mood 1.
void Mvs_InitTeamReactions()
{
    std::memset(&g_react, 0, sizeof(g_react));
    for (int32_t i = 0; i < BENCH_SPOTS; ++i) g_react.benchSpots[i] = VECTOR4{kBenchX, 0.0f, kBenchZ[i], 1.0f};
    Emotion_TeamReact(TeamAI_GetHomeRecord(), TEAM_REACT_IDLE_EVENT);
    Emotion_TeamReact(TeamAI_GetAwayRecord(), TEAM_REACT_IDLE_EVENT);
}
