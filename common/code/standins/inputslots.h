// Input slots: what the frame's draw step calls of the input-slot overlay.
#pragma once

void InputSlots_Draw();
