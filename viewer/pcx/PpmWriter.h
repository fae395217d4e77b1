// Writing a decoded picture as a binary (P6) PPM file, maximum value 255.
#pragma once

#include <string>

#include "viewer/pcx/PcxDecoder.h"

// The whole file's bytes.
std::string EncodePpm(const PcxPicture& picture);
