/*
 * Show sets the text before activating the banner, so it never appears with the previous level's
 * name; Hide deactivates the whole object.
 */
#include "worldmap/WorldMapLevelTitle.h"

#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(WorldMapLevelTitle, Component) {
    t.Field("label", &WorldMapLevelTitle::label);
    t.Op("Hide", &WorldMapLevelTitle::Hide);
}

void WorldMapLevelTitle::Show(std::string_view name) {
    if (label) label->text = name;
    gameObject()->SetActive(true);
}

void WorldMapLevelTitle::Hide() { gameObject()->SetActive(false); }

}  // namespace nb
