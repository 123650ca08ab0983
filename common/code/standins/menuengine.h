// Stand-ins: what the front-end services ask of the menu engine's screens: the front end's 2D
// screen view and the reset of its layout tweakables.
#pragma once

struct CAMERA_VIEW;

// The view the front end draws its 2D screens in (the answer; null unless set).
CAMERA_VIEW* FrontEnd_GetScreenView();
void FrontEnd_ResetLayoutTweakables();

struct TEXTURE_RECORD;
// The frame-buffer effects' full-screen resolve texture while the effects are set up (the
// answer; null unless set).
TEXTURE_RECORD* FrameBufferEffect_GetResolveTexture();

struct VECTOR4;
// A floor-shadow circle for this frame.
void FloorShadow_AddCircle(const VECTOR4* centre, float radius);
