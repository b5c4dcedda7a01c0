# Every target of ours links fortydays_warnings: warnings are errors here.
add_library(fortydays_warnings INTERFACE)
target_compile_options(fortydays_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
