// Shared by the input system and its backends: what a backend does, and the calls through
// which it reports the machine's devices (the null machine's script uses the same calls).
#pragma once

#include "host/input/input.h"

struct InputBackendOps {
  bool (*init)();
  void (*shutdown)();
  void (*refresh)();  // brings pads up to date (plug, unplug, state); may be null
  bool (*cursor)(int32_t* x, int32_t* y);  // null: the machine's own cursor
  bool (*clientOrigin)(HostWindow* window, int32_t* x, int32_t* y);  // null: the machine's
  void (*rumble)(int32_t padId, uint16_t motor0, uint16_t motor1);  // null: the pads do not vibrate
};

const InputBackendOps* Input_SdlBackend();

// Pads: plugging returns the pad's id (> 0); states are copied in.
int32_t Input_PlugPad(const HostInputPadInfo* info, uint32_t buttonCount, uint32_t povCount,
                      uint32_t axisMask);
void Input_UnplugPad(int32_t id);
void Input_SetPadState(int32_t id, const HostInputPadState* state);
void Input_FeedKey(uint8_t scanCode, bool down);
void Input_FeedMouseMove(int32_t dx, int32_t dy, bool moveCursor);
void Input_FeedMouseButton(uint32_t button, bool down);
void Input_FeedWheel(int32_t counts);
void Input_SetForeground(bool foreground);
