#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An executable's resources as the system loads them, in plain types (the
// tables they are checked against and <windows.h> never meet in one source).
// Texts are UTF-8.
class ExeResources {
public:
    // Loads the file as data, not as a program.
    explicit ExeResources(const std::string& path);
    ~ExeResources();
    ExeResources(const ExeResources&) = delete;
    ExeResources& operator=(const ExeResources&) = delete;

    bool Loaded() const { return m_module != nullptr; }

    // Resource types by the system's numbers.
    enum Type { Icon = 3, Menu = 4, Dialog = 5, String = 6, Accelerators = 9, GroupIcon = 14, Version = 16, Bitmap = 2 };
    // The languages the resource is there in.
    std::vector<unsigned> Languages(Type type, unsigned id) const;
    // The resource's bytes; empty when there is none.
    std::vector<std::uint8_t> Data(Type type, unsigned id) const;

    struct MenuItem {
        std::string text; // empty for a separator
        unsigned command = 0;
        bool bSeparator = false;
    };
    struct Popup {
        std::string text;
        std::vector<MenuItem> items;
    };
    // Through LoadMenuW; empty when it fails.
    std::vector<Popup> MenuOf(unsigned id) const;

    struct Accelerator {
        int modifiers = 0; // 1 Ctrl, 2 Shift, 4 Alt
        bool bVirtualKey = false;
        unsigned key = 0;
        unsigned command = 0;
    };
    // Through LoadAcceleratorsW; empty when it fails.
    std::vector<Accelerator> AcceleratorsOf(unsigned id) const;

    // Through LoadStringW; nothing when the table has no such entry.
    bool StringOf(unsigned id, std::string& text) const;

private:
    void* m_module = nullptr;
};

// The version block of a file, through GetFileVersionInfoW and VerQueryValueW.
class FileVersion {
public:
    explicit FileVersion(const std::string& path);

    bool Found() const { return !m_block.empty(); }
    // The fixed part's fields in order: file version (high, low), product
    // version (high, low), flags mask, flags, system, type, subtype.
    std::vector<std::uint32_t> Fixed() const;
    // The translation entries: language, code page, ...
    std::vector<std::uint16_t> Translation() const;
    // A string of the table named "041103a4" and so on; false when absent.
    bool Value(const std::string& table, const std::string& name, std::string& text) const;

private:
    std::vector<std::uint8_t> m_block;
};
