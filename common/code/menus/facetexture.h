// Created players' face textures: a created player's face is 130 coefficients kept as bytes in
// his player record. The face texture is a mean face plus up to fifty weighted difference images
// (texture modes), gamma corrected, tinted towards the player's skin tone, with the tone's sample
// band copied into the bottom rows. The images come from the head scene of the face data set.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "gfx/texture.h"

struct MODEL_INSTANCE;
struct PLAYER_RECORD;

enum : int32_t {
    FACE_SYMMETRIC_SHAPES = 50,
    FACE_ASYMMETRIC_SHAPES = 30,
    FACE_TEXTURE_MODES = 50,
    FACE_COEFFICIENT_COUNT = FACE_SYMMETRIC_SHAPES + FACE_ASYMMETRIC_SHAPES + FACE_TEXTURE_MODES,
    FACE_FIRST_TEXTURE_COEFFICIENT = FACE_SYMMETRIC_SHAPES + FACE_ASYMMETRIC_SHAPES,  // 80
    FACE_QUICK_MODES = 37,        // quality 1 stops here
    FACE_SPARE_MODE_POINTERS = 8,
    FACE_SKIN_TONES = 8,
    FACE_DEFAULT_SIZE = 256,      // the work texture's side without a mean face
};

inline constexpr NAME_HASH FACE_HEAD_SCENE_NAME = 0xF0E58463u;
inline constexpr NAME_HASH FACE_HEAD_SCENE_TYPE = 0xE26C9B5Du;
inline constexpr uint32_t FACE_MEAN_TEXTURE_ID = 0xC0B4FE61u;
inline constexpr uint32_t FACE_SKIN_STRIP_ID = 0x2011D653u;
inline constexpr NAME_HASH FGCONTROL_RESOURCE_TYPE = 0x5DBCCA93u;
inline constexpr NAME_HASH FGSLIDERS_RESOURCE_TYPE = 0xBE981E93u;
inline constexpr uint32_t FACE_TEXTURE_FORMAT = 21;  // A8R8G8B8
inline constexpr float FACE_MODE_THRESHOLD = 0.007f;  // weighted coefficients inside it are skipped
inline constexpr float FACE_GAMMA = 1.3f;

// The three groups in this order: symmetric shape, asymmetric shape, texture. Only the texture
// group takes part in the synthesis; the shapes are carried along.
struct FACE_COEFFICIENTS {
    float values[FACE_COEFFICIENT_COUNT];
};
static_assert(sizeof(FACE_COEFFICIENTS) == 520);

// One synthesis, on the caller's stack. The spare mode entries repeat the last mode so that a
// reader of 58 entries stays inside valid images.
struct FACE_SYNTH {
    int32_t width;
    int32_t height;
    TEXTURE_RECORD* base;  // the mean face, null: nothing is synthesized
    TEXTURE_RECORD* strip;  // the skin tones' bands, or null
    TEXTURE_RECORD* modes[FACE_TEXTURE_MODES + FACE_SPARE_MODE_POINTERS];
    TEXTURE_RECORD* target;
    TEXTURE_RECORD work;  // the target when none was given
    void* workMemory;     // the work texture's pixels (null when a target was given)
};

// The texture modes' weights, by which each texture coefficient is multiplied before use.
extern const float FACE_MODE_WEIGHTS[FACE_TEXTURE_MODES];

// A stored byte's coefficient: b x 24 / 255 - 12.
float FaceCoeffs_FromByte(uint8_t b);
void FaceCoeffs_Clear(FACE_COEFFICIENTS* coefficients);
// The record's 130 bytes: 50 symmetric shape, 50 texture, 30 asymmetric shape (the texture bytes
// come before the asymmetric ones in the record, after them in the coefficients).
void FaceCoeffs_FromPlayer(FACE_COEFFICIENTS* coefficients, const PLAYER_RECORD* player);
void FaceCoeffs_Release(FACE_COEFFICIENTS* coefficients);

// The head scene of the face data set in the global context, or null while it is not loaded.
MODEL_INSTANCE* FaceTexture_FindHeadScene();
// Fills the synthesis from the head scene (null: no mean face) and prepares the target: the given
// texture, or a work texture of the face size when null.
void FaceTexture_Begin(FACE_SYNTH* synth, MODEL_INSTANCE* head, TEXTURE_RECORD* target);
// Writes the face into the target. Quality 1 uses the first 37 modes, anything else all 50.
// Without a player record the skin tint and the band are skipped. Nothing without a mean face.
void FaceTexture_Synthesize(const FACE_COEFFICIENTS* coefficients, FACE_SYNTH* synth, int32_t quality,
                            const PLAYER_RECORD* player);
void FaceTexture_End(FACE_SYNTH* synth);

// A plane value's output byte: clamped to 0..255, raised to the gamma, back to a byte; the second
// by the power itself, the first as quickly by its steps.
uint8_t FaceTexture_Gamma(float plane);
uint8_t FaceTexture_GammaDirect(float plane);

// The whole sequence for a created player's face into target: 0 (the target untouched) when the
// head scene or its mean face is missing.
int32_t FaceTexture_BuildForPlayer(const PLAYER_RECORD* player, TEXTURE_RECORD* target);

// The face data set's two control blocks: accepted as loaded, nothing changed.
void FgControl_RegisterHandler();
void FgControl_UnregisterHandler();
void FgSliders_RegisterHandler();
void FgSliders_UnregisterHandler();
