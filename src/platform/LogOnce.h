#pragma once
// A debug-log line written at most once per distinct text, for set-up faults that would
// otherwise repeat every frame (an unknown animation parameter, a bad button entry).
#include <initializer_list>
#include <string_view>

namespace nb {

/// Joins the parts into one line and logs it the first time that line is seen. Lines
/// already logged cost no allocation.
void LogOnce(std::initializer_list<std::string_view> parts);

}  // namespace nb
