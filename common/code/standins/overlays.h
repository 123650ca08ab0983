// In-game overlays: the tutorial overlay's reset.
#pragma once

#include <cstdint>

void Tutorial_ResetOverlay();

// The score overlay's mode word, set around the possession switch after a basket.
void ScoreOverlay_SetMode(int32_t mode);

void Overlay_SetSideStyle(int32_t side, int32_t style);

// The in-game overlay manager (null unless set), the removal of an element by layout id, and the
// element's owner slot, mode and text parameters (each records the element and its values; a
// null element is recorded too).
struct OVERLAY_ELEMENT;
void* Overlay_GetGameManager();
void Overlay_Remove(void* system, uint32_t layoutId);
void OverlayElem_SetOwner(OVERLAY_ELEMENT* element, int32_t slot);
void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode);
void OverlayElem_SetTextParam(OVERLAY_ELEMENT* element, uint32_t key, uint32_t textId);

// The free-throw prompt: the shot has been requested.
void Prompt_ShowFreeThrow(int32_t on);
// The overlay scenes' hold counter raised (records).
void OverlayScene_PushHold();
