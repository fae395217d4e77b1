#pragma once

#include "common/Integer.h"
#include "common/Text.h"

// found becomes True when a file (not a directory) of that name is in the
// current directory, else False. Only the current directory is searched.
void FileFound(const Text& name, Integer& found);
