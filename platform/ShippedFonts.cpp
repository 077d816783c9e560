/*
 * Matches a face name, in lower case, against a short list and returns the font files that stand
 * in for it, from which ShippedFace::File picks one by weight and slant.
 */
#include "platform/ShippedFonts.h"

#include "platform/Strings.h"

namespace bastiron::platform {

ShippedFace ShippedFontsFor(const std::string& face) {
  const std::string key = Lower(face);
  // One file fills all four places, so weight and slant never change the choice here.
  if (key == "impact")
    return {"LiberationSansNarrow-Bold.ttf",
            "LiberationSansNarrow-Bold.ttf",
            "LiberationSansNarrow-Bold.ttf",
            "LiberationSansNarrow-Bold.ttf",
            true,
            0.9};
  if (key == "liberation sans narrow")
    return {"LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Regular.ttf",
            "LiberationSansNarrow-Bold.ttf"};
  if (key == "comic sans ms" || key == "comic neue")
    return {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf", "ComicNeue-Regular.otf", "ComicNeue-Bold.otf"};
  if (key == "courier new" || key == "courier" || key == "liberation mono")
    return {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Regular.ttf",
            "LiberationMono-Bold.ttf"};
  // The one group with slanted files of its own; the others repeat their upright files for italic.
  if (key == "tahoma" || key == "ms sans serif" || key == "microsoft sans serif" || key == "dejavu sans condensed")
    return {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Oblique.ttf",
            "DejaVuSansCondensed-BoldOblique.ttf"};
  if (key == "arial" || key == "liberation sans")
    return {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf",
            "LiberationSans-Bold.ttf"};
  // Names are compared whole, so "Arial Bold" ends here, as does an empty name.
  return {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
}

}  // namespace bastiron::platform
