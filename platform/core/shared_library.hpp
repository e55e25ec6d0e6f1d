// Libraries opened at their first use instead of at the program's start, and the calls taken from
// them by name: what a first frame does not need costs it nothing.
#pragma once

#include <string>

// A macro's value as text: library file names and versioned call names are spelled from the
// libraries' own header macros (TESSALO_SPELLED_OUT(OPENSSL_VERSION_MAJOR) is "3").
#define TESSALO_SPELLED_OUT_(x) #x
#define TESSALO_SPELLED_OUT(x) TESSALO_SPELLED_OUT_(x)

namespace tessalo::core {

// Opens the library (every symbol bound now, none shared with later libraries); null when it cannot,
// with the loader's reason in `error`.
void* openLibrary(const char* file, std::string& error);

// The call `name` of an open library, typed as `to`; false when the library lacks it.
bool bindCall(void* library, const char* name, void*& to);
template <class F>
bool bindCall(void* library, const char* name, F& to) {
  void* found = nullptr;
  if (!bindCall(library, name, found)) return false;
  to = reinterpret_cast<F>(found);
  return true;
}

}  // namespace tessalo::core
