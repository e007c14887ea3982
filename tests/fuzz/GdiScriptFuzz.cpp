// Arbitrary bytes as a drawing script: parsed and, when they are one, played.
#include "platform/gdi/GdiScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Images named by blit commands come from the drawing corpus, as the seeds expect.
    const std::unique_ptr<GdiScript> script = GdiScript::Parse(text, TAVELO_FUZZ_IMAGES, error);
    if (!script)
        return 0;
    std::vector<std::string> answers;
    script->Play(&answers);
    return 0;
}
