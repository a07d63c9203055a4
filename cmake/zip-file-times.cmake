# Run by cpack once it has packed: packs the same files again with Info-ZIP's
# zip, in the order of their names, each with the time of the sources (see
# windows-zip.cmake) and nothing else of the file system: no owner, no time
# of last access or change, which CPack's zip keeps and the same sources do
# not give twice. The files are staged in CPACK_TEMPORARY_DIRECTORY, the
# zip's top folder.
get_filename_component(root ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT files)
execute_process(COMMAND touch -d @${CPACK_LICH_SOURCE_DATE_EPOCH} ${files}
                WORKING_DIRECTORY ${root} COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE ${package})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D ${package} ${files}
                    WORKING_DIRECTORY ${root} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
