// The few ICU calls the text helpers make, from the library opened at their first use.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace tessalo::core::detail {

struct IcuCalls {
  decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
  decltype(&u_strToUTF8WithSub) toUtf8 = nullptr;
  decltype(&u_strToLower) toLower = nullptr;
  decltype(&u_strToUpper) toUpper = nullptr;
  decltype(&ucnv_convert) convert = nullptr;
};

// Null when the library or one of the calls is missing (said once in the log). Any thread.
const IcuCalls* icu();

}  // namespace tessalo::core::detail
