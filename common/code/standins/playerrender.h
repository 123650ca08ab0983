// Stand-ins: what the player render models call of services not built yet: the player rigs but the
// low body's, facial expressions, the player ground shadow and the player texture pool. Each records its call; answers are null or 0 unless a test sets them.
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

// The player texture pool: 256 x 256 render textures, two a player and two shared.
void TexturePool_Create(int32_t count, int32_t width, int32_t height, int32_t format, int32_t usage);
void TexturePool_Destroy();
void TexturePool_Take(TEXTURE_RECORD** slot);
void TexturePool_Return(TEXTURE_RECORD** slot);

// 1 when the player-shadow module's mode word is not 2 (1 unless set).
int32_t PlayerShadow_ModeIsNotTwo();
