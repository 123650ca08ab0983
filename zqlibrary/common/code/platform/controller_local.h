// The controller layer's devices, ports and hubs, shared by its own files.
#pragma once

#include "host/input/input.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

class ZQCONTROLLER_HUB;

// Adds only the raw-input query that pads and the keyboard pair have in common; device kind and
// name stay pure virtual, so this class can't be created by itself.
class ZQCONTROLLER_HARDWARE_HELD : public ZQCONTROLLER {
public:
    int32_t IsRawInputHeld(int32_t raw) override;
};

// A game pad.
class ZQCONTROLLER_DINPUT : public ZQCONTROLLER_HARDWARE_HELD {
public:
    ZQCONTROLLER_DINPUT(HostInputDevice* device, const HostInputPadInfo* info);
    int32_t GetDeviceKind() override { return CONTROLLER_KIND_PAD; }
    const char16_t* GetDeviceName() override { return instanceName; }
    ~ZQCONTROLLER_DINPUT() override;

    HostInputGuid productGuid;
    char16_t instanceName[HOSTINPUT_NAME_LENGTH + 1];
    HostInputDevice* device;  // one reference held
    HostInputPadState lastState;
};

class ZQCONTROLLER_KEYBOARD_MOUSE : public ZQCONTROLLER_HARDWARE_HELD {
public:
    ZQCONTROLLER_KEYBOARD_MOUSE(KEYBOARD_STATE* keyboard, MOUSE_STATE* mouse, int32_t keyboardMode);
    int32_t GetDeviceKind() override { return CONTROLLER_KIND_KEYBOARD_MOUSE; }
    const char16_t* GetDeviceName() override { return u"Keyboard/Mouse"; }

    KEYBOARD_STATE* keyboard;
    MOUSE_STATE* mouse;
    int32_t wheelConsumed;
    int32_t lastMovement[2];
    float lastPointer[2];
    // Has one entry for each binding value, not for each key, so keys bound to the same value
    // share an entry.
    uint8_t pulse[KEY_BINDING_VALUES];
    int32_t keyboardMode;
    uint8_t quietUntilUp[KEY_COUNT];  // down when held reading began: silent until released
};

class ZQCONTROLLER_PORT {
public:
    ZQCONTROLLER_PORT();
    virtual ~ZQCONTROLLER_PORT();
    virtual void SetIndex(int32_t index);
    virtual int32_t PrePoll(int64_t elapsed);
    virtual int32_t Update(int64_t elapsed);
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    // The port's type gives the answer, so it holds even when no controller is attached.
    virtual int32_t IsKeyboardMouse() = 0;
    virtual const char16_t* GetShortName() = 0;
    virtual const char16_t* GetDisplayName() = 0;

    ZQCONTROLLER_PORT(const ZQCONTROLLER_PORT&) = delete;
    ZQCONTROLLER_PORT& operator=(const ZQCONTROLLER_PORT&) = delete;

    ZQCONTROLLER_HUB* hub;
    ZQCONTROLLER* controller;  // built in the port's own storage, or null
    // Part of the port, not of the controller, so the mapping doesn't vanish with the device
    // object.
    PORT_CONFIG config;
    HostInputGuid rememberedInstance;  // of the last pad attached
    int32_t index;
};

class ZQCONTROLLER_DINPUT_PORT : public ZQCONTROLLER_PORT {
public:
    void OnAttach() override;
    void OnDetach() override;
    int32_t IsKeyboardMouse() override { return 0; }
    const char16_t* GetShortName() override;
    const char16_t* GetDisplayName() override;
    ~ZQCONTROLLER_DINPUT_PORT() override;

    // Plain aligned bytes: constructing the port builds no pad here. A pad in them must be
    // constructed in place and ended by an explicit destructor call, not by delete.
    alignas(ZQCONTROLLER_DINPUT) unsigned char storage[sizeof(ZQCONTROLLER_DINPUT)];
};

class ZQCONTROLLER_KEYBOARD_MOUSE_PORT : public ZQCONTROLLER_PORT {
public:
    int32_t IsKeyboardMouse() override { return 1; }
    const char16_t* GetShortName() override { return u"Keyboard/Mouse"; }
    const char16_t* GetDisplayName() override { return u"Keyboard/Mouse"; }
    ~ZQCONTROLLER_KEYBOARD_MOUSE_PORT() override;

    alignas(ZQCONTROLLER_KEYBOARD_MOUSE) unsigned char storage[sizeof(ZQCONTROLLER_KEYBOARD_MOUSE)];
};

class ZQCONTROLLER_HUB {
public:
    ZQCONTROLLER_HUB();
    virtual ~ZQCONTROLLER_HUB();
    virtual int64_t GetPollInterval();
    virtual int32_t Poll(int64_t elapsed);
    virtual void Update(int64_t elapsed);

    ZQCONTROLLER_HUB(const ZQCONTROLLER_HUB&) = delete;
    ZQCONTROLLER_HUB& operator=(const ZQCONTROLLER_HUB&) = delete;

    // Pointers instead of an array of ports, because the derived ports are larger than
    // ZQCONTROLLER_PORT and can't be stepped through as that type.
    ZQCONTROLLER_PORT** ports;
    int32_t portCount;
    int64_t pollCountdown;
};

// These four and the single keyboard-and-mouse port make up the five of CONTROLLER_SOCKET_COUNT,
// so the two numbers have to change together.
enum : int32_t { CONTROLLER_PAD_PORTS = 4 };

// The pad ports are members, so they are destroyed before the base hub's destructor runs; by then
// nothing may be reached through their pointers. The same holds for the keyboard-and-mouse hub.
class ZQCONTROLLER_DINPUT_HUB : public ZQCONTROLLER_HUB {
public:
    explicit ZQCONTROLLER_DINPUT_HUB(const PORT_CONFIG* config);
    int32_t Poll(int64_t elapsed) override;
    ~ZQCONTROLLER_DINPUT_HUB() override;

    ZQCONTROLLER_DINPUT_PORT padPorts[CONTROLLER_PAD_PORTS];
    ZQCONTROLLER_PORT* portList[CONTROLLER_PAD_PORTS];
    int32_t removeMark[CONTROLLER_PAD_PORTS];
    int32_t seen[CONTROLLER_PAD_PORTS];
    int64_t lastEnumeration;
    int32_t enumeratedRecently;
    int32_t enumerateRequest;
};

class ZQCONTROLLER_KEYBOARD_MOUSE_HUB : public ZQCONTROLLER_HUB {
public:
    explicit ZQCONTROLLER_KEYBOARD_MOUSE_HUB(const PORT_CONFIG* config);
    int32_t Poll(int64_t elapsed) override;
    ~ZQCONTROLLER_KEYBOARD_MOUSE_HUB() override;

    ZQCONTROLLER_KEYBOARD_MOUSE_PORT port;
    ZQCONTROLLER_PORT* portList[1];
};
