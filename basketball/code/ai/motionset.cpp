/*
 * Chooses what a locomotion clip request resolves to, from court situation down to one clip and
 * its playback rate. PlayerMotion_GetSituationClass turns ball, role and position into a class,
 * and the set choice takes the first row of kSets with that class whose ranges pass.
 * PlayerMotion_ChooseEntry then picks by speed fraction within the set, and the turn and height
 * choices pick a clip inside the entry. The clip tables are shared mutable state: binding fills
 * their clip pointers and preparing overwrites some angles and rates with measured ones. Authored
 * values must therefore be kept before the first measurement and restored before each later one.
 */
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/speedfactor.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contactpair.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"

namespace {

constexpr float kOpen = FLT_MAX;
constexpr MOTION_RANGE kAny = {0.0f, kOpen};
// A range holding the single value 0, not an empty one: In accepts both ends, so an exact 0 still
// passes, and so does a height within kHeightSlack of 0.
constexpr MOTION_RANGE kNone = {0.0f, 0.0f};
// Widens both ends of a height range, in cm. A player of 208.2 passes a low end of 208.28, because
// the test becomes 208.2 >= 208.18.
constexpr float kHeightSlack = 0.1f;
// A zero-speed running row plays at the rate that carries the player this far a second.
constexpr float kMeasuredPace = 603.504f;

// ---- Placeholder clip data: the tables' rows as the moves clip package holds them ----
// Names are the package's; angles are ANGLE16 (a start or stop clip's direction, a slide's travel).

MOTION_STAND_CLIPS g_standRelaxed = {
    {{"loco_idle_a", nullptr}, {"loco_idle_b", nullptr}}, 2,
    {{"loco_idle_look", nullptr}}, 1,
    {"loco_turn_l", nullptr}, {"loco_turn_r", nullptr},
    {{-16384, {"loco_start_l090", nullptr}}, {0, {"loco_start_000", nullptr}}, {16384, {"loco_start_r090", nullptr}},
     {32767, {"loco_start_180", nullptr}}}, 4,
    {{{0, {"loco_stop_walk", nullptr}}}, {{0, {"loco_stop_run", nullptr}}, {16384, {"loco_stop_run_r090", nullptr}},
                                          {-16384, {"loco_stop_run_l090", nullptr}}}},
    {1, 3},
};

// The counts are written by hand beside the lists and must match them. ForEachSlot stops at the
// count, so a row beyond it would be neither bound nor visited. Here the zero counts leave the
// computer idles, the starts and the stops from a walk empty.
MOTION_STAND_CLIPS g_standDefence = {
    {{"loco_def_idle_a", nullptr}, {"loco_def_idle_b", nullptr}}, 2,
    {}, 0,
    {"loco_def_turn_l", nullptr}, {"loco_def_turn_r", nullptr},
    {}, 0,
    {{}, {{0, {"loco_def_stop", nullptr}}}},
    {0, 1},
};

MOTION_STAND_CLIPS g_standWatch = {
    {{"loco_watch_idle", nullptr}}, 1,
    {{"loco_watch_look", nullptr}}, 1,
    {"loco_watch_turn_l", nullptr}, {"loco_watch_turn_r", nullptr},
    {{0, {"loco_watch_start", nullptr}}}, 1,
    {{}, {{0, {"loco_stop_run", nullptr}}}},
    {0, 1},
};

// Slides: the body faces the heading less the angle.
MOTION_TURN_CLIPS g_slides = {
    2730, 0,  // 15 degrees
    {
        {{"loco_slide_fwd", nullptr}, {nullptr, nullptr}, 1.0f, {nullptr, nullptr}, 0},
        {{"loco_slide_r045", nullptr}, {nullptr, nullptr}, 1.0f, {nullptr, nullptr}, 8192},
        {{"loco_slide_r090", nullptr}, {"loco_slide_step_r", nullptr}, 1.0f, {"loco_slide_in_r", nullptr}, 16384},
        {{"loco_slide_r135", nullptr}, {nullptr, nullptr}, 1.0f, {nullptr, nullptr}, 24576},
        {{"loco_backpedal", nullptr}, {"loco_backpedal_step", nullptr}, 1.0f, {nullptr, nullptr}, 32767},
        {{"loco_slide_l135", nullptr}, {nullptr, nullptr}, 1.0f, {nullptr, nullptr}, -24576},
        {{"loco_slide_l090", nullptr}, {"loco_slide_step_l", nullptr}, 1.0f, {"loco_slide_in_l", nullptr}, -16384},
        {{"loco_slide_l045", nullptr}, {nullptr, nullptr}, 1.0f, {nullptr, nullptr}, -8192},
    },
    8,
};

MOTION_MOVE_CLIPS g_walk = {
    {{0.0f, 1.0f, {"loco_walk", nullptr}}}, 1,
    {nullptr, nullptr},
    {}, 0,
};

// Heights are 12.7 cm apart and the nearest row wins, so the changeovers fall halfway: 196.85 cm
// between short and mid, 209.55 cm between mid and tall.
MOTION_MOVE_CLIPS g_run = {
    {{190.5f, 1.0f, {"loco_run_short", nullptr}}, {203.2f, 1.0f, {"loco_run_mid", nullptr}},
     {215.9f, 1.0f, {"loco_run_tall", nullptr}}}, 3,
    {"loco_run_cpu", nullptr},
    {{-16384, {"loco_run_in_l090", nullptr}}, {16384, {"loco_run_in_r090", nullptr}}}, 2,
};

// The zero rate marks the row for PlayerMotion_PrepareMotionSets, which replaces it once the clip
// is bound. RestoreAuthored must bring the zero back before a new binding, or the rate of the
// previous clip would stay.
MOTION_MOVE_CLIPS g_sprint = {
    {{0.0f, 0.0f, {"loco_sprint", nullptr}}}, 1,  // rate measured from the clip
    {nullptr, nullptr},
    {}, 0,
};

MOTION_MOVE_CLIPS g_defenceRun = {
    {{0.0f, 1.0f, {"loco_def_run", nullptr}}}, 1,
    {nullptr, nullptr},
    {}, 0,
};

// From stance (row) to stance (column); none on the diagonal.
MOTION_CLIP g_stanceClips[MOTION_STANCES][MOTION_STANCES] = {
    {{nullptr, nullptr}, {"loco_stance_0_1", nullptr}, {"loco_stance_0_2", nullptr}},
    {{"loco_stance_1_0", nullptr}, {nullptr, nullptr}, {"loco_stance_1_2", nullptr}},
    {{"loco_stance_2_0", nullptr}, {"loco_stance_2_1", nullptr}, {nullptr, nullptr}},
};

// ---- Entries ----
//                                kind                   stance min    max   sprint  stand          turn       move
const MOTION_ENTRY kStandRelaxed = {LOCO_ENTRY_STANDING, 0, 0.0f, 0.1f, 0, &g_standRelaxed, nullptr, nullptr};
// Neighbouring entries share their end speeds, and both ends are inclusive. At exactly 0.5 walk
// and run are both eligible: a player already running stays in the run, while a fresh choice takes
// the walk because it is listed first.
const MOTION_ENTRY kWalk = {LOCO_ENTRY_MOVING, 0, 0.1f, 0.5f, 0, nullptr, nullptr, &g_walk};
const MOTION_ENTRY kRun = {LOCO_ENTRY_MOVING, 0, 0.5f, 1.0f, 0, nullptr, nullptr, &g_run};
// Overlaps the walk and run speeds, but sprintOnly separates them: the eligibility test refuses
// the ordinary moving entries while sprinting and this one otherwise.
const MOTION_ENTRY kSprint = {LOCO_ENTRY_MOVING, 0, 0.1f, 1.0f, 1, nullptr, nullptr, &g_sprint};
const MOTION_ENTRY kStandDefence = {LOCO_ENTRY_STANDING, 1, 0.0f, 0.1f, 0, &g_standDefence, nullptr, nullptr};
const MOTION_ENTRY kSlide = {LOCO_ENTRY_TURNING, 1, 0.1f, 0.7f, 0, nullptr, &g_slides, nullptr};
const MOTION_ENTRY kDefenceRun = {LOCO_ENTRY_MOVING, 1, 0.7f, 1.0f, 0, nullptr, nullptr, &g_defenceRun};
const MOTION_ENTRY kStandWatch = {LOCO_ENTRY_STANDING, 2, 0.0f, 0.1f, 0, &g_standWatch, nullptr, nullptr};

// Order decides between entries that are both eligible, and the null end is what stops the loops
// in PlayerMotion_ChooseEntry. Entries are shared between lists, so a change of set can leave the
// entry pointer the same.
const MOTION_ENTRY* const kRelaxedEntries[] = {&kStandRelaxed, &kWalk, &kRun, &kSprint, nullptr};
const MOTION_ENTRY* const kDefenceEntries[] = {&kStandDefence, &kSlide, &kDefenceRun, &kSprint, nullptr};
const MOTION_ENTRY* const kWatchEntries[] = {&kStandWatch, &kWalk, &kRun, &kSprint, nullptr};

// ---- The sets, in the order the choice walks them ----
//                 class  lead                        guard                   height                 rating
const MOTION_SET kSets[MOTION_SETS] = {
    {6, kAny, kAny, {208.28f, kOpen}, {0.0f, 63.0f}, kDefenceEntries},
    {6, kAny, kAny, {203.2f, kOpen}, kAny, kDefenceEntries},
    {6, kAny, kAny, {193.04f, kOpen}, kAny, kDefenceEntries},
    {6, kAny, kAny, {0.0f, kOpen}, kAny, kDefenceEntries},
    {6, {213.36f, kOpen}, kAny, kAny, kAny, kDefenceEntries},
    {6, kAny, kAny, kAny, kAny, kDefenceEntries},
    {7, {0.0f, 335.28f}, {0.0f, 182.88f}, kAny, kAny, kDefenceEntries},
    {7, {274.32f, 609.6f}, kAny, kAny, kAny, kDefenceEntries},
    {7, {0.0f, 609.6f}, {152.4f, 335.28f}, kAny, kAny, kDefenceEntries},
    {7, kAny, {213.36f, kOpen}, kAny, kAny, kRelaxedEntries},
    {7, {548.64f, kOpen}, kAny, kAny, kAny, kRelaxedEntries},
    {1, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {0, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {2, kAny, kAny, kAny, kAny, kWatchEntries},
    {4, {0.0f, 426.72f}, kAny, kAny, kAny, kDefenceEntries},
    {4, {396.24f, 731.52f}, kAny, kAny, kAny, kDefenceEntries},
    {4, {701.04f, kOpen}, kAny, kAny, kAny, kRelaxedEntries},
    {5, kAny, kAny, kAny, kAny, kWatchEntries},
    {3, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {8, kAny, kAny, kAny, kAny, kDefenceEntries},
    {9, kAny, kAny, kAny, kAny, kWatchEntries},
    {14, kAny, kAny, kAny, kAny, kWatchEntries},
    {10, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {11, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {12, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {13, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {7, kNone, kNone, kNone, kNone, kDefenceEntries},
    {7, kNone, kNone, kNone, kNone, kRelaxedEntries},
    {7, kAny, kAny, kAny, kAny, kRelaxedEntries},
    {7, kAny, kAny, kAny, kAny, kRelaxedEntries},
};
// A row's position is its public index and also its priority among rows of the same class. The
// last row doubles as the default set, so adding a row at the end changes the fallback.
static_assert(sizeof(kSets) / sizeof(kSets[0]) == MOTION_SETS);

struct MOTION_SET_MODULE {
    int32_t prepared;
};
MOTION_SET_MODULE g_sets;

// Wraps an angle sum or difference into -32768..32767, so that comparisons take the short way
// round. For example 24576 - (-24576) = 49152 becomes -16384, a quarter turn rather than three
// quarters.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs16(int32_t a) { return std::abs(Signed16(a)); }
// Both ends are inclusive, and slack moves each of them outward.
bool In(const MOTION_RANGE& r, float v, float slack = 0.0f) { return v >= r.low - slack && v <= r.high + slack; }

// The authored direction of every slide, kept so a second binding measures from the same start.
int32_t g_authoredSlideAngles[MOTION_LIST_MAX];
// The first index follows the order of the table list in ForEachMeasured: walk, run, sprint,
// defence run. A fifth table needs a larger array as well as a place in that list.
float g_authoredRowSpeeds[4][MOTION_LIST_MAX];
int32_t g_authoredKept;

// Each measured word beside the place its authored value is kept.
template <typename F> void ForEachMeasured(F&& f)
{
    // Keeping and restoring both go through this one walk, so each value returns to the place it
    // came from. A newly measured field has to be added here to survive a second binding.
    for (int32_t i = 0; i < g_slides.count; ++i) f(g_slides.entries[i].angle, g_authoredSlideAngles[i]);
    int32_t k = 0;
    for (MOTION_MOVE_CLIPS* m : {&g_walk, &g_run, &g_sprint, &g_defenceRun}) {
        for (int32_t i = 0; i < m->rowCount; ++i) f(m->rows[i].speed, g_authoredRowSpeeds[k][i]);
        ++k;
    }
}

void KeepAuthored()
{
    // Later calls must not copy again: by then the tables may hold measured values, which would
    // replace the authored ones for good.
    if (g_authoredKept) return;
    g_authoredKept = 1;
    ForEachMeasured([](auto& measured, auto& authored) { authored = measured; });
}

void RestoreAuthored()
{
    // Keeping comes first so that the first ever call does not write the zero-filled arrays over
    // the tables.
    KeepAuthored();
    ForEachMeasured([](auto& measured, auto& authored) { measured = authored; });
}

// Every clip slot of the tables, once each.
template <typename F> void ForEachSlot(F&& f)
{
    auto standSlots = [&](MOTION_STAND_CLIPS& s) {
        for (int32_t i = 0; i < s.idleCount; ++i) f(s.idle[i], MOTION_ROLE_IDLE, 0);
        for (int32_t i = 0; i < s.computerIdleCount; ++i) f(s.computerIdle[i], MOTION_ROLE_IDLE, 0);
        f(s.turnLeft, MOTION_ROLE_TURN_IN_PLACE, 16384);
        f(s.turnRight, MOTION_ROLE_TURN_IN_PLACE, -16384);
        for (int32_t i = 0; i < s.startCount; ++i) f(s.starts[i].clip, MOTION_ROLE_START, s.starts[i].angle);
        for (int32_t k = 0; k < 2; ++k)
            for (int32_t i = 0; i < s.stopCount[k]; ++i) f(s.stops[k][i].clip, MOTION_ROLE_STOP, s.stops[k][i].angle);
    };
    standSlots(g_standRelaxed);
    standSlots(g_standDefence);
    standSlots(g_standWatch);
    for (int32_t i = 0; i < g_slides.count; ++i) {
        MOTION_TURN_ENTRY& e = g_slides.entries[i];
        // The kept angle is passed on instead of the entry's own, since that one may have been
        // measured. The visitor thus sees the same angle before and after binding, provided
        // KeepAuthored has run.
        const int32_t authored = g_authoredSlideAngles[i];
        f(e.clip, MOTION_ROLE_SLIDE, authored);
        f(e.turnClip, MOTION_ROLE_SLIDE_STEP, authored);
        f(e.turnStartClip, MOTION_ROLE_START, authored);
    }
    for (MOTION_MOVE_CLIPS* m : {&g_walk, &g_run, &g_sprint, &g_defenceRun}) {
        for (int32_t i = 0; i < m->rowCount; ++i) f(m->rows[i].clip, MOTION_ROLE_RUN, 0);
        f(m->computer, MOTION_ROLE_RUN, 0);
        for (int32_t i = 0; i < m->startCount; ++i) f(m->starts[i].clip, MOTION_ROLE_START, m->starts[i].angle);
    }
    // The diagonal slots are walked too. Their names are null, so the visitor skips them and
    // binding leaves their clips null.
    for (auto& row : g_stanceClips)
        for (MOTION_CLIP& c : row) f(c, MOTION_ROLE_STANCE_CHANGE, 0);
}

}  // namespace

const MOTION_SET* PlayerMotion_GetMotionSet(int32_t index)
{
    return index >= 0 && index < MOTION_SETS ? &kSets[index] : nullptr;
}

int32_t PlayerMotion_GetMotionSetIndex(const MOTION_SET* set)
{
    // Only pointers into kSets have an index; null or a set held elsewhere gives -1.
    return set != nullptr && set >= kSets && set < kSets + MOTION_SETS ? static_cast<int32_t>(set - kSets) : -1;
}

const MOTION_SET* PlayerMotion_GetDefaultMotionSet() { return &kSets[MOTION_SETS - 1]; }

const MOTION_CLIP* PlayerMotion_GetStanceClip(int32_t from, int32_t to)
{
    if (from < 0 || from >= MOTION_STANCES || to < 0 || to >= MOTION_STANCES) return nullptr;
    // A valid pair gives a non-null slot even on the diagonal, where the clip inside is null, so
    // callers must test the clip and not just the returned pointer.
    return &g_stanceClips[from][to];
}

void PlayerMotion_ForEachMotionClip(MOTION_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    // ForEachSlot reads the kept slide angles. Without this, a visit made before the first binding
    // would report 0 for every slide.
    KeepAuthored();
    ForEachSlot([&](MOTION_CLIP& c, int32_t role, int32_t angle) {
        // Visits slots rather than distinct names: loco_stop_run is named by both the relaxed and
        // the watch tables and is reported twice.
        if (c.name != nullptr) visit(user, c.name, role, 0.0f, angle);
    });
}

int32_t PlayerMotion_BindMotionClips(uint32_t package)
{
    // Measured angles and rates belong to the clips bound before, so the authored values go back
    // before new pointers are looked up. A slide whose new clip is null or goes nowhere then falls
    // back to its authored angle.
    RestoreAuthored();
    int32_t found = 0;
    ForEachSlot([&](MOTION_CLIP& c, int32_t, int32_t) {
        c.clip = c.name != nullptr ? Mvs_FindMoveClip(package, c.name) : nullptr;
        // Counts filled slots, so a clip named in two tables counts twice.
        found += c.clip != nullptr;
    });
    // Without clearing the flag the call below would return at once and leave the sprint rate at
    // its authored zero.
    g_sets.prepared = 0;
    PlayerMotion_PrepareMotionSets();
    return found;
}

void PlayerMotion_PrepareMotionSets()
{
    if (g_sets.prepared) return;
    g_sets.prepared = 1;
    for (int32_t i = 0; i < g_slides.count; ++i) {
        MOTION_TURN_ENTRY& e = g_slides.entries[i];
        // An unbound entry keeps its authored angle, so preparing the tables before any clip is
        // bound measures nothing here.
        if (e.clip.clip == nullptr) continue;
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(e.clip.clip, &d, 0.0f, e.clip.clip->duration);
        // A clip that goes nowhere keeps the angle its row was written with.
        if (d.x * d.x + d.z * d.z > 1.0f) e.angle = Signed16(Math_Atan2ToAngle(d.x, d.z));
    }
    for (MOTION_MOVE_CLIPS* m : {&g_walk, &g_run, &g_sprint, &g_defenceRun}) {
        for (int32_t i = 0; i < m->rowCount; ++i) {
            MOTION_HEIGHT_ROW& r = m->rows[i];
            // A non-zero rate is taken as authored and left alone.
            if (r.speed != 0.0f || r.clip.clip == nullptr) continue;
            // The rate that carries the player kMeasuredPace cm a second: the clip's own pace is
            // its root travel over its length. A clip of no length or no travel plays at 1.
            ANM_ROOT_SAMPLE d{};
            const float length = r.clip.clip->duration;
            Anm_GetClipRootDelta(r.clip.clip, &d, 0.0f, length);
            const float travel = std::sqrt(d.x * d.x + d.z * d.z);
            // A clip 1 second long that travels 301.752 cm gets 603.504 * 1 / 301.752 = 2, so it
            // plays at double rate.
            r.speed = length > 0.0f && travel > 0.0f && std::isfinite(travel / length) ? kMeasuredPace * length / travel : 1.0f;
        }
    }
    PlayerMotion_PreparePairTable();
}

// ---- Choices ----

const MOTION_SET* PlayerMotion_ChooseMotionSet(COURT_ACTOR* actor, const MOTION_SET* current)
{
    return PlayerMotion_ChooseMotionSetGuarding(actor, current, PlayerMotion_GetGuardTarget(actor));
}

const MOTION_SET* PlayerMotion_ChooseMotionSetGuarding(COURT_ACTOR* actor, const MOTION_SET* current, COURT_ACTOR* guard)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = nullptr;
    if (ball != nullptr) {
        holder = ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
        // During a pass nobody holds the ball, so the passer stands in as holder until the state
        // changes. This keeps the lead measured from a player instead of jumping to the ball in
        // the air.
        if (holder == nullptr && ball->state == BALL_STATE_PASSED && ball->lastHolder != nullptr &&
            ball->lastHolder->kind == ACTOR_KIND_PLAYER)
            holder = ball->lastHolder;
    }
    VECTOR4 me{}, ballPos{};
    Actor_GetPosition(actor, &me);
    if (ball != nullptr) Ball_GetPosition(ball, &ballPos);
    float lead;
    if (ball != nullptr && ball->state == BALL_STATE_SHOT) {
        lead = Actor_GetDistToPlayBasket(actor);
    } else if (holder != nullptr && holder->motion != nullptr) {
        VECTOR4 h{}, v{};
        Actor_GetPosition(holder, &h);
        v = holder->motion->current.velocity;
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        // The point aimed at lies a third of a second ahead of the holder, but no further than
        // 152.4 cm and no further than his distance to the ball. At 300 cm/s that is 100 cm; at
        // 600 the 200 is cut to 152.4; with the ball 60 cm away it is 60.
        float ahead = speed / 3.0f;
        if (ahead > 152.4f) ahead = 152.4f;
        const float toBall = std::sqrt((ballPos.x - h.x) * (ballPos.x - h.x) + (ballPos.z - h.z) * (ballPos.z - h.z));
        if (ahead > toBall) ahead = toBall;
        // A holder who stands still has no direction to lead in, and dividing by his speed would
        // give an invalid position.
        if (speed > 0.0f) {
            h.x += v.x / speed * ahead;
            h.z += v.z / speed * ahead;
        }
        lead = Actor_GetDistToPoint(actor, &h);
    } else {
        lead = ball != nullptr ? Actor_GetDistToPoint(actor, &ballPos) : 0.0f;
    }
    // No guard target counts as distance 0, so ranges that start at 0 accept it as they would a
    // very close opponent.
    const float guardDistance = guard != nullptr ? Actor_GetDistToActor(actor, guard) : 0.0f;
    const float height = Actor_GetHeightCm(actor);
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    const float rating = record != nullptr ? static_cast<float>(AI_GetRating22(record)) : 50.0f;
    int32_t goalSide = 0;
    if (guard != nullptr && guard == holder) {
        const float margin = current != nullptr && current->situationClass == 6 ? 30.48f : 0.0f;
        goalSide = Actor_GetDistToPlayBasket(actor) + margin <= Actor_GetDistToPlayBasket(holder) ? 1 : 0;
    }
    const int32_t cls = PlayerMotion_GetSituationClass(actor, goalSide, guardDistance, current);
    auto passes = [&](const MOTION_SET* s) {
        return In(s->lead, lead) && In(s->guard, guardDistance) && In(s->height, height, kHeightSlack) &&
               In(s->rating, rating);
    };
    // A set is kept only within its class. Overlapping ranges then stop flicker: in class 4 the
    // first set holds out to 426.72 cm while the second holds in to 396.24, so a player at 410
    // stays in whichever he has. Outside class 6, a player above 0.3 speed who is not sprinting
    // keeps his set even beyond its ranges.
    if (current != nullptr && current->situationClass == cls) {
        const float speed = actor->moveState != nullptr ? actor->moveState->steering.speedFraction : 0.0f;
        if (passes(current) || (cls != 6 && !PlayerMotion_IsSprinting(actor) && speed > 0.3f)) return current;
    }
    // The first passing row wins, so the narrower rows must precede the catch-all ones. In class
    // 7, a lead of 300 and a guard distance of 100 fit two rows, and the earlier one is taken.
    for (const MOTION_SET& s : kSets)
        if (s.situationClass == cls && passes(&s)) return &s;
    return PlayerMotion_GetDefaultMotionSet();
}

namespace {

// Held ball: 1; in flight: 2; at rest, rolling or loose after a touch: 0.
constexpr int32_t kBallGroups[10] = {0, 1, 0, 2, 2, 1, 1, 0, 1, 1};

// A heading override settles it at once, and a slot that already has a set without an override
// counts as not turned. Only a player without a set is judged by his clip: it needs one of the
// 0x3E0 attribute bits and a body more than 45 degrees (8192) off the motion's facing.
bool IdleTurned(COURT_ACTOR* actor, const LOCOMOTION_STATE* s)
{
    if (s != nullptr && s->headingMode != 0) return true;
    if (s != nullptr && s->set != nullptr) return false;
    const ANM_INSTANCE* in = actor->instance;
    if (in == nullptr || (in->clipAttribute & 0x3E0u) == 0 || actor->motion == nullptr) return false;
    return Abs16(Actor_GetBodyHeading(actor) - actor->motion->current.facing) > 8192;
}

}  // namespace

int32_t PlayerMotion_GetSituationClass(COURT_ACTOR* actor, int32_t goalSide, float guardDistance,
                                       const MOTION_SET* current)
{
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    const bool turned = IdleTurned(actor, s);
    // The tests run from most to least specific, and the first hit returns. Holding the ball
    // outranks the move flag, which outranks the relaxed phase; the ball's state is consulted only
    // after all three.
    if (Actor_GetHeldBall(actor) != nullptr) {
        const bool handA = actor->moveState != nullptr && (actor->moveState->moveFlags & 0x1u) != 0;
        if (turned) return handA ? 12 : 13;
        return handA ? 10 : 11;
    }
    if (actor->moveState != nullptr && (actor->moveState->moveFlags & 0x8000000u) != 0) return 2;
    if (PlayerMotion_IsRelaxedPhase(actor)) return turned ? 0 : 1;
    BALL_RECORD* ball = Ball_GetGameBall();
    // A state outside 0..9 is read as 0 so it cannot index past the group table. Both that and a
    // missing ball end in class 3.
    const int32_t state = ball != nullptr && ball->state >= 0 && ball->state < 10 ? ball->state : 0;
    const int32_t group = ball != nullptr ? kBallGroups[state] : 0;
    const bool offence = Player_IsOnOffense(actor) != 0;
    if (group == 1) {
        if (offence) {
            if (Mvs_IsInPostUp(actor)) return 14;
            if (Actor_GetDistToPlayBasket(actor) <= 1219.2f || turned) return 9;
            return 3;
        }
        if (goalSide) {
            // Class 8 is harder to leave than to enter. It begins under 182.88 cm from the basket
            // and 152.4 cm from the guard target, and once current it lasts until one of them
            // reaches 213.36 or 182.88.
            const float extra = current != nullptr && current->situationClass == 8 ? 30.48f : 0.0f;
            if (Actor_GetDistToPlayBasket(actor) < 182.88f + extra && guardDistance < 152.4f + extra) return 8;
            return 6;
        }
        if (Actor_GetDistToPlayBasket(actor) <= 1219.2f || turned) return 7;
        return 3;
    }
    if (group == 2) return offence ? 5 : 4;
    return 3;
}

const MOTION_ENTRY* PlayerMotion_ChooseEntry(COURT_ACTOR* actor, const MOTION_ENTRY* current,
                                             const MOTION_ENTRY* const* entries, int32_t changed)
{
    if (entries == nullptr || entries[0] == nullptr) return nullptr;
    MOVE_STATE* ms = actor->moveState;
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    const CONTROL_RECORD* c = actor->control;
    const int32_t sprint = PlayerMotion_IsSprinting(actor);
    // A keep-still request makes the stick count as zero, so it can neither raise the speed below
    // nor hold a moving entry.
    const bool hold = c != nullptr && (c->stateBits & CONTROL_KEEP_STILL) != 0;
    const float stick = c != nullptr && !hold ? c->desiredSpeed : 0.0f;
    float speed = ms != nullptr ? ms->steering.speedFraction : 0.0f;
    const uint32_t attribute = actor->instance != nullptr ? actor->instance->clipAttribute : 0u;
    const bool starting = s != nullptr && (s->timeStanding > 0.0f || s->timeMoving < 0.1f);
    const int32_t stickAngle = c != nullptr ? c->desiredHeading : 0;
    const int32_t heading = ms != nullptr ? ms->steering.heading : 0;
    // While the player is getting under way, a stick asking for more speed within 45 degrees of
    // his heading is taken at once rather than waiting for steering to catch up. This writes the
    // move state too, so the function changes the player and is not a pure query; the clamp that
    // follows touches only the local speed.
    if ((starting || (attribute & 0x70u) != 0) && speed > 0.3f && (Abs16(stickAngle - heading) <= 8192 || speed == 0.0f) &&
        stick > speed) {
        speed = stick;
        if (ms != nullptr) ms->steering.speedFraction = speed;
    }
    if (speed < 0.0f) speed = 0.0f;
    if (speed > 1.0f) speed = 1.0f;
    auto eligible = [&](const MOTION_ENTRY* e, int32_t withSprint) {
        return (!e->sprintOnly || withSprint) && (e->kind == LOCO_ENTRY_STANDING || e->sprintOnly || !withSprint) &&
               speed >= e->minSpeed && speed <= e->maxSpeed;
    };
    // A changed set skips this, since the old entry may not be in the new list.
    if (!changed && current != nullptr) {
        if (eligible(current, sprint)) return current;
        // Rides out a short dip in speed. Running with the stick at 0.8, a drop to 0.4 keeps the
        // run because the gap is 0.4; at 0.2 the gap is 0.6 and the choice starts afresh.
        if (stick - speed < 0.5f && stick >= current->minSpeed && stick <= current->maxSpeed) return current;
    }
    for (int32_t i = 0; entries[i] != nullptr; ++i)
        if (eligible(entries[i], sprint)) return entries[i];
    // Second pass with the sprint condition reversed, for a list that has no entry at this speed
    // in the player's own mode. The three lists above cover 0 to 1 in both modes and are served by
    // the first pass.
    for (int32_t i = 0; entries[i] != nullptr; ++i)
        if (eligible(entries[i], !sprint)) return entries[i];
    return nullptr;
}

const MOTION_TURN_ENTRY* PlayerMotion_ChooseTurnEntry(COURT_ACTOR* actor, int32_t heading,
                                                      const MOTION_TURN_ENTRY* current, const MOTION_TURN_CLIPS* list,
                                                      int32_t changed)
{
    if (list == nullptr || list->count <= 0) return nullptr;
    const int32_t moving = actor->moveState != nullptr ? actor->moveState->steering.heading : 0;
    // Direction of travel relative to the facing, the same measure as the entries' angles. Running
    // at 16384 while facing 0 gives 16384, which matches the slide to the right.
    const int32_t d = Signed16(moving - heading);
    const MOTION_TURN_ENTRY* best = &list->entries[0];
    int32_t bestDistance = Abs16(d - best->angle);
    for (int32_t i = 1; i < list->count; ++i) {
        const int32_t distance = Abs16(d - list->entries[i].angle);
        if (distance < bestDistance) {
            best = &list->entries[i];
            bestDistance = distance;
        }
    }
    // An entry from another list is ignored, as its angle says nothing about this one.
    const bool inList = current != nullptr && current >= list->entries && current < list->entries + list->count;
    if (!changed && inList && current != best) {
        const int32_t between = Abs16(current->angle - best->angle);
        // The current entry is favoured by the hysteresis, but by at most three quarters of the
        // gap between the two. Between 0 and 8192 the limit is 2730, so the switch comes near 5461
        // instead of 4096. For entries only 2000 apart the limit is 1500; a full 2730 would hold
        // the old entry even when travel matched the new one exactly.
        const int32_t limit = list->hysteresis < 3 * between / 4 ? list->hysteresis : 3 * between / 4;
        if (Abs16(d - current->angle) < bestDistance + limit) return current;
    }
    return best;
}

float PlayerMotion_ScaleClipSpeed(COURT_ACTOR* actor, float speed)
{
    const float base = Player_GetSpeedFactor(actor, PlayerMotion_IsSprinting(actor));
    LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(actor);
    float c = 1.0f;
    float d = 1.0f;
    // The range test also protects the division below from an entry whose speeds are equal.
    if (s != nullptr && s->entry != nullptr && s->entry->kind == LOCO_ENTRY_TURNING && s->entry->turn != nullptr &&
        !s->entry->turn->noScale && s->entry->maxSpeed > s->entry->minSpeed) {
        const float lo = s->entry->minSpeed, hi = s->entry->maxSpeed;
        float f = actor->moveState != nullptr ? actor->moveState->steering.speedFraction : lo;
        f = f < lo ? lo : (f > hi ? hi : f);
        // Runs from 0.85 at the entry's lowest speed to 1 at its highest. For the defensive slide,
        // 0.1 to 0.7, a speed of 0.4 gives 0.3 * 0.15 / 0.6 + 0.85 = 0.925.
        c = (f - lo) * 0.15f / (hi - lo) + 0.85f;
    }
    if (s != nullptr && s->set != nullptr && s->set->situationClass == 6 && !Player_IsOnOffense(actor)) {
        PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
        const float a = record != nullptr ? static_cast<float>(AI_GetRating21(record)) : 50.0f;
        const float b = record != nullptr ? static_cast<float>(AI_GetRating22(record)) : 50.0f;
        float dist = Actor_GetDistToPlayBasket(actor);
        dist = dist < 182.88f ? 182.88f : (dist > 365.76f ? 365.76f : dist);
        // Near the basket both ratings weigh the same, and from 365.76 cm outward only rating 22
        // counts. With ratings 21 and 22 at 60 and 80, v is 70 at 182.88 cm or closer and 80 at
        // the far end.
        float v = 0.5f * (a + (b - a) * (dist - 182.88f) / 182.88f) + 0.5f * b;
        v = v < 55.0f ? 55.0f : (v > 95.0f ? 95.0f : v);
        // Maps 55..95 onto 0.85..1.05, so a v of 70 gives 0.925. A player without a record has 50
        // for both ratings, is raised to 55 and plays at 0.85.
        d = (v - 55.0f) * 0.2f / 40.0f + 0.85f;
    }
    return base * speed * c * d;
}

const ANM_CLIP* PlayerMotion_ChooseClipByHeight(COURT_ACTOR* actor, const MOTION_MOVE_CLIPS* clips, float* speed)
{
    if (clips == nullptr || clips->rowCount <= 0) {
        // With no rows the rate is a plain 1, without the player's scaling, and the null clip
        // tells the caller nothing was chosen.
        if (speed != nullptr) *speed = 1.0f;
        return nullptr;
    }
    const float height = Actor_GetHeightCm(actor);
    // Equal distances keep the earlier row, and a table with one row ignores height altogether. A
    // player of 198 cm is 7.5 from the short run and 5.2 from the mid one, so he gets the mid.
    const MOTION_HEIGHT_ROW* best = &clips->rows[0];
    for (int32_t i = 1; i < clips->rowCount; ++i)
        if (std::fabs(clips->rows[i].height - height) < std::fabs(best->height - height)) best = &clips->rows[i];
    if (speed != nullptr) *speed = PlayerMotion_ScaleClipSpeed(actor, best->speed);
    // Null when the chosen row's clip is not bound, although the rate has still been written.
    return best->clip.clip;
}
