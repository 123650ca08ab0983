// Director scripts: the input is one script block, put into a static archive and loaded through
// the director's resource handler, which checks it before fixing it up. A script that registers
// is run: an event of every type (from both generators), then sequences stepped over a few
// seconds and stopped; the unload must give every block back and leave no slot, sequence or group.
#include <cstring>

#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/director/sequence.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tools/director/scriptwriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0xC0ED0089u;
constexpr NAME_HASH kName = 0x0D1E0001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(DirScript_Write(DirScript_SampleScript()));

    // Conditions of every operator, a chance, completion and abort events, unfilled ids with
    // arguments of several kinds, and a two-byte function index.
    DIRSCRIPT s;
    s.id = 5;
    s.functionLimit = 2;
    s.functions.assign(300, 0);
    s.functions[260] = 30;
    DirScript_AddText(&s, u"one");
    DirScript_AddText(&s, u"two");
    const uint16_t a = DirScript_AddExpression(&s, "7 2 mod 3 * 1.5 +");
    const uint16_t b = DirScript_AddExpression(&s, "a3 g17 c2 5 pct neg");
    const uint16_t c = DirScript_AddExpression(&s, "9 0 /");
    const DIRSCRIPT_OP ops[] = {DIRSCRIPT_LESS, DIRSCRIPT_LESS_EQUAL, DIRSCRIPT_EQUAL, DIRSCRIPT_GREATER_EQUAL,
                                DIRSCRIPT_GREATER, DIRSCRIPT_NOT_EQUAL};
    for (uint32_t i = 0; i < 6; ++i) {
        DirScript_AddRule(&s, 20 + i,
                          DirScript_Rule(static_cast<uint8_t>(i), 0, 0, 1u << (i + 1),
                                         {DirScript_OnComplete(21 + i), DirScript_OnAbort(30), DirScript_Wait(0.5f),
                                          {353, DIRSCRIPT_ARGS().Byte(5).Word(1).Word(2).bytes},
                                          {75, DIRSCRIPT_ARGS().Real(1).Byte(1).Byte(2).Byte(3).Byte(4).Real(1).Real(2).Real(3).Real(4).Real(5).bytes}}),
                          {{a, ops[i], 4.5f}, {i % 2 ? b : c, ops[5 - i], -2.0f}}, i == 3 ? 100 : -1);
    }
    DirScript_AddRule(&s, 30, DirScript_Rule(9, 0, 2, 0, {DirScript_Note(1), DirScript_RandomWait(1.0f, 0.5f), {0, {}}}));
    out->push_back(DirScript_Write(s));

    // A list written record by record: a hand-over, a slot run, the extra slot map.
    DIRSCRIPT h;
    DIRSCRIPT_LIST& list = h.lists[100];
    list.rules = {DirScript_Rule(1, 0, 0, 1u << 4, {DirScript_Wait(0.25f)}),
                  DirScript_Rule(2, 0, -1, 0, {DirScript_OnComplete(100)})};
    list.owners = {0, 0, 0};
    list.extraSlots = {0};
    const uint16_t e = DirScript_AddExpression(&h, "1");
    DIRSCRIPT_RECORD give;
    give.kind = DIRSCRIPT_RECORD::HAND_OVER;
    give.target = 1;
    give.slot = 0;
    give.count = 3;
    DIRSCRIPT_RECORD compare;
    compare.kind = DIRSCRIPT_RECORD::COMPARE;
    compare.op = DIRSCRIPT_NOT_EQUAL;
    compare.threshold = 0.0f;
    DIRSCRIPT_RECORD fire;
    fire.kind = DIRSCRIPT_RECORD::FIRE;
    fire.slot = 0;
    fire.count = 3;
    fire.chance = 200;
    list.nodes = {DIRSCRIPT_NODE{0, {give}}, DIRSCRIPT_NODE{e, {compare, fire}}};
    out->push_back(DirScript_Write(h));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static DIRECTOR_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    ZQHEAP2_THREADSAFE* game = Main_GetGameHeap();
    const uint32_t gameBefore = game->GetAllocatedCount();
    Director_Init();
    Fuzz_LoadOneResource(&env, kPackage, kName, DIRECTOR_SCRIPT_RESOURCE_TYPE, data, size, "director.iff",
                         "a director script", [&](void*) {
                             FUZZ_CHECK(Director_GetScriptSlot(0) != nullptr, "a loaded script is not registered");
                             DIRECTOR_EVENT events[DIRECTOR_EVENT_TYPES + 2] = {};
                             for (uint32_t t = 0; t < DIRECTOR_EVENT_TYPES + 2; ++t) {
                                 events[t].type = t;
                                 events[t].flags = t & 1u;
                             }
                             Director_HandleEvents(events, DIRECTOR_EVENT_TYPES + 2);
                             for (int32_t frame = 0; frame < 16; ++frame) {
                                 Director_Advance(0.25f);
                                 Director_HandleEvent(&events[(frame * 37) % DIRECTOR_EVENT_TYPES]);
                             }
                             Director_StopAllSequences();
                         });
    FUZZ_CHECK(Director_GetScriptSlot(0) == nullptr, "the unload left the script registered");
    const DIRECTOR_SEQUENCE_STATE* seq = Director_GetSequenceState();
    for (const DIRECTOR_SEQUENCE_SLOT& slot : seq->slots) FUZZ_CHECK(slot.sequence == nullptr, "a sequence outlived its script");
    for (int32_t g = 0; g < static_cast<int32_t>(DIRECTOR_GROUPS); ++g)
        FUZZ_CHECK(seq->groups[g] == 0, "group %d is still raised", g);
    FUZZ_CHECK(game->GetAllocatedCount() == gameBefore, "the director kept %d game heap blocks",
               static_cast<int32_t>(game->GetAllocatedCount() - gameBefore));
}

const FUZZ_TARGET kTarget = {"directorscript", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
