/*
 * Cuts a wide text into lines of a fixed character width by recording where each line starts.
 * TextWrap_Init allocates the table and tidies the text, TextWrap_Layout fills the table, and the
 * readers take entries n and n + 1 as the start and end of line n. The order is therefore Init,
 * Layout, reads, Release. Only the text's pointer is kept, so the text must stay alive and
 * unchanged between layout and reading.
 */
#include "common/code/menus/textwrap.h"
#include "common/code/menus/gui.h"

#include <cstring>

#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"

namespace {

bool Break(char16_t c) { return c == u'\n' || c == u'\r'; }
bool Blank(char16_t c) { return c == u' ' || c == u'\t' || Break(c); }

// Tests the wrapper as well as the text, so callers may use it ahead of their own null check. A
// buffer that is not wide counts as no text.
const char16_t* Chars(const TEXT_WRAP* w)
{
    return w != nullptr && w->text != nullptr && w->text->wide ? static_cast<const char16_t*>(w->text->buffer) : nullptr;
}

int32_t Length(const TEXT_WRAP* w)
{
    const char16_t* s = Chars(w);
    return s != nullptr ? w->text->length : 0;
}

}  // namespace

void TextWrap_Init(TEXT_WRAP* w, ZQSTRINGBUFFER* text, uint32_t font, int32_t maxWidth)
{
    if (w == nullptr) return;
    std::memset(w, 0, sizeof(*w));
    w->lineStarts = static_cast<uint32_t*>(
        Main_GetGameHeap()->Alloc(sizeof(uint32_t) * TEXT_WRAP_LINES, 4, HEAP_MODE_DEFAULT, u"textwrap", __LINE__));
    if (w->lineStarts == nullptr) return;
    std::memset(w->lineStarts, 0, sizeof(uint32_t) * TEXT_WRAP_LINES);
    w->text = text;
    w->font = font;
    w->maxWidth = maxWidth;
    w->ready = 1;
    // The caller's own buffer is edited in place, and before any layout, so the recorded offsets
    // match the characters read later.
    if (char16_t* s = text != nullptr && text->wide ? static_cast<char16_t*>(text->buffer) : nullptr) {
        for (int32_t i = 0; i < text->length; ++i)
            if (s[i] == u'\u2019') s[i] = u'\'';
        Text_FilterUserString(s);
    }
}

int32_t TextWrap_Layout(TEXT_WRAP* w)
{
    if (w == nullptr || !w->ready || w->lineStarts == nullptr) return 0;
    const char16_t* s = Chars(w);
    const int32_t length = Length(w);
    w->lineStarts[0] = 0;
    int32_t n = 1;
    int32_t width = 0;
    int32_t lineStart = 0;
    // Ends the line after character `at`; the table's last entry is kept for the text's end.
    auto endLine = [&](int32_t at) {
        if (n >= TEXT_WRAP_LINES - 1) return;
        w->lineStarts[n++] = static_cast<uint32_t>(at + 1);
        lineStart = at + 1;
        width = 0;
    };
    int32_t i = 0;
    for (; i < length && s[i] != 0; ++i) {
        const char16_t c = s[i];
        if (Break(c)) {
            const char16_t next = i + 1 < length ? s[i + 1] : 0;
            if (Break(next) && next != c) ++i;  // a CR LF or LF CR pair is one break
            endLine(i);
            continue;
        }
        width += TEXT_WRAP_ADVANCE;
        // With maxWidth 50, "ab cdef" reaches the limit at d. The walk back stops at the space,
        // the next line starts at offset 3, and c and d already give it a width of 20. A word with
        // no blank before it on the line is cut after the current character.
        if (width < w->maxWidth) continue;
        int32_t back = 0;
        int32_t at = i;
        while (at >= lineStart && !Blank(s[at])) {
            --at;
            back += TEXT_WRAP_ADVANCE;
        }
        endLine(at >= lineStart && back < w->maxWidth ? at : i);
        // The characters after a break found behind the current one start the new line's width.
        width = (i - lineStart + 1) * TEXT_WRAP_ADVANCE;
    }
    // The closing entry lies one past the text's end, so even an empty last line has an end above
    // its start; TextWrap_GetLine cuts it back to the length.
    w->lineStarts[n] = static_cast<uint32_t>(i + 1);
    return n;
}

void TextWrap_GetLine(TEXT_HANDLE* out, const TEXT_WRAP* w, int32_t line)
{
    TextHandle_Release(out);
    const char16_t* s = Chars(w);
    const int32_t length = Length(w);
    if (w == nullptr || !w->ready || w->lineStarts == nullptr || s == nullptr || line < 0 || line >= TEXT_WRAP_LINES - 1) {
        *out = TEXT_HANDLE(TEXT_WRAP_EMPTY_LINE);
        return;
    }
    const int32_t start = static_cast<int32_t>(w->lineStarts[line]);
    int32_t end = static_cast<int32_t>(w->lineStarts[line + 1]);
    if (start >= length || end <= start) {
        *out = TEXT_HANDLE(TEXT_WRAP_EMPTY_LINE);
        return;
    }
    if (end > length) end = length;
    TextHandle_MakeFromString(out, s + start, end - start);
}

int32_t TextWrap_EndsWithBreak(const TEXT_WRAP* w, int32_t line)
{
    const char16_t* s = Chars(w);
    if (s == nullptr || w->lineStarts == nullptr || line < 0 || line >= TEXT_WRAP_LINES - 1) return 0;
    const int32_t end = static_cast<int32_t>(w->lineStarts[line + 1]);
    // For the last line this gives an index outside the text, so the answer there is 0.
    const int32_t last = end - 1 > Length(w) ? Length(w) - 1 : end - 1;
    return last >= 0 && last < Length(w) && Break(s[last]) ? 1 : 0;
}

void TextWrap_Release(TEXT_WRAP* w)
{
    if (w == nullptr) return;
    if (w->lineStarts != nullptr) Main_GetGameHeap()->Free(w->lineStarts, u"textwrap", __LINE__);
    std::memset(w, 0, sizeof(*w));
}
