#pragma once

#include <filesystem>
#include <string>

// Tavelo's resource script for windres, written from the same tables the
// program reads (res/Resources.h): the menu, accelerators, about dialog,
// string table, version block, icon groups and bitmaps, all Japanese.
// The icons and bitmaps are written as files beside the script, which names
// them by their full paths.
class ResourceScript {
public:
    explicit ResourceScript(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The script's text; writes the icon and bitmap files on the way.
    std::string Write() const;

private:
    std::string Menu() const;
    std::string Accelerators() const;
    std::string Dialog() const;
    std::string StringTable() const;
    std::string Version() const;
    std::string Files() const;

    std::filesystem::path m_folder;
};
