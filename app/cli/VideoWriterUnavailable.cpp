#include "app/cli/VideoWriter.h"

// A build without FFmpeg (Windows): the command line refuses video before
// it starts, and a writer opened all the same says why it cannot be.
namespace cli {

bool VideoWriter::Available() { return false; }

VideoWriter::~VideoWriter() = default;

bool VideoWriter::Open(const std::filesystem::path&, const Settings&)
{
    m_error = "video export is Linux-only";
    return false;
}

bool VideoWriter::AddFrame(const render::Image&) { return false; }

bool VideoWriter::Close() { return false; }

} // namespace cli
