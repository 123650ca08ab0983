/*
 * Maps the function ids of director scripts to native functions and runs single script
 * instructions through that map. At compile time each id gets a signature kind, and each kind a
 * string of argument codes, a status flag and an invoker that knows the real function type. At run
 * time Director_ExecuteInstruction reads an id, decodes its arguments by the kind's codes into a
 * small array, and calls the id's first or continue function through the invoker. Script data is
 * bounds-checked against the cursor's end while it is read, and a failed check ends the
 * instruction with an abort status.
 */
#include "common/code/director/functions.h"

#include <array>
#include <cstring>

#include "basketball/code/broadcastcameras.h"
#include "basketball/code/replaypresent.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/arena/gamelightactions.h"
#include "common/code/arena/halftimelogo.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/standins/stadiumfx.h"
#include "common/code/director/director.h"
#include "common/code/director/director_local.h"
#include "common/code/director/sequence.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlayrequest.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/statpanel.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/scriptedstat.h"
#include "hpl/code/overlay/tutorialoverlay.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/stadiumkinds.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/camera/cameracommands.h"
#include "common/code/camera/cameramen.h"
#include "common/code/replay/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "hpl/code/audio/arenamusic.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/game/finalsprops.h"
#include "hpl/code/audio/crowdlayers.h"
#include "hpl/code/audio/presseq.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "hpl/code/director/subjects.h"
#include "common/code/menus/loadinganimation.h"

namespace {

// Both ends are inclusive: {34, 36, 1} gives ids 34, 35 and 36 kind 1. Changing an id's kind means
// splitting its range, and it changes how many bytes a script has to hold for that id.
struct KIND_RANGE {
    uint16_t first, last;
    uint8_t kind;
};

// Signature kind of every id, as ranges of ids that share one.
constexpr KIND_RANGE kKindRanges[] = {
    {1, 1, 0}, {2, 4, 1}, {5, 5, 2}, {6, 6, 1}, {7, 7, 2}, {8, 9, 1}, {10, 10, 3}, {11, 22, 1}, {23, 23, 4},
    {24, 24, 1}, {25, 25, 4}, {26, 27, 1}, {28, 28, 3}, {29, 29, 5}, {30, 30, 6}, {31, 31, 7}, {32, 33, 8},
    {34, 36, 1}, {37, 37, 8}, {38, 38, 9}, {39, 40, 4}, {41, 42, 8}, {43, 43, 1}, {44, 44, 3}, {45, 45, 8},
    {46, 46, 10}, {47, 47, 8}, {48, 48, 10}, {49, 49, 8}, {50, 50, 4}, {51, 53, 8}, {54, 54, 2}, {55, 55, 11},
    {56, 57, 1}, {58, 58, 4}, {59, 61, 1}, {62, 64, 4}, {65, 66, 1}, {67, 67, 4}, {68, 70, 8}, {71, 71, 1},
    {72, 72, 12}, {73, 74, 1}, {75, 75, 13}, {76, 76, 14}, {77, 78, 15}, {79, 81, 16}, {82, 82, 1}, {83, 83, 3},
    {84, 84, 17}, {85, 88, 1}, {89, 89, 3}, {90, 91, 18}, {92, 92, 3}, {93, 94, 1}, {95, 95, 0}, {96, 98, 1},
    {99, 99, 3}, {100, 100, 19}, {101, 101, 4}, {102, 102, 1}, {103, 103, 20}, {104, 105, 1}, {106, 110, 2},
    {111, 113, 21}, {114, 116, 22}, {117, 117, 1}, {118, 120, 23}, {121, 121, 24}, {122, 122, 25},
    {123, 125, 26}, {126, 126, 27}, {127, 127, 4}, {128, 130, 1}, {131, 131, 28}, {132, 132, 3}, {133, 133, 29},
    {134, 135, 3}, {136, 136, 1}, {137, 137, 2}, {138, 140, 17}, {141, 141, 30}, {142, 142, 17}, {143, 143, 30},
    {144, 145, 17}, {146, 146, 1}, {147, 147, 4}, {148, 149, 1}, {150, 150, 17}, {151, 152, 1}, {153, 154, 4},
    {155, 156, 1}, {157, 160, 17}, {161, 161, 3}, {162, 162, 2}, {163, 164, 3}, {165, 165, 1}, {166, 166, 4},
    {167, 167, 3}, {168, 168, 31}, {169, 169, 32}, {170, 170, 31}, {171, 171, 1}, {172, 173, 3}, {174, 176, 8},
    {177, 177, 17}, {178, 178, 4}, {179, 179, 17}, {180, 180, 28}, {181, 181, 26}, {182, 182, 2}, {183, 186, 1},
    {187, 188, 3}, {189, 192, 1}, {193, 195, 0}, {196, 196, 33}, {197, 197, 0}, {198, 198, 2}, {199, 199, 4},
    {200, 200, 25}, {201, 201, 4}, {202, 203, 1}, {204, 204, 4}, {205, 205, 34}, {206, 208, 35}, {209, 209, 0},
    {210, 210, 3}, {211, 211, 36}, {212, 212, 3}, {213, 213, 0}, {214, 214, 1}, {215, 216, 10}, {217, 218, 37},
    {219, 219, 38}, {220, 221, 4}, {222, 222, 39}, {223, 223, 40}, {224, 224, 8}, {225, 226, 4}, {227, 227, 41},
    {228, 228, 4}, {229, 229, 1}, {230, 230, 4}, {231, 231, 31}, {232, 234, 1}, {235, 235, 4}, {236, 236, 1},
    {237, 241, 17}, {242, 242, 42}, {243, 243, 43}, {244, 244, 10}, {245, 245, 2}, {246, 246, 1}, {247, 247, 44},
    {248, 248, 8}, {249, 249, 10}, {250, 250, 45}, {251, 251, 46}, {252, 252, 8}, {253, 253, 47}, {254, 257, 8},
    {258, 259, 39}, {260, 261, 48}, {262, 262, 4}, {263, 263, 1}, {264, 265, 8}, {266, 266, 10}, {267, 267, 8},
    {268, 268, 10}, {269, 269, 3}, {270, 270, 8}, {271, 272, 1}, {273, 274, 8}, {275, 276, 44}, {277, 280, 8},
    {281, 281, 1}, {282, 282, 49}, {283, 283, 50}, {284, 284, 44}, {285, 285, 51}, {286, 286, 44}, {287, 287, 2},
    {288, 291, 8}, {292, 293, 1}, {294, 294, 8}, {295, 296, 39}, {297, 297, 8}, {298, 300, 1}, {301, 301, 3},
    {302, 302, 2}, {303, 306, 39}, {307, 307, 10}, {308, 308, 3}, {309, 310, 8}, {311, 311, 1}, {312, 312, 50},
    {313, 314, 8}, {315, 315, 10}, {316, 316, 3}, {317, 319, 1}, {320, 322, 4}, {323, 323, 52}, {324, 324, 1},
    {325, 325, 4}, {326, 326, 1}, {327, 327, 4}, {328, 330, 1}, {331, 331, 2}, {332, 332, 43}, {333, 333, 2},
    {334, 334, 1}, {335, 335, 4}, {336, 336, 9}, {337, 338, 1}, {339, 339, 2}, {340, 341, 53}, {342, 342, 54},
    {343, 343, 53}, {344, 345, 4}, {346, 346, 1}, {347, 349, 4}, {350, 350, 26}, {351, 351, 25}, {352, 352, 43},
    {353, 353, 55}, {354, 354, 4}, {355, 355, 2}, {356, 356, 9}, {357, 357, 4}, {358, 358, 19}, {359, 359, 1},
    {360, 360, 43}, {361, 364, 2}, {365, 365, 9}, {366, 366, 2}, {367, 368, 4}, {369, 370, 43}, {371, 371, 2},
    {372, 372, 4}, {373, 373, 56}, {374, 375, 43}, {376, 377, 1}, {378, 378, 19}, {379, 379, 4}, {380, 381, 1},
    {382, 385, 2}, {386, 387, 1}, {388, 388, 4}, {389, 389, 1}, {390, 391, 43}, {392, 399, 2}, {400, 400, 4},
    {401, 402, 2}, {403, 404, 9}, {405, 405, 19}, {406, 406, 9}, {407, 411, 2}, {412, 413, 1}, {414, 419, 4},
    {420, 420, 57}, {421, 422, 1}, {423, 424, 4}, {425, 426, 1}, {427, 428, 4}, {429, 429, 14}, {430, 431, 26},
    {432, 432, 25}, {433, 433, 58}, {434, 434, 2}, {435, 437, 19}, {438, 438, 1}, {439, 439, 9}, {440, 440, 59},
    {441, 441, 31}, {442, 442, 1}, {443, 443, 19}, {444, 444, 26}, {445, 445, 1}, {446, 446, 12}, {447, 447, 2},
    {448, 449, 19}, {450, 450, 2}, {451, 451, 60}, {452, 452, 61}, {453, 453, 62}, {454, 454, 0}, {455, 455, 36},
    {456, 456, 1}, {457, 457, 8}, {458, 458, 25}, {459, 459, 2}, {460, 460, 4}, {461, 462, 2}, {463, 463, 9},
    {464, 465, 1}, {466, 466, 8}, {467, 467, 63}, {468, 470, 0}, {471, 471, 1},
};

// Expands the ranges into one byte per id. An id that no range covers would silently stay at kind
// 0, which is a real kind, so the ranges must leave no gap; where two overlap, the later one wins.
// Id 0 gets the invalid kind, because 0 is what Director_ReadFunctionId returns on failure.
constexpr std::array<uint8_t, DIRECTOR_FUNCTION_COUNT> BuildKinds()
{
    std::array<uint8_t, DIRECTOR_FUNCTION_COUNT> kinds{};
    kinds[0] = DIRECTOR_KIND_INVALID;
    for (const KIND_RANGE& r : kKindRanges) {
        for (uint32_t id = r.first; id <= r.last; ++id) kinds[id] = r.kind;
    }
    return kinds;
}
// A compile-time constant, so kinds can be looked up even while other static objects are still
// being constructed. A range running past the last id would index outside the array and fail to
// compile.
constexpr std::array<uint8_t, DIRECTOR_FUNCTION_COUNT> kKinds = BuildKinds();
// Ties the end of the ranges to the id count: the last range ends at 471, so the count has to be
// 472. An id added at the end needs both changed.
static_assert(kKindRanges[sizeof(kKindRanges) / sizeof(kKindRanges[0]) - 1].last == DIRECTOR_FUNCTION_COUNT - 1);
// Spot checks that catch a range shifted by a slip in editing; they do not prove the ids in
// between.
static_assert(kKinds[1] == 0 && kKinds[30] == 6 && kKinds[31] == 7 && kKinds[353] == 55 && kKinds[467] == 63 &&
              kKinds[471] == 1);

// Entries are placed by position and k is ignored here, so DIRECTOR_KINDS has to list its kinds
// from 0 upwards without a gap. One letter stands for one argument, in the order of the script
// bytes and of the function's parameters.
constexpr const char* kKindCodes[DIRECTOR_KIND_COUNT] = {
#define DIRECTOR_KIND_CODES_ENTRY(k, result, codes, ...) codes,
    DIRECTOR_KINDS(DIRECTOR_KIND_CODES_ENTRY)
#undef DIRECTOR_KIND_CODES_ENTRY
};
// True for the kinds whose function result is passed on as the instruction's status; for the
// others the result is dropped.
constexpr bool kKindStatus[DIRECTOR_KIND_COUNT] = {
#define DIRECTOR_KIND_STATUS_ENTRY(k, result, codes, ...) DIRECTOR_KIND_SIGNATURE<k>::status,
    DIRECTOR_KINDS(DIRECTOR_KIND_STATUS_ENTRY)
#undef DIRECTOR_KIND_STATUS_ENTRY
};

// Counts letters at compile time for the arity check; the C library's strlen is not usable in a
// portable constant expression.
constexpr uint32_t Length(const char* s)
{
    uint32_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}
// The argument serves type deduction alone, which is why callers may pass a null pointer of the
// wanted function type; it is not called.
template <typename R, typename... A> constexpr uint32_t Arity(R (*)(A...)) { return sizeof...(A); }
// Fails the build when a kind has more or fewer code letters than parameters, for instance "BW"
// with a function of three. It compares counts, not types: a letter that fills another union
// member than the parameter reads from still compiles, so the two have to be matched by hand.
#define DIRECTOR_KIND_ARITY_CHECK(k, result, codes, ...)                                                        \
    static_assert(Arity(static_cast<DIRECTOR_KIND_SIGNATURE<k>::Fn>(nullptr)) == Length(codes), "kind " #k);
DIRECTOR_KINDS(DIRECTOR_KIND_ARITY_CHECK)
#undef DIRECTOR_KIND_ARITY_CHECK

// The ids with a continue function are exactly those of the status kinds.
constexpr uint16_t kContinueIds[] = {10,  28,  30,  31,  44,  83,  89,  92,  99,  103, 132, 134,
                                     135, 161, 163, 164, 167, 168, 169, 170, 172, 173, 187, 188,
                                     210, 211, 212, 231, 269, 301, 308, 316, 440, 441, 451, 455};
// Compares the hand-written list with the status flags in both directions. Turning an id into a
// waiting one therefore takes two edits, its kind in kKindRanges and its entry in kContinueIds,
// and the build fails until they agree. The loop starts at 1 because id 0 has the invalid kind,
// which has no entry in kKindStatus.
constexpr bool ContinueIdsAreTheStatusKinds()
{
    uint32_t listed = 0;
    for (uint32_t id = 1; id < DIRECTOR_FUNCTION_COUNT; ++id) {
        bool inList = false;
        for (uint16_t c : kContinueIds) inList = inList || c == id;
        if (inList != kKindStatus[kKinds[id]]) return false;
        listed += inList ? 1 : 0;
    }
    // Catches what the loop cannot see, an entry that is repeated or beyond the last id. With 36
    // distinct valid entries listed is 36; a 37th entry of 500 would match no id, leaving 36
    // against 37.
    return listed == sizeof(kContinueIds) / sizeof(kContinueIds[0]);
}
static_assert(ContinueIdsAreTheStatusKinds());

// One row of the fill list, with the id beside its functions so that rows can be grouped by topic
// and need not follow the order of the ids. A null next means there is nothing to call when the
// instruction is continued.
struct FILLED {
    uint16_t id;
    DIRECTOR_FN first;
    DIRECTOR_FN next;
};

// An id's functions, checked against the signature of the id's kind.
template <uint32_t Id>
FILLED Fill(typename DIRECTOR_KIND_SIGNATURE<kKinds[Id]>::Fn first,
            typename DIRECTOR_KIND_SIGNATURE<kKinds[Id]>::Fn next = nullptr)
{
    // The real function type is given up here so that one table can hold all signatures. Invoke
    // casts back to the type of the same kind before calling; a call through any other type would
    // be undefined behaviour. The compiler has already checked the parameters of Fill, so new rows
    // should go through it and not build FILLED by hand.
    return FILLED{Id, reinterpret_cast<DIRECTOR_FN>(first), reinterpret_cast<DIRECTOR_FN>(next)};
}

// Starts from a table of empty entries and lays the fill list over it. A function passed as both
// first and next is polled: it gets freshly decoded arguments on the first run and again on each
// continued one. Two different functions split an instruction into a start and a wait.
std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> BuildTable()
{
    std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> table{};
    // The kind is stored for unfilled ids as well. Their instructions can then still be decoded
    // and stepped over, which keeps the cursor in step with the script; without a kind the length
    // of the arguments would be unknown.
    for (uint32_t id = 0; id < DIRECTOR_FUNCTION_COUNT; ++id) table[id] = DIRECTOR_FUNCTION{kKinds[id], nullptr, nullptr};
    // The ids whose owners have filled them in; every other id decodes its arguments and does nothing.
    const FILLED filled[] = {
        Fill<1>(&Director_FnNote),
        Fill<10>(&DirCmd_ReturnTwo, &DirCmd_ReturnTwo),
        Fill<11>(&DirCmd_HidePlayers),
        Fill<12>(&DirCmd_HideBench),
        Fill<13>(&DirCmd_HideKind4),
        Fill<14>(&DirCmd_HideReferees),
        Fill<15>(&DirCmd_HideBalls),
        Fill<16>(&DirCmd_HideAll),
        Fill<17>(&DirCmd_ShowPlayers),
        Fill<18>(&DirCmd_ShowBench),
        Fill<19>(&DirCmd_ShowKind4),
        Fill<20>(&DirCmd_ShowReferees),
        Fill<21>(&DirCmd_ShowBalls),
        Fill<22>(&DirCmd_ShowAll),
        Fill<25>(&DirCmd_RegroupPlayers),
        Fill<27>(&DirCmd_RequestRefereeCue),
        Fill<28>(&DirCmd_WaitTeamsReady, &DirCmd_WaitTeamsReady),
        Fill<29>(&DirCmd_ShowPortrait),
        Fill<30>(&Director_FnWait, &Director_FnWaitContinue),
        Fill<31>(&Director_FnRandomWait, &Director_FnRandomWaitContinue),
        Fill<38>(&ReplayCamera_StartJitter),
        Fill<39>(&Director_FnSetCompletionEvent),
        Fill<40>(&Director_FnSetAbortEvent),
        Fill<41>(&DirCmd_AddCandidate),
        Fill<42>(&DirCmd_FreezeGameplay),
        Fill<43>(&DirCmd_PickCandidate),
        Fill<44>(&DirCmd_WaitOrButton, &DirCmd_WaitOrButtonContinue),
        Fill<45>(&GameTimer_Decrement),
        Fill<46>(&GameTimer_Add),
        Fill<47>(&GameTimer_Zero),
        Fill<48>(&GameTimer_SetValue),
        Fill<49>(&GameTimer_SetOne),
        Fill<50>(&DirCmd_ZeroStopwatch),
        Fill<57>(&DirCmd_ClearSide),
        Fill<58>(&DirCmd_SetSide),
        Fill<166>(&HighlightPackage_CmdPlay),
        // The loading screen's announcer, driven by the loading director script.
        Fill<260>(&Announcer_FnQueueLine),
        Fill<261>(&Announcer_FnQueueTeamLine),
        Fill<262>(&Announcer_FnSetMarker),
        Fill<263>(&Announcer_FnSpeak),
        Fill<167>(&HighlightReel_CmdStatus, &HighlightReel_CmdStatus),
        Fill<65>(&GameAnalysis_Run),
        Fill<66>(&GameAnalysis_RankTeams),
        Fill<67>(&GameAnalysis_SetComparisonSet),
        // The game light: snap, follow, colour, intensity, falloff, cone angles and spring.
        Fill<456>(&GameLight_Snap),
        Fill<457>(&GameLight_ActionFollow),
        Fill<458>(&GameLight_ActionSetColour),
        Fill<459>(&GameLight_ActionSetIntensity),
        Fill<460>(&GameLight_ActionSetFalloffKind),
        Fill<461>(&GameLight_ActionSetInnerAngle),
        Fill<462>(&GameLight_ActionSetOuterAngle),
        Fill<463>(&GameLight_ActionSetSpring),
        Fill<320>(&Intro_SetState),
        Fill<321>(&Halftime_SetState),
        Fill<322>(&GameEnd_SetState),
        Fill<59>(&DirCmd_MarkSide),
        Fill<68>(&DirCmd_SetValueA),
        Fill<69>(&DirCmd_SetValueB),
        Fill<70>(&DirCmd_RunActorHandler),
        Fill<73>(&HighlightReel_CmdStop),
        Fill<74>(&HighlightReel_CmdStopAfterClip),
        Fill<75>(&CamCmd_RegisterInterest),
        Fill<76>(&CamCmd_RemoveInterest),
        Fill<77>(&CamCmd_RaiseInterest),
        Fill<78>(&CamCmd_LowerInterest),
        Fill<83>(&DirCmd_IsPhase15, &DirCmd_IsPhase15),
        Fill<100>(&HalftimeSnapshot_FnNothingTimed),
        Fill<101>(&HalftimeSnapshot_FnNothing),
        Fill<102>(&HalftimeSnapshot_FnClearScriptWord),
        Fill<84>(&PresSeq_StopCommand),
        // The sideline broadcasters: ask for them, let them go, and wait until both stand.
        Fill<87>(&Announcer_RequestSideline),
        Fill<88>(&Announcer_ReleaseSideline),
        Fill<89>(&Announcer_IsSidelineMissing, &Announcer_IsSidelineMissing),
        // The halftime sponsor logo: load it (from a package or a data set), wait for it, open,
        // close, and pick the camera it is seen from.
        Fill<90>(&Halftime_Load),
        Fill<91>(&Halftime_LoadAsync),
        Fill<92>(&Halftime_IsNotLoaded, &Halftime_IsNotLoaded),
        Fill<93>(&HalftimeLogo_Start),
        Fill<94>(&HalftimeLogo_End),
        Fill<95>(&Halftime_SelectCamera),
        // The championship ceremony's props: ask for them and wait until they are there.
        Fill<98>(+[]() { FinalsProps_Request(); }),
        Fill<99>(&FinalsProps_IsNotLoaded, &FinalsProps_IsNotLoaded),
        Fill<122>(&ReplayCamera_Cut),
        Fill<127>(&DirCmd_PlayStadiumAnim),
        Fill<128>(&DirCmd_PlayRandomStadiumAnim),
        Fill<130>(&Director_FnNothing),
        Fill<7>(&Replay_FnSetClock),
        Fill<23>(&Replay_FnAutoEnd),
        Fill<111>(&ReplayCamera_StartBlend),
        Fill<112>(&ReplayCamera_StartZoomTransition),
        Fill<113>(&ReplayCamera_SetZoomRate),
        Fill<114>(&ReplayCamera_SetEyeOffset),
        Fill<62>(&BroadcastCameras_SetPlayerModelMode),
        Fill<117>(&BroadcastCameras_FlipReplayEyeOffset),
        Fill<115>(&ReplayCamera_MoveTargetOffset),
        Fill<116>(&ReplayCamera_MoveEyeOffset),
        Fill<118>(&ReplayCamera_SetFrameShiftY),
        Fill<119>(&ReplayCamera_SetFrameHeight),
        Fill<120>(&ReplayCamera_SetLead),
        Fill<121>(&ReplayCamera_SetTargetSpring),
        Fill<123>(&ReplayCamera_SetEyeClamp),
        Fill<124>(&ReplayCamera_SetAngleZoom),
        Fill<125>(&ReplayCamera_StopFraming),
        Fill<126>(&ReplayCamera_StartFraming),
        Fill<131>(&Replay_FnUseCamera),
        Fill<132>(&Replay_FnFlash, &Replay_FnFlashContinue),
        Fill<133>(&Replay_FnSetSetting),
        Fill<134>(&Replay_FnRoll, &Replay_FnRollContinue),
        Fill<135>(&Replay_FnPauseForSpeech, &Replay_FnPauseForSpeechContinue),
        Fill<136>(&Replay_FnEnd),
        Fill<137>(&Replay_FnMove),
        Fill<138>(&Replay_FnJumpToSubject),
        Fill<139>(&Replay_FnSetSpeed),
        Fill<140>(&Replay_FnFollowFirst),
        Fill<141>(&Replay_FnSlotFollowFirst),
        Fill<142>(&Replay_FnFollowSecond),
        Fill<143>(&Replay_FnSlotFollowSecond),
        Fill<144>(&Replay_FnSideOfFirst),
        Fill<145>(&Replay_FnSideOfSecond),
        Fill<146>(&Replay_FnFollowBall),
        Fill<147>(&Replay_FnSlotFollowBall),
        Fill<148>(&Replay_FnShowMarker),
        Fill<149>(&Replay_FnHideMarker),
        Fill<150>(&Replay_FnLookUpSubject),
        Fill<151>(&Replay_OffsetFromTarget),
        Fill<152>(&Replay_OffsetToTarget),
        Fill<153>(&Replay_LoadFocalTrack),
        Fill<154>(&Replay_LoadPositionTrack),
        Fill<155>(&Replay_FnHoldOn),
        Fill<156>(&Replay_FnHoldOff),
        Fill<157>(&Replay_FnLookUpSubject),
        Fill<158>(&Replay_FnLookUpSubject),
        Fill<159>(&Replay_FnLookUpSubject),
        Fill<160>(&Replay_FnMarkSubject),
        Fill<161>(&Replay_FnWaitSignal, &Replay_FnWaitSignalContinue),
        Fill<162>(&Replay_FnMoveMark),
        Fill<163>(&Replay_FnWaitMark, &Replay_FnWaitMark),
        Fill<164>(&Replay_FnWaitMarkBackward, &Replay_FnWaitMarkBackward),
        Fill<165>(&Replay_FnJumpToMark),
        Fill<168>(&Replay_FnStart, &Replay_FnStartContinue),
        Fill<169>(&Replay_FnSetSubject, &Replay_FnSetSubject),
        Fill<170>(&Replay_FnPlanSpeech, &Replay_FnPlanSpeech),
        Fill<171>(&Replay_FnJumpToPlannedStart),
        Fill<172>(&Replay_FnWaitPlan, &Replay_FnWaitPlan),
        Fill<173>(&Replay_FnWaitPlanReady, &Replay_FnWaitPlanReady),
        Fill<174>(&Replay_AimAtBasket),
        Fill<175>(&Replay_AimSlotAtBasket),
        Fill<176>(&Replay_AimSecondAtBasket),
        Fill<177>(&Replay_FnSecondFollowFirst),
        Fill<178>(&Replay_SetPlateFlag),
        Fill<179>(&Replay_FnSecondFollowSecond),
        Fill<180>(&Replay_FnSecondKind),
        Fill<181>(&Replay_FnSlotKind),
        Fill<182>(&Replay_FnMoveScaled),
        Fill<183>(&Replay_ShowExtraScene1),
        Fill<184>(&Replay_ShowExtraScene2),
        Fill<185>(&Replay_HideExtraScene1),
        Fill<186>(&Replay_HideExtraScene2),
        // The score bug's switch and the coaching prompt: overlay actions of no arguments.
        Fill<189>(&ScoreBug_Show),
        Fill<190>(&ScoreBug_Hide),
        Fill<191>(&ScoreBug_Hold),
        Fill<192>(&ScoreBug_Release),
        Fill<202>(&DirCmd_Nothing),
        Fill<203>(&CoachPrompt_OpenForUsers),
        // The overlays by name: the stream gives the lifetime before the flag.
        Fill<205>(+[](DIRECTOR_TEXT name, DIRECTOR_REAL seconds, DIRECTOR_BYTE flag) {
            // Swaps the last two arguments into the order the overlay call takes. The lambda has
            // to stay without captures, since one with captures does not convert to the plain
            // function pointer the table holds.
            Overlay_ShowByName(name, flag, seconds);
        }),
        Fill<206>(&Overlay_SetPlayerParamByName),
        Fill<207>(&Overlay_SetTeamParamByName),
        Fill<208>(&Overlay_SetTextParamByName),
        Fill<209>(&Overlay_PreloadByName),
        Fill<210>(&Overlay_IsLoading, &Overlay_IsLoading),
        Fill<211>(&Overlay_IsShowingByName, &Overlay_IsShowingByName),
        Fill<212>(&Overlay_IsAnyShowing, &Overlay_IsAnyShowing),
        Fill<213>(&Overlay_StopByName),
        Fill<214>(&Overlay_StopAllByScript),
        // The overlay scene request a script builds, and the statistic panels.
        Fill<79>(&DrillScript_AddHomePoints),
        Fill<80>(&DrillScript_AddAwayPoints),
        // The dunk contest's round recap: show it, stamp the eliminated contestant, let it go.
        Fill<96>(&DunkRecap_Show),
        Fill<97>(&DunkRecap_PlayEliminateCue),
        Fill<82>(&DunkRecap_Release),
        Fill<187>(&OverlayRequest_AnyActive, &OverlayRequest_AnyActive),
        Fill<188>(&OverlayRequest_AnyLasting, &OverlayRequest_AnyLasting),
        Fill<193>(&OverlayRequest_SetTitleByName),
        Fill<194>(&OverlayRequest_SetSubtitleByName),
        Fill<195>(&OverlayRequest_SetRowLabelByName),
        Fill<196>(&OverlayRequest_AddTextRow),
        Fill<197>(&OverlayRequest_SetBoxText),
        Fill<198>(&OverlayRequest_SetLifetime),
        Fill<199>(&OverlayRequest_SetSlot),
        Fill<201>(&OverlayRequest_SetDesc),
        Fill<204>(&OverlayRequest_AddSubject),
        Fill<220>(&OverlayRequest_ShowQueued),
        Fill<221>(&OverlayRequest_Hide),
        Fill<222>(&OverlayRequest_AddStatRow),
        Fill<223>(&StatPanel_AddStatRow),
        Fill<224>(&StatPanel_ChooseStatistic),
        Fill<229>(&OverlayRequest_Begin),
        Fill<231>(&OverlayRequest_IsSlotFree, &OverlayRequest_IsSlotFree),
        Fill<232>(&OverlayRequest_Show),
        Fill<233>(&OverlayRequest_Queue),
        Fill<234>(&OverlayScene_HideAllUnlocked),
        Fill<464>(&OverlayScene_HideAllNow),
        Fill<465>(&StatPanel_Start),
        Fill<215>(&ScriptedStat_DirSetPlayer),
        Fill<216>(&ScriptedStat_DirSetTeam),
        Fill<217>(&ScriptedStat_DirSetLine),
        Fill<218>(&ScriptedStat_DirVenuePair),
        Fill<219>(&ScriptedStat_DirVenueSingle),
        Fill<236>(&DirCmd_Nothing),
        Fill<237>(&CrowdCmd_ReactCheer),
        Fill<238>(&CrowdCmd_ReactAah),
        Fill<239>(&CrowdCmd_ReactBoo),
        Fill<240>(&CrowdCmd_ReactBooLong),
        Fill<241>(&CrowdCmd_ReactBigCheer),
        Fill<243>(&CrowdCmd_Duck),
        Fill<244>(&CrowdCmd_Nothing),
        Fill<32>(&CommentaryCmd_Disarm),
        Fill<33>(&CommentaryCmd_Arm),
        Fill<34>(&CommentaryCmd_ClearReactions),
        Fill<35>(&CommentaryCmd_BusyOn),
        Fill<36>(&CommentaryCmd_BusyOff),
        Fill<37>(&CommentaryCmd_ExcludeEvent),
        Fill<63>(&CommentaryCmd_TeamTimer),
        Fill<245>(&CommentaryCmd_Pause),
        Fill<246>(&CommentaryCmd_StartDeferred),
        Fill<247>(&CommentaryCmd_Line),
        Fill<248>(&CommentaryCmd_GestureLine),
        Fill<249>(&CommentaryCmd_GesturePlayerLine),
        Fill<250>(&CommentaryCmd_LineVariant),
        Fill<251>(&CommentaryCmd_LineEitherVariant),
        Fill<252>(&CommentaryCmd_ScoreLine),
        Fill<253>(&CommentaryCmd_SayName),
        Fill<254>(&CommentaryCmd_Timer24),
        Fill<255>(&CommentaryCmd_Timer26),
        Fill<256>(&CommentaryCmd_Timer27),
        Fill<257>(&CommentaryCmd_HomeTeamLine),
        Fill<258>(&CommentaryCmd_PlayerNumberLine),
        Fill<259>(&CommentaryCmd_PlayerCountLine),
        Fill<264>(&CommentaryCmd_Nothing),
        Fill<269>(&CommentaryCmd_WaitSilence, &CommentaryCmd_WaitSilenceContinue),
        Fill<270>(&CommentaryCmd_OpenBatch),
        Fill<271>(&CommentaryCmd_CutMarker),
        Fill<272>(&CommentaryCmd_SetCut),
        Fill<273>(&CommentaryCmd_CloseBatch),
        Fill<274>(&CommentaryCmd_PlayerOfTheGame),
        Fill<275>(&CommentaryCmd_AnalysisLine1),
        Fill<276>(&CommentaryCmd_AnalysisLine2),
        Fill<277>(&CommentaryCmd_SetExcitement),
        Fill<278>(&CommentaryCmd_ExcitementMarker),
        Fill<279>(&CommentaryCmd_ReplayMarker),
        Fill<280>(&CommentaryCmd_Nothing),
        Fill<281>(&CommentaryCmd_StarLine),
        Fill<282>(&CommentaryCmd_NameLine),
        Fill<283>(&CommentaryCmd_SayNameDeferred),
        Fill<284>(&CommentaryCmd_DeferredLine),
        Fill<285>(&CommentaryCmd_DeferredLineVariant),
        Fill<286>(&CommentaryCmd_DeferredGestureLine),
        Fill<287>(&CommentaryCmd_DeferredPause),
        Fill<288>(&CommentaryCmd_DiscardDeferred),
        Fill<289>(&CommentaryCmd_Nothing),
        Fill<290>(&CommentaryCmd_ReplayMarker),
        Fill<291>(&CommentaryCmd_Nothing),
        Fill<466>(&CommentaryCmd_Nothing),
        Fill<265>(&Commentary_SetSubjectPlayer),
        Fill<266>(&Commentary_SetSubjectPairA),
        Fill<267>(&Commentary_SetSubjectTeam),
        Fill<268>(&Commentary_SetSubjectPairB),
        Fill<292>(&DirSpeech_CmdBeginBatch),
        Fill<293>(&DirSpeech_CmdEndBatch),
        Fill<294>(&DirSpeech_CmdSayLine),
        Fill<295>(&DirSpeech_CmdSayTeamLine),
        Fill<296>(&DirSpeech_CmdSayPlayerLine),
        Fill<297>(&DirSpeech_CmdNothing),
        Fill<300>(&DirCmd_Nothing),
        Fill<303>(&PlayByPlay_CmdSayLine),
        Fill<304>(&PlayByPlay_CmdSaySubjectLine),
        Fill<305>(&ArenaAnnouncer_CmdSaySubjectLine),
        Fill<306>(&PlayByPlay_CmdSayFullName),
        Fill<307>(&PlayByPlay_CmdSayLastName),
        Fill<309>(&PresSeq_StartCommand),
        Fill<310>(&EventClip_PlayCommand),
        Fill<311>(&EventClip_Stop),
        Fill<319>(&DirCmd_Nothing),
        Fill<324>(&Director_FnNothing),
        Fill<325>(&CamCmd_StartShot),
        Fill<326>(&CamCmd_EndShots),
        Fill<327>(&CamCmd_PushShot),
        Fill<328>(&CamCmd_PopShot),
        Fill<329>(&CamCmd_BeginStaging),
        Fill<330>(&CamCmd_CutNow),
        Fill<331>(&CamCmd_CutIn),
        Fill<332>(&CamCmd_BlendCut),
        Fill<333>(&CamCmd_CutNowAfter),
        Fill<334>(&CamCmd_ResetCutCount),
        Fill<335>(&CamCmd_SetHandheld),
        Fill<336>(&CamCmd_Shake),
        Fill<337>(&CamCmd_DepthOfFieldOn),
        Fill<338>(&CamCmd_DepthOfFieldOff),
        Fill<339>(&CamCmd_DepthOfFieldDistance),
        Fill<340>(&CamCmd_StartTimerOnce),
        Fill<341>(&CamCmd_StartTimer),
        Fill<342>(&CamCmd_StartTimerDelayed),
        Fill<343>(&CamCmd_StartTimerShared),
        Fill<344>(&CamCmd_RestartTimer),
        Fill<345>(&CamCmd_StopTimer),
        Fill<346>(&CamCmd_StopAllTimers),
        Fill<347>(&CamCmd_HoldTimer),
        Fill<348>(&CamCmd_ReleaseTimer),
        Fill<349>(&CamCmd_FocusOn),
        Fill<350>(&CamCmd_FocusOn2),
        Fill<351>(&CamCmd_FocusOn3),
        Fill<352>(&CamCmd_FocusOnPoint),
        Fill<353>(&CamCmd_FocusOffset),
        Fill<354>(&CamCmd_FocusOption),
        Fill<355>(&CamCmd_FocusParameter),
        Fill<356>(&CamCmd_FocusParameterPair),
        Fill<357>(&CamCmd_FocusBlendCurve),
        Fill<358>(&CamCmd_FocusBlendTo),
        Fill<359>(&CamCmd_FocusAnimatorBegin),
        Fill<360>(&CamCmd_FocusAnimatorDrift),
        Fill<361>(&CamCmd_FocusAnimatorChannel1),
        Fill<362>(&CamCmd_FocusAnimatorChannel2),
        Fill<363>(&CamCmd_FocusAnimatorChannel3),
        Fill<364>(&CamCmd_FocusAnimatorChannel4),
        Fill<365>(&CamCmd_FocusAnimatorValues),
        Fill<366>(&CamCmd_FocusAnimatorValue),
        Fill<367>(&CamCmd_UsePosition),
        Fill<368>(&CamCmd_PositionMode),
        Fill<369>(&CamCmd_PositionFixed),
        Fill<370>(&CamCmd_PositionFollow),
        Fill<371>(&CamCmd_PositionParameter),
        Fill<372>(&CamCmd_PositionOption),
        Fill<373>(&CamCmd_PositionConstraint),
        Fill<374>(&CamCmd_PositionPoint),
        Fill<375>(&CamCmd_PositionSecondPoint),
        Fill<376>(&CamCmd_RestartGameplay),
        Fill<377>(&CamCmd_ChoiceDefaults),
        Fill<378>(&CamCmd_AllowPosition),
        Fill<379>(&CamCmd_ForbidPosition),
        Fill<380>(&CamCmd_ForbidAllPositions),
        Fill<381>(&CamCmd_ObstructionTestOff),
        Fill<382>(&CamCmd_ChoiceMinDistance),
        Fill<383>(&CamCmd_ChoiceMaxDistance),
        Fill<384>(&CamCmd_ChoiceMaxBearing),
        Fill<385>(&CamCmd_ChoiceMaxElevation),
        Fill<386>(&CamCmd_UseBestPosition),
        Fill<387>(&CamCmd_UseNearestPosition),
        Fill<388>(&CamCmd_UseBestPositionOfSet),
        Fill<389>(&CamCmd_PositionAnimatorBegin),
        Fill<390>(&CamCmd_PositionAnimatorVelocity),
        Fill<391>(&CamCmd_PositionAnimatorOrbit),
        Fill<392>(&CamCmd_PositionAnimatorChannel2),
        Fill<393>(&CamCmd_PositionAnimatorChannel3),
        Fill<394>(&CamCmd_PositionAnimatorChannel4),
        Fill<395>(&CamCmd_PositionAnimatorChannel5),
        Fill<396>(&CamCmd_PositionAnimatorChannel6),
        Fill<397>(&CamCmd_PositionAnimatorChannel7),
        Fill<398>(&CamCmd_LensFocal),
        Fill<399>(&CamCmd_LensWidth),
        Fill<400>(&CamCmd_LensFraming),
        Fill<401>(&CamCmd_LensMinimumFocal),
        Fill<402>(&CamCmd_LensMaximumFocal),
        Fill<403>(&CamCmd_LensBlendToWidth),
        Fill<404>(&CamCmd_LensBlendToWidth),
        Fill<405>(&CamCmd_LensBlendToFraming),
        Fill<406>(&CamCmd_LensAnimatorTimes),
        Fill<407>(&CamCmd_LensAnimatorMinimumWidth),
        Fill<408>(&CamCmd_LensAnimatorMaximumWidth),
        Fill<409>(&CamCmd_LensAnimatorDuration),
        Fill<410>(&CamCmd_LensZoomIn),
        Fill<411>(&CamCmd_LensZoomOut),
        Fill<412>(&CamCmd_LensAnimatorOff),
        Fill<413>(&CamCmd_ClearRegisters),
        Fill<414>(&CamCmd_SetRegister0),
        Fill<415>(&CamCmd_SetRegister1),
        Fill<416>(&CamCmd_SetRegister2),
        Fill<417>(&CamCmd_SetRegister3),
        Fill<418>(&CamCmd_SetRegister4),
        Fill<419>(&CamCmd_SetRegister5),
        Fill<420>(&CamCmd_ChooseInterest),
        Fill<421>(&CamCmd_UnblockAllGroups),
        Fill<422>(&CamCmd_BlockAllGroups),
        Fill<423>(&CamCmd_UnblockGroup),
        Fill<424>(&CamCmd_BlockGroup),
        Fill<425>(&CamCmd_UnblockAllTypes),
        Fill<426>(&CamCmd_BlockAllTypes),
        Fill<427>(&CamCmd_UnblockType),
        Fill<428>(&CamCmd_BlockType),
        Fill<429>(&CamCmd_ChooseBestInterest),
        Fill<430>(&CamCmd_ChooseBestForPlayers),
        Fill<431>(&CamCmd_ChooseBestForTeams),
        Fill<432>(&CamCmd_ShowChosen),
        Fill<433>(&CamCmd_ChooseAndShow),
        Fill<434>(&CamCmd_ReelSpeed),
        Fill<435>(&CamCmd_ReelStartAtEvent),
        Fill<436>(&CamCmd_ReelEndAtEvent),
        Fill<437>(&CamCmd_ReelRequestEvent),
        Fill<438>(&CamCmd_PlayPackageReel),
        Fill<439>(&CamCmd_ReelTransition),
        Fill<440>(&CamCmd_StartReplay, &CamCmd_StartReplayContinue),
        Fill<441>(&CamCmd_StopReplay, &CamCmd_StopReplayContinue),
        Fill<442>(&CamCmd_EndReplayNow),
        Fill<443>(&CamCmd_SeekReplay),
        Fill<444>(&CamCmd_Accepted),
        Fill<445>(&CamCmd_ClearReelMarks),
        Fill<446>(&CamCmd_AddReelMarks),
        Fill<447>(&CamCmd_ReelSpeed),
        Fill<448>(&CamCmd_ReelStartAtEvent),
        Fill<449>(&CamCmd_ReelEndAtEvent),
        Fill<450>(&CamCmd_ReelExtendEnd),
        Fill<451>(&CamCmd_WaitReplayEvent, &CamCmd_WaitReplayEventContinue),
        Fill<467>(&ArenaMusic_RequestCommand),
    };
    // Rows are copied in list order, so of two rows for the same id the later one would win
    // without a warning. The kind is not touched, since the loop above has already set it.
    for (const FILLED& f : filled) {
        table[f.id].first = f.first;
        table[f.id].next = f.next;
    }
    return table;
}

// One decoded argument. The decoder writes u for the codes B, F, W and w, l for L, r for R and t
// for T; As reads the member that fits the parameter type of the function being called.
union ARGUMENT {
    uint32_t u;
    int32_t l;
    float r;
    const char16_t* t;
};

// Chooses the union member from the exact parameter type; a type that is not float, int32_t or a
// text pointer reads u. This relies on the code letters matching the parameters. A W argument of 5
// handed to a float parameter would be read as the bit pattern 5, about 7e-45, and not as 5.0.
template <typename A> A As(const ARGUMENT& a)
{
    if constexpr (std::is_same_v<A, float>) {
        return a.r;
    } else if constexpr (std::is_same_v<A, int32_t>) {
        return a.l;
    } else if constexpr (std::is_same_v<A, const char16_t*>) {
        return a.t;
    } else {
        return a.u;
    }
}

// Expands parameter types and array positions side by side: for a function of (uint32_t, float)
// the call becomes fn(As<uint32_t>(args[0]), As<float>(args[1])). A function without parameters
// gives an empty expansion and leaves args unread.
template <typename R, typename... A, size_t... I>
int32_t CallWith(R (*fn)(A...), const ARGUMENT* args, std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<R>) {
        fn(As<A>(args[I])...);
        // A void function has no status of its own, so finishing the call counts as done.
        return DIRECTOR_STATUS_DONE;
    } else {
        return static_cast<int32_t>(fn(As<A>(args[I])...));
    }
}

// One instance exists per kind, so the function type behind the raw pointer is fixed by K. The
// caller has to pick the invoker and the function from the same id; mixing them would call through
// the wrong signature. args needs at least as many entries as the function has parameters.
template <uint32_t K> int32_t Invoke(DIRECTOR_FN raw, const ARGUMENT* args)
{
    using FN = typename DIRECTOR_KIND_SIGNATURE<K>::Fn;
    const FN fn = reinterpret_cast<FN>(raw);
    return CallWith(fn, args, std::make_index_sequence<Arity(static_cast<FN>(nullptr))>{});
}

typedef int32_t (*INVOKER)(DIRECTOR_FN raw, const ARGUMENT* args);
// Places Invoke<0>, Invoke<1> and so on at the index equal to the kind, so a lookup needs neither
// a switch nor an offset.
template <size_t... K> constexpr std::array<INVOKER, sizeof...(K)> Invokers(std::index_sequence<K...>)
{
    return {&Invoke<K>...};
}
constexpr std::array<INVOKER, DIRECTOR_KIND_COUNT> kInvokers = Invokers(std::make_index_sequence<DIRECTOR_KIND_COUNT>{});

// The script's text `index`, a zero-terminated string inside [script, end); null otherwise.
const char16_t* ReadText(const DIRECTOR_SCRIPT* script, const uint8_t* end, uint32_t index)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(script);
    // This reads a header field, so the script must have passed ReadScriptHeader.
    // Director_ExecuteInstruction gets here only after Director_ReadFunctionId has made that test
    // and returned a valid id.
    if (index >= script->textCount) return nullptr;
    const uint8_t* table = reinterpret_cast<const uint8_t*>(script->texts);
    // The table pointer comes from the script data and is not taken on trust: it has to lie inside
    // the script, be aligned, and leave room for the entry asked for. A table starting exactly at
    // end has room for none, so the last test rejects it.
    if (table < base || table > end || (reinterpret_cast<uintptr_t>(table) & 3u) != 0 ||
        static_cast<uint32_t>(end - table) / 4u <= index)
        return nullptr;
    const char16_t* text = script->texts[index];
    const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
    // The text itself has to start inside the script too, on an even address because it is read as
    // 16-bit units.
    if (t < base || t >= end || (reinterpret_cast<uintptr_t>(t) & 1u) != 0) return nullptr;
    // Looks for the terminator before giving the text out, so a callee can read up to it without
    // running past the script. The test for two remaining bytes keeps an odd last byte from being
    // read as half a unit. The returned pointer is into the script, not a copy, so it lasts no
    // longer than the script data.
    for (const uint8_t* c = t; end - c >= 2; c += 2) {
        if (c[0] == 0 && c[1] == 0) return text;
    }
    return nullptr;
}

// Reads no field; it settles whether fields may be read. The script has to be present, aligned to
// four bytes and at least as long as its header. The order of the tests matters, as end is
// compared with base before the difference is turned into an unsigned size, where a negative one
// would look huge.
bool ReadScriptHeader(const DIRECTOR_CURSOR* cursor)
{
    const uint8_t* base = reinterpret_cast<const uint8_t*>(cursor->script);
    return base != nullptr && cursor->end != nullptr && cursor->end >= base &&
           static_cast<uint32_t>(cursor->end - base) >= DIRECTOR_HEADER_BYTES &&
           (reinterpret_cast<uintptr_t>(base) & 3u) == 0;
}

}  // namespace

// Filled by a call at start-up, unlike the constexpr arrays above. Static constructors in other
// files could run before it and find zeroed entries, so instructions should not be executed from
// there.
const std::array<DIRECTOR_FUNCTION, DIRECTOR_FUNCTION_COUNT> DIRECTOR_FUNCTION_TABLE = BuildTable();

// Null for a kind out of range, the invalid kind of id 0 included; Director_ArgumentBytes relies
// on that null to refuse such a kind.
const char* Director_KindArguments(uint32_t kind) { return kind < DIRECTOR_KIND_COUNT ? kKindCodes[kind] : nullptr; }

int32_t Director_IsStatusKind(uint32_t kind) { return kind < DIRECTOR_KIND_COUNT && kKindStatus[kind] ? 1 : 0; }

// Ids beyond the table get the same invalid kind as id 0, so a caller has one value to test for
// both.
uint32_t Director_GetSignatureKind(uint32_t id) { return id < DIRECTOR_FUNCTION_COUNT ? static_cast<uint32_t>(kKinds[id]) : static_cast<uint32_t>(DIRECTOR_KIND_INVALID); }

const DIRECTOR_FUNCTION* Director_GetFunction(uint32_t id)
{
    // Id 0 returns an entry, not null: one with the invalid kind and no functions. Null is
    // returned from id 472 upwards.
    return id < DIRECTOR_FUNCTION_COUNT ? &DIRECTOR_FUNCTION_TABLE[id] : nullptr;
}

// Measures the arguments of one instruction without running it or decoding their values. The count
// leaves out the id bytes before p. A kind without arguments gives 0, even with p equal to end, so
// 0 is a valid length and -1 the sign of failure.
int32_t Director_ArgumentBytes(uint32_t kind, const uint8_t* p, const uint8_t* end, uint32_t textCount)
{
    const char* codes = Director_KindArguments(kind);
    if (codes == nullptr || p == nullptr || end == nullptr || p > end) return -1;
    const uint32_t left = static_cast<uint32_t>(end - p);
    uint32_t bytes = 0;
    uint32_t flags = 0;
    for (uint32_t i = 0; codes[i] != 0; ++i) {
        uint32_t n = 0;
        switch (codes[i]) {
            case 'B': n = 1; break;
            case 'F': n = 1; break;
            case 'W':
            case 'T': n = 2; break;
            case 'L':
            case 'R': n = 4; break;
            // Bit i - 1 of the flags byte says whether the optional word at code position i is in
            // the stream. For codes "Fww" and flags 0x02 the first word (bit 0) is absent and the
            // second (bit 1) present, so the arguments take 1 + 0 + 2 = 3 bytes. A w must not come
            // first, as the shift would be negative.
            case 'w': n = (flags & (1u << (i - 1))) != 0 ? 2 : 0; break;
            default: return -1;
        }
        // bytes grows only after this test, so it does not exceed left and the unsigned
        // subtraction cannot wrap. With 3 bytes left and codes "WL", W uses 2, and the 1 that
        // remains is too little for the 4 of L.
        if (left - bytes < n) return -1;
        if (codes[i] == 'F') flags = p[bytes];
        // Checks the index against the count alone; whether the text lies inside the script is
        // tested when the instruction is executed.
        if (codes[i] == 'T' && Director_ReadBe16(p + bytes) >= textCount) return -1;
        bytes += n;
    }
    return static_cast<int32_t>(bytes);
}

// Reads the one or two byte index at the cursor and turns it into a function id through the
// script's own table. Returns 0 for a bad cursor, header, index or table, and then leaves the
// cursor where it was. It moves the cursor past the index alone, so on success the arguments come
// next.
uint32_t Director_ReadFunctionId(DIRECTOR_CURSOR* cursor)
{
    if (cursor == nullptr || cursor->position == nullptr || !ReadScriptHeader(cursor)) return 0;
    const uint8_t* p = cursor->position;
    const uint8_t* end = cursor->end;
    // A zero byte in place of an index gives 0 as well, and the cursor stays on it.
    if (p < reinterpret_cast<const uint8_t*>(cursor->script) || p >= end || *p == 0) return 0;
    uint32_t index = *p++;
    // First bytes below the script's limit announce a second byte. With a limit of 2, the bytes 01
    // 2C give index 0x12C = 300, while 05 is index 5 by itself. Frequent functions can so take one
    // byte, and the limit decides how many two-byte indices there are.
    if (index < cursor->script->functionLimit) {
        if (p >= end) return 0;
        index = index << 8 | *p++;
    }
    const uint8_t* table = reinterpret_cast<const uint8_t*>(cursor->script->functions);
    const uint8_t* base = reinterpret_cast<const uint8_t*>(cursor->script);
    // The index has to fit between the table's start and the end of the script: with 100 bytes
    // left there are 50 entries, and 49 is the last index accepted.
    if (table < base || table > end || (reinterpret_cast<uintptr_t>(table) & 1u) != 0 ||
        static_cast<uint32_t>(end - table) / 2u <= index)
        return 0;
    cursor->position = p;
    // The value comes from the script and may still lie beyond the function table;
    // Director_GetSignatureKind sorts that out.
    return cursor->script->functions[index];
}

// Decodes one instruction and, if execute is set, runs it. The cursor ends up behind the
// instruction whatever status the function returns, so to continue a waiting one the caller has to
// hand in a cursor set to its start again, with first at 0. The arguments are then decoded anew.
// If an argument fails, the cursor is left just behind the id.
int32_t Director_ExecuteInstruction(DIRECTOR_CURSOR* cursor, int32_t execute, int32_t first)
{
    const uint32_t id = Director_ReadFunctionId(cursor);
    const uint32_t kind = Director_GetSignatureKind(id);
    // Covers a failed id read and an id beyond the table, both of which carry the invalid kind.
    // This relies on that kind not being below DIRECTOR_KIND_COUNT. A null cursor also ends here,
    // before it is used below.
    if (kind >= DIRECTOR_KIND_COUNT) return DIRECTOR_STATUS_ABORT;
    const char* codes = kKindCodes[kind];
    const uint8_t* p = cursor->position;
    const uint8_t* end = cursor->end;
    // Cleared so that an optional word missing from the stream reaches the function as 0.
    ARGUMENT args[DIRECTOR_ARGUMENTS_MAX] = {};
    uint32_t flags = 0;
    for (uint32_t i = 0; codes[i] != 0; ++i) {
        const uint32_t left = static_cast<uint32_t>(end - p);
        switch (codes[i]) {
            case 'B':
            case 'F':
                if (left < 1) return DIRECTOR_STATUS_ABORT;
                args[i].u = *p++;
                flags = args[i].u;
                break;
            case 'W':
                if (left < 2) return DIRECTOR_STATUS_ABORT;
                args[i].u = Director_ReadBe16(p);
                p += 2;
                break;
            case 'w':
                // An absent word takes no bytes but keeps its place in args, so the arguments
                // behind it still line up with the function's parameters.
                if ((flags & (1u << (i - 1))) != 0) {
                    if (left < 2) return DIRECTOR_STATUS_ABORT;
                    args[i].u = Director_ReadBe16(p);
                    p += 2;
                }
                break;
            case 'L':
                if (left < 4) return DIRECTOR_STATUS_ABORT;
                args[i].l = static_cast<int32_t>(Director_ReadBe32(p));
                p += 4;
                break;
            case 'R':
                if (left < 4) return DIRECTOR_STATUS_ABORT;
                args[i].r = Director_ReadBeFloat(p);
                p += 4;
                break;
            case 'T': {
                if (left < 2) return DIRECTOR_STATUS_ABORT;
                args[i].t = ReadText(cursor->script, end, Director_ReadBe16(p));
                p += 2;
                // A text that cannot be resolved aborts the instruction, even when it is only
                // being skipped. Functions called from here therefore do not get a null text.
                if (args[i].t == nullptr) return DIRECTOR_STATUS_ABORT;
                break;
            }
            default:
                return DIRECTOR_STATUS_ABORT;
        }
    }
    // Moved once all arguments have been read and before the execute test, so skipping and running
    // advance by the same amount.
    cursor->position = p;
    if (!execute) return DIRECTOR_STATUS_DONE;
    const DIRECTOR_FUNCTION& f = DIRECTOR_FUNCTION_TABLE[id];
    const DIRECTOR_FN fn = first ? f.first : f.next;
    // An id without a function for this phase counts as done, so the script goes on and does not
    // wait for something that cannot finish.
    if (fn == nullptr) return DIRECTOR_STATUS_DONE;
    // kind was derived from the same id as the table entry, which is what makes the invoker's cast
    // back to the function type valid.
    const int32_t status = kInvokers[kind](fn, args);
    // A function of a non-status kind may return a value, but it is not a status and must not
    // reach the caller as one.
    return kKindStatus[kind] ? status : static_cast<int32_t>(DIRECTOR_STATUS_DONE);
}

int32_t Director_RunInstruction(DIRECTOR_CURSOR* cursor, int32_t first) { return Director_ExecuteInstruction(cursor, 1, first); }

// The last argument has no effect, since decoding returns before a function is chosen. The result
// is done, or abort if the instruction cannot be decoded.
int32_t Director_SkipInstruction(DIRECTOR_CURSOR* cursor) { return Director_ExecuteInstruction(cursor, 0, 0); }
