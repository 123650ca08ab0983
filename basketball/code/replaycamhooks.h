// The replay camera presets' set-up hooks A to D, which read the replayed play: A resets the
// court's replay state, B raises the target and turns a fixed eye to the play's end, C adds the
// depth of field outside the highlight editor, D looks from the spot of the latest aimed whistle.
#pragma once

// Fills the presets' court hooks; the module does it as soon as it is linked in.
void ReplayCamHooks_Install();
