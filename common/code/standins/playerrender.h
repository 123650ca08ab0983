// Stand-ins: what the player render models call of services not built yet: the player rigs but the
// low body's, facial expressions, the player ground shadow, the cloth handles and jobs, and the
// player texture pool. Each records its call; answers are null or 0 unless a test sets them.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct MODEL_INSTANCE;
struct SKELETON;
struct TEXTURE_RECORD;

// Player rigs (the low body's is built): the face (model form), the high, middle and bench bodies
// and the low head (plain form). They write nothing.
void RigEval_PlayerFace(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones,
                        float* weights, uintptr_t user);
void RigEval_PlayerBodyHigh(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_PlayerBodyMid(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_PlayerBodyBench(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
void RigEval_PlayerHeadLow(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);

// Facial-expression resources of the audio cues.
void FaceExpressions_Acquire();
void FaceExpressions_Release();

// The player ground shadow: its scene of an index, and one player's shadow added for the frame.
void PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints);

// Cloth handles and jobs: a jersey or shorts handle stepped for the frame (1: a large turn, the
// cloth restarts), the shorts' hanging direction, a job submitted (answers "Cloth_SubmitJob") and
// a mesh drawn from a job's vertices (the job records instance, palette, reset and output).
int32_t JerseyCloth_Update(void* handle, const MATRIX4* joints, float step);
int32_t ShortsCloth_Update(void* handle, const MATRIX4* joints, float step);
void ShortsCloth_Direction(void* handle, VECTOR4* out);
uintptr_t Cloth_SubmitJob(void* instance, const void* palette, const VECTOR4* gravity, float scale, int32_t reset,
                          float step, int32_t output);
void Cloth_DrawMesh(MODEL_INSTANCE* clone, const void* palette, uintptr_t job);
// The frame stamp a shorts or jersey handle keeps of its last job.
void PlayerCloth_SetStamp(void* handle, uint32_t stamp);
void JerseyCloth_SetStamp(void* handle, uint32_t stamp);

// The player texture pool: 256 x 256 render textures, two a player and two shared.
void TexturePool_Create(int32_t count, int32_t width, int32_t height, int32_t format, int32_t usage);
void TexturePool_Destroy();
void TexturePool_Take(TEXTURE_RECORD** slot);
void TexturePool_Return(TEXTURE_RECORD** slot);

// 1 when the player-shadow module's mode word is not 2 (1 unless set).
int32_t PlayerShadow_ModeIsNotTwo();
