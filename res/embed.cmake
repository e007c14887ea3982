# Turns resource files into C++ sources, one per file:
#   cmake -DSOURCE_DIR=<dir> -DOUTPUT_DIR=<dir> -DFILES="<function>=<path>;..." -P embed.cmake
# Runs on every build but rewrites a source only when its file's content has
# changed, so the compiler sees unchanged sources as up to date. A path that
# does not exist yet gives a function returning an empty span.

# A change to this script rewrites every source too.
file(SHA256 "${CMAKE_CURRENT_LIST_FILE}" script_hash)
string(SUBSTRING "${script_hash}" 0 16 script_hash)

foreach(entry IN LISTS FILES)
  string(REGEX REPLACE "=.*" "" function "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  set(input "${SOURCE_DIR}/${path}")
  set(output "${OUTPUT_DIR}/${function}.cpp")

  if(EXISTS "${input}")
    file(SHA256 "${input}" hash)
    file(SIZE "${input}" size)
  else()
    set(hash "missing")
  endif()
  set(stamp "// ${path} ${hash} ${script_hash}")

  if(EXISTS "${output}")
    file(STRINGS "${output}" first LIMIT_COUNT 1)
    if(first STREQUAL stamp)
      continue()
    endif()
  endif()

  if(hash STREQUAL "missing" OR size EQUAL 0)
    set(body "    return {};\n")
  else()
    file(READ "${input}" hex HEX)
    # One string literal of \x escapes, 32 bytes to a line.
    string(REGEX REPLACE "(................................................................)" "\\1\n" lines "${hex}")
    if(NOT lines MATCHES "\n$")
      string(APPEND lines "\n")
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" lines "${lines}")
    string(REGEX REPLACE "([^\n]+)\n" "        \"\\1\"\n" lines "${lines}")
    string(REGEX REPLACE "\n$" "" lines "${lines}")
    set(body "    static constexpr char data[] =\n${lines};\n    return {reinterpret_cast<const std::uint8_t*>(data), ${size}};\n")
  endif()

  file(WRITE "${output}.tmp"
"${stamp}
#include \"res/Embedded.h\"

std::span<const std::uint8_t> res::embedded::${function}()
{
${body}}
")
  file(RENAME "${output}.tmp" "${output}")
endforeach()
