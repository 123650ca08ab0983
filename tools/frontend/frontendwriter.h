// Writer of the front end's archives: "frontend.iff" and "frontend_sync.iff" (static), the two
// backdrop movie archives, the three logo archives and "portrait.iff" (asynchronous: a directory
// and a data file beside it). Logos and portraits are procedural textures named as the front end
// looks them up: "logo%03d" and "logo_small%03d" by team number with "logo_small998" for no team,
// "%04d" by portrait number and the fallback "nophoto".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

struct FRONTEND_FILE {
    std::string name;
    std::vector<uint8_t> bytes;
};

// What the archives hold: the teams' logo numbers and the portrait numbers.
struct FRONTEND_CONTENT {
    std::vector<uint16_t> teamNumbers;
    std::vector<uint16_t> portraitNumbers;
    std::vector<uint16_t> courtNumbers;  // the arenas' numbers: "streetshots.iff" holds a shot of each
};

// A texture of width x height A8R8G8B8 texels: a disc of `colour` on a darker ring, so that
// logos and portraits differ by number. Needs a main (0) and a graphics (1) block.
void FrontEndWriter_AddTexture(ARCHIVE_WRITER* writer, NAME_HASH name, uint32_t colour, uint32_t size);
// The privacy text resource "privacy" of "frontend.iff": the text's UTF-16 units, no terminator.
inline constexpr const char16_t* FRONTEND_PRIVACY_TEXT =
    u"Online play sends your profile name and game results to the game service; nothing else leaves this machine.";
std::vector<uint8_t> FrontEndWriter_PrivacyText(const char16_t* text);
void FrontEndWriter_AddPrivacy(ARCHIVE_WRITER* writer, uint32_t dram, const char16_t* text);
// The colour a number's picture is drawn in.
uint32_t FrontEndWriter_Colour(uint32_t number);
// A club's logo colour: a sample club's own colour (team numbers 1 to 30), which its uniforms and
// its team record carry too; any other number's as above.
uint32_t FrontEndWriter_TeamColour(uint32_t number);
// A team's 3D logo for "logos3d.iff": a model named by the team's three-digit number, drawn from
// flat shapes in the team's colour with its number across it.
struct SCENE_DESC;
SCENE_DESC FrontEndWriter_LogoModel(uint32_t number);
// An asynchronous archive of the writer: its directory file and the data file it names.
void FrontEndWriter_AddAsync(std::vector<FRONTEND_FILE>* out, const std::string& name, const ARCHIVE_WRITER& w);

// A short movie (48 x 32, `frames` intra frames at 30 a second, its shade from the seed) as a
// movie resource: its byte count, then the movie.
std::vector<uint8_t> FrontEndWriter_MovieResource(uint32_t seed, int32_t frames);
// The movie archive of a side (0 left, 1 right): a movie for every name its sets list.
ARCHIVE_WRITER FrontEndWriter_MovieArchive(int32_t side, int32_t frames);

// The quad model small logos are drawn on (its material "mat_teamlogo1" has a "BaseSampler"),
// under the hash the front end looks it up by.
inline constexpr NAME_HASH FRONTEND_SMALL_LOGO_QUAD = 0x102BA6E1u;
void FrontEndWriter_AddSmallLogoQuad(ARCHIVE_WRITER* writer, uint32_t dram);
// The "template_helpbar" layout the backdrop refers to: the help bar's element with its legend
// field (the text of kind 17) and its line that help is available (kind 1).
constexpr NAME_HASH FRONTEND_HELPBAR_ELEMENT = 0x8149CD5Du;
constexpr const char16_t* FRONTEND_HELPBAR_LEGEND_FIELD = u"HELP_LEGEND_ABRZ7LN";     // 0x17C2D9A3
constexpr const char16_t* FRONTEND_HELPBAR_HELP_FIELD = u"HELP_AVAILABLE_ABY7IOW";   // 0x3E12B118
void FrontEndWriter_AddHelpBar(ARCHIVE_WRITER* w, uint32_t dram);
// The "template_menu_backdrop" layout with its scenes: the movie screens, the loader picture, the
// centre column and the mirror of the reflection target (a layout of its own drawn into it).
void FrontEndWriter_AddBackdrop(ARCHIVE_WRITER* writer, uint32_t dram);
std::vector<uint8_t> FrontEndWriter_MenusArchive();
std::vector<uint8_t> FrontEndWriter_SyncArchive();
// The portraits of those numbers ("%04u") and the "nophoto" fallback.
ARCHIVE_WRITER FrontEndWriter_PortraitArchive(const std::vector<uint16_t>& numbers);
std::vector<FRONTEND_FILE> FrontEndWriter_Archives(const FRONTEND_CONTENT& content);
// Every file into the folder; false when one cannot be written.
bool FrontEndWriter_SaveAll(const std::string& folder, const FRONTEND_CONTENT& content);
