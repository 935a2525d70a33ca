#pragma once
// Every windowed run records itself into the data folder, so that a run that went wrong can
// be played again exactly (--replay); only the last few are kept.
#include <string>

namespace nb {

/// The file the next run records into ("runs/run-N.txt" in the data folder, N counting on);
/// older recordings beyond the last few are removed. Empty when the folder cannot be made.
std::string NextRunRecording();

}  // namespace nb
