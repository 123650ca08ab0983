// Writer of the game's own arena models: the hanging score cube (materials that carry the digit
// parameter and the digit texture slot) and the fly-through model (camera paths whose names end
// in their duration).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/anim/movespackage.h"
#include "tools/scene/scene.h"

// The cube's asset names, as the score cube feed looks them up.
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_PARAM = "CubeDigits";
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_SLOT = "DigitTexture";
inline constexpr const char* GAMEFOLDER_CUBE_DIGIT_TEXTURE = "cubedigits";

// A cube with `faces` materials sharing the digit effect (an array of 67 floats) and one
// plain material without the parameter.
SCENE_DESC GameFolder_ScoreCubeScene(int32_t faces = 4);
// A model whose cameras are the fly-through's paths, in the given order.
SCENE_DESC GameFolder_FlyThroughScene(const std::vector<std::u16string>& paths);

// A courtside cameraman prototype: a standing figure of two quads, its dressed body of the
// appearance kind, its kit of its own kind and a strap of no kind (switched off when dressed),
// through one effect with the four texture slots the dressing binds.
SCENE_DESC GameFolder_CameramanScene(int32_t prototype);
// The six prototypes and their second resources as scenes, and every texture the dressing binds
// (the twelve appearances, the three fixed ones and the prototypes' own) as small textures.
void GameFolder_AddCameramen(ARCHIVE_WRITER* writer, uint32_t dram);

// ---- The archives a game asks for ----
struct GAMEFOLDER_FILE {
    std::string name;
    std::vector<uint8_t> bytes;
};

inline constexpr NAME_HASH GAMEFOLDER_FLYTHROUGH_ARENA = 0xA898BE43u;  // the fly-through models' name keys
inline constexpr NAME_HASH GAMEFOLDER_FLYTHROUGH_OUTDOOR = 0x1AB5DA79u;
inline constexpr NAME_HASH GAMEFOLDER_FLYTHROUGH_SPECIAL = 0x0B2D3CBCu;
inline constexpr const char* GAMEFOLDER_CUBE_MODEL = "scorecube";

// Small, well-formed archives under the names the game loader's list asks for in an exhibition
// game in arena `arenaId` and in a dunk contest: context sets for "gamedataset.iff" (members
// "gamedataset_<name>" for each data set name), the overlay sets and the audio sets, each with
// its member archives; the stadium archive "s<arena>.iff" with the score cube, its digit texture,
// the fly-through models and the stadium's scenes (arena, court side with its locators, camera
// flights, targets and positions); and one plain archive (an empty scene named after the file) for
// every other file of fixed name, the crowd's sound banks among them; "gamedata.iff" holds the
// moves clip package; the sample league's team files ("uniform0.iff" to "uniform3.iff") and coach file
// ("coach000.iff") with the arena people's team and coach content; the sample playbook
// ("plays.dat"). The roster's own files
// (uniforms, coaches, player bodies and shoes) come from GameFolder_PlainArchives.
std::vector<GAMEFOLDER_FILE> GameFolder_GameArchives(int32_t arenaId, const std::vector<std::u16string>& dataSets = {u"exhibition", u"dunkcontest", u"announcers", u"hplfinals_generic", u"halftime"});
// The game data archive: a scene named after the file and the moves clip package (the clips
// every move table binds), which the game loads under its GAMEDATA context.
inline constexpr const char* GAMEFOLDER_GAMEDATA_FILE = "gamedata.iff";
std::vector<uint8_t> GameFolder_GameDataArchive(const std::vector<MOVES_CLIP_SPEC>& moves);
// The court light map the game data archive carries: a grey-scale texture (one byte a cell of
// 12.244 cm, rows along the court) named 0xAA18A5B5, brightest over the centre circle and the
// lanes, falling off toward the side lines and the baselines.
inline constexpr uint16_t GAMEFOLDER_LIGHTMAP_WIDTH = 127;
inline constexpr uint16_t GAMEFOLDER_LIGHTMAP_HEIGHT = 234;
std::vector<uint8_t> GameFolder_CourtLightMapTexels();
// An 8-bit grey texture of the given texels (width x height bytes, row by row) into an archive.
void GameFolder_AddGreyTexture(ARCHIVE_WRITER* writer, NAME_HASH name, uint16_t width, uint16_t height,
                               const std::vector<uint8_t>& texels);
// One plain archive: an empty scene named after the file.
std::vector<uint8_t> GameFolder_MarkerArchive(const std::string& name);
// Plain archives under the given names: a roster's uniforms ("<stem>.iff"), coaches, player
// bodies and shoes, whose names come from the roster the game is played with.
std::vector<GAMEFOLDER_FILE> GameFolder_PlainArchives(const std::vector<std::string>& names);
// The crowd's sound banks for a venue ("inside" or "dunkcontest"): the loop archive
// "crowd_loops_<venue>.iff" and the twelve streamed cue archives "<cue>_<venue>.iff" (each with
// its data file "<cue>_<venue>.dat"), every one holding a short sound named after it.
inline constexpr int32_t GAMEFOLDER_CROWD_CUE_COUNT = 12;
extern const char* const GAMEFOLDER_CROWD_CUES[GAMEFOLDER_CROWD_CUE_COUNT];
std::vector<GAMEFOLDER_FILE> GameFolder_CrowdArchives(const std::string& venue);
// The stadium archive alone.
std::vector<uint8_t> GameFolder_StadiumArchive();
