/*
 * Lets the user tick songs of a catalogue into a playlist, read a biography and work the jukebox
 * from a transport panel. Opening loads the picture archive, notes what the jukebox was doing,
 * stops it and fills the catalogue; leaving commits the playlist, restores the playback state and
 * frees everything. The three screens share one state: S().selected carries the row to the
 * biography page, S().current is the playlist index to play, and S().playState is the wish that
 * the panel sets and JukeboxMenu_Commit carries out. Ticks are not stored but looked up in the
 * live playlist.
 */
#include "hpl/code/menus/jukeboxmenu.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "basketball/code/achievement.h"
#include "common/code/txt/stringres.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "common/code/audio/menumusic.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// The biography's character buffer belongs to this state, while g_bioText only refers to it;
// BeatsBio_Free resets both together.
JUKEBOX_MENU_STATE g_jukeboxMenu;
ZQSTRINGBUFFER g_bioText;
ZQSTATICCONTEXT* g_context = nullptr;

constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
constexpr int32_t kProfileFlagPlaylist = 5;
// Contexts for the menu music: the first is set while the playlist is being edited, the second
// when it is committed.
constexpr int32_t kMenuMusicEditing = 1, kMenuMusicMenus = 2;
constexpr NAME_HASH kBioScroll = JUKEBOX_BIO_SCROLL_ELEMENT;
constexpr NAME_HASH kBioElement = JUKEBOX_BIO_TEXT_ELEMENT;

JUKEBOX_MENU_STATE& S() { return g_jukeboxMenu; }

// False for every row once the list is freed, so the functions that ask here answer null or 0
// outside the screen's life.
bool ValidRow(int32_t row) { return S().list != nullptr && row >= 0 && row < S().count; }

// A song matches only when group, track and id all agree with the entry; null means it is not on
// the playlist.
JUKEBOX_ENTRY* Find(const JUKEBOX_CATALOGUE_ROW& r)
{
    for (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry(); e != nullptr; e = Jukebox_GetNextEntry(e))
        if (e->number == r.group && e->track == r.track && e->checkWord == r.id) return e;
    return nullptr;
}

// Also 0 when nothing is current or the playlist is empty, so a 0 does not prove that the first
// song is playing.
int32_t PlayingIndex()
{
    JUKEBOX_ENTRY* e = Jukebox_GetCurrentEntry();
    return e != nullptr && Jukebox_GetEntryCount() > 0 ? Jukebox_GetEntryIndex(e) : 0;
}

void StopWhatPlays()
{
    if (Jukebox_IsPlaying() || Jukebox_IsPaused()) Jukebox_Stop(0);
}

// The options' user-list word: the menus play the user's playlist while it is set (the menu
// music applies it when its context is set). Turning it on also lifts a stopped playlist.
void UserPlaylistOn(bool on)
{
    GameSettings_SetOptionWord(MENU_MUSIC_OPTION_USER_LIST, on ? 1 : 0);
    if (on) GameSettings_SetPlaylistStopped(0);
}

// Sorted by group, then track, and put back in that order.
void SortPlaylist()
{
    const int32_t n = Jukebox_GetEntryCount();
    if (n <= 1) return;
    // The songs are copied out first because the playlist is emptied before it is refilled. Group
    // and track pairs (2,1), (0,3), (2,0) come back as (0,3), (2,0), (2,1). Entry pointers and
    // indexes taken before this call no longer hold.
    std::vector<JUKEBOX_CATALOGUE_ROW> rows;
    rows.reserve(static_cast<size_t>(n));
    for (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry(); e != nullptr; e = Jukebox_GetNextEntry(e))
        rows.push_back({e->number, e->track, e->checkWord});
    std::stable_sort(rows.begin(), rows.end(), [](const JUKEBOX_CATALOGUE_ROW& a, const JUKEBOX_CATALOGUE_ROW& b) {
        return a.group != b.group ? a.group < b.group : a.track < b.track;
    });
    while (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry()) Jukebox_RemoveEntry(e);
    for (const JUKEBOX_CATALOGUE_ROW& r : rows) Jukebox_AddEntry(r.group, r.track, r.id);
}

void LoadArchive()
{
    if (g_context == nullptr) g_context = new ZQSTATICCONTEXT();
    Loading_LoadStaticContext(Loading_GetManager(), g_context, JUKEBOX_PACKAGE, u"jukebox.iff", nullptr, nullptr, nullptr,
                              nullptr, nullptr, u"common/code/menus/jukeboxmenu", 1);
    // Blocks until the loader is idle, so the album pictures can be looked up as soon as the
    // screen opens.
    Loading_WaitIdle(Loading_GetManager());
}

void UnloadArchive()
{
    if (g_context == nullptr) return;
    // Frames still queued draw the album pictures: they are played before the pictures go.
    Gfx_WaitForQueuedFrames();
    Loading_UnloadByName(Loading_GetManager(), nullptr, JUKEBOX_PACKAGE, nullptr);
    // The unload has to finish before the context it works on is deleted.
    Loading_WaitIdle(Loading_GetManager());
    delete g_context;
    g_context = nullptr;
}

// The count goes to 0 with the pointer, so the list screen shows no rows; calling this again does
// no harm.
void FreeList()
{
    if (S().list != nullptr) Main_GetGameHeap()->Free(S().list, u"jukeboxmenu", __LINE__);
    S().list = nullptr;
    S().count = 0;
}

// A slot of -1 means that no profile was active when the screen opened.
PROFILE_SLOT* Profile()
{
    return S().profileSlot >= 0 ? Profile_GetSlot(S().profileSlot) : nullptr;
}

}  // namespace

JUKEBOX_MENU_STATE* JukeboxMenu_GetState() { return &g_jukeboxMenu; }

// The biography and the list are freed before the state is zeroed, since the zeroing would lose
// their pointers. The slot and the restore row then become -1, because 0 is a valid value for
// both.
void JukeboxMenu_Reset()
{
    BeatsBio_Free(nullptr);
    FreeList();
    std::memset(&g_jukeboxMenu, 0, sizeof(g_jukeboxMenu));
    g_jukeboxMenu.profileSlot = -1;
    g_jukeboxMenu.restoreRow = -1;
}

// Returns 0 when there is no list or it is full, which tells JukeboxMenu_FillCatalogue to stop.
int32_t JukeboxMenu_AddCatalogueRow(int32_t group, int32_t track, uint32_t id)
{
    if (S().list == nullptr || S().count >= JUKEBOX_MENU_LIST_CAPACITY) return 0;
    S().list[S().count++] = JUKEBOX_CATALOGUE_ROW{group, track, id};
    return 1;
}

void JukeboxMenu_FillCatalogue()
{
    FreeList();
    // Allocated once at full capacity, so adding rows never moves the list. If the allocation
    // fails, the count stays 0 and the catalogue is empty.
    S().list = static_cast<JUKEBOX_CATALOGUE_ROW*>(Main_GetGameHeap()->Alloc(
        sizeof(JUKEBOX_CATALOGUE_ROW) * JUKEBOX_MENU_LIST_CAPACITY, 4, HEAP_MODE_DEFAULT, u"jukeboxmenu", __LINE__));
    if (S().list == nullptr) return;
    // The rows come out ordered by performer and then track. Disabled performers and tracks that
    // yield no entry are skipped, so a row number can't be used as a track number.
    for (int32_t g = 0; g < Jukebox_GetPerformerCount() && g < JUKEBOX_PERFORMERS; ++g) {
        if (!Jukebox_IsEnabled(g)) continue;
        for (int32_t t = 0; t < Jukebox_GetTrackCount(g); ++t) {
            JUKEBOX_ENTRY e;
            if (!Jukebox_MakeEntry(g, t, &e)) continue;
            if (!JukeboxMenu_AddCatalogueRow(g, t, e.checkWord)) return;
        }
    }
}

void JukeboxMenu_OnOpen(MENU_CONTROLLER*)
{
    LoadArchive();
    S().restoreRow = -1;
    S().profileDirty = S().playlistDirty = 0;
    PROFILE_SLOT* active = GameSettings_GetActiveProfile();
    // Remembered for the whole visit: JukeboxMenu_OnExit works on this slot even if another
    // profile has become active since.
    S().profileSlot = active != nullptr ? Profile_GetSlotIndex(active) : -1;
    Jukebox_LoadUserPlaylist(0);
    MenuMusic_SetContext(kMenuMusicEditing);
    // Read after the user's playlist is loaded. JukeboxMenu_Commit uses it to start the music when
    // an empty playlist has gained its first songs.
    S().wasEmpty = Jukebox_GetEntryCount() == 0 ? 1 : 0;
    S().current = 0;
    S().modified = 0;
    if (Jukebox_IsPlaying()) {
        S().playState = JUKEBOX_MENU_PLAYING;
        // The index is taken before the stop, while the entry is still the current one. The music
        // falls silent here, but playState keeps PLAYING so that the panel or the commit starts it
        // again.
        S().current = PlayingIndex();
        Jukebox_Stop(0);
    } else {
        S().playState = Jukebox_IsPaused() ? JUKEBOX_MENU_PAUSED : JUKEBOX_MENU_STOPPED;
    }
    JukeboxMenu_FillCatalogue();
}

// Null for an invalid row, a performer without a picture, a texture that isn't loaded or one that
// is still unbound.
TEXTURE_RECORD* JukeboxMenu_AlbumTexture(int32_t row)
{
    if (!ValidRow(row)) return nullptr;
    const NAME_HASH name = JukeboxMenu_AlbumPicture(S().list[row].group);
    if (name == 0) return nullptr;
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
    // One left in its stored form (its loader refused it) has nothing a material could sample.
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

int32_t JukeboxMenu_BindAlbum(MATERIAL* material, int32_t row)
{
    if (material == nullptr) return 0;
    TEXTURE_RECORD* t = JukeboxMenu_AlbumTexture(row);
    const int32_t bound = t != nullptr && Material_BindTexture(material, t, JUKEBOX_ALBUM_PARAM) ? 1 : 0;
    material->flags &= ~1u;
    // Without a picture the whole mask is cleared, so the material doesn't go on showing the
    // previous row's album.
    material->layerMask = bound ? 0xFFFFFFFFu : 0u;
    S().album = bound ? t : nullptr;
    return bound;
}

int32_t JukeboxMenu_IsChecked(int32_t row) { return ValidRow(row) && Find(S().list[row]) != nullptr ? 1 : 0; }

// Unticking removes the song, ticking adds it and plays it at once. playState is left alone in
// both cases, so what happens on exit still follows the panel's last choice and wasEmpty.
void JukeboxMenu_ToggleRow(int32_t row)
{
    if (!ValidRow(row)) return;
    const JUKEBOX_CATALOGUE_ROW& r = S().list[row];
    if (JUKEBOX_ENTRY* e = Find(r)) {
        // The song must stop before its entry is removed, or the jukebox would go on with an entry
        // that is no longer on the list.
        if (e == Jukebox_GetCurrentEntry() && (Jukebox_IsPlaying() || Jukebox_IsPaused())) Jukebox_Stop(0);
        Jukebox_RemoveEntry(e);
        // Removing an entry can shift the indexes behind it, so the index is read again.
        S().current = PlayingIndex();
        S().modified = 1;
        return;
    }
    // A full playlist ignores the tick and does not count as modified.
    if (Jukebox_GetEntryCount() >= JUKEBOX_PLAYLIST_CAPACITY) return;
    JUKEBOX_ENTRY* added = Jukebox_AddEntry(r.group, r.track, r.id);
    if (added == nullptr) return;
    S().modified = 1;
    UserPlaylistOn(true);
    S().current = Jukebox_GetEntryIndex(added);
    JukeboxMenu_PlayCurrent();
}

// Starts the song at S().current from its beginning. An empty playlist only stops what plays.
// playState is not set here; callers that mean to change it do so themselves.
void JukeboxMenu_PlayCurrent()
{
    StopWhatPlays();
    const int32_t n = Jukebox_GetEntryCount();
    if (n == 0) return;
    // Songs may have been removed since the index was stored; one out of range falls back to the
    // first song.
    if (S().current >= n || S().current < 0) S().current = 0;
    UserPlaylistOn(true);
    Jukebox_PlayEntry(Jukebox_GetEntryAt(S().current));
}

void JukeboxPanel_Activate(MENU_CONTROLLER*)
{
    const int32_t n = Jukebox_GetEntryCount();
    switch (S().panel) {
    case JUKEBOX_PANEL_PREVIOUS:
    case JUKEBOX_PANEL_NEXT: {
        if (n == 0) break;
        const bool forward = S().panel == JUKEBOX_PANEL_NEXT;
        if (!Jukebox_IsPlaying() && !Jukebox_IsPaused()) {
            // With nothing running, only the index moves, wrapping at both ends: of 5 songs, next
            // from 4 gives 0 and previous from 0 gives 4. Play then starts there.
            S().current = forward ? (S().current + 1 >= n ? 0 : S().current + 1) : (S().current <= 0 ? n - 1 : S().current - 1);
            break;
        }
        if (Jukebox_IsPaused()) Jukebox_Resume();
        S().playState = JUKEBOX_MENU_PLAYING;
        forward ? Jukebox_AdvanceNext() : Jukebox_AdvancePrevious();
        // The jukebox picks the song itself when it advances, so the index is read back from it
        // instead of being counted here.
        S().current = PlayingIndex();
        break;
    }
    case JUKEBOX_PANEL_PLAY_PAUSE:
        // Goes by playState, not by the jukebox. PanelOpen stops the jukebox, so a PAUSED state
        // can meet one that isn't paused; the song is then started afresh instead of resumed.
        if (S().playState != JUKEBOX_MENU_PLAYING) {
            const bool paused = Jukebox_IsPaused() != 0;
            S().playState = JUKEBOX_MENU_PLAYING;
            if (paused) {
                Jukebox_Resume();
            } else {
                JukeboxMenu_PlayCurrent();
            }
        } else {
            S().playState = JUKEBOX_MENU_PAUSED;
            Jukebox_Pause();
        }
        break;
    // S().current is kept, so play after stop starts the same song again.
    case JUKEBOX_PANEL_STOP:
        S().playState = JUKEBOX_MENU_STOPPED;
        if (Jukebox_IsPaused()) Jukebox_Resume();
        StopWhatPlays();
        break;
    case JUKEBOX_PANEL_MODE: {
        const int32_t mode = Jukebox_GetPlayMode();
        // Cycles in order, repeat, shuffle and back to in order; any other value also leads to in
        // order.
        Jukebox_SetPlayMode(mode == JUKEBOX_MODE_IN_ORDER ? JUKEBOX_MODE_REPEAT
                            : mode == JUKEBOX_MODE_REPEAT ? JUKEBOX_MODE_SHUFFLE
                                                          : JUKEBOX_MODE_IN_ORDER);
        break;
    }
    default: break;
    }
}

// Carries the edits and the wished playback state over to the menus. The order matters: stop, sort
// and save, settle playState, start or stop the music, and only then switch the music context.
void JukeboxMenu_Commit()
{
    // The options changed: they are saved with the playlist.
    GameSettings_SetOptionWord(MENU_MUSIC_OPTION_CHANGED, 1);
    // Sorting removes every entry, so nothing may be playing while it runs.
    StopWhatPlays();
    if (S().modified) {
        SortPlaylist();
        Jukebox_SaveUserPlaylist();
        // After sorting, the old index would point at some other song.
        S().current = 0;
    }
    const int32_t n = Jukebox_GetEntryCount();
    if (n == 0) {
        // Nothing can play from an empty playlist, whatever the panel last chose.
        S().playState = JUKEBOX_MENU_STOPPED;
    } else if (S().wasEmpty) {
        S().playState = JUKEBOX_MENU_PLAYING;
        S().current = 0;
    }
    switch (S().playState) {
    case JUKEBOX_MENU_PLAYING:
        UserPlaylistOn(true);
        JukeboxMenu_PlayCurrent();
        break;
    case JUKEBOX_MENU_PAUSED:
        UserPlaylistOn(true);
        JukeboxMenu_PlayCurrent();
        // Playback has to be started before it can be paused, because everything was stopped
        // above.
        Jukebox_Pause();
        break;
    default:
        if (n > 0) {
            JukeboxMenu_PlayCurrent();
            StopWhatPlays();
        }
        // This has to come last: JukeboxMenu_PlayCurrent has just turned the user list on.
        UserPlaylistOn(false);
        break;
    }
    // The menu music reads the user-list word when its context is set, so the switch above must be
    // done by now.
    MenuMusic_SetContext(kMenuMusicMenus);
    // Runs even when no song changed, so the option words set above are saved as well.
    Jukebox_SaveUserPlaylist();
}

void JukeboxMenu_OnExit(MENU_CONTROLLER*)
{
    // The commit comes first, while the state it reads is still whole.
    JukeboxMenu_Commit();
    if (S().playState == JUKEBOX_MENU_PAUSED && Jukebox_IsPaused()) Jukebox_Resume();
    UnloadArchive();
    // The texture came from the archive that has just been unloaded, so the pointer must not
    // outlive it.
    S().album = nullptr;
    FreeList();
    PROFILE_SLOT* profile = Profile();
    const int32_t user = S().profileSlot >= 0 ? UserSlot_FromPort(S().profileSlot) : -1;
    // Both dirty flags come from MainToggle, which sets them only if a profile was active on
    // opening. This step also needs its user to be signed in; the achievement below needs only the
    // profile.
    if (S().profileDirty && profile != nullptr && user >= 0 && UserSlot_IsSignedIn(user)) UserSlot_Activate(user);
    if (S().playlistDirty && profile != nullptr) Achievement_UnlockLevel(profile, kProfileFlagPlaylist, 1);
    S().profileDirty = S().playlistDirty = 0;
    S().restoreRow = -1;
}

// ---- The biography ----

namespace {

// The biography of the selected row's performer: the first entry of the jukebox package's table
// under the name's hash and the biography key; a performer without a name has the placeholder.
TEXT_HANDLE BiographyText()
{
    if (!ValidRow(S().selected)) return TEXT_HANDLE(JUKEBOX_TEXT_NO_BIOGRAPHY);
    const JUKEBOX_CATALOGUE_ROW& r = S().list[S().selected];
    const JUKEBOX_PERFORMER* p = Jukebox_GetCatalogueEntry(r.group);
    // The key belongs to the track, so two songs of one group can lead to different texts. A track
    // number out of range counts as having no key.
    const char16_t* name = p != nullptr && r.track >= 0 && r.track < p->trackCount ? p->tracks[r.track].biographyKey : nullptr;
    if (name == nullptr || name[0] == 0) return TEXT_HANDLE(JUKEBOX_TEXT_NO_BIOGRAPHY);
    uint32_t id = 0;
    StringRes_GetText(&id, u"JUKEBOX", nullptr, Hash_Wide(name), JUKEBOX_BIO_SECOND_KEY, 0);
    // Only an id with its lowest bit set is used as a text. If the lookup finds nothing, id is
    // still 0 and the page stays empty, without the placeholder.
    return TEXT_HANDLE((id & 1u) != 0 ? id : 0u);
}

void ShowScroll(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* layout = c != nullptr ? Menu_GetLayout(c) : nullptr;
    if (layout == nullptr) return;
    // Past this check the divisor below is at least 1. The element's time runs from 0 to 0.5: with
    // 20 lines more than fit and firstLine at 10, it is 10 / 20 * 0.5 = 0.25.
    const bool scrolls = S().bioLines > JUKEBOX_BIO_VISIBLE;
    Layout_SetElementVisible(layout, scrolls ? 1 : 0, kBioScroll);
    if (scrolls)
        Layout_SetElementTime(layout, kBioScroll,
                              static_cast<float>(S().firstLine) / static_cast<float>(S().bioLines - JUKEBOX_BIO_VISIBLE) * 0.5f);
}

}  // namespace

// Builds the wrapped text of the row in S().selected, which must be set before the page is pushed.
// Any earlier text is freed first, so building again doesn't leak. The wrapper refers to g_bioText
// and that to S().bio, so all three must live until BeatsBio_Free.
void BeatsBio_Build(MENU_CONTROLLER* c)
{
    BeatsBio_Free(c);
    S().bio = static_cast<char16_t*>(
        Main_GetGameHeap()->Alloc(sizeof(char16_t) * JUKEBOX_BIO_CHARS, 4, HEAP_MODE_DEFAULT, u"jukeboxmenu", __LINE__));
    // The line count is still 0 here, so the page draws blank lines and no scroll bar.
    if (S().bio == nullptr) return;
    StringBuffer_Set(&g_bioText, S().bio, JUKEBOX_BIO_CHARS, 0);
    // A longer text is cut at the buffer: the wrapper never reads past it.
    const TEXT_HANDLE text = BiographyText();
    TextHandle_Resolve(&text, &g_bioText);
    TextWrap_Init(&S().wrap, &g_bioText, JUKEBOX_BIO_FONT, JUKEBOX_BIO_WIDTH);
    S().bioLines = TextWrap_Layout(&S().wrap);
    S().firstLine = 0;
    if (c != nullptr && S().bioLines > JUKEBOX_BIO_VISIBLE) Menu_SetPageText(c, 7, TEXT_HANDLE(JUKEBOX_TEXT_SCROLL_HINT));
    ShowScroll(c);
}

void BeatsBio_DrawScrollBar()
{
    // This check also keeps the divisor below above 0. The position given to the bar runs from 0
    // to 1, unlike the element time in ShowScroll, which ends at 0.5.
    if (S().bio == nullptr || S().bioLines <= JUKEBOX_BIO_VISIBLE) return;
    ListSprites_DrawScrollBar(JUKEBOX_BIO_BAR_X, JUKEBOX_BIO_BAR_Y, JUKEBOX_BIO_BAR_HEIGHT,
                              static_cast<float>(S().firstLine) / static_cast<float>(S().bioLines - JUKEBOX_BIO_VISIBLE));
    ++S().barsDrawn;
}

void BeatsBio_Free(MENU_CONTROLLER*)
{
    // The wrapper goes first because it works on the text freed next; resetting g_bioText at the
    // end drops its reference to that memory.
    TextWrap_Release(&S().wrap);
    if (S().bio != nullptr) Main_GetGameHeap()->Free(S().bio, u"jukeboxmenu", __LINE__);
    S().bio = nullptr;
    S().bioLines = S().firstLine = 0;
    StringBuffer_Init(&g_bioText);
}

// A step that would pass either end is refused whole and returns 0. If 17 lines are visible and
// the text has 20, firstLine can reach 3: one more step gives 4 + 17 = 21, which is past 20. A
// text that fits can't be scrolled down at all.
int32_t BeatsBio_Scroll(int32_t step)
{
    const int32_t to = S().firstLine + step;
    if (step < 0 ? to < 0 : to + JUKEBOX_BIO_VISIBLE > S().bioLines) return 0;
    S().firstLine = to;
    return 1;
}

void BeatsBio_Line(TEXT_HANDLE* out, int32_t visibleLine)
{
    const int32_t line = S().firstLine + visibleLine;
    if (S().bio == nullptr || visibleLine < 0 || visibleLine >= JUKEBOX_BIO_VISIBLE || line >= S().bioLines) {
        // Lines past the end of the text are cleared, so a short biography leaves no words of an
        // earlier one behind.
        TextHandle_Release(out);
        return;
    }
    TextWrap_GetLine(out, &S().wrap, line);
}

// ---------------------------------------------------------------------------------------------
// The screens

namespace {

MENU_LIST* List(MENU_CONTROLLER* c) { return c != nullptr ? Menu_GetList(c, 0) : nullptr; }
// Gives 0 when there is no list; on an empty catalogue ValidRow then rejects that row.
int32_t CursorRow(MENU_CONTROLLER* c)
{
    MENU_LIST* l = List(c);
    return l != nullptr ? MenuList_GetCursor(l) : 0;
}

// ---- The catalogue list ----
uint32_t Rows() { return static_cast<uint32_t>(S().count); }
// A row's id is its index in S().list, so the column functions that get the id can index the
// catalogue with it.
uint32_t RowId(uint32_t row) { return row; }
uint32_t Checked(uint32_t row) { return static_cast<uint32_t>(JukeboxMenu_IsChecked(static_cast<int32_t>(row))); }
TEXT_HANDLE RowText(uint32_t row, uint32_t performer)
{
    TEXT_HANDLE t;
    if (!ValidRow(static_cast<int32_t>(row))) return t;
    const JUKEBOX_CATALOGUE_ROW& r = S().list[row];
    // Built on the spot from the catalogue row, because most lookups can't count on the song being
    // on the playlist.
    JUKEBOX_ENTRY e{};
    e.number = r.group;
    e.track = r.track;
    e.checkWord = r.id;
    performer ? Jukebox_GetTrackPerformer(&t, &e) : Jukebox_GetTrackTitle(&t, &e);
    return t;
}

constexpr uint32_t kText = ListFormat(LIST_KIND_TEXT, 0, 0);
constexpr uint32_t kCheck = ListFormat(LIST_KIND_CHECK, 0, 0);
const LIST_BINDING kCheckValue = {ListFn(&Checked), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kTitleValue = {ListFn(&RowText), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, 0, 0, 0}};
// Both text columns call RowText; the second number feeds its constant argument, 0 for the title
// and 1 for the performer.
const LIST_BINDING kPerformerValue = {ListFn(&RowText), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, 1, 0, 0}};
const LIST_COLUMN kCheckColumn = {kCheck, &kCheckValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN kTitleColumn = {kText, &kTitleValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN kPerformerColumn = {kText, &kPerformerValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN* const kColumns[] = {&kCheckColumn, &kTitleColumn, &kPerformerColumn, nullptr};
const LIST_BINDING kCount = {ListFn(&Rows), ListArgs(0), {}};
const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                               0,       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 40.0f, 600.0f, 90.0f, 430.0f}, {nullptr, 0, 0, 0, 0}};

constexpr NAME_HASH kMarkElement = JUKEBOX_LIST_BUTTONS_ELEMENT;
constexpr NAME_HASH kBioButton = 0x8864C112u, kPanelButton = 0x9AAB3314u;

// 0 stands for no node or a node without a name, and matches none of the button hashes.
NAME_HASH HoveredName(MENU_CONTROLLER* c)
{
    if (c == nullptr || c->hovered.object == nullptr) return 0;
    const char16_t* name = Node_GetText(c->hovered.object, SCENE_PROP_TEXT_NAME);
    return name != nullptr && name[0] != 0 ? Hash_Wide(name) : 0;
}

// The album picture of the cursor's row on the playlist page (user word 0), of the biography's
// row on its page (1).
void AlbumCallback(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* n = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    JukeboxMenu_BindAlbum(static_cast<MATERIAL*>(n->object), n->user.word == 1 ? S().selected : CursorRow(n->controller));
}
const LAYOUT_OBJECT_ENTRY kMainAlbum[] = {{JUKEBOX_ALBUM_ELEMENT, JUKEBOX_ALBUM_MATERIAL, AlbumCallback, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_OBJECT_ENTRY kBioAlbum[] = {{JUKEBOX_ALBUM_ELEMENT, JUKEBOX_ALBUM_MATERIAL, AlbumCallback, 1}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kMainCallbacks = {nullptr, nullptr, kMainAlbum, nullptr, nullptr, nullptr, nullptr, nullptr};

void MainOpen(MENU_CONTROLLER* c) { JukeboxMenu_OnOpen(c); }
void MainExit(MENU_CONTROLLER* c) { JukeboxMenu_OnExit(c); }
void MainReady(MENU_CONTROLLER* c)
{
    // The row was stored by MainBio, so coming back from the biography lands on the same song. It
    // is used once and then cleared to -1.
    if (MENU_LIST* l = List(c); l != nullptr && S().restoreRow >= 0) MenuList_SetCursor(l, S().restoreRow);
    S().restoreRow = -1;
    Menu_MarkStandardNodes(c);
    static const LAYOUT_NODE_REF kButtons[] = {{kMarkElement, kBioButton}, {kMarkElement, kPanelButton}};
    Layout_MarkNodes(Menu_GetLayout(c), kButtons, 2);
}
void MainToggle(MENU_CONTROLLER* c)
{
    JukeboxMenu_ToggleRow(CursorRow(c));
    if (S().profileSlot >= 0) S().profileDirty = S().playlistDirty = 1;
    // The check column is read from the playlist, so the list has to be refreshed to show the new
    // tick.
    if (MENU_LIST* l = List(c)) MenuList_Refresh(l);
}
void MainBio(MENU_CONTROLLER* c)
{
    S().restoreRow = CursorRow(c);
    // Set before the push, because the biography page builds its text and picks its album from
    // this row.
    S().selected = S().restoreRow;
    Menu_Push(c, &Beats_Bio);
}
void MainPanel(MENU_CONTROLLER* c)
{
    S().selected = CursorRow(c);
    Menu_PushOverlay(c, &Beats_Panel);
}
// Clicks are turned into the events that open the same pages from the pad, so both ways run the
// same handlers.
void MainClick(MENU_CONTROLLER* c)
{
    const NAME_HASH name = HoveredName(c);
    if (name == kBioButton) Menu_SendEvent(c, 0, MENU_EVENT_ALTERNATE);
    if (name == kPanelButton) Menu_SendEvent(c, 0, MENU_EVENT_ACTION3);
}

// ---- The biography page ----
void BioBuild(MENU_CONTROLLER* c) { BeatsBio_Build(c); }
void BioFree(MENU_CONTROLLER* c) { BeatsBio_Free(c); }
void BioScroll(MENU_CONTROLLER* c, int32_t step)
{
    // The cue sounds only if the text really moved; at either end the step is silent.
    if (BeatsBio_Scroll(step)) Menu_PlaySound(kCueMove);
    ShowScroll(c);
}
void BioUp(MENU_CONTROLLER* c) { BioScroll(c, -1); }
void BioDown(MENU_CONTROLLER* c) { BioScroll(c, 1); }
void BioWheel(MENU_CONTROLLER* c)
{
    // One line per event however far the wheel turned; a negative turn moves down the text.
    if (c->wheel != 0.0f) BioScroll(c, c->wheel < 0.0f ? 1 : -1);
}
void BioLineCallback(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (t->text != nullptr) BeatsBio_Line(t->text, static_cast<int32_t>(t->user.word));
}

// Wraps the array so that MakeBioTexts can return it, which a plain array does not allow. The
// extra place holds the closing zero entry.
struct BIO_TEXTS {
    LAYOUT_TEXT_ENTRY entries[JUKEBOX_BIO_VISIBLE + 1];
};
// The position in this list is the visible line number, so the order of the names must not change.
constexpr NAME_HASH kBioLineFields[JUKEBOX_BIO_VISIBLE] = {
    Hash_NarrowConst("TEXT_BIO_LINE_00"), Hash_NarrowConst("TEXT_BIO_LINE_01"), Hash_NarrowConst("TEXT_BIO_LINE_02"),
    Hash_NarrowConst("TEXT_BIO_LINE_03"), Hash_NarrowConst("TEXT_BIO_LINE_04"), Hash_NarrowConst("TEXT_BIO_LINE_05"),
    Hash_NarrowConst("TEXT_BIO_LINE_06"), Hash_NarrowConst("TEXT_BIO_LINE_07"), Hash_NarrowConst("TEXT_BIO_LINE_08"),
    Hash_NarrowConst("TEXT_BIO_LINE_09"), Hash_NarrowConst("TEXT_BIO_LINE_10"), Hash_NarrowConst("TEXT_BIO_LINE_11"),
    Hash_NarrowConst("TEXT_BIO_LINE_12"), Hash_NarrowConst("TEXT_BIO_LINE_13"), Hash_NarrowConst("TEXT_BIO_LINE_14"),
    Hash_NarrowConst("TEXT_BIO_LINE_15"), Hash_NarrowConst("TEXT_BIO_LINE_16")};
constexpr BIO_TEXTS MakeBioTexts()
{
    BIO_TEXTS t{};
    // The line number travels as the entry's user word and comes back to BioLineCallback, so one
    // callback serves every line.
    for (int32_t i = 0; i < JUKEBOX_BIO_VISIBLE; ++i) t.entries[i] = {kBioElement, kBioLineFields[i], BioLineCallback, static_cast<uint32_t>(i)};
    t.entries[JUKEBOX_BIO_VISIBLE] = {0, 0, nullptr, 0};
    return t;
}
constexpr BIO_TEXTS kBioTexts = MakeBioTexts();
const LAYOUT_CALLBACK_TABLE kBioCallbacks = {kBioTexts.entries, nullptr, kBioAlbum, nullptr, nullptr, nullptr, nullptr, nullptr};
void BioDraw(MENU_CONTROLLER*) { BeatsBio_DrawScrollBar(); }

// ---- The transport panel ----
constexpr NAME_HASH kPanelElement = JUKEBOX_PANEL_ELEMENT;
// PanelOver stores the index of the matching hash in S().panel, so the order here must follow the
// JUKEBOX_PANEL values.
constexpr NAME_HASH kPanelButtons[5] = {0xD36FE1CAu, 0xC06309A0u, 0xBA756E04u, 0x990A0D01u, 0x2FB55A44u};
constexpr NAME_HASH kModeButtons[3] = {0x89B636E9u, 0x8F72F5B0u, 0xA9D91202u};  // play modes 0, 1, 2

void PanelOpen(MENU_CONTROLLER*)
{
    S().panel = JUKEBOX_PANEL_PLAY_PAUSE;
    // A song started by a tick on the list falls silent here unless playState is PLAYING; in that
    // case S().current starts from its beginning.
    StopWhatPlays();
    if (S().playState == JUKEBOX_MENU_PLAYING) JukeboxMenu_PlayCurrent();
}
void PanelReady(MENU_CONTROLLER* c)
{
    LAYOUT_NODE_REF refs[8];
    for (int32_t i = 0; i < 5; ++i) refs[i] = {kPanelElement, kPanelButtons[i]};
    for (int32_t i = 0; i < 3; ++i) refs[5 + i] = {kPanelElement, kModeButtons[i]};
    Layout_MarkNodes(Menu_GetLayout(c), refs, 8);
}
void PanelActivate(MENU_CONTROLLER* c) { JukeboxPanel_Activate(c); }
// Left and right stop at the first and last button, which keeps S().panel within the cases of
// JukeboxPanel_Activate.
void PanelLeft(MENU_CONTROLLER*)
{
    if (S().panel > JUKEBOX_PANEL_PREVIOUS) --S().panel;
}
void PanelRight(MENU_CONTROLLER*)
{
    if (S().panel < JUKEBOX_PANEL_MODE) ++S().panel;
}
// Pointing at something that is no panel button keeps the current choice.
void PanelOver(MENU_CONTROLLER* c)
{
    const NAME_HASH name = HoveredName(c);
    for (int32_t i = 0; i < 5; ++i)
        if (kPanelButtons[i] == name) S().panel = i;
}
void PanelClick(MENU_CONTROLLER* c)
{
    const NAME_HASH name = HoveredName(c);
    // A mode button sets its mode directly, without cycling and without moving S().panel. Any
    // other click acts as a confirm on the button that PanelOver last chose.
    for (int32_t mode = 0; mode < 3; ++mode) {
        if (kModeButtons[mode] != name) continue;
        Jukebox_SetPlayMode(mode);
        return;
    }
    Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
}

// Makes a list of one call and its end mark; the name is undefined again right after its last use.
#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kMainOpen, MainOpen);
A(kMainExit, MainExit);
A(kMainReady, MainReady);
A(kMainToggle, MainToggle);
A(kMainBio, MainBio);
A(kMainPanel, MainPanel);
A(kMainClick, MainClick);
A(kBioBuild, BioBuild);
A(kBioFree, BioFree);
A(kBioUp, BioUp);
A(kBioDown, BioDown);
A(kBioWheel, BioWheel);
A(kBioDraw, BioDraw);
A(kPanelOpen, PanelOpen);
A(kPanelReady, PanelReady);
A(kPanelActivate, PanelActivate);
A(kPanelLeft, PanelLeft);
A(kPanelRight, PanelRight);
A(kPanelOver, PanelOver);
A(kPanelClick, PanelClick);
#undef A
// The biography closes on the event that opened it, and so does the panel.
const MENU_ACTION kPop[] = {MenuAction_Pop(), MenuAction_End()};

const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kMainOpen},    {MENU_EVENT_EXIT, kMainExit},      {MENU_EVENT_READY, kMainReady},
    {MENU_EVENT_CONFIRM, kMainToggle}, {MENU_EVENT_ALTERNATE, kMainBio}, {MENU_EVENT_ACTION3, kMainPanel},
    {MENU_EVENT_POINTER_CLICK, kMainClick}, {0, nullptr},
};
// The text is built on ready and freed on leave, so the buffer exists only while the page is up.
// The scroll bar is drawn after the page and so lies on top of it.
const MENU_EVENT_PAIR kBioEvents[] = {
    {MENU_EVENT_READY, kBioBuild}, {MENU_EVENT_LEAVE, kBioFree}, {MENU_EVENT_ALTERNATE, kPop},
    {MENU_EVENT_UP, kBioUp},       {MENU_EVENT_DOWN, kBioDown},  {MENU_EVENT_WHEEL, kBioWheel},
    {MENU_EVENT_AFTER_DRAW, kBioDraw}, {0, nullptr},
};
const MENU_EVENT_PAIR kPanelEvents[] = {
    {MENU_EVENT_ENTER, kPanelOpen},   {MENU_EVENT_READY, kPanelReady},        {MENU_EVENT_CONFIRM, kPanelActivate},
    {MENU_EVENT_LEFT, kPanelLeft},    {MENU_EVENT_RIGHT, kPanelRight},        {MENU_EVENT_ACTION3, kPop},
    {MENU_EVENT_POINTER_OVER, kPanelOver}, {MENU_EVENT_POINTER_CLICK, kPanelClick}, {0, nullptr},
};

}  // namespace

// Only this screen places a list, and it uses the list handler; the other two run on the standard
// one.
const MENU_DEFINITION Beats_Main = {nullptr, u"Beats_Main", kMainEvents, Menu_ListMenuHandler, 0, nullptr, 1, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPlacement, u"m4_beats_playlist",
                                    &kMainCallbacks, &QUICKNAV_BAR_NAVIGATION, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0};
const MENU_DEFINITION Beats_Bio = {nullptr, u"Beats_Bio", kBioEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"m4_beats_bio",
                                   &kBioCallbacks, nullptr, 0, 0, MENU_DEF_BACK, 0};
const MENU_DEFINITION Beats_Panel = {nullptr, u"Beats_Panel", kPanelEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"m4beats_panel",
                                     nullptr, nullptr, 0, 0, MENU_DEF_BACK, 0};
