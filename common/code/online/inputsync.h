// Input slots: the one place the game reads pad input through. Fourteen slots, each one pad of
// one console, carry two layers: the sampled layer (what the pad reports now) and the applied
// layer (what game logic acts on this frame). Readers pass a slot (0 to 13) and a layer (0
// applied, 1 sampled). The shell samples, exchanges and updates once a frame.
//
// The module also runs lock-step input for online games: from InputSync_StartSession on, every
// console's pads take slots, each console sends its pads' input a few frames ahead (the frame
// delay) to the others, and a frame is applied only when every console's input for it is
// present, so all consoles act on the same input in the same frame. Outside a session the state
// is local and the lock-step operations answer at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/maths.h"

enum : int32_t {
    INPUT_SLOT_COUNT = 14,
    INPUT_CONSOLE_COUNT = 12,
    INPUT_BARRIER_COUNT = 16,
    INPUT_LOCAL_PADS = 5,      // ports 0 to 3 the pads, 4 the keyboard and mouse
    INPUT_TIMED_BUTTONS = 30,  // bits 0 to 29 auto-repeat; 30 and 31 do not
    INPUT_ANALOG_COUNT = 17,
    INPUT_PAD_NAME_COUNT = 6,  // one per pad number, the last for an inactive slot
    INPUT_FRAME_RING = 128,

    INPUT_LAYER_APPLIED = 0,
    INPUT_LAYER_SAMPLED = 1,

    INPUT_SESSION_OFF = 0,
    INPUT_SESSION_LOCAL = 1,
    INPUT_SESSION_STARTING = 2,  // lock-step, before its first sampling
    INPUT_SESSION_RUNNING = 3,

    INPUT_LOCKSTEP_MAX_DELAY = 24,    // frames, also the most one message bundles
    INPUT_LOCKSTEP_WINDOW = 64,       // frames ahead of the frame waited for that a message may carry
    INPUT_LOCKSTEP_PAD_BYTES = 41,    // connected, camera angle (16 bits), raw word, 17 analogue values
    INPUT_LOCKSTEP_MESSAGE_MAX = 3 + INPUT_LOCKSTEP_MAX_DELAY * (2 + INPUT_LOCAL_PADS * 41),
    INPUT_LOCKSTEP_RESEND_BYTES = 2,
};

struct INPUT_ANALOG {
    float value;         // analogue input n as the controller layer reports it
    uint32_t direction;  // the button bits the value stands for now, 0 for none
};
static_assert(sizeof(INPUT_ANALOG) == 8);

struct INPUT_LAYER {
    uint32_t connected;
    uint32_t cameraAngle;  // the ANGLE16 heading passed to the sampling
    uint32_t pressed;      // became held at the last update
    uint32_t repeated;     // pressed plus the auto-repeats of the last update
    uint32_t consumed;     // taken by a reader; cleared for a bit when it is pressed again
    uint32_t released;
    uint32_t held;
    uint32_t raw;  // as sampled, widened by the alias and direction bits at each update
    float repeatTimers[INPUT_TIMED_BUTTONS];
    INPUT_ANALOG analog[INPUT_ANALOG_COUNT];
};
static_assert(sizeof(INPUT_LAYER) == 288);
static_assert(offsetof(INPUT_LAYER, raw) == 28);
static_assert(offsetof(INPUT_LAYER, analog) == 152);

struct INPUT_SLOT {
    uint32_t active;
    int32_t console;  // -1 unassigned
    int32_t pad;      // 0 to 4 on its console, -1 unassigned
    INPUT_LAYER applied;
    INPUT_LAYER sampled;
};
static_assert(sizeof(INPUT_SLOT) == 588);
static_assert(offsetof(INPUT_SLOT, applied) == 12);
static_assert(offsetof(INPUT_SLOT, sampled) == 300);

struct INPUT_CONSOLE {
    uint32_t active;
    int8_t padSlots[INPUT_LOCAL_PADS];  // slot of pads 0 to 4, -1 none
    uint8_t spare[3];
    // Lock-step only; cleared with the record.
    int32_t nextFrame;
    int32_t lastSent;
    int32_t sendPhase;
    uint32_t delayStats[2];
    uint32_t presence[INPUT_FRAME_RING / 32];
    uint8_t frames[INPUT_FRAME_RING];
};
static_assert(sizeof(INPUT_CONSOLE) == 176);
static_assert(offsetof(INPUT_CONSOLE, nextFrame) == 12);

struct INPUT_BARRIER {
    uint32_t requested;
    uint32_t reportedMask;  // one bit per console, from the frames applied since the last round
    uint32_t reached;       // set when a round completes, cleared by a new request
};

// What a lock-step session starts from. The transport is the caller's: send hands one message
// for one console to it; poll hands every message received since to InputSync_Receive.
struct INPUT_SESSION_DESC {
    int32_t mode;
    int32_t packetOverhead;  // bytes
    int32_t bandwidth;       // bytes per second for all peers
    float framesPerSecond;
    float latency;  // seconds
    void (*send)(int32_t console, const void* bytes, int32_t length);
    void (*poll)();
    int32_t consoleCount;
    uint32_t consoles[INPUT_CONSOLE_COUNT];  // bit 0 local, bit 1 clear, bits 2-6 the pads
    // The clock the resend timers run on, in seconds; null: the engine's tick clock.
    double (*clock)();
};

enum : uint32_t {
    INPUT_DESC_LOCAL = 1u << 0,
    INPUT_DESC_RESERVED = 1u << 1,
    INPUT_DESC_PAD_SHIFT = 2,  // bits 2 to 6: pads 0 to 4
};

// One pad's input in one frame, as it travels: analogue values in 1/32767ths, so that every
// console applies exactly the same values.
struct INPUT_FRAME_PAD {
    uint8_t connected;
    uint8_t spare;
    uint16_t cameraAngle;
    uint32_t raw;
    int16_t analog[INPUT_ANALOG_COUNT];
    int16_t spare2;
};

// A console's frame record: its pads' input in its pad order, and the barriers it reported in
// the frame (one bit each).
struct INPUT_FRAME {
    int32_t frame;  // the whole frame number the record holds; -1 none
    uint16_t barriers;
    uint16_t spare;
    INPUT_FRAME_PAD pads[INPUT_LOCAL_PADS];
};

struct INPUT_LOCKSTEP {
    INPUT_SESSION_DESC desc;
    int32_t frame;     // the frame the next update applies
    int32_t delay;     // frames between a sampling and the frame it is applied in
    int32_t bundle;    // local frames sent together
    int32_t padCount[INPUT_CONSOLE_COUNT];
    uint16_t pendingBarriers;  // signalled here, sent with the next recorded frame
    uint16_t spare;
    double waitStart;    // when the exchange began waiting for the current frame; < 0 not waiting
    double lastRequest;  // when the last resend request went out
    // What arrived and was refused: malformed or unknown, from or about a console not in the
    // session, frames outside the window; duplicates (a resend of a frame present or applied).
    uint32_t dropped;
    uint32_t duplicates;
    uint32_t resendsSent;
    uint32_t resendsAnswered;
    INPUT_FRAME frames[INPUT_CONSOLE_COUNT][INPUT_FRAME_RING];
};

struct INPUT_SYNC {
    int32_t state;  // INPUT_SESSION_*
    int32_t consoleCount;
    int32_t localConsole;
    uint32_t sampled;  // set by the sampling, cleared by the update
    INPUT_SLOT slots[INPUT_SLOT_COUNT];
    INPUT_CONSOLE consoles[INPUT_CONSOLE_COUNT];
    INPUT_BARRIER barriers[INPUT_BARRIER_COUNT];
    INPUT_LOCKSTEP lockstep;
};

// Constant tables.
struct INPUT_REPEAT_TIMING {
    float initialDelay;  // seconds
    float interval;
};
struct INPUT_ANALOG_THRESHOLD {
    float press;
    float release;
};
struct INPUT_ANALOG_BITS {
    uint32_t negative;  // button bits the value sets below -press
    uint32_t positive;
};

INPUT_SYNC* InputSync_Get();

void InputSync_Init();
void InputSync_Shutdown();
void InputSync_SamplePads(ANGLE16 cameraHeading);
int32_t InputSync_Exchange();
void InputSync_Update(float dt);
// The frame's draw of the input slots: they show nothing of their own.
void InputSlots_Draw();
void InputSync_FrameHook();

// Accessors. A slot outside 0 to 13, a layer other than 0 and 1 or an analogue index outside 0
// to 16 reads 0 (a slot's console, pad and a console's pad slot read -1, none) and changes nothing.
uint32_t InputSync_IsSlotActive(int32_t slot);
int32_t InputSync_GetSlotConsole(int32_t slot);
int32_t InputSync_GetSlotPad(int32_t slot);
int32_t InputSync_GetConsolePadSlot(int32_t console, int32_t pad);
int32_t InputSync_GetLocalConsole();
uint32_t InputSync_IsPadConnected(int32_t slot, int32_t layer);
uint32_t InputSync_GetCameraAngle(int32_t slot, int32_t layer);
uint32_t InputSync_GetHeldButtons(int32_t slot, int32_t layer);
uint32_t InputSync_GetPressedButtons(int32_t slot, int32_t layer);
uint32_t InputSync_GetRepeatButtons(int32_t slot, int32_t layer);
uint32_t InputSync_GetReleasedButtons(int32_t slot, int32_t layer);
float InputSync_GetAnalogButton(int32_t slot, int32_t layer, int32_t index);
// consumed gains the mask, pressed and repeated lose it: no repeats until pressed anew.
// The held buttons a reader has consumed, still down since (a held press a popup took).
uint32_t InputSync_GetConsumedButtons(int32_t slot, int32_t layer);
void InputSync_ConsumeButtons(int32_t slot, int32_t layer, uint32_t mask);
void InputSync_ConsumeReleased(int32_t slot, int32_t layer, uint32_t mask);
void InputSync_SetRumble(int32_t slot, uint16_t motor0, uint16_t motor1);
// The pad-name text of the slot's pad, or the last entry for a slot that is not active.
const TEXT_HANDLE* InputSync_GetSlotName(int32_t slot);

// Lock-step operations; outside a session they answer at once (barriers reached, nothing removed).
int32_t InputSync_IsOnline();
// A barrier is idle (reached) until a request; a request is this console's report, and the
// barrier is reached again once every console's report has been applied, on the same frame on
// every console. A signal releases this console's wait at once.
void InputSync_RequestBarrier(int32_t barrier);
void InputSync_SignalBarrier(int32_t barrier);
int32_t InputSync_IsBarrierReached(int32_t barrier);
// Frees a remote console's slots and renumbers the consoles after it; it no longer holds the
// exchange. 1 when removed, 0 outside a session or for the local console or one not in it.
int32_t InputSync_RemoveConsole(int32_t console);
// The local pads go back to slots 0 to 4 with their input, console 0, the local state. Returns 1.
int32_t InputSync_EndSession();
// Accepts a descriptor of 2 to 12 consoles, at least 500 bytes a second per peer, exactly one
// local console, bit 1 clear, 1 to 5 pads a console and at most 14 in all, a send operation and a
// frame rate above 0 (1), else refuses it and changes nothing (0). Only from the local state.
int32_t InputSync_StartSession(const INPUT_SESSION_DESC* descriptor);
// A message another console sent: a frame message (console, first frame, count, the records) or a
// resend request (requester * 16 + console, frame). Anything else, or what names a console not
// in the session or a frame outside the window, is dropped and counted; nothing changes. 1 taken.
int32_t InputSync_Receive(const void* bytes, int32_t length);
// The same from a known console of the session: a message from a console not in it, or a resend
// request in another console's name, is dropped and counted.
void InputSync_ReceiveFrom(int32_t console, const uint8_t* bytes, uint32_t length);

// (later - earlier) as an unsigned tick count, in seconds.
float Time_TicksToSeconds(int64_t later, int64_t earlier);
