# A program run from the build tree finds the build's resources through the file the build
# puts beside it (engine/resources/ResourceRoots.h says how it is read): the generated
# resources first, then the authored ones. Installing leaves the file behind, and nothing
# of these folders is compiled into a program.
function(fortydays_resource_roots target)
    file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/resource-roots
         CONTENT "${FORTYDAYS_GENERATED_RESOURCES}\n${FORTYDAYS_SOURCE_RESOURCES}\n")
endfunction()
