/*
 * Holds the shell's program-wide state in one record, g_main, and answers from it where saves,
 * cache and program files lie, whether another copy runs and what the processor offers. A user
 * folder is resolved on demand: read from the key store, else built below the user's data folder,
 * then written back and flagged as resolved. Paths from the host layer arrive as UTF-8 and pass
 * through Widen into fixed UTF-16 buffers. The frame callback settles file requests first, then
 * answers other copies and advances the input script and the status line.
 */
#include "common/code/shell/main.h"
#include "common/code/menus/gui.h"

#include <cstring>

#include "audio/mediaservice.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/online/onlineavatar.h"
#include "common/code/shell/commandswitch.h"
#include "common/code/shell/crashreport.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/framereport.h"
#include "common/code/shell/inputscript.h"
#include "common/code/shell/platformsetup.h"
#include "common/code/shell/settings.h"
#include "common/code/shell/statusline.h"
#include "audio/audiostream.h"
#include "common/code/menus/messagebar.h"
#include "platform/controller.h"
#include "video/movie.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "file/file.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "host/os/files.h"
#include "host/os/keystore.h"
#include "host/os/os.h"
#include "host/window/window.h"
#include "common/code/audio/menumusic.h"

namespace {

constexpr char16_t kPadNames[5][8] = {u"Player1", u"Player2", u"Player3", u"Player4", u"Player5"};
constexpr char16_t kPadNameOther[] = u"Player";
constexpr char16_t kSafeMode[] = u" /safemode";

// Each folder buffer counts as filled only while the flag after it is 1. Callers get pointers into
// these buffers, not copies, so resolving a folder again rewrites text they may still hold. A null
// instanceLock means there is no lock to signal or release.
struct MAIN_STATE {
    OS_INSTANCE_LOCK* instanceLock;
    char16_t saves[MAIN_FOLDER_LENGTH];
    int32_t savesResolved;
    char16_t cache[MAIN_FOLDER_LENGTH];
    int32_t cacheResolved;
    char16_t game[MAIN_FOLDER_LENGTH];
    int32_t gameComputed;
    int32_t processorTested;
    int32_t sse2;
    char16_t padScratch[MAIN_PAD_NAME_LENGTH];
};

MAIN_STATE g_main;

uint32_t Length16(const char16_t* s) {
    uint32_t n = 0;
    while (s[n]) {
        ++n;
    }
    return n;
}

// Appends narrow ASCII text; false when it does not fit with its terminator.
bool Append(char16_t* buffer, const char* text) {
    uint32_t n = Length16(buffer);
    for (; *text; ++text) {
        // The last usable index, 259, is kept for the terminator. On failure the part that fitted
        // stays in the buffer, so a caller that gets false must discard the text.
        if (n + 1 >= MAIN_FOLDER_LENGTH) {
            buffer[n] = 0;
            return false;
        }
        // Going through uint8_t keeps a byte above 127 from being sign-extended where char is
        // signed.
        buffer[n++] = static_cast<char16_t>(static_cast<uint8_t>(*text));
    }
    buffer[n] = 0;
    return true;
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// UTF-8 to UTF-16 (characters beyond the first plane become pairs); false when it does not fit.
bool Widen(const char* text, char16_t* out, uint32_t count) {
    uint32_t n = 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    while (*p) {
        uint32_t c = *p++;
        // The lead byte tells how many continuation bytes follow, and the shift below drops its
        // length bits. Bytes C3 A9 give extra 1, C3 & 1F = 3, then (3 << 6) | 29 = E9.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) {
            c &= 0x3Fu >> extra;
            // Stopping at the first byte that is not a continuation also stops at the terminator,
            // so a sequence cut off at the end of the text does not read past it.
            for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i) {
                c = (c << 6) | (*p++ & 0x3Fu);
            }
        }
        if (c >= 0x10000) {
            // Room is needed for both halves and the terminator. For 1F600 the remainder is F600,
            // which gives the pair D83D, DE00. A false return leaves the output without a
            // terminator, so callers must clear or drop it.
            if (n + 3 > count) return false;
            c -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (c >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            if (n + 2 > count) return false;
            out[n++] = static_cast<char16_t>(c);
        }
    }
    out[n] = 0;
    return true;
}

// The flag is set only on success, so after a failure the next call resolves again, while a
// resolved folder costs no further key store access.
const char16_t* ResolvedFolder(char16_t* buffer, int32_t* resolved, const char* valueName) {
    if (!*resolved) {
        if (!Main_ResolveUserFolder(buffer, valueName)) {
            return nullptr;
        }
        *resolved = 1;
    }
    return buffer;
}


}  // namespace

const char* Main_GetRegistryKey() { return "Software\\" MAIN_PUBLISHER_NAME "\\" MAIN_PRODUCT_NAME; }

int32_t Main_ReadRegistryFolder(char16_t* buffer, const char* valueName) {
    OS_KEY* key = Os_KeyOpen(Main_GetRegistryKey());
    if (key == nullptr) {
        return 0;
    }
    // Goes in as the buffer's capacity in bytes; after the query it is taken as the size of the
    // stored value.
    uint32_t bytes = MAIN_FOLDER_LENGTH * sizeof(char16_t);
    const int32_t ok = Os_KeyQueryValue(key, valueName, buffer, &bytes);
    Os_KeyClose(key);
    if (!ok) {
        return 0;
    }
    uint32_t length = bytes / sizeof(char16_t);
    if (length >= MAIN_FOLDER_LENGTH) {
        return 0;  // a stored folder with no room for its terminator
    }
    buffer[length] = 0;
    length = Length16(buffer);  // a stored terminator ends the text early
    // The zero test keeps length - 1 from wrapping. A stored "D:/Saves" has length 8, so the
    // separator goes to index 8 and the terminator to 9; at length 259 there is no room for both
    // and the value is refused.
    if (length == 0 || !IsSeparator(buffer[length - 1])) {
        if (length + 2 > MAIN_FOLDER_LENGTH) {
            return 0;
        }
        buffer[length] = u'/';
        buffer[length + 1] = 0;
    }
    return 1;
}

int32_t Main_BuildDefaultFolder(char16_t* buffer, const char* valueName) {
    // Four bytes per character is the longest UTF-8 form, so a path that fits the UTF-16 buffer
    // also fits here.
    char data[MAIN_FOLDER_LENGTH * 4];
    if (Os_GetUserDataFolder(data, sizeof(data)) == 0) {
        return 0;
    }
    if (!Widen(data, buffer, MAIN_FOLDER_LENGTH)) {
        return 0;
    }
    uint32_t n = Length16(buffer);
    if (n == 0 || !IsSeparator(buffer[n - 1])) {
        if (!Append(buffer, "/")) return 0;
    }
    // For "Saves" this yields the data folder followed by "/Hoopworks/HoopGame/Saves/". The chain
    // stops at the first piece that does not fit.
    if (!Append(buffer, MAIN_PUBLISHER_NAME "/") || !Append(buffer, MAIN_PRODUCT_NAME) || !Append(buffer, "/") ||
        !Append(buffer, valueName) || !Append(buffer, "/")) {
        return 0;
    }
    return Length16(buffer) + 1 < MAIN_FOLDER_LENGTH ? 1 : 0;
}

void Main_WriteRegistryFolder(const char16_t* buffer, const char* valueName) {
    OS_KEY* key = Os_KeyOpen(Main_GetRegistryKey());
    if (key == nullptr) {
        key = Os_KeyCreate(Main_GetRegistryKey());
    }
    if (key == nullptr) {
        return;
    }
    // The text is stored without its terminator; Main_ReadRegistryFolder adds one when it reads
    // the value back.
    Os_KeySetValue(key, valueName, buffer, Length16(buffer) * sizeof(char16_t));
    Os_KeyClose(key);
}

int32_t Main_ResolveUserFolder(char16_t* buffer, const char* valueName) {
    buffer[0] = 0;
    if (!Main_ReadRegistryFolder(buffer, valueName)) {
        buffer[0] = 0;
        if (!Main_BuildDefaultFolder(buffer, valueName)) {
            buffer[0] = 0;
            return 0;
        }
    }
    // Runs even for a value just read, so one that gained a separator is stored in that form. A
    // failed write is not reported: the folder is still good for this run.
    Main_WriteRegistryFolder(buffer, valueName);
    return 1;
}

const char16_t* Main_GetSavesFolder() { return ResolvedFolder(g_main.saves, &g_main.savesResolved, "Saves"); }
const char16_t* Main_GetCacheFolder() { return ResolvedFolder(g_main.cache, &g_main.cacheResolved, "Cache"); }

void Main_ForgetFolders() {
    g_main.savesResolved = 0;
    g_main.cacheResolved = 0;
    g_main.gameComputed = 0;
}

const char16_t* Main_GetGameFolder() {
    if (g_main.gameComputed) {
        return g_main.game;
    }
    char path[MAIN_FOLDER_LENGTH * 4];
    const uint32_t n = Os_GetProgramPath(path, sizeof(path));
    if (n == 0 || !Widen(path, g_main.game, MAIN_FOLDER_LENGTH) || Length16(g_main.game) >= 258) {
        g_main.game[0] = 0;
        return nullptr;
    }
    // cut ends just after the last separator. "C:/Games/hoop.exe" gives cut 9, and clearing index
    // 8 leaves "C:/Games".
    uint32_t cut = Length16(g_main.game);
    while (cut > 0 && !IsSeparator(g_main.game[cut - 1])) {
        --cut;
    }
    if (cut > 0) {
        g_main.game[cut - 1] = 0;
    }
    g_main.gameComputed = 1;
    return g_main.game;
}

void Main_TestProcessor() {
    g_main.processorTested = 1;
    g_main.sse2 = __builtin_cpu_supports("sse2") ? 1 : 0;
}

int32_t Main_LineHasSafeMode(const char16_t* line) {
    if (line == nullptr) {
        return 0;
    }
    const uint32_t want = Length16(kSafeMode);
    const uint32_t length = Length16(line);
    // Adding to at instead of subtracting from length keeps a line shorter than the switch from
    // wrapping the unsigned arithmetic. "game /safemode" has 14 characters and the switch 10, so
    // positions 0 to 4 are tried and 4 matches.
    for (uint32_t at = 0; at + want <= length; ++at) {
        if (std::memcmp(line + at, kSafeMode, want * sizeof(char16_t)) == 0) {
            return 1;
        }
    }
    return 0;
}

int32_t Main_CommandLineHasSafeMode() { return Main_LineHasSafeMode(Os_GetCommandLineWide()); }

// Answers 0 until Main_TestProcessor has run, whatever the processor can do.
int32_t Main_HasSse2() { return g_main.processorTested && g_main.sse2 ? 1 : 0; }

const char16_t* Main_GetPadUserName(int32_t pad) {
    return pad >= 0 && pad < 5 ? kPadNames[pad] : kPadNameOther;
}

TEXT_HANDLE* Main_GetPadUserText(TEXT_HANDLE* out, int32_t pad) {
    // The name is copied because the filter needs writable text and the names are constants. The
    // scratch buffer is shared, so the next call overwrites it.
    const char16_t* name = Main_GetPadUserName(pad);
    uint32_t n = 0;
    for (; name[n] && n + 1 < MAIN_PAD_NAME_LENGTH; ++n) {
        g_main.padScratch[n] = name[n];
    }
    g_main.padScratch[n] = 0;
    Text_FilterUserString(g_main.padScratch);
    return TextHandle_MakeFromString(out, g_main.padScratch, static_cast<int32_t>(n));
}

void Main_FixUpOffsetTable(void* table) {
    if (table == nullptr) {
        return;
    }
    int32_t* words = static_cast<int32_t*>(table);
    const int32_t count = words[0];
    int32_t* entriesField = &words[1];
    if (*entriesField == 0) {
        return;
    }
    // The extra 1 in a stored offset lets 0 stand for null. A field at 0x1000 holding 0x21 becomes
    // 0x1020. Run this once per table: a second pass would take the finished addresses for
    // offsets.
    const uintptr_t entries =
        reinterpret_cast<uintptr_t>(entriesField) + static_cast<uintptr_t>(static_cast<uint32_t>(*entriesField)) - 1;
    *entriesField = static_cast<int32_t>(entries);
    int32_t* entry = reinterpret_cast<int32_t*>(entries);
    // An entry is three words, of which only the second is an offset; the other two are left as
    // they are.
    for (int32_t i = 0; i < count; ++i, entry += 3) {
        int32_t* field = &entry[1];
        if (*field != 0) {
            *field = static_cast<int32_t>(reinterpret_cast<uintptr_t>(field) +
                                          static_cast<uintptr_t>(static_cast<uint32_t>(*field)) - 1);
        }
    }
}

int32_t Main_EnforceSingleInstance() {
    const int32_t got = Os_AcquireInstanceLock(MAIN_PRODUCT_NAME, &g_main.instanceLock);
    if (got != 0) {
        return 1;  // first copy (or no lock to be had: nothing stops this copy)
    }
    // The user started the program again, most likely not seeing the first copy: say why
    // nothing opens.
    Os_DebugOutput(HostWindow_BringOtherInstanceForward(MAIN_PRODUCT_NAME)
                       ? "hoopgame is already running; its window was brought to the front.\n"
                       : "hoopgame is already running.\n");
    return 0;
}

void Main_AnswerOtherInstances() {
    // A start before the window is there is answered once it is.
    HostWindow* window = static_cast<HostWindow*>(Lib_GetBootData()->mainWindow);
    // The signals are taken last, after the window test, so a request that comes before the window
    // exists stays pending for a later update.
    if (g_main.instanceLock == nullptr || window == nullptr || Os_TakeInstanceSignals(g_main.instanceLock) == 0) {
        return;
    }
    HostWindow_RequestBringForward(window);
    Os_DebugOutput("hoopgame: started again; this window comes to the front.\n");
}

void Main_ReleaseSingleInstance() {
    // Clearing the pointer makes a second call do nothing and stops Main_AnswerOtherInstances from
    // using a released lock.
    if (g_main.instanceLock != nullptr) {
        Os_ReleaseInstanceLock(g_main.instanceLock);
        g_main.instanceLock = nullptr;
    }
}

void Main_OnFrameCallback() {
    // A scripted run takes every file request's answer on the frame that asked, however slow the
    // disk: a save's or a clip's answer moves screens and replays on.
    if (InputScript_IsActive()) {
        FileThread_WaitIdle();
    } else {
        FileThread_PollCompletion();
    }
    Main_AnswerOtherInstances();
    // Runs after the file requests are settled, so in a scripted run the script's step already
    // sees their results.
    InputScript_Update();
    StatusLine_Update();
}
