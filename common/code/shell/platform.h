// The platform module: keeps the screen saver from starting while a game is played and lets it
// start in the menus (keep-awake calls every 30 seconds, which the host ignores while they are
// blocked), takes a few device inputs out of every port's configuration at start-up, and gives
// the fixed or forwarded answers the game asks of the platform.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/lib.h"

enum : int32_t {
    PLATFORM_NAME_ID_COUNT = 22,
    PLATFORM_NO_USER = 0xFFFF,
};

// The engine update object; slot 0 runs Platform_Update.
class PLATFORM_UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
public:
    PLATFORM_UPDATE();
    void Update() override;
    ~PLATFORM_UPDATE() override;

    int32_t spare;  // 0 after construction
};

struct PLATFORM_STATE {
    int32_t initialised;
    int32_t screenSaverEnabled;  // the host reported a screen saver
    int32_t startupBlocking;     // the host's keep-awake blocking at start-up
    int32_t currentBlocking;     // the value last set
    int32_t lastError;           // 1 after a set the host refused
    int64_t lastInputTicks;
    int64_t inputInterval;       // 30 s
};

// Once (a second call does nothing): the port configurations, the host's screen-saver state.
void Platform_Init();
// Every frame of every loop: the first call registers the update object (priority 0).
void Platform_Register(float dt);
// Once the interval has passed since the last one, a keep-awake call (with a screen saver).
void Platform_Update();
// 1 in the menus (the screen saver may start), 0 in a game. Only a change reaches the host.
void Platform_SetBlockSendInputResets(int32_t block);
int32_t Platform_GetSignInUser();     // PLATFORM_NO_USER: nobody is signed in
int32_t Platform_IsPadMenuBlocked();  // 0: never
int32_t Platform_GetRegionFlag();     // 1 for English in North America
// Entry index (0 to 21) of the name-id table into out; out. An index outside writes 0.
NAME_HASH* Platform_GetNameId(NAME_HASH* out, int32_t index);
const PLATFORM_STATE* Platform_GetState();
// The clock the keep-awake timing reads (null: the engine's tick clock).
typedef int64_t (*PLATFORM_TICK_SOURCE)();
void Platform_SetTickSource(PLATFORM_TICK_SOURCE source);
// Takes the update object out of the engine's list and clears the state (tests; the program
// runs no module shutdown).
void Platform_Shutdown();
