// The program's own argv, kept for the DOS services that stand in for the
// program segment prefix.
#pragma once

void SetProgramArguments(int argc, char** argv);
