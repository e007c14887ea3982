#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The screensaver's settings, kept in the current user's registry under
// the application's key: Software\<key>\Tavelo\Screensaver, the numbers
// Scene and CycleSeconds.
struct ScreensaverSettings {
    // As the screen modes start on Linux.
    static constexpr int kDefaultScene = 6;
    // A screensaver runs long and unwatched: every scene in turn, a minute each.
    static constexpr unsigned kDefaultCycleSeconds = 60;
    static constexpr unsigned kMaxCycleSeconds = 86400;

    int scene = kDefaultScene;
    // 0: the scene stays.
    unsigned cycleSeconds = kDefaultCycleSeconds;

    // What was stored, with each value missing or out of range (a scene the
    // View menu does not have, more than a day) at its default.
    static ScreensaverSettings FromStored(std::optional<std::uint32_t> scene,
                                          std::optional<std::uint32_t> cycleSeconds);
    static ScreensaverSettings Load();
    // False when the registry could not be written.
    bool Save() const;
    // The key, from HKEY_CURRENT_USER.
    static std::string RegistryPath();
};
