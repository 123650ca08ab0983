// Writer of the action replay's presentation content, which the static overlay archive carries:
// a wipe layout for every wipe kind (a plate that sweeps across the screen, covering it at its
// midpoint), the name-plate scenes of the replay kinds that show a plate, with the text fields
// and materials the replay fills, the director's extra scenes and the pop-up frame scene.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "tools/archive/archive.h"

// The highlight packages' two plain wipes (into a reel and between its clips) are the wipes the
// post-game highlight menu's segments play as well: one layout each serves both.
inline constexpr NAME_HASH PRESENTWRITER_PACKAGE_WIPE_IN = 0xFA2FCB26u;
inline constexpr NAME_HASH PRESENTWRITER_PACKAGE_WIPE_OUT = 0x7A8E4B96u;
// The arena sponsor's wipe: it opens and closes the halftime logo and a halftime highlight package.
inline constexpr NAME_HASH PRESENTWRITER_SPONSOR_WIPE = 0xB29CD92Fu;
inline constexpr int32_t PRESENTWRITER_WIPE_KINDS = 11;
inline constexpr NAME_HASH PRESENTWRITER_WIPES[PRESENTWRITER_WIPE_KINDS] = {
    Hash_NarrowConst("replay_wipe_m4"), Hash_NarrowConst("general_wipe"), 0x53ACAFCCu, 0x0582F6B4u,
    0xE33F1FE2u,                        0xAB8461F2u,                      0x413EA29Au, 0xAE1EBD71u,
    PRESENTWRITER_PACKAGE_WIPE_IN,      PRESENTWRITER_PACKAGE_WIPE_OUT,   PRESENTWRITER_SPONSOR_WIPE,
};
// The player of the game's opening card: a band that sweeps in, holds and leaves.
inline constexpr NAME_HASH PRESENTWRITER_POTG_INTRO = 0x69CFF872u;
inline constexpr float PRESENTWRITER_POTG_INTRO_SECONDS = 2.0f;
inline constexpr float PRESENTWRITER_WIPE_SECONDS = 0.8f;
// The plate scenes by the replay kind that shows them (club, player, image and number plates).
inline constexpr const char16_t* PRESENTWRITER_CLUB_PLATE = u"replay_plate_club";
inline constexpr const char16_t* PRESENTWRITER_PLAYER_PLATE = u"replay_plate_player";
inline constexpr const char16_t* PRESENTWRITER_IMAGE_PLATE = u"replay_plate_image";
inline constexpr const char16_t* PRESENTWRITER_NUMBER_PLATE = u"replay_plate_number";
inline constexpr float PRESENTWRITER_CLUB_PLATE_SECONDS = 10.0f;  // in, a loop 0.83-9.13 s, out
inline constexpr const char16_t* PRESENTWRITER_POPUP_FRAME = u"pop_up_frame";
// The director's two extra scenes over a replay: a band that slides in along its timeline and a
// still corner card.
inline constexpr const char16_t* PRESENTWRITER_EXTRA_SCENES[2] = {u"replay_extra_scene1", u"replay_extra_scene2"};
inline constexpr float PRESENTWRITER_EXTRA_SCENE_SECONDS = 3.0f;

// The arena's screen: a node over the far stand, hidden until the court-side screens show the frame
// on it, marked by its property and drawn through a material with the screen slot.
inline constexpr NAME_HASH PRESENTWRITER_SCREEN_SLOT = 0x3501E17Eu;
inline constexpr NAME_HASH PRESENTWRITER_SCREEN_TEXEL_PARAM = 0xA12F9028u;
inline constexpr NAME_HASH PRESENTWRITER_SCREEN_NODE_KEY = 0x08138216u;
inline constexpr NAME_HASH PRESENTWRITER_SCREEN_NODE_VALUE = 0x211397CFu;
struct SCENE_DESC;
void PresentWriter_AddArenaScreen(SCENE_DESC* arena);

void PresentWriter_AddWipes(ARCHIVE_WRITER* writer, uint32_t dram);
void PresentWriter_AddPlates(ARCHIVE_WRITER* writer, uint32_t dram);
void PresentWriter_AddIntroCard(ARCHIVE_WRITER* writer, uint32_t dram);
void PresentWriter_AddPopupFrame(ARCHIVE_WRITER* writer, uint32_t dram);
void PresentWriter_AddExtraScenes(ARCHIVE_WRITER* writer, uint32_t dram);
// All of them, into an archive's main block.
void PresentWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram);
