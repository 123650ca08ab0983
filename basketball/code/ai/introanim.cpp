/*
 * Keeps a table of animation clips by group and part, fills it by name from a clip package, and
 * plays one entry on an actor. Groups count from 1 and parts from 0, and one range check stands in
 * front of setting and reading alike.
 */
#include "basketball/code/ai/introanim.h"

#include <cstdio>

#include "basketball/code/ai/sideactor.h"
#include "common/code/animation/anmclip.h"

namespace {

const ANM_CLIP* g_parts[INTRO_GROUPS][INTRO_GROUP_PARTS];

bool Valid(int32_t group, int32_t part)
{
    return group >= INTRO_GROUP_FIRST && group < INTRO_GROUP_FIRST + INTRO_GROUPS && part >= 0 && part < INTRO_GROUP_PARTS;
}

}  // namespace

int32_t Intro_BindGroupClips(NAME_HASH package)
{
    int32_t found = 0;
    char name[32];
    for (int32_t g = 0; g < INTRO_GROUPS; ++g) {
        for (int32_t p = 0; p < INTRO_GROUP_PARTS; ++p) {
            // The first entry asks for intro_group_1_0. A name that isn't found stores null over
            // whatever was there before, so a clip set by hand has to be set after binding.
            std::snprintf(name, sizeof name, "intro_group_%d_%d", g + INTRO_GROUP_FIRST, p);
            g_parts[g][p] = Anm_FindClip(package, Hash_Narrow(name));
            found += g_parts[g][p] != nullptr;
        }
    }
    return found;
}

void Intro_SetGroupClip(int32_t group, int32_t part, const ANM_CLIP* clip)
{
    if (Valid(group, part)) g_parts[group - INTRO_GROUP_FIRST][part] = clip;
}

const ANM_CLIP* Intro_GetGroupClip(int32_t group, int32_t part)
{
    return Valid(group, part) ? g_parts[group - INTRO_GROUP_FIRST][part] : nullptr;
}

void Mvs_PlayIntroGroupAnimation(COURT_ACTOR* actor, int32_t group, int32_t part)
{
    const ANM_CLIP* clip = Intro_GetGroupClip(group, part);
    if (actor == nullptr || clip == nullptr) return;
    ActorClip_Play(actor, clip, 1.0f, 0);
}
