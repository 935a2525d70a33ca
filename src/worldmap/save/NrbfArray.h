#pragma once
// The save files' stream format: MS-NRBF holding exactly one array of primitives, either a
// one-dimensional array (an ArraySinglePrimitive record) or a rectangular two-dimensional one
// (a BinaryArray record). Nothing else of the format is read or written.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nb {

/// The element types the save files use, by their MS-NRBF primitive type codes.
enum class NrbfPrimitive : std::uint8_t { Boolean = 0x01, Int32 = 0x08, Single = 0x0B };

/// A rectangular array of booleans, stored row by row (the column index varies fastest).
struct NrbfBoolMatrix {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<bool> cells;

    bool At(std::int32_t row, std::int32_t column) const {
        return cells[static_cast<std::size_t>(row) * columns + column];
    }
};

/// The whole stream for a one-dimensional array: header, array record, elements, message end.
/// T is bool, std::int32_t or float.
template <class T>
std::vector<unsigned char> EncodeNrbfArray(const std::vector<T>& elements);

/// The whole stream for a rectangular boolean array; `cells` must hold rows × columns values.
std::vector<unsigned char> EncodeNrbfBoolMatrix(const NrbfBoolMatrix& matrix);

/// Reads a stream written by EncodeNrbfArray<T>. Anything else (another record or element
/// type, a cut-off or overlong stream, a length the bytes cannot hold) gives nullopt and a
/// short reason in `fault`. Never reads outside `bytes`; allocates only for elements present.
template <class T>
std::optional<std::vector<T>> DecodeNrbfArray(std::span<const unsigned char> bytes,
                                              std::string_view& fault);

/// Reads a stream written by EncodeNrbfBoolMatrix, with the same guarantees.
std::optional<NrbfBoolMatrix> DecodeNrbfBoolMatrix(std::span<const unsigned char> bytes,
                                                   std::string_view& fault);

}  // namespace nb
