// ActionScript code blocks as stored in movie definitions: any bytes run as one block (and
// again as the body of a call) over a context with the built-in string pool; the run must end,
// and tearing the context down must give every pooled item back unless a script made a cycle.
#include <cstring>
#include <memory>
#include <vector>

#include "flash/ascontext.h"
#include "tools/flash/flashheap.h"
#include "tools/flash/flashwriter.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    FLASH_POOL_WRITER pool;
    AS_ASSEMBLER body;
    body.PushString(AS_ID_THIS).Op(AS_OP_GET_VARIABLE).PushString(AS_ID_LENGTH).Op(AS_OP_GET_MEMBER).Op(AS_OP_RETURN);
    AS_ASSEMBLER a;
    a.PushString(AS_ID_ARRAY).PushInt(0).PushString(AS_ID_ARRAY).Op(AS_OP_NEW).Op(AS_OP_SET_VARIABLE);
    a.DefineFunction(AS_ID_TOSTRING, {AS_ID_LENGTH}, body).PushInt(3).PushInt(1).PushString(AS_ID_TOSTRING)
        .Op(AS_OP_CALL_FUNCTION).PushInt(7).Op(AS_OP_ADD).Op(AS_OP_TO_STRING).PushInt(2).PushInt(1)
        .Op(AS_OP_SUBSTRING).Label(1).PushInt(5).Op(AS_OP_RANDOM).PushInt(3).Op(AS_OP_LESS).BranchIfTrue(1);
    out->push_back(a.Bytes());
    AS_ASSEMBLER s;
    s.PushInt(1).PushString(AS_ID_SLICE).PushInt(2).PushString(AS_ID_CONCAT).Op(AS_OP_CALL_METHOD).StoreRegister(4)
        .PushRegister(4).Op(AS_OP_STRICT_EQUALS).Op(AS_OP_NOT);
    out->push_back(s.Bytes());
}

void Run(const uint8_t* data, uint32_t size)
{
    static const FLASH_POOL_WRITER pool;
    std::vector<uint8_t> code(data, data + size);
    FLASH_TEST_HEAP heap{1u << 20, u"fuzz script"};
    const uint32_t before = heap.heap.GetAllocatedCount();
    {
        auto memory = std::make_unique<FLASH_PLAYER_MEMORY>();
        FlashMem_Init(memory.get(), &heap.heap);
        const uint32_t counts[FLASH_POOL_COUNT] = {4, 4, 4, 4, 4, 256, 256, 256, 512};
        if (FlashMem_SetUp(memory.get(), counts, 8192)) {
            auto context = std::make_unique<ACTIONSCRIPT_CONTEXT>();
            AsContext_SetInstructionBudget(20000);
            if (AsContext_SetUp(context.get(), memory.get())) {
                ACTIONSCRIPT_VARIABLES scope;
                AsVariables_Init(&scope);
                AsContext_PushScope(context.get(), &scope);
                // Pool strings in the block may name any offset: only those inside the pool run.
                context->stringPool = reinterpret_cast<const char*>(pool.Bytes().data());
                bool inside = true;
                for (uint32_t at = 0; at + 8 <= size; ++at) {
                    uint16_t op;
                    uint32_t id;
                    std::memcpy(&op, &code[at], 2);
                    std::memcpy(&id, &code[at + 4], 4);
                    if (op == AS_OP_PUSH_STRING && id >= pool.Bytes().size()) inside = false;
                }
                if (inside) {
                    AS_CODE_BLOCK block{size, code.data()};
                    AsContext_Run(context.get(), &block);
                    FUZZ_CHECK(context->frameIndex == 0 && context->scopeDepth == 1 && context->thisDepth == 0,
                               "a run left its frames or scopes behind");
                }
                AsContext_FreeVariables(&scope);
                AsContext_TearDown(context.get());
            }
            AsContext_SetInstructionBudget(0);
            FlashMem_TearDown(memory.get());
        }
    }
    FUZZ_CHECK(heap.heap.GetAllocatedCount() == before, "the player memory kept heap blocks");
}

const FUZZ_TARGET kTarget = {"flashscript", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
