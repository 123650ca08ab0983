// Writers of the menu engine's resources: LAYOUT resources (the header, elements of kinds 0 to 5,
// binding lists, bone offsets and names, all with self-relative references as the layout
// handler fixes them up), state machines, key colours and menu movies; and the sample game
// folder's menu content: the boot-up layout with its scene, and "titlepage.iff" with the "title"
// layout. Used by tests, benchmarks, the fuzzer's seeds and the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "core/maths.h"
#include "tools/archive/archive.h"
#include "tools/scene/scene.h"

struct LAYOUT_WRITER_BINDING {
    NAME_HASH target = 0;
    NAME_HASH callback = 0;  // a registered callback's name hash
    uint32_t user[3] = {0, 0, 0};
};

struct LAYOUT_WRITER_BONE {
    NAME_HASH model = 0;
    NAME_HASH bone = 0;
    float x = 0.0f, y = 0.0f;  // the absolute position the bone is moved to
};

struct LAYOUT_WRITER_LAYOUT;

struct LAYOUT_WRITER_ELEMENT {
    int32_t kind = 0;
    NAME_HASH name = 0;
    VECTOR4 offset{0, 0, 0, 0};
    // Kind 0 (times in seconds).
    std::u16string scene;  // empty: no name
    float loopIn = 0.0f, loopOut = 0.0f, initialTime = 0.0f, rate = 1.0f;
    float start = -1.0f, end = -1.0f;  // negative: the scene's own
    int32_t mode = 1;
    int32_t noCameraView = 0;  // kinds 0 and 1
    int32_t userWord = 0;
    std::vector<LAYOUT_WRITER_BINDING> elementBinding, objects, texts, markers;
    std::vector<LAYOUT_WRITER_BONE> bones;
    // Kind 2.
    std::u16string reference;
    // Kind 3 (frames at 60 a second).
    int32_t startFrame = 0, endFrame = 0, loopInFrame = 0, loopOutFrame = 0;
    float clipRate = 1.0f;
    int32_t clipMode = 1;
    // Kind 4: one layout.
    std::vector<LAYOUT_WRITER_LAYOUT> embedded;
    // Kind 5.
    int32_t subKind = 1;
};

struct LAYOUT_WRITER_LAYOUT {
    NAME_HASH name = 0;
    int32_t projection = 0;
    NAME_HASH cameraElement = 0;
    int32_t cameraIndex = 0;
    NAME_HASH renderTarget = 0;
    int32_t targetWidth = 0, targetHeight = 0, targetExtraMips = 0, targetFinish = 0, targetFormat = 0;
    int32_t targetAspect = 0, redrawMode = 0;
    float nearValue = 1.0f, farValue = 10000.0f;
    NAME_HASH variant = 0;  // the 16:9 variant's name hash
    std::vector<LAYOUT_WRITER_ELEMENT> elements;
};

// Where the writer put things (byte offsets in the block), for tests that reach single fields.
struct LAYOUT_WRITER_PLACES {
    std::vector<uint32_t> elements;  // every element in writing order (nested ones after their parent)
};

std::vector<uint8_t> LayoutWriter_Write(const LAYOUT_WRITER_LAYOUT& layout, LAYOUT_WRITER_PLACES* places = nullptr);
uint32_t LayoutWriter_AddToArchive(ARCHIVE_WRITER* writer, uint32_t block, NAME_HASH name,
                                   const LAYOUT_WRITER_LAYOUT& layout, NAME_HASH type = 0x86A1AC9Eu);
// A scene element over the named scene resource, played once over the scene's own times.
LAYOUT_WRITER_ELEMENT LayoutWriter_SceneElement(const char16_t* elementName, const char16_t* sceneName);
// The front end's help bar along the foot of a page: a reference to the "template_helpbar" layout.
LAYOUT_WRITER_ELEMENT LayoutWriter_HelpBarElement();
// The same under a name hash, placed at (x, y).
LAYOUT_WRITER_ELEMENT LayoutWriter_PlacedElement(NAME_HASH name, const char16_t* sceneName, float x, float y);
// A layout measures its elements from the screen's centre, y upwards, on a screen 480 units high.
// The screens drawn on a 640 x 480 sheet give their places from its top left, y downwards: this is
// such a place as a layout offset, so that both kinds of writer put things in the same spot.
VECTOR4 LayoutWriter_ScreenOffset(float x, float y);
// LayoutWriter_PlacedElement at a place of the 640 x 480 sheet.
LAYOUT_WRITER_ELEMENT LayoutWriter_ScreenElement(NAME_HASH name, const char16_t* sceneName, float x, float y);

// State machines: the two tables (empty: none) after the head, then the rest as given.
std::vector<uint8_t> FsmWriter_Write(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                                     const std::vector<uint8_t>& rest = {});
// Key colours: the palette table, then each palette's ARGB words (an empty palette: no colours).
std::vector<uint8_t> KeyColorWriter_Write(const std::vector<std::vector<uint32_t>>& palettes);
// A menu movie: its bytes as they are (the handler reads nothing of them).
std::vector<uint8_t> MovieWriter_Write(const std::vector<uint8_t>& bytes);
// Node properties: an integer (type 0), a number (type 1) and a text (type 3).
SCENE_PROPERTY MenuWriter_IntegerProperty(NAME_HASH key, uint32_t value);
SCENE_PROPERTY MenuWriter_NumberProperty(NAME_HASH key, float value);
SCENE_PROPERTY MenuWriter_TextProperty(NAME_HASH key, const char16_t* text);
// A scene resource under the hash of its name in the main block; the pixels of its textures go to
// the graphics block vram (a scene with textures needs one).
constexpr uint32_t MENU_WRITER_NO_BLOCK = ~0u;
uint32_t MenuWriter_AddScene(ARCHIVE_WRITER* writer, uint32_t dram, const SCENE_DESC& scene,
                             uint32_t vram = MENU_WRITER_NO_BLOCK);
// A scene of one node, `seconds` long.
SCENE_DESC MenuWriter_PlainScene(const std::u16string& name, float seconds);
// A material of the scene that shows a picture: bound with an effect of one "BaseSampler" slot
// (the scene's first such effect, added once), shown until a callback hides it.
void MenuWriter_AddPictureMaterial(SCENE_DESC* scene, NAME_HASH material);
// A material tinted by its "DiffuseColour" vector (an effect of that one parameter, added once).
void MenuWriter_AddColourMaterial(SCENE_DESC* scene, NAME_HASH material);
// A rectangle x0..x1 by y0..y1 in `colour` (by default the bars' marked-row blue), drawn behind
// the scene's texts with the colour material `material` (added once), on a node of its own named
// `name` that is never culled; a callback shows or hides it through the material's layer mask.
void MenuWriter_AddBand(SCENE_DESC* scene, const std::u16string& name, NAME_HASH material, float x0, float y0, float x1, float y1,
                        uint32_t colour = 0xFF30508Cu);
// A material whose texture (bound by the code to its "BaseSampler") is drawn times the vertex
// colour (an effect of that one sampler, added once).
void MenuWriter_AddSampledMaterial(SCENE_DESC* scene, NAME_HASH material);
// A four-vertex plate's vertices again with texture coordinates (one pair a vertex, in the
// plate's vertex order): the whole picture across it.
void MenuWriter_AddTextureCoordinates(SCENE_MESH* mesh, const float (&uv)[4][2]);
// A plate x0..x1 by y0..y1 (y up) under a node that is never culled, showing the whole picture
// the code binds to its own sampled material.
void MenuWriter_AddPicturePlate(SCENE_DESC* scene, NAME_HASH material, const std::u16string& node, float x0, float y0,
                                float x1, float y1);
// One resource of the type in a static archive of one main block.
std::vector<uint8_t> MenuWriter_Archive(NAME_HASH name, NAME_HASH type, const std::vector<uint8_t>& data);

// ---- Scene nodes that layouts draw: text fields and markers ----

struct MENU_WRITER_TEXT {
    std::u16string node;      // the node's name
    std::u16string textName;  // what callbacks and bindings find it by
    uint32_t type = 0;        // type word: 0x10 static, 0x200 pickable, alignment in bits 16 and 17
    float alpha = 1.0f, red = 255.0f, green = 255.0f, blue = 255.0f;
    std::u16string font;  // empty: the default font (or fontId)
    NAME_HASH fontId = 0; // a font id as a hash value, when no name is given
    float boxWidth = 0.0f;
    uint32_t textId = 0;  // a static field's own text
    bool clipped = false; // flag 0x20: clipped to its box, wrapped lines
    float extraD = -1.0f; // negative: absent
    // The bone of a model node of the scene the field hangs on (empty: the scene's origin).
    std::u16string model, bone;
};
SCENE_NODE_DESC MenuWriter_TextNode(const MENU_WRITER_TEXT& text);
// Text fields at (x, y) of a scene, each on its own bone of one locator model that draws nothing.
struct MENU_WRITER_PLACED_TEXT {
    std::u16string textName;
    float x = 0.0f, y = 0.0f, width = 0.0f;
    uint32_t type = 0;  // as MENU_WRITER_TEXT's
};
void MenuWriter_AddPlacedTexts(SCENE_DESC* scene, const std::vector<MENU_WRITER_PLACED_TEXT>& texts);
// A scene of arrow nodes for the pointer: one text node per arrow, named as its text, at (x, y).
struct MENU_WRITER_ARROW {
    const char16_t* name;
    float x, y;
};
SCENE_DESC MenuWriter_ArrowScene(const std::u16string& name, const std::vector<MENU_WRITER_ARROW>& arrows);
// A marker node (kind 0x5000000) at (x, y) with its name and number.
SCENE_NODE_DESC MenuWriter_MarkerNode(const std::u16string& node, const std::u16string& markName, float x, float y,
                                      float number);
// A camera looking down -z from (x, y, z) with the focal length.
SCENE_CAMERA MenuWriter_Camera(const std::u16string& name, float x, float y, float z, float focalLength);

// ---- Mark scenes and manual resources ----

struct MARKSCENE_WRITER_TEXT_FIELD {
    MATRIX4 transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float offset[3] = {0, 0, 0};
    NAME_HASH model = 0, bone = 0;  // a bone of a model of the scene (0: none)
    float boxWidth = 0.0f, alpha = 1.0f, red = 255.0f, green = 255.0f, blue = 255.0f;
    float shadowOffset[4] = {0, 0, 0, 0};
    uint32_t shadowColour = 0xFF000000u;
    NAME_HASH font = 0;
    uint32_t flags = 0;
    int32_t alignment = 0;
    NAME_HASH textName = 0, secondKey = 0;
    uint32_t textId = 0;
};
struct MARKSCENE_WRITER_MARK {
    MATRIX4 transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    float position[4] = {0, 0, 0, 1};
    NAME_HASH bone = 0, model = 0;
    int32_t end = 0;
    NAME_HASH name = 0;
};
struct MARKSCENE_WRITER_SCENE {
    SCENE_DESC scene;
    std::vector<MARKSCENE_WRITER_TEXT_FIELD> textFields;
    std::vector<MARKSCENE_WRITER_MARK> first, second;
};
// The record, its three tables and then the scene (16-aligned) in one main block; the scene's
// graphics block apart.
void MarkSceneWriter_Write(const MARKSCENE_WRITER_SCENE& d, std::vector<uint8_t>* main, std::vector<uint8_t>* graphics);
// As the one resource (type 0xC6ED33A2) of a static archive.
std::vector<uint8_t> MarkSceneWriter_Archive(NAME_HASH name, const MARKSCENE_WRITER_SCENE& d);
// A manual: {count, table}, the 12-byte entries, each entry's reference to a word after the table
// holding its index (or null for the entries listed as null).
std::vector<uint8_t> ManualWriter_Write(uint32_t count, const std::vector<uint32_t>& nullEntries = {});
// A stand-alone texture (type 0x5C369069) of one colour, A8R8G8B8, its texels in the graphics block.
void MenuWriter_AddTexture(ARCHIVE_WRITER* writer, NAME_HASH name, uint16_t width, uint16_t height, uint32_t colour);
// The same with the texels given (width x height A8R8G8B8 words, row by row).
void MenuWriter_AddTextureTexels(ARCHIVE_WRITER* writer, NAME_HASH name, uint16_t width, uint16_t height,
                                 const std::vector<uint32_t>& texels);
// The same into an archive whose main and graphics blocks are the given ones.
void MenuWriter_AddTextureTexelsIn(ARCHIVE_WRITER* writer, uint32_t mainBlock, uint32_t graphicsBlock, NAME_HASH name,
                                   uint16_t width, uint16_t height, const std::vector<uint32_t>& texels);

// ---- The sample game folder's menu content ----

// The boot-up scene: the legal and rating-board screen, 18 seconds long, with the two materials
// the boot-up binds ("legalesrb_icon_mat", "legalesrb_mat"), the logo (a coloured plate drawn
// through the placeholder effect) that slides in, and the notice text under it.
constexpr float MENU_SAMPLE_BOOTUP_SECONDS = 18.0f;
// The notice under the boot logo: a static text of the sample loc.iff, in the small regular face's
// 12-pixel lines at 1280 x 720 (the menu items' default font sets 8-pixel ones, too small to read a
// sentence by; the title prompt's font, once this size, is set large).
constexpr uint32_t MENU_SAMPLE_BOOTUP_TEXT = 0x7A3D2E51u;
constexpr NAME_HASH MENU_SAMPLE_BOOTUP_FONT = Hash_NarrowConst("FONTSTYLE_01");
SCENE_DESC MenuSample_BootupScene();
// The boot layout (one scene element over the boot-up scene) and the scene, into an archive's
// main block: the layout under `layoutName`, the scene under its own name.
void MenuSample_AddBootup(ARCHIVE_WRITER* writer, uint32_t dram, NAME_HASH layoutName);
// An archive for the title page's context: the "title" layout of a looping backdrop scene
// ("<prefix>_backdrop", a full-screen picture drawn through the placeholder colour effect) and,
// with the prompt, a scene with the prompt text field ("<prefix>_prompt").
std::vector<uint8_t> MenuSample_TitleLayoutArchive(const std::string& prefix, bool withPrompt);
// "titlepage.iff": the title layout with the prefix "title" and the prompt.
std::vector<uint8_t> MenuSample_TitlePageArchive();
// "playercreate.iff": the "createplayer" and "create_team_list" layouts over a scene with the
// materials the creation pages bind (their ball is the game folder's "hplball.iff").
std::vector<uint8_t> MenuSample_PlayerCreateArchive();
bool MenuSample_SaveAll(const std::string& folder);

// ---- The list widget's scenes ----
// A plate whose four corners follow four bones of its model: the first bone is the top left, then
// `corners` name the top right, bottom right and bottom left (scene y up: the bottom lies below).
SCENE_MESH MenuWriter_CornerPlateMesh(const std::u16string& name, const std::u16string (&corners)[3], uint32_t colour,
                                      uint16_t material);
// The list scenes every list screen shares, with the name ids the 3D spreadsheet queries: the
// wave and plain cell plates (model "cell_bg_group"), the column highlight, the header bar, the
// long-label extender, the sliders and the three row highlight pieces.
constexpr NAME_HASH MENU_SAMPLE_WAVE_CELL = 0x2C1DD2E3u;
constexpr NAME_HASH MENU_SAMPLE_PLAIN_CELL = 0x23FA101Du;
// The options list's scene: a node "markscene_text" whose bones "locator1" and "locator2" bound
// the rows (twelve rows of 20 fit between them), shown in the "options_menu" layout as element
// 0x4238697F. Like every layout place they run from the screen's centre, y upwards: the rows fill
// the middle of the screen, 60 to 580 across and 100 to 340 down the 640 x 480 sheet.
constexpr NAME_HASH MENU_SAMPLE_OPTIONS_ELEMENT = 0x4238697Fu;
constexpr float MENU_SAMPLE_OPTIONS_LEFT = -260.0f, MENU_SAMPLE_OPTIONS_TOP = 140.0f;
constexpr float MENU_SAMPLE_OPTIONS_RIGHT = 260.0f, MENU_SAMPLE_OPTIONS_BOTTOM = -100.0f;
SCENE_DESC MenuSample_OptionsScene();
void MenuSample_AddListScenes(ARCHIVE_WRITER* writer, uint32_t dram);
// The shared "buttonicons" picture: a 4 x 4 grid of 16-texel button discs, one shade a button, so
// that text glyphs and the pad pictures that cut cells out of it show every button apart.
void MenuSample_AddButtonIcons(ARCHIVE_WRITER* writer, uint32_t dram, uint32_t vram);
// The same scenes as an archive of their own, for tests and benchmarks.
std::vector<uint8_t> MenuSample_ListScenesArchive();

// ---- The popups' content (written into "frontend.iff") ----
// The perspective popup layout (0xD60B0EB4): its main element (0x25E34963: the three panel sizes
// and their message fields) and side element (0xB94A9FB2: the option, highlight and pointer fields
// of each size class, the side panels, masks and option bars), with the opening, closing and cursor
// clips; the box painter's frame and row scenes; the loading screen's scene and layout; the
// autosave icon's scene and its fifteen frames; the "tile_background" layout.
constexpr NAME_HASH MENU_SAMPLE_POPUP_LAYOUT = 0xD60B0EB4u;
constexpr NAME_HASH MENU_SAMPLE_POPUP_MAIN = 0x25E34963u;
constexpr NAME_HASH MENU_SAMPLE_POPUP_SIDE = 0xB94A9FB2u;
constexpr uint32_t MENU_SAMPLE_POPUP_PANEL_COLOUR = 0xFF1C2C4Cu;
constexpr uint32_t MENU_SAMPLE_POPUP_BAR_COLOUR = 0xFF4878C0u;
constexpr uint32_t MENU_SAMPLE_POPUP_BOX_COLOUR = 0xFF24365Cu;
void MenuSample_AddPopups(ARCHIVE_WRITER* writer, uint32_t dram);
