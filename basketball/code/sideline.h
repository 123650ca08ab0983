// The sideline figures: press photographers and statisticians at the baseline and, at the outdoor
// courts, street spectators: light-weight animated figures placed at the marker nodes of the
// "items" scene by the instanced-figure system, dressed with random faces and clothes, moved by
// the game's intensity, their animation times recorded for replays.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct FIGURE_DEFINITION;
struct FIGURE_SET;
struct MODEL_INSTANCE;

inline constexpr NAME_HASH SIDELINE_PACKAGE = 0xD941FA55u;  // the items scene's
inline constexpr NAME_HASH SIDELINE_TEXTURE_PACKAGE = 0x089D0E3Fu;
inline constexpr NAME_HASH SIDELINE_PASS_GROUP = 0x51B85A57u;
inline constexpr NAME_HASH SIDELINE_REFLECTION_PASS_GROUP = 0x7F921A62u;
inline constexpr uint16_t SIDELINE_STREAM_ID = 0x6653;
enum : int32_t {
    SIDELINE_FIGURE_ROWS = 108,
    SIDELINE_VARIATION_ROWS = 146,
    SIDELINE_MODELS = 15,
    SIDELINE_EXTRA_ROWS = 17,
    SIDELINE_MAX_FIGURES = 256,
};

// The models the figures are drawn with, prepared at load.
inline constexpr const char* SIDELINE_MODEL_NAMES[SIDELINE_MODELS] = {
    "media01",    "media02",    "streeter01", "streeter02", "streeter03", "streeter04", "streeter05", "streeter06",
    "streeter07", "streeter08", "streeter09", "streeter10", "streeter11", "streeter12", "streeter13"};

// A figure definition row: the marker node of the items scene, its model, the variant flag, the
// idle animation (none: null) and how many animations the row names.
struct SIDELINE_FIGURE_DEF {
    const char* item;
    const char* model;
    int32_t variant;
    const char* idle;
    int32_t animations;
};
struct SIDELINE_VARIATION {
    const char* item;
    NAME_HASH node;
    const char* pattern;
    int32_t lowest, highest;  // -1: the pattern is the texture name itself
};
struct SIDELINE_EXTRA {
    const char* model;
    NAME_HASH node, normal, specular, occlusion;
};

// The side-line's reactions to the play, by type: 6 to 19 the whistles (fouls and violations),
// 20 a three-point try, 21 a try from deep, 22 and 23 a three made and missed, 24 another whistle,
// 25 a time-out, 26 the free-throw line-up. A reaction lifts the street spectators to its level at
// once (above 1 every one of them takes its liveliest state); the lift fades by
// SIDELINE_REACTION_FADE a second. Types outside the table are refused.
enum : int32_t { SIDELINE_REACTION_TYPES = 27 };
inline constexpr float SIDELINE_REACTION_FADE = 0.3f;
struct SIDELINE_REACTION {
    int32_t last;                             // the type of the latest reaction, -1 before the first
    uint32_t count;                           // reactions taken since they were cleared
    uint32_t byType[SIDELINE_REACTION_TYPES];  // the same by type
    float level;                              // the lift left now
};

struct SIDELINE_STATE {
    FIGURE_SET* group;  // the figure set, null when none
    int32_t linked;
    int32_t drawn;   // what the last draw drew
    uint32_t draws;  // draws since the set was built
    float intensity;
    int32_t pendingCount;
    uint16_t pending[SIDELINE_MAX_FIGURES];  // replayed times (1/60 s) to draw at, once
    SIDELINE_REACTION reaction{-1, 0, {}, 0.0f};
};

// The tables (rows in order; the definition table ends with a row without an item).
const SIDELINE_FIGURE_DEF* Sideline_GetFigures();
const SIDELINE_VARIATION* Sideline_GetVariations();
const SIDELINE_EXTRA* Sideline_GetExtras();
// The texture name a variation row gives for a drawn number (the pattern itself when it has none).
void Sideline_VariationName(const SIDELINE_VARIATION& row, int32_t number, char* out, uint32_t size);

int32_t SidelineGame_Init();
void SidelineGame_Shutdown();
void SidelineGame_Update(float dt);
void SidelineGame_DrawModule();
const SIDELINE_FIGURE_DEF* Sideline_FindFigure(const char* item);
// The figure set's definitions of the same 108 figures (ended by an entry without a name): the
// press of no group, the street spectators of group type 2; each drawn with its model's own mesh
// at every distance, posed at every distance, without a shadow.
FIGURE_DEFINITION* Sideline_GetFigureDefinitions();
const SIDELINE_STATE* SidelineGame_GetState();
// The side-line reacts to a play of the type (see SIDELINE_REACTION_TYPES).
void Sideline_React(int32_t type);
// The level a reaction type lifts the spectators to (0 outside the table).
float Sideline_GetReactionLevel(int32_t type);
// The reactions of a type since they were cleared (0 outside the table), and clearing them (the
// lift too); a set-up of the figures clears them.
uint32_t Sideline_GetReactionCount(int32_t type);
void Sideline_ClearReactions();
