#include "platform/framework/SaveFile.h"

#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The longest file name most file systems take.
constexpr std::size_t kNameMax = 255;
constexpr std::string_view kTempSuffix = ".XXXXXX";

// The file behind target, following links: a dangling one leads to the
// name it holds, which the save then makes, so that the link stays.
std::string RealTarget(const std::string& target)
{
    const files::Place place = files::Locate(target);
    return place.error == 0 ? place.path.string() : target;
}

// A hidden name beside target: "." + its name (shortened to fit) + suffix.
std::string TempPattern(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = "." + (slash == std::string::npos ? target : target.substr(slash + 1));
    name.resize(std::min(name.size(), kNameMax - kTempSuffix.size()));
    return folder + name + std::string(kTempSuffix);
}

// The mode a new file gets: everyone may read and write, less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder's entry of the rename reaches the disk too; a failure here
// loses nothing that the rename did not already keep.
void SyncFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CSaveFile::~CSaveFile() { Abandon(); }

int CSaveFile::Open(const std::string& target)
{
    m_strTarget = RealTarget(target);
    std::string pattern = TempPattern(m_strTarget);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    m_strTemp = pattern;
    struct stat existing {};
    const bool bExists = ::stat(m_strTarget.c_str(), &existing) == 0;
    // The owner first: a change of owner clears the set-id bits that the mode then gives back.
    if (bExists)
        files::KeepOwner(fd, m_strTarget);
    const mode_t mode = bExists ? existing.st_mode & 07777 : NewFileMode();
    if (::fchmod(fd, mode) != 0 || (m_pFile = ::fdopen(fd, "wb")) == nullptr) {
        const int error = errno;
        ::close(fd);
        Abandon();
        return error;
    }
    return 0;
}

int CSaveFile::Commit(int nWriteError)
{
    int error = nWriteError;
    errno = 0;
    if (error == 0 && (std::fflush(m_pFile) != 0 || ::fsync(::fileno(m_pFile)) != 0))
        error = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(std::exchange(m_pFile, nullptr)) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (error == 0 && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Abandon();
        return error;
    }
    m_strTemp.clear();
    SyncFolderOf(m_strTarget);
    return 0;
}

void CSaveFile::Abandon()
{
    if (m_pFile != nullptr)
        std::fclose(std::exchange(m_pFile, nullptr));
    if (!m_strTemp.empty())
        ::unlink(m_strTemp.c_str());
    m_strTemp.clear();
}
