#include "tools/replay/presentwriter.h"

#include <string>
#include <vector>

#include "tools/menus/menuwriters.h"
#include "tools/scene/scene.h"

namespace {

constexpr float kPlateSeconds = 4.0f;
constexpr float kScreenHalfWidth = 320.0f, kScreenHalfHeight = 240.0f;

// A coloured quad drawn through the scene's first effect, its material named for the replay's
// bindings.
void AddQuad(SCENE_DESC* d, NAME_HASH material, float x0, float y0, float x1, float y1, uint32_t colour)
{
    const auto index = static_cast<uint16_t>(d->materials.size());
    SCENE_MATERIAL m;
    m.nameHash = material;
    m.effect = 0;
    d->materials.push_back(m);
    const std::u16string mesh = d->name + u"_quad" + std::u16string(1, static_cast<char16_t>(u'a' + index));
    d->meshes.push_back(Scene_ColourQuadMesh(mesh, x0, y0, x1, y1, colour, index));
    SCENE_NODE_DESC n;
    n.name = mesh + u"_node";
    n.meshName = mesh;
    n.flags = 0x04;  // never culled
    d->nodes.push_back(n);
}

// A text field found by its own name.
void AddText(SCENE_DESC* d, const char16_t* name, float x, float y, float width)
{
    MENU_WRITER_TEXT t;
    t.node = name;
    t.textName = name;
    t.boxWidth = width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(t);
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    d->nodes.push_back(n);
}

SCENE_DESC Colourable(const std::u16string& name, float seconds)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, seconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Wide((name + u"_fx").c_str())));
    return d;
}

// The scene's last node slides along x through the keys.
void AddSlide(SCENE_DESC* d, const std::vector<float>& times, const std::vector<float>& xs)
{
    SCENE_CHANNEL slide;
    slide.nameHash = Hash_Wide(d->nodes.back().name.c_str());
    slide.kind = 1;
    slide.targetKind = 0;
    slide.tracks.push_back(Scene_LinearTrack(0, times, xs));
    d->channels.push_back(slide);
}

// The wipe: a screen-sized plate slides in from the left, covers the screen at the midpoint and
// slides out to the right.
SCENE_DESC WipeScene(const std::u16string& name, uint32_t colour)
{
    SCENE_DESC d = Colourable(name, PRESENTWRITER_WIPE_SECONDS);
    AddQuad(&d, Hash_Wide((name + u"_mat").c_str()), -kScreenHalfWidth, -kScreenHalfHeight, kScreenHalfWidth,
            kScreenHalfHeight, colour);
    AddSlide(&d, {0.0f, PRESENTWRITER_WIPE_SECONDS * 0.5f, PRESENTWRITER_WIPE_SECONDS},
             {-2.0f * kScreenHalfWidth, 0.0f, 2.0f * kScreenHalfWidth});
    return d;
}

// A layout that plays one scene once, from 0 to its end.
void AddPlayedOnceLayout(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH name, const char16_t* element,
                         const std::u16string& scene, float seconds)
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = name;
    l.elements.push_back(LayoutWriter_SceneElement(element, scene.c_str()));
    LAYOUT_WRITER_ELEMENT& e = l.elements.back();
    e.mode = 1;
    e.start = 0.0f;
    e.end = seconds;
    LayoutWriter_AddToArchive(w, dram, l.name, l);
}

void AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d) { MenuWriter_AddScene(w, dram, d); }

}  // namespace

void PresentWriter_AddWipes(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The default outline wipe, the general wipe out, the two portrait wipes, the number wipe and
    // the matchup, playoff and finals wipes, the packages' wipe in and out and the sponsor's wipe:
    // each its own colour.
    static const uint32_t kColours[PRESENTWRITER_WIPE_KINDS] = {0xFF203060u, 0xFF181818u, 0xFF602020u, 0xFF206030u,
                                                                0xFF504010u, 0xFF3A1A5Au, 0xFF10406Au, 0xFF806010u,
                                                                0xFF283850u, 0xFF202028u, 0xFF1A4A7Au};
    for (int32_t k = 0; k < PRESENTWRITER_WIPE_KINDS; ++k) {
        std::u16string scene = u"replay_wipe_scene";
        if (k >= 10) scene += static_cast<char16_t>(u'0' + k / 10);
        scene += static_cast<char16_t>(u'0' + k % 10);
        AddScene(w, dram, WipeScene(scene, kColours[k]));
        AddPlayedOnceLayout(w, dram, PRESENTWRITER_WIPES[k], u"replay_wipe", scene, PRESENTWRITER_WIPE_SECONDS);
    }
}

void PresentWriter_AddIntroCard(ARCHIVE_WRITER* w, uint32_t dram)
{
    // A band across the lower third slides in over the first quarter, holds, and slides out over
    // the last quarter; the reel of the player's plays starts when it has gone.
    const std::u16string scene = u"potg_intro_scene";
    SCENE_DESC d = Colourable(scene, PRESENTWRITER_POTG_INTRO_SECONDS);
    AddQuad(&d, Hash_Wide(u"potg_intro_band"), -kScreenHalfWidth, -200.0f, kScreenHalfWidth, -120.0f, 0xE0183058u);
    const float quarter = PRESENTWRITER_POTG_INTRO_SECONDS * 0.25f;
    AddSlide(&d, {0.0f, quarter, 3.0f * quarter, PRESENTWRITER_POTG_INTRO_SECONDS},
             {-2.0f * kScreenHalfWidth, 0.0f, 0.0f, 2.0f * kScreenHalfWidth});
    AddScene(w, dram, d);
    AddPlayedOnceLayout(w, dram, PRESENTWRITER_POTG_INTRO, u"potg_intro", scene, PRESENTWRITER_POTG_INTRO_SECONDS);
}

void PresentWriter_AddPlates(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The club plate: the club's colour band and logo, its city and name and the player's name.
    SCENE_DESC club = Colourable(PRESENTWRITER_CLUB_PLATE, PRESENTWRITER_CLUB_PLATE_SECONDS);
    AddQuad(&club, Hash_Wide(u"team1color"), -300.0f, -200.0f, 60.0f, -140.0f, 0xFF404040u);
    AddQuad(&club, Hash_Wide(u"team1logo"), -300.0f, -200.0f, -240.0f, -140.0f, 0xFFFFFFFFu);
    AddQuad(&club, 0xFD85206Fu, 60.0f, -200.0f, 100.0f, -140.0f, 0xFFC0C0C0u);
    AddText(&club, u"text_team1city", -230.0f, -150.0f, 280.0f);
    AddText(&club, u"text_team1name", -230.0f, -170.0f, 280.0f);
    AddText(&club, u"text_playernameshadow", -228.0f, -192.0f, 280.0f);
    AddText(&club, u"text_playername", -230.0f, -190.0f, 280.0f);
    AddScene(w, dram, club);
    // The full-screen player plate: portrait, logo, the club's texts and the player's name.
    SCENE_DESC player = Colourable(PRESENTWRITER_PLAYER_PLATE, kPlateSeconds);
    AddQuad(&player, Hash_Wide(u"player1backdrop"), -kScreenHalfWidth, -kScreenHalfHeight, kScreenHalfWidth, kScreenHalfHeight,
            0xFF101820u);
    AddQuad(&player, Hash_Wide(u"player1portrait"), -260.0f, -120.0f, -40.0f, 140.0f, 0xFFFFFFFFu);
    AddQuad(&player, Hash_Wide(u"team1logo"), 40.0f, 60.0f, 140.0f, 140.0f, 0xFFFFFFFFu);
    for (const auto& [name, y] : {std::pair{u"team1cityshadow", 22.0f}, std::pair{u"team1city", 20.0f},
                                  std::pair{u"team1nameshadow", -8.0f}, std::pair{u"team1name1", -10.0f},
                                  std::pair{u"player1nameshadow", -58.0f}, std::pair{u"player1name", -60.0f}})
        AddText(&player, name, 40.0f, y, 260.0f);
    AddScene(w, dram, player);
    // The full-screen image plate: the captured image and the club's logo.
    SCENE_DESC image = Colourable(PRESENTWRITER_IMAGE_PLATE, kPlateSeconds);
    AddQuad(&image, 0x597DA53Eu, -kScreenHalfWidth, -kScreenHalfHeight, kScreenHalfWidth, kScreenHalfHeight, 0xFF000000u);
    AddQuad(&image, Hash_Wide(u"team1logo"), 200.0f, 140.0f, 300.0f, 220.0f, 0xFFFFFFFFu);
    AddScene(w, dram, image);
    // The number plate: jersey number and name, twice (the large and the small line), the side's
    // logo and the photo.
    SCENE_DESC number = Colourable(PRESENTWRITER_NUMBER_PLATE, kPlateSeconds);
    AddQuad(&number, Hash_Wide(u"team1logo"), -300.0f, -200.0f, -240.0f, -140.0f, 0xFFFFFFFFu);
    AddQuad(&number, Hash_Wide(u"player1photo"), -236.0f, -200.0f, -186.0f, -140.0f, 0xFFFFFFFFu);
    AddText(&number, u"number1", -180.0f, -150.0f, 60.0f);
    AddText(&number, u"player1", -120.0f, -150.0f, 240.0f);
    AddText(&number, u"number", -180.0f, -180.0f, 60.0f);
    AddText(&number, u"player", -120.0f, -180.0f, 240.0f);
    AddScene(w, dram, number);
}

void PresentWriter_AddPopupFrame(ARCHIVE_WRITER* w, uint32_t dram)
{
    // A frame on a stand beside the court: its rim (entry "e_lambert2") around its face ("f_lambert3").
    SCENE_DESC d;
    d.name = PRESENTWRITER_POPUP_FRAME;
    d.endTime = 4.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("pop_up_frame_fx")));
    for (const char* material : {"e_lambert2", "f_lambert3"}) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(material);
        m.effect = 0;
        d.materials.push_back(m);
    }
    d.meshes.push_back(Scene_ColourQuadMesh(u"pop_up_frame_rim", -120.0f, 0.0f, 120.0f, 140.0f, 0xFFD0D0D0u, 0));
    d.meshes.push_back(Scene_ColourQuadMesh(u"pop_up_frame_face", -110.0f, 10.0f, 110.0f, 130.0f, 0xFF202830u, 1, 1.0f));
    SCENE_NODE_DESC frame;
    frame.name = PRESENTWRITER_POPUP_FRAME;
    frame.meshName = u"pop_up_frame_rim";
    frame.flags = 0x04;
    d.nodes.push_back(frame);
    SCENE_NODE_DESC face;
    face.name = u"pop_up_frame_face";
    face.meshName = u"pop_up_frame_face";
    face.flags = 0x04;
    d.nodes.push_back(face);
    AddScene(w, dram, d);
}

void PresentWriter_AddExtraScenes(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The band comes in from the left over its first second and stays.
    SCENE_DESC band = Colourable(PRESENTWRITER_EXTRA_SCENES[0], PRESENTWRITER_EXTRA_SCENE_SECONDS);
    AddQuad(&band, Hash_Wide(u"extra1band"), -kScreenHalfWidth, 150.0f, kScreenHalfWidth, 190.0f, 0xC0203040u);
    SCENE_CHANNEL slide;
    slide.nameHash = Hash_Wide(band.nodes.back().name.c_str());
    slide.kind = 1;
    slide.targetKind = 0;
    slide.tracks.push_back(Scene_LinearTrack(0, {0.0f, 1.0f, PRESENTWRITER_EXTRA_SCENE_SECONDS},
                                             {-2.0f * kScreenHalfWidth, 0.0f, 0.0f}));
    band.channels.push_back(slide);
    AddScene(w, dram, band);
    SCENE_DESC card = Colourable(PRESENTWRITER_EXTRA_SCENES[1], 1.0f);
    AddQuad(&card, Hash_Wide(u"extra2card"), 200.0f, -220.0f, 310.0f, -160.0f, 0xE0402020u);
    AddScene(w, dram, card);
}

void PresentWriter_AddAll(ARCHIVE_WRITER* w, uint32_t dram)
{
    PresentWriter_AddWipes(w, dram);
    PresentWriter_AddIntroCard(w, dram);
    PresentWriter_AddPlates(w, dram);
    PresentWriter_AddPopupFrame(w, dram);
    PresentWriter_AddExtraScenes(w, dram);
}

void PresentWriter_AddArenaScreen(SCENE_DESC* arena)
{
    // The screen's effect shows a texture in the screen slot, with its texel size beside it.
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Narrow("arenascreenfx"));
    EB_PARAM texel{"ScreenTexel"};
    texel.nameHash = PRESENTWRITER_SCREEN_TEXEL_PARAM;
    fx.params = {texel};
    EB_SLOT slot{"ScreenSampler"};
    slot.nameHash = PRESENTWRITER_SCREEN_SLOT;
    fx.slots = {slot};
    const auto effect = static_cast<int32_t>(arena->effects.size());
    arena->effects.push_back(fx);
    SCENE_MATERIAL m;
    m.nameHash = Hash_Narrow("arenascreen");
    m.effect = effect;
    const auto material = static_cast<uint16_t>(arena->materials.size());
    arena->materials.push_back(m);
    // Over the far stand, above the boards.
    arena->meshes.push_back(Scene_ColourQuadMesh(u"ARENA_SCREEN", -300.0f, 400.0f, 300.0f, 740.0f, 0xFF101010u, material, 1880.0f));
    SCENE_NODE_DESC n;
    n.name = u"ARENA_SCREEN";
    n.meshName = u"ARENA_SCREEN";
    n.flags = 0x10;  // hidden until the screens show the frame on it
    n.properties = {MenuWriter_IntegerProperty(PRESENTWRITER_SCREEN_NODE_KEY, PRESENTWRITER_SCREEN_NODE_VALUE)};
    arena->nodes.push_back(n);
}
