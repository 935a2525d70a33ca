#pragma once
// A stop on the baby-teeth parade's path: sends an arriving figure on to the next stop, or
// takes it off the map at the path's end.
#include "platform/Reflect.h"

namespace nb {

class WorldMapBabyTeethNode : public Component {
    NB_COMPONENT(WorldMapBabyTeethNode)
public:
    Ref<WorldMapBabyTeethNode> nextNode;
    /// The path ends here.
    bool end = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
