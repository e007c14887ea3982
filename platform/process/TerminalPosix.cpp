/*
 * Asks isatty about the stream's descriptor; an error counts as no terminal.
 */
#include "platform/process/Terminal.h"

#include <unistd.h>

namespace process {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

} // namespace process
