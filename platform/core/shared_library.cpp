// dlopen and dlsym behind the two calls the lazily loaded libraries need.
#include "platform/core/shared_library.hpp"

#include <dlfcn.h>

namespace tessalo::core {

void* openLibrary(const char* file, std::string& error) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = why ? why : "unknown reason";
  }
  return library;
}

bool bindCall(void* library, const char* name, void*& to) {
  to = library ? dlsym(library, name) : nullptr;
  return to != nullptr;
}

}  // namespace tessalo::core
