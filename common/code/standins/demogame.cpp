#include "common/code/standins/demogame.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

enum : int32_t { STACK_DEPTH = 16, LINEUP_BYTES = 376 };

struct DEMO_STANDIN {
    const MENU_DEFINITION* stack[STACK_DEPTH];
    int32_t depth;
    uint8_t lineup[LINEUP_BYTES];
    int32_t quarterLength = 5;
    const MENU_DEFINITION* silent = nullptr;
};

DEMO_STANDIN g_demo;

}  // namespace

void Menu_PushDefinition(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition));
    if (definition == nullptr || g_demo.depth >= STACK_DEPTH) return;
    g_demo.stack[g_demo.depth++] = definition;
    if (definition != g_demo.silent && definition->onEvent != nullptr) {
        definition->onEvent(controller, 1);
        definition->onEvent(controller, 3);
    }
}

void Menu_PopDefinition(MENU_CONTROLLER* controller) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
    if (g_demo.depth == 0) return;
    --g_demo.depth;
    const MENU_DEFINITION* top = MenuStandIn_Top();
    if (top != g_demo.silent && top != nullptr && top->onEvent != nullptr) top->onEvent(controller, 3);
}

void Menu_PopTo(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition));
}

const MENU_DEFINITION* MenuStandIn_Top() { return g_demo.depth > 0 ? g_demo.stack[g_demo.depth - 1] : nullptr; }
void MenuStandIn_ClearStack() { g_demo.depth = 0; }
void MenuStandIn_SetSilent(const MENU_DEFINITION* definition) { g_demo.silent = definition; }

void TextBox_DrawLocalized(TEXT_BOX* box, uint32_t textId) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(box), static_cast<intptr_t>(textId));
}


void Lineup_CopyRecord(void* out) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(out));
    std::memcpy(out, g_demo.lineup, sizeof(g_demo.lineup));
}
void Lineup_LoadRecord(const void* in) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(in));
    std::memcpy(g_demo.lineup, in, sizeof(g_demo.lineup));
}
uint8_t* LineupStandIn_Record() { return g_demo.lineup; }
void GameSettings_SetQuarterLength(int32_t minutes) { g_demo.quarterLength = minutes; }
int32_t GameSettings_GetQuarterLength() { return g_demo.quarterLength; }
void Tuning_ResetTeamValues() { STANDIN_RECORD(); }
