/*
 * Keeps numeric settings as two parallel sets, defaults and current values, and moves them between
 * a text file of "NAME = value" lines, the graphics device and the keyboard.
 * Main_SetDefaultSettings has to run before Settings_Load, because a load starts from the defaults
 * and falls back to them for values out of range. Settings_Apply then pushes current values out,
 * and Settings_ReadBack takes the values in use back in. Settings_PrepareForSave belongs after the
 * read-back and before Settings_Save, since a read-back can set the accessibility mark that it
 * clears.
 */
#include "common/code/shell/settings.h"

#include <climits>
#include <cstring>

#include "gfx/device.h"
#include "common/code/txt/lang.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/systime.h"
#include "file/file.h"
#include "file/filedevice.h"
#include "gfx/displaymode.h"
#include "gfx/texture.h"
#include "host/os/keystore.h"
#include "host/os/os.h"
#include "platform/keyboard.h"

namespace {

struct SETTING_ROW {
    const char* name;
    int32_t fallback;  // the table's default before the processors and the language
    int32_t checked;   // 1 when the value must lie in [low, high]
    // The bounds count only while checked is 1. VIDEOSETTING_FLOORREFLECTION has 0 and 0 here with
    // checked 0, so its default of 1 is not rejected.
    int32_t low;
    int32_t high;
};

//                 name                               default checked low   high
constexpr SETTING_ROW kRows[] = {
    {"VIDEOSETTING_ADAPTERINDEX", 0, 0, 0, 0},
    {"VIDEOSETTING_WIDTH", 0, 0, 0, 0},
    {"VIDEOSETTING_HEIGHT", 0, 0, 0, 0},
    {"VIDEOSETTING_COLORDEPTH", 0, 0, 0, 0},
    {"VIDEOSETTING_VSYNC", 1, 1, 0, 16},
    {"VIDEOSETTING_REFRESHRATE", 0, 0, 0, 0},
    {"VIDEOSETTING_WINDOWMODE", 0, 1, 0, 1},
    {"VIDEOSETTING_MSAA", 0, 1, 0, 16},
    {"VIDEOSETTING_MSAAQUALITY", 0, 1, 0, 32},
    {"VIDEOSETTING_MAXTEXTURESIZE", 4096, 1, 256, 4096},
    {"VIDEOSETTING_DEPTHOFFIELD", 1, 1, 0, 1},
    {"VIDEOSETTING_FLOORREFLECTION", 1, 0, 0, 0},
    {"VIDEOSETTING_CROWDDETAIL", 1, 1, 0, 2},
    {"VIDEOSETTING_SHADERDETAIL", 1, 1, 0, 1},
    {"VIDEOSETTING_PLAYERLOD", 2, 1, 0, 3},
    {"VIDEOSETTING_SIDELINECHARACTER", 1, 1, 0, 2},
    {"MAIN_LOGICAL_THREAD", 0, 0, 0, 0},
    {"GPU_LOGICAL_THREAD", 1, 0, 0, 0},
    {"STALL_CPU_ON_END_FRAME", 0, 0, 0, 0},
    {"LIMIT_FLIP_QUEUE_LENGTH", 2, 0, 0, 0},
    {"LIMIT_FLIP_QUEUE_LENGTH_SLEEP", 0, 0, 0, 0},
    {"STICKYKEY", 0, 0, 0, 0},
    {"TOGGLEKEY", 0, 0, 0, 0},
    {"FILTERKEY", 0, 0, 0, 0},
    {"ACCESSIBILITYKEY_SAVED", 0, 0, 0, 0},
    {"LANGUAGE", 0, 0, 0, 0},
    {"CLOTH_LOGICAL_THREAD_0", 2, 0, 0, 0},
    {"CLOTH_LOGICAL_THREAD_1", 3, 0, 0, 0},
    {"CLOTH_LOGICAL_THREAD_2", -1, 0, 0, 0},
    {"CLOTH_LOGICAL_THREAD_3", -1, 0, 0, 0},
};
// Catches a missing or extra row but not two swapped ones: a row's position is its setting number,
// so the rows must stay in the order of the SETTING_ constants.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == SETTING_COUNT);

// The processor settings in the order the affinity mask hands processors out.
constexpr int32_t kProcessorSettings[6] = {SETTING_MAIN_LOGICAL_THREAD,    SETTING_GPU_LOGICAL_THREAD,
                                           SETTING_CLOTH_LOGICAL_THREAD_0, SETTING_CLOTH_LOGICAL_THREAD_1,
                                           SETTING_CLOTH_LOGICAL_THREAD_2, SETTING_CLOTH_LOGICAL_THREAD_3};

// The bare name is what a null path means to load, save and delete. The path on the save device is
// used only when a caller gets it from Settings_GetPath and passes it in.
constexpr char16_t kFileName[] = u"Config.cfg";
constexpr char16_t kSavePath[] = u"SAVES:Config.cfg";
constexpr char kStorefrontKey[] = "Software\\Storefront\\Client";
constexpr char kStorefrontValue[] = "Language";

// Presence is stored apart from the value because 0 is a legal value. Settings_Save leaves out an
// entry whose currentPresent is 0.
struct SETTINGS_TABLE {
    int32_t defaults[SETTING_COUNT];
    int32_t defaultPresent[SETTING_COUNT];
    int32_t current[SETTING_COUNT];
    int32_t currentPresent[SETTING_COUNT];
    // 1 only after a load that opened the file and parsed it to its end.
    int32_t loaded;
};

SETTINGS_TABLE g_settings;

bool InRange(int32_t n) { return n >= 0 && n < SETTING_COUNT; }

// The reader: one byte at a time from a 1,024-byte buffer refilled at the file position.
struct SETTINGS_READER {
    ZQFILEHANDLE* file;
    uint8_t buffer[SETTINGS_READ_BUFFER];
    // File offset just past the buffered bytes, where the next refill starts.
    uint64_t position;
    uint32_t index;
    uint32_t count;
};

// -1 at the end of the file (or when the file cannot be read further).
int32_t Reader_Peek(SETTINGS_READER* r) {
    // With index and count both 0 the first peek refills at once. A 1,500-byte file arrives as
    // 1,024 bytes and then 476, so a read never asks for more than the file still holds.
    if (r->index >= r->count) {
        const uint64_t size = r->file->size;
        if (r->position >= size) {
            return -1;
        }
        const uint64_t left = size - r->position;
        const uint32_t want = left < SETTINGS_READ_BUFFER ? static_cast<uint32_t>(left) : SETTINGS_READ_BUFFER;
        if (!FileHandle_Read(r->file, r->buffer, r->position, want)) {
            return -1;
        }
        r->position += want;
        r->index = 0;
        r->count = want;
    }
    // The buffer is unsigned, so a byte of 0xFF comes back as 255 and cannot be mistaken for the
    // -1 of the end.
    return r->buffer[r->index];
}

// Call it only after a peek that returned a byte; it does not check or refill the buffer itself.
void Reader_Take(SETTINGS_READER* r) { ++r->index; }

bool IsBlank(int32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// TOKEN_NONE is the normal end where a name is due, but Settings_Load counts it as an error where
// a value is due.
enum TOKEN_RESULT { TOKEN_OK, TOKEN_NONE, TOKEN_TOO_LONG };

// Skips blanks, then takes bytes up to a stop byte (left unread) or the end of the file. The
// first byte after the blanks starts the token whatever it is: a name may begin with "=".
TOKEN_RESULT Reader_Token(SETTINGS_READER* r, char* out, bool stopAtEquals) {
    int32_t c = Reader_Peek(r);
    while (c >= 0 && IsBlank(c)) {
        Reader_Take(r);
        c = Reader_Peek(r);
    }
    if (c < 0) {
        return TOKEN_NONE;
    }
    uint32_t length = 0;
    out[length++] = static_cast<char>(c);
    Reader_Take(r);
    c = Reader_Peek(r);
    while (c >= 0 && !IsBlank(c) && !(stopAtEquals && c == '=')) {
        // A token holds at most SETTINGS_TOKEN_CAPACITY - 2 characters, which leaves room for the
        // terminator. A longer one is reported and not cut, because a cut name could hash to
        // something else.
        if (length + 1 >= SETTINGS_TOKEN_CAPACITY - 1) {
            out[length] = 0;
            return TOKEN_TOO_LONG;
        }
        out[length++] = static_cast<char>(c);
        Reader_Take(r);
        c = Reader_Peek(r);
    }
    out[length] = 0;
    return TOKEN_OK;
}

// An optional leading '-', then digits up to the first other character. A value beyond the
// int32 range saturates instead of wrapping into an unrelated number.
int32_t ParseValue(const char* text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    int64_t value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text - '0');
        // Clamping after each digit keeps the 64-bit product from overflowing however long the
        // text is. The limit is one above INT32_MAX so that -2147483648 still parses exactly; the
        // positive 2147483648 is brought down to 2147483647 below.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) {
            value = static_cast<int64_t>(INT32_MAX) + 1;
        }
        ++text;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT32_MAX) {
        value = INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

// Matches by hash alone and returns the row number, or -1 for an unknown name, which Settings_Load
// skips without failing.
int32_t FindSetting(NAME_HASH hash) {
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        if (Hash_Narrow(kRows[n].name) == hash) {
            return n;
        }
    }
    return -1;
}

const char16_t* PathOrDefault(const char16_t* path) { return path ? path : kFileName; }

// Returns the new end position and writes no terminator; the caller must provide the room and
// carry the length.
uint32_t AppendText(char* out, uint32_t at, const char* text) {
    while (*text) {
        out[at++] = *text++;
    }
    return at;
}

uint32_t AppendDecimal(char* out, uint32_t at, int32_t value) {
    char digits[12];
    uint32_t n = 0;
    // Negating in unsigned arithmetic gives the right magnitude even for -2147483648, which has no
    // positive int32 counterpart. The do loop runs at least once, so 0 is written as "0".
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) {
        out[at++] = '-';
    }
    // The digits were collected lowest first, so they are copied out backwards: -120 is stored as
    // 0, 2, 1 and written as "-120".
    while (n) {
        out[at++] = digits[--n];
    }
    return at;
}

// The temporary file a save writes before it replaces the settings file.
void TempPath(const char16_t* path, char16_t* out, uint32_t size) {
    uint32_t n = 0;
    // Keeps five units free for ".new" and its terminator, so size must be at least 5.
    // "Config.cfg" becomes "Config.cfg.new"; with 300 units a path is cut after 295.
    while (path[n] && n + 5 < size) {
        out[n] = path[n];
        ++n;
    }
    const char16_t suffix[] = u".new";
    for (uint32_t i = 0; i < 5; ++i) {
        out[n + i] = suffix[i];
    }
}

}  // namespace

const char* Settings_GetName(int32_t n) { return InRange(n) ? kRows[n].name : ""; }

// Changes only the default. The current value follows at the next Settings_ResetToDefaults, which
// Settings_Load also calls.
void Settings_SetDefault(int32_t n, int32_t value) {
    if (!InRange(n)) {
        return;
    }
    g_settings.defaults[n] = value;
    g_settings.defaultPresent[n] = 1;
}

int32_t Settings_GetDefault(int32_t n) { return InRange(n) ? g_settings.defaults[n] : 0; }
// An out-of-range number also answers 0, so a 0 alone does not prove that the setting was set;
// Settings_IsPresent tells them apart.
int32_t Settings_GetValue(int32_t n) { return InRange(n) ? g_settings.current[n] : 0; }

void Settings_SetValue(int32_t n, int32_t value) {
    if (!InRange(n)) {
        return;
    }
    g_settings.current[n] = value;
    g_settings.currentPresent[n] = 1;
}

int32_t Settings_IsPresent(int32_t n) { return InRange(n) ? g_settings.currentPresent[n] : 0; }
int32_t Settings_IsLoaded() { return g_settings.loaded; }

// Copies the presence flags along with the values, so a setting without a default becomes absent
// again even if it was set before.
void Settings_ResetToDefaults() {
    std::memcpy(g_settings.current, g_settings.defaults, sizeof(g_settings.current));
    std::memcpy(g_settings.currentPresent, g_settings.defaultPresent, sizeof(g_settings.currentPresent));
}

// Hands out the highest set bit first. Mask 0x0F gives 3, 2, 1, 0, -1, -1. When the bits run out,
// entries 1 and 2 share the first processor and later ones get -1, so mask 0x01 gives 0, 0, 0, -1,
// -1, -1. The test for zero is also needed because __builtin_clz is undefined for 0.
void Settings_AssignProcessors(uint32_t mask, int32_t out[6]) {
    for (int32_t i = 0; i < 6; ++i) {
        if (mask) {
            const int32_t bit = 31 - __builtin_clz(mask);
            mask &= ~(1u << bit);
            out[i] = bit;
        } else if (i == 0) {
            out[i] = 0;
        } else if (i < 3) {
            out[i] = out[0];
        } else {
            out[i] = -1;
        }
    }
}

// Rewrites the caller's text in place to one capital followed by small letters, so "ENGLISH" and
// "english" both hash as "English". Only the letters A to Z are changed.
uint32_t Settings_HashStorefrontLanguage(char16_t* text) {
    for (char16_t* c = text; *c; ++c) {
        if (*c >= u'a' && *c <= u'z') {
            *c = static_cast<char16_t>(*c - u'a' + u'A');
        }
    }
    if (text[0]) {
        for (char16_t* c = text + 1; *c; ++c) {
            if (*c >= u'A' && *c <= u'Z') {
                *c = static_cast<char16_t>(*c - u'A' + u'a');
            }
        }
    }
    return Hash_Wide(text);
}

void Main_SetDefaultSettings() {
    int32_t values[SETTING_COUNT];
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        values[n] = kRows[n].fallback;
    }
    OS_KEY* key = Os_KeyOpen(kStorefrontKey);
    if (key) {
        char16_t language[64] = {};
        // The query is offered 126 of the array's 128 bytes, so a value that fills them puts the
        // terminator at index 63, the last unit.
        uint32_t bytes = sizeof(language) - sizeof(char16_t);  // room kept for the terminator
        if (Os_KeyQueryValue(key, kStorefrontValue, language, &bytes)) {
            language[bytes / sizeof(char16_t)] = 0;
            values[SETTING_LANGUAGE] = static_cast<int32_t>(Settings_HashStorefrontLanguage(language));
        }
        Os_KeyClose(key);
    }
    uint32_t processMask = 0;
    uint32_t systemMask = 0;
    // If the query fails, the processor numbers from the table stay: 0, 1, 2, 3, -1, -1 in the
    // order of kProcessorSettings.
    if (Os_GetProcessAffinityMask(&processMask, &systemMask)) {
        int32_t processors[6];
        Settings_AssignProcessors(processMask, processors);
        for (int32_t i = 0; i < 6; ++i) {
            values[kProcessorSettings[i]] = processors[i];
        }
    }
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        Settings_SetDefault(n, values[n]);
    }
}

// size counts units, terminator included. A short buffer gets a cut but terminated path: size 8
// yields "SAVES:C".
void Settings_GetPath(char16_t* buffer, uint32_t size) {
    if (!buffer || size == 0) {
        return;
    }
    uint32_t n = 0;
    for (; kSavePath[n] && n + 1 < size; ++n) {
        buffer[n] = kSavePath[n];
    }
    buffer[n] = 0;
}

void Settings_DeleteFile(const char16_t* path) { File_DeleteFile(PathOrDefault(path)); }

void Settings_Validate() {
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        const SETTING_ROW& row = kRows[n];
        // A bad value is replaced by the default and not clamped to the nearest bound: a
        // VIDEOSETTING_MSAA of 64 becomes its default, not 16. The default itself is not checked
        // here.
        if (row.checked && (g_settings.current[n] < row.low || g_settings.current[n] > row.high)) {
            g_settings.current[n] = g_settings.defaults[n];
            g_settings.currentPresent[n] = g_settings.defaultPresent[n];
        }
    }
}

// Returns 0 when the file cannot be opened or parsed to its end. Entries read before a parse error
// stay in force, and settings the file does not mention keep their defaults.
int32_t Settings_Load(const char16_t* path) {
    g_settings.loaded = 0;
    Settings_ResetToDefaults();
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_OpenForRead(&file, PathOrDefault(path))) {
        return 0;
    }
    // Being static, the reader is shared by all calls, so two loads must not run at the same time.
    // Its counters are cleared below because they still hold the previous load's state.
    static SETTINGS_READER s_reader;  // the buffer is too large for every caller's stack
    SETTINGS_READER* r = &s_reader;
    r->file = &file;
    r->position = 0;
    r->index = 0;
    r->count = 0;
    char name[SETTINGS_TOKEN_CAPACITY];
    char value[SETTINGS_TOKEN_CAPACITY];
    int32_t result = 1;
    TOKEN_RESULT got = Reader_Token(r, name, true);
    while (got != TOKEN_NONE) {
        if (got == TOKEN_TOO_LONG) {
            result = 0;
            break;
        }
        const NAME_HASH hash = Hash_Narrow(name);
        int32_t c = Reader_Peek(r);
        while (c >= 0 && IsBlank(c)) {
            Reader_Take(r);
            c = Reader_Peek(r);
        }
        // Blanks around the equals sign are optional: "STICKYKEY=5" and "STICKYKEY = 5" read
        // alike, since a name token stops at the sign.
        if (c != '=') {
            result = 0;
            break;
        }
        Reader_Take(r);
        if (Reader_Token(r, value, false) != TOKEN_OK) {
            result = 0;
            break;
        }
        const int32_t n = FindSetting(hash);
        // A name that occurs twice takes its last value. Text without leading digits parses as 0.
        if (n >= 0) {
            Settings_SetValue(n, ParseValue(value));
        }
        got = Reader_Token(r, name, true);
    }
    FileHandle_Close(&file);
    g_settings.loaded = result;
    // Runs after a failed parse too, because the entries accepted so far are already in the
    // current set.
    Settings_Validate();
    return result;
}

int32_t Settings_Save(const char16_t* path) {
    // Written beside the file first: a failed write leaves the settings file as it was.
    const char16_t* target = PathOrDefault(path);
    char16_t temp[300];
    TempPath(target, temp, 300);
    File_DeleteFile(temp);
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_CreateForWrite(&file, temp)) {
        FileHandle_Close(&file);
        return 0;
    }
    // The 48 bytes per setting cover the worst line: 30 for the longest name, 3 for " = ", 11 for
    // "-2147483648" and 2 for the line end make 46. A name longer than 32 characters would need a
    // larger figure.
    char text[SETTING_COUNT * 48];
    uint32_t length = 0;
    for (int32_t n = 0; n < SETTING_COUNT; ++n) {
        if (!g_settings.currentPresent[n]) {
            continue;
        }
        length = AppendText(text, length, kRows[n].name);
        length = AppendText(text, length, " = ");
        length = AppendDecimal(text, length, g_settings.current[n]);
        length = AppendText(text, length, "\r\n");
    }
    bool ok = length == 0 || FileHandle_Write(&file, text, 0, length);
    // The close stands first so that it runs even after a failed write, and its own failure also
    // counts as a failed save.
    ok = FileHandle_Close(&file) && ok;
    if (!ok) {
        File_DeleteFile(temp);
        return 0;
    }
    // The old file is removed only once the new text has been written and closed without error.
    File_DeleteFile(target);
    if (!File_Rename(temp, target)) {
        return 0;
    }
    return 1;
}

void Settings_Apply() {
    // Settings_Validate accepts everything from 256 to 4096, but only three sizes are passed on. A
    // stored 1024 is applied as 4096, while the table keeps 1024.
    int32_t size = g_settings.current[SETTING_VIDEO_MAXTEXTURESIZE];
    if (size != 256 && size != 512 && size != 4096) {
        size = 4096;
    }
    Texture_SetMaxWidth(static_cast<uint32_t>(size));
    Texture_SetMaxHeight(static_cast<uint32_t>(size));
    Gfx_SetSetting(PresentInterval, g_settings.current[SETTING_VIDEO_VSYNC]);
    Gfx_SetSetting(Synchronous, g_settings.current[SETTING_STALL_CPU_ON_END_FRAME]);
    Gfx_SetSetting(FramesInFlight, g_settings.current[SETTING_LIMIT_FLIP_QUEUE_LENGTH]);
    Gfx_SetSetting(SleepWhilePolling, g_settings.current[SETTING_LIMIT_FLIP_QUEUE_LENGTH_SLEEP]);
    Gfx_SetSetting(MainThreadProcessor, g_settings.current[SETTING_MAIN_LOGICAL_THREAD]);
    Gfx_SetSetting(PusherThreadProcessor, g_settings.current[SETTING_GPU_LOGICAL_THREAD]);
    // 0 means no language was chosen and leaves the system setting alone. The cast undoes the
    // signed storage, so a hash with its top bit set survives the trip through a negative number
    // in the file.
    if (g_settings.current[SETTING_LANGUAGE] != 0) {
        Sys_GetSettings()->language = static_cast<uint32_t>(g_settings.current[SETTING_LANGUAGE]);
    }
}

void Settings_ReadBack() {
    const DISPLAY_MODE* mode = Gfx_GetDisplayMode();
    // Without a display mode the size, refresh, depth and window entries keep their earlier
    // values.
    if (mode) {
        Settings_SetValue(SETTING_VIDEO_WIDTH, static_cast<int32_t>(mode->outputWidth));
        Settings_SetValue(SETTING_VIDEO_HEIGHT, static_cast<int32_t>(mode->outputHeight));
        Settings_SetValue(SETTING_VIDEO_REFRESHRATE, static_cast<int32_t>(mode->refreshRate));
        Settings_SetValue(SETTING_VIDEO_COLORDEPTH, static_cast<int32_t>(mode->colourBits + mode->alphaBits));
        Settings_SetValue(SETTING_VIDEO_WINDOWMODE, mode->windowed ? 1 : 0);
    }
    Settings_SetValue(SETTING_VIDEO_VSYNC, Gfx_GetSetting(PresentInterval));
    Settings_SetValue(SETTING_STALL_CPU_ON_END_FRAME, Gfx_GetSetting(Synchronous));
    Settings_SetValue(SETTING_LIMIT_FLIP_QUEUE_LENGTH, Gfx_GetSetting(FramesInFlight));
    Settings_SetValue(SETTING_LIMIT_FLIP_QUEUE_LENGTH_SLEEP, Gfx_GetSetting(SleepWhilePolling));
    Settings_SetValue(SETTING_MAIN_LOGICAL_THREAD, Gfx_GetSetting(MainThreadProcessor));
    Settings_SetValue(SETTING_GPU_LOGICAL_THREAD, Gfx_GetSetting(PusherThreadProcessor));
    // The mark decides the direction. At 1 the table's flags are given to the keyboard code;
    // otherwise the keyboard's flags are copied into the table and the mark is set, so a second
    // read-back does not overwrite them.
    if (g_settings.current[SETTING_ACCESSIBILITYKEY_SAVED] == 1) {
        Keyboard_SetSavedStickyFlags(static_cast<uint32_t>(g_settings.current[SETTING_STICKYKEY]));
        Keyboard_SetSavedToggleFlags(static_cast<uint32_t>(g_settings.current[SETTING_TOGGLEKEY]));
        Keyboard_SetSavedFilterFlags(static_cast<uint32_t>(g_settings.current[SETTING_FILTERKEY]));
    } else {
        Settings_SetValue(SETTING_STICKYKEY, static_cast<int32_t>(Keyboard_GetSavedStickyFlags()));
        Settings_SetValue(SETTING_TOGGLEKEY, static_cast<int32_t>(Keyboard_GetSavedToggleFlags()));
        Settings_SetValue(SETTING_FILTERKEY, static_cast<int32_t>(Keyboard_GetSavedFilterFlags()));
        Settings_SetValue(SETTING_ACCESSIBILITYKEY_SAVED, 1);
    }
}

// Clearing the mark makes the read-back after the next load take fresh flags from the keyboard
// instead of using those in the file.
void Settings_PrepareForSave() {
    Settings_SetValue(SETTING_ACCESSIBILITYKEY_SAVED, 0);
    // Starts at 0 so that, if no hash is filled in, the stored value is the one Settings_Apply
    // ignores.
    uint32_t language = 0;
    Lang_GetCurrentHash(&language);
    Settings_SetValue(SETTING_LANGUAGE, static_cast<int32_t>(language));
}
