/*
 * Sets point filtering on the texture of the text's font when starting; without a text, font or
 * sheet it does nothing.
 */
#include "menu/FontFilterPoint.h"

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(FontFilterPoint, Component) {}

void FontFilterPoint::Start() {
    auto* text = GetComponent<Text>();
    if (text && text->font && text->font->sheet) text->font->sheet->texture->SetPointFilter(true);
}

}  // namespace nb
