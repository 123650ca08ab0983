/*
 * Splits a command line into arguments and looks for a switch among them without changing the
 * line. The search functions first take one argument off, the program path, and then compare whole
 * arguments by length and bytes, so case counts and a prefix does not match. GetCount builds on
 * GetValue and adds the number check.
 */
#include "common/code/shell/commandswitch.h"

#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The argument starting at *at (blanks before it skipped): its text without quotes and its
// length; *at moves past it. False at the end of the line.
bool NextArgument(const char* line, uint32_t* at, const char** text, uint32_t* length) {
    uint32_t i = *at;
    while (line[i] != 0 && IsBlank(line[i])) ++i;
    // The output text and length stay untouched here, so callers use them only after a true
    // result.
    if (line[i] == 0) {
        *at = i;
        return false;
    }
    if (line[i] == '"') {
        const uint32_t start = ++i;
        while (line[i] != 0 && line[i] != '"') ++i;
        *text = line + start;
        *length = i - start;
        // Steps over a closing quote only when there is one; with an unclosed quote the argument
        // runs to the end of the line, and the position must stay on the terminator.
        if (line[i] == '"') ++i;
    } else {
        const uint32_t start = i;
        while (line[i] != 0 && !IsBlank(line[i])) ++i;
        *text = line + start;
        *length = i - start;
    }
    *at = i;
    return true;
}

}  // namespace

int32_t CommandSwitch_GetValue(const char* line, const char* name, char* out, uint32_t size) {
    if (out != nullptr && size > 0) out[0] = 0;
    if (line == nullptr || name == nullptr || out == nullptr || size == 0) return 0;
    const uint32_t nameLength = static_cast<uint32_t>(std::strlen(name));
    uint32_t at = 0;
    const char* text = nullptr;
    uint32_t length = 0;
    if (!NextArgument(line, &at, &text, &length)) return 0;  // the program path
    while (NextArgument(line, &at, &text, &length)) {
        if (length != nameLength || std::memcmp(text, name, length) != 0) continue;
        // The first match decides: a missing, empty or too long value ends the search. The length
        // must stay below size to leave room for the terminator, so 16 bytes hold 15 characters.
        if (!NextArgument(line, &at, &text, &length) || length == 0 || length >= size) return 0;
        std::memcpy(out, text, length);
        out[length] = 0;
        return 1;
    }
    return 0;
}

int32_t CommandSwitch_IsPresent(const char* line, const char* name) {
    if (line == nullptr || name == nullptr) return 0;
    const uint32_t nameLength = static_cast<uint32_t>(std::strlen(name));
    uint32_t at = 0;
    const char* text = nullptr;
    uint32_t length = 0;
    if (!NextArgument(line, &at, &text, &length)) return 0;  // the program path
    while (NextArgument(line, &at, &text, &length)) {
        if (length == nameLength && std::memcmp(text, name, length) == 0) return 1;
    }
    return 0;
}

uint32_t CommandSwitch_GetCount(const char* line, const char* name, uint32_t limit) {
    char value[16];
    if (!CommandSwitch_GetValue(line, name, value, sizeof value)) return 0;
    // The sum is 64 bits wide and checked after each digit, so it cannot wrap before the test.
    // With limit 100, "250" goes 2, 25, 250 and is refused.
    uint64_t n = 0;
    for (const char* p = value; *p != 0; ++p) {
        if (*p < '0' || *p > '9') return 0;
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        if (n > limit) return 0;
    }
    return static_cast<uint32_t>(n);
}
