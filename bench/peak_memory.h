// The process's peak memory so far, in megabytes (its peak working set on Windows, its peak
// resident set elsewhere).
#pragma once

double PeakMegabytes();
