#pragma once
// Dollar amounts in sentences and chart labels, in the report's own masks without their
// padding: "$1,516.96", "$455,085", "-$2,500".

#include <string>

std::string dollarsAndCents(float dollars);  // "$$###,###,###.##"
std::string wholeDollars(float dollars);     // "$$##,###,###"
