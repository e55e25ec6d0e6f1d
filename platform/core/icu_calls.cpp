// ICU is opened when text is first cased or converted: the start of a program does neither, and the
// library with its data is one of the larger ones a start would otherwise map and relocate.
#include "platform/core/icu_calls.hpp"

#include <unicode/uvernum.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/shared_library.hpp"

namespace tessalo::core::detail {

namespace {

// ICU renames its calls after its version (u_strToLower is u_strToLower_72): the headers' own names,
// spelled out, are the ones the library exports.
#define TESSALO_ICU_NAME(name) TESSALO_SPELLED_OUT(name)

constexpr const char* kLibrary = "libicuuc.so." U_ICU_VERSION_SHORT;

}  // namespace

const IcuCalls* icu() {
  static const IcuCalls* loaded = []() -> const IcuCalls* {
    std::string error;
    void* library = openLibrary(kLibrary, error);
    if (!library) {
      Log::error("[Text]cannot load the Unicode library, casing only A to Z: " + error);
      return nullptr;
    }
    static IcuCalls calls;
    const bool all = bindCall(library, TESSALO_ICU_NAME(u_strFromUTF8WithSub), calls.fromUtf8) &&
                     bindCall(library, TESSALO_ICU_NAME(u_strToUTF8WithSub), calls.toUtf8) &&
                     bindCall(library, TESSALO_ICU_NAME(u_strToLower), calls.toLower) &&
                     bindCall(library, TESSALO_ICU_NAME(u_strToUpper), calls.toUpper) &&
                     bindCall(library, TESSALO_ICU_NAME(ucnv_convert), calls.convert);
    if (!all) {
      Log::error("[Text]the Unicode library lacks a call, casing only A to Z");
      return nullptr;
    }
    return &calls;
  }();
  return loaded;
}

}  // namespace tessalo::core::detail
