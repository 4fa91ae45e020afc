# Links the browser build of `facet` into a page: facet.js and facet.wasm, the packaged content
# (resources at /resources, where the game looks, and the interface font) in facet.data, and the
# page's own files from web/.
set(FACET_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
if(NOT EXISTS ${FACET_WEB_FONT})
    message(FATAL_ERROR "the browser build packages ${FACET_WEB_FONT} (fonts-wqy-microhei)")
endif()
set(FACET_WEB_SHELL_DIR ${PROJECT_SOURCE_DIR}/web)
set_target_properties(facet PROPERTIES SUFFIX ".js")
target_link_options(facet PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFETCH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    # The socket calls of the C library (reached from getifaddrs) need these two from C; the
    # page hands an imported save file to the last.
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs,_facet_web_import_save
    -lidbfs.js
    "SHELL:--pre-js ${FACET_WEB_SHELL_DIR}/pre.js"
    "SHELL:--preload-file ${FACET_RESOURCES_DIR}@/resources"
    "SHELL:--preload-file ${FACET_WEB_FONT}@${FACET_WEB_FONT}")
set_property(TARGET facet APPEND PROPERTY LINK_DEPENDS ${FACET_WEB_SHELL_DIR}/pre.js)
