#pragma once
// The party's closing words, put up by the text's animation.
#include <string>

#include "platform/Reflect.h"

namespace nb {

class Text;

class PartyScene : public Component {
    NB_COMPONENT(PartyScene)
public:
    Text* text1 = nullptr;
    Text* text2 = nullptr;
    std::string text = "The End?";

    void ChangeText();
};

}  // namespace nb
