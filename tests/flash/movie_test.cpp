/*
 * Exercises the Flash movie player from the outside: descriptions are built in memory, written to
 * bytes, checked, bound and played, and the tests then look at the display list, script variables,
 * input events, draw states and heap counts. The MovieTest fixture carries the shared state. A
 * test calls Load once, steps the movie with Flash_Advance or draws it with Flash_Draw, and
 * TearDown releases it and checks that its blocks and its use of the definition were returned. Two
 * plain tests do without the fixture, one for the raw record layout and one for the library's
 * start and stop count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/hash.h"
#include "flash/flash.h"
#include "flash/flashdef.h"
#include "flash/flashrender.h"
#include "gfx/cmdlist.h"
#include "tests/support/one_list_frame.h"
#include "tools/flash/flashheap.h"
#include "tools/flash/flashwriter.h"

namespace {

// Gives a matrix that sets just the translation and leaves the other entries at their defaults.
// The units are twips, 20 to the pixel that scripts see: At(20, 40) reads back as _x 1 and _y 2.
FLASH_MATRIX At(float x, float y)
{
    FLASH_MATRIX m;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

// Describes a square centred on the origin. The default half of 100 gives bounds from -100 to 100
// twips on both axes, so a placement's translation is the centre of the shape.
FLASH_CHARACTER_DESC Shape(int16_t half = 100)
{
    FLASH_CHARACTER_DESC c;
    c.kind = FLASH_CHAR_SHAPE;
    c.bounds[0] = c.bounds[1] = static_cast<int16_t>(-half);
    c.bounds[2] = c.bounds[3] = half;
    return c;
}

// A movie built from a description, bound, its record constructed and initialised on its own heap.
class MovieTest : public ::testing::Test {
protected:
    // The order matters: the bytes are checked before they are viewed as a definition, bound
    // before a movie uses them, and the movie is constructed before it is initialised. A failing
    // ASSERT returns from Load and not from the calling test.
    void Load(const FLASH_DEFINITION_DESC& desc)
    {
        const std::vector<uint8_t> bytes = FlashDef_Write(desc, pool);
        // The 16 spare bytes leave room to move the start up to a 16-byte boundary.
        storage.assign(bytes.size() + 16, 0);
        // Rounds the address up. If it is 8 past a boundary, 16 - 8 = 8 bytes are skipped; if it
        // is already on one, 16 - 0 = 16 and the outer remainder turns that into 0.
        uint8_t* at = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(at, bytes.data(), bytes.size());
        char why[160];
        ASSERT_EQ(FlashDef_Check(at, static_cast<uint32_t>(bytes.size()), nullptr, why, sizeof why), 1) << why;
        definition = reinterpret_cast<FLASH_DEFINITION*>(at);
        ASSERT_EQ(FlashDef_Bind(definition), 1);
        record.assign(5776 + 16, 0);
        uint8_t* r = record.data() + (16 - reinterpret_cast<uintptr_t>(record.data()) % 16) % 16;
        // The definition's address is written into the raw record before construction, because
        // neither Flash_Construct nor Flash_Init takes it as an argument.
        std::memcpy(r + FLASH_MOVIE_DEFINITION_OFFSET, &definition, sizeof definition);
        movie = Flash_Construct(r);
        // Counted after construction and before Flash_Init, so the comparison in TearDown covers
        // what Flash_Init and later play allocate.
        blocksBefore = heap.heap.GetAllocatedCount();
        ASSERT_EQ(Flash_Init(movie, &heap.heap, 64 * 1024), 1);
    }
    // Callbacks are registered without naming a movie, so they would outlast the test that set
    // them; they are cleared first, even when no movie was made. The heap and use counts are
    // compared after Flash_Release and before Flash_Destroy, which pins the giving back on the
    // release.
    void TearDown() override
    {
        Flash_ClearCallbacks();
        // The pointer is still null when Load was not called or stopped before the record was
        // constructed.
        if (movie == nullptr) return;
        Flash_Release(movie);
        EXPECT_EQ(heap.heap.GetAllocatedCount(), blocksBefore) << "the movie's player memory went back";
        EXPECT_EQ(definition->useCount, 0u);
        Flash_Destroy(movie);
    }
    ZQFLASHOBJECTINSTANCE* Child(ZQFLASHSPRITEINSTANCE* s, uint32_t depth) { return Flash_GetChild(s, depth); }
    // Reads a property the way a script would, through Get and a number conversion. The value is
    // cleared after the conversion, since the conversion still needs its contents.
    float Prop(ZQFLASHOBJECTINSTANCE* i, uint32_t id)
    {
        ACTIONSCRIPT_VALUE v;
        AsValue_Construct(&v, i->memory);
        i->Get(id, &v);
        const float f = AsValue_ToNumber(&v, &movie->context);
        AsValue_Clear(&v);
        return f;
    }
    void SetProp(ZQFLASHOBJECTINSTANCE* i, uint32_t id, float value)
    {
        ACTIONSCRIPT_VALUE v;
        AsValue_Construct(&v, i->memory);
        AsValue_SetNumber(&v, value);
        i->Set(id, &v);
        AsValue_Clear(&v);
    }
    // Walks the circular list of the instance's variables. The ring member is the list head and no
    // variable, so reaching it again ends the walk, and an empty ring ends at once. When the name
    // is not found, *value is left as it was.
    bool HasVariable(ZQFLASHOBJECTINSTANCE* i, const std::string& name, float* value)
    {
        const uint32_t id = pool.Id(name);
        for (ACTIONSCRIPT_LINK* l = i->variables.ring.next; l != &i->variables.ring; l = l->next) {
            // The cast from link to node needs the link to sit at the very start of
            // ACTIONSCRIPT_PROPERTY_NODE.
            auto* n = reinterpret_cast<ACTIONSCRIPT_PROPERTY_NODE*>(l);
            if (n->id == id) {
                *value = AsValue_ToNumber(&n->value, &movie->context);
                return true;
            }
        }
        return false;
    }
    // One Flash_Advance by this amount moves a movie with the default frame rate on by one frame.
    const float kFrame = 1.0f / 30.0f;

    FLASH_TEST_HEAP heap{8u << 20, u"movie test"};
    FLASH_POOL_WRITER pool;
    // The definition and movie pointers lead into these buffers, so neither may be resized while
    // the movie lives.
    std::vector<uint8_t> storage, record;
    FLASH_DEFINITION* definition = nullptr;
    ZQFLASH* movie = nullptr;
    uint32_t blocksBefore = 0;
};

// Filled by RecordEvent, which ignores its user pointer. It outlives a single test, so a test that
// compares it has to clear it first.
std::vector<uint32_t> g_events;
void RecordEvent(const FLASH_NOTIFICATION* n, void*, const ACTIONSCRIPT_VALUE*) { g_events.push_back(n->event); }

}  // namespace

TEST(FlashMovieRecord, LayoutMatchesTheStoredRecord)
{
    // Static storage starts zeroed, so the definition word is null here, and alignas does the job
    // that Load does by rounding the address.
    alignas(16) static uint8_t record[5776];
    ZQFLASH* m = Flash_Construct(record);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&m->definition) - record, 280) << "the definition word of the record";
    EXPECT_EQ(m->referenceCount, 1);
    EXPECT_EQ(m->lastResult, 1);
    EXPECT_EQ(m->sharedMemory, 1u);
    Flash_Destroy(m);
    EXPECT_EQ(Hash_Narrow("_root"), FLASH_ROOT_PATH_HASH);
}

// The first block of checks runs before any Flash_Advance: Flash_Init alone has to place frame 0
// and run its actions, for the movie and for the sprites inside it.
TEST_F(MovieTest, InitPlacesTheFirstFrameAndRunsItsScripts)
{
    Load(FlashWriter_SampleMovie(pool));
    EXPECT_EQ(Child(movie, 1)->GetKind(), FLASH_CHAR_SPRITE);
    EXPECT_EQ(Child(movie, 2)->ClipDepth(), 5);
    EXPECT_EQ(Child(movie, 3)->GetKind(), FLASH_CHAR_BUTTON);
    EXPECT_EQ(Child(movie, 4)->GetKind(), FLASH_CHAR_EDIT_TEXT);
    EXPECT_EQ(Child(movie, 6)->GetKind(), FLASH_CHAR_STATIC_TEXT);
    EXPECT_EQ(Child(movie, 5), nullptr);
    EXPECT_EQ(definition->useCount, 1u);
    float x = 0;
    ASSERT_TRUE(HasVariable(movie, "x", &x)) << "frame 0's actions ran with the movie's variables as scope";
    EXPECT_EQ(x, 1.0f);
    auto* menu = static_cast<ZQFLASHSPRITEINSTANCE*>(Child(movie, 1));
    ASSERT_NE(Child(menu, 1), nullptr) << "a sprite places its own first frame";
    // The script property counts frames from 1, while the currentFrame field counts from 0.
    EXPECT_EQ(Prop(menu, AS_ID_CURRENTFRAME), 1.0f);

    ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_EQ(movie->currentFrame, 1u);
    EXPECT_EQ(Child(movie, 6), nullptr) << "frame 1 removes depth 6";
    EXPECT_EQ(menu->currentFrame, 1u);
    EXPECT_FALSE(menu->spriteFlags & FLASH_SPRITE_PLAYING) << "the sprite's frame 1 stops it";
    // Going back to frame 0 places depth 6 again, which frame 1 had removed. Depth 1 was never
    // removed, so its instance must be kept; a new one would lose its state and leave menu
    // pointing at a dead object.
    ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_EQ(movie->currentFrame, 0u) << "the movie loops";
    EXPECT_NE(Child(movie, 6), nullptr);
    EXPECT_EQ(Child(movie, 1), menu) << "the same character and name at a depth stays";
}

// Depths 15 and 16 stand on either side of the slot limit. The description lists the depths out of
// order, yet the walk has to cross from the slots to the higher depths in rising order, and the
// count has to include both kinds.
TEST_F(MovieTest, DepthsBelowSixteenUseSlotsAndIterationIsAscending)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    d.main.frames.resize(1);
    for (uint16_t depth : {20, 16, 15, 0, 3}) d.main.frames[0].places.push_back(FlashWriter_Place(depth, 1));
    Load(d);
    EXPECT_EQ(movie->list.slots[15], Child(movie, 15));
    EXPECT_EQ(movie->list.slots[0], Child(movie, 0));
    EXPECT_EQ(movie->list.count, 5u);
    std::vector<uint32_t> order;
    // A null child starts the walk, and a null result ends it.
    for (ZQFLASHOBJECTINSTANCE* c = Flash_NextChild(movie, nullptr); c; c = Flash_NextChild(movie, c))
        order.push_back(c->depth);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 3, 15, 16, 20}));
}

TEST_F(MovieTest, PropertiesAndScriptSetPositionsStopFollowingTheTimeline)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    d.main.frames.resize(3);
    // The arguments are depth, character number and name. Character numbers start at 1, so 1 is
    // the first description pushed.
    FLASH_PLACE_DESC p = FlashWriter_Place(1, 1, pool.Id("box"));
    p.hasMatrix = true;
    p.matrix = At(20, 40);
    d.main.frames[0].places.push_back(p);
    FLASH_PLACE_DESC move = p;
    // With newCharacter off, the placement changes the instance already at that depth instead of
    // creating another.
    move.newCharacter = false;
    move.matrix = At(200, 400);
    d.main.frames[1].places.push_back(move);
    move.matrix = At(600, 800);
    d.main.frames[2].places.push_back(move);
    Load(d);
    ZQFLASHOBJECTINSTANCE* box = Child(movie, 1);
    EXPECT_EQ(Prop(box, AS_ID_X), 1.0f);
    ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_EQ(Prop(box, AS_ID_X), 10.0f) << "the timeline moves it";
    SetProp(box, AS_ID_X, 5.0f);
    EXPECT_EQ(Prop(box, AS_ID_X), 5.0f);
    // Frame 2 asks for (600, 800) twips, which would read as 30 and 40. _x stays at the script's 5
    // and _y at frame 1's 400 / 20 = 20, though the script never set _y: one script-set coordinate
    // detaches the whole matrix.
    ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_EQ(Prop(box, AS_ID_X), 5.0f) << "a script's position wins over later timeline moves";
    EXPECT_EQ(Prop(box, AS_ID_Y), 20.0f) << "the matrix is not taken at all";

    // Scripts give alpha in percent and the colour transform holds a factor, so 50 becomes 0.5.
    SetProp(box, AS_ID_ALPHA, 50.0f);
    EXPECT_FLOAT_EQ(box->cxform[3], 0.5f);
    // At scale 1 the first matrix row is (cos, sin), which for 90 degrees is (0, 1). The tolerance
    // allows for float rounding of the cosine.
    SetProp(box, AS_ID_ROTATION, 90.0f);
    EXPECT_NEAR(box->matrix.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(box->matrix.m[0][1], 1.0f, 1e-6f);
    EXPECT_EQ(Prop(box, AS_ID_ROTATION), 90.0f);
    SetProp(box, AS_ID_XSCALE, 200.0f);
    EXPECT_NEAR(Prop(box, AS_ID_XSCALE), 200.0f, 1e-3f);
    SetProp(box, AS_ID_VISIBLE, 0.0f);
    EXPECT_FALSE(box->Visible());
    // The pool-less conversion: a pool string holding 5 gives 0.
    ACTIONSCRIPT_VALUE v;
    AsValue_Construct(&v, box->memory);
    AsValue_SetPoolString(&v, pool.Id("5"));
    // _y was 20 before this, so reading 0 shows that the converted value was stored and not that
    // the write was ignored.
    box->Set(AS_ID_Y, &v);
    EXPECT_EQ(Prop(box, AS_ID_Y), 0.0f);
    AsValue_Clear(&v);
}

TEST_F(MovieTest, GotoEarlierFrameRebuildsAndGotoPastTheEndOnlyClearsThePendingFlag)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    d.main.frames.resize(3);
    d.main.frames[0].places.push_back(FlashWriter_Place(1, 1));
    d.main.frames[1].places.push_back(FlashWriter_Place(2, 1));
    d.main.frames[2].places.push_back(FlashWriter_Place(3, 1));
    d.main.labels.push_back({Hash_Narrow("last"), 2});
    d.flags = FLASH_DEF_SCRIPTS;  // no looping
    Load(d);
    // A goto is just noted as pending; the next Flash_Advance carries it out. A step of zero time
    // does that without also playing frames.
    movie->GotoLabel(Hash_Narrow("last"));
    ASSERT_EQ(Flash_Advance(movie, 0), 1);
    EXPECT_EQ(movie->currentFrame, 2u);
    EXPECT_NE(Child(movie, 3), nullptr);
    movie->GotoFrame(0);
    ASSERT_EQ(Flash_Advance(movie, 0), 1);
    EXPECT_EQ(movie->currentFrame, 0u);
    EXPECT_EQ(Child(movie, 2), nullptr) << "frame 0 rebuilt: what it does not place is gone";
    EXPECT_EQ(Child(movie, 3), nullptr);
    EXPECT_NE(Child(movie, 1), nullptr);
    // The movie has frames 0 to 2. Frame 9 is accepted as a request, then dropped by the next
    // advance, which leaves the movie on frame 0.
    movie->GotoFrame(9);
    ASSERT_EQ(Flash_Advance(movie, 0), 1);
    EXPECT_EQ(movie->currentFrame, 0u);
    EXPECT_FALSE(movie->spriteFlags & FLASH_SPRITE_GOTO);
    // Here the flag is checked without an advance in between, so the unknown label must not have
    // raised it at all.
    movie->GotoLabel(Hash_Narrow("nowhere"));
    EXPECT_FALSE(movie->spriteFlags & FLASH_SPRITE_GOTO) << "a label not in the table does nothing";
    movie->Stop();
    // Ten frames' worth of time moves nothing while stopped. The same step after Play would run
    // past the end, and the movie has to hold at frame 2.
    ASSERT_EQ(Flash_Advance(movie, 10 * kFrame), 1);
    EXPECT_EQ(movie->currentFrame, 0u);
    movie->Play();
    ASSERT_EQ(Flash_Advance(movie, 10 * kFrame), 1);
    EXPECT_EQ(movie->currentFrame, 2u) << "without looping it stays on the last frame";
}

TEST_F(MovieTest, PressDragOutDragBackAndReleaseOverAButton)
{
    FLASH_DEFINITION_DESC d = FlashWriter_SampleMovie(pool);
    // The button at (1000, 1000) twips; its press handler sets pressed in its variables.
    d.main.frames[0].places[2].hasMatrix = true;
    d.main.frames[0].places[2].matrix = At(1000, 1000);
    AS_ASSEMBLER handler;
    // The handler's body is the assignment pressed = 1, with no object named, so the scope it runs
    // in decides where the variable lands.
    handler.PushString(pool.Id("pressed")).PushInt(1).Op(AS_OP_SET_VARIABLE);
    AS_ASSEMBLER a;
    // Leaves _root.button on the stack, then the member id, then the function, which is the order
    // AS_OP_SET_MEMBER takes them in. The code joins frame 0's actions, so the handler is in place
    // once Load returns.
    a.PushString(AS_ID_ROOT).Op(AS_OP_GET_VARIABLE).PushString(pool.Id("button")).Op(AS_OP_GET_MEMBER);
    a.PushString(624).DefineFunction(0, {}, handler).Op(AS_OP_SET_MEMBER);
    d.main.frames[0].actions.push_back(a.Bytes());
    d.main.frames.resize(1);
    Load(d);
    ZQFLASHOBJECTINSTANCE* button = Child(movie, 3);
    ASSERT_NE(button, nullptr);
    g_events.clear();
    // Registered after Load, so nothing raised during Flash_Init is in the recorded list.
    for (uint32_t e = 1; e <= 7; ++e) Flash_SetCallback(e, RecordEvent, nullptr);
    // Move over, press, drag out, drag back, release. The last two points lie 10 twips off the
    // button's origin on each axis and still count as over it.
    const struct { float x, y; uint32_t down; } steps[] = {
        {1000, 1000, 0}, {1000, 1000, 1}, {5000, 5000, 1}, {1010, 990, 1}, {1010, 990, 0},
    };
    for (const auto& s : steps) {
        Flash_SetMouse(movie, s.x, s.y, s.down);
        // Zero time lets each mouse state be handled without playing the timeline. Each step needs
        // its own advance, or the next Flash_SetMouse would replace a state that was never looked
        // at.
        ASSERT_EQ(Flash_Advance(movie, 0), 1);
    }
    EXPECT_EQ(g_events, (std::vector<uint32_t>{4, 1, 7, 6, 2}));
    EXPECT_EQ(static_cast<ZQFLASHBUTTONINSTANCE*>(button)->state, 2u) << "released over: the over state";
    float pressed = 0;
    EXPECT_TRUE(HasVariable(button, "pressed", &pressed)) << "the press handler ran in the button's scope";
}

TEST_F(MovieTest, AHandleByPathSetsThePositionAndIsResolvedAgainWhenItsInstanceGoes)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    FLASH_CHARACTER_DESC menu;
    menu.kind = FLASH_CHAR_SPRITE;
    menu.timeline.frames.resize(2);
    FLASH_PLACE_DESC b = FlashWriter_Place(1, 1, pool.Id("button"));
    menu.timeline.frames[0].places.push_back(b);
    FLASH_PLACE_DESC move = b;
    move.newCharacter = false;
    move.hasMatrix = true;
    // Frame 1 of the sprite tries to move the button to 400 twips, so a position of 5 after the
    // advance can come only from the handle.
    move.matrix = At(400, 0);
    menu.timeline.frames[1].places.push_back(move);
    d.characters.push_back(menu);
    d.main.frames.resize(1);
    d.main.frames[0].places.push_back(FlashWriter_Place(1, 2, pool.Id("menu")));
    Load(d);
    FLASH_INSTANCE_HANDLE h;
    ASSERT_EQ(FlashHandle_Open(&h, movie, Hash_Narrow("_root.menu.button")), 1);
    auto* sprite = static_cast<ZQFLASHSPRITEINSTANCE*>(Child(movie, 1));
    EXPECT_EQ(h.instance, Child(sprite, 1));
    ASSERT_EQ(FlashHandle_SetPosition(&h, 5, 2), 1);
    ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_EQ(sprite->currentFrame, 1u);
    float x = 0, y = 0;
    ASSERT_EQ(FlashHandle_GetPosition(&h, &x, &y), 1);
    EXPECT_EQ(x, 5.0f) << "later timeline moves are ignored";
    EXPECT_EQ(y, 2.0f);
    FLASH_INSTANCE_HANDLE root;
    ASSERT_EQ(FlashHandle_Open(&root, movie, FLASH_ROOT_PATH_HASH), 1);
    EXPECT_EQ(root.instance, movie);
    FlashHandle_Close(&root);
    // A handle whose path finds nothing still answers calls: setting a position returns 0, and it
    // is closed like any other.
    FLASH_INSTANCE_HANDLE none;
    EXPECT_EQ(FlashHandle_Open(&none, movie, Hash_Narrow("_root.nothing")), 0);
    EXPECT_EQ(FlashHandle_SetPosition(&none, 1, 1), 0);
    FlashHandle_Close(&none);
    // The button leaves: the handle no longer holds a placed instance and finds none.
    sprite->Delete(pool.Id("button"));
    EXPECT_EQ(FlashHandle_IsValid(&h), 0);
    FlashHandle_Close(&h);
}

TEST_F(MovieTest, ReleasingAnOwnMemoryMovieGivesEveryBlockBack)
{
    Load(FlashWriter_SampleMovie(pool));
    // Five steps through the looping two-frame movie remove and recreate depth 6 several times, so
    // the release is tested after instances have come and gone.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Flash_Advance(movie, kFrame), 1);
    EXPECT_GT(movie->playerMemory->liveCount, 0);
    // TearDown checks the heap and the use count.
}

namespace {

// Records what each shape draw sees: the shape, stencil on, colour writes and the red multiplier.
struct DRAWN {
    uint32_t character;
    uint32_t stencil;
    uint32_t colourWrites;
    float red;
};
// Stands in for the renderer and notes each shape in drawing order. The base class draws first, so
// the states read from the list include whatever it set for that shape. The list pointer must be
// set before drawing, and red comes from the top entry of the colour stack.
class RECORDING_RENDERER : public ZQFLASHRENDERER {
public:
    int32_t DrawShape(FLASH_CHARACTER* c, uint32_t render, uint32_t parentRender) override
    {
        ZQFLASHRENDERER::DrawShape(c, render, parentRender);
        drawn.push_back({c ? c->id : 0, CmdList_GetRenderState(list, 22), CmdList_GetRenderState(list, 65),
                         colours[colourDepth][0]});
        return 1;
    }
    std::vector<DRAWN> drawn;
};

}  // namespace

// Characters 1 to 5 sit at depths 1, 2, 3, 5 and 6, so from the fourth on, the character number
// differs from the depth. Depths 5 and 6 test both sides of the mask's inclusive end.
TEST_F(MovieTest, AMaskAtDepthTwoClipsDepthsThreeToFiveOnly)
{
    FLASH_DEFINITION_DESC d;
    for (int i = 0; i < 5; ++i) d.characters.push_back(Shape());
    d.main.frames.resize(1);
    FLASH_PLACE_DESC mask = FlashWriter_Place(2, 2);
    mask.clipDepth = 5;
    d.main.frames[0].places = {FlashWriter_Place(1, 1), mask, FlashWriter_Place(3, 3), FlashWriter_Place(5, 4),
                               FlashWriter_Place(6, 5)};
    Load(d);
    ONE_LIST_FRAME frame(1u << 16);
    RECORDING_RENDERER r;
    r.list = &frame.list;
    ASSERT_EQ(Flash_Draw(movie, nullptr, &r), 1);
    ASSERT_EQ(r.drawn.size(), 5u);
    EXPECT_EQ(r.drawn[0].character, 1u);
    EXPECT_EQ(r.drawn[0].stencil, 0u);
    EXPECT_EQ(r.drawn[1].character, 2u) << "the mask is drawn into the stencil first";
    // With colour writes off the mask marks the stencil without showing on screen. They have to be
    // back on for the shapes it clips.
    EXPECT_EQ(r.drawn[1].colourWrites, 0u);
    for (int i : {2, 3}) {
        EXPECT_EQ(r.drawn[i].stencil, 1u) << "depths 3 to 5 are masked";
        EXPECT_EQ(r.drawn[i].colourWrites, 15u);
    }
    EXPECT_EQ(r.drawn[4].character, 5u);
    EXPECT_EQ(r.drawn[4].stencil, 0u) << "depth 6 is drawn unmasked";
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 13), 0u);
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 3), 1u);
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 9), 2u);
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 22), 0u) << "no mask is left on after the movie";
}

// The shape has red 0.5 inside the sprite. The first placement of the sprite adds another 0.5,
// giving 0.5 x 0.5 = 0.25; the second has no transform and gives 0.5, which also shows that the
// first one's factor was taken off again.
TEST_F(MovieTest, ColourTransformsMultiplyAndInvisibleSpritesDrawNothing)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    FLASH_CHARACTER_DESC sprite;
    sprite.kind = FLASH_CHAR_SPRITE;
    sprite.timeline.frames.resize(1);
    FLASH_PLACE_DESC inner = FlashWriter_Place(1, 1);
    inner.hasCxform = true;
    inner.cxform.c[0] = 0.5f;
    sprite.timeline.frames[0].places.push_back(inner);
    d.characters.push_back(sprite);
    d.main.frames.resize(1);
    FLASH_PLACE_DESC outer = FlashWriter_Place(1, 2, pool.Id("outer"));
    outer.hasCxform = true;
    outer.cxform.c[0] = 0.5f;
    d.main.frames[0].places = {outer, FlashWriter_Place(2, 2)};
    Load(d);
    ONE_LIST_FRAME frame(1u << 16);
    RECORDING_RENDERER r;
    r.list = &frame.list;
    ASSERT_EQ(Flash_Draw(movie, nullptr, &r), 1);
    ASSERT_EQ(r.drawn.size(), 2u);
    EXPECT_FLOAT_EQ(r.drawn[0].red, 0.25f) << "0.5 under 0.5";
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 6), 5u) << "set at the start of the draw";
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 7), 6u);
    EXPECT_EQ(CmdList_GetRenderState(&frame.list, 13), 0u) << "set back at its end";
    EXPECT_FLOAT_EQ(r.drawn[1].red, 0.5f);
    SetProp(Child(movie, 1), AS_ID_VISIBLE, 0);
    r.drawn.clear();
    ASSERT_EQ(Flash_Draw(movie, nullptr, &r), 1);
    // The hidden sprite was at depth 1, so the one entry left is the shape inside the sprite at
    // depth 2.
    ASSERT_EQ(r.drawn.size(), 1u) << "an invisible sprite draws neither itself nor its children";
    EXPECT_FLOAT_EQ(r.drawn[0].red, 0.5f);
}

TEST_F(MovieTest, ALongStepCatchesUpABoundedNumberOfFrames)
{
    FLASH_DEFINITION_DESC d;
    d.characters.push_back(Shape());
    d.main.frames.resize(4);
    // One frame lasts 1e-9 s, but floats just below 0.5 are about 3e-8 apart. Taking 1e-9 from 0.5
    // therefore rounds back to 0.5, and a loop that ran until the time was used up would not end.
    d.frameRate = 1.0e9f;  // a frame time below the accumulator's precision
    Load(d);
    ASSERT_EQ(Flash_Advance(movie, 0.5f), 1) << "returns instead of stepping without end";
    // The time that was not played is dropped, so it does not carry over into the next step.
    EXPECT_EQ(movie->accumulator, 0.0f);
}

TEST(FlashLibrary, StartMakesTheSharedMemoryAndTheLastStopGivesItBack)
{
    FLASH_TEST_HEAP heap{8u << 20, u"movie test"};
    const uint32_t before = heap.heap.GetAllocatedCount();
    // The heap has to be set before the first start, because the shared memory is taken from it.
    Flash_SetHeap(&heap.heap);
    ASSERT_EQ(Flash_LibStart(), 1);
    ASSERT_EQ(Flash_LibStart(), 1);
    FLASH_PLAYER_MEMORY* shared = Flash_GetSharedMemory();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Flash_GetDefaultArenaSize(), 4096u);
    // A null result needs slot 3 to be empty beforehand, which is why MovieTest clears its
    // callbacks after every test.
    EXPECT_EQ(Flash_SetCallback(3, RecordEvent, nullptr), nullptr);
    EXPECT_EQ(Flash_SetCallback(3, nullptr, nullptr), RecordEvent) << "the previous function comes back";
    EXPECT_EQ(Flash_SetCallback(28, RecordEvent, nullptr), nullptr) << "index 28 is outside the table";
    EXPECT_EQ(Flash_LibStop(), 0) << "one start remains";
    EXPECT_NE(Flash_GetSharedMemory(), nullptr);
    // Starts are counted: the second stop matches the first start, frees the shared memory and
    // returns 1.
    EXPECT_EQ(Flash_LibStop(), 1);
    EXPECT_EQ(Flash_GetSharedMemory(), nullptr);
    EXPECT_EQ(heap.heap.GetAllocatedCount(), before);
    // The heap is a local of this test, so the library must not keep its address past this point.
    Flash_SetHeap(nullptr);
}
