# `facet catalogue` with a pens configuration that stops the game: given a resources folder
# whose pens.config lists no pen, it must print one line and exit 1.
# -DFACET=<executable> -DRESOURCES=<the shipped resources> -DWORK=<a scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/resources)
file(COPY ${FACET} DESTINATION ${WORK}/bin)
get_filename_component(exe_name ${FACET} NAME)
file(GLOB shipped RELATIVE ${RESOURCES} ${RESOURCES}/*)
foreach(entry ${shipped})
    if(NOT entry STREQUAL "Configs")
        file(CREATE_LINK ${RESOURCES}/${entry} ${WORK}/resources/${entry} SYMBOLIC)
    endif()
endforeach()
file(COPY ${RESOURCES}/Configs DESTINATION ${WORK}/resources)
file(WRITE ${WORK}/resources/Configs/pens.config "free line\npens_icon,pens_levels,pens_upgrade\n")
execute_process(COMMAND ${WORK}/bin/${exe_name} --data-dir ${WORK}/data
        --resources ${WORK}/resources catalogue
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, not 1; stderr: ${err}")
endif()
if(NOT err MATCHES "pens.config")
    message(FATAL_ERROR "the error does not name pens.config: ${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "printed a catalogue anyway")
endif()
