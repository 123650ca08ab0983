// The release after a test that booted the program on the sample folder's device: the boot's and
// the front end's contexts go, the default file device is put back and the sample device unlinked,
// the sound backend returns to its automatic choice and the headless machine is taken down.
#pragma once

#include "audio/voicepool.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/layout.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/gametext.h"
#include "core/lib.h"
#include "file/file.h"
#include "gfx/device.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/startup_pad.h"

inline void SampleBoot_Release(ZQFILEDEVICE* previous, ZQFILEDEVICE* sample, GfxDeviceConfig& config) {
    Bootup_Stop();
    // The title page's front-end archives hold files open on the sample device.
    FrontEnd_Unload();
    FrontEnd_UnloadSync();
    for (NAME_HASH context : {0xE601E566u, 0x18FD4C05u}) Loading_UnloadByName(Loading_GetManager(), nullptr, context, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    FontStyle_Refresh();
    MemoryFileDevice_Uninstall();
    File_SetDefaultDevice(previous);
    File_UnlinkDevice(sample);
    Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
    LayoutHandlers_Unregister();
    DrawModules_Stop();
    StartupPad_Stop();
    Lib_StopFrameCallbacks();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
    config.Restore();
    StandIn_Reset();
}
