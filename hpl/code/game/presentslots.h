// Fills the court presentation's slots with the league's overlays and menus.
#pragma once

void PresentSlots_Install();
