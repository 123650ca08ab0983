#include "common/code/standins/overlays.h"

#include "common/code/standins/standin.h"
#include "common/code/overlay2/modehooks.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/drills.h"
#include "common/code/standins/teamplay.h"
#include "common/code/shell/gamequeries.h"

void Overlay_SetSideStyle(int32_t side, int32_t style) { STANDIN_RECORD(side, style); }

void OverlayElem_SetMode(OVERLAY_ELEMENT* element, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(element), mode);
}

void Prompt_ShowFreeThrow(int32_t on) { STANDIN_RECORD(on); }

int32_t Tutorial_OverlayIsReady()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

namespace {

template <const char* Name>
void HookBegin() { StandIn_Record(Name, 0); }
template <const char* Name>
void HookEnd() { StandIn_Record(Name, 1); }
template <const char* Name>
int32_t HookUpdate(float value) { StandIn_Record(Name, 2, StandIn_FloatWord(value)); return 0; }
template <const char* Name>
int32_t HookDraw() { StandIn_Record(Name, 3); return 0; }

constexpr char kDrillHooks[] = "ModeHooks.drill";
constexpr char kPracticeHooks[] = "ModeHooks.practice";
constexpr char kDefaultHooks[] = "ModeHooks.default";

const MODE_HOOKS kDrillTable = {HookBegin<kDrillHooks>, HookEnd<kDrillHooks>, HookUpdate<kDrillHooks>, HookDraw<kDrillHooks>};
const MODE_HOOKS kPracticeTable = {HookBegin<kPracticeHooks>, HookEnd<kPracticeHooks>, HookUpdate<kPracticeHooks>, nullptr};
const MODE_HOOKS kDefaultTable = {HookBegin<kDefaultHooks>, HookEnd<kDefaultHooks>, HookUpdate<kDefaultHooks>, HookDraw<kDefaultHooks>};

}  // namespace

const MODE_HOOKS* Overlay_GetModeHooks()
{
    STANDIN_RECORD();
    if (GameQuery_IsDrillChallengeActive()) return &kDrillTable;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    // The play editor's sessions are practice kinds -1 and 5: kinds 0 to 2 are outside it.
    if (s->gameType == 4 && s->practiceKind >= 0 && s->practiceKind <= 2) return &kPracticeTable;
    return &kDefaultTable;
}
