// What the launcher tells the programs it starts, through their environment.
#pragma once

// Set for every program the launcher starts: a launcher that finds it set is
// running under itself (VORKA.EXE or COMSPEC leading back to it) and does not
// start another one.
inline constexpr char LauncherVariable[] = "KOLMIRAS_LAUNCHER";

// Set while the launcher's screen is on the terminal's alternate screen: a
// viewer draws there without switching screens a second time (nested
// switches differ from one terminal to the next).
inline constexpr char AlternateScreenVariable[] = "KOLMIRAS_ALTERNATE_SCREEN";
