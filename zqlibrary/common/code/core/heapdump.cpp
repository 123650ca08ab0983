// The heap dump as comma-separated text.
#include "core/heap.h"
#include "core/strbuf.h"

namespace {

struct HEAP_DUMP_STATE {
    HEAP_DUMP_ROW_HOOK hook;
    void* user;
};

// The state is built on the first call and starts zeroed, so a dump made before a hook is set
// simply skips the call.
HEAP_DUMP_STATE& DumpState() {
    static HEAP_DUMP_STATE state{};
    return state;
}

// "%p": 0x and eight hexadecimal digits.
void AppendPointer(ZQSTRINGBUFFER* out, const void* p) {
    static const char digits[] = "0123456789abcdef";
    char text[10] = {'0', 'x'};
    uint32_t v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
    // Digits go in from the right, low four bits first, so unused places hold zeros: 0x1a2b gives
    // 0x00001a2b. No terminator is written, which is why the length is passed on.
    for (int32_t i = 9; i >= 2; i--, v >>= 4) text[i] = digits[v & 15];
    out->AppendNarrow(text, 10);
}

void AppendDecimal(ZQSTRINGBUFFER* out, int64_t value) {
    char text[24];
    int32_t n = 0;
    uint64_t v = value < 0 ? uint64_t(-value) : uint64_t(value);
    // Digits are built backwards from the end of the buffer, and the test comes last so that 0
    // still yields one digit. For -42 the tail grows as 2, 42, -42.
    do {
        text[sizeof(text) - 1 - n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0) text[sizeof(text) - 1 - n++] = '-';
    out->AppendNarrow(text + sizeof(text) - n, n);
}

}  // namespace

const char* Heap_GetModeName(uint32_t mode) {
    static const char* const names[] = {"FAST", "FIRST_FIT", "BEST_FIT", "HIGH"};
    return mode < 4 ? names[mode] : "";
}

void Heap_SetDumpRowHook(HEAP_DUMP_ROW_HOOK hook, void* user) {
    DumpState().hook = hook;
    DumpState().user = user;
}

HEAP_DUMP_ROW_HOOK Heap_GetDumpRowHook(void** outUser) {
    if (outUser) *outUser = DumpState().user;
    return DumpState().hook;
}

void Heap_DumpCsv(ZQHEAPINTERFACE* heap, ZQSTRINGBUFFER* output, uint32_t argument) {
    HEAP_ITERATOR it{};
    heap->BeginIteration(&it);
    output->AppendNarrowString("Heap,Block,IsFree,Size,AllocateMode,File,Line\n");
    for (void* block = heap->FirstBlock(&it); block; block = heap->NextBlock(&it)) {
        const bool isFree = heap->IsFree(&it) != 0;
        AppendPointer(output, heap);
        output->AppendNarrowChar(',');
        AppendPointer(output, block);
        output->AppendNarrowChar(',');
        output->AppendNarrowString(isFree ? "FREE" : "ALLOCATED");
        output->AppendNarrowChar(',');
        AppendDecimal(output, heap->GetSize(&it));
        output->AppendNarrowChar(',');
        // A free block leaves this field blank but keeps its comma, so the columns still match the
        // header.
        output->AppendNarrowString(isFree ? "" : Heap_GetModeName(heap->GetMode(&it)));
        output->AppendNarrowChar(',');
        const char16_t* file = heap->GetFile(&it);
        if (file)
            output->AppendWideString(file);
        else
            output->AppendNarrowString("(null)");
        output->AppendNarrowChar(',');
        AppendDecimal(output, heap->GetLine(&it));
        HEAP_DUMP_STATE& s = DumpState();
        // The hook runs before the newline, so text it appends extends this block's row. It also
        // runs inside the iteration, which for a ZQMUTEXHEAP means with the lock held.
        if (s.hook) s.hook(heap, output, block, argument, s.user);
        output->AppendNarrowChar('\n');
    }
    heap->EndIteration(&it);
}
