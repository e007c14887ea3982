/*
 * Copies the arguments into owned strings and exposes them as a null-terminated array of mutable
 * pointers.
 */
#include "app/cli/WindowArguments.h"

namespace cli {

WindowArguments::WindowArguments(const char* program, const std::vector<std::string>& args)
{
    m_storage.emplace_back(program);
    m_storage.insert(m_storage.end(), args.begin(), args.end());
    // Pointers are taken only once m_storage is complete, since growth could move the strings.
    for (std::string& arg : m_storage)
        m_values.push_back(arg.data());
    m_values.push_back(nullptr);
    m_count = int(m_storage.size());
}

std::vector<std::string> WindowArguments::Remaining() const
{
    return std::vector<std::string>(m_values.begin() + 1, m_values.begin() + m_count);
}

} // namespace cli
