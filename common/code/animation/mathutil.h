// The small routines the whole program shares beside the engine's maths: integer helpers,
// square roots and rounding, four-float vectors, quaternion identity and conjugate, an intrusive
// list node, a ring node and self-relative references.
//
// Their edge behaviour is part of the game's arithmetic: every float result is rounded to single
// precision, and comparisons with a NaN take the branch written here. The engine's own
// Math_MinFloat, Math_Sqrt, Math_RoundToInt, Math_Vec4Normalize and Math_Vec4MulMatrix (core) are
// the ones the game calls; they are not repeated here.
#pragma once

#include <cstdint>

#include "core/maths.h"

// ---- Integers ----

// Signed; on equality the second argument.
inline int32_t Math_MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t Math_MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
// The most negative integer stays as it is.
int32_t Math_AbsInt(int32_t a);
// The smallest multiple of b not below a (unsigned, wrapping). A step of 0 gives a back: there is
// no multiple to round to, and the division would trap.
uint32_t Math_RoundUp(uint32_t a, uint32_t b);
// Truncation toward zero, then one up for a positive value that had a fraction (2.1 gives 3,
// -2.7 gives -2).
inline int32_t Math_CeilToInt(float x)
{
    const int32_t r = Math_FloatToInt(x);
    return (x > 0.0f && static_cast<float>(r) != x) ? r + 1 : r;
}
// value - value mod step; a step of 0 gives the value back.
inline uint32_t Math_AlignDown(uint32_t value, uint32_t step) { return step == 0 ? value : value - value % step; }
// Truncates toward zero. Division by 0 gives 0, and the most negative integer over -1 gives
// itself (the wrapped quotient): both trap on this processor.
int32_t Math_IntDiv(int32_t a, int32_t b);
float Math_IntOverFloat(int32_t a, float x);
int32_t Math_IntAdd(int32_t a, int32_t b);
int32_t Math_IntSub(int32_t a, int32_t b);
// Update the word and return its new value.
int32_t Math_AddInPlace(int32_t* word, int32_t b);
int32_t Math_SubInPlace(int32_t* word, int32_t b);
uint32_t Math_ToU16(int32_t a);  // the low 16 bits, zero-extended
int32_t Math_ToS16(int32_t a);   // the low 16 bits, sign-extended

// ---- Floats ----

// 1 / Math_Sqrt(x); 0 when the root is 0, NaN for a NaN root.
float Math_InvSqrt(float x);
float Math_NegateFloat(float x);
// The engine's rational arctangent as an ANGLE16, arguments passed on in this order (the
// animation layer passes (x, z) of a direction).
ANGLE16 Math_Atan2Angle(float a, float b);

// ---- Four-float vectors ----
// The aligned forms expect 16-byte aligned operands; the U forms take any address. Both give the
// same values except where the summation order is said to differ.

// (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x, 0).
VECTOR4 Math_Cross3(const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4Cross(VECTOR4* out, const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4Add(VECTOR4* out, const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4AddU(VECTOR4* out, const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4Sub(VECTOR4* out, const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4SubU(VECTOR4* out, const VECTOR4* a, const VECTOR4* b);
VECTOR4* Math_Vec4Negate(VECTOR4* out, const VECTOR4* v);
// Aligned: (x x + z z) + (y y + w w). Unaligned: ((y y + x x) + z z) + w w.
float Math_Vec4Dot(const VECTOR4* a, const VECTOR4* b);
float Math_Vec4DotU(const VECTOR4* a, const VECTOR4* b);
// Math_Vec4Dot(v, v).
float Math_Vec4LengthSq(const VECTOR4* v);
// (b - a) t + a.
VECTOR4* Math_Vec4Lerp(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, float t);
// a + t (b - a).
VECTOR4* Math_Vec4LerpFrom(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, float t);
void Math_MatrixSetTranslation(MATRIX4* m, const VECTOR4* v);

// ---- Quaternions ----

QUATERNION* Math_QuatIdentity(QUATERNION* q);
inline QUATERNION* Math_QuatConjugate(QUATERNION* out, const QUATERNION* q)
{
    *out = QUATERNION{q->w, -q->x, -q->y, -q->z};
    return out;
}

// ---- Intrusive lists ----

// The head word points to the first node; next and previous are null at the ends.
struct LIST_NODE {
    LIST_NODE** head;
    uint32_t words[3];
    LIST_NODE* next;
    LIST_NODE* previous;
};
static_assert(sizeof(LIST_NODE) == 24);

void List_InsertFirst(LIST_NODE* node, LIST_NODE** head);
// Links the neighbours, moves the head word on when the node was first, clears the node's links.
void List_Unlink(LIST_NODE* node);

// A circular list: an unlinked node links to itself; an owner's sentinel node is the ring's head.
struct RING_NODE {
    uint32_t words[2];
    RING_NODE* previous;
    RING_NODE* next;
};
static_assert(sizeof(RING_NODE) == 16);

void Ring_Init(RING_NODE* node);
// At the end of the ring: just before the owner's sentinel.
void Ring_InsertBefore(RING_NODE* owner, RING_NODE* node);
void Ring_Unlink(RING_NODE* node);

// ---- Self-relative references ----
// Stored as (target - address of the word + 1), 0 for none; converted in place.

void Ref_ToAddress(uint32_t* word);
void Ref_ToOffset(uint32_t* word);
