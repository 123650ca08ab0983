// Stand-ins: the application shell's menu system.
#pragma once

void* Main_GetMenuSystem();
