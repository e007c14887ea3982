/*
 * Decodes a whole GIF into memory with giflib and plays it on a single screen buffer. Read draws
 * the images in file order, each over what the earlier ones left, and copies the screen out
 * whenever an image has a delay. Both returns after a successful open close the file first.
 */
#include "tests/cli/GifFrames.h"

#include <gif_lib.h>

#include <cstring>

namespace tavelo::test {

namespace {

bool IsLoopExtension(const SavedImage& image)
{
    // giflib keeps an application extension as two neighbouring blocks, the name and then its
    // data, so the blocks are tested in pairs. Data of 1, 0, 0 is the loop block with a count of
    // zero, meaning for ever; 1, 3, 0 would be three loops and does not match.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1 &&
            data.Bytes[1] == 0 && data.Bytes[2] == 0)
            return true;
    }
    return false;
}

void Draw(const SavedImage& image, const ColorMapObject* map, render::Image& screen)
{
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            const GifColorType c = map->Colors[image.RasterBits[y * desc.Width + x]];
            // The raster is indexed by the image's own width, the target by the screen's. On a
            // 40-pixel-wide screen an image at left 7, top 5 starts at 5 * 40 + 7 = 207.
            screen.pixels[std::size_t(desc.Top + y) * std::size_t(screen.width) + std::size_t(desc.Left + x)] =
                std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
        }
    }
}

} // namespace

std::optional<GifFrames> GifFrames::Read(const std::filesystem::path& path)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return std::nullopt;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    GifFrames result;
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.imageCount = gif->ImageCount;
    render::Image screen {gif->SWidth, gif->SHeight,
                          std::vector<std::uint32_t>(std::size_t(gif->SWidth) * std::size_t(gif->SHeight))};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        result.loopsForever = result.loopsForever || IsLoopExtension(image);
        // An image's own colour table goes before the global one.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (!map)
            continue;
        Draw(image, map, screen);
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // An image without a graphics control block counts as delay 0. Five sub-images with delays
        // 0, 0, 0, 0, 3 thus give one frame of delay 3.
        if (control.DelayTime > 0) {
            result.frames.push_back(screen);
            result.delays.push_back(control.DelayTime);
        }
    }
    DGifCloseFile(gif, &error);
    return result;
}

} // namespace tavelo::test
