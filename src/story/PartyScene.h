#pragma once
// The party's closing words, put up by the text's animation.
#include <string>

#include "platform/Reflect.h"

namespace nb {

class Text;

class PartyScene : public Component {
    NB_COMPONENT(PartyScene)
public:
    Ref<Text> text1;
    Ref<Text> text2;
    std::string text = "The End?";

    void ChangeText();
};

}  // namespace nb
