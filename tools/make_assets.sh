#!/usr/bin/env bash
# Builds the content tools and regenerates everything they make under assets/.
#   tools/make_assets.sh           rewrite the generated files in assets/
#   tools/make_assets.sh --check   regenerate into a temporary folder and compare with assets/
# NIBBET_TOOLS_BIN=DIR uses the tools already built in DIR (the test suite's own build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# make_cave_tiles, make_lake, make_meadow, make_castle, make_gulch, make_skies and make_licorice recolour what
# make_tiles and make_backgrounds wrote, and make_icon reads the hero's sheet, so they come after
# the tools they read.
tools=(make_hero make_tiles make_backgrounds make_effects make_fonts make_sounds make_music
       make_hud make_screens make_hazards make_lollipop make_sweet_shifter make_saucer
       make_gumball make_cola make_pickups make_portal make_enemy_sounds make_pickup_sounds
       make_gummy_bear make_boss_sounds
       make_results make_blocks make_worldmap make_title make_story
       make_platforms make_cave_tiles make_lake make_meadow make_icon
       make_fairy make_castle make_menus make_signs
       make_gulch make_skies make_licorice)

if [ -n "${NIBBET_TOOLS_BIN:-}" ]; then
  build="$NIBBET_TOOLS_BIN"
else
  build="${BUILD_DIR:-$root/build/tools}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target "${tools[@]}" make_levels
fi

out="$root/assets"
if [ "${1:-}" = "--check" ]; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
for t in "${tools[@]}"; do "$build/$t" "$out" >/dev/null; done
# The level maps come from the text layouts in tools/levels/.
mkdir -p "$out/levels"
"$build/make_levels" "$root/tools/levels" "$out/levels" >/dev/null

if [ "${1:-}" = "--check" ]; then
  status=0
  while IFS= read -r -d '' f; do
    rel="${f#"$out"/}"
    if ! cmp -s "$f" "$root/assets/$rel"; then
      echo "differs from the tools' output: assets/$rel"
      status=1
    fi
  done < <(find "$out" -type f -print0 | sort -z)
  [ $status -eq 0 ] && echo "assets/ matches the tools' output"
  exit $status
fi
