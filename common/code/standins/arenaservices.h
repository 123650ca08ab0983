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
// The old-school model actors' animation start.
class MODEL_ACTOR_OLDSCHOOL;
void ModelActorOldschool_PlayAnimation(MODEL_ACTOR_OLDSCHOOL* actor, const void* animation);
