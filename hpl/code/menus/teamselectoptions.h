// The team select's two option sub-screens: ten rows for quick games and the other free-choice
// modes, six for franchise and season games.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;

extern const MENU_DEFINITION TeamSelectMenu_OptionsMenu;
extern const MENU_DEFINITION TeamSelectMenu_RestrictedOptionsMenu;
