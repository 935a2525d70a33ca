#include "worldmap/save/SaveFile.h"

#include <filesystem>
#include <system_error>

namespace nb {

void SetAsideDamagedSave(const std::string& path, std::string_view fault) {
    std::string aside = path + ".damaged";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    std::string line = "save file " + path + " " + std::string(fault);
    if (error)
        Log(line + "; read as missing, could not be moved aside: " + error.message());
    else
        Log(line + "; read as missing, moved to " + aside);
}

bool WriteSaveFile(std::string_view slashName, const std::vector<unsigned char>& bytes) {
    std::string path = Files::DataFile(std::string(slashName));
    if (Files::WriteAtomic(path, bytes)) return true;
    Log("save file " + path + " could not be written; any old one is kept");
    return false;
}

bool DeleteSaveFile(std::string_view slashName) {
    return Files::Delete(Files::DataFile(std::string(slashName)));
}

}  // namespace nb
