/*
 * Holds one module state and sends the host a keep-awake call at a fixed interval from the
 * engine's update list. Platform_Init quiets the ports, reads the host's settings and starts the
 * timer; Platform_Register links the update object, whose Update runs Platform_Update. Until
 * Platform_Init has run, the zeroed state reports no screen saver and an update returns at once.
 */
#include "common/code/shell/platform.h"

#include "common/code/txt/lang.h"
#include "core/ticks.h"
#include "host/window/window.h"
#include "platform/controller.h"

namespace {

constexpr NAME_HASH kNameIds[] = {
    0xC1CA5BFCu, 0xE3717658u, 0x13539744u, 0x84BFF282u, 0x8732FCE1u, 0xA23A5830u, 0x4A2AE7A4u, 0xADA4BD25u,
    0xB9FF02CCu, 0xBD6B28EEu, 0x1D311307u, 0x9BE4C3B2u, 0xABAAD362u, 0xF798B2D3u, 0x933E2E70u, 0xC5C1E900u,
    0x1EB528CBu, 0xEC74C602u, 0x8004810Du, 0x20FEA9B2u, 0x1AF74852u, 0xF91DD015u,
};
// Keeps the table and the bound tested in Platform_GetNameId the same length.
static_assert(sizeof(kNameIds) / sizeof(kNameIds[0]) == PLATFORM_NAME_ID_COUNT);

// Device inputs and axes no configuration of ours drives: the extra mouse buttons and the
// relative mouse motion.
constexpr int32_t kQuietInputs[] = {73, 74, 75, 76, 77, 78};
constexpr int32_t kQuietAxes[] = {CONTROLLER_ANALOG_MOVE_X, CONTROLLER_ANALOG_MOVE_Y};
constexpr float kKeepAwakeSeconds = 30.0f;

struct PLATFORM_MODULE {
    PLATFORM_STATE state;
    // Kept outside the state because Platform_Init resets the state, and would otherwise forget
    // that the update object is already linked.
    int32_t registered;
    PLATFORM_UPDATE update;
    PLATFORM_TICK_SOURCE tickSource;  // null: the engine's tick clock
};

PLATFORM_MODULE g_platform;

// The current configuration is const, so a copy is edited and handed back whole; entries not named
// here keep their values.
void QuietPort(int32_t socket) {
    const PORT_CONFIG* current = Controller_GetPortConfigPointer(socket);
    if (current == nullptr) {
        return;  // no controller layer running
    }
    PORT_CONFIG config = *current;
    for (int32_t raw : kQuietInputs) {
        config.digitalMap[raw] = 0;
        config.digitalAnalog[raw] = PORT_DIGITAL_ANALOG{CONTROLLER_ANALOG_NONE, 1.0f, 0.0f};
    }
    for (int32_t axis : kQuietAxes) {
        for (PORT_ANALOG_MAP& map : config.analogMap[axis]) {
            map = PORT_ANALOG_MAP{CONTROLLER_ANALOG_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
        }
        config.thresholds[axis] = PORT_THRESHOLD{CONTROLLER_RAW_NONE, CONTROLLER_RAW_NONE, 0.6f, 0.4f};
    }
    Controller_SetPortConfig(socket, &config);
}

int64_t Now() { return g_platform.tickSource != nullptr ? g_platform.tickSource() : Time_ReadTicks(); }

// The recorded value changes only when the host accepts the set. A refusal leaves lastError at 1
// until the state is next reset.
void SetBlocking(PLATFORM_STATE* s, int32_t block) {
    if (HostWindow_SetKeepAwakeBlocked(block)) {
        s->currentBlocking = block;
    } else {
        s->lastError = 1;
    }
}

}  // namespace

PLATFORM_UPDATE::PLATFORM_UPDATE() : spare(0) {}

void PLATFORM_UPDATE::Update() { Platform_Update(); }

PLATFORM_UPDATE::~PLATFORM_UPDATE() = default;  // the base unlinks it

void Platform_Init() {
    PLATFORM_STATE* s = &g_platform.state;
    if (s->initialised) {
        return;
    }
    *s = PLATFORM_STATE{};
    for (int32_t socket = 0; socket < CONTROLLER_SOCKET_COUNT; ++socket) {
        QuietPort(socket);
    }
    // A query that cannot be answered counts as 1, as the host would most likely answer.
    int32_t value = 1;
    if (!HostWindow_QueryScreenSaver(&value)) {
        value = 1;
    }
    s->screenSaverEnabled = value == 1 ? 1 : 0;
    value = 1;
    if (!HostWindow_QueryKeepAwakeBlocked(&value)) {
        value = 1;
    }
    s->startupBlocking = value == 1 ? 1 : 0;
    // Starts as the opposite of the start-up value. If the host refuses the set below, a later
    // request for the start-up value still counts as a change and is not dropped.
    s->currentBlocking = !s->startupBlocking;
    SetBlocking(s, s->startupBlocking);
    s->lastInputTicks = Now();
    s->inputInterval = Time_SecondsToTicks(kKeepAwakeSeconds);
    s->initialised = 1;
}

void Platform_Register(float) {
    if (g_platform.registered) {
        return;
    }
    g_platform.registered = 1;
    Lib_RegisterUpdateFunction(&g_platform.update, 0);
}

void Platform_Update() {
    PLATFORM_STATE* s = &g_platform.state;
    if (!s->screenSaverEnabled) {
        return;
    }
    const int64_t now = Now();
    if (now - s->lastInputTicks < s->inputInterval) {
        return;
    }
    // Restarts from the present time, not from the missed deadline: after a stall of 95 seconds
    // one call is sent, not three.
    s->lastInputTicks = now;
    HostWindow_KeepAwake();
}

void Platform_SetBlockSendInputResets(int32_t block) {
    PLATFORM_STATE* s = &g_platform.state;
    if (!s->screenSaverEnabled || block == s->currentBlocking) {
        return;
    }
    SetBlocking(s, block != 0 ? 1 : 0);
}

int32_t Platform_GetSignInUser() { return PLATFORM_NO_USER; }

int32_t Platform_IsPadMenuBlocked() { return 0; }

int32_t Platform_GetRegionFlag() { return Lang_GetLanguage(); }

NAME_HASH* Platform_GetNameId(NAME_HASH* out, int32_t index) {
    *out = index >= 0 && index < PLATFORM_NAME_ID_COUNT ? kNameIds[index] : 0;
    return out;
}

void Platform_SetTickSource(PLATFORM_TICK_SOURCE source) { g_platform.tickSource = source; }

const PLATFORM_STATE* Platform_GetState() { return &g_platform.state; }

void Platform_Shutdown() {
    if (g_platform.registered) {
        LIBRARY_REGISTRY* registry = Lib_GetRegistry();
        ZQLIBRARY::UPDATE_FUNCTION* u = &g_platform.update;
        Lock_Enter(&registry->lock);
        u->previous->next = u->next;
        u->next->previous = u->previous;
        // Linking the object to itself lets the base destructor unlink it again later without
        // writing to its former neighbours.
        u->previous = u;
        u->next = u;
        Lock_Leave(&registry->lock);
    }
    // The tick source is not part of the state and stays as set.
    g_platform.registered = 0;
    g_platform.state = PLATFORM_STATE{};
}
