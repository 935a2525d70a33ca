#pragma once
// What the four save files share: they lie in the data folder, a damaged one is put aside
// rather than overwritten, one that cannot be read is never written over, and every write
// replaces the old file in one step.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Files.h"

namespace nb {

/// The name of the `number`th set-aside copy of `path` ("level.data.damaged-2").
std::string DamagedCopyName(const std::string& path, long number);

/// Moves the damaged save file at `path` to the next numbered copy (DamagedCopyName), so
/// neither the fresh file written later nor a later damage destroys what a player might
/// recover; the last five copies are kept. Logs one line naming `fault`.
void SetAsideDamagedSave(const std::string& path, std::string_view fault);

/// The bytes of the save file at `path`; empty when there is none, when it is no file (set
/// aside) or when it cannot be read. An unreadable file is kept as it is: one log line says
/// so, and WriteSaveFile and DeleteSaveFile leave it alone until it reads again.
std::optional<std::vector<unsigned char>> ReadSaveBytes(const std::string& path);

/// Reads the save file `slashName` (as "/level.data") from the data folder and hands its bytes
/// to `parse(bytes, fault)`, which returns an optional value. Without a file the result is
/// empty and nothing is opened; a file that `parse` refuses is set aside
/// (SetAsideDamagedSave) and also reads as empty.
template <class Parse>
auto ReadSaveFile(std::string_view slashName, Parse parse)
    -> std::invoke_result_t<Parse, std::span<const unsigned char>, std::string_view&> {
    std::string path = Files::DataFile(std::string(slashName));
    auto bytes = ReadSaveBytes(path);
    if (!bytes) return std::nullopt;
    std::string_view fault = "cannot be read";
    if (auto value = parse(std::span<const unsigned char>(*bytes), fault)) return value;
    SetAsideDamagedSave(path, fault);
    return std::nullopt;
}

/// Replaces the save file `slashName` with `bytes` through a temporary file, so an
/// interrupted write keeps the old file. False, with a log line, when it could not be written;
/// false without one for a file kept because it could not be read.
bool WriteSaveFile(std::string_view slashName, const std::vector<unsigned char>& bytes);

/// Removes the save file `slashName`; true when there was one to remove.
bool DeleteSaveFile(std::string_view slashName);

}  // namespace nb
