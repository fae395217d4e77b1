// Asking Linux to back a large, not yet touched buffer with huge pages.
#pragma once

#include <cstddef>

// A decoded picture is written once, front to back, into fresh memory, and
// with 4 KiB pages every page is a fault: for a 36 MB picture that is nine
// thousand of them, huge pages make it a few dozen. Only a hint: where the
// system does not take it nothing changes. Small buffers are left alone.
void AdviseHugePages(void* data, size_t size);
