/*
 * Keeps the screensaver's scene and cycle time in the registry. Load passes the raw numbers
 * through FromStored, which checks each on its own, so one bad value does not cost the other.
 */
#include "app/ScreensaverSettings.h"

#include "app/TaveloApp.h"
#include "app/cli/SceneCommand.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/win32/RegistrySection.h"
#include "res/Resources.h"

namespace {
constexpr const char* kScene = "Scene";
constexpr const char* kCycleSeconds = "CycleSeconds";
} // namespace

ScreensaverSettings ScreensaverSettings::FromStored(std::optional<std::uint32_t> scene,
                                                    std::optional<std::uint32_t> cycleSeconds)
{
    ScreensaverSettings settings;
    // The bound comes before the cast: 0xFFFFFFFF would otherwise turn into -1.
    if (scene && *scene <= 0x7FFFFFFF && cli::SceneCommand::IsScene(int(*scene)))
        settings.scene = int(*scene);
    // A value above the maximum is dropped for the default, not cut down to the maximum.
    if (cycleSeconds && *cycleSeconds <= kMaxCycleSeconds)
        settings.cycleSeconds = *cycleSeconds;
    return settings;
}

ScreensaverSettings ScreensaverSettings::Load()
{
    const RegistrySection section(RegistryPath());
    return FromStored(section.ReadNumber(kScene), section.ReadNumber(kCycleSeconds));
}

bool ScreensaverSettings::Save() const
{
    const RegistrySection section(RegistryPath());
    // The scene goes first. If the second write fails, the new scene is stored beside the old
    // cycle time.
    return section.WriteNumber(kScene, std::uint32_t(scene)) && section.WriteNumber(kCycleSeconds, cycleSeconds);
}

// Where the framework keeps the application's own settings, under its
// title as CWinApp::SetRegistryKey names it.
std::string ScreensaverSettings::RegistryPath()
{
    return std::string("Software\\") + CTaveloApp::kRegistryKey + "\\" + std::string(res::String(AFX_IDS_APP_TITLE)) +
           "\\Screensaver";
}
