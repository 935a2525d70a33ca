#pragma once
// The party's closing words, put up by the text's animation.
#include <string>

#include "platform/Reflect.h"

namespace nb {

class Text;

class PartyScene : public Component {
    NB_COMPONENT(PartyScene)
public:
    // Tuning (set in prefabs)
    std::string text = "The End?";

    // Parts (set in prefabs)
    Ref<Text> text1;
    Ref<Text> text2;

    void ChangeText();
};

}  // namespace nb
