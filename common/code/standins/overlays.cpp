#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"

void Tutorial_ResetOverlay() {
    STANDIN_RECORD();
}

void ScoreOverlay_SetMode(int32_t mode) { STANDIN_RECORD(mode); }

void Overlay_SetSideStyle(int32_t side, int32_t style) { STANDIN_RECORD(side, style); }

void* Overlay_GetGameManager()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(void*);
}

void Overlay_Remove(void* system, uint32_t layoutId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(system), static_cast<intptr_t>(layoutId));
}

void OverlayElem_SetOwner(OVERLAY_ELEMENT* element, int32_t slot)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element), slot);
}

void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element), mode);
}

void OverlayElem_SetTextParam(OVERLAY_ELEMENT* element, uint32_t key, uint32_t textId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element), static_cast<intptr_t>(key), static_cast<intptr_t>(textId));
}

void Prompt_ShowFreeThrow(int32_t on) { STANDIN_RECORD(on); }

void OverlayScene_PushHold() { STANDIN_RECORD(); }
