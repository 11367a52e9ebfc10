#pragma once
// The real side of the file seam (state/file_system.h), which calls the system. It holds no
// state. The program's top (flow/) hands it to Program; the command line uses it directly.

#include "state/file_system.h"

FileSystem& realFileSystem();
