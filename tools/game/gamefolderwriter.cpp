/*
 * Assembles the archives of a sample game folder in memory, as pairs of file name and bytes that
 * the caller gets back in one list. GameFolder_GameArchives drives it: it starts from a table of
 * fixed names, gives some of them real content and the rest a marker scene, then appends the game
 * data, overlays, context sets, stadium, crowd and team files. Most archives are built the same
 * way: add the memory blocks, add resources that point at those blocks, then write the bytes.
 * Blocks are referred to by number, so the order in which they are added matters to the code that
 * fills them.
 */
#include "tools/game/floorwriter.h"
#include "tools/game/gamefolderwriter.h"

#include "tools/roster/sampleclubs.h"
#include "tools/game/challengewriter.h"
#include "tools/game/dunkpropswriter.h"
#include "tools/game/shootoutwriter.h"

#include <functional>

#include "tools/cloth/clothwriter.h"

#include "tools/game/overlaywriter.h"
#include "basketball/code/ai/anmupdate.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "common/code/arena/fxtweakables.h"
#include "common/code/camera/cameramen.h"
#include "core/hash.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "tools/archive/archive.h"
#include "tools/collision/volumewriter.h"
#include "tools/content/avatarwriter.h"
#include "tools/content/fxtweakwriter.h"
#include "tools/game/arenafxwriter.h"
#include "tools/game/arenawriter.h"
#include "tools/game/crowdscenewriter.h"
#include "tools/game/markerwriter.h"
#include "tools/game/radarwriter.h"
#include "tools/game/finalspropswriter.h"
#include "tools/game/halftimelogowriter.h"
#include "tools/game/eventscorebugwriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"
#include "tools/content/facewriter.h"
#include "tools/game/pedestrianwriter.h"
#include "tools/game/stadiumwriter.h"
#include "tools/replay/presentwriter.h"
#include "tools/replay/replaywriter.h"
#include "tools/menus/highlightcreatewriter.h"
#include "tools/menus/leaguemenuwriter.h"
#include "tools/plays/playswriter.h"
#include "tools/sound/gameaudiowriter.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"
#include "common/code/animation/handpose.h"
#include "tools/anim/handposewriter.h"

// Makes one material per cube face, all on the single digit effect, and then a frame material that
// is given no effect index. The scene holds materials only: no mesh or node is added here.
SCENE_DESC GameFolder_ScoreCubeScene(int32_t faces)
{
    SCENE_DESC d;
    d.name = u"scorecube";
    d.endTime = 1.0f;
    EFFECT_DESC fx;
    fx.nameHash = Hash_Narrow("cubedigitfx");
    EB_PARAM digits{GAMEFOLDER_CUBE_DIGIT_PARAM};
    digits.columns = 1;
    digits.count = 67;  // one float a digit position
    digits.link = true;
    fx.params = {digits};
    fx.slots = {{GAMEFOLDER_CUBE_DIGIT_SLOT}};
    fx.techniques = {{"Main", {{"Digits"}}}};
    d.effects = {fx};
    for (int32_t i = 0; i < faces; ++i) {
        SCENE_MATERIAL face;
        // The face's number is a single digit, so face 3 is "cubeface3". With more than ten faces
        // the names repeat: face 10 is "cubeface0" again and has the same hash as face 0.
        const char name[] = {'c', 'u', 'b', 'e', 'f', 'a', 'c', 'e', static_cast<char>('0' + i % 10), 0};
        face.nameHash = Hash_Narrow(name);
        face.effect = 0;
        d.materials.push_back(face);
    }
    SCENE_MATERIAL frame;  // the cube's frame: no digits
    frame.nameHash = Hash_Narrow("cubeframe");
    frame.flags = 0;
    frame.layerMask = 0;
    d.materials.push_back(frame);
    return d;
}

// Gives each path name one camera, in the order of the list. The cameras differ only by name and
// by 100 units in x, so the third of three stands at (200, 600, -1500).
SCENE_DESC GameFolder_FlyThroughScene(const std::vector<std::u16string>& paths)
{
    SCENE_DESC d;
    d.name = u"flythrough";
    d.endTime = 60.0f;
    for (size_t i = 0; i < paths.size(); ++i) {
        SCENE_CAMERA cam;
        cam.name = paths[i];
        cam.matrix.m[3][0] = 100.0f * static_cast<float>(i);
        cam.matrix.m[3][1] = 600.0f;
        cam.matrix.m[3][2] = -1500.0f;
        const float focal = 28.0f;
        // The float's bit pattern is copied, not its value converted: 28.0f is stored as
        // 0x41E00000. A plain assignment to an integer word would store 28 instead.
        std::memcpy(&cam.word60, &focal, 4);
        d.cameras.push_back(cam);
    }
    return d;
}

namespace {

// Plain archives an exhibition game or a dunk contest asks for by fixed name.
const char* const kPlainArchives[] = {
    "overlay_wipes.iff", "cloth_shorts.iff", "cloth_u.iff", "cloth_v.iff", "cloth_vtri.iff",
    "cloth_tri.iff", "cloth_wishbone.iff", "ao_u.iff", "ao_v.iff", "ao_vtri.iff", "ao_tri.iff", "ao_wishbone.iff",
    "crowd.iff", "sfx_inside.iff", "sfx_dunkcontest.iff",
    "gamedataextra.iff", "streetgamedata.iff", "dunk_contest.iff", "dunkanimations.iff",
    "drilldata.iff"};

// An empty scene named after the file: a resource every game's scene handler takes.
SCENE_DESC MarkerScene(const std::string& name)
{
    // Each char is widened to one UTF-16 unit, which is right for plain ASCII names such as the
    // ones used here.
    SCENE_DESC d;
    d.name = std::u16string(name.begin(), name.end());
    d.endTime = 1.0f;
    return d;
}

std::vector<uint8_t> MarkerArchive(const std::string& name)
{
    // The resource is keyed by the whole string it is given, so an archive made for "crowd.iff"
    // holds its scene under the hash of "crowd.iff", extension included.
    return Scene_WriteArchive(MarkerScene(name), Hash_Narrow(name.c_str()), RESOURCE_TYPE_SCNE);
}

// What a member of a context set holds besides its marker scene (its DRAM and SRAM blocks given).
typedef std::function<void(ARCHIVE_WRITER* w, uint32_t dram, uint32_t sram, int32_t index)> MEMBER_CONTENT;

void AnimAudioMember(ARCHIVE_WRITER* w, uint32_t dram, uint32_t sram, int32_t index)
{
    GameAudioWriter_AnimAudio(w, dram, sram, index);
}

void OverlaySetMember(ARCHIVE_WRITER* w, uint32_t dram, uint32_t, int32_t index)
{
    // Member 0 is the set's main archive and keeps only its marker scene. The layouts start at
    // member 1, hence the shift: member 1 takes layout 0 and member 3 takes layout 2. The member
    // list passed to ContextSet has to keep that order.
    if (index >= 1) OverlayWriter_AddSetLayout(w, dram, OVERLAYWRITER_SET_LAYOUTS[index - 1]);
}

void AnnouncementMember(ARCHIVE_WRITER* w, uint32_t dram, uint32_t sram, int32_t index)
{
    GameAudioWriter_ArenaAnnouncement(w, dram, sram, index);
}

// A context set of one archive per member (a marker scene and the member's content), the
// members written beside it.
void ContextSet(std::vector<GAMEFOLDER_FILE>* out, const std::string& setName, const std::vector<std::string>& members,
                MEMBER_CONTENT content = nullptr)
{
    // All the writers are kept until the end, because fitting the set's regions looks at every
    // member together. The vector gets its full size here and never grows, so pointers to its
    // elements stay valid.
    std::vector<ARCHIVE_WRITER> writers(members.size());
    std::vector<CONTEXTSET_MEMBER> listed;
    for (size_t i = 0; i < members.size(); ++i) {
        ARCHIVE_WRITER& w = writers[i];
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<uint8_t> main, graphics;
        Scene_Write(MarkerScene(members[i]), &main, &graphics);
        w.SetData(w.AddResource(Hash_Narrow(members[i].c_str()), RESOURCE_TYPE_SCNE), dram, main);
        if (content != nullptr) {
            // The second block is added only for a member that may have content, after the DRAM
            // block. A set without a content function has members with a single block.
            const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
            content(&w, dram, sram, static_cast<int32_t>(i));
        }
        const std::string file = members[i] + ".iff";
        const std::u16string wide(members[i].begin(), members[i].end());
        // The set lists a member by the hash of its bare name but with the file name complete: the
        // hash of "gamedataset_halftime" goes with "gamedataset_halftime.iff".
        listed.push_back({Hash_Wide(wide.c_str()), std::u16string(file.begin(), file.end())});
        out->push_back({file, w.WriteStatic()});
    }
    std::vector<const ARCHIVE_WRITER*> all;
    for (const ARCHIVE_WRITER& w : writers) all.push_back(&w);
    std::vector<CONTEXTSET_REGION> regions;
    uint32_t arena = 0;
    // The regions and the arena size come from all the members, so this has to follow the loop
    // that fills them. The set's own file is therefore pushed after its members' files.
    Archive_FitContextSet(all, &regions, &arena);
    out->push_back({setName, Archive_WriteContextSet(regions, listed, arena, 16)});
}

// The resource's name is passed apart from the scene's own, which lets one scene be stored under
// several keys, as the stadium does with its fly-through.
void AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& desc, NAME_HASH name)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(desc, &main, &graphics);
    w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
}

}  // namespace

std::vector<uint8_t> GameFolder_MarkerArchive(const std::string& name) { return MarkerArchive(name); }

// Computes one brightness byte per cell, row by row, with x across the columns and z down the
// rows. Light falls off with the square of the distance from centre court on both axes, and the
// lanes and the centre circle are lifted a little. At x = 0, z = 1000 the sum is 235 - 29.2 + 12,
// which is stored as 217.
std::vector<uint8_t> GameFolder_CourtLightMapTexels()
{
    const int32_t w = GAMEFOLDER_LIGHTMAP_WIDTH, h = GAMEFOLDER_LIGHTMAP_HEIGHT;
    std::vector<uint8_t> texels(static_cast<size_t>(w) * h);
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t column = 0; column < w; ++column) {
            // Court centimetres of the cell's centre.
            const float x = (static_cast<float>(column) + 0.5f - w / 2.0f) * 12.244f;
            // The half cell moves the sample to the cell's centre and subtracting half the map's
            // size puts the origin at centre court, so the map is symmetric about both axes. One
            // cell covers 12.244 cm each way.
            const float z = (static_cast<float>(row) + 0.5f - h / 2.0f) * 12.244f;
            const float across = x / 775.4f, along = z / 1432.56f;
            float v = 235.0f - 70.0f * (across * across) - 60.0f * (along * along);
            if (std::fabs(x) < 243.84f && std::fabs(z) > 853.44f) v += 12.0f;    // the lanes under the basket lights
            if (x * x + z * z < 182.88f * 182.88f) v += 10.0f;                     // the centre circle
            // The clamp keeps the value within a byte before the cast, since converting an
            // out-of-range float to uint8_t is undefined.
            texels[static_cast<size_t>(row) * w + column] = static_cast<uint8_t>(std::clamp(v, 40.0f, 255.0f));
        }
    }
    return texels;
}

// Stores an 8-bit grey texture with one mip level: the record in block 0 and the texels in block
// 1. The block numbers are fixed, so the archive must already have its DRAM block first and its
// VRAM block second, as GameFolder_GameDataArchive sets them up.
void GameFolder_AddGreyTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint16_t width, uint16_t height, const std::vector<uint8_t>& texels)
{
    // The record is built in zeroed bytes, so the fields not set below are written as zero. The
    // alignment is there for the cast to TEXTURE_RECORD.
    alignas(16) uint8_t raw[sizeof(TEXTURE_RECORD)] = {};
    TEXTURE_RECORD& t = *reinterpret_cast<TEXTURE_RECORD*>(raw);
    t.nameHash = name;
    t.format = TEXFMT_L8;
    t.element.code = TEXFMT_L8;
    t.width = width;
    t.height = height;
    t.depth = 1;
    t.flags = TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT | TEXFLAG_UNBOUND;
    // The size is worked out from the record, so format, dimensions and flags must be set before
    // this. Fewer texels than that leave the rest zero, and extra ones are dropped.
    std::vector<uint8_t> data(Texture_GetDataSize(&t));
    std::memcpy(data.data(), texels.data(), std::min(data.size(), texels.size()));
    const uint32_t one = 1;  // the texels are the graphics block's data, at its start
    std::memcpy(&t.pixels, &one, 4);
    const uint32_t r = w->AddResource(name, RESOURCE_TYPE_TXTR);
    w->SetData(r, 0, raw, sizeof raw);
    w->SetData(r, 1, data);
}

// Fills the global game data archive by passing one writer to each content module in turn. The
// moves given by the caller go in as clips, next to the rig they are posed on.
std::vector<uint8_t> GameFolder_GameDataArchive(const std::vector<MOVES_CLIP_SPEC>& moves)
{
    ARCHIVE_WRITER w;
    // DRAM has to be added before VRAM: GameFolder_AddGreyTexture below writes to blocks 0 and 1
    // by number.
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    AddScene(&w, dram, MarkerScene(GAMEFOLDER_GAMEDATA_FILE), Hash_Narrow(GAMEFOLDER_GAMEDATA_FILE));
    OverlayWriter_AddNoticeScenes(&w, dram, vram);
    OverlayWriter_AddLeagueScenes(&w, dram, vram);
    OverlayWriter_AddDunkListScenes(&w, dram);
    OverlayWriter_AddFlyBy(&w, dram);
    OverlayWriter_AddSoundBank(&w, dram);
    MovesPackage_Add(&w, dram, moves);
    // The players' rig: its bone offsets stand a pose's joints up from the root (the head above
    // the feet, the hands at the sides), where the gameplay, the ball and the name plates read them.
    AddScene(&w, dram, MovesPackage_RigScene(), Hash_Narrow(ANM_RIG_MODEL_NAME));
    GameFolder_AddCameramen(&w, dram);
    PeopleWriter_AddGlobal(&w, dram);
    MarkerWriter_AddGameData(&w, dram);
    FaceWriter_AddAll(&w, dram);
    RadarWriter_AddGameData(&w, dram);
    FloorWriter_AddGameData(&w);
    GameFolder_AddGreyTexture(&w, 0xAA18A5B5u, GAMEFOLDER_LIGHTMAP_WIDTH, GAMEFOLDER_LIGHTMAP_HEIGHT, GameFolder_CourtLightMapTexels());
    PlayerWriter_AddGlobal(&w, dram);
    ArenaWriter_AddCasterShapes(&w, dram);
    ArenaWriter_AddReboundTarget(&w, dram);
    ArenaWriter_AddPlayerShadows(&w, dram);
    ArenaWriter_AddPeople(&w, dram);
    ArenaWriter_AddFigureClips(&w, dram);
    HandPoseWriter_AddClips(&w, dram, HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP);
    return w.WriteStatic();
}

SCENE_DESC GameFolder_CameramanScene(int32_t prototype)
{
    SCENE_DESC d;
    d.name = u"cameraman";
    d.endTime = 1.0f;
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("cameramanfx"));
    for (NAME_HASH slot : CAMERAMAN_SLOTS) {
        // The slot is created with a placeholder name and its hash is then replaced, because only
        // the hashes are known here and not the names.
        EB_SLOT s{"slot"};
        s.nameHash = slot;
        fx.slots.push_back(s);
    }
    d.effects = {fx};
    const NAME_HASH kinds[3] = {CAMERAMAN_KIND_APPEARANCE, CAMERAMAN_KIND_OWN, Hash_Narrow("cameramanstrap")};
    const char* names[3] = {"cameramanbody", "cameramankit", "cameramanstrap"};
    for (int32_t i = 0; i < 3; ++i) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(names[i]);
        m.effect = 0;
        // The effect hash marks the material's kind, and the body, kit and strap each have a
        // different one. The quads below use materials 0 and 1, so the order of these arrays must
        // not change.
        m.effectHash = kinds[i];
        d.materials.push_back(m);
    }
    // A body on top of a kit; the prototype's number tints them apart.
    const uint32_t tint = 0xFF202020u + static_cast<uint32_t>(prototype) * 0x00201008u;
    // For prototype 2 the body is 0xFF202020 + 0x00402010 = 0xFF604030. The kit inverts the three
    // colour bytes and keeps the alpha, which gives 0xFF9FBFCF.
    d.meshes.push_back(Scene_ColourQuadMesh(u"body", -25.0f, 90.0f, 25.0f, 180.0f, tint, 0));
    d.meshes.push_back(Scene_ColourQuadMesh(u"kit", -20.0f, 0.0f, 20.0f, 90.0f, tint ^ 0x00FFFFFFu, 1));
    SCENE_NODE_DESC body;
    body.name = u"body";
    body.meshName = u"body";
    SCENE_NODE_DESC kit;
    kit.name = u"kit";
    kit.meshName = u"kit";
    d.nodes = {body, kit};
    return d;
}

// Adds two scenes for each prototype, its model and an empty second one, while collecting the
// textures they name. The textures are added at the end, once the list is complete.
void GameFolder_AddCameramen(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<NAME_HASH> textures(CAMERAMAN_APPEARANCE_TABLE, CAMERAMAN_APPEARANCE_TABLE + CAMERAMAN_APPEARANCES);
    for (NAME_HASH t : CAMERAMAN_FIXED_TEXTURES) textures.push_back(t);
    for (int32_t i = 0; i < CAMERAMAN_PROTOTYPES; ++i) {
        const CAMERAMAN_PROTOTYPE& p = CAMERAMAN_PROTOTYPE_TABLE[i];
        AddScene(w, dram, GameFolder_CameramanScene(i), p.model);
        AddScene(w, dram, MarkerScene("cameramanparts"), p.second);
        for (NAME_HASH t : p.textures) {
            // A texture that is already in the list, from the shared tables or an earlier
            // prototype, is skipped, so two prototypes naming the same one do not add it twice.
            if (std::find(textures.begin(), textures.end(), t) == textures.end()) textures.push_back(t);
        }
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        // Each texture gets an opaque colour from its place in the list: the first is black, the
        // second 0xFF0A1B2C, the third 0xFF143658. The mask starts to matter at index 26, where
        // the product passes 24 bits and would otherwise spill into the alpha.
        AvatarWriter_AddTexture(w, textures[i], 0xFF000000u | static_cast<uint32_t>(i * 0x0A1B2Cu & 0xFFFFFFu));
    }
}

std::vector<GAMEFOLDER_FILE> GameFolder_PlainArchives(const std::vector<std::string>& names)
{
    std::vector<GAMEFOLDER_FILE> out;
    for (const std::string& name : names) out.push_back({name, MarkerArchive(name)});
    return out;
}

// The names carry no venue. GameFolder_CrowdArchives appends it for the files, so "cwd-ahh-front"
// becomes "cwd-ahh-front_inside.iff" with "cwd-ahh-front_inside.dat" beside it.
const char* const GAMEFOLDER_CROWD_CUES[GAMEFOLDER_CROWD_CUE_COUNT] = {
    "cwd-ahh-front",      "cwd-boo-front",       "cwd-cheer-sml-front", "cwd-cheer-med-front",
    "cwd-cheer-lrg-front", "cwd-freethrow-front", "cwd-ahh-rear",        "cwd-boo-rear",
    "cwd-cheer-sml-rear", "cwd-cheer-med-rear",  "cwd-cheer-lrg-rear",  "cwd-freethrow-rear",
};
static_assert(sizeof(GAMEFOLDER_CROWD_CUES) / sizeof(GAMEFOLDER_CROWD_CUES[0]) == GAMEFOLDER_CROWD_CUE_COUNT);

namespace {

// One sound resource of a short 8-bit tone: a main block in DRAM, its samples in SRAM.
void AddSound(ARCHIVE_WRITER* w, const std::string& name)
{
    // Every call adds its own pair of blocks. The crowd loops' archive, which adds another pair
    // for the arena's audio, therefore ends up with four.
    const uint32_t dram = w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t sram = w->AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
    const std::vector<uint8_t> samples = SoundWriter_Pcm8(SoundWriter_Tone(256, 22050, 440.0f, 0.25f));
    SoundWriter_AddResource(w, dram, sram, Hash_Narrow(name.c_str()), {{0, 22050, samples}});
}

}  // namespace

// Returns the venue's loop archive first, then two files for each cue. The venue is part of every
// file name, so the results for two venues can share a folder.
std::vector<GAMEFOLDER_FILE> GameFolder_CrowdArchives(const std::string& venue)
{
    std::vector<GAMEFOLDER_FILE> out;
    {
        ARCHIVE_WRITER w;
        AddSound(&w, "crowd_loops_" + venue);
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        GameAudioWriter_Arena(&w, dram, sram, venue == "inside" ? 0u : 0x5A5Au);
        out.push_back({"crowd_loops_" + venue + ".iff", w.WriteStatic()});
    }
    for (const char* cue : GAMEFOLDER_CROWD_CUES) {
        // A cue streams: its directory archive names the data file beside it.
        const std::string stem = std::string(cue) + "_" + venue;
        ARCHIVE_WRITER w;
        // The sound is keyed by the bare cue, so the same resource name finds it whichever venue's
        // file is loaded.
        AddSound(&w, cue);
        const std::string dataName = stem + ".dat";
        std::vector<uint8_t> data;
        // The directory records the data file's name, so the same string must name the file pushed
        // below. The call also fills the data, which is why it comes before both pushes.
        std::vector<uint8_t> directory = w.WriteAsync(std::u16string(dataName.begin(), dataName.end()), &data);
        out.push_back({stem + ".iff", directory});
        out.push_back({dataName, data});
    }
    return out;
}

// Builds the arena's archive from the score cube, fly-through, stadium, floor, effect and basket
// writers. The content does not depend on the arena's number, which only goes into the file name
// the caller chooses.
std::vector<uint8_t> GameFolder_StadiumArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);  // the stand-alone textures' texels
    AddScene(&w, dram, GameFolder_ScoreCubeScene(), Hash_Narrow(GAMEFOLDER_CUBE_MODEL));
    const std::vector<std::u16string> paths = {u"sweep12", u"baseline8", u"rafters15"};
    // The same three-camera scene is stored under each of the three keys, so a lookup by any of
    // them finds the same paths.
    for (NAME_HASH key : {GAMEFOLDER_FLYTHROUGH_ARENA, GAMEFOLDER_FLYTHROUGH_OUTDOOR, GAMEFOLDER_FLYTHROUGH_SPECIAL})
        AddScene(&w, dram, GameFolder_FlyThroughScene(paths), key);
    StadiumWriter_AddScenes(&w, dram);
    PedestrianWriter_AddAll(&w, dram);
    VolumeWriter_AddArenaVolumes(&w);
    FloorWriter_AddScene(&w, dram);
    ArenaFxWriter_AddLightTextures(&w);
    ArenaFxWriter_AddEffects(&w, dram);
    ArenaFxWriter_AddScarfTextures(&w);
    ArenaFxWriter_AddWeatherTextures(&w);
    ArenaFxWriter_AddOutdoorTextures(&w);
    ArenaWriter_AddBaskets(&w, dram);
    w.SetData(w.AddResource(FXTWEAK_SAMPLE_REFEREE_SET, FXTWEAKABLES_TYPE), dram, FxTweakWriter_SampleRefereeSet());
    for (int32_t i = 0; i < 4; ++i)
        w.SetData(w.AddResource(FXTWEAK_SAMPLE_ANNOUNCER_SETS[i], FXTWEAKABLES_TYPE), dram, FxTweakWriter_SampleAnnouncerSet(i));
    return w.WriteStatic();
}

// Builds the whole list in order. The cloth passes work on the entries already in it, so they have
// to come after the loop over the fixed names. The data sets become members of "gamedataset.iff",
// and the arena's number picks the stadium's file name.
std::vector<GAMEFOLDER_FILE> GameFolder_GameArchives(int32_t arenaId, const std::vector<std::u16string>& dataSets)
{
    std::vector<GAMEFOLDER_FILE> out;
    // Names with content of their own are handled first and leave through continue. What reaches
    // the last line of the loop is the crowd scene or a plain marker archive.
    for (const char* name : kPlainArchives) {
        // The game's data archive also carries the layouts of the screens a paused game shows.
        // The street and training games' data archive carries the same and the training prop.
        const bool street = std::string(name) == "streetgamedata.iff";
        if (std::string(name) == "gamedataextra.iff" || street) {
            ARCHIVE_WRITER w;
            const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);  // the screens' stand-alone textures' texels
            AddScene(&w, dram, MarkerScene(name), Hash_Narrow(name));
            LeagueMenuWriter_AddLayouts(&w, dram, LEAGUEMENU_IN_GAME);
            if (street) MarkerWriter_AddTrainingProp(&w, dram);
            out.push_back({name, w.WriteStatic()});
            continue;
        }
        if (std::string(name) == "overlay_wipes.iff") {
            // The replay presentation's wipes for a game that loads no static overlays (the one under
            // the highlight editor): the reel's wipes play from here.
            ARCHIVE_WRITER w;
            const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            AddScene(&w, dram, MarkerScene(name), Hash_Narrow(name));
            PresentWriter_AddWipes(&w, dram);
            out.push_back({name, w.WriteStatic()});
            continue;
        }
        if (std::string(name) == DUNKPROPSWRITER_FILE) {
            out.push_back({name, DunkPropsWriter_Archive()});
            continue;
        }
        if (std::string(name) == DUNKPROPSWRITER_ANIMATIONS_FILE) {
            out.push_back({name, DunkPropsWriter_AnimationsArchive()});
            continue;
        }
        out.push_back({name, std::string(name) == "crowd.iff" ? CrowdSceneWriter_Archive() : MarkerArchive(name)});
    }
    // The garments' cloth: the sides' archives above and the per-player ones beside them.
    for (GAMEFOLDER_FILE& f : out) {
        // Searching from position 0 only makes this a test for the prefix: "cloth_u.iff" passes
        // and "ao_u.iff" does not.
        if (f.name.rfind("cloth_", 0) != 0) continue;
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        AddScene(&w, dram, MarkerScene(f.name), Hash_Narrow(f.name.c_str()));
        // The bytes are replaced only when the cloth writer reports that it added pieces.
        // Otherwise the marker archive made above stays, so the file exists either way.
        if (ClothWriter_AddArchivePieces(&w, dram, f.name)) f.bytes = w.WriteStatic();
    }
    for (const std::string& name : ClothWriter_SampleArchiveNames()) {
        bool present = false;
        // A sample name already in the list is left alone, which avoids a second file of the same
        // name. The list includes what this loop has added itself.
        for (const GAMEFOLDER_FILE& f : out) present = present || f.name == name;
        if (present) continue;
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        AddScene(&w, dram, MarkerScene(name), Hash_Narrow(name.c_str()));
        ClothWriter_AddArchivePieces(&w, dram, name);
        out.push_back({name, w.WriteStatic()});
    }
    // The league ball, the classic tricolour ball and the all-star ball.
    out.push_back({SHOOTOUTWRITER_FILE, ShootoutWriter_Archive()});
    for (int32_t i = 0; i < CHALLENGEWRITER_ARCHIVES; ++i) out.push_back({ChallengeWriter_FileName(i), ChallengeWriter_Archive(i)});
    out.push_back({HIGHLIGHTCREATE_ARCHIVE_FILE, HighlightCreateWriter_Archive()});  // the highlight editor's effects
    out.push_back({HIGHLIGHTCREATE_LOADING_FILE, HighlightCreateWriter_LoadingArchive()});
    out.push_back({"hplball.iff", ArenaWriter_BallArchive(0xFFD86A1Cu, 0xFF24180Fu)});
    out.push_back({"retroball.iff", ArenaWriter_BallArchive(0xFFE03030u, 0xFFF0F0F0u)});
    out.push_back({"allstarball.iff", ArenaWriter_BallArchive(0xFF2050E0u, 0xFFF0F0F0u)});
    out.push_back({GAMEFOLDER_GAMEDATA_FILE, GameFolder_GameDataArchive(MovesPackage_Specs())});
    out.push_back({OVERLAYWRITER_SOUND_FILE, OverlayWriter_SoundData()});  // the overlay bank's stream
    out.push_back({"chl0000.iff", ReplayWriter_CannedClipArchive()});  // the canned highlight clip
    // The playbook the game module loads at its start: the computer's set plays and inbound plays.
    const std::u16string playbook = PLAYBOOK_FILE_NAME;
    out.push_back({std::string(playbook.begin(), playbook.end()), Plays_SampleFile()});
    {
        // The overlay cache is an asynchronous archive: its directory and a data file beside it.
        std::vector<uint8_t> main, graphics, data;
        Scene_Write(MarkerScene("overlaycache"), &main, &graphics);
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        w.SetData(w.AddResource(Hash_Narrow("overlaycache"), RESOURCE_TYPE_SCNE), dram, main);
        OverlayWriter_AddCacheScenes(&w, dram, vram);
        // The name given here and the one pushed for the data below must stay the same, since the
        // directory refers to its data file by name.
        std::vector<uint8_t> directory = w.WriteAsync(u"overlaycache.dat", &data);
        out.push_back({"overlaycache.iff", directory});
        out.push_back({"overlaycache.dat", data});
    }
    std::vector<std::string> sets;
    // The caller passes only the suffix: u"halftime" becomes "gamedataset_halftime", which is the
    // form the comparisons below expect.
    for (const std::u16string& s : dataSets) sets.push_back("gamedataset_" + std::string(s.begin(), s.end()));
    // The announcers' set holds the sideline broadcasters, the generic finals set the ceremony's props,
    // the halftime set the sponsor's logo.
    ContextSet(&out, "gamedataset.iff", sets, [&sets](ARCHIVE_WRITER* w, uint32_t dram, uint32_t, int32_t index) {
        // The index is the member's place in the same vector that ContextSet walks, so it is
        // always in range. ContextSet makes these calls before it returns, so holding the vector
        // by reference is enough.
        if (sets[static_cast<size_t>(index)] == "gamedataset_announcers") PeopleWriter_AddAnnouncers(w, dram, 1);
        if (sets[static_cast<size_t>(index)] == "gamedataset_hplfinals_generic") FinalsPropsWriter_AddProps(w, dram);
        if (sets[static_cast<size_t>(index)] == "gamedataset_halftime") HalftimeLogoWriter_AddLogo(w, dram);
    });
    // The overlays: the score bug in the static archive, the captions as the set's members, the
    // tutorial's layout in its own archive.
    out.push_back({OVERLAYWRITER_STATIC_FILE, OverlayWriter_StaticArchive()});
    out.push_back({EVENTSCOREBUGWRITER_FILE, EventScoreBugWriter_Archive()});  // the street games' overlays
    out.push_back({"tutorial.iff", OverlayWriter_TutorialArchive()});
    out.push_back({"drillschallenge.iff", OverlayWriter_DrillsChallengeArchive()});
    // The main member must stay first, because OverlaySetMember gives members 1 to 3 the layouts 0
    // to 2.
    ContextSet(&out, "overlay_set.iff",
               {"overlay_set_main", OVERLAYWRITER_SET_LAYOUTS[0], OVERLAYWRITER_SET_LAYOUTS[1], OVERLAYWRITER_SET_LAYOUTS[2]},
               OverlaySetMember);
    ContextSet(&out, "overlay_street_set.iff", {"overlay_street_set_main"});
    std::vector<std::string> animBanks, announcements;
    char member[24];
    for (int32_t i = 0; i < GAMEAUDIO_ANIM_BANKS; ++i) {
        // The number in the name equals the member's index, which is also what the audio writer
        // receives: bank 7 is "animaudio007". The announcements below follow the same rule with
        // two digits.
        std::snprintf(member, sizeof member, "animaudio%03d", i);
        animBanks.push_back(member);
    }
    for (int32_t i = 0; i < GAMEAUDIO_ANNOUNCED_TEAMS; ++i) {
        std::snprintf(member, sizeof member, "pa_audio_%02d", i);
        announcements.push_back(member);
    }
    ContextSet(&out, "animaudio.iff", animBanks, AnimAudioMember);
    ContextSet(&out, "pa_audio_set.iff", announcements, AnnouncementMember);
    char stadium[16];
    // The number is held to three digits so that the name fits the pattern: 1234 gives "s234.iff",
    // and a negative number gives "s000.iff".
    std::snprintf(stadium, sizeof stadium, "s%03d.iff", arenaId < 0 ? 0 : arenaId % 1000);
    out.push_back({stadium, GameFolder_StadiumArchive()});
    for (const char* venue : {"inside", "dunkcontest"}) {
        // The returned list lives until the loop ends, so its entries can be moved out instead of
        // copying their bytes.
        for (GAMEFOLDER_FILE& f : GameFolder_CrowdArchives(venue)) out.push_back(std::move(f));
    }
    // The sample league's teams and coach: its four uniforms' team files carry the mascot and the
    // team textures, its coach file the coaches' head.
    for (int32_t u = 0; u < SAMPLE_UNIFORMS; ++u) {
        const std::string team = "uniform" + std::to_string(u) + ".iff";
        // The file is numbered by uniform but its content is made for the team that
        // SampleUniform_TeamId returns, so the two numbers need not match.
        out.push_back({team, PeopleWriter_TeamArchive(team, static_cast<uint32_t>(SampleUniform_TeamId(u)))});
    }
    // The uniform a team without one wears.
    out.push_back({"uh999.iff", PeopleWriter_TeamArchive("uh999.iff", 999u)});
    out.push_back({"coach000.iff", PeopleWriter_CoachArchive("coach000.iff")});
    return out;
}
