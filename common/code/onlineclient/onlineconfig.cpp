/*
 * Reads the settings text into an ONLINE_CONFIG and runs online play from it. OnlinePlay_Start
 * loads the file over the defaults and, given an address and a pass phrase, sets up the network,
 * transport and key before it connects. OnlinePlay_Frame then steps the client and starts the
 * follow-up requests at each sign-in, and OnlinePlay_Stop drives the logout to its end. They share
 * g_play, whose `enabled` makes the frame and stop calls do nothing while online play is off.
 */
#include "common/code/onlineclient/onlineconfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlineleague.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineservices.h"
#include "common/code/onlineclient/streamtransport.h"
#include "common/code/online/onlinesession.h"
#include "common/code/shell/commandswitch.h"
#include "core/debugout.h"
#include "file/file.h"
#include "file/filedevice.h"
#include "host/net/sockets.h"
#include "host/os/os.h"

namespace {

// Text past this many bytes is not read, so a setting there has no effect.
constexpr uint32_t kFileMax = 4096;

struct PLAY {
    ONLINE_CONFIG config;
    int32_t enabled;
    int32_t netStarted;
};

PLAY g_play;
int32_t g_wasSignedIn;  // the notice table is asked for once a session signs in
int32_t g_leaguesTold;  // the user's leagues arrived and were reported

// Only the first refusal is written, since later ones find `refused` already set. Without an error
// buffer the refusal is still recorded.
void Refuse(char* error, uint32_t size, bool* refused, const char* name, const char* why)
{
    if (*refused || error == nullptr || size == 0) {
        *refused = true;
        return;
    }
    std::snprintf(error, size, "Online.cfg: %s %s", name, why);
    *refused = true;
}

bool ParseAddress(const char* v, uint32_t* out)
{
    uint32_t parts[4];
    const char* p = v;
    for (int32_t i = 0; i < 4; ++i) {
        // strtoul would accept leading blanks or a sign; asking for a digit first refuses both.
        if (*p < '0' || *p > '9') return false;
        char* end = nullptr;
        const unsigned long n = std::strtoul(p, &end, 10);
        // The length test refuses padded numbers such as "0001", which the value test would let
        // through.
        if (n > 255 || end - p > 3) return false;
        parts[i] = static_cast<uint32_t>(n);
        p = end;
        if (i < 3 && *p++ != '.') return false;
    }
    // Anything after the fourth number refuses the address, and `out` is then left untouched.
    if (*p != 0) return false;
    *out = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
    return true;
}

bool ParseNumber(const char* v, uint32_t low, uint32_t high, uint32_t* out)
{
    // Five characters are enough for 65535 and keep strtoul far from overflow. "00080" is read as
    // 80; "000080" is refused.
    if (*v < '0' || *v > '9' || std::strlen(v) > 5) return false;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v, &end, 10);
    if (*end != 0 || n < low || n > high) return false;
    *out = static_cast<uint32_t>(n);
    return true;
}

// `out` needs room for 33 units, the terminator included. It may be partly written when a
// character is refused.
bool ParsePhrase(const char* v, char16_t* out)
{
    if (std::strlen(v) != ONLINE_PASS_PHRASE_LENGTH) return false;
    for (uint32_t i = 0; i < ONLINE_PASS_PHRASE_LENGTH; ++i) {
        const char c = v[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return false;
        out[i] = static_cast<char16_t>(c);
    }
    out[ONLINE_PASS_PHRASE_LENGTH] = 0;
    return true;
}

}  // namespace

ONLINE_CONFIG OnlineConfig_Defaults()
{
    // The zeroed address and pass phrase are what OnlinePlay_Start takes as not set.
    ONLINE_CONFIG c = {};
    c.port = ONLINE_SERVICE_PORT;
    c.clientId = ONLINE_CLIENT_ID;
    c.consolePortBase = 1100;  // the sessions' own ports: lobby 1100, party 1150, games 1200-1204
    return c;
}

// Works by `size`, so the text needs no terminator. Unknown names are passed over without a
// refusal, and when a name is repeated the last accepted value stands.
int32_t OnlineConfig_Parse(const char* text, uint32_t size, ONLINE_CONFIG* config, char* error, uint32_t errorSize)
{
    bool refused = false;
    if (error != nullptr && errorSize > 0) error[0] = 0;
    uint32_t at = 0;
    while (at < size) {
        uint32_t end = at;
        while (end < size && text[end] != '\n') ++end;
        // Zero-filled and copied up to 159 characters, so it is always terminated. The rest of a
        // longer line is skipped, because `at` moves past the line's real end.
        char line[160] = {};
        const uint32_t length = end - at < sizeof line - 1 ? end - at : static_cast<uint32_t>(sizeof line - 1);
        std::memcpy(line, text + at, length);
        at = end + 1;
        for (int32_t i = static_cast<int32_t>(std::strlen(line)) - 1; i >= 0 && (line[i] == '\r' || line[i] == ' ' || line[i] == '\t'); --i) line[i] = 0;
        char* equals = std::strchr(line, '=');
        // A '#' marks a comment only in the first column; a line without '=' is skipped without a
        // refusal.
        if (line[0] == '#' || equals == nullptr) continue;
        *equals = 0;
        char* name = line;
        while (*name == ' ' || *name == '\t') ++name;
        for (char* e = equals - 1; e >= name && (*e == ' ' || *e == '\t'); --e) *e = 0;
        char* value = equals + 1;
        // One blank after the sign belongs to the layout; a pass phrase may start or end in spaces.
        if (*value == ' ') ++value;
        uint32_t n = 0;
        if (std::strcmp(name, "ONLINE_SERVICE_ADDRESS") == 0) {
            if (!ParseAddress(value, &config->address)) Refuse(error, errorSize, &refused, name, "is not an IPv4 address");
        } else if (std::strcmp(name, "ONLINE_SERVICE_PORT") == 0) {
            if (ParseNumber(value, 1, 65535, &n)) config->port = static_cast<uint16_t>(n);
            else Refuse(error, errorSize, &refused, name, "is not a port 1..65535");
        } else if (std::strcmp(name, "ONLINE_CLIENT_ID") == 0) {
            if (ParseNumber(value, 0, 65535, &n)) config->clientId = static_cast<uint16_t>(n);
            else Refuse(error, errorSize, &refused, name, "is not a number 0..65535");
        } else if (std::strcmp(name, "ONLINE_CONSOLE_PORT_BASE") == 0) {
            if (ParseNumber(value, 1, 65535 - 16, &n)) config->consolePortBase = static_cast<uint16_t>(n);
            else Refuse(error, errorSize, &refused, name, "is not a port 1..65519");
        } else if (std::strcmp(name, "ONLINE_PASS_PHRASE") == 0) {
            // Parsed into a local buffer first, so a refused phrase leaves no partial characters
            // in the settings.
            char16_t phrase[ONLINE_PASS_PHRASE_LENGTH + 1];
            if (ParsePhrase(value, phrase)) std::memcpy(config->passPhrase, phrase, sizeof phrase);
            else Refuse(error, errorSize, &refused, name, "is not 32 letters, digits and spaces");
        }
    }
    return refused ? 0 : 1;
}

// Returns 1 when the file was read, even if some values were refused; refusals show only in
// `error`.
int32_t OnlineConfig_Load(const char16_t* path, ONLINE_CONFIG* config, char* error, uint32_t errorSize)
{
    // Cleared before the file is opened, so a caller can test the text even when there is no file.
    if (error != nullptr && errorSize > 0) error[0] = 0;
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_OpenForRead(&file, path)) return 0;
    static char text[kFileMax];
    const uint32_t size = file.size < kFileMax ? static_cast<uint32_t>(file.size) : kFileMax;
    const bool read = FileHandle_Read(&file, text, 0, size);
    FileHandle_Close(&file);
    if (!read) return 0;
    OnlineConfig_Parse(text, size, config, error, errorSize);
    return 1;
}

void OnlinePlay_ApplyConsolePorts(const ONLINE_CONFIG* config)
{
    if (config == nullptr || config->consolePortBase == 0) return;
    // Starts from the ports in force, so only the base changes.
    ONLINESESSION_PORTS ports = *OnlineSession_GetPorts();
    ports.base = config->consolePortBase;
    OnlineSession_SetPorts(&ports);
}

void OnlinePlay_Start()
{
    g_play = {};
    // The defaults go in first, because a missing file leaves the settings as they are.
    g_play.config = OnlineConfig_Defaults();
    char error[160];
    OnlineConfig_Load(u"SAVES:Online.cfg", &g_play.config, error, sizeof error);
    if (error[0] != 0) {
        DebugOutput_Print(error, 0);
        DebugOutput_Print("\n", 0);
    }
    // Done before the check below, so the console ports apply even when online play is off.
    OnlinePlay_ApplyConsolePorts(&g_play.config);
    if (g_play.config.address == 0 || g_play.config.passPhrase[0] == 0) {
        DebugOutput_Print(g_play.config.address == 0 ? "online: no service address in Online.cfg; online play is off\n"
                                                     : "online: no pass phrase in Online.cfg; online play is off\n",
                          0);
        return;
    }
    uint16_t version = 0;
    g_play.netStarted = Os_NetStartup(OS_NET_VERSION_2_2, &version) == 0 ? 1 : 0;
    // Transport, key, address and client id are all set before OnlineService_Connect, which starts
    // the session that uses them.
    OnlineClient_SetTransport(StreamTransport_Get());
    OnlineClient_SetPassPhrase(g_play.config.passPhrase);
    OnlineService_SetAddress(g_play.config.address, g_play.config.port);
    OnlineService_SetClientId(g_play.config.clientId);
    OnlineService_ResolveAddress(nullptr);
    OnlineClient_Init();
    OnlineContent_FetchStart(CommandSwitch_GetCount(Os_GetCommandLine(), "-onlinecontent", 0xFFFFFFFFu));
    g_play.enabled = OnlineService_Connect(nullptr);
    DebugOutput_Print(g_play.enabled ? "online: connecting to the service\n" : "online: the service could not be reached; online play is off\n", 0);
}

void OnlinePlay_Frame()
{
    if (!g_play.enabled) return;
    OnlineClient_Update();
    OnlineClient_PollConnected();
    const int32_t signedIn = OnlineClient_IsSessionConnected() ? 1 : 0;
    // True only on the frame where the session becomes signed in, so the requests go out once, and
    // again after a lost session signs in anew.
    if (signedIn && !g_wasSignedIn) {
        Notices_Refresh();       // what the online menus and skins read
        OnlineLeague_Refresh();  // the user's leagues, which the online league screens list
        g_leaguesTold = 0;
    }
    g_wasSignedIn = signedIn;
    // Asked each frame until the list is done, then reported once per sign-in.
    if (signedIn && !g_leaguesTold && OnlineLeague_GetListStatus() == ONLINE_LEAGUE_LIST_DONE) {
        char line[64];
        // Called with no room and a null array, just for the number it returns.
        std::snprintf(line, sizeof line, "online: the user's leagues: %d\n", OnlineLeague_ListHandles(3, 0, nullptr));
        DebugOutput_Print(line, 0);
        g_leaguesTold = 1;
    }
    // Stepped on every enabled frame, signed in or not.
    OnlineContent_FetchStep();
}

void OnlinePlay_Stop()
{
    if (!g_play.enabled) return;
    // The logout goes out and the connection closes before the program ends.
    OnlineClient_Shutdown();
    // Nothing else steps the client at exit, so these loops do it. Each stops after 64 updates, so
    // a service that does not answer cannot hold up the exit.
    for (int32_t i = 0; i < 64 && OnlineClient_GetState() == ONLINE_CLIENT_STOPPING; ++i) OnlineClient_Update();
    for (int32_t i = 0; i < 64 && OnlineClient_GetState() == ONLINE_CLIENT_DISCONNECTING; ++i) OnlineClient_Update();
    // Only after the loops, whose updates still work over the transport.
    OnlineClient_SetTransport(nullptr);
    if (g_play.netStarted) Os_NetCleanup();
    g_play.enabled = 0;
}

int32_t OnlinePlay_IsEnabled() { return g_play.enabled; }
// Points at the live settings, which the next OnlinePlay_Start overwrites; before the first start
// they are zero, not the defaults.
const ONLINE_CONFIG* OnlinePlay_GetConfig() { return &g_play.config; }
