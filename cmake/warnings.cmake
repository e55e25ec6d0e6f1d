# Our own code builds with warnings as errors; third-party headers come in as system includes.
function(tessalo_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Werror)
endfunction()
