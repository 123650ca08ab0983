// Custom playbook images from a save folder or a download: a refused image leaves the record as it
// was; an accepted one has every name on its own buffer, plays whose steps stay inside their
// words (and that the play editor's step tree rebuilds and writes soundly), a play order that
// ends, and writes back to an image that reads the same.
#include <cstring>
#include <vector>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/playedit/editorstep.h"
#include "common/code/standins/standin.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tools/fuzz/fuzz.h"
#include "tools/saves/playbookimage.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(PlaybookImage_Write(PlaybookImage_Sample()));
    out->push_back(PlaybookImage_Write(PLAYBOOK_IMAGE{}));
    PLAYBOOK_IMAGE damaged = PlaybookImage_Sample();
    damaged.nameCount = 2;
    damaged.extra.clear();
    out->push_back(PlaybookImage_Write(damaged));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> image(PLAYBOOK_IMAGE_SIZE, 0);
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    StandIn_Reset();
    Playbook_ResetStore();
    PLAYBOOK* target = PLAYBOOK_Get(1);
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(target), reinterpret_cast<uint8_t*>(target) + sizeof(PLAYBOOK));
    const char* error = nullptr;
    if (!Playbook_ReadImageInto(target, image.data(), &error)) {
        FUZZ_CHECK(error != nullptr, "a refusal without its reason");
        FUZZ_CHECK(std::memcmp(before.data(), target, sizeof(PLAYBOOK)) == 0, "a refused image changed the record");
        Playbook_ResetStore();
        StandIn_Reset();
        return;
    }
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(target);
    for (int32_t i = 0; i < target->nameCount; ++i) {
        const uint8_t* n = reinterpret_cast<const uint8_t*>(target->names[i]);
        FUZZ_CHECK(n >= lo && n < lo + sizeof(PLAYBOOK), "an entered name outside the record");
    }
    // The play code's view inside an editor session: by reference, step by step.
    GameSettings_SetGameType(4);
    GameSettings_SetPracticeKind(5);
    Playbook_SetCurrentIndex(1);
    int32_t walked = 0;
    for (PLAY_REF r = Playbook_GetTeamFirstPlay(1); r != 0; r = Playbook_GetTeamNextPlay(1, r)) {
        FUZZ_CHECK(++walked <= PLAYBOOK_PLAYS + PLAYBOOK_EXTRA_PLAYS, "the play order does not end");
        const PLAY_DATA* play = Play_Get(r);
        if (play == nullptr || !PlayRef_IsCustom(r)) continue;
        FUZZ_CHECK(play->name == play->nameBuffer, "a play name off its buffer");
        if (play->wordCount > 0) FUZZ_CHECK(Set_Get(play->set) != nullptr, "a custom play on no set");
        for (int32_t at = 0; at < play->wordCount;) {
            const int32_t n = Play_GetStepLength(play->words, play->wordCount, at);
            FUZZ_CHECK(n > 0, "an accepted play with a broken step");
            at += n;
        }
        // The editor's step tree over the words: built without looping, written back either
        // refused or as steps the play code reads.
        PLAY_DATA copy = *play;
        StepTree_Build(play, 0, 0);
        if (play->wordCount > 0 && StepTree_Write(&copy)) FUZZ_CHECK(Play_CheckWords(&copy) == 1, "a step tree written as broken words");
        StepTree_Clear();
    }
    for (int32_t i = 0; i < PLAYBOOK_EXTRA_PLAYS; ++i) Playbook_GetExtraPlayName(target, i);

    std::vector<uint8_t> written(PLAYBOOK_IMAGE_SIZE, 0);
    Playbook_WriteImage(written.data());
    FUZZ_CHECK(Playbook_ReadImageInto(PLAYBOOK_Get(0), written.data()) == 1, "a written image is refused");
    Playbook_SetCurrentIndex(0);
    std::vector<uint8_t> again(PLAYBOOK_IMAGE_SIZE, 0);
    Playbook_WriteImage(again.data());
    FUZZ_CHECK(again == written, "an image read back writes differently");
    GameSettings_SetGameType(0);
    GameSettings_SetPracticeKind(0);
    Playbook_ResetStore();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"customplaybook", Seeds, Run, PLAYBOOK_IMAGE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
