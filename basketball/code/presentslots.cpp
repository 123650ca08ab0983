#include "basketball/code/presentslots.h"

namespace {

PRESENTATION_SLOTS g_slots = {};

}  // namespace

PRESENTATION_SLOTS* PresentSlots_Get() { return &g_slots; }

int32_t PresentSlots_TutorialOverlayReady()
{
    return g_slots.tutorialOverlayReady != nullptr ? g_slots.tutorialOverlayReady() : 0;
}
