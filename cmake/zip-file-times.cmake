# Run by cpack before it packs: gives every file to be packed the time of
# the sources (see windows-zip.cmake).
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
execute_process(COMMAND touch -h -d @${CPACK_LICH_SOURCE_DATE_EPOCH} ${staged} COMMAND_ERROR_IS_FATAL ANY)
