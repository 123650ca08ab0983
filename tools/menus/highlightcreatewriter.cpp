#include "tools/menus/highlightcreatewriter.h"

#include <cmath>

#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "core/hash.h"
#include "gfx/elemformat.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr const char* kEffects[] = {
#include "common/code/menus/highlightcreate/reelsounds.inc"
};
constexpr const char* kStickers[] = {
#include "common/code/menus/highlightcreate/reelstickers.inc"
};
constexpr int32_t kEffectCount = static_cast<int32_t>(sizeof kEffects / sizeof kEffects[0]);
constexpr int32_t kStickerCount = static_cast<int32_t>(sizeof kStickers / sizeof kStickers[0]);
constexpr uint32_t kRate = 22050;

constexpr uint32_t kCentred = 0x30000u;

// The mesh under a node of the same name that is never culled.
void AddMeshNode(SCENE_DESC* d, const SCENE_MESH& mesh, const std::u16string& node)
{
    d->meshes.push_back(mesh);
    SCENE_NODE_DESC n;
    n.name = node;
    n.meshName = mesh.name;
    n.flags = 0x04;
    d->nodes.push_back(n);
}

// A quad of its own material (tinted by the material's colour) under a node that is never culled.
void AddPlate(SCENE_DESC* d, const char16_t* material, const std::u16string& node, float x0, float y0, float x1, float y1,
              uint32_t colour, float z = 0.0f)
{
    const uint16_t index = static_cast<uint16_t>(d->materials.size());
    MenuWriter_AddColourMaterial(d, Hash_Wide(material));
    AddMeshNode(d, Scene_ColourQuadMesh(node + u"_mesh", x0, y0, x1, y1, colour, index, z), node);
}

std::u16string Wide(const char* s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// The picture's resting window in the panel (scene y up).
constexpr float kWindowLeft = -250.0f, kWindowTop = 200.0f, kWindowRight = 250.0f, kWindowBottom = -90.0f;

// Pictures run top row first: texture coordinates of a corner plate's vertices (top left, top
// right, bottom left, bottom right).
constexpr float kCornerPlateUv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

void AddPicturePlate(SCENE_DESC* d, const char16_t* material, const std::u16string& node, float x0, float y0, float x1,
                     float y1)
{
    MenuWriter_AddPicturePlate(d, Hash_Wide(material), node, x0, y0, x1, y1);
}

// The picture's plate: a corner plate whose corners are the four window bones, which the panel's
// bone offsets place at the resting window; the code binds the screen capture to its material.
void AddScreenPlate(SCENE_DESC* d)
{
    const uint16_t index = static_cast<uint16_t>(d->materials.size());
    MenuWriter_AddSampledMaterial(d, Hash_Wide(HC_MATERIAL_SCREEN));
    const std::u16string node = Wide(HC_NODE_SCREEN);
    const std::u16string corners[3] = {Wide(HC_BONE_WINDOW[HC_WINDOW_UPPER_RIGHT]), Wide(HC_BONE_WINDOW[HC_WINDOW_LOWER_RIGHT]),
                                       Wide(HC_BONE_WINDOW[HC_WINDOW_LOWER_LEFT])};
    SCENE_MESH mesh = MenuWriter_CornerPlateMesh(node + u"_mesh", corners, 0xFFFFFFFFu, index);
    mesh.bones[0].name = Wide(HC_BONE_WINDOW[HC_WINDOW_UPPER_LEFT]);
    MenuWriter_AddTextureCoordinates(&mesh, kCornerPlateUv);
    AddMeshNode(d, mesh, node);
}

std::vector<LAYOUT_WRITER_BONE> WindowBones()
{
    const NAME_HASH model = Hash_Narrow(HC_NODE_SCREEN);
    const float at[HC_WINDOW_BONES][2] = {
        {kWindowLeft, kWindowTop}, {kWindowRight, kWindowTop}, {kWindowLeft, kWindowBottom}, {kWindowRight, kWindowBottom}};
    std::vector<LAYOUT_WRITER_BONE> bones;
    for (int32_t k = 0; k < HC_WINDOW_BONES; ++k) bones.push_back({model, Hash_Narrow(HC_BONE_WINDOW[k]), at[k][0], at[k][1]});
    return bones;
}

// The editing panel: the television frame with its picture, the four window corners, the button
// icons in a row under the position bar, the information texts and the help line.
SCENE_DESC PanelScene()
{
    SCENE_DESC d;
    d.name = u"highlight_panel";
    d.endTime = HC_PANEL_LENGTH;
    AddPlate(&d, u"panel_frame_mat", u"panel_frame", -300.0f, -220.0f, 300.0f, -100.0f, 0xFF1C2438u, 2.0f);
    for (int32_t i = 0; i < HC_BUTTON_ICONS; ++i) {
        const float x = -154.0f + 44.0f * static_cast<float>(i);
        AddPlate(&d, HC_MATERIAL_ICON[i], u"icon" + std::u16string(1, static_cast<char16_t>(u'0' + i)), x - 14.0f, -176.0f,
                 x + 14.0f, -148.0f, 0xFFE0E0E0u);
    }
    // The flat view draws the panel's meshes in their order without a depth test: the picture,
    // the frontmost of them once it leaves its window, comes last.
    AddScreenPlate(&d);
    std::vector<MENU_WRITER_PLACED_TEXT> texts;
    for (int32_t i = 0; i < HC_INFO_FIELDS; ++i) {
        // Labels on the left column, their values on the right.
        const float y = -186.0f - 10.0f * static_cast<float>(i % 3);
        const float x = -270.0f + 180.0f * static_cast<float>(i / 3);
        texts.push_back({Wide(HC_FIELD_INFO[i]), x, y, 170.0f, 0});
    }
    texts.push_back({Wide(HC_FIELD_HELP), 0.0f, -212.0f, 580.0f, kCentred});
    MenuWriter_AddPlacedTexts(&d, texts);
    return d;
}

// The palette: 5 rows of 3 cells, each a white face with an orange highlight behind it. The scene
// runs one 15-frame segment a cell after its opening quarter second.
SCENE_DESC PaletteScene()
{
    SCENE_DESC d;
    d.name = u"highlight_palette_cells";
    d.endTime = HC_PALETTE_LENGTH;
    for (int32_t cell = 0; cell < HC_PALETTE_CELLS; ++cell) {
        const float x = -120.0f + 80.0f * static_cast<float>(cell % 3), y = 110.0f - 44.0f * static_cast<float>(cell / 3);
        const std::u16string n = u"cell" + std::u16string(1, static_cast<char16_t>(u'a' + cell));
        AddPlate(&d, HC_MATERIAL_ORANGE[cell], n + u"_glow", x - 38.0f, y - 20.0f, x + 38.0f, y + 20.0f, 0xFFF08020u, 1.0f);
        AddPlate(&d, HC_MATERIAL_WHITE[cell], n + u"_face", x - 34.0f, y - 16.0f, x + 34.0f, y + 16.0f, 0xFFF0F0F0u);
    }
    MenuWriter_AddPlacedTexts(&d, {{Wide(HC_FIELD_PALETTE_TITLE), 0.0f, 150.0f, 260.0f, kCentred},
                                   {Wide(HC_FIELD_PALETTE_BLANK), 0.0f, -110.0f, 260.0f, kCentred}});
    return d;
}

// The speed gauge beside the picture: forwards fills its first quarter, backwards its last.
SCENE_DESC GaugeScene()
{
    SCENE_DESC d;
    d.name = u"highlight_speed_gauge";
    d.endTime = HC_GAUGE_LENGTH;
    AddPlate(&d, u"gauge_mat", u"gauge_dial", 262.0f, 120.0f, 298.0f, 196.0f, 0xFF303C58u);
    return d;
}

// The slider: its track, and a one-decimal value above it.
SCENE_DESC SliderScene()
{
    SCENE_DESC d;
    d.name = u"highlight_slider_bar";
    d.endTime = 1.0f;
    AddPlate(&d, u"slider_track_mat", u"slider_track", -125.0f, 34.0f, 125.0f, 42.0f, 0xFFA0A0A0u);
    MenuWriter_AddPlacedTexts(&d, {{Wide(HC_FIELD_SLIDER_VALUE), 0.0f, 64.0f, 120.0f, kCentred}});
    return d;
}

// A plate skinned to two joints: its left edge follows `left`, its right edge `right`, from y0
// to y1 about them (scene y up).
SCENE_MESH JointBarMesh(const std::u16string& name, const char* left, const char* right, float y0, float y1, uint32_t colour,
                        uint16_t material)
{
    SCENE_MESH m = Scene_ColourQuadMesh(name, 0.0f, y0, 0.0f, y1, colour, material);
    m.bones.clear();
    for (const char* joint : {left, right}) {
        SCENE_BONE b;
        b.name = Wide(joint);
        m.bones.push_back(b);
    }
    // Vertices bottom left, bottom right, top left, top right: the right ones take the second bone.
    SCENE_STREAM& stream = m.streams[0];
    for (size_t v = 0; v < 4; ++v) stream.data[v * stream.stride + 16] = (v % 2 == 1) ? 1 : 0;
    return m;
}

void AddJointBar(SCENE_DESC* d, const char* node, const char* left, const char* right, float y0, float y1, uint32_t colour)
{
    const uint16_t index = static_cast<uint16_t>(d->materials.size());
    MenuWriter_AddColourMaterial(d, Hash_Wide((Wide(node) + u"_mat").c_str()));
    d->meshes.push_back(JointBarMesh(Wide(node) + u"_mesh", left, right, y0, y1, colour, index));
    SCENE_NODE_DESC n;
    n.name = Wide(node);
    n.meshName = Wide(node) + u"_mesh";
    n.flags = 0x04;
    d->nodes.push_back(n);
}

// A small plate about one joint (its node named after the joint).
void AddJointPlate(SCENE_DESC* d, const char* joint, float x0, float y0, float x1, float y1, uint32_t colour)
{
    const uint16_t index = static_cast<uint16_t>(d->materials.size());
    MenuWriter_AddColourMaterial(d, Hash_Wide((Wide(joint) + u"_mat").c_str()));
    SCENE_MESH mesh = Scene_ColourQuadMesh(Wide(joint) + u"_mesh", x0, y0, x1, y1, colour, index);
    mesh.bones[0].name = Wide(joint);
    d->meshes.push_back(mesh);
    SCENE_NODE_DESC n;
    n.name = Wide(joint);
    n.meshName = Wide(joint) + u"_mesh";
    n.flags = 0x04;
    d->nodes.push_back(n);
}

// The clip strip's model: a clip's bar, its highlight and the place of its number.
SCENE_DESC ClipStripScene()
{
    SCENE_DESC d;
    d.name = HC_MODEL_CLIP_STRIP;
    d.endTime = 1.0f;
    AddJointBar(&d, HC_NODE_CLIP, HC_JOINT_LEFT, HC_JOINT_RIGHT, 0.0f, 12.0f, 0xFF4060A0u);
    AddJointBar(&d, HC_NODE_CLIP_HIGHLIGHT, HC_JOINT_LEFT, HC_JOINT_RIGHT, 0.0f, 12.0f, 0xFFE0A020u);
    // The clip's number stands just above its bar.
    SCENE_NODE_DESC number;
    number.name = Wide(HC_NODE_CLIP_NUMBER);
    number.local.m[3][1] = 14.0f;
    d.nodes.push_back(number);
    return d;
}

// The position bar's model, in its own units (x from -174 to +174); the editor scales and places it.
SCENE_DESC PositionBarScene()
{
    SCENE_DESC d;
    d.name = HC_MODEL_POSITION_BAR;
    d.endTime = 1.0f;
    AddPlate(&d, u"bar_frame_mat", Wide(HC_NODE_BAR_FRAME), -180.0f, -96.0f, 180.0f, -84.0f, 0xFF606878u);
    AddPlate(&d, u"bar_track_mat", u"bar_track", -174.0f, -93.0f, 174.0f, -87.0f, 0xFF808080u);
    AddJointPlate(&d, HC_JOINT_LEFT, -1.5f, -98.0f, 1.5f, -82.0f, 0xFF40C040u);
    AddJointPlate(&d, HC_JOINT_RIGHT, -1.5f, -98.0f, 1.5f, -82.0f, 0xFFC04040u);
    AddJointPlate(&d, HC_JOINT_ARROW_LEFT, -3.0f, -104.0f, 3.0f, -98.0f, 0xFF40C040u);
    AddJointPlate(&d, HC_JOINT_ARROW_RIGHT, -3.0f, -104.0f, 3.0f, -98.0f, 0xFFC04040u);
    AddJointPlate(&d, HC_JOINT_POSITION, -2.0f, -96.0f, 2.0f, -84.0f, 0xFFFFFFFFu);
    return d;
}

// The segment bracket's model: a bar between a segment's ends (a second one for a reversed
// segment) and an event's tick.
SCENE_DESC BracketScene()
{
    SCENE_DESC d;
    d.name = HC_MODEL_BRACKET;
    d.endTime = 1.0f;
    AddJointBar(&d, HC_NODE_BRACKET, HC_JOINT_LEFT, HC_JOINT_RIGHT, -100.0f, -98.0f, 0xFF40C040u);
    AddJointBar(&d, HC_NODE_BRACKET_REVERSED, HC_JOINT_LEFT, HC_JOINT_RIGHT, -100.0f, -98.0f, 0xFFC04040u);
    AddJointPlate(&d, HC_JOINT_TICK, -0.5f, -84.0f, 0.5f, -80.0f, 0xFFC0C0C0u);
    d.nodes.back().name = Wide(HC_NODE_TICK);
    return d;
}

// A layout of one still element over its scene: the callbacks set its time.
void AddOneElementLayout(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* layout, const char* element, const SCENE_DESC& scene)
{
    MenuWriter_AddScene(w, dram, scene);
    LAYOUT_WRITER_LAYOUT l;
    l.name = Hash_Wide(layout);
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_PlacedElement(Hash_Narrow(element), scene.name.c_str(), 0.0f, 0.0f);
    e.mode = 4;  // frozen
    l.elements.push_back(e);
    LayoutWriter_AddToArchive(w, dram, l.name, l);
}

void AddEditorLayouts(ARCHIVE_WRITER* w, uint32_t dram)
{
    AddOneElementLayout(w, dram, HC_LAYOUT_PALETTE, HC_ELEMENT_PALETTE, PaletteScene());
    AddOneElementLayout(w, dram, HC_LAYOUT_GAUGE, HC_ELEMENT_GAUGE, GaugeScene());
    AddOneElementLayout(w, dram, HC_LAYOUT_SLIDER, HC_ELEMENT_SLIDER, SliderScene());
    const SCENE_DESC panel = PanelScene();
    MenuWriter_AddScene(w, dram, panel);
    LAYOUT_WRITER_LAYOUT main;
    main.name = Hash_Wide(HC_LAYOUT_MAIN);
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_PlacedElement(Hash_Narrow(HC_ELEMENT_PANEL), panel.name.c_str(), 0.0f, 0.0f);
    e.mode = 4;
    e.bones = WindowBones();
    main.elements.push_back(e);
    for (const char16_t* ref : {HC_LAYOUT_PALETTE, HC_LAYOUT_GAUGE, HC_LAYOUT_SLIDER}) {
        LAYOUT_WRITER_ELEMENT r;
        r.kind = 2;
        r.name = Hash_Wide(ref);
        r.reference = ref;
        main.elements.push_back(r);
    }
    LayoutWriter_AddToArchive(w, dram, main.name, main);
    for (const SCENE_DESC& model : {ClipStripScene(), PositionBarScene(), BracketScene()}) MenuWriter_AddScene(w, dram, model);
}

}  // namespace

std::vector<int16_t> HighlightCreateWriter_Effect(int32_t index)
{
    // Two octaves of semitones, lengths from 0.15 s to 0.35 s.
    const float hz = 220.0f * std::pow(2.0f, static_cast<float>(index % 24) / 12.0f);
    const uint32_t frames = kRate * (15u + 5u * static_cast<uint32_t>(index % 5)) / 100u;
    std::vector<int16_t> tone = SoundWriter_Tone(frames, kRate, hz, 0.3f);
    for (uint32_t i = 0; i < frames; ++i) {
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
        tone[i] = static_cast<int16_t>(static_cast<float>(tone[i]) * decay * decay);
    }
    return tone;
}

std::vector<uint32_t> HighlightCreateWriter_IntroPicture(int32_t index)
{
    const int32_t n = HIGHLIGHTCREATE_INTRO_PICTURE_SIZE;
    std::vector<uint32_t> texels(static_cast<size_t>(n * n), 0u);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            uint32_t c;
            if (index == 0) {  // the backdrop: night blue fading to black down the card
                const uint32_t b = static_cast<uint32_t>(96 - 80 * y / (n - 1));
                c = 0xFF000000u | (b / 4) << 16 | (b / 2) << 8 | b;
            } else {  // the frame strip: gold with darker bands across it
                c = (x / 2) % 2 == 0 ? 0xFFE0B040u : 0xFF906820u;
            }
            texels[static_cast<size_t>(y * n + x)] = c;
        }
    return texels;
}

std::vector<uint32_t> HighlightCreateWriter_Sticker(int32_t index)
{
    const int32_t n = HIGHLIGHTCREATE_STICKER_SIZE;
    // Ten colours around the wheel, one a sticker.
    const uint32_t r = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index)));
    const uint32_t g = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index) - 2.094f));
    const uint32_t b = static_cast<uint32_t>(128 + 127 * std::cos(0.628f * static_cast<float>(index) + 2.094f));
    const uint32_t fill = 0xFF000000u | r << 16 | g << 8 | b;
    std::vector<uint32_t> texels(static_cast<size_t>(n * n), 0u);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 0.5f * n, dy = static_cast<float>(y) + 0.5f - 0.5f * n;
            const float d = std::sqrt(dx * dx + dy * dy) / (0.5f * n);
            if (d <= 1.0f) texels[static_cast<size_t>(y * n + x)] = d > 0.8f ? 0xFFF0F0F0u : fill;
        }
    return texels;
}

std::vector<uint8_t> HighlightCreateWriter_Archive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (int32_t i = 0; i < kEffectCount; ++i)
        SoundWriter_AddResource(&w, dram, sram, Hash_Narrow(kEffects[i]),
                                {{1, kRate, SoundWriter_Pcm16(HighlightCreateWriter_Effect(i))}});
    for (int32_t i = 0; i < kStickerCount; ++i)
        MenuWriter_AddTextureTexelsIn(&w, dram, vram, Hash_Narrow(kStickers[i]), HIGHLIGHTCREATE_STICKER_SIZE,
                                      HIGHLIGHTCREATE_STICKER_SIZE, HighlightCreateWriter_Sticker(i));
    for (int32_t i = 0; i < HC_INTRO_PICTURES; ++i)
        MenuWriter_AddTextureTexelsIn(&w, dram, vram, Hash_Narrow(HC_TEXTURE_INTRO[i]), HIGHLIGHTCREATE_INTRO_PICTURE_SIZE,
                                      HIGHLIGHTCREATE_INTRO_PICTURE_SIZE, HighlightCreateWriter_IntroPicture(i));
    SCENE_DESC card = MenuWriter_PlainScene(u"intro1_card", HIGHLIGHTCREATE_INTRO_SECONDS);
    SCENE_NODE_DESC camera;
    camera.name = HC_INTRO_CAMERA;
    card.nodes.push_back(camera);
    const HC_CAMERA_SHAPE& view = HC_INTRO_CAMERA_SHAPE;
    SCENE_CAMERA lens = MenuWriter_Camera(HC_INTRO_CAMERA, view.eye[0], view.eye[1], view.eye[2], view.focalLength);
    lens.matrix = HighlightCreate_CameraMatrix(view);
    card.cameras.push_back(lens);
    AddPicturePlate(&card, HC_MATERIAL_INTRO[0], u"intro_backdrop", -320.0f, -240.0f, 320.0f, 240.0f);
    AddPlate(&card, u"intro_band_mat", u"intro_band", -320.0f, -40.0f, 320.0f, 60.0f, 0xFF203060u);
    AddPicturePlate(&card, HC_MATERIAL_INTRO[1], u"intro_frame", -320.0f, -48.0f, 320.0f, -40.0f);
    // The away team's logo left of "at", the home team's right of it, above the reel's title.
    for (int32_t side = 0; side < 2; ++side) {
        const float x = side == 0 ? -140.0f : 60.0f;
        AddPicturePlate(&card, HC_MATERIAL_INTRO_LOGO[side], side == 0 ? u"intro_away_logo" : u"intro_home_logo", x, 80.0f,
                        x + 80.0f, 160.0f);
    }
    MenuWriter_AddPlacedTexts(&card, {{Wide(HC_FIELD_INTRO_AT), 0.0f, 120.0f, 80.0f, kCentred},
                                      {Wide(HC_FIELD_INTRO_TITLE), 0.0f, 20.0f, 600.0f, kCentred},
                                      {Wide(HC_FIELD_INTRO_AUTHOR), 0.0f, -20.0f, 600.0f, kCentred}});
    MenuWriter_AddScene(&w, dram, card);
    LAYOUT_WRITER_LAYOUT intro;
    intro.name = Hash_Wide(HC_LAYOUT_INTRO);
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_PlacedElement(Hash_Narrow(HC_ELEMENT_INTRO), u"intro1_card", 0.0f, 0.0f);
    e.mode = 4;  // frozen: the card follows the reel's time
    intro.elements.push_back(e);
    LayoutWriter_AddToArchive(&w, dram, Hash_Narrow("intro1"), intro);
    AddEditorLayouts(&w, dram);
    return w.WriteStatic();
}

std::vector<uint8_t> HighlightCreateWriter_LoadingArchive() { return MenuSample_TitleLayoutArchive("highlight_loading", false); }
