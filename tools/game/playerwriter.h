// Writer of the players' placeholder models on the people writer's humanoid: the court bodies of
// the three details (the two lower ones carrying one material per jersey and shorts scene), the
// bench and reflection bodies, the fifteen jersey and three shorts scenes, the textures bound from
// any package, and each uniform archive's textures and uniform data record in its team colour.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/game/peoplewriter.h"

// The global player models by name hash, in the order written.
std::vector<PEOPLE_ENTRY> PlayerWriter_GlobalModels();
// Into the game data archive: the global models and textures.
void PlayerWriter_AddGlobal(ARCHIVE_WRITER* writer, uint32_t dram);
// Into a uniform archive: its textures in the colour and the "unidata" record.
void PlayerWriter_AddUniform(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t colour);
// The colour of an archive's uniform: opaque, from the number in the archive name.
uint32_t PlayerWriter_UniformColour(const std::string& archiveName);
// The fill of a uniform archive's texture of that name in the uniform's colour; 0 for no such texture.
uint32_t PlayerWriter_UniformTextureColour(uint32_t colour, NAME_HASH texture);
// A player head ("hihead", "lohead" or a created player's "playercreate_hihead" and
// "playercreate_lohead"): the face over the humanoid's head and the eye, hair, headband, eyelash
// and teeth materials his look binds (the low head with its further eye materials).
PEOPLE_MODEL PlayerWriter_HeadModel(const char16_t* name, int32_t low);
// A player's art archive: his two heads and the face, hair and chest textures bound from his own
// scope, in colours stepped from the head number.
std::vector<uint8_t> PlayerWriter_HeadArchive(uint32_t headId);
// The art archives of the sample roster's head numbers, by file name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_HeadArchives();
// A shoe archive: the "shoe_color" texture in the given colour and a flat "shoe_normal".
std::vector<uint8_t> PlayerWriter_ShoeArchive(uint32_t colour);
// The catalogue shoe archives the sample folder carries, by file name: both colours of line 0's
// model and of every colourway of line 1's first model (each pair in its own colour).
std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_ShoeArchives();
// The dunk contest's own uniforms of the given team numbers: "ud{NNN}.iff" (the uniform's
// textures, placement record and fonts, as a side's team archive carries them) and "fud{NNN}.iff"
// (the three lettering fonts alone), by file name.
std::vector<std::pair<std::string, std::vector<uint8_t>>> PlayerWriter_OwnUniformArchives(const std::vector<int32_t>& numbers);
// The team numbers of the sample league's own-uniform archives, with 999 for a player without a team.
std::vector<int32_t> PlayerWriter_SampleUniformNumbers();
// The face material's colour on every head (the skin materials' colour, which the skin textures'
// tone tints).
inline constexpr uint32_t PLAYER_WRITER_FACE_COLOUR = 0xFFC08860u;
// The skin textures' fill of a skin tone (0 lightest to 5 darkest), which tints the skin colour.
uint32_t PlayerWriter_SkinToneTint(int32_t tone);
// The 108-byte uniform data record: name, number and shorts placements.
std::vector<uint8_t> PlayerWriter_UniformData();
