/*
 * Swaps health pictures and switches flash overlays on images the caller holds; HasHealthBar has
 * to pass first, because the two drawing functions dereference those images directly.
 */
#include "player/HealthBar.h"

#include <string>

#include "platform/LogOnce.h"
#include "platform/UI.h"
#include "player/SceneReference.h"

namespace nb {

bool HasHealthBar(std::string_view owner, Image* bar, Image* letter, Image* barFlash,
                  Image* letterFlash) {
    // Each is checked, so that every missing one is named.
    const bool b = SceneReference(bar, owner, "healthBarImage");
    const bool l = SceneReference(letter, owner, "hpLetterImage");
    const bool bf = SceneReference(barFlash, owner, "healthBarFlashImage");
    const bool lf = SceneReference(letterFlash, owner, "hpLetterFlashImage");
    return b && l && bf && lf;
}

void ShowHealthBarEntry(std::string_view owner, Image* image, const std::vector<Sprite*>& sprites,
                        int index, std::string_view field) {
    // Entries count from 0 and health from 1: with five sprites, health 5 is index 4, while index
    // 5 or -1 leaves the image alone and is logged as health 6 or 0.
    if (index >= 0 && index < static_cast<int>(sprites.size())) {
        image->sprite = sprites[index];
        return;
    }
    LogOnce({owner, ": ", field, " has no entry for health ", std::to_string(index + 1)});
}

void ShowHealthBarFlashes(Image* barFlash, Image* letterFlash, bool on) {
    barFlash->gameObject()->SetActive(on);
    letterFlash->gameObject()->SetActive(on);
}

}  // namespace nb
