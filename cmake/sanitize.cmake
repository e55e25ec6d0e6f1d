# SANITIZE applies to every target, ours and the test programs alike.
if(SANITIZE)
  string(REPLACE "," ";" _sanitizers "${SANITIZE}")
  foreach(s IN LISTS _sanitizers)
    add_compile_options(-fsanitize=${s})
    add_link_options(-fsanitize=${s})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
# A libFuzzer build instruments every target for coverage; only the fuzz programs link the fuzzer.
# Debian's clang 14 cannot emit coroutines with both coverage and the function-type check of
# UndefinedBehaviorSanitizer ("Cannot represent a difference across sections"): that one check is off.
if(TESSALO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
