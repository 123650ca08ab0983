/*
 * Each operation is written once as a template over the character type, and the Str_ functions at
 * the end bind it to UTF-16 or narrow text with fixed flags for case and direction. Ordering,
 * folding and case changes work on the unsigned values from Code, so both widths agree on ASCII
 * text. Substring searches are built from Length and EqualBounded. Nothing here allocates or keeps
 * state, and bounds count characters, not bytes.
 */
#include "core/wstr.h"

namespace {

// Plain char may be signed, so a byte such as 0xE9 would widen to 0xFFFFFFE9 without the cast;
// through uint8_t it becomes 233.
template <typename C>
inline uint32_t Code(C c)
{
    return sizeof(C) == 1 ? static_cast<uint8_t>(c) : static_cast<uint16_t>(c);
}

template <typename C>
inline uint32_t Fold(C c)
{
    uint32_t v = Code(c);
    return (v >= 'a' && v <= 'z') ? v - 32 : v;
}

inline bool IsDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// A null string counts as empty here, and so also in Find and the size functions, which take their
// lengths from this.
template <typename C>
int32_t Length(const C* s)
{
    int32_t n = 0;
    if (s) {
        while (s[n]) {
            ++n;
        }
    }
    return n;
}

// The terminator is copied by the loop test itself but not counted in the result. There is no
// bound: dst needs room for all of src plus one character.
template <typename C>
int32_t Copy(C* dst, const C* src)
{
    int32_t n = 0;
    while ((dst[n] = src[n]) != 0) {
        ++n;
    }
    return n;
}

// n is the size of dst with the terminator included: "hello" with n = 4 stores "hel" and returns
// 3.
template <typename C>
int32_t CopyBounded(C* dst, const C* src, int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    int32_t i = 0;
    while (i < n - 1 && src[i]) {
        dst[i] = src[i];
        ++i;
    }
    dst[i] = 0;
    return i;
}

template <typename C>
int32_t AppendBounded(C* dst, const C* src, int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    int32_t len = 0;
    // The scan for the end stops at n - 1, so a dst with no terminator in that range is not read
    // further; it is cut at n - 1 and nothing is appended.
    while (len < n - 1 && dst[len]) {
        ++len;
    }
    // With n = 8, "abcd" and "efgh" give "abcdefg" and a result of 7.
    for (int32_t i = 0; len < n - 1 && src[i]; ++i) {
        dst[len++] = src[i];
    }
    dst[len] = 0;
    return len;
}

// Compares up to n characters (n < 0: unbounded); folded when noCase.
template <typename C>
int32_t EqualBounded(const C* a, const C* b, int32_t n, bool noCase)
{
    // A bound of 0 reads nothing and gives 1, which is how Find matches an empty sub.
    for (int32_t i = 0; n < 0 || i < n; ++i) {
        uint32_t x = noCase ? Fold(a[i]) : Code(a[i]);
        uint32_t y = noCase ? Fold(b[i]) : Code(b[i]);
        if (x != y) {
            return 0;
        }
        // x equals y at this point, so both strings end here; going on would read past their
        // terminators.
        if (x == 0) {
            return 1;
        }
    }
    return 1;
}

// The loop ends at the terminator of the shorter string, so an empty string matches anything.
template <typename C>
int32_t PrefixEqual(const C* a, const C* b)
{
    for (int32_t i = 0; a[i] && b[i]; ++i) {
        if (a[i] != b[i]) {
            return 0;
        }
    }
    return 1;
}

// Natural order; characters at or beyond `n` (when n >= 0) count as the end of the string.
template <typename C>
int32_t CompareNatural(const C* a, const C* b, int32_t n, bool noCase)
{
    auto at = [n](const C* s, int32_t i) -> uint32_t { return (n >= 0 && i >= n) ? 0 : Code(s[i]); };
    // Folds upward, so '_' (95) sorts after the ASCII letters when case is ignored; folding down
    // would put it before them.
    auto fold = [noCase](uint32_t c) -> uint32_t { return (noCase && c >= 'a' && c <= 'z') ? c - 32 : c; };
    int32_t i = 0;
    for (;;) {
        if (n >= 0 && i >= n) {
            return 0;
        }
        uint32_t x = fold(at(a, i));
        uint32_t y = fold(at(b, i));
        if (x != y) {
            break;
        }
        if (x == 0) {
            return 0;
        }
        ++i;
    }
    // At the first difference the characters decide unless both are digits: "a1" against "a12"
    // compares the end (0) with '2' (50) and gives -50.
    int32_t x = static_cast<int32_t>(fold(at(a, i)));
    int32_t y = static_cast<int32_t>(fold(at(b, i)));
    if (!IsDigit(static_cast<uint32_t>(x)) || !IsDigit(static_cast<uint32_t>(y))) {
        return x - y;
    }
    // Both numbers start at the beginning of the shared digit run.
    int32_t start = i;
    // The text before i is shared, so looking back in a alone finds the start for both. Counting
    // from i instead would misjudge "a100" against "a12": they differ at the second digit, and the
    // digits left there would be skipped as leading zeros.
    while (start > 0 && IsDigit(at(a, start - 1))) {
        --start;
    }
    int32_t pa = start;
    int32_t pb = start;
    // Leading zeros add no value; left in, they would make "007" count as longer than "10".
    while (at(a, pa) == '0') {
        ++pa;
    }
    while (at(b, pb) == '0') {
        ++pb;
    }
    int32_t la = 0;
    while (IsDigit(at(a, pa + la))) {
        ++la;
    }
    int32_t lb = 0;
    while (IsDigit(at(b, pb + lb))) {
        ++lb;
    }
    // Without leading zeros, more digits means a larger number: "file2" against "file10" gives 1 -
    // 2 = -1. No number is ever converted, so a long run of digits cannot overflow.
    if (la != lb) {
        return la - lb;
    }
    for (int32_t k = 0; k < la; ++k) {
        int32_t d = static_cast<int32_t>(at(a, pa + k)) - static_cast<int32_t>(at(b, pb + k));
        if (d != 0) {
            return d;
        }
    }
    // The values are equal here, so the numbers differ only in leading zeros, and the character
    // after them is tried first: "01x" against "1a" gives 'x' - 'a' = 23.
    int32_t after = static_cast<int32_t>(at(a, pa + la)) - static_cast<int32_t>(at(b, pb + lb));
    if (after != 0) {
        return after;
    }
    // Last resort, the first differing digit: "a007" against "a07" gives '0' - '7' = -7, so two
    // spellings of one number do not compare as equal.
    return x - y;
}

template <typename C>
const C* FindChar(const C* s, C c)
{
    for (;; ++s) {
        // The match is tested before the end; the other order would return null when c is 0.
        if (*s == c) {
            return s;
        }
        if (*s == 0) {
            return nullptr;
        }
    }
}

template <typename C>
const C* FindLastChar(const C* s, C c)
{
    const C* found = nullptr;
    for (;; ++s) {
        if (*s == c) {
            found = s;
        }
        if (*s == 0) {
            return found;
        }
    }
}

template <typename C>
const C* Find(const C* s, const C* sub, bool noCase, bool last)
{
    int32_t ls = Length(s);
    if (ls == 0) {
        return nullptr;
    }
    int32_t lsub = Length(sub);
    if (last) {
        // Starts at the last place where sub still fits: 6 - 2 = 4 for "bc" in "abcabc", a hit at
        // once. A sub longer than s makes i negative and the loop is skipped.
        for (int32_t i = ls - lsub; i >= 0; --i) {
            if (EqualBounded(s + i, sub, lsub, noCase)) {
                return s + i;
            }
        }
        return nullptr;
    }
    for (int32_t i = 0; i + lsub <= ls; ++i) {
        if (EqualBounded(s + i, sub, lsub, noCase)) {
            return s + i;
        }
    }
    return nullptr;
}

// Changes s in place, one character for one, so the length stays the same.
template <typename C>
void ChangeCase(C* s, bool upper)
{
    for (; *s; ++s) {
        uint32_t v = Code(*s);
        if (upper && v >= 'a' && v <= 'z') {
            *s = static_cast<C>(v - 32);
        } else if (!upper && v >= 'A' && v <= 'Z') {
            *s = static_cast<C>(v + 32);
        }
    }
}

}  // namespace

int32_t Str_Length(const char16_t* s) { return Length(s); }
int32_t Str_LengthNarrow(const char* s) { return Length(s); }
// The terminator is included, so a null or empty string takes 2 bytes.
int32_t Str_ByteSize(const char16_t* s) { return 2 * Length(s) + 2; }
int32_t Str_ByteSizeNarrow(const char* s) { return Length(s) + 1; }

int32_t Str_Copy(char16_t* dst, const char16_t* src) { return Copy(dst, src); }
int32_t Str_CopyNarrow(char* dst, const char* src) { return Copy(dst, src); }
int32_t Str_CopyBounded(char16_t* dst, const char16_t* src, int32_t n) { return CopyBounded(dst, src, n); }
int32_t Str_CopyBoundedNarrow(char* dst, const char* src, int32_t n) { return CopyBounded(dst, src, n); }
int32_t Str_Append(char16_t* dst, const char16_t* src) { return Length(dst) + Copy(dst + Length(dst), src); }
int32_t Str_AppendNarrow(char* dst, const char* src) { return Length(dst) + Copy(dst + Length(dst), src); }
int32_t Str_AppendBounded(char16_t* dst, const char16_t* src, int32_t n) { return AppendBounded(dst, src, n); }
int32_t Str_AppendBoundedNarrow(char* dst, const char* src, int32_t n) { return AppendBounded(dst, src, n); }

int32_t Str_ConcatBounded(char16_t* dst, const char16_t* a, const char16_t* b, int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    // This copy terminates dst, which gives the append its starting point. b is read only after a
    // has been written, so b must not lie inside dst. With n = 6, "abc" and "defg" give "abcde"
    // and 5.
    CopyBounded(dst, a, n);
    return AppendBounded(dst, b, n);
}

int32_t Str_Equal(const char16_t* a, const char16_t* b) { return EqualBounded(a, b, -1, false); }
int32_t Str_EqualNarrow(const char* a, const char* b) { return EqualBounded(a, b, -1, false); }
// A negative n means unbounded to the template, so n <= 0 is answered here rather than passed on.
int32_t Str_EqualBounded(const char16_t* a, const char16_t* b, int32_t n) { return n <= 0 ? 1 : EqualBounded(a, b, n, false); }
int32_t Str_EqualBoundedNarrow(const char* a, const char* b, int32_t n) { return n <= 0 ? 1 : EqualBounded(a, b, n, false); }
int32_t Str_EqualNoCase(const char16_t* a, const char16_t* b) { return EqualBounded(a, b, -1, true); }
int32_t Str_EqualNoCaseNarrow(const char* a, const char* b) { return EqualBounded(a, b, -1, true); }
int32_t Str_EqualNoCaseBounded(const char16_t* a, const char16_t* b, int32_t n) { return n <= 0 ? 1 : EqualBounded(a, b, n, true); }
int32_t Str_EqualNoCaseBoundedNarrow(const char* a, const char* b, int32_t n) { return n <= 0 ? 1 : EqualBounded(a, b, n, true); }
int32_t Str_PrefixEqual(const char16_t* a, const char16_t* b) { return PrefixEqual(a, b); }
int32_t Str_PrefixEqualNarrow(const char* a, const char* b) { return PrefixEqual(a, b); }

int32_t Str_CompareNatural(const char16_t* a, const char16_t* b) { return CompareNatural(a, b, -1, true); }
int32_t Str_CompareNaturalNarrow(const char* a, const char* b) { return CompareNatural(a, b, -1, true); }
int32_t Str_CompareNaturalCase(const char16_t* a, const char16_t* b) { return CompareNatural(a, b, -1, false); }
int32_t Str_CompareNaturalCaseNarrow(const char* a, const char* b) { return CompareNatural(a, b, -1, false); }
// Guarded like the bounded equality forms, but the answer for "equal" is 0 here.
int32_t Str_CompareNaturalBounded(const char16_t* a, const char16_t* b, int32_t n) { return n <= 0 ? 0 : CompareNatural(a, b, n, true); }
int32_t Str_CompareNaturalBoundedNarrow(const char* a, const char* b, int32_t n) { return n <= 0 ? 0 : CompareNatural(a, b, n, true); }
int32_t Str_CompareNaturalCaseBounded(const char16_t* a, const char16_t* b, int32_t n) { return n <= 0 ? 0 : CompareNatural(a, b, n, false); }
int32_t Str_CompareNaturalCaseBoundedNarrow(const char* a, const char* b, int32_t n) { return n <= 0 ? 0 : CompareNatural(a, b, n, false); }

const char16_t* Str_FindChar(const char16_t* s, char16_t c) { return FindChar(s, c); }
const char* Str_FindCharNarrow(const char* s, char c) { return FindChar(s, c); }
const char16_t* Str_FindLastChar(const char16_t* s, char16_t c) { return FindLastChar(s, c); }
const char* Str_FindLastCharNarrow(const char* s, char c) { return FindLastChar(s, c); }
// The two flags are noCase, then last.
const char16_t* Str_Find(const char16_t* s, const char16_t* sub) { return Find(s, sub, false, false); }
const char* Str_FindNarrow(const char* s, const char* sub) { return Find(s, sub, false, false); }
const char16_t* Str_FindNoCase(const char16_t* s, const char16_t* sub) { return Find(s, sub, true, false); }
const char* Str_FindNoCaseNarrow(const char* s, const char* sub) { return Find(s, sub, true, false); }
const char16_t* Str_FindLast(const char16_t* s, const char16_t* sub) { return Find(s, sub, false, true); }
const char* Str_FindLastNarrow(const char* s, const char* sub) { return Find(s, sub, false, true); }
const char16_t* Str_FindLastNoCase(const char16_t* s, const char16_t* sub) { return Find(s, sub, true, true); }
const char* Str_FindLastNoCaseNarrow(const char* s, const char* sub) { return Find(s, sub, true, true); }

void Str_ToUpper(char16_t* s) { ChangeCase(s, true); }
void Str_ToUpperNarrow(char* s) { ChangeCase(s, true); }
void Str_ToLower(char16_t* s) { ChangeCase(s, false); }
void Str_ToLowerNarrow(char* s) { ChangeCase(s, false); }
