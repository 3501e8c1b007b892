// SDL2 loaded when a window is opened, not linked: a run without a window
// (a terminal or a key script) then maps none of SDL's libraries, and works
// on a machine without SDL2. SDL's headers give the functions' types.
#pragma once

#include <SDL.h>

#include <string>

namespace kurvato {

// Every SDL function the window uses, by its name without the SDL_ prefix.
#define KURVATO_SDL_FUNCTIONS(X)    \
  X(Init)                           \
  X(InitSubSystem)                  \
  X(Quit)                           \
  X(GetError)                       \
  X(GetCurrentVideoDriver)          \
  X(GetTicks64)                     \
  X(GetDisplayUsableBounds)         \
  X(CreateWindow)                   \
  X(DestroyWindow)                  \
  X(ShowWindow)                     \
  X(GetWindowFlags)                 \
  X(GetWindowSize)                  \
  X(SetWindowSize)                  \
  X(SetWindowMinimumSize)           \
  X(SetWindowFullscreen)            \
  X(MaximizeWindow)                 \
  X(GetWindowSurface)               \
  X(UpdateWindowSurface)            \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(FreeSurface)                    \
  X(FillRect)                       \
  X(UpperBlit)                      \
  X(LockSurface)                    \
  X(UnlockSurface)                  \
  X(ConvertPixels)                  \
  X(StartTextInput)                 \
  X(PollEvent)                      \
  X(WaitEventTimeout)               \
  X(PushEvent)                      \
  X(GetKeyFromName)                 \
  X(GetScancodeFromKey)             \
  X(OpenAudioDevice)                \
  X(CloseAudioDevice)               \
  X(PauseAudioDevice)               \
  X(QueueAudio)

struct SdlLibrary {
#define KURVATO_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  KURVATO_SDL_FUNCTIONS(KURVATO_SDL_MEMBER)
#undef KURVATO_SDL_MEMBER
};

// The file SDL2's shared library has on every Linux system that has it.
inline constexpr const char* kSdlLibraryFile = "libSDL2-2.0.so.0";

// SDL2 from kSdlLibraryFile, loaded on the first call and kept to the end of
// the run. Null, with the reason in error, when it cannot be loaded or lacks
// a function of the list (an SDL2 older than the headers).
const SdlLibrary* Sdl(std::string& error);

// Loads the library in file (a name for the dynamic loader) into table;
// false, with the reason in error, as for Sdl. A library loaded in full is
// never unloaded: SDL keeps threads and handlers of its own.
bool LoadSdlLibrary(const char* file, SdlLibrary& table, std::string& error);

// Sends ALSA's error reports nowhere. Without a sound device, opening SDL's
// audio through ALSA prints them on standard error; SDL loads the same
// libasound, so this holds inside SDL too. Nothing when ALSA is not there.
void SilenceAlsa();

}  // namespace kurvato
