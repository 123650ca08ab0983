/*
 * Small arithmetic, vector, list and reference helpers that keep no state of their own and work on
 * their arguments and what these point to. The vector routines compute the whole result before
 * storing it, so out may be one of the inputs. The list and ring routines keep both neighbours'
 * links in step, and a node must leave one list before it enters another. References are turned
 * into addresses and back in place, so the caller has to know which form a word holds.
 */
#include "common/code/animation/mathutil.h"

#include <emmintrin.h>

// Negated in unsigned arithmetic, where the most negative integer wraps instead of overflowing.
int32_t Math_AbsInt(int32_t a) { return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a; }

uint32_t Math_RoundUp(uint32_t a, uint32_t b)
{
    if (b == 0) return a;
    // Rounding 13 to a multiple of 8: t = 20, less 20 % 8 = 4, gives 16; an exact 16 gives t = 23
    // and stays 16.
    const uint32_t t = a + b - 1;
    return t - t % b;
}

int32_t Math_IntDiv(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
    return a / b;
}

float Math_IntOverFloat(int32_t a, float x) { return static_cast<float>(a) / x; }
int32_t Math_IntAdd(int32_t a, int32_t b) { return a + b; }
int32_t Math_IntSub(int32_t a, int32_t b) { return a - b; }

int32_t Math_AddInPlace(int32_t* word, int32_t b)
{
    *word += b;
    return *word;
}

int32_t Math_SubInPlace(int32_t* word, int32_t b)
{
    *word -= b;
    return *word;
}

uint32_t Math_ToU16(int32_t a) { return static_cast<uint32_t>(a) & 0xFFFFu; }
int32_t Math_ToS16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

float Math_InvSqrt(float x)
{
    const float r = Math_Sqrt(x);
    if (r == 0.0f) return 0.0f;
    return 1.0f / r;
}

float Math_NegateFloat(float x) { return -x; }

ANGLE16 Math_Atan2Angle(float a, float b) { return Math_Atan2ToAngle(a, b); }

VECTOR4 Math_Cross3(const VECTOR4* a, const VECTOR4* b)
{
    return VECTOR4{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x, 0.0f};
}

VECTOR4* Math_Vec4Cross(VECTOR4* out, const VECTOR4* a, const VECTOR4* b)
{
    *out = Math_Cross3(a, b);
    return out;
}

VECTOR4* Math_Vec4Add(VECTOR4* out, const VECTOR4* a, const VECTOR4* b)
{
    _mm_storeu_ps(&out->x, _mm_add_ps(_mm_loadu_ps(&a->x), _mm_loadu_ps(&b->x)));
    return out;
}

VECTOR4* Math_Vec4AddU(VECTOR4* out, const VECTOR4* a, const VECTOR4* b)
{
    *out = VECTOR4{a->x + b->x, a->y + b->y, a->z + b->z, a->w + b->w};
    return out;
}

VECTOR4* Math_Vec4Sub(VECTOR4* out, const VECTOR4* a, const VECTOR4* b)
{
    _mm_storeu_ps(&out->x, _mm_sub_ps(_mm_loadu_ps(&a->x), _mm_loadu_ps(&b->x)));
    return out;
}

VECTOR4* Math_Vec4SubU(VECTOR4* out, const VECTOR4* a, const VECTOR4* b)
{
    *out = VECTOR4{a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
    return out;
}

VECTOR4* Math_Vec4Negate(VECTOR4* out, const VECTOR4* v)
{
    *out = VECTOR4{-v->x, -v->y, -v->z, -v->w};
    return out;
}

// The four-wide form: products lane by lane, then x + z and y + w, then the two sums.
float Math_Vec4Dot(const VECTOR4* a, const VECTOR4* b)
{
    // The order shows in the result: for products x = 1e8, y = 1, z = -1e8, w = 0 this gives 0 + 1
    // = 1, while Math_Vec4DotU loses the 1 against 1e8 and gives 0.
    const float xz = a->x * b->x + a->z * b->z;
    const float yw = a->y * b->y + a->w * b->w;
    return xz + yw;
}

float Math_Vec4DotU(const VECTOR4* a, const VECTOR4* b)
{
    float s = a->y * b->y;
    s += a->x * b->x;
    s += a->z * b->z;
    s += a->w * b->w;
    return s;
}

float Math_Vec4LengthSq(const VECTOR4* v) { return Math_Vec4Dot(v, v); }

VECTOR4* Math_Vec4Lerp(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, float t)
{
    *out = VECTOR4{(b->x - a->x) * t + a->x, (b->y - a->y) * t + a->y, (b->z - a->z) * t + a->z,
                   (b->w - a->w) * t + a->w};
    return out;
}

VECTOR4* Math_Vec4LerpFrom(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, float t)
{
    *out = VECTOR4{a->x + t * (b->x - a->x), a->y + t * (b->y - a->y), a->z + t * (b->z - a->z),
                   a->w + t * (b->w - a->w)};
    return out;
}

void Math_MatrixSetTranslation(MATRIX4* m, const VECTOR4* v)
{
    m->m[3][0] = v->x;
    m->m[3][1] = v->y;
    m->m[3][2] = v->z;
    m->m[3][3] = v->w;
}

QUATERNION* Math_QuatIdentity(QUATERNION* q)
{
    *q = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    return q;
}

void List_InsertFirst(LIST_NODE* node, LIST_NODE** head)
{
    node->head = head;
    node->previous = nullptr;
    node->next = *head;
    if (*head != nullptr) (*head)->previous = node;
    *head = node;
}

void List_Unlink(LIST_NODE* node)
{
    // Because the links are cleared at the end, unlinking the same node again finds only nulls and
    // changes nothing.
    if (node->next != nullptr) node->next->previous = node->previous;
    if (node->previous != nullptr) node->previous->next = node->next;
    if (node->head != nullptr && *node->head == node) *node->head = node->next;
    node->head = nullptr;
    node->next = nullptr;
    node->previous = nullptr;
}

void Ring_Init(RING_NODE* node)
{
    node->previous = node;
    node->next = node;
}

void Ring_InsertBefore(RING_NODE* owner, RING_NODE* node)
{
    node->next = owner;
    node->previous = owner->previous;
    // Needs owner->previous to be still the old last node, so the owner's link is changed after
    // this. In an empty ring that node is the owner itself, whose next then becomes the new node.
    owner->previous->next = node;
    owner->previous = node;
}

void Ring_Unlink(RING_NODE* node)
{
    node->previous->next = node->next;
    node->next->previous = node->previous;
    // Linked to itself again, the node can be unlinked a second time without touching its old
    // neighbours.
    Ring_Init(node);
}

void Ref_ToAddress(uint32_t* word)
{
    // A word at 4096 that refers to 4160 is stored as 65, and 65 + 4096 - 1 = 4160. The extra 1
    // keeps a reference to the word itself apart from 0. A second call would add the address
    // again, and the target's address must fit in 32 bits.
    if (*word != 0) *word = *word + static_cast<uint32_t>(reinterpret_cast<uintptr_t>(word)) - 1u;
}

void Ref_ToOffset(uint32_t* word)
{
    if (*word != 0) *word = *word - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(word)) + 1u;
}
