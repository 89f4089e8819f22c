#pragma once
// Command-line options of the desktop binary.
