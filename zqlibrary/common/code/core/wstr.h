// Zero-terminated string functions, wide (UTF-16) and narrow (suffix Narrow). Case folding
// touches only the 26 ASCII letters.
#pragma once

#include <cstdint>

int32_t Str_Length(const char16_t* s);
int32_t Str_LengthNarrow(const char* s);
int32_t Str_ByteSize(const char16_t* s);       // 2 * length + 2
int32_t Str_ByteSizeNarrow(const char* s);     // length + 1

int32_t Str_Copy(char16_t* dst, const char16_t* src);
int32_t Str_CopyNarrow(char* dst, const char* src);
// At most n - 1 characters, always terminated (n <= 1: only the terminator; n <= 0: nothing).
int32_t Str_CopyBounded(char16_t* dst, const char16_t* src, int32_t n);
int32_t Str_CopyBoundedNarrow(char* dst, const char* src, int32_t n);
int32_t Str_Append(char16_t* dst, const char16_t* src);
int32_t Str_AppendNarrow(char* dst, const char* src);
// dst is a buffer of n characters; returns the new length.
int32_t Str_AppendBounded(char16_t* dst, const char16_t* src, int32_t n);
int32_t Str_AppendBoundedNarrow(char* dst, const char* src, int32_t n);
// a followed by b in a buffer of n characters; returns the length.
int32_t Str_ConcatBounded(char16_t* dst, const char16_t* a, const char16_t* b, int32_t n);

int32_t Str_Equal(const char16_t* a, const char16_t* b);
int32_t Str_EqualNarrow(const char* a, const char* b);
int32_t Str_EqualBounded(const char16_t* a, const char16_t* b, int32_t n);
int32_t Str_EqualBoundedNarrow(const char* a, const char* b, int32_t n);
int32_t Str_EqualNoCase(const char16_t* a, const char16_t* b);
int32_t Str_EqualNoCaseNarrow(const char* a, const char* b);
int32_t Str_EqualNoCaseBounded(const char16_t* a, const char16_t* b, int32_t n);
int32_t Str_EqualNoCaseBoundedNarrow(const char* a, const char* b, int32_t n);
// 1 when either string is a prefix of the other.
int32_t Str_PrefixEqual(const char16_t* a, const char16_t* b);
int32_t Str_PrefixEqualNarrow(const char* a, const char* b);

// Natural order ("file2" < "file10"): < 0, 0 or > 0. The plain forms ignore ASCII case.
int32_t Str_CompareNatural(const char16_t* a, const char16_t* b);
int32_t Str_CompareNaturalNarrow(const char* a, const char* b);
int32_t Str_CompareNaturalCase(const char16_t* a, const char16_t* b);
int32_t Str_CompareNaturalCaseNarrow(const char* a, const char* b);
int32_t Str_CompareNaturalBounded(const char16_t* a, const char16_t* b, int32_t n);
int32_t Str_CompareNaturalBoundedNarrow(const char* a, const char* b, int32_t n);
int32_t Str_CompareNaturalCaseBounded(const char16_t* a, const char16_t* b, int32_t n);
int32_t Str_CompareNaturalCaseBoundedNarrow(const char* a, const char* b, int32_t n);

// Searches; null when not found. Seeking character 0 finds the terminator.
const char16_t* Str_FindChar(const char16_t* s, char16_t c);
const char* Str_FindCharNarrow(const char* s, char c);
const char16_t* Str_FindLastChar(const char16_t* s, char16_t c);
const char* Str_FindLastCharNarrow(const char* s, char c);
// An empty `sub` matches at the start of a non-empty s (the last forms: at its terminator); an
// empty s gives null.
const char16_t* Str_Find(const char16_t* s, const char16_t* sub);
const char* Str_FindNarrow(const char* s, const char* sub);
const char16_t* Str_FindNoCase(const char16_t* s, const char16_t* sub);
const char* Str_FindNoCaseNarrow(const char* s, const char* sub);
const char16_t* Str_FindLast(const char16_t* s, const char16_t* sub);
const char* Str_FindLastNarrow(const char* s, const char* sub);
const char16_t* Str_FindLastNoCase(const char16_t* s, const char16_t* sub);
const char* Str_FindLastNoCaseNarrow(const char* s, const char* sub);

void Str_ToUpper(char16_t* s);
void Str_ToUpperNarrow(char* s);
void Str_ToLower(char16_t* s);
void Str_ToLowerNarrow(char* s);
