/*
 * Turns the platform's file lookup into the launcher's True or False.
 */
#include "launcher/FileFound.h"

#include "platform/Dos.h"

void FileFound(const Text& name, Integer& found) {
    found = True;
    if (!DosFindFirst(name))
        found = False;
}
