// The program's integer is 16-bit signed; truth values are -1 and 0.
#pragma once

#include <cstdint>

using Integer = std::int16_t;

constexpr Integer True = -1;
constexpr Integer False = 0;
