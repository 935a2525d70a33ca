#pragma once
// A tile layer drawn from pictures of 16 x 16 cells each, made when first shown and made
// again only where a cell changed: a frame copies a few chunks instead of every tile.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/RowBands.h"
#include "platform/Types.h"

namespace nb {

class TmxMap;

class TileChunks {
public:
    static constexpr int kCells = 16;  // cells along a side of a chunk
    TileChunks() = default;
    TileChunks(const TileChunks&) = delete;
    TileChunks& operator=(const TileChunks&) = delete;
    ~TileChunks();

    /// Forgets every chunk: the layer now has these many cells.
    void Reset(int width, int height);
    /// The chunk holding the cell is made again before it is next drawn.
    void Invalidate(int x, int y);
    /// Draws the chunks over cells [x0, x1] x [y0, y1] of `cells` (row 0 at the bottom),
    /// the layer's bottom-left corner at view pixel (left, bottom), tinted by `tint`.
    void Draw(SDL_Renderer* renderer, const TmxMap& map, const std::vector<uint32_t>& cells, int x0,
              int y0, int x1, int y1, float left, float bottom, Color tint);

private:
    struct Chunk {
        int slot = -1;  // picture holding it, -1 when it has none
        bool stale = true;
        bool empty = false;   // no tile at all: nothing to draw
        bool opaque = false;  // every pixel fully opaque
    };
    // Pictures are kept for the chunks drawn last, so that a long level does not hold one
    // for every part of it; a picture is reused (not freed) for the next chunk shown.
    struct Slot {
        SDL_Texture* texture = nullptr;
        int chunk = -1;
        unsigned long lastDrawn = 0;
        std::vector<RowKind> rows;  // of the picture painted last
    };
    static constexpr size_t kKeptSlots = 8;  // the view shows at most 3 x 2 chunks

    struct Area {
        int x, y, w, h;  // cells
    };
    Area AreaOf(int chunk) const;
    bool HasTiles(const TmxMap& map, const std::vector<uint32_t>& cells, int chunk) const;
    /// Gives the chunk a picture: a free one, one not drawn this frame, or a new one.
    bool TakeSlot(SDL_Renderer* renderer, int chunk);
    bool Paint(const TmxMap& map, const std::vector<uint32_t>& cells, int chunk);
    void DestroyTextures();

    std::vector<Chunk> chunks_;
    std::vector<Slot> slots_;
    int columns_ = 0, rows_ = 0, width_ = 0, height_ = 0;
    unsigned long frame_ = 0;
    unsigned rendererGeneration_ = 0;
};

}  // namespace nb
