// Flash movie definitions: the check, then bind, link, the scripts of every frame run on their
// own, the movie initialised, advanced with the pointer moving and pressed, and drawn, then
// released and unbound, which must give the input's bytes back and the heap its blocks.
#include <cstring>
#include <memory>
#include <vector>

#include "flash/ascontext.h"
#include "flash/flash.h"
#include "flash/flashdef.h"
#include "flash/flashrender.h"
#include "tools/flash/flashheap.h"
#include "tools/flash/flashwriter.h"
#include "tools/fuzz/fuzz.h"

namespace {

// Copies the input to aligned storage, has it checked and bound in place, and uses that one bound
// definition twice. The first pass runs the timelines' scripts in a bare context; the second plays
// the definition as a whole movie on a fresh heap. Both passes share the instruction budget, and
// both must be finished before the unbind, after which the storage is compared with the input.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    FLASH_POOL_WRITER pool;
    out->push_back(FlashDef_Write(FlashWriter_SampleMovie(pool), pool));
    FLASH_POOL_WRITER small;
    FLASH_DEFINITION_DESC d;
    d.main.frames.resize(1);
    AS_ASSEMBLER body;
    body.PushString(small.Id("a")).Op(AS_OP_GET_VARIABLE).PushInt(3).Op(AS_OP_ADD).Op(AS_OP_RETURN);
    AS_ASSEMBLER a;
    a.DefineFunction(small.Id("f"), {small.Id("a")}, body).PushInt(4).PushInt(1).PushString(small.Id("f"))
        .Op(AS_OP_CALL_FUNCTION).PushString(small.Id("hello")).Op(AS_OP_ADD).Label(1).PushInt(0).BranchIfTrue(1);
    d.main.frames[0].actions.push_back(a.Bytes());
    out->push_back(FlashDef_Write(d, small));
}

// Runs a timeline's scripts frame by frame, the once action before the ordinary ones. Values a
// frame leaves on the stack are popped and freed, so the next frame starts with an empty stack.
void RunTimeline(ACTIONSCRIPT_CONTEXT* c, const FLASH_TIMELINE* t)
{
    for (uint32_t i = 0; t->frames && i < t->frameCount; ++i) {
        const FLASH_FRAME* f = &t->frames[i];
        if (f->onceAction) AsContext_Run(c, f->onceAction);
        for (uint32_t a = 0; f->actions && a < f->actionCount; ++a) AsContext_Run(c, &f->actions[a]);
        while (c->stackCount) FlashMem_FreeValue(ActionScript_PopValue(c));
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> storage(size + 16);
    // The 16 spare bytes make room for this shift to a 16-byte boundary: an address ending in 8
    // moves by 8, and an aligned one by (16 - 0) % 16 = 0.
    uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
    std::memcpy(at, data, size);
    char why[160];
    uint32_t used = 0;
    if (!FlashDef_Check(at, size, &used, why, sizeof why)) {
        FUZZ_CHECK(std::memcmp(at, data, size) == 0, "a refused definition was changed");
        return;
    }
    FUZZ_CHECK(used <= size, "the used extent %u passes the block of %u", used, size);
    FLASH_DEFINITION* d = reinterpret_cast<FLASH_DEFINITION*>(at);
    FUZZ_CHECK(FlashDef_Bind(d) == 1, "a checked definition did not bind");
    FUZZ_CHECK(FlashDef_Bind(d) == 0, "a second bind was taken");
    FlashDef_Link(nullptr, d);
    // The budget is set without a context, so it holds for both passes until it is put back to 0
    // below. It keeps a script that branches backwards from running for ever.
    AsContext_SetInstructionBudget(20000);
    {
        FLASH_TEST_HEAP heap{1u << 20, u"fuzz flash"};
        auto memory = std::make_unique<FLASH_PLAYER_MEMORY>();
        FlashMem_Init(memory.get(), &heap.heap);
        const uint32_t counts[FLASH_POOL_COUNT] = {4, 4, 4, 4, 4, 256, 256, 256, 512};
        if (FlashMem_SetUp(memory.get(), counts, 16384)) {
            auto context = std::make_unique<ACTIONSCRIPT_CONTEXT>();
            if (AsContext_SetUp(context.get(), memory.get())) {
                ACTIONSCRIPT_VARIABLES scope;
                AsVariables_Init(&scope);
                AsContext_PushScope(context.get(), &scope);
                // Scripts name their strings by offset into this pool, so it has to be set before
                // any of them runs.
                context->stringPool = d->stringPool;
                RunTimeline(context.get(), &d->main);
                for (uint32_t i = 0; i < d->characterCount; ++i)
                    if (d->characters[i].kind == FLASH_CHAR_SPRITE) RunTimeline(context.get(), &d->characters[i].sprite);
                // The scope's values live in the player memory, so they are freed before the
                // context and then the memory are torn down.
                AsContext_FreeVariables(&scope);
                AsContext_TearDown(context.get());
            }
            FlashMem_TearDown(memory.get());
        }
    }
    {
        FLASH_TEST_HEAP heap{1u << 20, u"fuzz flash"};
        const uint32_t before = heap.heap.GetAllocatedCount();
        std::vector<uint8_t> record(5776 + 16);
        uint8_t* r = record.data() + (16 - reinterpret_cast<uintptr_t>(record.data()) % 16) % 16;
        // Stores the pointer, not the definition itself, so the movie works on the same bound
        // bytes and must be gone before the unbind.
        std::memcpy(r + FLASH_MOVIE_DEFINITION_OFFSET, &d, sizeof d);
        ZQFLASH* movie = Flash_Construct(r);
        if (Flash_Init(movie, &heap.heap, 16384)) {
            // Each step is x, y and pressed: the pointer presses at 1000, is dragged out to 5000
            // and back, lets go, then moves to a negative x.
            const float path[][3] = {{0, 0, 0}, {1000, 1000, 0}, {1000, 1000, 1}, {5000, 5000, 1}, {1000, 1000, 1},
                                     {1000, 1000, 0}, {-200, 300, 0}};
            for (const auto& p : path) {
                Flash_SetMouse(movie, p[0], p[1], p[2] != 0);
                if (!Flash_Advance(movie, 1.0f / 20.0f)) break;
            }
            ZQFLASHRENDERER renderer;
            Flash_Draw(movie, nullptr, &renderer);
            FLASH_INSTANCE_HANDLE h;
            if (FlashHandle_Open(&h, movie, 0x9E8D8ADDu)) FlashHandle_SetPosition(&h, 1, 2);
            FlashHandle_Close(&h);
        }
        // Also reached when the initialisation failed, so blocks taken by a half-built movie count
        // in the check below.
        Flash_Release(movie);
        Flash_Destroy(movie);
        FUZZ_CHECK(heap.heap.GetAllocatedCount() == before, "a released movie kept heap blocks");
    }
    AsContext_SetInstructionBudget(0);
    FlashDef_Unbind(d);
    FUZZ_CHECK(std::memcmp(at, data, size) == 0, "unbinding did not give the stored bytes back");
}

const FUZZ_TARGET kTarget = {"flashdef", Seeds, Run, 1u << 15};

}  // namespace

FUZZ_REGISTER(kTarget)
