# The asset and icon generators run on the build machine: a cross build takes them, and the
# built-in game recorded there (tools/demo), from a build of this tree for it
# (scripts/build-windows and scripts/build-web make one).
set(ZF_HOST_BUILD "" CACHE PATH "A build tree for the build machine holding assetgen and icongen")
if(NOT EXISTS ${ZF_HOST_BUILD}/tools/assetgen/assetgen)
    message(FATAL_ERROR "ZF_HOST_BUILD must name a build tree with tools/assetgen/assetgen")
endif()
foreach(tool assetgen icongen)
    add_executable(${tool} IMPORTED)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION
                                             ${ZF_HOST_BUILD}/tools/${tool}/${tool})
endforeach()
