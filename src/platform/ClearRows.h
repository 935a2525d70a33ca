#pragma once
// Blended copies that leave out the rows of their source that are wholly clear: the same
// pixels as one copy for less work, as tile pictures and parallax strips are largely sky.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace nb {

/// For each of `h` rows of `w` ARGB8888 pixels from `first`, `pitch` bytes apart: 1 when
/// every pixel of the row is fully clear.
void FindClearRows(const void* first, int pitch, int w, int h, std::vector<uint8_t>& clear);

/// Draws `src` of `texture` at `dst` as SDL_RenderCopyF does, leaving out the bands of rows
/// `clear` marks, for an unscaled blended copy on whole pixels (others are drawn whole).
/// `clear[i]` tells of source row src.y + i; a row clear over all its width may be told so
/// for any part of it. The bands keep the copy's columns and its blend mode (changing a
/// texture's mode makes SDL's software renderer allocate), so each row is blended as the
/// whole copy would blend it.
void CopySkippingClearRows(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                           const SDL_FRect& dst, const uint8_t* clear);

}  // namespace nb
