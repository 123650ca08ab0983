// The playbook file ("plays.dat"): any bytes either load whole, with every play's steps inside its
// words, every branch on one of its instruction words and every list entry naming a loaded play,
// or are refused and leave the loaded playbook as it was. What loaded is read as the program reads
// it: every step decoded and exported, every list walked.
#include <cstring>
#include <vector>

#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playstep.h"
#include "core/strbuf.h"
#include "tools/fuzz/fuzz.h"
#include "tools/plays/playswriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Plays_SampleFile());
    // A small book of three sample plays (a motion play that repeats, the worked example and a
    // pick and roll with its option) and one list.
    std::vector<PLAYS_PLAY> plays = Plays_SamplePlays();
    std::vector<PLAYS_PLAY> few = {plays[0], plays[PLAYS_SAMPLE_CLEAROUT - 1], plays[12]};
    PLAYS_LIST list;
    list.name = u"Few";
    list.plays = {PlayRef_Make(0, 1), PlayRef_Make(0, 3)};
    out->push_back(Plays_Write(few, {list}));
}

void Run(const uint8_t* data, uint32_t size)
{
    Playbook_Release();
    const std::vector<uint8_t> sample = Plays_SampleFile();
    FUZZ_CHECK(Playbook_Load(sample.data(), static_cast<uint32_t>(sample.size())), "the sample playbook is refused");
    const char* error = nullptr;
    if (!Playbook_Load(data, size, &error)) {
        FUZZ_CHECK(error != nullptr, "a refusal without its reason");
        FUZZ_CHECK(Playbook_GetPlayCount() == 125, "a refused file changed the playbook");
        Playbook_Release();
        return;
    }
    static char16_t text[65536];
    for (int32_t i = 1; i <= Playbook_GetPlayCount(); ++i) {
        const PLAY_DATA* p = Play_Get(PlayRef_Make(0, i));
        FUZZ_CHECK(p != nullptr && p->wordCount >= 1 && p->wordCount <= PLAY_MAX_WORDS, "play %d", i);
        for (int32_t w = 0; w < p->wordCount;) {
            const int32_t n = Play_GetStepLength(p->words, p->wordCount, w);
            FUZZ_CHECK(n > 0 && w + n <= p->wordCount, "play %d: a step at %d past its words", i, w);
            PLAY_STEP* step = Play_GetStepPrototype(PlayInstr_GetOpcode(p->words[w]));
            FUZZ_CHECK(step->Unpack(p->words + w, -1.0f, -1.0f) == n, "play %d: the step at %d reads another length", i, w);
            uint32_t packed[PLAY_STEP_MAX_WORDS];
            FUZZ_CHECK(step->Pack(packed) <= PLAY_STEP_MAX_WORDS, "play %d: a step packs past its buffer", i);
            w += n;
        }
        ZQSTRINGBUFFER out(text, static_cast<int32_t>(sizeof text / sizeof text[0]));
        Play_ExportText(p, &out);
    }
    for (int32_t list = 0; list <= PLAY_LIST_ALL; ++list) {
        int32_t n = 0;
        for (PLAY_REF r = PlayList_GetFirst(list); r != 0; r = PlayList_GetNext(list, r)) {
            FUZZ_CHECK(Play_Get(r) != nullptr, "list %d names no play", list);
            FUZZ_CHECK(++n <= PLAY_BUILTIN_ENTRIES, "list %d does not end", list);
        }
    }
    Playbook_Release();
}

const FUZZ_TARGET kTarget = {"playbook", Seeds, Run, 300000};

}  // namespace

FUZZ_REGISTER(kTarget)
