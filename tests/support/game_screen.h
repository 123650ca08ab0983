// The program's menu system with a screen at its root whose frames run the game module's menu
// update, as the game's own screen does: each frame goes to the screen on top, so a menu pushed
// over the game (a reel's instant-replay menu) runs in the game's place while it is on top.
#pragma once

#include <cstdint>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/shell/gameloop.h"
#include "hpl/code/game/game.h"

class GAME_SCREEN_MENUS {
public:
    GAME_SCREEN_MENUS()
    {
        Menu_InitSystem();
        Main_SetMenuSystem(Menu_CreateController(&Screen(), 0));
        m_id = Main_GetMenuSystem()->id;
    }
    ~GAME_SCREEN_MENUS()
    {
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
    }
    GAME_SCREEN_MENUS(const GAME_SCREEN_MENUS&) = delete;
    GAME_SCREEN_MENUS& operator=(const GAME_SCREEN_MENUS&) = delete;

    static const MENU_DEFINITION& Screen()
    {
        static const MENU_ACTION frame[] = {MenuAction_CallPlain(Frame), MenuAction_End()};
        static const MENU_EVENT_PAIR events[] = {{MENU_EVENT_FRAME, frame}, {0, nullptr}};
        static const MENU_DEFINITION screen = {nullptr, u"GameScreen", events, nullptr, 0, nullptr, 1, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, 0, 0, 0, 0};
        return screen;
    }
    // One frame of the menu system.
    void Update(float dt) const { Menu_UpdateController(m_id, dt); }
    void Draw() const { Menu_DrawController(m_id); }

private:
    static void Frame() { Game_MenuUpdate(Main_GetMenuSystem()); }
    int32_t m_id = -1;
};
