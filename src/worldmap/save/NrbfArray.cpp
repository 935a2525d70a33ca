/*
 * Writes and reads byte streams that hold one array of primitives. A Writer appends the fields to
 * a buffer in call order; a Reader walks the same fields in the same order and stops at the first
 * that differs. An encoder and its decoder therefore have to change together. A decoder hands out
 * its array after the end mark has been checked too, so a damaged tail refuses the whole stream.
 */
#include "worldmap/save/NrbfArray.h"

#include <bit>
#include <cassert>

namespace nb {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kBinaryArray = 0x07;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kArraySinglePrimitive = 0x0F;
constexpr std::uint8_t kRectangular = 0x02;
constexpr std::uint8_t kPrimitiveElements = 0x00;
// The array is the stream's root and its only object.
constexpr std::int32_t kObjectId = 1;
constexpr std::int32_t kNoHeaders = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// Left undefined here, so a type without a specialisation does not compile. `size` is the number
// of bytes an element takes in the stream, which Room needs, and not sizeof(T).
template <class T>
struct Element;
template <>
struct Element<bool> {
    static constexpr NrbfPrimitive type = NrbfPrimitive::Boolean;
    static constexpr std::size_t size = 1;
};
template <>
struct Element<std::int32_t> {
    static constexpr NrbfPrimitive type = NrbfPrimitive::Int32;
    static constexpr std::size_t size = 4;
};
template <>
struct Element<float> {
    static constexpr NrbfPrimitive type = NrbfPrimitive::Single;
    static constexpr std::size_t size = 4;
};

// Builds one stream in memory without padding. Finish moves the buffer out, so a Writer is good
// for a single stream.
class Writer {
public:
    void Byte(std::uint8_t v) { out_.push_back(v); }
    void Int32(std::int32_t v) { Word(static_cast<std::uint32_t>(v)); }
    void Put(bool v) { Byte(v ? 1 : 0); }
    void Put(std::int32_t v) { Int32(v); }
    // Stores the bit pattern, so the value comes back exactly: 1.0f is 0x3F800000 and is written
    // as 00 00 80 3F.
    void Put(float v) { Word(std::bit_cast<std::uint32_t>(v)); }

    void Header() {
        Byte(kSerializedStreamHeader);
        Int32(kObjectId);
        Int32(kNoHeaders);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
    }
    std::vector<unsigned char> Finish() {
        Byte(kMessageEnd);
        return std::move(out_);
    }

private:
    // Lowest byte first, whatever the machine's own byte order: 300 is 0x12C and becomes 2C 01 00
    // 00.
    void Word(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(v >> shift));
    }
    std::vector<unsigned char> out_;
};

// Every step checks its bytes are there first; a refusal names the first thing found wrong.
class Reader {
public:
    Reader(std::span<const unsigned char> bytes, std::string_view& fault)
        : bytes_(bytes), fault_(fault) {}

    bool Header() {
        std::uint8_t record = 0;
        if (!Byte(record)) return false;
        if (record != kSerializedStreamHeader) return Fail("is not a serialization stream");
        // The && chain stops at the first mismatch, so a later check cannot replace the reason
        // already in `fault_`.
        return Int32Is(kObjectId, "has an unexpected stream header") &&
               Int32Is(kNoHeaders, "has an unexpected stream header") &&
               Int32Is(kMajorVersion, "has an unexpected stream header") &&
               Int32Is(kMinorVersion, "has an unexpected stream header");
    }
    bool Record(std::uint8_t type) {
        return ByteIs(type, "holds another record type") &&
               Int32Is(kObjectId, "holds an unexpected object id");
    }
    bool ByteIs(std::uint8_t expected, std::string_view why) {
        std::uint8_t v = 0;
        if (!Byte(v)) return false;
        return v == expected || Fail(why);
    }
    bool Int32Is(std::int32_t expected, std::string_view why) {
        std::int32_t v = 0;
        if (!Int32(v)) return false;
        return v == expected || Fail(why);
    }
    // Negative lengths must stop here, because Room tests an upper limit alone. Rows of -2 and
    // columns of -3 would otherwise multiply to a plausible 6.
    bool Length(std::int32_t& v) { return Int32(v) && (v >= 0 || Fail("has a negative length")); }
    // Checked before anything is allocated, so a huge length costs nothing.
    bool Room(std::int64_t count, std::size_t size) {
        // Dividing the bytes left avoids a product that could overflow: 10 bytes left at size 4
        // allow 2 elements. The end mark's byte is not held back here; when elements use it up,
        // End fails.
        if (count > static_cast<std::int64_t>(Remaining() / size))
            return Fail("has lengths that run past its end");
        return true;
    }
    bool Get(bool& v) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        // Put writes just 0 or 1, so another value means damage and is not read as true.
        if (b > 1) return Fail("holds a boolean that is neither 0 nor 1");
        v = b == 1;
        return true;
    }
    bool Get(std::int32_t& v) { return Int32(v); }
    bool Get(float& v) {
        std::uint32_t w = 0;
        if (!Word(w)) return false;
        v = std::bit_cast<float>(w);
        return true;
    }
    bool End() {
        if (!ByteIs(kMessageEnd, "lacks its message end")) return false;
        return Remaining() == 0 || Fail("has bytes after its message end");
    }

private:
    // Cannot wrap below zero: Byte and Word compare with it before they advance `pos_`.
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    // Points the caller's view at `why` without copying the text, so pass string literals, which
    // outlive the Reader. Returning false lets a check end in `|| Fail(...)`.
    bool Fail(std::string_view why) {
        fault_ = why;
        return false;
    }
    bool Byte(std::uint8_t& v) {
        if (Remaining() < 1) return Fail("is cut off");
        v = bytes_[pos_++];
        return true;
    }
    bool Word(std::uint32_t& v) {
        if (Remaining() < 4) return Fail("is cut off");
        v = 0;
        // The cast comes before the shift because a byte promotes to signed int, where shifting
        // 0x80 or more by 24 reaches the sign bit. FF FF FF FF gives 0xFFFFFFFF, which Int32 turns
        // into -1.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
        return true;
    }
    bool Int32(std::int32_t& v) {
        std::uint32_t w = 0;
        if (!Word(w)) return false;
        v = static_cast<std::int32_t>(w);
        return true;
    }

    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
    std::string_view& fault_;
};

}  // namespace

template <class T>
std::vector<unsigned char> EncodeNrbfArray(const std::vector<T>& elements) {
    Writer out;
    out.Header();
    out.Byte(kArraySinglePrimitive);
    out.Int32(kObjectId);
    // The length field is a signed 32-bit number, so at most 2,147,483,647 elements fit. For two
    // booleans the stream is 30 bytes: 17 of header, 10 up to the type code, 2 elements and the
    // end mark.
    out.Int32(static_cast<std::int32_t>(elements.size()));
    out.Byte(static_cast<std::uint8_t>(Element<T>::type));
    for (T e : elements) out.Put(e);
    return out.Finish();
}

std::vector<unsigned char> EncodeNrbfBoolMatrix(const NrbfBoolMatrix& matrix) {
    // The stream carries rows and columns but no cell count. With a mismatch the decoder would
    // look for the end mark in the wrong place and refuse the stream.
    assert(matrix.cells.size() == static_cast<std::size_t>(matrix.rows) * matrix.columns);
    Writer out;
    out.Header();
    out.Byte(kBinaryArray);
    out.Int32(kObjectId);
    out.Byte(kRectangular);
    // The rank, which tells how many lengths follow.
    out.Int32(2);
    out.Int32(matrix.rows);
    out.Int32(matrix.columns);
    out.Byte(kPrimitiveElements);
    out.Byte(static_cast<std::uint8_t>(NrbfPrimitive::Boolean));
    for (bool cell : matrix.cells) out.Put(cell);
    return out.Finish();
}

template <class T>
std::optional<std::vector<T>> DecodeNrbfArray(std::span<const unsigned char> bytes,
                                              std::string_view& fault) {
    Reader in(bytes, fault);
    std::int32_t length = 0;
    // The checks follow the stream's field order. Room comes last, when the bytes left start at
    // the first element, and before the reserve below relies on `length`.
    if (!in.Header() || !in.Record(kArraySinglePrimitive) || !in.Length(length) ||
        !in.ByteIs(static_cast<std::uint8_t>(Element<T>::type), "holds another array type") ||
        !in.Room(length, Element<T>::size))
        return std::nullopt;
    std::vector<T> elements;
    elements.reserve(length);
    for (std::int32_t i = 0; i < length; ++i) {
        T e{};
        // A bad element drops those already read; no partial array is returned.
        if (!in.Get(e)) return std::nullopt;
        elements.push_back(e);
    }
    if (!in.End()) return std::nullopt;
    return elements;
}

std::optional<NrbfBoolMatrix> DecodeNrbfBoolMatrix(std::span<const unsigned char> bytes,
                                                   std::string_view& fault) {
    Reader in(bytes, fault);
    NrbfBoolMatrix matrix;
    if (!in.Header() || !in.Record(kBinaryArray) ||
        !in.ByteIs(kRectangular, "holds another kind of array") ||
        !in.Int32Is(2, "holds an array of another rank") || !in.Length(matrix.rows) ||
        !in.Length(matrix.columns) || !in.ByteIs(kPrimitiveElements, "holds another array type") ||
        !in.ByteIs(static_cast<std::uint8_t>(NrbfPrimitive::Boolean), "holds another array type"))
        return std::nullopt;
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass Room as an empty
    // array. Two non-negative 32-bit lengths cannot overflow here.
    std::int64_t count = static_cast<std::int64_t>(matrix.rows) * matrix.columns;
    // A zero length makes the count 0 and passes whatever the other length is, so a matrix without
    // cells can still name billions of rows. Callers must look at `cells` before looping over
    // them.
    if (!in.Room(count, 1)) return std::nullopt;
    matrix.cells.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        bool cell = false;
        if (!in.Get(cell)) return std::nullopt;
        matrix.cells.push_back(cell);
    }
    if (!in.End()) return std::nullopt;
    return matrix;
}

// The template bodies live in this source file, so other sources can link against these three
// types alone. A further type needs an Element specialisation, Put and Get overloads and its own
// two lines here.
template std::vector<unsigned char> EncodeNrbfArray<bool>(const std::vector<bool>&);
template std::vector<unsigned char> EncodeNrbfArray<std::int32_t>(const std::vector<std::int32_t>&);
template std::vector<unsigned char> EncodeNrbfArray<float>(const std::vector<float>&);
template std::optional<std::vector<bool>> DecodeNrbfArray<bool>(std::span<const unsigned char>,
                                                                std::string_view&);
template std::optional<std::vector<std::int32_t>> DecodeNrbfArray<std::int32_t>(
    std::span<const unsigned char>, std::string_view&);
template std::optional<std::vector<float>> DecodeNrbfArray<float>(std::span<const unsigned char>,
                                                                  std::string_view&);

}  // namespace nb
