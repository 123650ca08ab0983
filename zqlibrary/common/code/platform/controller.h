// Controllers: every input device as the same abstract controller of 30 logical buttons (with
// pressed, released and auto-repeat edges) and 17 logical analogue values, reached through
// sockets 0 to 4. Up to four game pads and one keyboard-and-mouse pair. A port configuration
// maps each device's raw inputs to the logical ones.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    CONTROLLER_SOCKET_COUNT = 5,
    CONTROLLER_BUTTON_COUNT = 30,
    CONTROLLER_ANALOG_COUNT = 17,     // logical analogue values 0 to 16
    CONTROLLER_ANALOG_NONE = 17,      // an analogue target that does nothing
    CONTROLLER_ANALOG_ARRAY = 55,     // logical values, then the latest raw analogue inputs
    CONTROLLER_RAW_DIGITAL_COUNT = 79,
    CONTROLLER_RAW_NONE = 30,         // a raw digital target that does nothing
};

// Raw digital inputs.
enum : int32_t {
    CONTROLLER_RAW_HAT0_UP = 31,  // up, down, right, left
    CONTROLLER_RAW_HAT1_UP = 35,
    CONTROLLER_RAW_PAD_BUTTON0 = 39,  // pad buttons 0 to 31; the key-binding buttons 1 to 20
    CONTROLLER_RAW_MOUSE_BUTTON0 = 71,
};

// Raw analogue inputs (indices of the analogue array).
enum : int32_t {
    CONTROLLER_ANALOG_AXIS_X = 18,  // x, y, z, rotation x, y, z: 18 to 23
    CONTROLLER_ANALOG_VELOCITY_X = 24,
    CONTROLLER_ANALOG_ACCELERATION_X = 32,
    CONTROLLER_ANALOG_FORCE_X = 40,
    CONTROLLER_ANALOG_SLIDER0 = 48,
    CONTROLLER_ANALOG_POINTER_X = 50,
    CONTROLLER_ANALOG_POINTER_Y = 51,
    CONTROLLER_ANALOG_MOVE_X = 52,
    CONTROLLER_ANALOG_MOVE_Y = 53,
    CONTROLLER_ANALOG_WHEEL = 54,
};

enum : int32_t {
    CONTROLLER_KIND_NONE = 0,
    CONTROLLER_KIND_PAD = 2,
    CONTROLLER_KIND_KEYBOARD_MOUSE = 3,
};

struct PORT_DIGITAL_ANALOG {
    int32_t target;  // analogue index, CONTROLLER_ANALOG_NONE for none
    float valueOn;
    float valueOff;
};

struct PORT_ANALOG_MAP {
    int32_t target;
    float minimum;
    float maximum;
    float scale;
    float offset;
};

struct PORT_THRESHOLD {
    int32_t positiveRaw;  // raw digital input pressed on the positive side
    int32_t negativeRaw;
    float threshold;
    float hysteresis;
};

// Stored and restored whole by the game's settings, so the layout is fixed.
struct PORT_CONFIG {
    uint32_t digitalMap[CONTROLLER_RAW_DIGITAL_COUNT];  // logical buttons each raw input presses
    PORT_DIGITAL_ANALOG digitalAnalog[CONTROLLER_RAW_DIGITAL_COUNT];
    PORT_ANALOG_MAP analogMap[CONTROLLER_ANALOG_ARRAY][2];
    PORT_THRESHOLD thresholds[CONTROLLER_ANALOG_ARRAY];
    int64_t repeatDelay;  // ticks
    int64_t repeatInterval;
};
static_assert(sizeof(PORT_CONFIG) == 1090 * 4);
static_assert(offsetof(PORT_CONFIG, digitalAnalog) == 79 * 4);
static_assert(offsetof(PORT_CONFIG, analogMap) == 316 * 4);
static_assert(offsetof(PORT_CONFIG, thresholds) == 866 * 4);
static_assert(offsetof(PORT_CONFIG, repeatDelay) == 1086 * 4);
static_assert(offsetof(PORT_CONFIG, repeatInterval) == 1088 * 4);

// An empty configuration: nothing mapped, default records, no repeat times.
void PortConfig_Clear(PORT_CONFIG* config);

class ZQCONTROLLER_PORT;

// One connected device and the state it reported.
class ZQCONTROLLER {
public:
    ZQCONTROLLER();
    virtual void Attach(ZQCONTROLLER_PORT* port);
    virtual void Detach(ZQCONTROLLER_PORT* port);
    virtual int32_t PrePoll(int64_t elapsed);
    virtual int32_t Update(int64_t elapsed);  // edges and repeats
    virtual int32_t IsRawInputHeld(int32_t raw);
    virtual int32_t GetDeviceKind() = 0;
    virtual const char16_t* GetDeviceName() = 0;
    virtual ~ZQCONTROLLER();

    ZQCONTROLLER(const ZQCONTROLLER&) = delete;
    ZQCONTROLLER& operator=(const ZQCONTROLLER&) = delete;

    int64_t repeatTimers[CONTROLLER_BUTTON_COUNT];
    ZQCONTROLLER_PORT* port;
    uint32_t pressed;
    uint32_t released;
    uint32_t current;
    uint32_t previous;
    uint32_t repeated;
    uint32_t repeatSuppressed;
    int32_t motorSpeeds[2];
    int32_t motorCount;
    int32_t motorsChanged;
    int32_t inputUnavailable;
    float analog[CONTROLLER_ANALOG_ARRAY];
    uint32_t digitalCaps[3];
    uint32_t analogCaps[3];
    uint32_t heldRaw[3];
};

// Told when a controller is attached to a socket's port (event 0) or removed from it (1).
enum : int32_t { CONTROLLER_EVENT_ATTACHED = 0, CONTROLLER_EVENT_REMOVED = 1 };

// Its links are null while it is in no list; adding a listed one moves it to the end.
struct CONTROLLER_LISTENER {
    void (*callback)(int32_t event, int32_t socket);
    CONTROLLER_LISTENER* next;
    CONTROLLER_LISTENER* previous;
};

// Counted start and stop.
void Controller_Init();
void Controller_Shutdown();
// Puts Controller_Init and Controller_Shutdown in the engine library's controllers slot; the
// program calls it before Lib_Init.
void Controller_InstallModule();
// The frame tick: advances the layer by the time since the last tick.
void Controller_FrameTick();
// Where the frame tick reads the time (a run whose time is its frame steps polls, pulses and
// repeats keys by those steps); null: the tick counter.
void Controller_SetTickSource(int64_t (*read)());
// Advances the layer by `elapsed` ticks: pads and keyboard polled when due, edges and repeats.
void Controller_Advance(int64_t elapsed);
// The per-frame flag: raised by the game in a frame it reads the controllers (modal popups that
// run their own frames raise it too), lowered by the next frame tick.
void Controller_RaiseFrameFlag();
int32_t Controller_GetFrameFlag();

int32_t Controller_GetSocketCount();
int32_t Controller_IsConnected(int32_t socket);
int32_t Controller_IsInputUnavailable(int32_t socket);
uint32_t Controller_GetButtons(int32_t socket);
uint32_t Controller_GetPressed(int32_t socket);
uint32_t Controller_GetReleased(int32_t socket);
uint32_t Controller_GetRepeated(int32_t socket);
void Controller_ConsumePressed(int32_t socket, uint32_t mask);
void Controller_ConsumeReleased(int32_t socket, uint32_t mask);
// Also keeps those buttons from repeating until they are pressed again.
void Controller_ConsumeRepeated(int32_t socket, uint32_t mask);
float Controller_GetAnalog(int32_t socket, int32_t index);
int32_t Controller_IsRawInputHeld(int32_t socket, int32_t raw);
int32_t Controller_HasRawInput(int32_t socket, int32_t raw);
int32_t Controller_HasRawAnalog(int32_t socket, int32_t index);
int32_t Controller_GetDeviceKind(int32_t socket);
const char16_t* Controller_GetDeviceName(int32_t socket);
int32_t Controller_GetDeviceGuid(int32_t socket, uint8_t guid[16]);
int32_t Controller_GetMotorCount(int32_t socket);
void Controller_SetRumble(int32_t socket, int32_t motor0, int32_t motor1);
ZQCONTROLLER* Controller_GetController(int32_t socket);
int32_t Controller_PortIsKeyboardMouse(int32_t socket);
const char16_t* Controller_GetPortShortName(int32_t socket);
const char16_t* Controller_GetPortName(int32_t socket);
void Controller_GetPortConfig(int32_t socket, PORT_CONFIG* out);
PORT_CONFIG* Controller_GetPortConfigPointer(int32_t socket);
void Controller_SetPortConfig(int32_t socket, const PORT_CONFIG* config);
void Controller_SetRepeatTimes(int32_t socket, int64_t delay, int64_t interval);
void Controller_SetAxisThreshold(int32_t socket, int32_t index, float value);

void Controller_AddListener(CONTROLLER_LISTENER* listener);
void Controller_RemoveListener(CONTROLLER_LISTENER* listener);
void Controller_RequestRescan();
// 1: keys and mouse buttons act while held; 0: typed (one poll per key press).
void Controller_SetKeyboardMode(int32_t mode);
int32_t Controller_GetKeyboardMode();

// The built-in configurations: pads by product (entry 0 also for any other pad), and the
// keyboard and mouse. Repeat times are those set when the layer starts.
enum : int32_t { CONTROLLER_BUILTIN_PADS = 3 };
const PORT_CONFIG* Controller_GetBuiltinPadConfig(int32_t entry);
const uint8_t* Controller_GetBuiltinPadGuid(int32_t entry);
void Controller_BuildKeyboardMouseConfig(PORT_CONFIG* out);
