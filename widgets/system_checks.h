#pragma once

// True when the system reports a default printer with a non-empty name;
// false when none is configured or the printing system cannot be asked.
bool HasDefaultPrinter();
