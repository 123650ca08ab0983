#include "platform/mouse.h"

#include <cstring>

#include "core/lib.h"

namespace {

enum : int32_t { MOUSE_MAX_READ_FAILURES = 60, MOUSE_DEVICE_BUFFER = 16 };

struct MOUSE_MODULE {
    MOUSE_STATE state;
    int32_t live;
};

MOUSE_MODULE g_mouse;

HostWindow* AppWindow() { return static_cast<HostWindow*>(Lib_GetBootData()->mainWindow); }

void FlushLocked(MOUSE_STATE* m) {
    while (m->usedHead != nullptr) {
        MOUSE_EVENT* e = m->usedHead;
        m->usedHead = e->next;
        e->next = m->freeHead;
        m->freeHead = e;
    }
    m->usedTail = nullptr;
}

void Enqueue(MOUSE_STATE* m, float x, float y, int32_t wheel, int32_t button) {
    MOUSE_EVENT* e = m->freeHead;
    if (e == nullptr) {
        return;  // full: dropped until the queue is read
    }
    m->freeHead = e->next;
    e->x = x;
    e->y = y;
    e->dx = x - m->lastEvent[0];
    e->dy = y - m->lastEvent[1];
    e->wheel = wheel;
    e->button = button;
    e->next = nullptr;
    m->lastEvent[0] = x;
    m->lastEvent[1] = y;
    if (m->usedTail != nullptr) {
        m->usedTail->next = e;
    } else {
        m->usedHead = e;
    }
    m->usedTail = e;
}

void ReleaseDevice(MOUSE_STATE* m) {
    if (m->device != nullptr) {
        HostInput_Unacquire(m->device);
        HostInput_Release(m->device);
        m->device = nullptr;
    }
}

void CreateDevice(MOUSE_STATE* m) {
    HostWindow* window = AppWindow();
    if (m->device != nullptr || window == nullptr) {
        return;
    }
    if (!m->inputStarted) {
        HostInput_Init(HOSTINPUT_BACKEND_AUTO);
        m->inputStarted = 1;
    }
    HostInputDevice* d = nullptr;
    if (HostInput_CreateDevice(HOSTINPUT_DEVICE_MOUSE, nullptr, &d) != HOSTINPUT_OK) {
        return;
    }
    if (HostInput_SetBufferSize(d, MOUSE_DEVICE_BUFFER) != HOSTINPUT_OK ||
        HostInput_SetCooperativeLevel(d, window, m->wantedCooperativeFlags) != HOSTINPUT_OK) {
        HostInput_Release(d);
        return;
    }
    m->device = d;
    std::memset(&m->frame, 0, sizeof m->frame);
    m->frame.cooperativeFlags = m->wantedCooperativeFlags;
    m->readFailures = 0;
    m->buttonsPresent = 0;
    for (uint32_t b = 0; b < 8; ++b) {
        if (HostInput_HasObject(d, HOSTINPUT_MOUSE_BUTTON0 + b)) {
            m->buttonsPresent |= 1u << b;
        }
    }
    m->wheelPresent = HostInput_HasObject(d, HOSTINPUT_MOUSE_Z);
}

// False when nothing is to be read this update.
bool CheckDevice(MOUSE_STATE* m) {
    if (m->device == nullptr) {
        m->frame.lost = 1;
        return false;
    }
    int32_t r = HostInput_Poll(m->device);
    if (r == HOSTINPUT_OK || r == HOSTINPUT_FALSE) {
        m->frame.lost = 0;
        if (m->wantedCooperativeFlags != m->frame.cooperativeFlags) {
            // The level can change only while the device is not acquired.
            HostInput_Unacquire(m->device);
            if (HostInput_SetCooperativeLevel(m->device, AppWindow(), m->wantedCooperativeFlags) == HOSTINPUT_OK) {
                m->frame.cooperativeFlags = m->wantedCooperativeFlags;
            }
            int32_t a = HostInput_Acquire(m->device);
            if (a != HOSTINPUT_OK && a != HOSTINPUT_FALSE) {
                m->frame.lost = 1;
                return false;
            }
        }
        return true;
    }
    if (r == HOSTINPUT_ERR_NOTACQUIRED || r == HOSTINPUT_ERR_INPUTLOST) {
        m->frame.lost = 1;
        HostInput_Unacquire(m->device);
        int32_t a = HostInput_Acquire(m->device);
        if (a == HOSTINPUT_OK) {
            return true;
        }
        if (a != HOSTINPUT_FALSE && a != HOSTINPUT_ERR_ACCESSDENIED) {
            ReleaseDevice(m);
        }
        return false;
    }
    ReleaseDevice(m);
    return false;
}

void ReadBuffer(MOUSE_STATE* m) {
    int32_t track[2] = {m->lastCursor[0], m->lastCursor[1]};
    float pointer[2] = {m->pointer[0], m->pointer[1]};
    int32_t outside = 1;
    Mouse_ScreenToClient(track[0], track[1], &pointer[0], &pointer[1], &outside);
    int32_t pendingWheel = 0;
    // Converts the tracked cursor and queues an event when it lies in the client area.
    auto queue = [&](int32_t button) {
        float x = 0.0f, y = 0.0f;
        int32_t out = 1;
        if (Mouse_ScreenToClient(track[0], track[1], &x, &y, &out)) {
            pointer[0] = x;
            pointer[1] = y;
            outside = out;
        }
        if (!outside) {
            Enqueue(m, pointer[0], pointer[1], pendingWheel, button);
        }
        pendingWheel = 0;
    };
    for (;;) {
        HostInputEvent events[MOUSE_DEVICE_BUFFER];
        uint32_t count = MOUSE_DEVICE_BUFFER;
        int32_t r = HostInput_GetDeviceData(m->device, events, &count);
        if (r != HOSTINPUT_OK && r != HOSTINPUT_BUFFEROVERFLOW) {
            if (++m->readFailures > MOUSE_MAX_READ_FAILURES) {
                ReleaseDevice(m);
            }
            FlushLocked(m);
            break;
        }
        m->readFailures = 0;
        if (count == 0) {
            break;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const HostInputEvent& ev = events[i];
            int32_t value = static_cast<int32_t>(ev.data);
            if (ev.offset == HOSTINPUT_MOUSE_X) {
                m->frame.dx += value;
                track[0] += value;
            } else if (ev.offset == HOSTINPUT_MOUSE_Y) {
                m->frame.dy += value;
                track[1] += value;
            } else if (ev.offset == HOSTINPUT_MOUSE_Z) {
                m->frame.wheel += value;
                pendingWheel += value;
            } else if (ev.offset >= HOSTINPUT_MOUSE_BUTTON0 && ev.offset < HOSTINPUT_MOUSE_BUTTON0 + 8) {
                uint32_t bit = 1u << (ev.offset - HOSTINPUT_MOUSE_BUTTON0);
                if ((ev.data & 0x80) != 0) {
                    m->frame.buttons |= bit;
                    queue(static_cast<int32_t>(bit));
                } else {
                    m->frame.buttons &= ~bit;
                }
            }
        }
        // Wheel turns of one read make one event.
        if (pendingWheel != 0) {
            queue(0);
        }
        if (r == HOSTINPUT_BUFFEROVERFLOW) {
            uint32_t none = 0;
            HostInput_GetDeviceData(m->device, nullptr, &none);
            m->frame.buttons = 0;
        }
        if (m->device == nullptr) {
            break;
        }
    }
    int32_t cursor[2];
    if (HostInput_GetCursorPos(&cursor[0], &cursor[1])) {
        float x = 0.0f, y = 0.0f;
        int32_t out = 1;
        bool converted = Mouse_ScreenToClient(cursor[0], cursor[1], &x, &y, &out) != 0;
        if (converted && !out && (cursor[0] != track[0] || cursor[1] != track[1])) {
            track[0] = cursor[0];
            track[1] = cursor[1];
            queue(0);
        }
        if (converted && out && (m->frame.cooperativeFlags & HOSTINPUT_COOP_EXCLUSIVE) == 0) {
            m->frame.buttons = 0;  // a shared mouse outside the window is not ours
        }
    }
    m->lastCursor[0] = track[0];
    m->lastCursor[1] = track[1];
}

struct MOUSE_OBJECTS {
    class INIT : public ZQLIBRARY::INIT_FUNCTION {
    public:
        INIT() { Lib_RegisterInitFunction(this, 0); }
        void Run() override { Mouse_Init(); }
        ~INIT() override { Mouse_Shutdown(); }
    } init;
    class UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
    public:
        UPDATE() { Lib_RegisterUpdateFunction(this, 0); }
        void Update() override { Mouse_Update(); }
    } update;
};

MOUSE_OBJECTS g_mouseObjects;

}  // namespace

void Mouse_Init() {
    if (g_mouse.live) {
        return;
    }
    MOUSE_STATE* m = &g_mouse.state;
    std::memset(m, 0, sizeof *m);
    for (uint32_t i = 0; i < MOUSE_QUEUE_LENGTH; ++i) {
        m->nodes[i].next = i + 1 < MOUSE_QUEUE_LENGTH ? &m->nodes[i + 1] : nullptr;
    }
    m->freeHead = &m->nodes[0];
    Lock_Init(&m->lock);
    Lock_Init(&m->updateLock);
    m->wantedCooperativeFlags = HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_FOREGROUND;
    g_mouse.live = 1;
}

void Mouse_Shutdown() {
    if (!g_mouse.live) {
        return;
    }
    MOUSE_STATE* m = &g_mouse.state;
    g_mouse.live = 0;
    ReleaseDevice(m);
    if (m->inputStarted) {
        HostInput_Shutdown();
        m->inputStarted = 0;
    }
    FlushLocked(m);
    Lock_Destroy(&m->updateLock);
    Lock_Destroy(&m->lock);
}

void Mouse_Update() {
    if (!g_mouse.live) {
        return;
    }
    MOUSE_STATE* m = &g_mouse.state;
    Lock_Enter(&m->updateLock);
    Lock_Enter(&m->lock);
    CreateDevice(m);
    m->frame.dx = m->frame.dy = m->frame.wheel = 0;
    if (CheckDevice(m) && m->device != nullptr) {
        ReadBuffer(m);
    }
    m->movement[0] += m->frame.dx;
    m->movement[1] += m->frame.dy;
    m->wheelTotal += m->frame.wheel;
    m->present = m->device != nullptr ? 1 : 0;
    m->inputLost = m->frame.lost;
    m->buttons = m->frame.buttons;
    int32_t cursor[2];
    float x = 0.0f, y = 0.0f;
    int32_t outside = 0;
    if (HostInput_GetCursorPos(&cursor[0], &cursor[1]) && Mouse_ScreenToClient(cursor[0], cursor[1], &x, &y, &outside)) {
        m->pointer[0] = x;
        m->pointer[1] = y;
    }
    Lock_Leave(&m->lock);
    Lock_Leave(&m->updateLock);
}

MOUSE_STATE* Mouse_Get() { return g_mouse.live ? &g_mouse.state : nullptr; }

int32_t Mouse_PopEvent(float* x, float* y, float* dx, float* dy, int32_t* wheel, int32_t* button, int32_t peek) {
    MOUSE_STATE* m = Mouse_Get();
    if (m == nullptr) {
        return 0;
    }
    Lock_Enter(&m->lock);
    MOUSE_EVENT* e = m->usedHead;
    if (e != nullptr) {
        if (x != nullptr) *x = e->x;
        if (y != nullptr) *y = e->y;
        if (dx != nullptr) *dx = e->dx;
        if (dy != nullptr) *dy = e->dy;
        if (wheel != nullptr) *wheel = e->wheel;
        if (button != nullptr) *button = e->button;
        if (!peek) {
            m->usedHead = e->next;
            if (m->usedHead == nullptr) m->usedTail = nullptr;
            e->next = m->freeHead;
            m->freeHead = e;
        }
    }
    Lock_Leave(&m->lock);
    return e != nullptr ? 1 : 0;
}

int32_t Mouse_TakeWheelNotches(MOUSE_STATE* mouse, int32_t* consumed) {
    if (mouse == nullptr || consumed == nullptr) {
        return 0;
    }
    int32_t notches = (mouse->wheelTotal - *consumed) / static_cast<int32_t>(MOUSE_WHEEL_NOTCH);
    *consumed += notches * static_cast<int32_t>(MOUSE_WHEEL_NOTCH);
    return notches;
}

uint32_t Mouse_SetCooperativeLevel(uint32_t flags) {
    MOUSE_STATE* m = &g_mouse.state;
    uint32_t previous = m->wantedCooperativeFlags;
    m->wantedCooperativeFlags = flags;
    return previous;
}

int32_t Mouse_ScreenToClient(int32_t screenX, int32_t screenY, float* x, float* y, int32_t* outside) {
    HostWindow* window = AppWindow();
    int32_t width = 0, height = 0;
    if (window == nullptr || !HostInput_GetClientSize(window, &width, &height) ||
        !HostInput_ScreenToClient(window, &screenX, &screenY) || width <= 0 || height <= 0) {
        return 0;
    }
    float fx = static_cast<float>(screenX) / static_cast<float>(width);
    float fy = static_cast<float>(screenY) / static_cast<float>(height);
    int32_t out = fx < 0.0f || fx > 1.0f || fy < 0.0f || fy > 1.0f ? 1 : 0;
    if (x != nullptr) *x = fx < 0.0f ? 0.0f : (fx > 1.0f ? 1.0f : fx);
    if (y != nullptr) *y = fy < 0.0f ? 0.0f : (fy > 1.0f ? 1.0f : fy);
    if (outside != nullptr) *outside = out;
    return 1;
}

void Mouse_FlushEvents() {
    MOUSE_STATE* m = Mouse_Get();
    if (m == nullptr) {
        return;
    }
    Lock_Enter(&m->lock);
    FlushLocked(m);
    Lock_Leave(&m->lock);
}
