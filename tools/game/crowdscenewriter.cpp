#include "tools/game/crowdscenewriter.h"

#include <cmath>
#include <cstring>

#include "common/code/arena/crowdanim.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/content/crowd.h"
#include "tools/anim/clipwriter.h"
#include "tools/content/avatarwriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/scene/hashname.h"

namespace {

void Put32(std::vector<uint8_t>* out, uint32_t at, uint32_t value) { std::memcpy(out->data() + at, &value, 4); }
void PutReference(std::vector<uint8_t>* out, uint32_t field, uint32_t target) { Put32(out, field, target - field + 1); }
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

NAME_HASH H(const char* s) { return Hash_Narrow(s); }

const char* const kClipNames[CROWD_CLIPS] = {"crowd_sit", "crowd_look", "crowd_clap", "crowd_stand", "crowd_cheer"};
constexpr uint32_t kClipFrames[CROWD_CLIPS] = {31, 46, 16, 31, 25};

CLIP_WRITER_QUAT Axis(int32_t axis, float angle)
{
    const float c = std::cos(angle * 0.5f), s = std::sin(angle * 0.5f);
    return axis == 0 ? CLIP_WRITER_QUAT{c, s, 0, 0} : axis == 1 ? CLIP_WRITER_QUAT{c, 0, s, 0} : CLIP_WRITER_QUAT{c, 0, 0, s};
}

// One joint swinging about an axis: angle(t) for t in 0..1 over the clip.
struct SWING {
    uint32_t joint;
    int32_t axis;
    float base, amplitude, cycles;
};

// The spectators' skeleton: the human one (root at the hips, feet 96 cm below, facing +z).
enum : uint32_t {
    J_ROOT = 0, J_HIP_A = 2, J_KNEE_A = 3, J_HIP_B = 6, J_KNEE_B = 7, J_TORSO = 9,
    J_SHOULDER_A = 12, J_ELBOW_A = 13, J_HEAD = 15, J_SHOULDER_B = 18, J_ELBOW_B = 19
};
// Seated: thighs forward and level with the seat, shins down; a seat's height is the hips'.
constexpr float kHipSeated = -1.45f, kKneeSeated = 1.45f;
// Every spectator faces the court from the far side, toward the broadcast cameras (-x).
constexpr float kFacing = -1.5707963f;

}  // namespace

std::vector<uint8_t> CrowdFsmWriter_Write(const CROWD_FSM_WRITER& m, CROWD_FSM_LAYOUT* layout)
{
    const uint32_t states = static_cast<uint32_t>(m.states.size()), groups = static_cast<uint32_t>(m.groups.size());
    std::vector<uint8_t> out(16 + 32 * states + 16 * groups, 0);
    const uint32_t stateAt = 16, groupAt = 16 + 32 * states;
    Put32(&out, 4, states);
    Put32(&out, 12, groups);
    if (states > 0) PutReference(&out, 0, stateAt);
    if (groups > 0) PutReference(&out, 8, groupAt);
    for (uint32_t i = 0; i < states; ++i) {
        const CROWD_FSM_WRITER_STATE& s = m.states[i];
        const uint32_t at = stateAt + 32 * i;
        Put32(&out, at, s.clipA);
        Put32(&out, at + 8, s.clipB);
        Put32(&out, at + 16, static_cast<uint32_t>(s.homeGroup));
        Put32(&out, at + 20, static_cast<uint32_t>(s.exitGroup));
        Put32(&out, at + 24, (s.weight & CROWDANIM_WEIGHT_MASK) | (s.alwaysAllowed ? CROWDANIM_ALWAYS_ALLOWED : 0u) |
                                 (s.reversed ? CROWDANIM_REVERSED : 0u));
        Put32(&out, at + 28, static_cast<uint32_t>(s.kind));
    }
    CROWD_FSM_LAYOUT l;
    l.states = stateAt;
    l.groups = groupAt;
    for (uint32_t g = 0; g < groups; ++g) {
        const CROWD_FSM_WRITER_GROUP& group = m.groups[g];
        const uint32_t at = groupAt + 16 * g;
        Put32(&out, at, Bits(group.holdMin));
        Put32(&out, at + 4, Bits(group.holdMax));
        Put32(&out, at + 12, static_cast<uint32_t>(group.successors.size()));
        uint32_t list = 0;
        if (!group.successors.empty()) {
            list = static_cast<uint32_t>(out.size());
            out.resize(out.size() + 4 * group.successors.size());
            for (size_t i = 0; i < group.successors.size(); ++i)
                Put32(&out, list + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(group.successors[i]));
            PutReference(&out, at + 8, list);
        }
        l.successors.push_back(list);
    }
    if (layout != nullptr) *layout = l;
    return out;
}

NAME_HASH CrowdSceneWriter_ClipName(int32_t clip, bool mirrored)
{
    std::string name = kClipNames[clip];
    if (mirrored) name += "_m";
    return Hash_Narrow(name.c_str());
}

float CrowdSceneWriter_ClipLength(int32_t clip) { return static_cast<float>(kClipFrames[clip] - 1) / 30.0f; }

CLIP_WRITER_CLIP CrowdSceneWriter_ClipTracks(int32_t clip, bool mirrored)
{
    // Held swings (no cycles) set a pose; the seated clips keep the legs bent, the stand rises.
    const std::vector<SWING> seated = {{J_HIP_A, 0, kHipSeated, 0.0f, 0.0f}, {J_HIP_B, 0, kHipSeated, 0.0f, 0.0f},
                                       {J_KNEE_A, 0, kKneeSeated, 0.0f, 0.0f}, {J_KNEE_B, 0, kKneeSeated, 0.0f, 0.0f}};
    std::vector<SWING> swings;
    switch (clip) {
    case CROWD_CLIP_SIT:
        swings = seated;
        swings.push_back({J_TORSO, 0, 0.05f, 0.04f, 1.0f});
        break;
    case CROWD_CLIP_LOOK:
        swings = seated;
        swings.push_back({J_HEAD, 1, 0.0f, 0.6f, 1.0f});
        swings.push_back({J_TORSO, 1, 0.0f, 0.15f, 1.0f});
        break;
    case CROWD_CLIP_CLAP:
        // Upper arms forward, forearms bent in, the hands meeting twice a second.
        swings = seated;
        swings.push_back({J_SHOULDER_A, 1, 0.35f, 0.25f, 2.0f});
        swings.push_back({J_SHOULDER_B, 1, -0.35f, -0.25f, 2.0f});
        swings.push_back({J_ELBOW_A, 0, -1.3f, 0.0f, 0.0f});
        swings.push_back({J_ELBOW_B, 0, -1.3f, 0.0f, 0.0f});
        break;
    case CROWD_CLIP_STAND:
        // A quarter cycle is a one-way move: from the seated legs to straight ones.
        swings = {{J_HIP_A, 0, kHipSeated, -kHipSeated, 0.25f}, {J_HIP_B, 0, kHipSeated, -kHipSeated, 0.25f},
                  {J_KNEE_A, 0, kKneeSeated, -kKneeSeated, 0.25f}, {J_KNEE_B, 0, kKneeSeated, -kKneeSeated, 0.25f}};
        break;
    default:
        // Standing, both arms up and waving.
        swings = {{J_SHOULDER_A, 2, 2.5f, 0.3f, 2.0f}, {J_SHOULDER_B, 2, -2.5f, -0.3f, 2.0f}, {J_TORSO, 0, 0.0f, 0.1f, 2.0f}};
        break;
    }
    swings.push_back({J_ROOT, 1, kFacing, 0.0f, 0.0f});
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = kClipFrames[clip];
    c.duration = CrowdSceneWriter_ClipLength(clip);
    c.entries.resize(24);
    for (const SWING& s : swings) {
        CLIP_WRITER_ENTRY& e = c.entries[s.joint];
        // The mirror turns the other way about the vertical and the forward axes; a bend about
        // the sideways axis (a hip, a knee, an elbow) stays a bend.
        const float sign = mirrored && s.axis != 0 && s.joint != J_ROOT ? -1.0f : 1.0f;
        for (uint32_t f = 0; f < c.frames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(c.frames - 1);
            const float wave = s.cycles <= 0.0f ? 0.0f : s.cycles < 1.0f ? t : std::sin(6.2831853f * s.cycles * t);
            e.rotations.push_back(Axis(s.axis, sign * (s.base + s.amplitude * wave)));
        }
    }
    c.root.resize(c.frames);
    return c;
}

std::vector<uint8_t> CrowdSceneWriter_Clip(int32_t clip, bool mirrored) { return ClipWriter_Write(CrowdSceneWriter_ClipTracks(clip, mirrored)); }

CROWD_FSM_WRITER CrowdSceneWriter_Machine(int32_t machine)
{
    auto clip = [](int32_t c, bool m) { return CrowdSceneWriter_ClipName(c, m); };
    CROWD_FSM_WRITER w;
    // States: 0 sit, 1 look about (both seated, group 0), 2 clap (group 1), 3 stand (group 2), 4 cheer (group 3).
    w.states = {
        {clip(CROWD_CLIP_SIT, false), clip(CROWD_CLIP_SIT, true), 0, 0, 10, true, false, 1},
        {clip(CROWD_CLIP_LOOK, false), clip(CROWD_CLIP_LOOK, true), 0, 0, 4, true, false, 1},
        {clip(CROWD_CLIP_CLAP, false), clip(CROWD_CLIP_CLAP, true), 1, 1, 5, true, machine == 1, 2},
        {clip(CROWD_CLIP_STAND, false), clip(CROWD_CLIP_STAND, true), 2, 2, 5, false, false, 4},
        {clip(CROWD_CLIP_CHEER, false), clip(CROWD_CLIP_CHEER, true), 3, 3, 5, false, false, 3},
    };
    w.groups = {
        {0.0f, 0.0f, {0, 1, 2}},
        {0.0f, 0.0f, {2, 0, 3}},
        {0.0f, 0.0f, {3, 2, 4}},
        {0.0f, 0.0f, {4, 3}},
    };
    return w;
}

SCENE_DESC CrowdSceneWriter_ActorModel(int32_t model)
{
    PEOPLE_MODEL m;
    m.name = u"crowdactor" + std::u16string(1, static_cast<char16_t>(u'0' + model));
    // Everyday clothes and skin tones, one of each a model; bare heads and arms read as people
    // where a figure of one colour reads as a post.
    static const uint32_t kClothes[5] = {0xFF2C3C68u, 0xFFD0CCC0u, 0xFF9A3030u, 0xFF5E6670u, 0xFF2F5A3Au};
    static const uint32_t kSkins[5] = {0xFFD8A888u, 0xFF7A4E34u, 0xFFC08A68u, 0xFF5A3A28u, 0xFFE2B898u};
    const uint32_t clothes = kClothes[model % 5], skin = kSkins[(model * 2 + 1) % 5];
    m.materials = {PEOPLE_MATERIAL{CROWD_MESH_TABLE[CROWD_MESH_ALWAYS][0], PEOPLE_TORSO | PEOPLE_LEGS, clothes},
                   PEOPLE_MATERIAL{CROWD_MESH_TABLE[CROWD_MESH_ALWAYS][1], PEOPLE_HEAD | PEOPLE_ARMS, skin}};
    SCENE_DESC d = PeopleWriter_Scene(m);
    // The coarser levels of detail: the same skeleton and materials with only the larger boxes.
    PEOPLE_MODEL mid = m, far = m;
    mid.name = m.name + u"_mid";
    mid.joints = CROWD_WRITER_MID_JOINTS;
    far.name = m.name + u"_far";
    far.joints = CROWD_WRITER_FAR_JOINTS;
    d.meshes.push_back(PeopleWriter_Scene(mid).meshes.front());
    d.meshes.push_back(PeopleWriter_Scene(far).meshes.front());
    // Each spectator is drawn at its seat (the crowd's shader adds the record's position), and its
    // boxes are closed, so their backs are culled.
    for (EFFECT_DESC& fx : d.effects)
        for (EB_TECHNIQUE& t : fx.techniques)
            for (EB_PASS& pass : t.passes) {
                pass.vertexShader = CROWD_VERTEX_SHADER;
                pass.vertexStageFlags = CROWD_PALETTE_SIGNATURE;
                pass.fixedStates = {{8, SCENE_CULL_BACKS}};
            }
    // Both materials are always shown and colour by vertex: one subset draws a spectator in one
    // draw, the same triangles in the same order.
    for (SCENE_MESH& mesh : d.meshes) {
        if (mesh.subsets.size() < 2) continue;
        SCENE_SUBSET merged = mesh.subsets.front();
        for (size_t i = 1; i < mesh.subsets.size(); ++i) {
            const SCENE_SUBSET& sub = mesh.subsets[i];
            const int32_t shift = sub.baseVertex - merged.baseVertex;
            for (uint32_t k = 0; k < 3 * sub.primitiveCount; ++k) mesh.indices[sub.startIndex + k] += static_cast<uint32_t>(shift);
            merged.primitiveCount += sub.primitiveCount;
            merged.vertexCount = static_cast<uint32_t>(sub.baseVertex + static_cast<int32_t>(sub.vertexCount) - merged.baseVertex);
        }
        mesh.subsets = {merged};
    }
    const SCENE_NODE_DESC body = d.nodes.front();
    d.nodes.clear();
    for (uint32_t level = 0; level < CROWD_LOD_COUNT; ++level) {
        SCENE_NODE_DESC n = body;
        n.name = HashName_Make(u"CROWDPART", CROWD_ACTOR_PARTS[level]);
        if (level >= CROWD_WRITER_FAR_LEVEL)
            n.meshName = far.name;
        else if (level >= CROWD_WRITER_MID_LEVEL)
            n.meshName = mid.name;
        d.nodes.push_back(n);
    }
    return d;
}

CROWD_WRITER_PLACEMENT CrowdSceneWriter_Placement()
{
    CROWD_WRITER_PLACEMENT p;
    p.kindSpacing = 60.0f;
    for (int32_t actor = 0; actor < CROWDANIM_ACTORS; ++actor) {
        std::vector<CROWD_SPECTATOR> seats;
        for (int32_t j = 0; j < 8; ++j) {
            const int32_t s = actor * 8 + j, side = s % 4, row = (s / 4) % 6, column = s / 24;
            // Six rows between the court and the stands' front (x +1300, z +-1900), every seat in sight.
            const float out = 1000.0f + 50.0f * static_cast<float>(row), along = -1200.0f + 120.0f * static_cast<float>(column);
            const float y = 60.0f + 40.0f * static_cast<float>(row);
            switch (side) {
            case 0: seats.push_back(CrowdWriter_Spectator(out, y, along)); break;
            // The broadcast side (-x) is where the sideline cameras stand, over its stand's rows:
            // spectators there would rise between them and the court and fill the picture's lower
            // part, so its spectators sit among the far side's, each between two of them.
            case 1: seats.push_back(CrowdWriter_Spectator(out + 25.0f, y + 20.0f, along + 60.0f)); break;
            case 2: seats.push_back(CrowdWriter_Spectator(along * 0.5f, y, out + 600.0f)); break;
            default: seats.push_back(CrowdWriter_Spectator(along * 0.5f, y, -out - 600.0f)); break;
            }
        }
        p.groups.push_back(seats);
    }
    for (int32_t i = 0; i < 24; ++i)
        p.quads.push_back(CrowdWriter_Quad(-600.0f + 50.0f * static_cast<float>(i % 24), 400.0f + 35.0f * static_cast<float>(i), 1900.0f));
    return p;
}

void CrowdSceneWriter_AddAll(ARCHIVE_WRITER* w, uint32_t dram)
{
    for (int32_t m = 0; m < 2; ++m) {
        const uint32_t r = w->AddResource(CROWDANIM_MACHINE_NAMES[m], CROWDANIM_FSM_TYPE);
        w->SetData(r, dram, CrowdFsmWriter_Write(CrowdSceneWriter_Machine(m)));
    }
    for (int32_t c = 0; c < CROWD_CLIPS; ++c)
        for (bool mirrored : {false, true})
            ClipWriter_Add(w, dram, CrowdSceneWriter_ClipName(c, mirrored), CLIP_WRITER_SINGLE, CrowdSceneWriter_Clip(c, mirrored));
    for (int32_t m = 0; m < 5; ++m) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(CrowdSceneWriter_ActorModel(m), &main, &graphics);
        w->SetData(w->AddResource(CROWD_ACTOR_MODELS[m], RESOURCE_TYPE_SCNE), dram, main);
    }
    {
        SCENE_DESC d;
        d.name = u"crowdseats";
        d.endTime = 1.0f;
        d.effects = {Scene_ColourEffect(H("crowdseatsfx"))};
        SCENE_MATERIAL sm;
        sm.nameHash = H("crowdseats");
        sm.effect = 0;
        d.materials.push_back(sm);
        std::vector<uint8_t> main, graphics;
        Scene_Write(d, &main, &graphics);
        w->SetData(w->AddResource(CROWD_MATERIAL_SCENE, RESOURCE_TYPE_SCNE), dram, main);
    }
    AvatarWriter_AddTexture(w, CROWD_TEXTURE_A, 0xFF806040u);
    AvatarWriter_AddTexture(w, CROWD_TEXTURE_B, 0xFF405080u);
    CrowdWriter_AddToArchive(w, dram, CROWD_PLACEMENT_NAME, CrowdSceneWriter_Placement());
}

std::vector<uint8_t> CrowdSceneWriter_Archive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    SCENE_DESC marker;
    marker.name = u"crowd.iff";
    marker.endTime = 1.0f;
    std::vector<uint8_t> main, graphics;
    Scene_Write(marker, &main, &graphics);
    w.SetData(w.AddResource(Hash_Narrow("crowd.iff"), RESOURCE_TYPE_SCNE), dram, main);
    CrowdSceneWriter_AddAll(&w, dram);
    return w.WriteStatic();
}
