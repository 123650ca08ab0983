// Process services: environment, command line, program path, processors, single-instance
// lock, exit, locale, aligned memory and debugger output.
#include "host/os/os.h"
#include "host/os/files.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace {

// UTF-8 to UTF-16; bad bytes become U+FFFD.
std::u16string Text_Utf8ToUtf16(const char* text) {
    // Each pass of the loop decodes one lead byte plus its continuation bytes, then emits one or
    // two UTF-16 units. The text must not be null and ends at the first zero byte.
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t c = *p++;
        int extra = 0;
        if (c >= 0xF0 && c < 0xF8) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        } else if (c >= 0x80) {
            c = 0xFFFD;
        }
        if (c >= 0xF8 && extra == 0) {
            c = 0xFFFD;
        }
        for (int i = 0; i < extra; ++i) {
            // The offending byte is not consumed, so the outer loop reads it again as a new lead.
            // The closing zero fails this test too, which keeps a sequence cut off at the end from
            // running past the text.
            if ((*p & 0xC0) != 0x80) {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (*p++ & 0x3F);
        }
        // Code points above the 16-bit range become a surrogate pair. U+1F600 leaves 0xF600 after
        // the subtraction, giving 0xD83D (0xD800 + 0x3D) and 0xDE00 (0xDC00 + 0x200).
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
        }
    }
    return out;
}

// Surrogate pairs are joined first, so that each code point is written as a single UTF-8 sequence
// of one to four bytes. The text must not be null.
std::string Text_Utf16ToUtf8(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; *p != 0; ++p) {
        uint32_t c = *p;
        // Reading p[1] stays in bounds because *p is not the terminator. The pair 0xD83D 0xDE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra ++p skips its second half.
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c < 0xE000) {
            // Half a pair on its own has no UTF-8 form, so it is replaced.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // U+00E9, for example, becomes 0xC3 0xA9: the top bits 3 go in the lead byte, the low
            // six bits 0x29 in the continuation byte.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Command line

struct COMMAND_LINE {
    // Guards every field below. The public functions hand out pointers into these strings, so the
    // strings have to outlive the call and change as seldom as possible.
    std::mutex mutex;
    // Set after the first read even if that read gave nothing, so the process line is fetched
    // once.
    bool built = false;
    bool overridden = false;
    std::string real;
    std::string overrideText;
    // UTF-16 copy, rewritten by each call of Os_GetCommandLineWide.
    std::u16string wide;
};

// A function-local static is built on first use, under the language's own thread-safe
// initialisation, so callers need not care about the start-up order of globals.
COMMAND_LINE& CommandLine() {
    static COMMAND_LINE state;
    return state;
}

void CommandLine_Append(std::string* line, const std::string& argument) {
    // An empty argument must be quoted as well, or it would vanish from the joined line.
    bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    if (quote) {
        line->push_back('"');
        *line += argument;
        line->push_back('"');
    } else {
        *line += argument;
    }
}

// The kernel gives the arguments as strings each ended by a zero byte; they are joined with spaces
// and quoted where needed. The bytes "game", 0, "-w", 0, 0 become: game -w "". If the file cannot
// be opened the result is an empty line.
std::string CommandLine_ReadProcess() {
    std::string raw;
    FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (file != nullptr) {
        char chunk[4096];
        size_t n;
        // Read until nothing more comes, since files under /proc do not report their size in
        // advance.
        while ((n = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
            raw.append(chunk, n);
        }
        std::fclose(file);
    }
    std::string line;
    size_t start = 0;
    bool first = true;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        // The last argument may lack its zero byte; it then runs to the end of the data.
        if (end == std::string::npos) {
            end = raw.size();
        }
        if (!first) {
            line.push_back(' ');
        }
        CommandLine_Append(&line, raw.substr(start, end - start));
        first = false;
        // Steps over the zero byte. When none was found, start ends up beyond the data and the
        // loop stops.
        start = end + 1;
    }
    return line;
}

// ---------------------------------------------------------------------------------------------
// Debugger output

struct DEBUG_OUTPUT {
    // Guards the hook and its context as a pair, and is held while text is written and the hook
    // runs.
    std::mutex mutex;
    OS_DEBUG_OUTPUT_HOOK hook = nullptr;
    void* context = nullptr;
};

DEBUG_OUTPUT& DebugOutput() {
    static DEBUG_OUTPUT state;
    return state;
}

// ---------------------------------------------------------------------------------------------
// Locale

struct LOCALE_PARTS {
    char language[4];  // ISO 639 lower case, "" when unknown
    char country[4];   // ISO 3166 upper case, "" when none
};

// Reads the environment afresh on each call, with nothing cached. "de_AT.UTF-8" gives "de" and
// "AT", "fr" gives "fr" and no country, and an unset, "C", "POSIX" or malformed locale gives "en"
// and "US".
LOCALE_PARTS Locale_Read() {
    LOCALE_PARTS parts = {"en", "US"};
    // In POSIX order of precedence; a variable that is set but empty counts as unset.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* value = nullptr;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        if (v != nullptr && v[0] != '\0') {
            value = v;
            break;
        }
    }
    if (value == nullptr || std::strcmp(value, "C") == 0 || std::strncmp(value, "C.", 2) == 0 ||
        std::strcmp(value, "POSIX") == 0) {
        return parts;
    }
    // "ll[_CC][.encoding][@modifier]"
    size_t i = 0;
    // Gathered in a local buffer so that the default in parts survives if the value turns out to
    // be malformed.
    char language[4] = {};
    while (i < 3 && std::isalpha(static_cast<unsigned char>(value[i]))) {
        language[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
        ++i;
    }
    // A language code has two or three letters. A fourth letter, as in "english", means this is
    // not a code, and the defaults stand.
    if (i < 2 || std::isalpha(static_cast<unsigned char>(value[i]))) {
        return parts;
    }
    std::memcpy(parts.language, language, sizeof(language));
    // The default country belongs to the default language only; without this, "de" would come out
    // as "de_US".
    parts.country[0] = '\0';
    if (value[i] == '_') {
        char country[4] = {};
        size_t j = 0;
        // Going up to three letters lets the test below tell a two-letter country from something
        // longer: "zh_Hant" stops at three and "es_419" at zero, and both leave the country empty.
        while (j < 3 && std::isalpha(static_cast<unsigned char>(value[i + 1 + j]))) {
            country[j] = static_cast<char>(std::toupper(static_cast<unsigned char>(value[i + 1 + j])));
            ++j;
        }
        if (j == 2) {
            std::memcpy(parts.country, country, sizeof(country));
        }
    }
    return parts;
}

struct LANGUAGE_ROW {
    const char* language;
    uint16_t primary;  // Windows primary language id
};

// Primary language ids of the languages a player is likely to run under.
const LANGUAGE_ROW kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
    {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27},
    {"vi", 0x2A}, {"hi", 0x39},
};

// Matched on language and country together, because the same country can have a different number
// under each language: CH is 4 for French but 2 for German.
struct SUBLANGUAGE_ROW {
    const char* language;
    const char* country;
    uint16_t sublanguage;
};

// Countries whose sub-language is not the default (1) of their language.
const SUBLANGUAGE_ROW kSublanguages[] = {
    {"en", "GB", 2}, {"en", "AU", 3}, {"en", "CA", 4}, {"en", "NZ", 5}, {"en", "IE", 6},
    {"fr", "BE", 2}, {"fr", "CA", 3}, {"fr", "CH", 4}, {"de", "CH", 2}, {"de", "AT", 3},
    {"es", "MX", 2}, {"es", "ES", 3}, {"it", "CH", 2}, {"pt", "PT", 2}, {"nl", "BE", 2},
    {"zh", "CN", 2}, {"zh", "HK", 3}, {"zh", "SG", 4}, {"sv", "FI", 2},
};

struct COUNTRY_ROW {
    const char* country;
    int32_t code;  // international dialling code
};

// Several countries may share a code, as US and CA do, so the lookup works from country to code
// only. No row uses 0, which is left to mean unknown.
const COUNTRY_ROW kCountries[] = {
    {"US", 1},   {"CA", 1},   {"MX", 52},  {"BR", 55},  {"AR", 54},  {"GB", 44},  {"IE", 353},
    {"FR", 33},  {"BE", 32},  {"NL", 31},  {"LU", 352}, {"DE", 49},  {"AT", 43},  {"CH", 41},
    {"IT", 39},  {"ES", 34},  {"PT", 351}, {"DK", 45},  {"SE", 46},  {"NO", 47},  {"FI", 358},
    {"IS", 354}, {"PL", 48},  {"CZ", 420}, {"SK", 421}, {"HU", 36},  {"GR", 30},  {"TR", 90},
    {"RU", 7},   {"UA", 380}, {"RO", 40},  {"BG", 359}, {"HR", 385}, {"SI", 386}, {"IL", 972},
    {"JP", 81},  {"KR", 82},  {"CN", 86},  {"HK", 852}, {"TW", 886}, {"SG", 65},  {"IN", 91},
    {"AU", 61},  {"NZ", 64},  {"ZA", 27},  {"PH", 63},  {"TH", 66},  {"ID", 62},  {"VN", 84},
};

}  // namespace

// Writes "ll_CC", or just the language when there is no country, and returns the length without
// the terminator. A null or too small buffer gets nothing and yields 0; "en_US" needs an outSize
// of at least 6.
uint32_t Os_GetUserLocaleName(char* out, uint32_t outSize) {
    LOCALE_PARTS parts = Locale_Read();
    char text[16];
    if (parts.country[0] != '\0') {
        std::snprintf(text, sizeof(text), "%s_%s", parts.language, parts.country);
    } else {
        std::snprintf(text, sizeof(text), "%s", parts.language);
    }
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    if (out == nullptr || outSize <= length) {
        return 0;
    }
    std::memcpy(out, text, length + 1);
    return length;
}

// Derived from the locale variables like the language id, so it does not follow the layout in use.
uint16_t Os_GetKeyboardLayoutId() { return Os_GetUserLanguageId(); }

uint16_t Os_GetUserLanguageId() {
    LOCALE_PARTS parts = Locale_Read();
    // No table row has primary id 0, so 0 can stand for not found.
    uint16_t primary = 0;
    for (const LANGUAGE_ROW& row : kLanguages) {
        if (std::strcmp(row.language, parts.language) == 0) {
            primary = row.primary;
            break;
        }
    }
    if (primary == 0) {
        return 0x0409;  // unknown languages count as US English
    }
    // Stays 1 when the country is empty or has no row of its own, so "zh_TW" gives 0x0404.
    uint16_t sublanguage = 1;
    for (const SUBLANGUAGE_ROW& row : kSublanguages) {
        if (std::strcmp(row.language, parts.language) == 0 && std::strcmp(row.country, parts.country) == 0) {
            sublanguage = row.sublanguage;
            break;
        }
    }
    // Windows language id: sub-language from bit 10 up, primary language below. "en_GB" is 2 << 10
    // | 0x09 = 0x0809, and "de_AT" is 3 << 10 | 0x07 = 0x0C07.
    return static_cast<uint16_t>(sublanguage << 10 | primary);
}

// An empty country matches no row and gives 0, as does one missing from the table.
int32_t Os_GetUserCountryCode() {
    LOCALE_PARTS parts = Locale_Read();
    for (const COUNTRY_ROW& row : kCountries) {
        if (std::strcmp(row.country, parts.country) == 0) {
            return row.code;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Environment

uint32_t Os_GetEnvironmentVariable(const char* name, char* out, uint32_t outSize) {
    if (name == nullptr) {
        return 0;
    }
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return 0;
    }
    uint32_t length = static_cast<uint32_t>(std::strlen(value));
    // Too little room returns the size needed, terminator included, and writes nothing. For the
    // value "abc", an outSize of 3 returns 4, while an outSize of 4 copies the text and returns 3.
    // A result of outSize or more therefore means nothing was copied.
    if (out == nullptr || outSize <= length) {
        return length + 1;
    }
    std::memcpy(out, value, length + 1);
    return length;
}

// A null value removes the variable, while an empty one keeps it set to nothing. Changing LC_ALL,
// LC_MESSAGES or LANG here alters what the locale functions return from the next call on.
int32_t Os_SetEnvironmentVariable(const char* name, const char* value) {
    // An '=' would end the name early in the "name=value" form the environment is stored in.
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '=') != nullptr) {
        return 0;
    }
    if (value == nullptr) {
        return unsetenv(name) == 0 ? 1 : 0;
    }
    return setenv(name, value, 1) == 0 ? 1 : 0;
}

// Looks only at whether either variable is set and not empty; no connection to a display server is
// tried.
int32_t Os_HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != 0) || (wayland != nullptr && *wayland != 0) ? 1 : 0;
}

// The pointer leads into shared state and must not be freed. The real line is built once and stays
// put; an override's text lasts until the next Os_TestSetCommandLine.
const char* Os_GetCommandLine() {
    COMMAND_LINE& state = CommandLine();
    std::lock_guard<std::mutex> hold(state.mutex);
    if (state.overridden) {
        return state.overrideText.c_str();
    }
    if (!state.built) {
        state.real = CommandLine_ReadProcess();
        state.built = true;
    }
    return state.real.c_str();
}

const char16_t* Os_GetCommandLineWide() {
    // Must come before the lock below: Os_GetCommandLine takes the same mutex, which is not
    // recursive.
    const char* narrow = Os_GetCommandLine();
    COMMAND_LINE& state = CommandLine();
    std::lock_guard<std::mutex> hold(state.mutex);
    // Each call assigns the string anew, so a pointer from an earlier call should not be kept.
    state.wide = Text_Utf8ToUtf16(narrow);
    return state.wide.c_str();
}

void Os_TestSetCommandLine(const char* commandLine) {
    COMMAND_LINE& state = CommandLine();
    std::lock_guard<std::mutex> hold(state.mutex);
    // Null removes the override and brings the real line back; an empty string is an override in
    // its own right. The cached real line is not touched.
    state.overridden = commandLine != nullptr;
    state.overrideText = commandLine != nullptr ? commandLine : "";
}

uint32_t Os_GetProgramPath(char* out, uint32_t outSize) {
    char path[4096];
    // readlink adds no terminator, hence the byte held back here and the explicit '\0' further
    // down.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    // A path as long as outSize is refused too, since the terminator needs a place: 10 characters
    // require 11 bytes.
    if (n <= 0 || out == nullptr || static_cast<uint32_t>(n) >= outSize) {
        return 0;
    }
    std::memcpy(out, path, static_cast<size_t>(n));
    out[n] = '\0';
    return static_cast<uint32_t>(n);
}

// Counts processors online in the whole system, whatever this process may use; a failed query
// counts as 1.
int32_t Os_GetProcessorCount() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int32_t>(n) : 1;
}

// Counts the processors the scheduler allows the caller, so on an 8-processor machine with an
// affinity of two the answer is 2, not 8.
int32_t Os_GetUsableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return Os_GetProcessorCount();
    }
    const int n = CPU_COUNT(&set);
    return n > 0 ? n : 1;
}

// Bit i stands for processor i, so 0x5 selects processors 0 and 2. Id 0 in the system call means
// the calling thread; threads it starts later inherit the setting.
int32_t Os_SetProcessAffinityMask(uint32_t processMask) {
    if (processMask == 0) {
        return 0;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < 32; ++i) {
        if (processMask & (1u << i)) {
            CPU_SET(i, &set);
        }
    }
    return sched_setaffinity(0, sizeof(set), &set) == 0 ? 1 : 0;
}

// Either output may be null. On failure neither is written. Processors from 32 up do not fit the
// masks and are left out.
int32_t Os_GetProcessAffinityMask(uint32_t* outProcessMask, uint32_t* outSystemMask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 0;
    }
    uint32_t process = 0;
    for (int i = 0; i < 32; ++i) {
        if (CPU_ISSET(i, &set)) {
            process |= 1u << i;
        }
    }
    int32_t count = Os_GetProcessorCount();
    // Shifting a 32-bit value by 32 is undefined, so large counts take the full mask directly.
    // With 8 processors the result is 0x100 - 1 = 0xFF.
    uint32_t system = count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
    if (outProcessMask != nullptr) {
        *outProcessMask = process;
    }
    if (outSystemMask != nullptr) {
        *outSystemMask = system;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Single-instance lock: an exclusive lock on a file named after the lock, in the user's runtime
// folder, so each user runs a copy of his own. The holder also listens on a datagram socket
// beside it, through which a later start asks it to come forward.

struct OS_INSTANCE_LOCK {
    // Open lock file; the lock lasts exactly as long as this stays open.
    int descriptor;
    int listener;  // -1 when no socket could be bound (the holder then hears no signals)
    std::string socketPath;
};

namespace {

// "<runtime folder>hoopgame-<name><suffix>", with characters other than letters, digits, '-'
// and '.' written as '_'; empty when there is no runtime folder.
std::string InstancePath(const char* name, const char* suffix) {
    // No separator is added between folder and file name, so the folder text has to end in one. An
    // empty result tells callers to give up.
    char folder[4096];
    if (Os_GetUserRuntimeFolder(folder, sizeof(folder)) == 0) {
        return std::string();
    }
    std::string path = folder;
    path += "hoopgame-";
    for (const char* p = name; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Replacing '/' keeps the name from reaching into another folder. Different names can meet
        // in one file: "a b" and "a_b" share a lock.
        path.push_back(std::isalnum(c) || c == '-' || c == '.' ? static_cast<char>(c) : '_');
    }
    path += suffix;
    return path;
}

// Fills the address for bind or sendto. The path must fit sun_path with its terminator, otherwise
// the result is false and the address is not to be used.
bool SocketAddress(const std::string& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address->sun_path)) {
        return false;  // a runtime folder too deep for a socket name
    }
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The receiver counts messages without reading their content.
constexpr char kForwardSignal[] = "forward";

}  // namespace

// Returns 1 with *outLock set when this copy now holds the lock, 0 when the lock could not be
// taken, usually because another copy has it, and -1 on bad arguments or when the file or memory
// is not to be had. *outLock is null in all but the first case.
int32_t Os_AcquireInstanceLock(const char* name, OS_INSTANCE_LOCK** outLock) {
    if (outLock != nullptr) {
        *outLock = nullptr;
    }
    if (name == nullptr || outLock == nullptr) {
        return -1;
    }
    const std::string path = InstancePath(name, ".lock");
    if (path.empty()) {
        return -1;
    }
    // O_CLOEXEC keeps a launched program from inheriting the descriptor, which would hold the lock
    // after this process is gone.
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return -1;
    }
    // Does not wait. The kernel drops the lock when its holder dies, so a file left behind by a
    // crash blocks nobody; the file's existence means nothing by itself.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return 0;
    }
    OS_INSTANCE_LOCK* lock = new (std::nothrow) OS_INSTANCE_LOCK;
    if (lock == nullptr) {
        close(descriptor);
        return -1;
    }
    lock->descriptor = descriptor;
    lock->listener = -1;
    // Only the holder binds the name, so a socket left by a copy that died is its own to replace.
    sockaddr_un address;
    lock->socketPath = InstancePath(name, ".sock");
    // Failing to set up the socket is not an error: the lock is still granted, with listener left
    // at -1.
    if (SocketAddress(lock->socketPath, &address)) {
        int listener = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // bind refuses a path that already exists, even if nobody listens there. Doing this only
        // after flock succeeded ensures that a running holder's socket is not removed.
        unlink(lock->socketPath.c_str());
        if (listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            lock->listener = listener;
        } else if (listener >= 0) {
            close(listener);
        }
    }
    *outLock = lock;
    return 1;
}

// Needs no lock of its own; meant for a copy whose Os_AcquireInstanceLock returned 0. Gives 1 once
// the message is queued, and 0 if nobody listens, for instance when only a dead copy's socket file
// remains.
int32_t Os_SignalInstanceHolder(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    sockaddr_un address;
    if (!SocketAddress(InstancePath(name, ".sock"), &address)) {
        return 0;
    }
    int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0) {
        return 0;
    }
    // MSG_DONTWAIT makes a full queue at the holder fail at once instead of stalling this process.
    // The terminator is not sent.
    const ssize_t sent = sendto(sender, kForwardSignal, sizeof(kForwardSignal) - 1, MSG_DONTWAIT | MSG_NOSIGNAL,
                                reinterpret_cast<sockaddr*>(&address), sizeof(address));
    close(sender);
    return sent == static_cast<ssize_t>(sizeof(kForwardSignal) - 1) ? 1 : 0;
}

// Empties the queue and returns how many requests had piled up. It does not block, so it can be
// polled regularly.
int32_t Os_TakeInstanceSignals(OS_INSTANCE_LOCK* lock) {
    if (lock == nullptr || lock->listener < 0) {
        return 0;
    }
    int32_t count = 0;
    char buffer[64];
    // An empty datagram returns 0 and still counts; -1 means the queue is drained.
    while (recv(lock->listener, buffer, sizeof(buffer), MSG_DONTWAIT) >= 0) {
        ++count;
    }
    return count;
}

void Os_ReleaseInstanceLock(OS_INSTANCE_LOCK* lock) {
    if (lock != nullptr) {
        // The socket goes first, while the lock is still held. In the opposite order a new copy
        // could take the lock and bind its socket, only to have it unlinked here.
        if (lock->listener >= 0) {
            close(lock->listener);
            unlink(lock->socketPath.c_str());  // still the holder: no other copy bound it since
        }
        close(lock->descriptor);  // drops the lock; the file stays for the next run
        delete lock;
    }
}

void Os_ExitProcess(int32_t code) {
    // _exit runs no atexit handlers or static destructors and does not flush stdio, so buffered
    // output has to be written out first.
    std::fflush(nullptr);
    _exit(code);
}

// ---------------------------------------------------------------------------------------------
// Aligned memory: a small header before each block keeps its size and the offset back to the
// block the C library gave.

namespace {

// Sits directly before the address the caller gets. size is the size asked for, without padding;
// offset is the distance from the malloc block to the caller's block.
struct ALIGNED_HEADER {
    uint32_t size;
    uint32_t offset;
};
static_assert(sizeof(ALIGNED_HEADER) == 8);

// Valid only for blocks from Os_AllocAligned or Os_ReallocAligned; for other pointers it would
// read unrelated memory.
ALIGNED_HEADER* Aligned_Header(const void* block) {
    return reinterpret_cast<ALIGNED_HEADER*>(const_cast<char*>(static_cast<const char*>(block)) -
                                             sizeof(ALIGNED_HEADER));
}

}  // namespace

void* Os_AllocAligned(uint32_t size, uint32_t alignment) {
    // With at least 8, the 8-byte header in front of the block is aligned too. An alignment of 0
    // is thereby accepted.
    if (alignment < 8) {
        alignment = 8;
    }
    // Rounding with a mask works only for powers of two: 24 & 23 is 16, so 24 is refused.
    if ((alignment & (alignment - 1)) != 0) {
        return nullptr;
    }
    // Summed in 64 bits so that a size near 4 GiB cannot wrap to a small one. The extra alignment
    // bytes leave room for rounding up.
    uint64_t total = static_cast<uint64_t>(size) + alignment + sizeof(ALIGNED_HEADER);
    if (total > 0xFFFFFFFFull) {
        return nullptr;
    }
    char* raw = static_cast<char*>(std::malloc(static_cast<size_t>(total)));
    if (raw == nullptr) {
        return nullptr;
    }
    uintptr_t first = reinterpret_cast<uintptr_t>(raw) + sizeof(ALIGNED_HEADER);
    // Room for the header is skipped first, then the address is rounded up. With raw at 0x1010 and
    // alignment 16, first is 0x1018 and user 0x1020, so the header lies at 0x1018 and offset is
    // 0x10.
    uintptr_t user = (first + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    ALIGNED_HEADER* header = Aligned_Header(reinterpret_cast<void*>(user));
    header->size = size;
    header->offset = static_cast<uint32_t>(user - reinterpret_cast<uintptr_t>(raw));
    return reinterpret_cast<void*>(user);
}

void Os_FreeAligned(void* block) {
    if (block != nullptr) {
        // free needs the address malloc returned, which the stored offset recovers.
        std::free(static_cast<char*>(block) - Aligned_Header(block)->offset);
    }
}

// Follows realloc: a null block allocates and size 0 frees. Otherwise the data always moves to a
// new block, even when shrinking, so old pointers go stale and the alignment may change.
void* Os_ReallocAligned(void* block, uint32_t size, uint32_t alignment) {
    if (block == nullptr) {
        return Os_AllocAligned(size, alignment);
    }
    if (size == 0) {
        Os_FreeAligned(block);
        return nullptr;
    }
    void* moved = Os_AllocAligned(size, alignment);
    // The old block is untouched and still belongs to the caller.
    if (moved == nullptr) {
        return nullptr;
    }
    uint32_t old = Aligned_Header(block)->size;
    // Copies the smaller size: going from 100 to 40 bytes copies 40. When growing, the bytes
    // beyond the old size are uninitialised.
    std::memcpy(moved, block, old < size ? old : size);
    Os_FreeAligned(block);
    return moved;
}

uint32_t Os_AllocSize(const void* block) {
    return block != nullptr ? Aligned_Header(block)->size : 0;
}

// ---------------------------------------------------------------------------------------------
// Debugger

void Os_DebugOutput(const char* text) {
    if (text == nullptr) {
        return;
    }
    DEBUG_OUTPUT& state = DebugOutput();
    // Held across the hook call as well, so messages from several threads do not mix. A hook must
    // not call Os_DebugOutput or Os_SetDebugOutputHook, since the mutex is not recursive.
    std::lock_guard<std::mutex> hold(state.mutex);
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (state.hook != nullptr) {
        state.hook(text, state.context);
    }
}

void Os_DebugOutputWide(const char16_t* text) {
    if (text == nullptr) {
        return;
    }
    // Going through the narrow function means the hook gets wide messages as UTF-8.
    std::string narrow = Text_Utf16ToUtf8(text);
    Os_DebugOutput(narrow.c_str());
}

// Goes to stdout only; the debug hook does not see this text.
void Os_ConsoleOutput(const char* text) {
    if (text != nullptr) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}

void Os_ConsoleOutputWide(const char16_t* text) {
    if (text != nullptr) {
        Os_ConsoleOutput(Text_Utf16ToUtf8(text).c_str());
    }
}

void Os_SetDebugOutputHook(OS_DEBUG_OUTPUT_HOOK hook, void* context) {
    DEBUG_OUTPUT& state = DebugOutput();
    // Waits for a hook call in progress, so once this returns the previous hook is no longer
    // running and its context can be released. A null hook turns forwarding off.
    std::lock_guard<std::mutex> hold(state.mutex);
    state.hook = hook;
    state.context = context;
}

int32_t Os_IsDebuggerPresent() {
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) {
        return 0;
    }
    char line[256];
    int32_t present = 0;
    while (std::fgets(line, sizeof(line), file) != nullptr) {
        // The kernel reports the tracing process here, 0 if there is none. For "TracerPid:"
        // followed by a tab and 4211, atoi skips the tab and the result is 1.
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            present = std::atoi(line + 10) != 0 ? 1 : 0;
            break;
        }
    }
    std::fclose(file);
    return present;
}

void Os_DebugBreak() {
    // Without a debugger to catch it, SIGTRAP would by default end the process.
    if (Os_IsDebuggerPresent()) {
        raise(SIGTRAP);
    }
}
