// Online play's settings, "Online.cfg" in the save folder, one "NAME = value" a line:
//   ONLINE_SERVICE_ADDRESS = 127.0.0.1     the service's IPv4 address (none: online play off)
//   ONLINE_SERVICE_PORT = 1001
//   ONLINE_PASS_PHRASE = <32 letters, digits and spaces>   (none: online play off)
//   ONLINE_CLIENT_ID = 6007
//   ONLINE_CONSOLE_PORT_BASE = 1100        the first port the consoles of a session use
// and the program's online start, step and stop over them.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

struct ONLINE_CONFIG {
    uint32_t address;
    uint16_t port;
    uint16_t clientId;
    uint16_t consolePortBase;
    char16_t passPhrase[ONLINE_PASS_PHRASE_LENGTH + 1];  // empty: none
};

// The defaults: no address, no pass phrase, port 1001, client id 6007, console ports from 1100.
ONLINE_CONFIG OnlineConfig_Defaults();
// Reads the lines over the defaults. A value out of its form (an address that is not four
// numbers 0..255, a port of 0 or above 65535, a pass phrase not of 32 letters, digits and
// spaces) is refused: the default stays and the first refusal is written to `error`. 1 when
// nothing was refused.
int32_t OnlineConfig_Parse(const char* text, uint32_t size, ONLINE_CONFIG* config, char* error, uint32_t errorSize);
// The file, at most 4 KB; 0 when it cannot be read (the defaults then stand).
int32_t OnlineConfig_Load(const char16_t* path, ONLINE_CONFIG* config, char* error, uint32_t errorSize);

// The program's online play: started from the settings file when it names a service and a pass
// phrase (otherwise it says why online play is off), stepped every frame, stopped at exit.
void OnlinePlay_Start();
// The sessions' ports start at the settings' console port base, so that two programs on one
// machine each bind ports of their own.
void OnlinePlay_ApplyConsolePorts(const ONLINE_CONFIG* config);
void OnlinePlay_Frame();
void OnlinePlay_Stop();
int32_t OnlinePlay_IsEnabled();
const ONLINE_CONFIG* OnlinePlay_GetConfig();
