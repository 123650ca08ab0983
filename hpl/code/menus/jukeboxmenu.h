// The jukebox screens: every available track of the catalogue with a check box (checked: on the
// user playlist), a transport panel (previous, play or pause, stop, next, play mode) and the
// performer's biography. The screens edit the jukebox player's playlist, drive the player and
// store the playlist in the game settings, which keep it with the options.
#pragma once

#include <cstdint>

#include "common/code/menus/textwrap.h"
#include "common/code/shell/jukebox.h"
#include "core/hash.h"
#include "common/code/txt/texthandle.h"

struct MATERIAL;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEXTURE_RECORD;

enum : int32_t {
    JUKEBOX_MENU_LIST_CAPACITY = 150,
    JUKEBOX_BIO_CHARS = 4096,  // terminator included
    JUKEBOX_BIO_VISIBLE = 17,
    JUKEBOX_BIO_WIDTH = 330,
};

// The player as the screens see it.
enum : int32_t {
    JUKEBOX_MENU_PLAYING = 0,
    JUKEBOX_MENU_PAUSED = 1,
    JUKEBOX_MENU_STOPPED = 2,
};

// The transport panel's buttons.
enum : int32_t {
    JUKEBOX_PANEL_PREVIOUS = 0,
    JUKEBOX_PANEL_PLAY_PAUSE = 1,
    JUKEBOX_PANEL_STOP = 2,
    JUKEBOX_PANEL_NEXT = 3,
    JUKEBOX_PANEL_MODE = 4,
};

constexpr uint32_t JUKEBOX_PACKAGE = 0xC3F27EF8u;  // "jukebox.iff", also the biographies' package
constexpr uint32_t JUKEBOX_BIO_FONT = 0x583A4659u;
constexpr uint32_t JUKEBOX_TEXT_SCROLL_HINT = 0x5C0C0001u;
// The biographies' texts in the sample tables: performer n's is the first id plus 2n.
constexpr uint32_t JUKEBOX_TEXT_BIOGRAPHY_FIRST = 0x5C0C1001u;
// The biography page's elements: the 17 line nodes ("TEXT_BIO_LINE_00" to "_16") and the scroll
// marker; the list page's button element and the panel's.
constexpr NAME_HASH JUKEBOX_BIO_TEXT_ELEMENT = Hash_NarrowConst("BEATS_BIO_TEXT");
constexpr NAME_HASH JUKEBOX_BIO_SCROLL_ELEMENT = Hash_NarrowConst("BEATS_BIO_SCROLL");
constexpr NAME_HASH JUKEBOX_LIST_BUTTONS_ELEMENT = 0x99D5FC2Du;
constexpr NAME_HASH JUKEBOX_PANEL_ELEMENT = 0x55F911BFu;
// The album picture's element on the playlist and biography pages, its material and the material
// parameter the picture binds to.
constexpr NAME_HASH JUKEBOX_ALBUM_ELEMENT = Hash_NarrowConst("BEATS_ALBUM");
constexpr const char16_t* JUKEBOX_ALBUM_MATERIAL = u"mat_album";
constexpr NAME_HASH JUKEBOX_ALBUM_PARAM = 0xB6E7AE40u;
// The biography's scroll bar.
constexpr float JUKEBOX_BIO_BAR_X = 388.0f, JUKEBOX_BIO_BAR_Y = 120.0f, JUKEBOX_BIO_BAR_HEIGHT = 215.0f;

struct JUKEBOX_CATALOGUE_ROW {
    int32_t group;
    int32_t track;
    uint32_t id;
};

struct JUKEBOX_MENU_STATE {
    JUKEBOX_CATALOGUE_ROW* list;  // JUKEBOX_MENU_LIST_CAPACITY rows from the game heap
    int32_t count;
    int32_t current;  // the playlist position the panel refers to
    int32_t playState;
    int32_t wasEmpty;
    int32_t modified;
    int32_t profileSlot;  // -1 without an active profile
    int32_t profileDirty;
    int32_t playlistDirty;
    int32_t restoreRow;  // -1: none
    int32_t selected;    // the catalogue row of the biography and the panel
    int32_t panel;
    char16_t* bio;  // JUKEBOX_BIO_CHARS from the game heap while the biography is shown
    TEXT_WRAP wrap;
    int32_t bioLines;
    int32_t firstLine;
    const TEXTURE_RECORD* album;  // the album picture the page's material shows, null for none
    int32_t barsDrawn;            // the biography's scroll bar, counted as drawn
};

extern const MENU_DEFINITION Beats_Main;
extern const MENU_DEFINITION Beats_Bio;
extern const MENU_DEFINITION Beats_Panel;

// The name of performer n's album picture in "jukebox.iff" ("album_000" to "album_024"); 0 outside
// the catalogue.
constexpr NAME_HASH JukeboxMenu_AlbumPicture(int32_t group)
{
    if (group < 0 || group >= 25) return 0;
    const char name[] = {'a', 'l', 'b', 'u', 'm', '_', static_cast<char>('0' + group / 100), static_cast<char>('0' + group / 10 % 10),
                         static_cast<char>('0' + group % 10), 0};
    return Hash_NarrowConst(name);
}

JUKEBOX_MENU_STATE* JukeboxMenu_GetState();
void JukeboxMenu_Reset();

void JukeboxMenu_OnOpen(MENU_CONTROLLER* controller);
void JukeboxMenu_OnExit(MENU_CONTROLLER* controller);
// The catalogue rows: every track of every available group in group and track order, at most 150.
void JukeboxMenu_FillCatalogue();
// 0 when the list is full (or not made).
int32_t JukeboxMenu_AddCatalogueRow(int32_t group, int32_t track, uint32_t id);
int32_t JukeboxMenu_IsChecked(int32_t row);
// A checked row leaves the playlist (stopped first when it plays); an unchecked one joins it at
// the end, unless the playlist holds 400 already, and plays at once.
void JukeboxMenu_ToggleRow(int32_t row);
void JukeboxMenu_PlayCurrent();
void JukeboxPanel_Activate(MENU_CONTROLLER* controller);
// The playlist sorted and stored in the game settings, and the player left in the screens' state.
void JukeboxMenu_Commit();

// The album picture of a catalogue row's group in "jukebox.iff", bound by its loader; null for
// none. Binding it shows the material with the picture, or hides it.
TEXTURE_RECORD* JukeboxMenu_AlbumTexture(int32_t row);
int32_t JukeboxMenu_BindAlbum(MATERIAL* material, int32_t row);

void BeatsBio_Build(MENU_CONTROLLER* controller);
void BeatsBio_Free(MENU_CONTROLLER* controller);
// A step of the first shown line (-1 back, +1 forward); 1 when it moved.
int32_t BeatsBio_Scroll(int32_t step);
void BeatsBio_Line(TEXT_HANDLE* out, int32_t visibleLine);
// The scroll bar over the biography, drawn when it runs past a page.
void BeatsBio_DrawScrollBar();
