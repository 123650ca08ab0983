// Free-throw styles: each player's walk to the line, idle, pre-shot routine, aim and shot clips and
// his shooting hand, one row of a small table chosen by his jersey number; the clips are bound by
// name from the moves clip package, and so are the two fixed step and aim clips of the shot for
// first possession. The shooter's spot at the line comes from his style's clips: how far his
// front foot reaches at the release and how far his walk to the line carries him.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;

// A player's free-throw style: the clips of his walk to the line, idle, routine, aim and shot, and
// his handedness.
struct FREE_THROW_STYLE {
    const ANM_CLIP* walk;
    const ANM_CLIP* idle;
    const ANM_CLIP* routine;
    const ANM_CLIP* aim;
    const ANM_CLIP* shot;
    int32_t leftHanded;
};

enum FT_STYLE_CLIP : int32_t {
    FT_STYLE_WALK,
    FT_STYLE_IDLE,
    FT_STYLE_ROUTINE,
    FT_STYLE_AIM,
    FT_STYLE_SHOT,
    FT_STYLE_CLIPS,
};

enum : int32_t {
    FT_STYLES = 4,
    // The reference points of a free-throw clip: the ends of the two leg chains (the feet).
    FT_STYLE_FOOT_A = 4,
    FT_STYLE_FOOT_B = 8,
};

// The style of the actor (row 0 for an actor without a roster player); the row's clips may be
// null where the package lacks them. The choice is kept for the last player asked until the reset.
const FREE_THROW_STYLE* Player_GetFreeThrowStyle(COURT_ACTOR* actor);
void Player_ResetFreeThrowStyles();
// The clip a designated receiver holds before his posed catch (the free-throw shooter taking the
// ball at the line, the contest's dunker waiting): his style's idle clip, null without one.
const ANM_CLIP* SpecialMode_GetPosedClip(COURT_ACTOR* actor);
// The row the actor's style comes from, and the player the kept choice belongs to (null after the reset).
int32_t FreeThrowStyle_RowOf(COURT_ACTOR* actor);
const COURT_ACTOR* FreeThrowStyle_GetKeptPlayer();

// Binds every row's clips, the phase-12 clips and the lane box-out packages over the package;
// returns the clips and packages found.
int32_t Mvs_BindFreeThrowClips(NAME_HASH package);
// A row of the table (null out of range).
const FREE_THROW_STYLE* FreeThrowStyle_GetRow(int32_t row);
// Sets a row's clips (the binder's work, for a caller with clips of its own); null clears it.
void FreeThrowStyle_SetRow(int32_t row, const FREE_THROW_STYLE* style);
// Every clip name the binder asks for, with its part (FT_STYLE_CLIP; the phase-12 step and aim
// clips as FT_STYLE_IDLE and FT_STYLE_AIM) and hand, for the package writer.
typedef void (*FT_STYLE_CLIP_VISITOR)(void* user, const char* name, int32_t part, int32_t leftHanded);
void FreeThrowStyle_ForEachClip(FT_STYLE_CLIP_VISITOR visit, void* user);

// How far forward of the root the nearer-the-line of the two feet stands at the shot clip's
// release (token 17), counted from where the clip is played from (token 33, else its start);
// 0 without a shot clip or a release.
float FreeThrow_ShooterLineZ(const FREE_THROW_STYLE* style);
// The root travel (x across, z forward) of the style's first clip, the walk to the line, over its
// whole length; 0 without one.
void FreeThrow_RootCorrection(const FREE_THROW_STYLE* style, float* x, float* z);
