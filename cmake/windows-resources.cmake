# The version resource and the application manifest of every .exe, from
# windows/program.rc.in and windows/program.manifest.in, with the one-line
# description of each program below. Nothing in them depends on the time or
# the folder of the build, so that the zip stays reproducible.
enable_language(RC)

set(lich_description_monthcal "Lich mot thang duong lich, 5 hang moi hang mot tuan")
set(lich_description_yearcal "Lich 12 thang cua mot nam duong lich")
set(lich_description_cycleyear "Ten can chi cua mot nam")
set(lich_description_lunardate "Doi ngay duong lich ra am lich")
set(lich_description_solardate "Doi ngay am lich ra duong lich")
set(lich_description_lunarcal "Lich mot thang, duoi moi ngay la ngay am lich")
set(lich_description_lunaryear "Cac thang cua mot nam am lich")
set(lich_description_lunarevents "Ngay duong lich cua ngay gio, ngay le theo am lich")

# lich_add_resources(PROGRAM): compiles PROGRAM's resources into it.
function(lich_add_resources program)
    if(NOT DEFINED lich_description_${program})
        message(FATAL_ERROR "${program} has no description in cmake/windows-resources.cmake")
    endif()
    set(LICH_RC_PROGRAM ${program})
    set(LICH_RC_DESCRIPTION "${lich_description_${program}}")
    set(LICH_RC_MANIFEST ${CMAKE_BINARY_DIR}/resources/${program}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/windows/program.manifest.in ${LICH_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/windows/program.rc.in ${CMAKE_BINARY_DIR}/resources/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/resources/${program}.rc)
endfunction()
