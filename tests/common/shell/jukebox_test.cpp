/*
 * Drives the jukebox through its catalogue, its user playlist, the playlist kept in the game
 * settings, and the playing of music lists. The fixture gives it a menu music pool with a single
 * voice, so a test can tell what plays by looking at that voice's queue. Tests that need sound
 * write a small archive and load it before they select a context. No stream runs to its end here:
 * the tests call the end callback themselves and then look at the current entry and the pending
 * end action. The stored playlist is shared by the whole process, so each test starts with it
 * cleared and puts the old bytes back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/shell/jukebox.h"
#include "common/code/audio/menumusic.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "tools/text/textwriter.h"
#include "common/code/txt/stringres.h"
#include "zqresource/context.h"
#include "tests/audio/voicepool_fixture.h"

namespace {

// LoadLists loads its archive under this key and TearDown unloads by it, so the two have to agree.
constexpr NAME_HASH kPackage = 0x7E57B0C5u;
// Shared by the voice and the lists written for it, so that a claim for a list can be met by the
// one voice in the pool.
constexpr AUDIO_FORMAT kFormat = {2, 22050, 4096, 4};

// Two shuffled or single-entry lists: the positions the player goes through. The menu music's
// pool holds one streamed voice for the lists' format.
class JukeboxTest : public ShellTest, public VoicePoolFixture {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartPool(false, 16u << 20);
        VoiceSystem_Init();
        // Started without the jukebox, so that the voice already has its format when it joins the
        // pool.
        ASSERT_EQ(Voice_Play(&music, -1, &kFormat, 1), 1);
        // Emptying the pool first leaves this voice as the only one that a claim can get.
        MenuMusic_GetVoicePool()->head = nullptr;
        VoicePool_Add(MenuMusic_GetVoicePool(), &music);
        TextPool_Init(1024, Main_GetGameHeap());
        // Saved before the clearing, and before Jukebox_Init and the test itself can touch the
        // stored songs.
        std::memcpy(savedPlaylist, Stored(), sizeof(savedPlaylist));
        ClearStored();
        Jukebox_Init();
    }
    // The jukebox goes first, as it may still hold the voice, a list from the archive and texts
    // from the pool. What it leans on is taken down after it, and the base fixture last.
    void TearDown() override {
        Jukebox_Shutdown();
        std::memcpy(Stored(), savedPlaylist, sizeof(savedPlaylist));
        MenuMusic_GetVoicePool()->head = nullptr;
        VoiceSystem_Shutdown();
        // Stays unloaded in tests that never call LoadLists; there loaded is still 0.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        TextPool_Shutdown();
        StopPool();
        ShellTest::TearDown();
    }
    // The stored playlist: the end of the game settings' options block, which outlives the test.
    static uint8_t* Stored() { return GameSettings_GetOptions() + OPTION_PLAYLIST; }
    static void ClearStored() { std::memset(Stored(), 0, GAMESETTINGS_PLAYLIST_SIZE); }
    uint8_t savedPlaylist[GAMESETTINGS_PLAYLIST_SIZE];
    // Music lists by name, in one archive.
    void LoadLists(const std::vector<std::pair<const char16_t*, std::vector<uint8_t>>>& lists) {
        // Call this at most once in a test: there is one context member and one package key. Each
        // list is added under the hash of its name, which is how the player finds it.
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        for (const auto& [name, bytes] : lists) SoundWriter_AddStreamBank(&w, 0, Hash_Wide(name), bytes);
        ASSERT_TRUE(Archive_SaveFile(tmp / "music.iff", w.WriteStatic()));
        const std::u16string path = Resource_Widen(tmp / "music.iff");
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, path.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
    }
    // Makes a list of equal half-second streams. With 0 streams the list exists but has nothing to
    // play, which is a different case from a list that is absent.
    static std::vector<uint8_t> List(int32_t streams) {
        std::vector<STREAM_BANK_SEGMENT_SPEC> s;
        for (int32_t i = 0; i < streams; ++i) s.push_back({100, 0.5f});
        return SoundWriter_StreamBank(u"jukebox.bin", kFormat, s);
    }
    // What the music voice was last given to play: its queue's first bank segment.
    const BANK_SEGMENT& Playing() const { return music.queue.entries[0].bank.segment; }
    // Adds track 0 of performer n with the check word that fits it, so the entry is a valid one.
    // The result is null once the playlist is full.
    static JUKEBOX_ENTRY* Add(int32_t n) { return Jukebox_AddEntry(n, 0, Jukebox_GetCheckWord(n, 0)); }
    static std::vector<uint32_t> Parts(TEXT_HANDLE h) {
        std::vector<uint32_t> out;
        // A handle with its low bit set is itself the text id and has no nodes to walk.
        if (h & 1u) return {h};
        for (TEXT_NODE* n = TextHandle_GetNode(&h); n != nullptr; n = n->next) out.push_back(n->payload);
        return out;
    }

    // The one voice of the pool. Its owner and its queue show whether the jukebox has claimed it
    // and what it was given.
    SOUND_VOICE music;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(JukeboxTest, DurationsParseAndFormatWithTheirTexts) {
    // Fields are minutes and seconds, with hours in front if there are three; the result is in
    // milliseconds. "3:13" is 3 * 60 + 13 = 193 seconds, and "1:02:03" is 3600 + 120 + 3 = 3723
    // seconds.
    EXPECT_EQ(Jukebox_ParseDuration(u"3:13"), 193000u);
    EXPECT_EQ(Jukebox_ParseDuration(u"1:02:03"), 3723000u);
    EXPECT_EQ(Jukebox_ParseDuration(u"13:05"), 785000u);
    EXPECT_EQ(Jukebox_ParseDuration(u""), 0u);
    EXPECT_EQ(Jukebox_ParseDuration(nullptr), 0u);
    TEXT_HANDLE text = 0;
    Jukebox_FormatDuration(&text, 193000);
    // The first part of the text is the id of its pattern, which is what changes between the short
    // and the long form.
    EXPECT_EQ(Parts(text).at(0), 0xE8B98ADDu) << "below an hour: minutes and seconds";
    Jukebox_FormatDuration(&text, 3723000);
    EXPECT_EQ(Parts(text).at(0), 0x8E1E5D6Bu) << "hours, minutes and seconds";
    TextHandle_Release(&text);
    EXPECT_EQ(Jukebox_GetTotalDuration(0), 193000u);
}

TEST_F(JukeboxTest, CatalogueAnswersAndPlaceholders) {
    EXPECT_EQ(Jukebox_GetPerformerCount(), 25);
    EXPECT_EQ(std::u16string(Jukebox_GetStreamName(7)), u"007");
    // Performers are numbered from 0 to 24, so 25 is the first number without a stream.
    EXPECT_EQ(Jukebox_GetStreamName(25), nullptr);
    EXPECT_EQ(std::u16string(Jukebox_GetPackage(3, 1)), u"jukebox22");
    // Both start at -1, so that the 0 seen after the failed search must have been written by the
    // call.
    int32_t n = -1, track = -1;
    EXPECT_EQ(Jukebox_FindStream(12, &n, &track), 1);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(Jukebox_FindStream(30, &n, &track), 0);
    EXPECT_EQ(n, 0);
    JUKEBOX_ENTRY e;
    // A failed call still writes the entry: its check word is cleared.
    EXPECT_EQ(Jukebox_MakeEntry(25, 0, &e), 0);
    EXPECT_EQ(e.checkWord, 0u);
    ASSERT_EQ(Jukebox_MakeEntry(4, 0, &e), 1);
    TEXT_HANDLE text = 0;
    Jukebox_GetPerformer(&text, 30);
    EXPECT_EQ(text, 0xEFA7A341u);
    Jukebox_GetTrackTitle(&text, &e);
    EXPECT_NE(text, 0x52662DBFu);
    // One off is enough to make the entry stale. From here its title, performer and duration text
    // turn into placeholders, and its length counts as 0.
    e.checkWord += 1;
    Jukebox_GetTrackTitle(&text, &e);
    EXPECT_EQ(text, 0x52662DBFu) << "a check word that no longer matches gives the placeholder";
    Jukebox_GetEntryPerformer(&text, &e);
    EXPECT_EQ(text, 0xA8DB2ACFu);
    Jukebox_GetDurationText(&text, &e);
    EXPECT_EQ(text, 0x967B9B17u);
    EXPECT_EQ(Jukebox_GetEntryDuration(&e), 0u);
    // An entry outside the catalogue whose check word is 0 is treated apart from a stale one: the
    // title is the empty handle, while the label still has a text of its own.
    JUKEBOX_ENTRY none = {30, 0, 0, nullptr, nullptr};
    Jukebox_GetTrackTitle(&text, &none);
    EXPECT_EQ(text, 0u) << "a number above 24 with check word 0 gives the empty handle";
    Jukebox_GetTrackLabel(&text, &none);
    EXPECT_EQ(text, 0x23E45BAFu);
    TextHandle_Release(&text);
}

TEST_F(JukeboxTest, RemovingTheCurrentLastEntryMakesTheFirstCurrentAndTheOnlyOneLeavesNone) {
    JUKEBOX_ENTRY* a = Add(1);
    Add(2);
    JUKEBOX_ENTRY* c = Add(3);
    Jukebox_GetState()->current = c;
    // With the list 1, 2, 3 and the last one current, there is no entry after it to move on to, so
    // the choice wraps round to the first.
    Jukebox_RemoveEntry(c);
    EXPECT_EQ(Jukebox_GetCurrentEntry(), a);
    EXPECT_EQ(Jukebox_GetEntryCount(), 2);
    // Takes out number 2, which is not current, so that a is both the current and the only entry
    // when it goes.
    Jukebox_RemoveEntry(Jukebox_GetEntryAt(1));
    Jukebox_RemoveEntry(a);
    EXPECT_EQ(Jukebox_GetCurrentEntry(), nullptr);
    EXPECT_EQ(Jukebox_GetEntryCount(), 0);
    // The same song may stand in the list more than once: 400 entries over 25 performers give 16
    // of each.
    for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) ASSERT_NE(Add(i % 25), nullptr);
    EXPECT_EQ(Add(0), nullptr) << "400 entries at most";
}

TEST_F(JukeboxTest, MovesAndSwapsKeepTheListInOrder) {
    JUKEBOX_ENTRY* a = Add(1);
    JUKEBOX_ENTRY* b = Add(2);
    EXPECT_EQ(Jukebox_MoveEntryDown(b), 0) << "the last cannot move down";
    EXPECT_EQ(Jukebox_MoveEntryUp(a), 0);
    EXPECT_EQ(Jukebox_MoveEntryDown(a), 1);
    EXPECT_EQ(Jukebox_GetEntryAt(0)->number, 2);
    EXPECT_EQ(Jukebox_GetEntryAt(1)->number, 1);
    // The move trades the contents of the two entries, not their places. The pointer b is still
    // the second entry, but it now carries number 1, so a pointer kept across a move does not
    // follow its song.
    EXPECT_EQ(Jukebox_GetEntryIndex(b), 1);
    EXPECT_EQ(Jukebox_GetEntryAt(2), nullptr);
}

TEST_F(JukeboxTest, ShuffleWithOneEntryStaysAndWithTwoAlwaysMoves) {
    // Only performer 0 gets a list. The second half of the test adds performer 1 without one,
    // which is enough because it looks at the current entry and not at the sound.
    LoadLists({{u"000", List(25)}});
    Jukebox_SelectContext(u"UserList");
    Jukebox_SetPlayMode(JUKEBOX_MODE_SHUFFLE);
    JUKEBOX_ENTRY* only = Add(0);
    Jukebox_GetState()->current = only;
    // The next entry is drawn at random, so one round proves little. A fair draw that could repeat
    // would pass the twenty rounds with two entries about once in a million runs.
    for (int32_t i = 0; i < 20; ++i) {
        // Plays the part of the voice system reporting that a stream has ended. The call picks the
        // next current entry and leaves JUKEBOX_END_NEXT pending.
        Jukebox_OnStreamEnd(0, nullptr);
        EXPECT_EQ(Jukebox_GetCurrentEntry(), only);
        Jukebox_AdvanceNext();
        EXPECT_EQ(Jukebox_GetCurrentEntry(), only);
    }
    JUKEBOX_ENTRY* other = Add(1);
    for (int32_t i = 0; i < 20; ++i) {
        JUKEBOX_ENTRY* before = Jukebox_GetCurrentEntry();
        Jukebox_OnStreamEnd(0, nullptr);
        EXPECT_NE(Jukebox_GetCurrentEntry(), before) << "two entries: always the other";
        EXPECT_EQ(Jukebox_GetState()->endAction, JUKEBOX_END_NEXT);
    }
    (void)other;
}

TEST_F(JukeboxTest, AStoredEntryWhoseCheckWordNoLongerMatchesIsDroppedOnLoad) {
    // The arguments are the slot, the performer, the track, the check word and whether the slot is
    // used. Slots 0 and 4 hold good songs, 1 to 3 must be dropped, and 5 stays unused and so ends
    // the reading before slot 6.
    GameSettings_SetPlaylistSong(0, 3, 0, Jukebox_GetCheckWord(3, 0), 1);
    GameSettings_SetPlaylistSong(1, 4, 0, Jukebox_GetCheckWord(4, 0) + 7, 1);  // stale
    GameSettings_SetPlaylistSong(2, 25, 0, 0, 1);                                 // beyond the catalogue
    GameSettings_SetPlaylistSong(3, 200, 3, 99, 1);
    GameSettings_SetPlaylistSong(4, 5, 0, Jukebox_GetCheckWord(5, 0), 1);
    GameSettings_SetPlaylistSong(6, 6, 0, Jukebox_GetCheckWord(6, 0), 1);  // after the first unused: not read
    // Names the stale song in slot 1. The song kept before it is slot 0, which becomes entry 0 and
    // takes over as current.
    GameSettings_SetPlaylistCurrent(1);
    GameSettings_SetPlaylistMode(JUKEBOX_MODE_REPEAT);
    ASSERT_EQ(Jukebox_LoadUserPlaylist(0), 1);
    ASSERT_EQ(Jukebox_GetEntryCount(), 2);
    EXPECT_EQ(Jukebox_GetEntryAt(0)->number, 3);
    EXPECT_EQ(Jukebox_GetEntryAt(1)->number, 5);
    EXPECT_EQ(Jukebox_GetCurrentEntry(), Jukebox_GetEntryAt(0)) << "the dropped current falls back to the last kept before it";
    EXPECT_EQ(Jukebox_GetPlayMode(), JUKEBOX_MODE_REPEAT);

    GameSettings_SetPlaylistCurrent(250);  // past the count: the last appended
    ASSERT_EQ(Jukebox_LoadUserPlaylist(0), 1);
    EXPECT_EQ(Jukebox_GetCurrentEntry(), Jukebox_GetEntryAt(1));

    // With nothing stored the load refuses and leaves the list as it was, so the two entries from
    // before are still there.
    ClearStored();
    EXPECT_EQ(Jukebox_LoadUserPlaylist(0), 0) << "an empty stored playlist is not loaded without force";
    EXPECT_EQ(Jukebox_GetEntryCount(), 2);
}

TEST_F(JukeboxTest, TheDefaultPlaylistReachesTheUserListWhenTheSettingsApplyIt) {
    Add(7);
    // This fills only the stored playlist; the jukebox's own list changes when the settings apply
    // it.
    GameSettings_ResetPlaylist();
    GameSettings_ApplyPlaylist();
    ASSERT_EQ(Jukebox_GetEntryCount(), JUKEBOX_PERFORMERS) << "the earlier entry gives way to the stored songs";
    for (int32_t i = 0; i < JUKEBOX_PERFORMERS; ++i) EXPECT_EQ(Jukebox_GetEntryAt(i)->number, i);
}

// Applying takes every flagged song: a song taken out in the middle, or one whose id no longer
// matches its track, leaves the rest of the list in.
TEST_F(JukeboxTest, ApplyingTheStoredPlaylistSkipsGapsAndStaleSongs) {
    GameSettings_SetPlaylistSong(0, 3, 0, Jukebox_GetCheckWord(3, 0), 1);
    GameSettings_SetPlaylistSong(1, 4, 0, Jukebox_GetCheckWord(4, 0), 0);
    GameSettings_SetPlaylistSong(2, 5, 0, Jukebox_GetCheckWord(5, 0) + 1, 1);
    GameSettings_SetPlaylistSong(3, 40, 0, 0, 1);
    // The last slot of the 400, far behind unused ones. Jukebox_LoadUserPlaylist would stop at
    // slot 1, while applying goes through to the end.
    GameSettings_SetPlaylistSong(399, 6, 0, Jukebox_GetCheckWord(6, 0), 1);
    GameSettings_ApplyPlaylist();
    ASSERT_EQ(Jukebox_GetEntryCount(), 2);
    EXPECT_EQ(Jukebox_GetEntryAt(0)->number, 3);
    EXPECT_EQ(Jukebox_GetEntryAt(1)->number, 6);
    EXPECT_EQ(Jukebox_GetCurrentEntry(), Jukebox_GetEntryAt(0)) << "the music goes on from the first song";
}

TEST_F(JukeboxTest, ACurrentEntryPast255ComesBackAsItselfAfterSaveAndLoad) {
    // More than 256 entries, so that the current position can be one that does not fit in 8 bits.
    for (int32_t i = 0; i < 320; ++i) Add(i % 25);
    Jukebox_GetState()->current = Jukebox_GetEntryAt(300);
    Jukebox_SetPlayMode(JUKEBOX_MODE_SHUFFLE);
    Jukebox_SaveUserPlaylist();
    // 300 is 256 + 44, so the stored byte reads 44. The missing 256 is kept as a ninth bit beside
    // the play mode.
    EXPECT_EQ(GameSettings_GetPlaylistCurrent(), 300 & 0xFF) << "the stored layout keeps 8 bits";
    ASSERT_EQ(Jukebox_LoadUserPlaylist(1), 1);
    EXPECT_EQ(Jukebox_GetEntryIndex(Jukebox_GetCurrentEntry()), 300);
    EXPECT_EQ(Jukebox_GetPlayMode(), JUKEBOX_MODE_SHUFFLE);
    EXPECT_EQ(GameSettings_CountPlaylistSongs(), 320);
    // A block written before the position's ninth bit was kept reads as it always did.
    GameSettings_SetPlaylistMode(JUKEBOX_MODE_SHUFFLE);
    // Setting the mode by itself has just wiped the ninth bit, which leaves the 44 of the low byte
    // as the position.
    ASSERT_EQ(Jukebox_LoadUserPlaylist(1), 1);
    EXPECT_EQ(Jukebox_GetEntryIndex(Jukebox_GetCurrentEntry()), 44);
}

TEST_F(JukeboxTest, PauseAndResumeWalkTheStates) {
    // Needed by the row that restarts: resuming from JUKEBOX_STOPPED_BY_PAUSE has to find
    // something to play.
    LoadLists({{u"jukeboxmusic", List(3)}});
    JUKEBOX_STATE* j = Jukebox_GetState();
    const struct {
        int32_t from;
        bool pause;
        int32_t to;
    } rows[] = {
        {JUKEBOX_PLAYING, true, JUKEBOX_PAUSED},
        {JUKEBOX_PLAYING_RESUME_LATER, true, JUKEBOX_PAUSE_PENDING},
        {JUKEBOX_STOPPED, true, JUKEBOX_STOPPED_BY_PAUSE},
        {JUKEBOX_PAUSED, false, JUKEBOX_PLAYING},
        {JUKEBOX_PAUSE_PENDING, false, JUKEBOX_PLAYING_RESUME_LATER},
        {JUKEBOX_STOPPED_BY_PAUSE, false, JUKEBOX_PLAYING},  // restarts
        {JUKEBOX_STOPPED, false, JUKEBOX_STOPPED},
    };
    for (const auto& r : rows) {
        // The state is set by hand for each row, so no row depends on how the one before it ended.
        j->state = r.from;
        if (r.pause) {
            Jukebox_Pause();
        } else {
            Jukebox_Resume();
        }
        EXPECT_EQ(j->state, r.to) << "from " << r.from << (r.pause ? " paused" : " resumed");
    }
    // States 1 and 2 count as playing, and 3 to 5 as paused. State 0 is neither.
    for (int32_t state = 0; state <= 5; ++state) {
        j->state = state;
        EXPECT_EQ(Jukebox_IsPlaying(), state == 1 || state == 2 ? 1 : 0);
        EXPECT_EQ(Jukebox_IsPaused(), state >= 3 ? 1 : 0);
    }
}

TEST_F(JukeboxTest, PackageContextsPlayTheirListAndTheCurrentContextAgainChangesNothing) {
    LoadLists({{u"jukeboxmusic", List(4)}, {u"loadm", List(0)}});
    Jukebox_SelectContext(u"frontend");  // names compare without case
    JUKEBOX_STATE* j = Jukebox_GetState();
    EXPECT_EQ(j->context, 0);
    EXPECT_EQ(j->state, JUKEBOX_PLAYING);
    EXPECT_EQ(j->started, 1);
    EXPECT_EQ(j->player.voice, &music) << "the jukebox holds the menu music's voice";
    ASSERT_EQ(Voice_IsBusy(&music), 1);
    // The queued value marks this one filling of the queue entry. If it is unchanged later, the
    // track was not queued again.
    const int64_t serial = music.queue.entries[0].bank.queued;
    Jukebox_SelectContext(u"Frontend");
    EXPECT_EQ(music.queue.entries[0].bank.queued, serial) << "the playing context again changes nothing";
    // The step is given in seconds and the elapsed time in milliseconds, so 0.5 gives 500.
    Jukebox_Update(0.5f);
    EXPECT_FLOAT_EQ(Jukebox_GetElapsed(), 500.0f);

    // A list without streams plays nothing and stops.
    Jukebox_SelectContext(u"QuickGameLoading");
    EXPECT_EQ(j->context, 4);
    EXPECT_EQ(Voice_IsBusy(&music), 0) << "nothing plays";
    EXPECT_EQ(j->endAction, JUKEBOX_END_NEXT) << "list mode 2 takes the same position again";
    Jukebox_SelectContext(u"NoSuchContext");
    EXPECT_EQ(j->state, JUKEBOX_STOPPED);
    Jukebox_SelectContext(u"DunkContestMusic");
    EXPECT_EQ(j->state, JUKEBOX_STOPPED) << "a package without a music list plays nothing";
}

TEST_F(JukeboxTest, AnEndBeforeItsStartPlaysAnEmptySegment) {
    // Segment 0 starts at 500, the next at 400: it ends before its start.
    std::vector<uint8_t> bank = SoundWriter_StreamBank(u"jukebox.bin", kFormat, {{0xFFFFFF9Cu, 1.0f}, {10, 0.1f}}, 500);
    LoadLists({{u"jukeboxmusic", bank}});
    // Position 1 moves on to (1 + 1) % 2 = 0 when the context is selected, so the segment with the
    // reversed range is the one that plays.
    Jukebox_GetState()->positions[0] = 1;
    Jukebox_SelectContext(u"Frontend");  // the stop before the start moves on by one of two
    EXPECT_EQ(Jukebox_GetState()->positions[0], 0);
    ASSERT_EQ(Voice_IsBusy(&music), 1);
    // The range from 500 to 400 is turned into 0 to 0. Taken as it stands, its unsigned length
    // would be close to the whole 32-bit range.
    EXPECT_EQ(Playing().start, 0);
    EXPECT_EQ(Playing().end, 0);
}

// Frames go on after shutdown (the game loop updates the jukebox every frame): a track that
// ended just before must not start the next one on the menu music's pool, which its owner may
// have freed by then.
TEST_F(JukeboxTest, AfterShutdownAPendingNextTrackClaimsNoVoice) {
    LoadLists({{u"jukeboxmusic", List(3)}});
    Jukebox_SelectContext(u"Frontend");
    JUKEBOX_STATE* j = Jukebox_GetState();
    ASSERT_EQ(j->player.voice, &music);
    // Leaves a next track pending without starting it, which is the state that the shutdown must
    // clear.
    Jukebox_OnStreamEnd(0, nullptr);
    ASSERT_EQ(j->endAction, JUKEBOX_END_NEXT);
    Jukebox_Shutdown();
    EXPECT_EQ(music.owner, nullptr) << "the voice goes back to the pool";
    EXPECT_EQ(j->player.pool, nullptr) << "the jukebox no longer claims from the pool";
    // An update and a resume are the two calls that could start music here. Neither may claim the
    // voice, although it is free again and still in its pool.
    Jukebox_Update(0.1f);
    Jukebox_Resume();
    EXPECT_EQ(music.owner, nullptr);
    EXPECT_EQ(Voice_IsBusy(&music), 0);
    EXPECT_EQ(Jukebox_IsPlaying(), 0);
    EXPECT_EQ(j->endAction, JUKEBOX_END_NONE);
}

TEST_F(JukeboxTest, AnEmptyUserPlaylistSetsTheStoppedFlag) {
    // The user list is empty, as the fixture cleared the stored songs before Jukebox_Init. The
    // context is selected all the same, but the settings record that nothing plays.
    Jukebox_SelectContext(u"UserList");
    EXPECT_EQ(GameSettings_GetPlaylistStopped(), 1);
    EXPECT_EQ(Jukebox_IsUserContext(), 1);
}

// A track's biography is the text its key names in the biographies' table; no key, or a key the
// table lacks, has the placeholder text rather than an empty page.
TEST_F(JukeboxTest, ABiographyIsTheTextItsKeyNamesAndAMissingOneThePlaceholder) {
    // Registered before the archive is loaded, so that the keyed string table in it has a handler
    // when it arrives.
    ASSERT_EQ(StringRes_RegisterHandler(), 1);
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    constexpr uint32_t kBio = 0x5A5A0000u;
    // A row is found by two keys together. The second row has the right name but another second
    // key, so looking up BIO_PERFORMER_002 must fail just like a name that is not in the table.
    const std::vector<KEYED_STRING_ROW> rows = {{Hash_Wide(u"BIO_PERFORMER_001"), JUKEBOX_BIO_SECOND_KEY, kBio},
                                                {Hash_Wide(u"BIO_PERFORMER_002"), 0x1234u, kBio + 2}};
    w.SetData(w.AddResource(Hash_Wide(JUKEBOX_BIO_TABLE), KEYED_STRING_TYPE), dram, KeyedStrings_WriteBlock(rows));
    ASSERT_TRUE(Archive_SaveFile(tmp / "jukebox.iff", w.WriteStatic()));
    const std::u16string path = Resource_Widen(tmp / "jukebox.iff");
    ZQSTATICCONTEXT bios;
    const NAME_HASH package = Hash_Wide(JUKEBOX_BIO_PACKAGE);
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &bios, package, path.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                   u"t", 1),
              1);
    struct CASE {
        const char16_t* key;
        uint32_t text;
    };
    // The expected handles have their low bit set, which marks a text id held in the handle
    // itself: kBio | 1 is 0x5A5A0001. A null key and an empty key give the placeholder too.
    for (CASE c : {CASE{u"BIO_PERFORMER_001", kBio | 1u}, CASE{u"BIO_PERFORMER_002", JUKEBOX_TEXT_NO_BIOGRAPHY | 1u},
                   CASE{u"BIO_NOBODY", JUKEBOX_TEXT_NO_BIOGRAPHY | 1u}, CASE{u"", JUKEBOX_TEXT_NO_BIOGRAPHY | 1u},
                   CASE{nullptr, JUKEBOX_TEXT_NO_BIOGRAPHY | 1u}}) {
        TEXT_HANDLE text = 0;
        EXPECT_EQ(Jukebox_LookupBiography(&text, c.key), &text);
        EXPECT_EQ(static_cast<uint32_t>(text), c.text) << (c.key != nullptr ? std::u16string(c.key).size() : 0u);
    }
    // Unloaded while the handler is still registered, and before the local context goes out of
    // scope.
    Resource_UnloadRootContext(Resource_GetGlobal(), package);
    StringRes_UnregisterHandler();
}

}  // namespace
