// ALSA's own error lines: libasound prints several "ALSA lib ..." lines to stderr when it finds no
// sound card, before the audio module can say in one line that sound is off. Not a sound backend.
#pragma once

namespace hv {

// Stops libasound printing its errors, when the library is on the system (SDL then loads the same
// copy); does nothing where it is not. No build or run dependency on ALSA.
void silenceAlsaMessages();

}  // namespace hv
