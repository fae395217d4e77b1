// Writing a decoded picture as a binary (P6) PPM file, maximum value 255.
#pragma once

#include <string>

#include "viewer/pcx/PcxDecoder.h"

// The header: "P6", width, height and 255, each followed by a newline.
std::string PpmHeader(int width, int height);

// The whole file's bytes: the header, then exactly width * height * 3 bytes.
std::string EncodePpm(const PcxPicture& picture);
