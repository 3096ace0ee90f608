// Silencing libasound through its error handler, found at run time.
#include "audio/AlsaMessages.h"

#include <dlfcn.h>

namespace hv {

namespace {

// The shape of libasound's snd_lib_error_handler_t.
extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void silenceAlsaMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept loaded: the handler lives in this copy, which SDL's own dlopen shares.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaMessage);
}

}  // namespace hv
