# Installs the build tree under ROOT as a distribution does (prefix /usr, staged by DESTDIR) and
# checks that everything a desktop needs is in place, the icons at their nominal sizes.
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(share ${ROOT}/usr/share)
foreach(file ${ROOT}/usr/bin/zentaflorix
             ${share}/applications/${APP_ID}.desktop
             ${share}/metainfo/${APP_ID}.metainfo.xml
             ${share}/man/man6/zentaflorix.6.gz
             ${share}/doc/zentaflorix/copyright)
    if(NOT EXISTS ${file})
        message(SEND_ERROR "not installed: ${file}")
    endif()
endforeach()

foreach(size 16 32 48 64 128 256)
    set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    if(NOT EXISTS ${icon})
        message(SEND_ERROR "not installed: ${icon}")
        continue()
    endif()
    # The signature, then the IHDR chunk: length and type, width and height (big-endian),
    # bit depth and colour type (6 is RGBA).
    file(READ ${icon} header LIMIT 26 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    string(SUBSTRING "${header}" 50 2 colour_type)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size
       OR NOT height EQUAL size OR NOT colour_type STREQUAL "06")
        message(SEND_ERROR "${icon} is not a ${size} by ${size} RGBA PNG")
    endif()
endforeach()
