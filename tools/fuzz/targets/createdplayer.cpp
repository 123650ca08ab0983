// A created player's block from save data or a download, imported into the sample roster and
// then edited through every row of player creation: each row read, stepped both ways and its
// value text made. Bad fields (positions past 4, signature values past their tables, shoe
// numbers past the catalogue, heights outside the weight table) must step back into range
// without reading past a table or searching for ever.
#include <cstring>

#include "common/code/menus/createmenu.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/standins/standin.h"
#include "core/wstr.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    char16_t last[PLAYER_NAME_CHARS] = u"Okafor";
    char16_t first[PLAYER_NAME_CHARS] = u"Emeka";
    uint8_t face[PLAYER_EXTENSION_SIZE] = {8, 0, 0, 16};
    PLAYER_RECORD p{};
    p.lastName = last;
    p.firstName = first;
    p.extension = face;
    p.flags = PLAYER_FLAG_CREATED;
    PlayerRec_Reset(&p);
    p.flags = PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE;
    FUZZ_INPUT block(ROSTER_PLAYER_BLOCK_SIZE);
    block.resize(PlayerRec_ExportBlock(block.data(), &p));
    out->push_back(block);
    // Out of range: position 5, signature values past their tables, a shoe past the catalogue.
    p.position = 5;
    p.position2 = 9;
    PlayerCreate_SetBits(&p, 180, 0, 5, 31);
    PlayerCreate_SetBits(&p, 192, 26, 5, 31);
    ShoeCatalog_SetShoe(&p, 7, 31, 31);
    p.height = 300.0f;
    block.assign(ROSTER_PLAYER_BLOCK_SIZE, 0);
    block.resize(PlayerRec_ExportBlock(block.data(), &p));
    out->push_back(block);
}

void Edit(PLAYER_RECORD* player)
{
    CREATE_MENU_SETUP setup{};
    setup.record = player;
    setup.categories = PlayerCreate_GetCategories();
    CreateMenu_SetSetup(nullptr, &setup);
    PlayerCreate_GetEdit()->stored = nullptr;
    for (int32_t c = 0; c < PLAYER_CREATE_CATEGORIES - 1; ++c) {
        for (int32_t r = 0;; ++r) {
            const CREATE_ROW* row = PlayerCreate_GetRow(c, r);
            if (row == nullptr) break;
            if (row->action != nullptr) continue;  // the keyboard needs a user
            if (row->state != nullptr) row->state(player);
            for (int32_t n = 0; n < 2; ++n) {
                CreateMenu_RowIncrement(row);
                CreateMenu_RowDecrement(row);
            }
            if (row->get != nullptr && row->stepUp == nullptr) {
                const int32_t v = row->get(player);
                FUZZ_CHECK((v >= row->min && v <= row->max) || row->validate != nullptr,
                           "a stepped value lies outside its row's range");
            }
            TEXT_HANDLE text;
            if (row->text != nullptr) row->text(player, &text);
            TextHandle_Release(&text);
        }
    }
    FUZZ_CHECK(player->position < PLAYER_CREATE_POSITIONS, "the position stepped onto a refused value");
    FUZZ_CHECK(ShoeCatalog_GetGroup(player) < SHOE_GROUPS, "the shoe make left the catalogue");
    const float w = PlayerCreate_DeriveWeight(player);
    FUZZ_CHECK(w >= 90.0f && w <= 380.0f, "a weight from outside the table");
    CreateMenu_Stop(nullptr);
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    PlayerCreate_ResetEdit();
    Roster_Init();
    ROSTER_WRITER sample;
    RosterWriter_BuildSample(&sample);
    FUZZ_INPUT image = RosterWriter_WriteSnapshot(sample.Write());
    FUZZ_CHECK(Roster_LoadSnapshot(image.data(), static_cast<uint32_t>(image.size()), 1), "the sample does not load");
    FUZZ_INPUT input(data, data + size);
    PLAYER_RECORD* slot = PlayerRec_ImportBlock(input.data(), size);
    if (slot != nullptr) {
        Edit(slot);
        for (const char16_t* name : {slot->lastName, slot->firstName}) {
            if (name != nullptr) FUZZ_CHECK(Str_Length(name) < static_cast<int32_t>(PLAYER_NAME_CHARS), "a name runs past its buffer");
        }
    }
    Roster_Shutdown();
    PlayerCreate_ResetEdit();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"createdplayer", Seeds, Run, 2048};

}  // namespace

FUZZ_REGISTER(kTarget)
