// Stand-ins: what the arena's baskets, balls and shadows ask of subsystems not built yet: the
// cloth jobs of the nets, the in-game menus' court-view flag and the shadow pass queue. Each records its call (floats as their bits) and answers 0.
#pragma once

#include <cstdint>

struct MATERIAL;
struct MATRIX4;
struct VECTOR4;

void Cloth_SubmitJob(void* cloth, const VECTOR4* down, float weight, int32_t reset, float step, int32_t visible);
void Cloth_SetCollider(void* cloth, int32_t collider, float sizeA, float sizeB);
int32_t InGameMenu_IsCourtViewActive();
void ShadowQueue_Add(void* nodeData, const MATRIX4* matrix);
// The game settings' rebound-target option, and whether the instant-replay view or the action
// replay's scene is being drawn (answers 0 unless set).
int32_t GameSettings_IsReboundTargetOn();
int32_t InstantReplay_IsInViewDraw();
int32_t ActionReplay_IsInSceneDraw();
