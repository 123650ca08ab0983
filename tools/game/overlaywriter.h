// Writer of the game's overlay content: the score bug (a layout over a scene of plates and text
// fields bound to the score bug's, the teams' and the players' callbacks) in the static overlay
// archive, and the overlay set's members, each an archive holding one layout under the member's
// own name: a caption (title and subtitle), its 16:9 variant and a player caption (attached player).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"

inline constexpr const char* OVERLAYWRITER_STATIC_FILE = "overlay_static.iff";
inline constexpr NAME_HASH OVERLAYWRITER_SCOREBUG = Hash_NarrowConst("scorebug");
// The overlay set's members with a layout of their own, after the set's first (marker) member.
inline constexpr const char* OVERLAYWRITER_SET_LAYOUTS[3] = {"caption", "caption_wide", "player_caption"};

// The text fields of the score bug, by the name its bindings find them with.
struct OVERLAYWRITER_FIELD {
    const char16_t* name;
    const char16_t* callback;
    uint32_t args[3];
    float x, y;
};
const std::vector<OVERLAYWRITER_FIELD>& OverlayWriter_ScoreBugFields();

// The score bug's scene: home and away plates (materials "home_plate", "away_plate", "home_logo",
// "away_logo", "penalty_plate") and a text field per score bug field, held as long as it plays.
SCENE_DESC OverlayWriter_ScoreBugScene();
LAYOUT_WRITER_LAYOUT OverlayWriter_ScoreBugLayout();
// The score bug is the league banner: its element (0x8715EC39) carries the score bug's fields, and
// beside it stand the ticker strip and the ticker text (bound to the online-ticker callback) over
// plain scenes, with a clip for every animation the banner plays.
inline constexpr NAME_HASH OVERLAYWRITER_BANNER_ELEMENT = 0x8715EC39u;
inline constexpr NAME_HASH OVERLAYWRITER_TICKER_STRIP = 0x6F6F2241u;
inline constexpr NAME_HASH OVERLAYWRITER_TICKER_TEXT = 0x888D0AE7u;
static_assert(OVERLAYWRITER_SCOREBUG == 0x41267075u, "the score bug is the regular games' banner layout");
const std::vector<NAME_HASH>& OverlayWriter_BannerClips();
// The static overlay archive: the score bug's layout and scenes, the substitution panel, the coach
// clipboard, the box score and the online pre-game overlays.
std::vector<uint8_t> OverlayWriter_StaticArchive();
// "tutorial.iff": the tutorial overlay's layout (0x7741DBE1) with its title field, and the
// tutorials' page table "tutorial" the page screen reads under the "TUTORIAL" context.
inline constexpr NAME_HASH OVERLAYWRITER_TUTORIAL = 0x7741DBE1u;
std::vector<uint8_t> OverlayWriter_TutorialArchive();
// The layout of a set member by its name ("caption", "caption_wide", "player_caption") into an
// archive's main block with its scene.
void OverlayWriter_AddSetLayout(ARCHIVE_WRITER* writer, uint32_t dram, const std::string& member);

// The league's overlay scene types that live in the game data: the two team notice panels
// ("overlay_hpl9" away, "overlay_hpl10" home), animated scenes of a plate and the notice's text
// field ("notice_text") with the team's name above it ("team1name").
inline constexpr const char16_t* OVERLAYWRITER_NOTICE_SCENES[2] = {u"overlay_hpl9", u"overlay_hpl10"};
void OverlayWriter_AddNoticeScenes(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t vram);
// The league's other overlay scene types of the game data: the free-throw help bar, the
// rookie-challenge match-up and the free-throw shooter panel, each a plate with the text fields
// its cells fill.
void OverlayWriter_AddLeagueScenes(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t vram);
// The league's scene types of the overlay cache ("OVERLAYCACHE", an asynchronous archive): the
// sponsored starting line-up, the violation, the dunk-contest wipe, name, rules and round recaps,
// the street props list and the shootout's panels, each a plate with the text fields its cells fill.
void OverlayWriter_AddCacheScenes(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t vram);

// The tip-off fly-by (league scene type 9): the plain scene "street_flyby", a plate on the node
// "tipoff_mat" whose material the fly-by binds to one of the textures "tipoff_01" to "tipoff_03".
void OverlayWriter_AddFlyBy(ARCHIVE_WRITER* writer, uint32_t dram);
// The overlay scenes' sound bank (0x86E8E6E5): one short chime, streamed from the file below.
inline constexpr const char* OVERLAYWRITER_SOUND_FILE = "overlaysounds.bin";
void OverlayWriter_AddSoundBank(ARCHIVE_WRITER* writer, uint32_t dram);
std::vector<uint8_t> OverlayWriter_SoundData();

// "drillschallenge.iff": the drill-challenge presentation's information layout and the layouts of
// modes 0 to 3 (a header panel and the mode's panel, each a plate scene held while shown with its
// numbered text fields bound by position to the presentation's named callbacks and the medal and
// arrow materials it shows and hides), and the two team textures.
constexpr NAME_HASH OVERLAYWRITER_DRILL_INFO_LAYOUT = 0xEFD77A27u;
constexpr NAME_HASH OVERLAYWRITER_DRILL_INFO_ELEMENT = 0xCECE89B5u;
constexpr NAME_HASH OVERLAYWRITER_DRILL_HEADER_ELEMENT = 0x2EB3FE4Cu;
constexpr int32_t OVERLAYWRITER_DRILL_INFO_FIELDS = 11;
std::vector<uint8_t> OverlayWriter_DrillsChallengeArchive();

// The dunk contest's move list scenes (first page, dunk page, scroll bar; plate scenes named by
// the list's hashes, 5 s long, with the text nodes the list writes and the dunk page's gesture
// materials "d1c<row>", "d1v<step>c<row>" and their "_a" alternates), the replay prompt's
// looping scene with its two texts, and the twenty gesture pictures named like the gestures.
void OverlayWriter_AddDunkListScenes(ARCHIVE_WRITER* writer, uint32_t dram);

// The coach clipboard's layout: ten lines of ten texts bound to the clipboard's callbacks.
constexpr NAME_HASH OVERLAYWRITER_CLIPBOARD = Hash_NarrowConst("coach_clipboard");
enum : int32_t { OVERLAYWRITER_CLIPBOARD_LINES = 10, OVERLAYWRITER_CLIPBOARD_COLUMNS = 10 };
SCENE_DESC OverlayWriter_ClipboardScene();
LAYOUT_WRITER_LAYOUT OverlayWriter_ClipboardLayout();

// The box score's layout: a label row and the ten players with three statistics each.
constexpr NAME_HASH OVERLAYWRITER_BOXSCORE = Hash_NarrowConst("box_score");
SCENE_DESC OverlayWriter_BoxScoreScene();
LAYOUT_WRITER_LAYOUT OverlayWriter_BoxScoreLayout();

// The coach clipboard's eighteen panels, one layout each for the home and away side of the nine
// page types: the page's cursor element over a scene of text rows bound to the clipboard's
// callbacks (side, row), the side's element over a plate, and a short clip for every animation
// the panels play (show, first show, and the cursor's move and idle by row).
enum : int32_t { OVERLAYWRITER_COACH_PAGES = 9, OVERLAYWRITER_COACH_ANIMATED_ROWS = 6 };
inline constexpr NAME_HASH OVERLAYWRITER_COACH_AWAY_PANELS[OVERLAYWRITER_COACH_PAGES] = {
    0x8357F43Au, 0x9DF9B98Fu, 0x07B7433Fu, 0xBAB85E8Au, 0x977212E7u, 0xC78BD1EFu, 0x98DBE47Au, 0x345C5D28u, 0x4BF4AD76u};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_HOME_PANELS[OVERLAYWRITER_COACH_PAGES] = {
    0x3B385168u, 0xA35D5D57u, 0x785CFD1Au, 0x7446A06Fu, 0xB04098A4u, 0x48089352u, 0xA159B48Eu, 0xA1705777u, 0x9902067Au};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_CURSORS[OVERLAYWRITER_COACH_PAGES] = {
    0x3644E4E0u, 0xF4204111u, 0xC184DF73u, 0xCE6237FAu, 0x57C34698u, 0x4288E004u, 0x59F95D0Eu, 0x386F4521u, 0xAC798097u};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_AWAY_SIDE = 0xA4E6AE49u;
inline constexpr NAME_HASH OVERLAYWRITER_COACH_HOME_SIDE = 0xEDEA9D64u;
inline constexpr NAME_HASH OVERLAYWRITER_COACH_SHOW = 0xE125C6D6u;
inline constexpr NAME_HASH OVERLAYWRITER_COACH_FIRST_SHOW = 0x32BACC3Du;
inline constexpr NAME_HASH OVERLAYWRITER_COACH_MOVE_DOWN[OVERLAYWRITER_COACH_ANIMATED_ROWS] = {
    0x901D304Eu, 0xE71A00D8u, 0x7E135162u, 0x091461F4u, 0x9770F457u, 0xE077C4C1u};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_MOVE_UP[OVERLAYWRITER_COACH_ANIMATED_ROWS] = {
    0xB994445Bu, 0x72C897FEu, 0xF45CE550u, 0x3F0036F5u, 0x2205064Du, 0xE959D5E8u};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_IDLE_DOWN[OVERLAYWRITER_COACH_ANIMATED_ROWS] = {
    0xA6A61956u, 0xD1A129C0u, 0x48A8787Au, 0x3FAF48ECu, 0xA1CBDD4Fu, 0xD6CCEDD9u};
inline constexpr NAME_HASH OVERLAYWRITER_COACH_IDLE_UP[OVERLAYWRITER_COACH_ANIMATED_ROWS] = {
    0x7429F828u, 0xBF752B8Du, 0x39E15923u, 0xF2BD8A86u, 0xEFB8BA3Eu, 0x24E4699Bu};
// The clipboard menu's layout ("coach_clipboard", the timeout menu's scene) is the clipboard's
// layout with two plates that hide while the timeout clipboard is shown.
inline constexpr NAME_HASH OVERLAYWRITER_CLIPBOARD_HIDDEN[2] = {0xB6246308u, 0x20564A66u};
LAYOUT_WRITER_LAYOUT OverlayWriter_ClipboardMenuLayout();
const std::vector<NAME_HASH>& OverlayWriter_CoachPanelClips();
SCENE_DESC OverlayWriter_CoachPanelScene(int32_t side, int32_t page);
LAYOUT_WRITER_LAYOUT OverlayWriter_CoachPanelLayout(int32_t side, int32_t page);
void OverlayWriter_AddCoachPanels(ARCHIVE_WRITER* writer, uint32_t dram);
