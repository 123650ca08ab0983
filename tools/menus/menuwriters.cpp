#include "tools/menus/menuwriters.h"

#include <cstring>

#include "zqresource/resource.h"

namespace {

constexpr uint32_t kUnbound = 0x99F822C1u;
constexpr NAME_HASH kLayoutType = 0x86A1AC9Eu;
constexpr NAME_HASH kSceneType = 0xE26C9B5Du;

// Record sizes of the element kinds 0 to 5.
constexpr uint32_t kElementBytes[6] = {0x74, 0x30, 0x2C, 0x38, 0x94, 0x24};

class BLOCK {
public:
    uint32_t Append(uint32_t bytes)
    {
        while (data.size() % 4 != 0) data.push_back(0);
        const uint32_t at = static_cast<uint32_t>(data.size());
        data.resize(data.size() + bytes, 0);
        return at;
    }
    void W32(uint32_t at, uint32_t v) { std::memcpy(&data[at], &v, 4); }
    void WF(uint32_t at, float v) { std::memcpy(&data[at], &v, 4); }
    // A self-relative reference plus one from the field to the target.
    void Ref(uint32_t field, uint32_t target) { W32(field, target - field + 1u); }
    uint32_t Name(const std::u16string& s)
    {
        const uint32_t at = Append(static_cast<uint32_t>(2 * (s.size() + 1)));
        std::memcpy(&data[at], s.data(), 2 * s.size());
        return at;
    }
    std::vector<uint8_t> data;
};

void Bindings(BLOCK* b, uint32_t field, const std::vector<LAYOUT_WRITER_BINDING>& list)
{
    for (const LAYOUT_WRITER_BINDING& binding : list) {
        const uint32_t at = b->Append(32);
        b->Ref(field, at);
        b->W32(at + 4, binding.target);
        b->W32(at + 12, binding.callback);
        for (int i = 0; i < 3; ++i) b->W32(at + 20 + 4 * i, binding.user[i]);
        field = at;
    }
}

void Header(BLOCK* b, uint32_t h, const LAYOUT_WRITER_LAYOUT& d, LAYOUT_WRITER_PLACES* places);

void Element(BLOCK* b, uint32_t at, const LAYOUT_WRITER_ELEMENT& e, LAYOUT_WRITER_PLACES* places)
{
    b->W32(at + 4, static_cast<uint32_t>(e.kind));
    b->W32(at + 8, e.name);
    b->WF(at + 0x10, e.offset.x);
    b->WF(at + 0x14, e.offset.y);
    b->WF(at + 0x18, e.offset.z);
    b->WF(at + 0x1C, e.offset.w);
    switch (e.kind) {
    case 0: {
        if (!e.scene.empty()) b->Ref(at + 0x20, b->Name(e.scene));
        b->WF(at + 0x24, e.loopIn);
        b->WF(at + 0x28, e.loopOut);
        b->WF(at + 0x2C, e.initialTime);
        b->WF(at + 0x30, e.rate);
        b->WF(at + 0x34, e.start);
        b->WF(at + 0x38, e.end);
        b->W32(at + 0x3C, (static_cast<uint32_t>(e.mode) & 7u) << 1);
        b->W32(at + 0x40, static_cast<uint32_t>(e.noCameraView));
        Bindings(b, at + 0x48, e.elementBinding);
        Bindings(b, at + 0x4C, e.objects);
        Bindings(b, at + 0x50, e.texts);
        Bindings(b, at + 0x54, e.markers);
        if (!e.bones.empty()) {
            const uint32_t bones = b->Append(static_cast<uint32_t>(28 * e.bones.size()));
            b->Ref(at + 0x58, bones);
            b->W32(at + 0x5C, static_cast<uint32_t>(e.bones.size()));
            for (size_t i = 0; i < e.bones.size(); ++i) {
                const uint32_t r = bones + static_cast<uint32_t>(28 * i);
                b->W32(r, e.bones[i].model);
                b->W32(r + 4, e.bones[i].bone);
                b->WF(r + 20, e.bones[i].x);
                b->WF(r + 24, e.bones[i].y);
            }
        }
        b->W32(at + 0x70, static_cast<uint32_t>(e.userWord));
        break;
    }
    case 1: b->W32(at + 0x2C, static_cast<uint32_t>(e.noCameraView)); break;
    case 2:
        if (!e.reference.empty()) b->Ref(at + 0x20, b->Name(e.reference));
        break;
    case 3:
        b->W32(at + 0x20, static_cast<uint32_t>(e.startFrame));
        b->W32(at + 0x24, static_cast<uint32_t>(e.endFrame));
        b->W32(at + 0x28, static_cast<uint32_t>(e.loopInFrame));
        b->W32(at + 0x2C, static_cast<uint32_t>(e.loopOutFrame));
        b->WF(at + 0x30, e.clipRate);
        b->W32(at + 0x34, static_cast<uint32_t>(e.clipMode));
        break;
    case 4: Header(b, at + 0x20, e.embedded.empty() ? LAYOUT_WRITER_LAYOUT{} : e.embedded.front(), places); break;
    case 5: b->W32(at + 0x20, static_cast<uint32_t>(e.subKind)); break;
    default: break;
    }
}

void Header(BLOCK* b, uint32_t h, const LAYOUT_WRITER_LAYOUT& d, LAYOUT_WRITER_PLACES* places)
{
    b->W32(h + 0x00, kUnbound);
    b->W32(h + 0x04, d.name);
    b->W32(h + 0x08, static_cast<uint32_t>(d.projection));
    b->W32(h + 0x0C, d.cameraElement);
    b->W32(h + 0x10, static_cast<uint32_t>(d.cameraIndex));
    b->W32(h + 0x14, d.renderTarget);
    const int32_t target[7] = {d.targetWidth, d.targetHeight, d.targetExtraMips, d.targetFinish, d.targetFormat,
                               d.targetAspect, d.redrawMode};
    for (int i = 0; i < 7; ++i) b->W32(h + 0x18 + 4 * i, static_cast<uint32_t>(target[i]));
    b->WF(h + 0x34, d.nearValue);
    b->WF(h + 0x38, d.farValue);
    b->W32(h + 0x68, d.variant);
    uint32_t link = h + 0x40;
    for (const LAYOUT_WRITER_ELEMENT& e : d.elements) {
        const uint32_t kind = e.kind >= 0 && e.kind < 6 ? static_cast<uint32_t>(e.kind) : 0;
        const uint32_t at = b->Append(kElementBytes[kind]);
        if (places != nullptr) places->elements.push_back(at);
        b->Ref(link, at);
        link = at;
        Element(b, at, e, places);
    }
}

}  // namespace

std::vector<uint8_t> LayoutWriter_Write(const LAYOUT_WRITER_LAYOUT& layout, LAYOUT_WRITER_PLACES* places)
{
    BLOCK b;
    Header(&b, b.Append(116), layout, places);
    b.Append(0);
    return b.data;
}

uint32_t LayoutWriter_AddToArchive(ARCHIVE_WRITER* w, uint32_t block, NAME_HASH name, const LAYOUT_WRITER_LAYOUT& layout,
                                   NAME_HASH type)
{
    const uint32_t r = w->AddResource(name, type);
    w->SetData(r, block, LayoutWriter_Write(layout));
    return r;
}

LAYOUT_WRITER_ELEMENT LayoutWriter_SceneElement(const char16_t* elementName, const char16_t* sceneName)
{
    LAYOUT_WRITER_ELEMENT e;
    e.kind = 0;
    e.name = Hash_Wide(elementName);
    e.scene = sceneName;
    return e;
}

std::vector<uint8_t> FsmWriter_Write(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                                     const std::vector<uint8_t>& rest)
{
    BLOCK b;
    b.Append(8);
    const uint32_t f = b.Append(static_cast<uint32_t>(first.size()));
    if (!first.empty()) {
        std::memcpy(&b.data[f], first.data(), first.size());
        b.Ref(0, f);
    }
    const uint32_t s = b.Append(static_cast<uint32_t>(second.size()));
    if (!second.empty()) {
        std::memcpy(&b.data[s], second.data(), second.size());
        b.Ref(4, s);
    }
    const uint32_t r = b.Append(static_cast<uint32_t>(rest.size()));
    if (!rest.empty()) std::memcpy(&b.data[r], rest.data(), rest.size());
    return b.data;
}

std::vector<uint8_t> KeyColorWriter_Write(const std::vector<std::vector<uint32_t>>& palettes)
{
    BLOCK b;
    b.Append(8);
    b.W32(0, static_cast<uint32_t>(palettes.size()));
    if (palettes.empty()) return b.data;
    const uint32_t table = b.Append(static_cast<uint32_t>(8 * palettes.size()));
    b.Ref(4, table);
    for (size_t p = 0; p < palettes.size(); ++p) {
        const uint32_t entry = table + static_cast<uint32_t>(8 * p);
        b.W32(entry, static_cast<uint32_t>(palettes[p].size()));
        if (palettes[p].empty()) continue;
        const uint32_t colours = b.Append(static_cast<uint32_t>(4 * palettes[p].size()));
        for (size_t c = 0; c < palettes[p].size(); ++c) b.W32(colours + static_cast<uint32_t>(4 * c), palettes[p][c]);
        b.Ref(entry + 4, colours);
    }
    return b.data;
}

std::vector<uint8_t> MovieWriter_Write(const std::vector<uint8_t>& bytes) { return bytes; }

std::vector<uint8_t> MenuWriter_Archive(NAME_HASH name, NAME_HASH type, const std::vector<uint8_t>& data)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(name, type), dram, data);
    return w.WriteStatic();
}

// ---- Sample content ----

namespace {

SCENE_MATERIAL PlainMaterial(const char* name)
{
    SCENE_MATERIAL m;  // a name alone: the layout's callbacks switch it on and off
    m.nameHash = Hash_Narrow(name);
    m.flags = 0;
    m.layerMask = 0xFFFFFFFFu;
    return m;
}

}  // namespace

SCENE_PROPERTY MenuWriter_IntegerProperty(NAME_HASH key, uint32_t value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 0;
    p.value[0] = value;
    return p;
}

SCENE_PROPERTY MenuWriter_NumberProperty(NAME_HASH key, float value)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 1;
    std::memcpy(&p.value[0], &value, 4);
    return p;
}

SCENE_PROPERTY MenuWriter_TextProperty(NAME_HASH key, const char16_t* text)
{
    SCENE_PROPERTY p;
    p.nameHash = key;
    p.type = 3;
    p.text = text;
    return p;
}

uint32_t MenuWriter_AddScene(ARCHIVE_WRITER* w, uint32_t dram, const SCENE_DESC& d)
{
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    const uint32_t r = w->AddResource(Hash_Wide(d.name.c_str()), kSceneType);
    w->SetData(r, dram, main);
    return r;
}

SCENE_DESC MenuWriter_PlainScene(const std::u16string& name, float seconds)
{
    SCENE_DESC d;
    d.name = name;
    d.endTime = seconds;
    SCENE_NODE_DESC node;
    node.name = name + u"_node";
    d.nodes.push_back(node);
    return d;
}

SCENE_DESC MenuSample_BootupScene()
{
    SCENE_DESC d;
    d.name = u"bootup_legal";
    d.startTime = 0.0f;
    d.endTime = MENU_SAMPLE_BOOTUP_SECONDS;
    d.materials = {PlainMaterial("legalesrb_icon_mat"), PlainMaterial("legalesrb_mat")};
    SCENE_NODE_DESC logo;
    logo.name = u"legal_logo";
    d.nodes.push_back(logo);
    // The logo slides in over the first two seconds and stays.
    SCENE_CHANNEL slide;
    slide.nameHash = Hash_Wide(u"legal_logo");
    slide.kind = 1;
    slide.targetKind = 0;
    slide.tracks.push_back(Scene_LinearTrack(12, {0.0f, 2.0f, MENU_SAMPLE_BOOTUP_SECONDS}, {-640.0f, 0.0f, 0.0f}));
    d.channels.push_back(slide);
    return d;
}

void MenuSample_AddBootup(ARCHIVE_WRITER* w, uint32_t dram, NAME_HASH layoutName)
{
    const SCENE_DESC scene = MenuSample_BootupScene();
    MenuWriter_AddScene(w, dram, scene);
    LAYOUT_WRITER_LAYOUT layout;
    layout.name = layoutName;
    layout.elements.push_back(LayoutWriter_SceneElement(u"bootup_legal", scene.name.c_str()));
    LayoutWriter_AddToArchive(w, dram, layoutName, layout, kLayoutType);
}

std::vector<uint8_t> MenuSample_TitlePageArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    SCENE_DESC backdrop;
    backdrop.name = u"title_backdrop";
    backdrop.endTime = 4.0f;
    backdrop.materials = {PlainMaterial("title_backdrop_mat")};
    SCENE_NODE_DESC plate;
    plate.name = u"title_plate";
    backdrop.nodes.push_back(plate);
    MenuWriter_AddScene(&w, dram, backdrop);

    SCENE_DESC prompt;
    prompt.name = u"title_prompt";
    prompt.endTime = 2.0f;
    SCENE_NODE_DESC field;
    field.name = u"prompt";
    field.local.m[3][0] = 320.0f;
    field.local.m[3][1] = 364.0f;
    // Centred (type word 0x30000), white, in the prompt's font style, named "prompt".
    field.properties = {MenuWriter_IntegerProperty(0x72B6694Du, 0x30000u), MenuWriter_NumberProperty(0x6109EA5Au, 255.0f),
                        MenuWriter_NumberProperty(0x97DE0310u, 255.0f),    MenuWriter_NumberProperty(0x6814845Au, 255.0f),
                        MenuWriter_NumberProperty(0xAD44372Au, 1.0f),      MenuWriter_TextProperty(0xBF045BDBu, u"Prompt Large"),
                        MenuWriter_TextProperty(0x7714781Fu, u"prompt"),   MenuWriter_NumberProperty(0x11FA397Cu, 640.0f)};
    prompt.nodes.push_back(field);
    MenuWriter_AddScene(&w, dram, prompt);

    LAYOUT_WRITER_LAYOUT title;
    title.name = Hash_Wide(u"title");
    LAYOUT_WRITER_ELEMENT back = LayoutWriter_SceneElement(u"backdrop", u"title_backdrop");
    back.mode = 2;  // loops
    title.elements.push_back(back);
    title.elements.push_back(LayoutWriter_SceneElement(u"prompt", u"title_prompt"));
    title.elements.back().mode = 2;
    LayoutWriter_AddToArchive(&w, dram, Hash_Wide(u"title"), title, kLayoutType);
    return w.WriteStatic();
}

bool MenuSample_SaveAll(const std::string& folder)
{
    return Archive_SaveFile(folder + "/titlepage.iff", MenuSample_TitlePageArchive());
}
