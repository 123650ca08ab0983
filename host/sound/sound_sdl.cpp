// SDL backend: an audio device at the output rate, stereo float, whose callback pulls the mix.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "host/sound/sound_local.h"

namespace {

struct SDL_SOUND {
    SDL_AudioDeviceID id;
};

void Pull(void* user, Uint8* stream, int length) {
    HostSoundDevice* d = static_cast<HostSoundDevice*>(user);
    float* out = reinterpret_cast<float*>(stream);
    uint32_t frames = static_cast<uint32_t>(length) / (2 * sizeof(float));
    std::lock_guard<std::mutex> guard(d->lock);
    while (frames > 0) {
        uint32_t n = frames < MIX_CHUNK_FRAMES ? frames : MIX_CHUNK_FRAMES;
        Mixer_Render(d, out, n);
        out += 2 * n;
        frames -= n;
    }
}

// Standard error points at the null device for the object's life.
class QUIET_STDERR {
public:
    QUIET_STDERR() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QUIET_STDERR() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QUIET_STDERR(const QUIET_STDERR&) = delete;
    QUIET_STDERR& operator=(const QUIET_STDERR&) = delete;

private:
    int saved_;
};

}  // namespace

bool SoundSdl_Open(HostSoundDevice* d) {
    // The audio libraries under SDL report a missing card on standard error, line by line,
    // before SDL gives up: the probe runs with standard error set aside, and the caller says in
    // one line what it chose.
    QUIET_STDERR quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want = {};
    want.freq = HOSTSOUND_OUTPUT_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    want.userdata = d;
    SDL_AudioSpec have = {};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_SOUND* s = new SDL_SOUND{id};
    d->backendData = s;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SoundSdl_Close(HostSoundDevice* d) {
    SDL_SOUND* s = static_cast<SDL_SOUND*>(d->backendData);
    if (s == nullptr) return;
    SDL_CloseAudioDevice(s->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete s;
    d->backendData = nullptr;
}
