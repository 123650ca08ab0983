#include "common/code/standins/menus.h"

#include "common/code/standins/standin.h"

namespace {

enum : uint32_t { POPUP_SCRIPT_CAPACITY = 16 };

struct POPUP_SCRIPT {
    int32_t results[POPUP_SCRIPT_CAPACITY];
    uint32_t count;
    uint32_t next;
};

POPUP_SCRIPT g_popupScript;

}  // namespace

int32_t Popup_Show(void* popupSystem, TEXT_HANDLE title, const POPUP_OPTION* options, POPUP_FRAME_CALLBACK callback,
                   int32_t, int32_t, int32_t, TEXT_HANDLE message, void* user, int32_t, int32_t)
{
    (void)popupSystem;
    (void)options;
    STANDIN_RECORD(static_cast<intptr_t>(title), static_cast<intptr_t>(message), reinterpret_cast<intptr_t>(callback));
    if (callback != nullptr) callback(user);
    return STANDIN_ANSWER(int32_t);
}

int32_t Popup_ShowOptions(void* popupSystem, TEXT_HANDLE message, const POPUP_OPTION* options, int32_t, void* menuContext,
                          int32_t, int32_t, TEXT_HANDLE title)
{
    (void)popupSystem;
    STANDIN_RECORD(static_cast<intptr_t>(message), options != nullptr ? static_cast<intptr_t>(options[0].textId) : 0,
                   reinterpret_cast<intptr_t>(menuContext), static_cast<intptr_t>(title));
    if (g_popupScript.next < g_popupScript.count) return g_popupScript.results[g_popupScript.next++];
    return STANDIN_ANSWER(int32_t);
}

void PopupStandIn_SetScript(const int32_t* results, uint32_t count)
{
    if (count > POPUP_SCRIPT_CAPACITY) count = POPUP_SCRIPT_CAPACITY;
    for (uint32_t i = 0; i < count; ++i) g_popupScript.results[i] = results[i];
    g_popupScript.count = count;
    g_popupScript.next = 0;
}

void Text_FilterUserString(char16_t* text)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(text));
}
