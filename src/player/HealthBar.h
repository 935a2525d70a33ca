#pragma once
// Drawing the hero's health bar in the HUD, shared by the damage (a point lost) and the
// toothpaste pickup (a point gained). Each component holds its own references to the images,
// as the scene sets them.
#include <string_view>
#include <vector>

namespace nb {

class Image;
class Sprite;

/// Whether the scene gave all four images; each missing one is named once in the log.
bool HasHealthBar(std::string_view owner, Image* bar, Image* letter, Image* barFlash,
                  Image* letterFlash);

/// Shows entry `index` of `sprites` on `image`. An index the array has no picture for is a
/// scene fault: said once, and the image keeps the picture it has.
void ShowHealthBarEntry(std::string_view owner, Image* image, const std::vector<Sprite*>& sprites,
                        int index, std::string_view field);

/// Switches both flash overlays on or off.
void ShowHealthBarFlashes(Image* barFlash, Image* letterFlash, bool on);

}  // namespace nb
