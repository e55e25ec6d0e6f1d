// Filling "{0}", "{1}"... placeholders of a localised text, tolerant of translators' mistakes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tessalo::shell {

// "{n}" becomes argument n; "{{" and "}}" become "{" and "}". A placeholder with no argument, an
// alignment or format part ("{0,5}", "{0:D2}") and any stray brace are kept as written: a text
// with a mistake in it still shows, where a strict formatter would throw in the middle of a frame.
std::string formatComposite(std::string_view format, std::span<const std::string> args);

}  // namespace tessalo::shell
