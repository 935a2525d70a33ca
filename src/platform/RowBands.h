#pragma once
// Unscaled blended copies drawn in bands of rows: rows of the source wholly clear are left
// out and rows wholly opaque copied without blending, for the pixels of one blended copy at
// a fraction of the work (tile pictures and parallax strips are largely sky or ground).
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace nb {

enum class RowKind : uint8_t { Clear, Opaque, Mixed };

/// The kind of each of `h` rows of `w` ARGB8888 pixels from `first`, `pitch` bytes apart.
void ClassifyRows(const void* first, int pitch, int w, int h, std::vector<RowKind>& rows);

/// Draws `src` of `texture` at `dst` as SDL_RenderCopyF does with the texture's blend mode,
/// colour and alpha as set, for an unscaled blended copy on whole pixels (others are drawn
/// whole). `rows[i]` tells of source row src.y + i (a row clear or opaque over its whole
/// width is so over any part of it). Opaque rows come from `unblended`, the same pixels in
/// a texture kept in SDL_BLENDMODE_NONE (changing one texture's mode back and forth makes
/// SDL's software renderer allocate), or are blended when it is null. Every band keeps the
/// copy's columns, so each row is blended as the whole copy would blend it.
void CopyInRowBands(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Texture* unblended,
                    const SDL_Rect& src, const SDL_FRect& dst, const RowKind* rows);

}  // namespace nb
