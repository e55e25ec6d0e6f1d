# Our own code builds with warnings as errors; third-party headers come in as system includes.
# g++ 12 at -O2/-O3 reports false overlaps and overflows inside libstdc++'s own string code
# (std::string concatenation after inlining), and values "maybe used uninitialized" inside a
# std::optional that the JSON library's own destructor reads after inlining; those stay warnings,
# never errors, so an optimised build of correct code does not fail.
function(tessalo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds
                             -Wno-error=stringop-overread -Wno-error=maybe-uninitialized>)
endfunction()
