// Vector and matrix routines beyond the core set: partial products, frames from a direction and
// an up vector, Euler angles and quaternions read back from matrices, Bezier points, blend
// weights and cube-face mapping. Pure functions; every product reads all of its input rows
// before it writes the first output row, so an output may be one of the inputs.
#pragma once

#include <cstdint>

#include "core/maths.h"

// u, v across the face (0..1); face 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z, held as a float.
struct CUBE_FACE_COORD {
  float u, v, face;
};
static_assert(sizeof(CUBE_FACE_COORD) == 12);

// Three 3-bit groups: bits 0-2 side vector, 3-5 direction, 6-8 third axis. In each group the low
// two bits name the destination row and the third bit negates the vector.
typedef uint32_t BASIS_ARRANGEMENT;

float Math_Lerp(float a, float b, float t);
bool Math_FloatNearlyEqual(float a, float b);  // |a - b| <= 2^-23
bool Math_Vec4NearlyEqual(const VECTOR4* a, const VECTOR4* b);

void Math_MatGetTranslation(const MATRIX4* m, VECTOR4* out);
void Math_MatGetRow2(const MATRIX4* m, VECTOR4* out);
void Math_MatFromColumns3(MATRIX4* out, const VECTOR4* a, const VECTOR4* b, const VECTOR4* c);
void Math_MatFromRows3(MATRIX4* out, const VECTOR4* a, const VECTOR4* b, const VECTOR4* c);
// Rows 0-2: a's 3x3 times b's rows 0-2 (four columns); row 3 from a (KeepA) or from b (KeepB).
void Math_MatMul3x3KeepA(MATRIX4* out, const MATRIX4* a, const MATRIX4* b);
void Math_MatMul3x3KeepB(MATRIX4* out, const MATRIX4* a, const MATRIX4* b);
// a.b with b's translation taken as zero: a's translation is turned, b's is not added.
void Math_MatMulLinear(MATRIX4* out, const MATRIX4* a, const MATRIX4* b);
// Transposes the upper 3x3 (fourth column 0); row 3 of out is left as it was; out may be m.
void Math_MatTranspose3x3(MATRIX4* out, const MATRIX4* m);
// out.xyz = v.xyz times the upper 3x3; out.w = 1.
void Math_Vec3MulMatrix3x3(VECTOR4* out, const VECTOR4* v, const MATRIX4* m);
// t clamped to [0, 1]; out.w = 1.
void Math_CubicBezier(const VECTOR4* p0, const VECTOR4* p1, const VECTOR4* p2, const VECTOR4* p3, float t,
                      VECTOR4* out);
// p <- KeepB(a, p); q <- KeepB(b, q).
void Math_MatPairMul3x3(MATRIX4* p, MATRIX4* q, const MATRIX4* a, const MATRIX4* b);
void Math_MatPairMultiply(MATRIX4* out1, MATRIX4* out2, const MATRIX4* a1, const MATRIX4* a2, const MATRIX4* m);
void Math_Vec4PairMulMatrix(const MATRIX4* m, const VECTOR4* p, const VECTOR4* q, VECTOR4* outP, VECTOR4* outQ);

// Frame from a direction and an up vector: side = normalise(dir x up), third = side x dir.
void Math_MatBasisRows(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up);
void Math_MatBasisColumns(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up);
// The same with dir scaled to unit length first (no guard for a zero direction).
void Math_MatLookAlong(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up);
// The rotation that carries the "from" frame onto the "to" frame.
void Math_MatFrameToFrame(MATRIX4* out, const VECTOR4* fromDir, const VECTOR4* toDir, const VECTOR4* toUp,
                          const VECTOR4* fromUp);
void Math_MatBasisArranged(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up, BASIS_ARRANGEMENT arrangement);

// Radians with R = X(second).Y(third).Z(first) in the general case.
void Math_MatToEuler(const MATRIX4* m, float* first, float* second, float* third);
float Math_MatEulerFirst(const MATRIX4* m);
float Math_MatEulerSecond(const MATRIX4* m);
float Math_MatEulerThird(const MATRIX4* m);
void Math_MatToQuat(QUATERNION* out, const MATRIX4* m);
// The rotation whose rows are the three axis vectors (x, y, z), as a quaternion (w first).
void Math_QuatFromAxes(QUATERNION* out, const VECTOR4* x, const VECTOR4* y, const VECTOR4* z);

// kind 1 eased, 2 linear, other clamped-linear; b >= 0 fills w0, w1, b < 0 fills w2, w3.
void Math_SplitBlendWeights(int32_t kind, float a, float b, float* w0, float* w1, float* w2, float* w3);

void Cube_DirectionToFace(const VECTOR4* dir, CUBE_FACE_COORD* out);
void Cube_FaceToDirection(const CUBE_FACE_COORD* coord, VECTOR4* out);

// The first three components of each of the four rows times sx, sy and sz: the matrix followed by
// a scale about the origin.
void Gui_ScaleMatrixAxes(MATRIX4* matrix, float sx, float sy, float sz);
// out = diag(sx, sy, sz, 1): a scale about the origin on its own.
void Math_MatScale(MATRIX4* out, float sx, float sy, float sz);

// ---- Transforms ----
// From a transform's rows 0, 1, 2 and its position row: position = row 3 with w 1, back = minus
// row 2, up = row 1, right = row 0, each with w 0 (a camera's eye and axes). Returns back.
VECTOR4* Transform_GetAxes(const MATRIX4* transform, VECTOR4* position, VECTOR4* back, VECTOR4* up,
                           VECTOR4* right);
// A 3x4 transform (three rows: axis x, y, z, then translation) moved along its own axes: each
// row's translation gains the row's axis part dotted with v.
void Transform_TranslateLocal(float transform[3][4], const VECTOR4* v);
