#include "front_ends/window/sdl_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace kurvato {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool LoadSdlLibrary(const char* file, SdlLibrary& table, std::string& error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : file;
    return false;
  }
  SdlLibrary loaded;
  const char* missing = nullptr;
  auto resolve = [&](auto& function, const char* name) {
    void* address = dlsym(handle, name);
    if (!address && !missing) missing = name;
    // POSIX guarantees that a function's address survives the trip through
    // void*, which dlsym cannot avoid.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
  };
#define KURVATO_SDL_RESOLVE(name) resolve(loaded.name, "SDL_" #name);
  KURVATO_SDL_FUNCTIONS(KURVATO_SDL_RESOLVE)
#undef KURVATO_SDL_RESOLVE
  if (missing) {
    error = std::string(file) + " has no " + missing + " (SDL 2.0.18 or later is needed)";
    dlclose(handle);
    return false;
  }
  table = loaded;
  return true;
}

const SdlLibrary* Sdl(std::string& error) {
  struct Loaded {
    SdlLibrary table;
    bool ok = false;
    std::string why;
  };
  // One attempt per run: a library that was not there will not appear.
  static const Loaded loaded = [] {
    Loaded l;
    l.ok = LoadSdlLibrary(kSdlLibraryFile, l.table, l.why);
    return l;
  }();
  if (!loaded.ok) error = loaded.why;
  return loaded.ok ? &loaded.table : nullptr;
}

void SilenceAlsa() {
  // Kept loaded: the handler is set inside it for the rest of the run.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
    reinterpret_cast<SetErrorHandler>(set)(IgnoreAlsaError);
  }
}

}  // namespace kurvato
