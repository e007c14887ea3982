/*
 * Runs a program to its end in a given folder and returns its exit status with all it wrote. The
 * arguments are converted from UTF-8, quoted and joined into the single command line Windows
 * takes. Standard output and standard error go to two files, which are read once the program has
 * ended and then removed.
 */
#include "tests/cli/TaveloProcess.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace tavelo::test {

namespace fs = std::filesystem;

namespace {

// The first call only measures and the second fills the string. The length is passed explicitly,
// so no terminator is counted.
std::wstring Widen(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as CommandLineToArgvW reads it back.
std::wstring Quote(const std::wstring& arg)
{
    // An empty argument has to be quoted, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote, so elsewhere they are written as they are.
        // One backslash and a quote become three backslashes and a quote: two for the backslash,
        // one to escape the quote.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so trailing backslashes are doubled to keep them from escaping
    // it.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

HANDLE Inheritable(const fs::path& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    // Shared for deletion too: a process the program starts (Wine's COM
    // service, on its first start) may hold its standard handles for longer.
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ProcessResult RunProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder)
{
    // The captured output goes beside the folder, so that the folder holds
    // only what the program wrote.
    const fs::path out = folder.native() + L".out";
    const fs::path err = folder.native() + L".err";
    std::wstring command = Quote(program.native());
    for (const std::string& arg : args)
        command += L" " + Quote(Widen(arg));
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = Inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = Inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION started {};
    ProcessResult result;
    // CreateProcessW may write into the command line, so it needs a mutable buffer. Handle
    // inheritance must be on for the child to use the three standard handles.
    if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                       &started)) {
        WaitForSingleObject(started.hProcess, INFINITE);
        DWORD status = 0;
        if (GetExitCodeProcess(started.hProcess, &status))
            result.status = int(status);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        CloseHandle(handle);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    // With an error code, a file that cannot be removed does not throw and lose the result.
    std::error_code ec;
    fs::remove(out, ec);
    fs::remove(err, ec);
    return result;
}

} // namespace tavelo::test
