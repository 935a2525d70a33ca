#include "platform/LogOnce.h"

#include <set>
#include <string>

#include "platform/Files.h"

namespace nb {

void LogOnce(std::initializer_list<std::string_view> parts) {
    static std::set<std::string, std::less<>> seen;
    static std::string line;  // reused, so a repeated line allocates nothing
    line.clear();
    for (std::string_view p : parts) line += p;
    if (seen.count(line)) return;
    seen.insert(line);
    Log(line);
}

}  // namespace nb
