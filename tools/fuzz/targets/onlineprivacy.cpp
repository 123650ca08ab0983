// The online privacy text: the input is the resource's data, put into a static archive by the
// archive writer and loaded through the privacy handler; the text it leaves is read to its end
// (it must stay terminated inside its buffer), then the archive is unloaded.
#include "common/code/online/onlineprivacy.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/frontend/frontendwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xC0ED0029u;
constexpr NAME_HASH kName = 0x29133u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(FrontEndWriter_PrivacyText(FRONTEND_PRIVACY_TEXT));
    out->push_back(FrontEndWriter_PrivacyText(u"x"));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static ONLINEPRIVACY_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(kName, ONLINEPRIVACY_RESOURCE_TYPE), 0, data, size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("privacy.iff"), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("privacy.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    OnlinePrivacy_ClearText();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    uint32_t length = 0;
    const char16_t* text = OnlinePrivacy_GetText();
    while (length < ONLINEPRIVACY_TEXT_CAPACITY && text[length] != 0) ++length;
    FUZZ_CHECK(length < ONLINEPRIVACY_TEXT_CAPACITY, "the privacy text runs past its buffer");
    FUZZ_CHECK(length <= size / 2, "the text has %u units from %u bytes", length, size);
    env.CheckClean(before, "a privacy text resource");
}

const FUZZ_TARGET kTarget = {"onlineprivacy", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
