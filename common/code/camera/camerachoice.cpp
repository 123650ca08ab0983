/*
 * Picks which broadcast camera position should film a slot's subject, and answers where actors are
 * and whether one is hidden from an eye. A candidate is tried out in a scratch slot, its focus,
 * eye and obstruction are kept in a record, and the selection then filters and compares records by
 * obstruction, distance, bearing, elevation and subject spread. The winner's position stage goes
 * to the slot the director drives. Settings, records, scratch slot and replay matrices share one
 * global, so the scratch slot must be reset before the first trial, and records and replay
 * matrices must be cleared whenever the scene moves on. Actor queries read the shown replay first,
 * then the live joints or motion.
 */
#include "common/code/camera/camerachoice.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/camera/camera.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/camera/cameraplacement.h"

namespace {

// As the default maximum distance this sets no upper limit, and as a starting minimum any ordinary
// distance beats it.
constexpr float kLargest = 3.4028235e38f;
constexpr float kDefaultMinDistance = 400.0f;
// The bearing measured here never exceeds 180, so this default turns nobody away.
constexpr float kDefaultMaxBearing = 180.0f;
constexpr float kDefaultMaxElevation = 25.0f;
constexpr float kFilmWidth = 400.0f;
// Indexed by point kind: 0 is the head, 1 is joint 9 and 2 is the root, which also gives the
// replay heading.
constexpr int32_t kPointBones[CAMERA_ACTOR_POINT_KINDS] = {ACTOR_JOINT_HEAD, 9, ACTOR_JOINT_ROOT};

// Rows 1 to 4 of the position sets; row 0 is every position.
constexpr int32_t kSetMembers[CAMERA_POSITION_SETS][16] = {
    {-1},
    {0, 1, 2, 4, 6, 8, 14, 16, 18, -1},
    {0, 2, 6, 14, 18, 22, 23, 25, 26, -1},
    {1, 4, 8, 16, 18, 22, 24, 25, 27, -1},
    {2, 4, 6, 8, 14, 16, 18, 22, 23, 24, 25, 26, 27, -1},
};

// Replay matrices of one actor. The matrices are kept per kind, but the single reference is
// overwritten whenever another kind is read.
struct REPLAY_POINT_CACHE {
    int32_t valid[CAMERA_ACTOR_POINT_KINDS];
    MATRIX4 matrix[CAMERA_ACTOR_POINT_KINDS];
    VECTOR4 reference;
};

struct CAMERA_CHOICE {
    CAMERA_CHOICE_RECORD records[CAMERA_POSITION_COUNT];
    CAMERA_SLOT scratch;
    CAMERA_CHOICE_SETTINGS settings;
    // Indexed by the actor's place in the actor list, not by identity, so the cache must be
    // cleared before that list changes order.
    REPLAY_POINT_CACHE replay[CAMERA_REPLAY_ACTORS];
    // The replay being shown, asked once a frame: every point query of the frame reads it.
    int32_t sourceKnown;
    void* source;
};

CAMERA_CHOICE g_choice{};

bool ValidPosition(int32_t p) { return p >= 0 && p < CAMERA_POSITION_COUNT; }

// Degrees between the way the first subject faces and the direction from the focus to the eye,
// from 0 (eye ahead of the actor) to 180 (behind). Without an actor it is 0, the best possible
// bearing.
float BearingOf(const CAMERA_CHOICE_RECORD& r)
{
    const COURT_ACTOR* actor = r.focus.subjectCount > 0 ? r.focus.subjects[0].actor : nullptr;
    if (actor == nullptr) return 0.0f;
    const ANGLE16 toEye = Math_AngleToPointXZ(&r.focus.point, &r.position.eye);
    // Taking the difference as a signed 16-bit value gives the shorter way round. Heading 0x0100
    // against 0xFF00 yields 512 units, or 2.8 degrees, instead of nearly a full turn.
    const int16_t d = static_cast<int16_t>(static_cast<uint16_t>(Actor_GetHeading(actor) - toEye));
    return std::fabs(static_cast<float>(d)) * (360.0f / 65536.0f);
}

// Asks only whether the position suits the slot's subject. It needs no record and ignores the
// choice settings.
bool AvailableFor(int32_t position, CAMERA_SLOT* slot)
{
    CAMERA_POSITION_SUBJECT subject;
    CameraPosition_SubjectOf(&slot->focus, &subject);
    return CameraPosition_IsAvailable(position, &subject) != 0;
}

// Where the projection of a point lands as seen from the eye along forward.
struct PROJECTED {
    float lateral, vertical, depth;
};

PROJECTED Project(const VECTOR4& p, const VECTOR4& eye, const VECTOR4& right, const VECTOR4& up,
                  const VECTOR4& forward, float D)
{
    const VECTOR4 v = CameraVec_Sub(p, eye);
    const float d = CameraVec_Dot3(forward, v);
    const float s = d / D;
    return PROJECTED{CameraVec_Dot3(right, v) * s, CameraVec_Dot3(up, v) * s, d};
}

struct PERSON {
    PROJECTED base, top;
    float facing;  // |forward . heading direction|
};

bool Blocks(const PERSON& p, float tx, float ty, float D, float subjectBaseDepth)
{
    if (!(p.base.depth > 0.0f && p.base.depth < subjectBaseDepth)) return false;
    const float k = p.base.depth / D;
    // First region: a box around the root point that reaches four times as far down as up.
    if (tx > p.base.lateral - 30.0f * k && tx < p.base.lateral + 30.0f * k && ty > p.base.vertical - 60.0f * k &&
        ty < p.base.vertical + 15.0f * k)
        return true;
    const float k0 = p.top.depth / D;
    float ux = p.top.lateral - p.base.lateral, uy = p.top.vertical - p.base.vertical;
    float L = std::sqrt(ux * ux + uy * uy);
    // With top and base almost coinciding there is no usable axis, and dividing by L could divide
    // by zero. A vertical axis of length 0 stands in.
    if (L <= 1.0f) {
        ux = 0.0f;
        uy = 1.0f;
        L = 0.0f;
    } else {
        ux /= L;
        uy /= L;
    }
    const float rx = tx - p.top.lateral, ry = ty - p.top.vertical;
    const float across = ux * ry - uy * rx;
    const float along = ux * rx + uy * ry;
    // The half width grows from 12 for a person seen side-on to 30 for one facing along or against
    // the line of sight.
    const float half = k0 * (12.0f + 18.0f * p.facing);
    if (across > -half && across < half) {
        const bool inAlong = uy > 0.0f ? (along > -15.0f * k0 - L && along < 0.0f) : (along > -15.0f * k0 && along < L);
        if (inAlong) return true;
    }
    // Last region: the head, 12 to either side of the top point, from 5 below it to 20 beyond it
    // along the body axis.
    return across > -12.0f * k0 && across < 12.0f * k0 && along > -5.0f * k0 && along < 20.0f * k0;
}

int32_t PlaceInList(const COURT_ACTOR* actor)
{
    int32_t i = 0;
    for (const COURT_ACTOR* a = CameraGame_AllActors(); a != nullptr && i < CAMERA_REPLAY_ACTORS; a = a->nextActor, ++i) {
        if (a == actor) return i;
    }
    return -1;
}

// The replay's matrix of the point, read once a frame; null when no replay is shown or the actor
// is not in the first 86 of the list.
const MATRIX4* ReplayMatrix(const COURT_ACTOR* actor, int32_t kind, const VECTOR4** reference)
{
    // A null answer is remembered too, so outside a replay the source is also asked just once
    // until the cache is cleared.
    if (!g_choice.sourceKnown) {
        g_choice.source = Camera_GetReplaySource();
        g_choice.sourceKnown = 1;
    }
    void* source = g_choice.source;
    if (source == nullptr || actor == nullptr || kind < 0 || kind >= CAMERA_ACTOR_POINT_KINDS) return nullptr;
    const int32_t place = PlaceInList(actor);
    if (place < 0) return nullptr;
    REPLAY_POINT_CACHE& c = g_choice.replay[place];
    if (!c.valid[kind]) {
        // The lookup leaves matrix and position unchanged while its hook is empty, so both need
        // defined values first. The entry counts as read either way, and callers then get the
        // identity, not the live matrix.
        c.matrix[kind] = MATRIX4{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
        c.reference = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        // The source's time is its buffer's playback position.
        CameraGame_ActorJointMatrix(source, actor, kPointBones[kind], &c.matrix[kind],
                                   &c.reference);
        c.valid[kind] = 1;
    }
    if (reference != nullptr) *reference = &c.reference;
    return &c.matrix[kind];
}

const MATRIX4* LiveMatrix(const COURT_ACTOR* actor, int32_t kind)
{
    if (actor == nullptr || actor->jointMatrices == nullptr || kind < 0 || kind >= CAMERA_ACTOR_POINT_KINDS)
        return nullptr;
    return &actor->jointMatrices[kPointBones[kind]];
}

// Only the position stage is taken over. The slot keeps its own focus and lens although the record
// holds both.
void CopyStagesInto(CAMERA_SLOT* slot, const CAMERA_CHOICE_RECORD& r)
{
    CameraStage_CopyKeepingLinks(&slot->position, r.position);
}

}  // namespace

// ---- Settings ----

void CameraPositionChoice_SetDefaults()
{
    CAMERA_CHOICE_SETTINGS& s = g_choice.settings;
    for (int32_t p = 0; p < CAMERA_POSITION_COUNT; ++p) {
        // Weights and limits go back to their defaults along with the permissions, so nothing from
        // an earlier choice carries over.
        s.allowed[p] = CameraPosition_IsEnabledByDefault(p);
        s.weight[p] = 1.0f;
    }
    s.obstructionTest = 1;
    s.minDistance = kDefaultMinDistance;
    s.maxDistance = kLargest;
    s.maxBearing = kDefaultMaxBearing;
    s.maxElevation = Math_DegreesToAngle(kDefaultMaxElevation);
}

// The weight is the chance of entering the draw among positions of similar bearing. It does not
// limit a position that wins outright on spread or bearing, so weight 0 is not the same as
// forbidding.
void CameraPositionChoice_Allow(int32_t position, float weight)
{
    if (!ValidPosition(position)) return;
    g_choice.settings.allowed[position] = 1;
    g_choice.settings.weight[position] = weight;
}

void CameraPositionChoice_Forbid(int32_t position)
{
    if (ValidPosition(position)) g_choice.settings.allowed[position] = 0;
}

// Weights stay as they are. Followed by calls that allow single positions, this restricts the
// choice to a short list.
void CameraPositionChoice_ForbidAll()
{
    for (int32_t& a : g_choice.settings.allowed) a = 0;
}

// The argument is inverted: nonzero switches the test off.
void CameraPositionChoice_SetObstructionTest(int32_t off) { g_choice.settings.obstructionTest = off ? 0 : 1; }
void CameraPositionChoice_SetMinDistance(float cm) { g_choice.settings.minDistance = cm; }
void CameraPositionChoice_SetMaxDistance(float cm) { g_choice.settings.maxDistance = cm; }
void CameraPositionChoice_SetMaxBearing(float degrees) { g_choice.settings.maxBearing = degrees; }
// Stored as a 16-bit angle and later compared as signed, so a limit of 180 degrees or more would
// turn negative.
void CameraPositionChoice_SetMaxElevation(float degrees) { g_choice.settings.maxElevation = Math_DegreesToAngle(degrees); }

int32_t CameraPositionChoice_IsAllowed(int32_t position)
{
    return ValidPosition(position) ? g_choice.settings.allowed[position] : 0;
}

// Unlike allowing a position, this leaves its weight alone.
void CameraPositionChoice_SetAllowedFlag(int32_t position, int32_t flag)
{
    if (ValidPosition(position)) g_choice.settings.allowed[position] = flag;
}

void CameraPositionChoice_SetWeight(int32_t position, float weight)
{
    if (ValidPosition(position)) g_choice.settings.weight[position] = weight;
}

const CAMERA_CHOICE_SETTINGS* CameraPositionChoice_GetSettings() { return &g_choice.settings; }

int32_t CameraPositionChoice_InSet(int32_t set, int32_t position)
{
    if (set < 0 || set >= CAMERA_POSITION_SETS || !ValidPosition(position)) return 0;
    if (set == 0) return 1;
    // The -1 is essential: unused entries of a row are 0, which is itself a valid position.
    for (const int32_t* m = kSetMembers[set]; *m >= 0; ++m) {
        if (*m == position) return 1;
    }
    return 0;
}

// ---- Cache ----

void CameraPositionChoice_Invalidate()
{
    CameraSubject_ForgetActorPoints();
    // A valid record is reused whatever slot is passed in, so records must be dropped when the
    // subject or the scene changes.
    for (CAMERA_CHOICE_RECORD& r : g_choice.records) r.valid = 0;
}

// Builds the scratch slot's pipeline, which the trial's snap runs. Copying another slot into it
// only takes over the state of the stages.
void CameraPositionChoice_ResetScratch() { CameraSlot_Reset(&g_choice.scratch); }

// The record may be stale or never filled; its valid flag tells whether the values count.
const CAMERA_CHOICE_RECORD* CameraPositionChoice_GetRecord(int32_t position)
{
    return ValidPosition(position) ? &g_choice.records[position] : nullptr;
}

int32_t CameraPositionChoice_IsObstructed(int32_t position)
{
    return ValidPosition(position) ? g_choice.records[position].obstructed : 0;
}

// The widest angle at the eye between the first subject and any other. Others are not compared
// with each other: two subjects 10 degrees to either side of the first give 10, not 20. Fewer than
// two subjects give 0.
ANGLE16 CameraPositionChoice_GetSpread(int32_t position)
{
    if (!ValidPosition(position)) return 0;
    const CAMERA_CHOICE_RECORD& r = g_choice.records[position];
    if (r.focus.subjectCount < 2) return 0;
    const VECTOR4& eye = r.position.eye;
    VECTOR4 a = CameraVec_Sub(r.focus.subjects[0].point, eye);
    Math_Vec4Normalize(&a, &a);
    float widest = 0.0f;
    for (int32_t i = 1; i < r.focus.subjectCount && i < CAMERA_FOCUS_SUBJECTS; ++i) {
        VECTOR4 b = CameraVec_Sub(r.focus.subjects[i].point, eye);
        Math_Vec4Normalize(&b, &b);
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
        // return NaN.
        const float angle = std::acos(Camera_Clamp(CameraVec_Dot3(a, b), -1.0f, 1.0f));
        if (angle > widest) widest = angle;
    }
    // Converts radians to 16-bit units: a quarter turn becomes 16384.
    return static_cast<ANGLE16>(widest * (32768.0f / 3.14159265f));
}

void CameraPositionChoice_Prepare(int32_t position, CAMERA_SLOT* slot)
{
    if (!ValidPosition(position) || slot == nullptr) return;
    CAMERA_CHOICE_RECORD& r = g_choice.records[position];
    // Keeps the trial to one per position until the records are invalidated, however many queries
    // follow.
    if (r.valid) return;
    CAMERA_SLOT* scratch = &g_choice.scratch;
    CameraSlot_CopyFrom(scratch, slot);
    // Has to follow the copy, which would otherwise overwrite the position stage with that of the
    // slot.
    CameraPosition_SetBroadcast(&scratch->position, position, scratch);
    CameraSlot_Snap(scratch);
    r.focus = scratch->focus;
    r.position = scratch->position;
    r.lens = scratch->lens;
    // The pipeline's final eye replaces the position stage's own, since later stages may have
    // moved it. The obstruction test below needs this value.
    r.position.eye = scratch->pipeline.output.eye;
    // Threshold 2 means that at least three of the four sample points must be hidden.
    r.obstructed = Camera_IsSubjectObscured(&r.focus, &r.position.eye, 2);
    r.valid = 1;
}

int32_t CameraPositionChoice_IsAcceptable(int32_t position, CAMERA_SLOT* slot)
{
    if (!ValidPosition(position) || slot == nullptr) return 0;
    // Refreshes the focus without advancing time, so that availability is judged on the subject as
    // it is now.
    CameraFocus_Update(&slot->focus, slot, 0.0f);
    if (!AvailableFor(position, slot)) return 0;
    CameraPositionChoice_Prepare(position, slot);
    // The position the live camera already stands on is refused, so an accepted choice is a change
    // of position.
    if (Camera_GetBroadcastPosition(Camera_GetCurrentSlot()) == position) return 0;
    const CAMERA_CHOICE_RECORD& r = g_choice.records[position];
    const CAMERA_CHOICE_SETTINGS& s = g_choice.settings;
    if (s.obstructionTest && r.obstructed) return 0;
    const float distance = Camera_Distance(&r.position.eye, &r.focus.point);
    if (distance < s.minDistance || distance > s.maxDistance) return 0;
    if (BearingOf(r) > s.maxBearing) return 0;
    // The signed comparison lets negative elevations pass: 0xFF00 counts as -256, below the
    // default limit of about 4551, where unsigned it would be 65280 and fail.
    return static_cast<int16_t>(CameraPositionChoice_GetElevation(position)) <= static_cast<int16_t>(s.maxElevation) ? 1 : 0;
}

float CameraPositionChoice_GetBearing(int32_t position)
{
    return ValidPosition(position) ? BearingOf(g_choice.records[position]) : 0.0f;
}

ANGLE16 CameraPositionChoice_GetElevation(int32_t position)
{
    if (!ValidPosition(position)) return 0;
    const CAMERA_CHOICE_RECORD& r = g_choice.records[position];
    // The elevation of the line from the eye down to the focus.
    return Math_Elevation(&r.focus.point, &r.position.eye);
}

// One pass that keeps a running best. A clearly better candidate replaces it and restarts the
// draw, while one of similar bearing joins a random draw with it. An invalid set or a null slot
// gives position 0.
int32_t CameraPositionChoice_Best(int32_t set, CAMERA_SLOT* slot)
{
    if (set < 0 || set >= CAMERA_POSITION_SETS || slot == nullptr) return 0;
    const CAMERA_CHOICE_SETTINGS& s = g_choice.settings;
    int32_t best = 0;
    int32_t bestSpread = 0x8000;
    float bestBearing = 180.0f;
    int32_t considered = 0;
    for (int32_t p = 0; p < CAMERA_POSITION_COUNT; ++p) {
        if (!CameraPositionChoice_InSet(set, p) || !s.allowed[p] || !CameraPositionChoice_IsAcceptable(p, slot)) continue;
        const float bearing = BearingOf(g_choice.records[p]);
        const int32_t spread = CameraPositionChoice_GetSpread(p);
        // Over the spread limit, a candidate is dropped if it is also wider than the best so far.
        if (spread > CAMERA_CHOICE_SPREAD_LIMIT && spread > bestSpread) continue;
        bool take = false;
        // While the best itself exceeds the limit, a narrower spread wins regardless of bearing.
        if (bestSpread > CAMERA_CHOICE_SPREAD_LIMIT && spread < bestSpread) {
            take = true;
            considered = 1;
        } else if (bearing < bestBearing - 10.0f) {
            // More than 10 degrees better wins outright. With the best at 40, a bearing of 25
            // takes over, 35 or 50 may enter the draw below, and 60 is passed over.
            take = true;
            considered = 1;
        } else if (bearing < std::fmin(bestBearing + 15.0f, 90.0f) && Rand_Chance(s.weight[p])) {
            // The nth candidate in the draw replaces the best with chance 1 in n, which evens out
            // the odds without storing a list. A winner also moves the bearing window: going from
            // 40 to 50 raises its upper end from 55 to 65.
            ++considered;
            take = Rand_OneIn(considered) != 0;
        }
        if (take) {
            best = p;
            bestSpread = spread;
            bestBearing = bearing;
        }
    }
    // The counter, not the index, tells whether something was found, because 0 is also a real
    // position.
    if (considered > 0) return best;
    // Nothing acceptable: any position of the set that may be used for the subject, uniformly.
    int32_t seen = 0;
    for (int32_t p = 0; p < CAMERA_POSITION_COUNT; ++p) {
        // Obstruction, distance, bearing, elevation and weight no longer matter, and the live
        // camera's own position may come up again. If this finds nothing either, the result is 0.
        if (!CameraPositionChoice_InSet(set, p) || !s.allowed[p] || !AvailableFor(p, slot)) continue;
        ++seen;
        if (Rand_OneIn(seen)) best = p;
    }
    return best;
}

int32_t CameraPositionChoice_Nearest(CAMERA_SLOT* slot)
{
    if (slot == nullptr) return 0;
    int32_t best = -1;
    float nearest = kLargest;
    for (int32_t p = 0; p < CAMERA_POSITION_COUNT; ++p) {
        if (!g_choice.settings.allowed[p] || !CameraPositionChoice_IsAcceptable(p, slot)) continue;
        const CAMERA_CHOICE_RECORD& r = g_choice.records[p];
        const float d = Camera_Distance(&r.position.eye, &r.focus.point);
        // The strict comparison keeps the lower-numbered position on a tie.
        if (d < nearest) {
            nearest = d;
            best = p;
        }
    }
    // With no acceptable position, the general choice over all positions takes over, including its
    // random fallback.
    return best >= 0 ? best : CameraPositionChoice_Best(0, slot);
}

void CameraPositionChoice_Use(int32_t position)
{
    if (!ValidPosition(position)) return;
    CAMERA_SLOT* slot = CameraDirector_GetDrivenSlot();
    const CAMERA_CHOICE_RECORD& r = g_choice.records[position];
    // A valid record already holds the finished position stage, so it is copied, and depth of
    // field and the handheld preset are set here. Without one the position is set up directly on
    // the slot.
    if (r.valid) {
        CopyStagesInto(slot, r);
        slot->depthOfField.enabled = 1;
        CameraHandheld_SetPreset(&slot->handheld, CameraPosition_GetKind(position));
    } else {
        CameraPosition_SetBroadcast(&slot->position, position, slot);
    }
}

void CameraPositionChoice_UseBest(int32_t set)
{
    if (set < 0 || set >= CAMERA_POSITION_SETS) return;
    CameraPositionChoice_Use(CameraPositionChoice_Best(set, CameraDirector_GetDrivenSlot()));
    // Settings last for a single choice, so callers must set their restrictions again before the
    // next one. An invalid set returns earlier and leaves them in place.
    CameraPositionChoice_SetDefaults();
}

void CameraPositionChoice_UseNearest()
{
    CameraPositionChoice_Use(CameraPositionChoice_Nearest(CameraDirector_GetDrivenSlot()));
    CameraPositionChoice_SetDefaults();
}

// Works on the live slot, not the one the director drives, and leaves the choice settings as they
// are.
void CameraPositionChoice_FilmBallFromBest()
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    // The focus comes first because candidates are judged against the slot's current subject.
    CameraFocus_FocusOn(&live->focus, CAMERA_SUBJECT_BALL);
    CameraPosition_SetBroadcast(&live->position, CameraPositionChoice_Best(0, live), live);
    CameraLens_SetWidth(&live->lens, kFilmWidth);
}

// ---- Line of sight ----

int32_t Camera_IsSubjectObscured(const CAMERA_FOCUS* focus, const VECTOR4* eye, int32_t threshold)
{
    if (focus == nullptr || eye == nullptr || focus->subjectCount < 1) return 0;
    const COURT_ACTOR* subject = focus->subjects[0].actor;
    if (subject == nullptr) return 0;
    const VECTOR4 worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    VECTOR4 right, up, forward;
    // An eye on its focus point sees nothing to test against.
    if (!Camera_GetAxes(&focus->point, eye, &worldUp, &right, &up, &forward)) return 0;
    const float D = Camera_Distance(&focus->point, eye);
    if (!(D > 0.0f)) return 0;
    VECTOR4 top, base;
    Actor_GetPoint(subject, 0, &top);
    Actor_GetPoint(subject, 2, &base);
    const PROJECTED s0 = Project(top, *eye, right, up, forward, D);
    // Only the depth of the root point is needed: it is the limit behind which nobody counts as a
    // blocker.
    const float d2 = Project(base, *eye, right, up, forward, D).depth;

    // Static storage makes this function non-reentrant; it relies on running on one thread.
    static PERSON people[CAMERA_REPLAY_ACTORS];
    VECTOR4 bases[CAMERA_REPLAY_ACTORS], tops[CAMERA_REPLAY_ACTORS];
    ANGLE16 headings[CAMERA_REPLAY_ACTORS];
    const int32_t all = CameraSubject_CollectActorPoints(2, bases, headings, CAMERA_REPLAY_ACTORS);
    // Both collections must list the actors in the same order, since index i pairs a base with its
    // top below.
    CameraSubject_CollectActorPoints(0, tops, headings, CAMERA_REPLAY_ACTORS);
    // Only people standing between the eye and the subject can block: the rest are left out
    // before their projection is finished, keeping the list order.
    int32_t n = 0;
    for (int32_t i = 0; i < all; ++i) {
        const PROJECTED base = Project(bases[i], *eye, right, up, forward, D);
        // The strict comparison also drops anyone exactly at the subject's depth, where the
        // subject's own base lies.
        if (!(base.depth > 0.0f && base.depth < d2)) continue;
        PERSON& p = people[n++];
        p.base = base;
        p.top = Project(tops[i], *eye, right, up, forward, D);
        const float h = static_cast<float>(headings[i]) * (6.28318531f / 65536.0f);
        // The dot product of the view direction and the heading on the ground, where heading 0
        // points along +z. The sign is dropped because front and back are equally broad.
        p.facing = std::fabs(forward.x * std::sin(h) + forward.z * std::cos(h));
    }
    // Sample points around the subject's head: 5 below it, 8 to either side and 5 up, and 10
    // above.
    constexpr float kOffsets[4][2] = {{0.0f, -5.0f}, {-8.0f, 5.0f}, {8.0f, 5.0f}, {0.0f, 10.0f}};
    // Counts hidden samples. Threshold 0 reports a single hidden sample, while 4 or more can never
    // report an obstruction.
    int32_t blocked = 0;
    for (const auto& o : kOffsets) {
        if (blocked > threshold) break;
        const float tx = s0.lateral + o[0] * s0.depth / D;
        const float ty = s0.vertical + o[1] * s0.depth / D;
        for (int32_t i = 0; i < n; ++i) {
            if (Blocks(people[i], tx, ty, D, d2)) {
                ++blocked;
                // One blocker is enough; a sample hidden by several people still counts once.
                break;
            }
        }
    }
    return blocked > threshold ? 1 : 0;
}

// ---- Actor points ----

void Actor_GetPoint(const COURT_ACTOR* actor, int32_t kind, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (actor == nullptr) return;
    // The replay comes first so that points match the recorded scene on screen. Live joints are
    // next, then the motion's position, and an actor with none of these stays at the origin.
    const MATRIX4* m = ReplayMatrix(actor, kind, nullptr);
    if (m == nullptr) m = LiveMatrix(actor, kind);
    if (m != nullptr) {
        *out = VECTOR4{m->m[3][0], m->m[3][1], m->m[3][2], 1.0f};
    } else if (actor->motion != nullptr) {
        *out = actor->motion->current.position;
        out->w = 1.0f;
    }
}

void Actor_GetVelocity(const COURT_ACTOR* actor, VECTOR4* out)
{
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    if (actor == nullptr) return;
    const VECTOR4* reference = nullptr;
    if (ReplayMatrix(actor, 0, &reference) != nullptr && reference != nullptr) {
        *out = *reference;
    } else if (actor->motion != nullptr) {
        *out = actor->motion->current.velocity;
    }
    // Only ground motion is reported; jumping and falling are removed.
    out->y = 0.0f;
    out->w = 0.0f;
}

void Actor_TransformPoint(const COURT_ACTOR* actor, int32_t kind, const VECTOR4* local, VECTOR4* out)
{
    // With w at 0 the matrix's translation has no effect, so the result is a turned direction, not
    // a place.
    const VECTOR4 v = {local->x, local->y, local->z, 0.0f};
    const MATRIX4* m = ReplayMatrix(actor, kind, nullptr);
    if (m == nullptr) m = LiveMatrix(actor, kind);
    MATRIX4 turn;
    if (m == nullptr) {
        // Without a joint matrix only the actor's facing turns the vector, or nothing does if
        // there is no motion either.
        Math_MatRotationY(&turn, actor != nullptr && actor->motion != nullptr ? actor->motion->current.facing : 0);
        m = &turn;
    }
    Math_Vec4MulMatrix(m, &v, out);
    // The length of the input and any scale in the matrix are lost here: the output is a unit
    // direction.
    Math_Vec4Normalize(out, out);
}

ANGLE16 Actor_GetHeading(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    // During a replay the live facing does not describe the recorded pose, so the heading comes
    // from the root joint's forward axis. An axis along +z gives 0, one along +x a quarter turn.
    if (const MATRIX4* m = ReplayMatrix(actor, 2, nullptr)) {
        const VECTOR4 ahead = {0.0f, 0.0f, 1.0f, 0.0f};
        VECTOR4 f;
        Math_Vec4MulMatrix(m, &ahead, &f);
        return Math_Atan2ToAngle(f.x, f.z);
    }
    return actor->motion != nullptr ? actor->motion->current.facing : 0;
}

float Actor_GetScale(const COURT_ACTOR* actor) { return actor != nullptr ? actor->scale : 1.0f; }

// Must run before queries for a new frame. Otherwise they keep returning the matrices and the
// replay source of the previous one.
void ActorPoints_ClearReplayCache()
{
    g_choice.sourceKnown = 0;
    for (REPLAY_POINT_CACHE& c : g_choice.replay) {
        for (int32_t& v : c.valid) v = 0;
    }
}
