#pragma once

#include "tiles/TileFields.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// One field of the tile record as its list declares it, with a change to
// the last entry of it that its readers read.
struct ReadField {
    std::string name;
    FieldUse use;
    // False, leaving the record as it was, when its readers read none of it.
    std::function<bool(Tile&)> alter;
};

// Every field of the list, in its order.
inline std::vector<ReadField> ReadFields()
{
    std::vector<ReadField> fields;
    ForEachTileField([&](const char* name, auto field) {
        using Field = decltype(field);
        fields.push_back({name, Field::use, [](Tile& t) {
                              const int entries = ReadEntries<Field>(t);
                              if (entries == 0)
                                  return false;
                              auto& value = t.*Field::member;
                              auto& entry = [&]() -> auto& {
                                  if constexpr (std::is_array_v<TileFieldType<Field>>)
                                      return value[entries - 1];
                                  else
                                      return value;
                              }();
                              if constexpr (std::is_same_v<std::remove_reference_t<decltype(entry)>, CPoint>)
                                  entry.x += 1;
                              else
                                  entry ^= 1;
                              return true;
                          }});
    });
    return fields;
}
