#pragma once

#include <cstddef>
#include <cstdint>

// Reads the fuzzer's bytes as a stream of small integers; past the end every
// read gives zero, so any input is a complete sequence of operations.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }

    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }

    std::int32_t I32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(Byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
