/*
 * Walks one list of menu steps held in a shared record. Starting stores the list and runs it at
 * once; a run skips steps whose condition fails, calls actions until one stops it, and returns
 * after showing a menu. A later continue call resumes at the following step.
 */
#include "common/code/menus/menusequence.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/online/inputsync.h"

namespace {

struct SEQUENCE {
    const MENU_SEQUENCE_STEP* steps;
    int32_t current;
    int32_t pushed;  // a menu of the sequence is on the stack
};

SEQUENCE g_sequence;

bool IsEnd(const MENU_SEQUENCE_STEP& step) { return step.menu == nullptr && step.action == nullptr; }

}  // namespace

void MenuSequence_Start(MENU_CONTROLLER* controller, const MENU_SEQUENCE_STEP* steps)
{
    g_sequence = SEQUENCE{steps, 0, 0};
    if (steps != nullptr) MenuSequence_Continue(controller);
}

void MenuSequence_Continue(MENU_CONTROLLER* controller)
{
    if (g_sequence.steps == nullptr) return;
    for (;;) {
        const MENU_SEQUENCE_STEP& step = g_sequence.steps[g_sequence.current];
        if (IsEnd(step)) {
            if (controller != nullptr) InputSync_ConsumeButtons(controller->pad, 0, 0xFFFFFFFFu);
            MenuSequence_End(controller);
            return;
        }
        // Moved on before the step runs, so a continue call made inside the action, or later by
        // the menu, takes the following step and not this one again.
        ++g_sequence.current;
        const bool allowed = step.condition == nullptr || step.condition(controller) != 0;
        if (!allowed) continue;
        if (step.action != nullptr) {
            const int32_t stop = step.action(controller);
            if (stop == 1) g_sequence.pushed = 1;
            if (stop != 0) return;
            continue;
        }
        MenuSequence_ShowMenu(controller, step.menu);
        return;
    }
}

int32_t MenuSequence_IsRunning() { return g_sequence.steps != nullptr ? 1 : 0; }

void MenuSequence_End(MENU_CONTROLLER* controller)
{
    // The pop comes first, as the clear wipes the flag that tells whether there is a menu to pop.
    if (g_sequence.pushed && controller != nullptr) Menu_Pop(controller);
    g_sequence = SEQUENCE{};
}

void MenuSequence_ShowMenu(MENU_CONTROLLER* controller, const MENU_DEFINITION* menu)
{
    if (controller == nullptr || menu == nullptr) return;
    if (g_sequence.pushed) {
        Menu_Replace(controller, menu);
    } else {
        Menu_Push(controller, menu);
        g_sequence.pushed = 1;
    }
}
