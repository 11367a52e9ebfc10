#pragma once
// The real side of the process seam (state/processes.h), which calls the system. It holds no
// state. The program's top (flow/) hands it to Program.

#include "state/processes.h"

Processes& realProcesses();
