# Builds one Windows Installer package of Velk.scr with wixl, then adds the
# rows of additions.sql with msibuild. Run as a script:
#
#   cmake -D ARCH=x64|x86 -D VERSION=1.0.0.21 -D SAVER=Velk.scr -D ICON=velk.ico
#         -D ACTIONS=SaverActions.dll -D PRODUCT_NAME=... -D PUBLISHER=...
#         -D WEBSITE=https://... -D EPOCH=<seconds since 1970>
#         -D OUTPUT=out.msi -D WORK_DIR=<scratch folder> -P make-msi.cmake
#
# The same inputs give the same bytes: the product and package codes follow
# from everything the package is made of (the values above, the bytes of
# its files and of its sources, the tools' version), the files go into the
# cabinet with the time EPOCH, and wixl and msibuild run with the clock
# stopped at EPOCH (faketime), since msitools stamps the package's creation
# and last-saved times with the current time and reads no
# SOURCE_DATE_EPOCH. Any change of the package's bytes changes both codes:
# the package code, since Windows Installer caches a package by it, and the
# product code, so that another build of the same version installs as an
# upgrade of the installed one rather than being refused as another
# package of the same product.
cmake_minimum_required(VERSION 3.25)

foreach(variable ARCH VERSION SAVER ICON ACTIONS PRODUCT_NAME PUBLISHER WEBSITE EPOCH OUTPUT WORK_DIR)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "make-msi: ${variable} is not set")
    endif()
endforeach()
foreach(input SAVER ICON ACTIONS)
    if(NOT EXISTS "${${input}}")
        message(FATAL_ERROR "make-msi: ${${input}} does not exist")
    endif()
endforeach()
# Windows Installer compares only the first three fields of a version, so
# the package carries major.minor.revision, as the version record's text
# does (1.0.0.21 is 1.0.21): a later revision then upgrades an earlier one.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.0\\.([0-9]+)$"
   OR CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_3 GREATER 65535)
    message(FATAL_ERROR "make-msi: VERSION must be major.minor.0.revision within "
        "255.255.0.65535, not ${VERSION}")
endif()
set(package_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
# The upgrade code stays the same for every version of one architecture:
# that is how a later package finds and replaces an earlier one instead of
# being listed beside it.
if(ARCH STREQUAL "x64")
    set(system_dir System64Folder)
    set(template "x64;1033")
    set(upgrade_code 1CC65E51-6EAB-4075-9B1B-9AF906993545)
elseif(ARCH STREQUAL "x86")
    set(system_dir SystemFolder)
    set(template "Intel;1033")
    set(upgrade_code 2A9A0735-6238-42BD-B4EA-1454CD7769D6)
else()
    message(FATAL_ERROR "make-msi: ARCH is x64 or x86, not ${ARCH}")
endif()
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(FAKETIME faketime REQUIRED)
set(here ${CMAKE_CURRENT_LIST_DIR})

if(NOT EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "make-msi: EPOCH is seconds since 1970, not ${EPOCH}")
endif()

# Every code of the package lives in this namespace.
set(namespace 6b1f7b2e-5f7d-4c1e-9d35-0f6a2d8c4e90)
execute_process(COMMAND ${WIXL} --version OUTPUT_VARIABLE tools_version
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(contents "${ARCH} ${VERSION} ${PRODUCT_NAME} ${PUBLISHER} ${WEBSITE} ${EPOCH} wixl ${tools_version}")
foreach(file "${SAVER}" "${ICON}" "${ACTIONS}" "${here}/velk.wxs" "${here}/additions.sql"
        "${CMAKE_CURRENT_LIST_FILE}")
    file(SHA256 "${file}" hash)
    string(APPEND contents " ${hash}")
endforeach()
string(UUID product_code NAMESPACE ${namespace} NAME "product ${contents}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${namespace} NAME "package ${contents}" TYPE SHA1 UPPER)
# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH when it is set.
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP stopped_clock "%Y-%m-%d %H:%M:%S" UTC)
set(at_epoch ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${stopped_clock}")

# The cabinet records each file's modification time; a staged copy with the
# fixed time keeps the build's own time out of the package. wixl finds the
# files that the source names in its working folder.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY_FILE "${SAVER}" "${WORK_DIR}/Velk.scr")
file(COPY_FILE "${ICON}" "${WORK_DIR}/velk.ico")
file(COPY_FILE "${ACTIONS}" "${WORK_DIR}/SaverActions.dll")
execute_process(COMMAND touch -d @${EPOCH} "${WORK_DIR}/Velk.scr" "${WORK_DIR}/velk.ico"
        "${WORK_DIR}/SaverActions.dll"
    COMMAND_ERROR_IS_FATAL ANY)

set(package "${WORK_DIR}/package.msi")
execute_process(
    COMMAND ${at_epoch} ${WIXL} --arch ${ARCH} --output "${package}"
        -D Arch=${ARCH} -D Version=${package_version} -D FileVersion=${VERSION}
        -D "ProductName=${PRODUCT_NAME}" -D "Publisher=${PUBLISHER}" -D "Website=${WEBSITE}"
        -D ProductCode=${product_code} -D PackageCode=${package_code}
        -D UpgradeCode=${upgrade_code}
        "${here}/velk.wxs"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-msi: wixl failed (${status})")
endif()

# The database's code page: every string of the package is in Windows-1252
# (plain ASCII in fact), and Windows Installer reads it so on any system.
file(WRITE "${WORK_DIR}/_ForceCodepage.idt" "\r\n\r\n1252\t_ForceCodepage\r\n")
execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${package}" -i "${WORK_DIR}/_ForceCodepage.idt"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-msi: msibuild could not set the code page (${status})")
endif()

file(STRINGS "${here}/additions.sql" statements REGEX "^[^-]")
foreach(statement IN LISTS statements)
    string(REPLACE "@SYSTEM_DIR@" "${system_dir}" statement "${statement}")
    string(REPLACE "@UPGRADE_CODE@" "${upgrade_code}" statement "${statement}")
    string(REPLACE "@PACKAGE_VERSION@" "${package_version}" statement "${statement}")
    string(REPLACE "@FILE_VERSION@" "${VERSION}" statement "${statement}")
    execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${package}" -q "${statement}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "make-msi: msibuild failed (${status}) on: ${statement}")
    endif()
endforeach()
# wixl gives the package a random revision number, which Windows Installer
# takes as the package code; set the derived one.
execute_process(COMMAND ${at_epoch} ${MSIBUILD} "${package}"
        -s "${PRODUCT_NAME} ${package_version}" "${PUBLISHER}" "${template}" "{${package_code}}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-msi: msibuild could not set the summary information (${status})")
endif()

file(RENAME "${package}" "${OUTPUT}")
file(REMOVE_RECURSE "${WORK_DIR}")
