// Helpers shared by the file module's own sources.
#pragma once

#include <cstdint>

#include "file/filedevice.h"

namespace file_local {

// Size of the temporaries that narrow forms widen into, and of full-path work buffers.
constexpr uint32_t kPathBuffer = 4096;

extern const char kSuccess[];
extern const char kTooLong[];

uint32_t LengthWide(const char16_t* text);
uint32_t LengthNarrow(const char* text);
// At most count - 1 characters, always terminated when count > 0; returns the number copied.
uint32_t CopyWide(char16_t* out, const char16_t* text, uint32_t count);
uint32_t CopyNarrow(char* out, const char* text, uint32_t count);
// Appends at out + length; false (out unchanged past length) when the whole text does not fit.
bool AppendWide(char16_t* out, uint32_t& length, uint32_t count, const char16_t* text);
bool AppendWideChar(char16_t* out, uint32_t& length, uint32_t count, char16_t c);
// Each byte becomes one character; false when the text does not fit.
bool Widen(char16_t* out, uint32_t count, const char* text);
// Characters above 0xFF become '?', so no character turns into another one or a separator.
void Narrow(char* out, uint32_t count, const char16_t* text);
// UTF-16 as UTF-8 bytes appended at out + length ('/' turned into '\\' when asked); false when it
// does not fit in count bytes (terminator included) or holds a broken surrogate pair.
bool EncodeUtf8(char* out, uint32_t& length, uint32_t count, const char16_t* text, bool backslashes);
// UTF-8 bytes into UTF-16, at most count - 1 characters; bytes that are not UTF-8 go as they are.
void DecodeUtf8(char16_t* out, uint32_t count, const char* bytes);
bool EqualWide(const char16_t* a, const char16_t* b);
inline bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// A device going away stops being the file system's default device.
void FileSystem_ForgetDevice(ZQFILEDEVICE* device);

// A narrow text widened for the wide form of an operation; a null text stays null.
struct WIDE_TEMP {
    explicit WIDE_TEMP(const char* text);
    const char16_t* get() const { return m_ok ? (m_null ? nullptr : m_text) : nullptr; }
    bool ok() const { return m_ok; }
    char16_t m_text[kPathBuffer];
    bool m_ok;
    bool m_null;
};

}  // namespace file_local
