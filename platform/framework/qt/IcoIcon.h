#pragma once

#include <QIcon>

#include <cstdint>
#include <span>

// An icon with every image size that a .ico file holds; null for no file.
QIcon IconFromIco(std::span<const std::uint8_t> ico);
