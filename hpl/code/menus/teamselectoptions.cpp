#include "hpl/code/menus/teamselectoptions.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"

namespace {

const MENU_EVENT_PAIR kEvents[] = {{0, nullptr}};

}  // namespace

const MENU_DEFINITION TeamSelectMenu_OptionsMenu = {
    nullptr, u"TeamSelectMenu_OptionsMenu", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, 0, 0, MENU_DEF_BACK, 0,
};

const MENU_DEFINITION TeamSelectMenu_RestrictedOptionsMenu = {
    nullptr, u"TeamSelectMenu_RestrictedOptionsMenu", kEvents, Menu_ItemMenuHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"options", nullptr, nullptr, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0,
};
