# libical as the target qm_libical; code includes <libical/ical.h>.
#  - MinGW build: the static libraries that scripts/build-libical.sh made in
#    build/libical-mingw. Their time_t is 64 bits wide (__MINGW_USE_VC2005_COMPAT),
#    which libical's API passes by value and in struct icaltime_span, so the
#    whole program must be compiled with that definition (add_compile_definitions),
#    not only what links qm_libical; the target carries it to catch a target
#    that misses it. QM_LIBICAL_ZONEINFO_DIR names libical's zone files, which
#    it reads at run time on Windows: ship them, and call set_zone_directory().
#  - Native build: Debian's libical-dev, through pkg-config. It reads the
#    system's zone data (/usr/share/zoneinfo) instead.
if(WIN32)
  set(QM_LIBICAL_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build/libical-mingw
      CACHE PATH "Prefix of the MinGW build of libical (scripts/build-libical.sh)")
  if(NOT EXISTS ${QM_LIBICAL_PREFIX}/.quelmaris-libical)
    message(FATAL_ERROR "No MinGW build of libical in ${QM_LIBICAL_PREFIX}: run scripts/build-libical.sh")
  endif()
  add_library(qm_libical INTERFACE IMPORTED)
  # Dependents before what they use: icalss and icalvcal need ical.
  foreach(part icalss icalvcal ical)
    add_library(qm_libical_${part} STATIC IMPORTED)
    set_target_properties(qm_libical_${part} PROPERTIES
      IMPORTED_LOCATION ${QM_LIBICAL_PREFIX}/lib/lib${part}.a)
    target_link_libraries(qm_libical INTERFACE qm_libical_${part})
  endforeach()
  # winpthreads for its locks (the -posix driver adds it too); kernel32 and
  # msvcrt come by default.
  target_link_libraries(qm_libical INTERFACE pthread)
  target_include_directories(qm_libical INTERFACE ${QM_LIBICAL_PREFIX}/include)
  target_compile_definitions(qm_libical INTERFACE
    __MINGW_USE_VC2005_COMPAT
    LIBICAL_ICAL_STATIC_DEFINE LIBICAL_ICALSS_STATIC_DEFINE LIBICAL_VCAL_STATIC_DEFINE)
  set(QM_LIBICAL_ZONEINFO_DIR ${QM_LIBICAL_PREFIX}/share/libical/zoneinfo)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QM_LIBICAL_PC REQUIRED IMPORTED_TARGET libical)
  add_library(qm_libical INTERFACE IMPORTED)
  target_link_libraries(qm_libical INTERFACE PkgConfig::QM_LIBICAL_PC)
endif()
