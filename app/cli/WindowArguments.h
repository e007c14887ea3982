#pragma once

#include <string>
#include <vector>

namespace cli {

// A C-style argument vector for the toolkit, which may take its own options
// out of it and keeps a reference to the count: it must outlive the toolkit.
class WindowArguments {
public:
    WindowArguments(const char* program, const std::vector<std::string>& args);
    WindowArguments(const WindowArguments&) = delete;
    WindowArguments& operator=(const WindowArguments&) = delete;

    int& Count() { return m_count; }
    char** Values() { return m_values.data(); }
    // What is left after the toolkit, without the program name.
    std::vector<std::string> Remaining() const;

private:
    std::vector<std::string> m_storage;
    std::vector<char*> m_values;
    int m_count;
};

} // namespace cli
