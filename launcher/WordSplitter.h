// Cuts the command tail into words. Blank, slash and hyphen end a word, so
// /t:5, -t:5 and t:5 are the same word; nothing else is a separator.
#pragma once

#include <vector>

#include "common/Integer.h"
#include "common/Text.h"

// words must hold max empty elements; words[i - 1] receives word i. Scanning
// stops as soon as word number max has its first character.
void SplitWords(const Text& tail, Integer& count, std::vector<Text>& words, Integer& max);
