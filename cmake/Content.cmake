# Puts the content beside the programs: scenes and sounds as links, pictures baked from their drawings.

set(content_source ${PROJECT_SOURCE_DIR}/content)
set(content_built ${PROJECT_BINARY_DIR}/content)
set(stamp_folder ${PROJECT_BINARY_DIR}/baked)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)

file(MAKE_DIRECTORY ${content_built})
foreach(folder scenes sound)
    file(CREATE_LINK ${content_source}/${folder} ${content_built}/${folder} SYMBOLIC)
endforeach()

file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${content_source}/art ${content_source}/art/*.svg)
file(GLOB_RECURSE export_lists CONFIGURE_DEPENDS ${content_source}/art/*.yaml)
file(GLOB baker_sources ${PROJECT_SOURCE_DIR}/tools/bake/*.cpp)
list(TRANSFORM drawings REPLACE "\\.svg$" "")

set(stamps)
foreach(name ${drawings})
    set(drawing ${content_source}/art/${name})
    set(stamp ${stamp_folder}/${name}.stamp)
    set(inputs ${drawing}.svg ${baker_sources})
    if(${drawing}.yaml IN_LIST export_lists)
        list(APPEND inputs ${drawing}.yaml)
    endif()
    get_filename_component(folder ${stamp} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND bake ${drawing}.svg ${content_built}/art/${name}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${inputs}
        COMMENT "Baking ${name}"
        VERBATIM)
    list(APPEND stamps ${stamp})
endforeach()
add_custom_target(content ALL DEPENDS ${stamps})

# The pictures of a drawing that is gone must go too, or a scene could still show them on this machine only.
file(GLOB_RECURSE baked RELATIVE ${stamp_folder} ${stamp_folder}/*.stamp)
list(TRANSFORM baked REPLACE "\\.stamp$" "")
foreach(name ${baked})
    if(NOT name IN_LIST drawings)
        set(base ${content_built}/art/${name})
        set(exports)
        if(NOT IS_DIRECTORY ${content_source}/art/${name})
            file(GLOB exports ${base}/*.png ${base}/*.pic)
        endif()
        file(REMOVE ${stamp_folder}/${name}.stamp ${base}.png ${base}.pic ${exports})
    endif()
endforeach()
