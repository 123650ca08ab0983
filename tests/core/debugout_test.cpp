/*
 * Checks that debug text is formatted, starts from the first argument on each call and is cut at
 * 1023 characters. Each test gathers the text through a hook that DebugCapture installs for its
 * own lifetime.
 */
#include "core/debugout.h"

#include <string>

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/lib.h"
#include "core/numfmt.h"
#include "host/os/os.h"

namespace {

// Debugger text of the test, with the console flag cleared so that the text goes there.
struct DebugCapture {
    std::string text;
    uint32_t savedConsole;
    DebugCapture() : savedConsole(Lib_GetBootData()->consoleOutput) {
        Lib_GetBootData()->consoleOutput = 0;
        Os_SetDebugOutputHook(&DebugCapture::Hook, this);
    }
    ~DebugCapture() {
        // The hook was given a pointer to this object, so it has to go before the object does;
        // otherwise later output would write into a dead string.
        Os_SetDebugOutputHook(nullptr, nullptr);
        Lib_GetBootData()->consoleOutput = savedConsole;
    }
    static void Hook(const char* t, void* self) { static_cast<DebugCapture*>(self)->text += t; }
};

TEST(DebugOutput, PrintfFormatsWithTheListFromItsStart) {
    DebugCapture capture;
    int32_t count = 3;
    const char16_t* what = u"rims";
    auto args = Fmt_Args(Fmt_Arg(&count), Fmt_Arg(&what));
    EXPECT_EQ(DebugOutput_Printf(u"%d %s\n", args, DEBUG_CATEGORY_DEBUG), 0);
    EXPECT_EQ(DebugOutput_Printf(u"%d %s\n", args, DEBUG_CATEGORY_ASSERT), 0) << "the cursor is reset each time";
    EXPECT_EQ(capture.text, "3 rims\n3 rims\n");
}

TEST(DebugOutput, LongOutputIsCutAtTheBuffer) {
    DebugCapture capture;
    std::u16string format(3000, u'x');
    // The text has no directives, so a null argument list is enough.
    DebugOutput_Printf(format.c_str(), nullptr, DEBUG_CATEGORY_DEBUG);
    EXPECT_EQ(capture.text, std::string(1023, 'x'));
}

}  // namespace
