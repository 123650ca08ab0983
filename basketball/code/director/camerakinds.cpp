/*
 * Answers data queries about the camera, the court objects, the highlight reel and package, the
 * director's shots and the statistic overlay. Each numbered kind has an array of columns ended by
 * kEnd, and a column pairs the kind of its result with a function that reads the object value and
 * fills the output. A result often serves as the object of a further kind, so a query walks from
 * table to table, for example from a court object to a point, then to a distance and to a number
 * in feet. Objects travel either as a pointer, as slots and focus targets do, or as an index held
 * in a float. A function returns 0 when it has no answer, which differs from answering with the
 * value 0.
 */
#include "basketball/code/director/camerakinds.h"

#include <array>
#include <cmath>
#include <utility>

#include "basketball/code/ai/strategy.h"
#include "basketball/code/camerasubject.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/gamestate.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/camera/interests.h"
#include "basketball/code/director/subjects.h"
#include "common/code/content/highlight.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "basketball/code/gamedata.h"
#include "core/maths.h"
#include "common/code/shell/gamequeries.h"

using namespace dirkinds;

namespace {

constexpr float kDegreesPerUnit = 0.0054931640625f;  // 360 / 65,536
// Two feet at 30.48 cm a foot, compared with the length of the motion vector over all three axes.
constexpr float kStill = 60.96f;                     // cm of focus motion below which the camera stands still

// Reads the number without looking at the value's kind, so it suits only kinds that carry a number
// or an index.
float Number(const DIRECTOR_VALUE* v) { return v->value.number; }
// An index stored as a float, read back by truncation.
int32_t Index(const DIRECTOR_VALUE* v) { return Math_FloatToInt(v->value.number); }
// A full turn is 65,536 units, so 16,384 units give 90 degrees.
float Degrees(ANGLE16 a) { return static_cast<float>(a) * kDegreesPerUnit; }

// ---- Kinds 186 and 187: a distance and a vector ----

template <int32_t Unit> int32_t Distance(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Distances are held in centimetres, and the divisors give metres, centimetres, feet and
    // inches in that order. A distance of 304.8 comes out as 3.048, 304.8, 10 and 120.
    constexpr float kPer[4] = {100.0f, 1.0f, 30.48f, 2.54f};
    return DirValue_SetFloat(out, Number(o) / kPer[Unit]);
}
template <int32_t Axis> int32_t Component(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Axis is 0, 1 or 2 in the table for kind 187, so the fourth element is never handed out.
    return DirValue_SetFloat(out, o->value.vector[Axis]);
}
int32_t Length(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const float* v = o->value.vector;
    return DirValue_SetFloat(out, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
}

// ---- Kind 206: the camera system; 205 and its parts: a camera slot ----

CAMERA_SLOT* SlotOf(const DIRECTOR_VALUE* v) { return Ref<CAMERA_SLOT>(v); }

// The output is tagged as kind 205 before the null test, so the return value, not the output,
// tells whether there is a slot.
int32_t DirectedSlot(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    CAMERA_SLOT* slot = CameraDirector_GetDrivenSlot();
    DirValue_SetKindRef(out, 205, slot);
    return slot != nullptr ? 1 : 0;
}
// Success alone is enough here: the columns of kind 200 ignore their object, so no value has to be
// written.
int32_t CourtObjects(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 1; }
// Fills column 0 of tables whose items are numbered from 1, so that a column's position equals its
// item's number.
int32_t Fails(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }
// Steps into a kind that has no object of its own. The 0 is only a filler, since the columns of
// the kinds reached this way ignore the object they are given.
template <uint32_t Kind> int32_t Ns(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, Kind, 0); }

// The late-game strategy of the side on offence.
int32_t LateGameStrategy(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const TEAM_AI_RECORD* side = Game_GetState()->offence;
    // With no side on offence there is no answer, which a reader can tell apart from a strategy
    // mode of 0.
    return side != nullptr ? DirValue_SetInt(out, Strategy_GetOffenseMode(side)) : 0;
}

int32_t SlotElapsed(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    return s != nullptr ? DirValue_SetFloat(out, s->elapsed) : 0;
}
int32_t TargetCount(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    // A slot without subjects answers 0 as a count; only a null slot gives no answer.
    return s != nullptr ? DirValue_SetInt(out, s->focus.subjectCount) : 0;
}
int32_t MovementSector(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    if (s == nullptr) return 0;
    const VECTOR4& m = s->focus.motion;
    // Sector 0 means standing still. The test comes before the angle is taken, because a tiny
    // motion has a direction that jumps about.
    if (std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z) <= kStill) return DirValue_SetInt(out, 0);
    const float a = Degrees(CameraSlot_GetFocusMotionAngle(s));
    // Brings a negative angle into 0 to 360, which the sector limits below expect: -60 becomes
    // 300.
    const float d = a < 0.0f ? a + 360.0f : a;
    // The tests run in order and lean on each other. Sector 1 lies within 45 degrees either side
    // of 0, 2 reaches to 135, 3 runs from 225 up to 315, and 4 takes what is left between 135 and
    // 225. So 300 gives 3 and 180 gives 4, while the limits 45, 135 and 225 fall to sectors 1, 2
    // and 3.
    const int32_t sector = d >= 315.0f || d <= 45.0f ? 1 : d <= 135.0f ? 2 : d >= 225.0f ? 3 : 4;
    return DirValue_SetInt(out, sector);
}
// Hands on the same slot pointer under another kind. The columns of 201, 202 and 204 therefore
// read it back with SlotOf, and each shows a different part of one slot.
template <uint32_t Kind> int32_t SlotAs(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    CAMERA_SLOT* s = SlotOf(o);
    DirValue_SetKindRef(out, Kind, s);
    return s != nullptr ? 1 : 0;
}
template <int32_t N> int32_t FocusTarget(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    CAMERA_SLOT* s = SlotOf(o);
    // Target N exists only when the count exceeds N: with two subjects, targets 0 and 1 answer and
    // target 2 does not.
    if (s == nullptr || s->focus.subjectCount <= N) return 0;
    // The reference points into the slot's own subject array, so the columns of kind 203 read what
    // the slot holds when they run, and the slot must outlive the value.
    return DirValue_SetKindRef(out, 203, &s->focus.subjects[N]);
}
int32_t FocusPoint(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    return s != nullptr ? DirValue_SetVector(out, &s->focus.point) : 0;
}
int32_t FocusMotion(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    if (s == nullptr) return 0;
    DirValue_SetVector(out, &s->focus.motion);
    return 1;
}
int32_t FirstTargetHeading(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    // A subject may have no actor behind it. It then has a point and a motion but no heading, so
    // the query gives no answer.
    if (s == nullptr || s->focus.subjectCount < 1 || s->focus.subjects[0].actor == nullptr) return 0;
    return DirValue_SetFloat(out, Degrees(Actor_GetHeading(s->focus.subjects[0].actor)));
}

// Kind 201: the position stage. The followed subject: the code of the focus target a following
// position stands behind, -1 for any other mode.
int32_t Followed(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    if (s == nullptr) return 0;
    // The count is part of the condition so that subjects[0] is read only when there is one; a
    // following position with an empty focus also answers -1.
    const bool follows = s->position.mode == CAMERA_POSITION_FOLLOW && s->focus.subjectCount > 0;
    return DirValue_SetInt(out, follows ? s->focus.subjects[0].code : -1);
}
int32_t PositionMode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    return s != nullptr ? DirValue_SetInt(out, s->position.mode) : 0;
}
int32_t PositionPoint(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    return s != nullptr ? DirValue_SetVector(out, &s->position.eye) : 0;
}
// Kind 202: the focus blend.
int32_t BlendMode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    // Reports the blend's active field as an integer, not as a flag.
    return s != nullptr ? DirValue_SetInt(out, s->focusBlend.active) : 0;
}
// Kind 203: one focus target.
const FOCUS_SUBJECT* TargetOf(const DIRECTOR_VALUE* v) { return Ref<FOCUS_SUBJECT>(v); }
int32_t TargetCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const FOCUS_SUBJECT* t = TargetOf(o);
    return t != nullptr ? DirValue_SetInt(out, t->code) : 0;
}
int32_t TargetPoint(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const FOCUS_SUBJECT* t = TargetOf(o);
    return t != nullptr ? DirValue_SetVector(out, &t->point) : 0;
}
int32_t TargetMotion(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const FOCUS_SUBJECT* t = TargetOf(o);
    if (t == nullptr) return 0;
    DirValue_SetVector(out, &t->motion);
    return 1;
}
int32_t TargetHeading(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const FOCUS_SUBJECT* t = TargetOf(o);
    return t != nullptr && t->actor != nullptr ? DirValue_SetFloat(out, Degrees(Actor_GetHeading(t->actor))) : 0;
}
int32_t TargetActor(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const FOCUS_SUBJECT* t = TargetOf(o);
    // A null target and a target without an actor take the same path: null goes to
    // DirValue_SetActor and its result is returned.
    return DirValue_SetActor(out, t != nullptr ? t->actor : nullptr);
}
// Kind 204: the lens.
int32_t FocalLength(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    // The effective focal length is the product of weight and focal length. FrameWidth forms the
    // same product, so the two columns agree and must be changed together.
    return s != nullptr ? DirValue_SetFloat(out, s->lens.weight * s->lens.focalLength) : 0;
}
int32_t FrameWidth(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    if (s == nullptr) return 0;
    const float focal = s->lens.weight * s->lens.focalLength;
    // Written as a negated comparison so that NaN is refused along with zero and negative values,
    // before the division below.
    if (!(focal > 0.0f)) return 0;
    const VECTOR4& e = s->position.eye;
    const VECTOR4& t = s->focus.point;
    const float dx = t.x - e.x, dy = t.y - e.y, dz = t.z - e.z;
    // The width in view at the focus point, in the units of the distance. It grows with the
    // distance and shrinks with the focal length: 1,000 cm away at a focal length of 50 gives
    // 1,000 * 36 / 50 = 720 cm.
    return DirValue_SetFloat(out, std::sqrt(dx * dx + dy * dy + dz * dz) * 36.0f / focal);
}
int32_t LensMode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_SLOT* s = SlotOf(o);
    return s != nullptr ? DirValue_SetInt(out, s->lens.mode) : 0;
}

// ---- Kind 197: the camera's 34 subject candidates (the broadcast positions); 196 one of them ----

// Whether each candidate may frame the subject, as measured when kind 197 handed it out.
int32_t g_framable[CAMERA_POSITION_COUNT];

// The candidate is prepared for the slot the director drives (the live slot without a shot)
// before its index is handed on, so its columns read this frame's measures.
template <int32_t N> int32_t Candidate(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    CAMERA_SLOT* slot = CameraDirector_GetDrivenSlot();
    // Without a slot nothing is measured, and g_framable keeps its earlier entry for this
    // candidate.
    if (slot == nullptr) return 0;
    // The value handed on carries only the index N, so the verdict is kept here for
    // CandidateFramable to read back. A verdict is thus as old as the last query that went through
    // this column.
    g_framable[N] = CameraPositionChoice_IsAcceptable(N, slot);
    CameraPositionChoice_Prepare(N, slot);  // a position unavailable for the subject is still measured
    return DirValue_SetKindInt(out, 196, N);
}
template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 1> CandidateColumns(std::index_sequence<I...>)
{
    // Expands to one column for each index, in order, with kEnd after the last. That terminator is
    // the extra one in the array's size.
    return {Object(196, &Candidate<static_cast<int32_t>(I)>)..., kEnd};
}
// The candidate's prepared camera; null once the camera's next update has dropped it.
const CAMERA_CHOICE_RECORD* CandidateOf(const DIRECTOR_VALUE* o)
{
    // Index truncates the stored float. A record counts only while its valid field is set, and the
    // columns of kind 196 all go through this test first.
    const CAMERA_CHOICE_RECORD* r = CameraPositionChoice_GetRecord(Index(o));
    return r != nullptr && r->valid ? r : nullptr;
}
int32_t CandidateFramable(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The record test comes first and shields the array access: g_framable is read only for an
    // index that has a valid record. A candidate that may not frame the subject is still an
    // answer, with the flag at 0.
    return CandidateOf(o) != nullptr ? DirValue_SetFlag(out, g_framable[Index(o)] != 0) : 0;
}
int32_t CandidateHidden(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_CHOICE_RECORD* r = CandidateOf(o);
    return r != nullptr ? DirValue_SetFlag(out, r->obstructed != 0) : 0;
}
int32_t CandidateDistance(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const CAMERA_CHOICE_RECORD* r = CandidateOf(o);
    // Measured between the focus point and the eye stored in the candidate's own record, not from
    // the camera in use.
    return r != nullptr ? DirValue_SetFloat(out, Camera_Distance(&r->focus.point, &r->position.eye)) : 0;
}
// The framing measure: how widely the focus subjects spread as seen from the candidate, in degrees.
int32_t CandidateSpread(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return CandidateOf(o) != nullptr ? DirValue_SetFloat(out, Degrees(CameraPositionChoice_GetSpread(Index(o)))) : 0;
}
int32_t CandidateBearing(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // The bearing is passed on as it is returned, whereas the spread and the elevation are
    // converted from angle units to degrees.
    return CandidateOf(o) != nullptr ? DirValue_SetFloat(out, CameraPositionChoice_GetBearing(Index(o))) : 0;
}
int32_t CandidateElevation(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    if (CandidateOf(o) == nullptr) return 0;
    // The cast to a signed 16-bit value turns the upper half of the circle into negative angles,
    // so a look from below reads as below zero: 49,152 units become -16,384 and then -90 degrees,
    // not 270.
    return DirValue_SetFloat(out, static_cast<float>(static_cast<int16_t>(CameraPositionChoice_GetElevation(Index(o)))) * kDegreesPerUnit);
}

// ---- Kind 200: the court objects; 199 one of them; 198 a point ----

constexpr int32_t kCourtObjects = CAMERA_CODE_LAST + 1;

// The court object's position: its actor's, else its point's; 0 when it has neither.
int32_t ObjectPosition(int32_t code, VECTOR4* out)
{
    // The code comes from a number in a query, so it is checked before it reaches the subject
    // functions.
    if (code < 0 || code >= kCourtObjects) return 0;
    // An actor takes precedence over a point, so an object that has both is placed by its actor.
    if (const COURT_ACTOR* a = CameraSubject_GetActor(nullptr, code)) {
        Actor_GetPoint(a, 0, out);
        return 1;
    }
    // CameraSubject_GetPoint fills a plain float array, so the result is gathered here and copied
    // out only on success. On failure the caller's vector stays as it was.
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!CameraSubject_GetPoint(nullptr, code, p)) return 0;
    *out = VECTOR4{p[0], p[1], p[2], 1.0f};
    return 1;
}
// Does not check that the object is there. The columns of kind 199 do that when they resolve the
// code.
template <int32_t N> int32_t CourtObject(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 199, N); }
template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 1> ObjectColumns(std::index_sequence<I...>)
{
    return {Object(199, &CourtObject<static_cast<int32_t>(I)>)..., kEnd};
}
int32_t ObjectExists(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 p;
    // An absent object is a proper answer here, with the flag at 0, while ObjectPlace and
    // ObjectAsPoint give no answer for it.
    return DirValue_SetFlag(out, ObjectPosition(Index(o), &p));
}
int32_t ObjectActor(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t code = Index(o);
    // A code outside the range is treated like an object without an actor, and null is handed on.
    return DirValue_SetActor(out, code >= 0 && code < kCourtObjects ? CameraSubject_GetActor(nullptr, code) : nullptr);
}
int32_t ObjectPlace(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 p;
    return ObjectPosition(Index(o), &p) ? DirValue_SetVector(out, &p) : 0;
}
int32_t ObjectGroundMotion(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t code = Index(o);
    const COURT_ACTOR* a = code >= 0 && code < kCourtObjects ? CameraSubject_GetActor(nullptr, code) : nullptr;
    // Starts at zero and is replaced only when there is an actor, so an object without one, or a
    // code out of range, answers with no motion instead of failing.
    VECTOR4 v{0.0f, 0.0f, 0.0f, 0.0f};
    if (a != nullptr) Actor_GetVelocity(a, &v);
    // Drops the vertical part: a player who jumps straight up has no ground motion.
    v.y = 0.0f;
    DirValue_SetVector(out, &v);
    return 1;
}
int32_t ObjectAsPoint(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 p;
    if (!ObjectPosition(Index(o), &p)) return 0;
    // The same position as ObjectPlace gives, but listed in the table under kind 198, whose
    // columns measure from this point to each court object.
    DirValue_SetVector(out, &p);
    return 1;
}
// Straight-line distance with the height included; the fourth component plays no part.
float Between(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
int32_t ObjectFromCamera(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 p;
    const VECTOR4* eye = Camera_GetEye();
    // The eye is tested first. Both ends must be known, since a distance from a default point
    // would look like a real one.
    if (eye == nullptr || !ObjectPosition(Index(o), &p)) return 0;
    return DirValue_SetFloat(out, Between(p, *eye));
}
// Here the object is the point to measure from, and the template argument N is the code of the
// court object to measure to.
template <int32_t N> int32_t DistanceTo(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    VECTOR4 p;
    if (!ObjectPosition(N, &p)) return 0;
    const VECTOR4 from{o->value.vector[0], o->value.vector[1], o->value.vector[2], 1.0f};
    // Tags the output as a distance with a filler 0, and only then is the real length stored. In
    // the other order this call would overwrite the length.
    DirValue_SetKindInt(out, 186, 0);
    out->value.number = Between(p, from);
    return 1;
}
template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 1> DistanceColumns(std::index_sequence<I...>)
{
    return {Object(186, &DistanceTo<static_cast<int32_t>(I)>)..., kEnd};
}

// ---- Kind 195: reels and replays; 194 the current reel; 193 a clip of it ----

HIGHLIGHT_REEL* Reel() { return HighlightReel_GetCurrent(); }

int32_t ReelCurrent(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFlag(out, Reel() != nullptr); }
int32_t ReelIdle(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Asks for a reel as well, so without one both this flag and the playing flag are 0.
    return DirValue_SetFlag(out, Reel() != nullptr && !HighlightReel_IsPlaying());
}
int32_t ReelPlaying(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetFlag(out, Reel() != nullptr && HighlightReel_IsPlaying());
}
// Having no reel counts as having no clips, so this column answers 0 where the clip columns give
// no answer.
int32_t ReelClips(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Reel() != nullptr ? Reel()->clipCount : 0); }
int32_t ReelEnding(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const HIGHLIGHT_REEL* r = Reel();
    // A looping reel is not ending on its last clip, because it starts again. A requested stop
    // counts as ending on whichever clip it comes, looping or not.
    return DirValue_SetFlag(out, r != nullptr && ((HighlightReel_IsOnLastClip() && !r->loop) || r->stopRequested));
}
int32_t Paused(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFlag(out, GameQuery_IsPaused() > 0); }
int32_t ReelNamespace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 194, 0); }

// Stores the index without a range check; EntryOf checks it when a column needs the clip's entry.
int32_t Clip(DIRECTOR_VALUE* out, int32_t i) { return DirValue_SetKindInt(out, 193, i); }
int32_t CurrentClip(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return Reel() != nullptr ? Clip(out, Reel()->clipIndex) : 0;
}
int32_t NextClip(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const HIGHLIGHT_REEL* r = Reel();
    // Before a reel exists the next clip is the first one waiting, if there is one.
    if (r == nullptr) return HighlightReel_GetClipCount() > 0 ? Clip(out, 0) : 0;
    // Does not wrap around, even when the reel loops: at index 2 of 3 clips, 3 < 3 fails and there
    // is no next clip.
    return r->clipIndex + 1 < r->clipCount ? Clip(out, r->clipIndex + 1) : 0;
}
int32_t FirstClip(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return Reel() != nullptr && Reel()->clipCount > 0 ? Clip(out, 0) : 0;
}
template <int32_t Field> int32_t ReelTime(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const HIGHLIGHT_REEL* r = Reel();
    if (r == nullptr) return 0;
    // Field is fixed for each column: 0 is the clip's length, 1 its start, 2 the clip time and
    // anything else the speed. A clip from 12 to 20 has the length 8.
    switch (Field) {
        case 0: return DirValue_SetFloat(out, r->clipEnd - r->clipStart);
        case 1: return DirValue_SetFloat(out, r->clipStart);
        case 2: return DirValue_SetFloat(out, r->clipTime);
        default: return DirValue_SetFloat(out, r->speed);
    }
}
// Serves kinds 193 and 190 alike, since both carry a bare index.
int32_t ClipIndex(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Index(o)); }
// The clip's entry: the reel's clip id names a reel entry.
int32_t EntryOf(const DIRECTOR_VALUE* o)
{
    const int32_t i = Index(o);
    const HIGHLIGHT_REEL* r = Reel();
    // The index must lie below the reel's count and also below the capacity of clipIds, so a count
    // larger than the array cannot lead to a read past its end.
    if (r == nullptr || i < 0 || i >= r->clipCount || i >= HIGHLIGHT_REEL_MAX_CLIPS) return -1;
    const int32_t entry = r->clipIds[i];
    // Callers test for a negative result, so an entry that is no longer valid looks the same as a
    // clip that does not exist.
    return ReelEntry_IsValid(entry) ? entry : -1;
}
int32_t ClipValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t e = EntryOf(o);
    return e >= 0 ? DirValue_SetInt(out, ReelEntry_GetValue(e)) : 0;
}
template <int32_t Which> int32_t ClipEntryValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t e = EntryOf(o);
    if (e < 0) return 0;
    const REEL_ENTRY* rec = ReelEntry_GetRecord(e);
    if (rec == nullptr) return 0;
    // Which 0 gives the same number as ClipValue, but only if the entry also has a record; the
    // other case gives the actor value.
    return DirValue_SetInt(out, Which == 0 ? ReelEntry_GetValue(e) : static_cast<int32_t>(ReelEntry_GetActorValue(e)));
}

// ---- Kind 192: the highlight package; 191 and 190 its entries; 189 and 188 its 60 records ----

const PLAYER_RECORD* RosterOf(const GAME_PLAYER* p) { return p != nullptr ? &p->copy : nullptr; }

int32_t PackageRule(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, HighlightPackage_GetRule()); }
int32_t PackageTeam(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetTeam(out, HighlightPackage_GetTeam()); }
template <int32_t B> int32_t PackagePlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // RosterOf yields the player record embedded in the GAME_PLAYER, so the value points into that
    // object. A missing player is passed on as null.
    return DirValue_SetPlayer(out, RosterOf(B ? HighlightPackage_GetPlayerB() : HighlightPackage_GetPlayerA()));
}
// The trailing underscore keeps this helper apart from the Entry that builds the rows of kKinds.
int32_t Entry_(DIRECTOR_VALUE* out, int32_t i) { return DirValue_SetKindInt(out, 190, i); }
int32_t EntryAtClip(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Relies on the reel holding its clips in the order of the package list, since the clip's
    // index is used directly as the entry's index.
    return Reel() != nullptr ? Entry_(out, Reel()->clipIndex) : 0;
}
int32_t NextEntry(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const HIGHLIGHT_REEL* r = Reel();
    // Before the reel exists the package list decides whether there is a first entry. Once it
    // exists the limit is the reel's clip count, and ListIndex checks the index against the list
    // again when a column reads it.
    if (r == nullptr) return PackageList_GetCount() > 0 ? Entry_(out, 0) : 0;
    return r->clipIndex + 1 < r->clipCount ? Entry_(out, r->clipIndex + 1) : 0;
}
int32_t FirstEntry(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Looks at the list alone, so unlike FirstClip it answers before a reel has been made.
    return PackageList_GetCount() > 0 ? Entry_(out, 0) : 0;
}
// An entry of the package list; -1 outside it.
int32_t ListIndex(const DIRECTOR_VALUE* o)
{
    const int32_t i = Index(o);
    // Checked on each read, because an entry value can come from the reel's clip index, which is
    // not bounded by the list.
    return i >= 0 && i < PackageList_GetCount() ? i : -1;
}
template <int32_t Field> int32_t EntryValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = ListIndex(o);
    if (i < 0) return 0;
    // Fields 0 to 2 are the reel entry, the play type and role A; anything else is role B.
    switch (Field) {
        case 0: return DirValue_SetInt(out, PackageList_GetReelEntry(i));
        case 1: return DirValue_SetInt(out, PackageList_GetPlayType(i));
        case 2: return DirValue_SetInt(out, PackageList_GetRoleA(i));
        default: return DirValue_SetInt(out, PackageList_GetRoleB(i));
    }
}
template <int32_t B> int32_t EntryPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = ListIndex(o);
    return i >= 0 ? DirValue_SetPlayer(out, RosterOf(B ? PackageList_GetPlayerB(i) : PackageList_GetPlayerA(i))) : 0;
}
int32_t EntryTeam(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = ListIndex(o);
    return i >= 0 ? DirValue_SetTeam(out, PackageList_GetTeam(i)) : 0;
}
// Passes on the number N unchecked, so a record that is not filled is noticed only when RecordOf
// looks at it.
template <int32_t N> int32_t Record(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 188, N); }
// A reel entry record (the package's 60 records are the game's reel entries).
int32_t RecordOf(const DIRECTOR_VALUE* o)
{
    const int32_t i = Index(o);
    // Unlike a package entry, whose index is a place in the list, this index is the reel entry's
    // own number.
    return ReelEntry_IsValid(i) ? i : -1;
}
int32_t RecordValue(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = RecordOf(o);
    return i >= 0 ? DirValue_SetInt(out, ReelEntry_GetValue(i)) : 0;
}
template <int32_t N> int32_t RecordPlayer(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = RecordOf(o);
    if (i < 0) return 0;
    // The first player is the entry's own player, the second is its participant 1.
    const GAME_PLAYER* p = N == 0 ? ReelEntry_GetPlayer(i) : ReelEntry_GetParticipantPlayer(i, 1);
    return DirValue_SetPlayer(out, RosterOf(p));
}
int32_t RecordTeam(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t i = RecordOf(o);
    return i >= 0 ? DirValue_SetTeam(out, ReelEntry_GetTeam(i)) : 0;
}
template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 2> RecordColumns(std::index_sequence<I...>)
{
    // Column 0 fails and column N leads to record N. With 59 indices, 0 to 58, the records run
    // from 1 to 59 and the table has 60 columns before its end.
    return {Object(188, &Fails), Object(188, &Record<static_cast<int32_t>(I) + 1>)..., kEnd};
}

// ---- Kind 213: the camera director; 208 the reel marks ----

int32_t ShotActive(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFlag(out, CameraDirector_HasActiveShot() != 0); }
int32_t ShotId(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, CameraDirector_GetShotId()); }
int32_t ShotBelow(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Channel 0 has nothing beneath it, so a shot below is reported only from channel 1 upwards.
    return CameraDirector_GetChannel() > 0 ? DirValue_SetInt(out, CameraDirector_GetShotIdBelow()) : 0;
}
int32_t ShotTime(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, CameraDirector_GetShotTime()); }
int32_t LastTimer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, CameraDirector_GetLastFiredTimer()); }
int32_t CutCount(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, CameraDirector_GetCutCount()); }
int32_t SinceCut(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Cuts off the fraction instead of rounding, so 3.9 is reported as 3.
    return DirValue_SetInt(out, Math_FloatToInt(CameraDirector_GetTimeSinceCut()));
}
template <int32_t N> int32_t Register(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, CameraDirector_GetRegister(N));
}
int32_t MarksNamespace(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 208, 0); }
const REEL_MARK* FirstMark()
{
    // The lowest active index wins. The mark columns each search anew, so they describe the same
    // mark only as long as the marks do not change between the queries.
    for (int32_t i = 0; i < REEL_MARKS; ++i)
        if (const REEL_MARK* m = ReelMarks_Get(i); m != nullptr && m->active) return m;
    return nullptr;
}
template <int32_t Field> int32_t Mark(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const REEL_MARK* m = FirstMark();
    // Handled before the null test on purpose of the result: without an active mark the time still
    // answers 0, while the tag and the event type give no answer.
    if (Field == 2) return DirValue_SetFloat(out, m != nullptr ? m->time : 0.0f);
    if (m == nullptr) return 0;
    return DirValue_SetInt(out, Field == 0 ? m->tag : m->eventType);
}

// ---- Kinds 207 to 212: the chosen statistic overlay, the interest records, the statistic types ----

int32_t ChosenGroup(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Interest_GetChosenGroup()); }
int32_t ChosenType(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Interest_GetChosenType()); }
template <int32_t Second> int32_t ChosenPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetPlayer(out, Second ? Interest_GetChosenSecondPlayer() : Interest_GetChosenPlayer());
}
// A team left unset is the first subject's side.
template <int32_t Other> int32_t ChosenTeam(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    TEAM_RECORD* t = Other ? Interest_GetChosenOtherTeam() : Interest_GetChosenTeam();
    // Only an unset team is derived. If the chosen player, his game entry or that entry's team is
    // missing, the team stays null and is passed on like that.
    if (t == nullptr) {
        const PLAYER_RECORD* p = Interest_GetChosenPlayer();
        const GAME_PLAYER* entry = p != nullptr ? Subjects_EntryOf(p) : nullptr;
        if (entry != nullptr && entry->team != nullptr) {
            const bool away = entry->team == Game_GetAwayTeam();
            // The comparison flips the side when the other team is wanted. For an away player,
            // Other 0 gives away != false, hence the away team, and Other 1 gives true != true,
            // hence the home team.
            t = (away != (Other != 0)) ? Game_GetAwayTeam() : Game_GetHomeTeam();
        }
    }
    return DirValue_SetTeam(out, t);
}
template <int32_t Group> int32_t OpenInterests(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Interest_CountAvailable(Group));
}
template <int32_t N> int32_t StatType(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 211, N); }
template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 2> TypeColumns(std::index_sequence<I...>)
{
    // Types are numbered from 1, so a failing column 0 keeps each column's position equal to its
    // type number.
    return {Object(211, &Fails), Object(211, &StatType<static_cast<int32_t>(I) + 1>)..., kEnd};
}
// The index is passed on unchecked; StatType hands out 1 to STAT_OVERLAY_TYPES - 1 only.
int32_t TypeGroup(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Interest_GetTypeGroup(Index(o))); }
int32_t TypePresent(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Interest_IsTypePresent(Index(o))); }

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 5> k186 = {Object(0, &Distance<0>), Object(0, &Distance<1>), Object(0, &Distance<2>),
                                             Object(0, &Distance<3>), kEnd};
// The three components come first and the length last; the columns give plain numbers with no unit
// conversion.
const std::array<DIRECTOR_COLUMN, 5> k187 = {Object(0, &Component<0>), Object(0, &Component<1>), Object(0, &Component<2>),
                                             Object(0, &Length), kEnd};
// The way in to the slot, the candidates and the court objects. Only the slot column hands on a
// real reference; the other two just open a table.
const std::array<DIRECTOR_COLUMN, 5> k206 = {Object(205, &DirectedSlot), Object(197, &Ns<197>), Object(200, &CourtObjects),
                                             Object(1, &LateGameStrategy), kEnd};
// Kinds 201, 202 and 204 are reached from here with the slot itself, and kind 203 with one of the
// first three focus targets. A fourth target, if the slot has one, has no column.
const std::array<DIRECTOR_COLUMN, 13> k205 = {
    Object(0, &SlotElapsed),     Object(1, &TargetCount),    Object(1, &MovementSector), Object(201, &SlotAs<201>),
    Object(203, &FocusTarget<0>), Object(203, &FocusTarget<1>), Object(203, &FocusTarget<2>), Object(202, &SlotAs<202>),
    Object(DIRECTOR_KIND_VECTOR, &FocusPoint), Object(187, &FocusMotion), Object(0, &FirstTargetHeading),
    Object(204, &SlotAs<204>),   kEnd,
};
const auto k197 = CandidateColumns(std::make_index_sequence<CAMERA_POSITION_COUNT>{});
// The terminator is taken off before counting. A change in the number of broadcast positions stops
// the build here, because the columns would no longer match the 34 that are expected.
static_assert(k197.size() - 1 == 34);
const std::array<DIRECTOR_COLUMN, 7> k196 = {Object(1, &CandidateFramable), Object(1, &CandidateHidden),  Object(0, &CandidateDistance),
                                             Object(0, &CandidateSpread),   Object(0, &CandidateBearing), Object(0, &CandidateElevation),
                                             kEnd};
const auto k200 = ObjectColumns(std::make_index_sequence<kCourtObjects>{});
const std::array<DIRECTOR_COLUMN, 7> k199 = {Object(1, &ObjectExists),     Object(180, &ObjectActor),      Object(DIRECTOR_KIND_VECTOR, &ObjectPlace),
                                             Object(187, &ObjectGroundMotion), Object(198, &ObjectAsPoint), Object(0, &ObjectFromCamera),
                                             kEnd};
const auto k198 = DistanceColumns(std::make_index_sequence<kCourtObjects>{});
// Both tables are indexed by the same subject code, 0 to 123, and must grow together. A change to
// CAMERA_CODE_LAST stops the build here.
static_assert(k200.size() - 1 == 124 && k198.size() - 1 == 124);
const std::array<DIRECTOR_COLUMN, 4> k201 = {Object(1, &Followed), Object(1, &PositionMode), Object(DIRECTOR_KIND_VECTOR, &PositionPoint),
                                             kEnd};
const std::array<DIRECTOR_COLUMN, 2> k202 = {Object(1, &BlendMode), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k203 = {Object(1, &TargetCode),     Object(DIRECTOR_KIND_VECTOR, &TargetPoint),
                                             Object(187, &TargetMotion), Object(0, &TargetHeading),
                                             Object(180, &TargetActor),  kEnd};
const std::array<DIRECTOR_COLUMN, 4> k204 = {Object(0, &FocalLength), Object(0, &FrameWidth), Object(1, &LensMode), kEnd};
// The first six columns answer with or without a reel; the last two open the package and the
// current reel.
const std::array<DIRECTOR_COLUMN, 9> k195 = {Object(1, &ReelCurrent), Object(1, &ReelIdle),   Object(1, &ReelPlaying),
                                             Object(1, &ReelClips),   Object(1, &ReelEnding), Object(1, &Paused),
                                             Object(192, &Ns<192>), Object(194, &ReelNamespace), kEnd};
const std::array<DIRECTOR_COLUMN, 9> k194 = {Object(193, &CurrentClip), Object(193, &NextClip),   Object(193, &FirstClip),
                                             Object(0, &ReelTime<0>),   Object(0, &ReelTime<1>),  Object(0, &ReelTime<1>),
                                             Object(0, &ReelTime<2>),   Object(0, &ReelTime<3>),  kEnd};
const std::array<DIRECTOR_COLUMN, 5> k193 = {Object(1, &ClipIndex), Object(1, &ClipValue), Object(1, &ClipEntryValue<0>),
                                             Object(1, &ClipEntryValue<1>), kEnd};
const std::array<DIRECTOR_COLUMN, 7> k192 = {Object(1, &PackageRule),      Object(134, &PackageTeam), Object(151, &PackagePlayer<0>),
                                             Object(151, &PackagePlayer<1>), Object(191, &Ns<191>),     Object(189, &Ns<189>),
                                             kEnd};
// All three lead to kind 190, which checks the index against the package list.
const std::array<DIRECTOR_COLUMN, 4> k191 = {Object(190, &EntryAtClip), Object(190, &NextEntry), Object(190, &FirstEntry), kEnd};
const std::array<DIRECTOR_COLUMN, 9> k190 = {Object(1, &ClipIndex),        Object(1, &EntryValue<0>),   Object(1, &EntryValue<1>),
                                             Object(1, &EntryValue<2>),    Object(1, &EntryValue<3>),   Object(151, &EntryPlayer<0>),
                                             Object(151, &EntryPlayer<1>), Object(134, &EntryTeam),     kEnd};
const auto k189 = RecordColumns(std::make_index_sequence<59>{});
const std::array<DIRECTOR_COLUMN, 5> k188 = {Object(1, &RecordValue), Object(151, &RecordPlayer<0>), Object(151, &RecordPlayer<1>),
                                             Object(134, &RecordTeam), kEnd};
// Counts the failing column 0 as well: 59 records and that one make 60.
static_assert(k189.size() - 1 == 60);
const std::array<DIRECTOR_COLUMN, 7> k207 = {Object(1, &ChosenGroup),      Object(1, &ChosenType),    Object(151, &ChosenPlayer<0>),
                                             Object(151, &ChosenPlayer<1>), Object(134, &ChosenTeam<0>), Object(134, &ChosenTeam<1>),
                                             kEnd};
// The groups stand in the order 1, 3, 2, so a column's position does not give its group number.
const std::array<DIRECTOR_COLUMN, 4> k209 = {Object(1, &OpenInterests<1>), Object(1, &OpenInterests<3>), Object(1, &OpenInterests<2>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k210 = {Object(209, &Ns<209>), kEnd};
const auto k212 = TypeColumns(std::make_index_sequence<STAT_OVERLAY_TYPES - 1>{});
// The failing column stands in for type 0, which brings the count back to STAT_OVERLAY_TYPES.
static_assert(k212.size() - 1 == STAT_OVERLAY_TYPES);
const std::array<DIRECTOR_COLUMN, 3> k211 = {Object(1, &TypeGroup), Object(1, &TypePresent), kEnd};
// The shot, cut and timer figures come first, then registers 0 to 5, then the ways in to the
// overlay, the types, the interests and the reel marks.
const std::array<DIRECTOR_COLUMN, 18> k213 = {
    Object(1, &ShotActive),  Object(1, &ShotId),      Object(1, &ShotBelow),   Object(0, &ShotTime),
    Object(1, &LastTimer),   Object(1, &CutCount),    Object(1, &SinceCut),    Object(1, &Register<0>),
    Object(1, &Register<1>), Object(1, &Register<2>), Object(1, &Register<3>), Object(1, &Register<4>),
    Object(1, &Register<5>), Object(207, &Ns<207>), Object(212, &Ns<212>), Object(210, &Ns<210>),
    Object(208, &MarksNamespace), kEnd,
};
// The tag and the event type need an active mark; the time does not.
const std::array<DIRECTOR_COLUMN, 4> k208 = {Object(1, &Mark<0>), Object(1, &Mark<1>), Object(0, &Mark<2>), kEnd};

// Pairs each kind's number with its columns. The rows are not in numerical order, so a table has
// to be found by the number in its row, not by its position. A new kind needs both an array above
// and a row here, or queries cannot reach its columns.
const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(186, k186), Entry(187, k187), Entry(206, k206), Entry(205, k205), Entry(201, k201), Entry(202, k202),
    Entry(203, k203), Entry(204, k204), Entry(195, k195), Entry(194, k194), Entry(193, k193), Entry(213, k213),
    Entry(208, k208), Entry(192, k192), Entry(191, k191), Entry(190, k190), Entry(189, k189), Entry(188, k188),
    Entry(197, k197), Entry(196, k196), Entry(200, k200), Entry(199, k199), Entry(198, k198), Entry(207, k207), Entry(209, k209), Entry(210, k210), Entry(212, k212), Entry(211, k211),
};

}  // namespace

// The caller must pass a valid count pointer, as it is written without a test. The returned table
// has static lifetime and is not to be freed.
const DIRVALUE_KIND_ENTRY* CameraKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
