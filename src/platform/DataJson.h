#pragma once
// The JSON side of data files: parsing with a depth limit, numbers read without undefined
// conversions, and text safe to print whatever bytes the data holds.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/DataError.h"
#include "platform/FieldCodec.h"

namespace nb {

/// JSON as text for messages and the state dump. Bytes that are not UTF-8 (data text may hold
/// any) show as U+FFFD instead of throwing.
std::string JsonText(const nlohmann::json& j);

/// Data files nest objects this deep at most; deeper ones would overflow the stack of every
/// recursive walk (building, dumping, comparing).
constexpr int kMaxJsonDepth = 128;

/// Parses JSON text from a data file. Text that is not JSON, or nests deeper than
/// kMaxJsonDepth, gives a discarded value and `fault` names the problem.
nlohmann::json ParseDataJson(std::string_view text, std::string& fault);

/// The path of an object as the state dump and replays write it.
std::string ObjectPath(const GameObject* object);
GameObject* OwnerOf(Component& c);
int LayerFromName(const std::string& name);  // -1 when unknown
std::string LayerName(int layer);

/// A JSON number as T; a value T cannot hold (out of range, or a fraction for an integer
/// field's float beyond its range) fails instead of converting with undefined behaviour.
template <class T>
T NumberAs(const nlohmann::json& j, BuildContext& ctx) {
    if (!j.is_number() && !j.is_boolean()) ctx.Fail("expected a number, got " + JsonText(j));
    const double d = j.get<double>();
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (!(d >= lo && d <= hi)) ctx.Fail("the number " + JsonText(j) + " is out of range");
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_float()) return j.get<T>();
    }
    return static_cast<T>(d);
}

float ReadFloatAt(const nlohmann::json& j, size_t i, BuildContext& ctx, float fallback);

}  // namespace nb
