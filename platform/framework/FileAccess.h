#pragma once

#include <cstdio>
#include <string>

// The file system as File Open and File Save meet it, with a POSIX side and
// a Windows side. Paths are UTF-8; failures come back as the framework's
// words for them.

// Opens a regular file for reading, never waiting: a pipe, device or socket
// is refused on a look at the name, and the open does not block should the
// name change meanwhile. Returns the reason of a failure, empty on success.
std::string AfxOpenForReading(const char* path, std::FILE*& file);

// Why path cannot be saved to before anything is written: it names a
// folder or another file that is not a regular one, or cannot be looked
// at. Empty when it is a regular file or does not exist yet.
std::string AfxSaveTargetProblem(const char* path);
