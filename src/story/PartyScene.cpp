/*
 * Copies one string into both text objects when the animation calls ChangeText; an unset one is
 * skipped.
 */
#include "story/PartyScene.h"

#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(PartyScene, Component) {
    t.Field("text1", &PartyScene::text1);
    t.Field("text2", &PartyScene::text2);
    t.Field("text", &PartyScene::text);
    t.Op("ChangeText", &PartyScene::ChangeText);
}

void PartyScene::ChangeText() {
    if (text1) text1->text = text;
    if (text2) text2->text = text;
}

}  // namespace nb
