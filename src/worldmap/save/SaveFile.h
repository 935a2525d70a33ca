#pragma once
// What the four save files share: they lie in the data folder, a damaged one is put aside
// rather than overwritten, and every write replaces the old file in one step.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Files.h"

namespace nb {

/// Moves the damaged save file at `path` to `path` + ".damaged", so the fresh file written
/// later does not destroy what a player might recover, and logs one line naming `fault`.
void SetAsideDamagedSave(const std::string& path, std::string_view fault);

/// Reads the save file `slashName` (as "/level.data") from the data folder and hands its bytes
/// to `parse(bytes, fault)`, which returns an optional value. Without a file the result is
/// empty and nothing is opened; a file that cannot be read or that `parse` refuses is set
/// aside (SetAsideDamagedSave) and also reads as empty.
template <class Parse>
auto ReadSaveFile(std::string_view slashName, Parse parse)
    -> std::invoke_result_t<Parse, std::span<const unsigned char>, std::string_view&> {
    std::string path = Files::DataFile(std::string(slashName));
    if (!Files::Exists(path)) return std::nullopt;
    std::string_view fault = "cannot be read";
    if (auto bytes = Files::ReadAll(path)) {
        if (auto value = parse(std::span<const unsigned char>(*bytes), fault)) return value;
    }
    SetAsideDamagedSave(path, fault);
    return std::nullopt;
}

/// Replaces the save file `slashName` with `bytes` through a temporary file, so an
/// interrupted write keeps the old file. False, with a log line, when it could not be written.
bool WriteSaveFile(std::string_view slashName, const std::vector<unsigned char>& bytes);

/// Removes the save file `slashName`; true when there was one to remove.
bool DeleteSaveFile(std::string_view slashName);

}  // namespace nb
