// /o:FILE: the first picture that decodes, written as a binary PPM instead of
// being shown. Needs no terminal.
#pragma once

#include "viewer/PatternMatch.h"

#include <string>
#include <vector>

// Decodes the files in order (each page of a DCX file in turn) and writes the
// first picture that decodes to path (see OutputFile.h; "-" is standard
// output), passing its rows on as they are decoded from the file read in
// pieces. Lines about pictures skipped or warned about go to messages.
// SIGINT, SIGTERM and SIGHUP stop the writing, leave nothing behind and are
// left recorded for the caller (TerminalLeaveOnSignal). Returns the exit
// status: 0 when a picture was written.
int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages);
