/*
 * Counts the users of the platform's network layer, so that the first start brings it up and the
 * last stop takes it down. Everything works on one static record, whose counter changes without a
 * lock.
 */
#include "net/netmodule.h"

#include "core/lib.h"
#include "host/net/sockets.h"

namespace {

NET_MODULE g_module = {0, 0, 0, 0};

void Net_FrameCallback() {
    g_module.frameFlag = 1;
}

}  // namespace

NET_MODULE* Net_GetModule() {
    return &g_module;
}

uint32_t Net_GetFrameFlag() {
    return g_module.frameFlag;
}

uint32_t Net_GetSecondFlag() {
    return g_module.secondFlag;
}

void Net_InstallModule() {
    Lib_SetModuleHooks(LIB_MODULE_NETWORK, Net_Start, Net_Stop);
}

void Net_Start() {
    if (g_module.useCount++ != 0) {
        return;
    }
    Lib_StartFrameCallbacks();
    uint16_t granted = 0;
    if (Os_NetStartup(OS_NET_VERSION_2_2, &granted) != 0) {
        return;
    }
    if ((granted & 0xFFu) == 2 && (granted >> 8) == 2) {
        g_module.layerStarted = 1;
        Lib_AddFrameCallback(Net_FrameCallback, LIB_PLACE_END);
    } else {
        // The startup itself succeeded, so it has to be balanced here. layerStarted stays 0, which
        // keeps Net_Stop from cleaning up a second time.
        Os_NetCleanup();
    }
}

void Net_Stop() {
    if (g_module.useCount <= 0) {
        return;  // no start to undo
    }
    if (--g_module.useCount != 0) {
        return;
    }
    Lib_RemoveFrameCallback(Net_FrameCallback);
    Lib_StopFrameCallbacks();
    // A start that failed or got another version has already given its start back.
    if (g_module.layerStarted) {
        Os_NetCleanup();
        g_module.layerStarted = 0;
    }
}
