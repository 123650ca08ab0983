// A fixture for wait items run by the real popup engine: a main controller on a plain root, the
// text pool and the popups' scripted frame (no answers: the items decide when a popup closes).
#pragma once

#include "common/code/menus/popup.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_cues.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

class WaitPopupTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Main_SetMenuSystem(Id());
        MENU_CUE_BANK::Clear();
        PopupScript_Start({});
    }
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // A wait popup on the item with a hidden task beside it (its frame); the item's final state.
    static int32_t RunWith(const MENU_ITEM* item, MENU_ITEM_FRAME beside)
    {
        MENU_ITEM items[2];
        items[0] = *item;
        MenuItem_Init(&items[1]);
        items[1].frame = beside;
        items[1].hidden = 1;
        POPUP_DIALOG p;
        Popup_RunModal(&p, POPUP_STYLE_PERSPECTIVE_STATIC, TEXT_HANDLE{}, nullptr, nullptr, 0.0f, nullptr, 0, -1, 6, items,
                       beside != nullptr ? 2 : 1, 0);
        const int32_t state = p.items[0].state;
        Popup_Release(&p);
        return state;
    }

    MENU_CUE_BANK cues;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
};
