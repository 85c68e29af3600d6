# Third-party libraries. Only engine/ links them (and app/ its command-line parser, CLI11);
# scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)            # single precision
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(RecastNavigation::${lib} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
find_package(pugixml REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)    # off-screen OpenGL; only vm_engine_render_gl links it
find_package(TinyGLTF REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 REQUIRED)                                        # header-only; one file of app/ includes it

if(VM_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(VM_BENCH)
  find_package(benchmark REQUIRED)
endif()
