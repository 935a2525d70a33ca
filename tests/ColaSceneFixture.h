#pragma once
// Small scenes for the cola hazards: objects built from scene data written in the test, a
// camera, plain square sprites and animator controllers of the test's own, so that clip
// lengths and event times are known exactly and nothing hangs on the creature art; and the
// hero as a level has it, for touches.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "DrawingFixture.h"
#include "HeroLevelFixture.h"
#include "platform/DataJson.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"

namespace nb::test {

class ColaSceneFixture : public HeroLevelFixture {
protected:
    using Values = std::vector<std::pair<std::string, std::string>>;

    /// Builds one node of scene data and brings it in. "$NAME" in the text stands for an
    /// asset written with Asset(), or for a value given in `values`.
    GameObject* Build(const std::string& text, const Values& values = {}) {
        BuildContext ctx("test scene");
        const nlohmann::json node =
            nlohmann::json::parse(Substitute(Substitute(text, values), assets_));
        GameObject* o = BuildNode(world, node, nullptr, ctx);
        ctx.RunDeferred();
        world.Activate({o});
        return o;
    }

    /// Writes a file (after substitution) into the test's own folder; $NAME names it.
    void Asset(const std::string& name, const std::string& file, const std::string& text) {
        assets_.emplace_back(name, folder.Write(file, Substitute(text, assets_)));
    }

    static std::string Num(float v) { return nlohmann::json(v).dump(); }

    GameObject* AddCamera(Vec2 at) {
        GameObject* o = Object("Camera", {at.x, at.y, -10});
        o->AddComponent<Camera>();
        world.Activate({o});
        return o;
    }

    drawing::AssetFolder folder;

private:
    static std::string Substitute(std::string text, const Values& values) {
        for (const auto& [name, value] : values) {
            const std::string key = "$" + name;
            for (size_t at; (at = text.find(key)) != std::string::npos;)
                text.replace(at, key.size(), value);
        }
        return text;
    }

    std::vector<std::pair<std::string, std::string>> assets_{
        {"RED", folder.Solid("red.png", 16, 16, drawing::kRed)},
        {"BLUE", folder.Solid("blue.png", 16, 16, drawing::kBlue)}};
};

}  // namespace nb::test
