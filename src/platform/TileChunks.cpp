/*
 * Draws a grid of tile ids through cached streaming textures, one per chunk, so tiles are composed
 * on the CPU when a chunk changes or gets a picture, not per frame. Draw drives it: for each chunk
 * in range it settles staleness with HasTiles, gets a texture from TakeSlot, fills it with Paint
 * and copies it to the renderer. Chunk::slot and Slot::chunk index each other, so code that
 * changes one must change the other. Reset sizes the grid and has to come before a Draw.
 */
#include "platform/TileChunks.h"

#include <algorithm>

#include "platform/Render.h"
#include "platform/ScaledBlend.h"
#include "platform/Tilemap.h"

namespace nb {

namespace {

constexpr int kTilePixels = 16;
constexpr int kChunkPixels = TileChunks::kCells * kTilePixels;

// The texel of the tile's image shown at (dx, dy) of its 16 x 16 square: Tiled's flips
// undone (diagonal first, then horizontal, then vertical, as Tiled applies them) and the
// tile's size sampled as SDL's nearest scaling does.
void SourceTexel(uint32_t gid, int dx, int dy, int tileW, int tileH, int& sx, int& sy) {
    constexpr int last = kTilePixels - 1;
    // Undoing runs in reverse, so the swap comes last. With X and diagonal set, (0, 3) becomes
    // (15, 3), then (3, 15); swapping first would give (12, 0).
    if (gid & kTileFlipY) dy = last - dy;
    if (gid & kTileFlipX) dx = last - dx;
    if (gid & kTileFlipDiagonal) std::swap(dx, dy);
    // Steps are 16.16 fixed point, and starting half a step in samples at pixel centres. For an 8
    // px wide tile the step is 0.5, so dx = 3 gives 1.75 and texel 1.
    const Uint64 incX = (Uint64(tileW) << 16) / kTilePixels,
                 incY = (Uint64(tileH) << 16) / kTilePixels;
    sx = static_cast<int>((incX / 2 + dx * incX) >> 16);
    sy = static_cast<int>((incY / 2 + dy * incY) >> 16);
}

}  // namespace

TileChunks::~TileChunks() { DestroyTextures(); }

void TileChunks::DestroyTextures() {
    // SDL frees a renderer's textures along with it, so destroying them here after that would
    // touch freed memory.
    if (rendererGeneration_ == Texture::RendererGeneration())
        for (Slot& s : slots_)
            if (s.texture) SDL_DestroyTexture(s.texture);
    // Otherwise their renderer is gone, and they with it.
    slots_.clear();
}

void TileChunks::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounds up so that a partial chunk gets a place: 40 cells make 3 columns, the last 8 cells
    // wide.
    columns_ = (width + kCells - 1) / kCells;
    rows_ = (height + kCells - 1) / kCells;
    chunks_.assign(size_t(columns_) * rows_, {});
    // The textures stay for reuse. Their owners are dropped because the new chunks all start
    // without a slot.
    for (Slot& s : slots_) s.chunk = -1;
}

void TileChunks::Invalidate(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    chunks_[size_t(y / kCells) * columns_ + x / kCells].stale = true;
}

// In a layer of 40 x 20 cells (3 columns), chunk 5 starts at cell (32, 16) and is cut to 8 x 4.
TileChunks::Area TileChunks::AreaOf(int chunk) const {
    const int x = chunk % columns_ * kCells, y = chunk / columns_ * kCells;
    return {x, y, std::min(kCells, width_ - x), std::min(kCells, height_ - y)};
}

// Uses the same test as Paint, so a nonzero gid that no tileset holds counts as empty in both.
bool TileChunks::HasTiles(const TmxMap& map, const std::vector<uint32_t>& cells, int chunk) const {
    const Area a = AreaOf(chunk);
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x)
            if (map.FindTileset(cells[size_t(y) * width_ + x])) return true;
    return false;
}

bool TileChunks::TakeSlot(SDL_Renderer* renderer, int chunk) {
    int pick = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.chunk < 0) {
            pick = static_cast<int>(i);
            break;
        }
        // Pictures drawn in this frame are passed over, or chunks of one view would keep taking
        // them from each other. When none is left the list grows beyond kKeptSlots.
        if (s.lastDrawn != frame_ && (pick < 0 || s.lastDrawn < slots_[pick].lastDrawn))
            pick = static_cast<int>(i);
    }
    // A picture with an owner is taken over only once kKeptSlots exist; until then a new one is
    // made. On failure no links have changed.
    if (pick < 0 || (slots_[pick].chunk >= 0 && slots_.size() < kKeptSlots)) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kChunkPixels, kChunkPixels);
        if (!t) return false;
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        slots_.push_back({t, -1, 0});
        pick = static_cast<int>(slots_.size() - 1);
    }
    Slot& s = slots_[pick];
    // The old owner need not be marked stale here: without a slot it passes through TakeSlot
    // again, which marks it.
    if (s.chunk >= 0) chunks_[s.chunk].slot = -1;
    s.chunk = chunk;
    chunks_[chunk].slot = pick;
    chunks_[chunk].stale = true;  // the picture holds another chunk's tiles
    return true;
}

// Needs a chunk that has a slot. If the lock fails the chunk stays stale, so the next Draw over it
// tries again.
bool TileChunks::Paint(const TmxMap& map, const std::vector<uint32_t>& cells, int chunk) {
    Chunk& c = chunks_[chunk];
    const Area a = AreaOf(chunk);
    void* locked = nullptr;
    int pitch = 0;
    SDL_Rect area{0, 0, a.w * kTilePixels, a.h * kTilePixels};
    if (SDL_LockTexture(slots_[c.slot].texture, &area, &locked, &pitch) != 0) return false;
    auto row = [&](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + size_t(y) * pitch);
    };
    // Locked memory need not hold the earlier picture, and cells without a tile are skipped below,
    // so it is cleared first.
    for (int y = 0; y < area.h; ++y) std::fill_n(row(y), area.w, 0u);
    bool opaque = true;
    for (int ly = 0; ly < a.h; ++ly) {
        for (int lx = 0; lx < a.w; ++lx) {
            const uint32_t gid = cells[size_t(a.y + ly) * width_ + a.x + lx];
            const TmxMap::TilesetRef* ref = map.FindTileset(gid);
            if (!ref) {
                opaque = false;
                continue;
            }
            const Tileset& ts = *ref->tileset;
            const SDL_Surface* image = ts.image->pixels;
            // The flip bits must go before the subtraction. With firstGid 101, id 107 is index 6;
            // at 4 columns, 16 px tiles, margin 1 and spacing 2 its corner is (37, 19).
            const int index = int((gid & kTileIdMask) - uint32_t(ref->firstGid));
            const int left = ts.margin + index % ts.columns * (ts.tileWidth + ts.spacing);
            const int top = ts.margin + index / ts.columns * (ts.tileHeight + ts.spacing);
            // Cell rows count upwards and texture rows downwards: in a chunk 4 cells high, ly = 0
            // lands at pixel row 48.
            const int toX = lx * kTilePixels, toY = (a.h - 1 - ly) * kTilePixels;
            for (int dy = 0; dy < kTilePixels; ++dy) {
                Uint32* to = row(toY + dy) + toX;
                for (int dx = 0; dx < kTilePixels; ++dx) {
                    int sx = 0, sy = 0;
                    SourceTexel(gid, dx, dy, ts.tileWidth, ts.tileHeight, sx, sy);
                    sx += left;
                    sy += top;
                    Uint32 p = 0;  // past the image's edge nothing is drawn
                    if (sx < image->w && sy < image->h)
                        p = reinterpret_cast<const Uint32*>(
                            static_cast<const Uint8*>(image->pixels) +
                            size_t(sy) * image->pitch)[sx];
                    to[dx] = p;
                    opaque = opaque && (p >> 24) == 0xFF;
                }
            }
        }
    }
    // Reads the locked pixels, so it must run before the unlock.
    ClassifyRows(locked, pitch, area.w, area.h, slots_[c.slot].rows);
    SDL_UnlockTexture(slots_[c.slot].texture);
    c.opaque = opaque;
    c.stale = false;
    return true;
}

// The cell range must lie inside the layer, since chunks_ is indexed without a check.
void TileChunks::Draw(SDL_Renderer* renderer, const TmxMap& map, const std::vector<uint32_t>& cells,
                      int x0, int y0, int x1, int y1, float left, float bottom, Color tint) {
    if (rendererGeneration_ != Texture::RendererGeneration()) {
        DestroyTextures();
        rendererGeneration_ = Texture::RendererGeneration();
        // DestroyTextures emptied slots_, so the old indices would point past its end.
        for (Chunk& c : chunks_) c.slot = -1;
    }
    if (Invisible(tint)) return;
    ++frame_;
    const bool opaqueTint = TintBytes(tint).a == 255;
    for (int ky = y0 / kCells; ky <= y1 / kCells; ++ky) {
        for (int kx = x0 / kCells; kx <= x1 / kCells; ++kx) {
            const int index = ky * columns_ + kx;
            Chunk& c = chunks_[index];
            if (c.stale) {
                c.empty = !HasTiles(map, cells, index);
                if (c.empty && c.slot >= 0) {
                    slots_[c.slot].chunk = -1;
                    c.slot = -1;
                }
                // An empty chunk is settled without painting; others stay stale until Paint
                // succeeds.
                c.stale = !c.empty;
            }
            if (c.empty) continue;
            if (c.slot < 0 && !TakeSlot(renderer, index)) continue;
            if (c.stale && !Paint(map, cells, index)) continue;
            // Taken after TakeSlot, which may grow slots_ and move its elements.
            Slot& slot = slots_[c.slot];
            slot.lastDrawn = frame_;
            TintTexture(slot.texture, tint);
            // Wholly opaque chunks are copied: blending is most of a software frame.
            if (c.opaque && opaqueTint) SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_NONE);
            const Area a = AreaOf(index);
            SDL_Rect src{0, 0, a.w * kTilePixels, a.h * kTilePixels};
            // View y points down, so the chunk's top edge is its highest row: with bottom 320,
            // rows 16 to 19 start at 320 - 20 * 16 = 0.
            SDL_FRect dst{left + float(a.x * kTilePixels),
                          bottom - float((a.y + a.h) * kTilePixels), float(src.w), float(src.h)};
            CopyInRowBands(renderer, slot.texture, nullptr, src, dst, slot.rows.data());
        }
    }
}

}  // namespace nb
