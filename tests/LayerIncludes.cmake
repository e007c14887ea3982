# The application's folders include one way: app -> view -> render and
# animation -> tiles -> platform. Fails when a file includes a folder above
# its own. The view's members kept in animation/ by role (the files that
# define CTaveloView:: functions) include the view as its members do.
set(rules
  "tiles:app|view|render|animation|res"
  "render:app|view|animation|res"
  "animation:app|render|view"
  "view:app")
set(found)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}/${folder}")
  endif()
  foreach(source IN LISTS sources)
    set(forbidden "${above}")
    if(folder STREQUAL "animation")
      file(STRINGS ${source} members REGEX "CTaveloView::")
      if(members)
        set(forbidden "app|render")
      endif()
    endif()
    file(STRINGS ${source} lines REGEX "^#include \"(${forbidden})/")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "an include points up the layers:${found}")
endif()
