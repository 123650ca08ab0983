// Stand-ins: what the arena's baskets, balls and shadows ask of subsystems not built yet: the
// in-game menus' court-view flag and the shadow pass queue. Each records its call (floats as their bits) and answers 0.
#pragma once

#include <cstdint>

struct MATERIAL;
struct MATRIX4;
struct VECTOR4;

int32_t InGameMenu_IsCourtViewActive();
void ShadowQueue_Add(void* nodeData, const MATRIX4* matrix);
// The game settings' rebound-target option, and whether the instant-replay view or the action
// replay's scene is being drawn (answers 0 unless set).
int32_t GameSettings_IsReboundTargetOn();
int32_t InstantReplay_IsInViewDraw();
int32_t ActionReplay_IsInSceneDraw();
// The projected-shadow renderer of the outdoor courts: started with a strength, drawing its casters
// onto its receivers along a direction, its lists emptied each frame.
void ShadowRenderer_Start(float strength);
void ShadowRenderer_DrawProjected(const VECTOR4* direction);
void ShadowRenderer_ClearLists();
// The instanced-figure system of the sideline figures (a group answers null unless a test sets
// one) and the old-school model actors' animation start.
struct MODEL_INSTANCE;
struct TEXTURE_RECORD;
struct SIDELINE_FIGURE_DEF;
class MODEL_ACTOR_OLDSCHOOL;
void* FigureGroup_Create(MODEL_INSTANCE* scene, uint32_t markerName, const SIDELINE_FIGURE_DEF* definitions);
void FigureGroup_BindTexture(void* group, const char* item, uint32_t node, TEXTURE_RECORD* texture, uint32_t sampler);
void FigureGroup_Update(void* group, float dt, float intensity);
int32_t FigureGroup_GetCount(void* group);
float FigureGroup_GetTime(void* group, int32_t index);
void FigureGroup_Draw(void* group, const float* times, int32_t count);
void FigureGroup_Destroy(void* group);
void ModelActorOldschool_PlayAnimation(MODEL_ACTOR_OLDSCHOOL* actor, const void* animation);
