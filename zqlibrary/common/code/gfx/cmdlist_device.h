// Command lists on the graphics device: fills the device's command-list seam, the command
// player's device link and the device-object slots' GPU-thread hooks. Call it before Gfx_Init.
#pragma once

void CmdList_InstallDeviceOps();
