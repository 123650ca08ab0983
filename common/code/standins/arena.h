// Stand-ins: the stadium module.
#pragma once

#include <cstdint>

#include "core/maths.h"

void Stadium_CacheKindTeams();

// What the shell's init sequence and frame loop call.
void NewsTicker_Draw();
void Arena_Hook();
// The announcer module's shutdown, which empties the arena sound table (records).
void Announcer_Shutdown();

struct MATRIX4;
void FinalsProp_SetTransform(int32_t slot, const MATRIX4* matrix);

struct TEAM_RECORD;
// The street team lists (null records unless a test sets answers), the portrait archive and the
// rebound marker.
void StreetTeams_Build();
void StreetTeams_Clear();
TEAM_RECORD* StreetTeams_GetHome();
TEAM_RECORD* StreetTeams_GetAway();
void Portrait_LoadArchive(int32_t mode, const char* fileName);
void Portrait_UnloadArchive();
void ReboundMarker_InitGame();
void ReboundMarker_EndGame();
// The slide-in panel's update: records the frame time.
void SlidePanel_Update(float seconds);

struct MATRIX4;
// The ball renderer: one ball's matrix and model.
void Ball_SubmitModel(const MATRIX4* matrix, int32_t model);

struct COURT_ACTOR;
struct VECTOR4;
// A rim reaction of a kind on the basket of a side (recorded).
void Basket_StartRimShake(int32_t kind, int32_t side, COURT_ACTOR* player, float velocity);

struct MATRIX4;
// The frame of the basket of a side (1: the one at +z): the rim centre, 304.8 cm up at z = +-1272.54
// cm, as its origin, the world's axes (recorded).
void Basket_GetFrame(int32_t side, MATRIX4* out);
// The situation of the options block applied to the loaded game's state (records).
void Situation_Apply();
