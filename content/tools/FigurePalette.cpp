#include "content/tools/FigurePalette.h"

namespace tools {

Colour FigurePalette::colour(int swatch) {
    switch (swatch) {
        case Skin: return rgb(226, 218, 204);      // the mother's pale face and hands
        case Dress: return rgb(30, 22, 24);        // dark, nearly black
        case Hair: return rgb(10, 8, 8);
        case White: return rgb(238, 240, 245);     // Velmora's dress and skin
        case Blood: return rgb(120, 8, 8);
        case Eye: return rgb(4, 2, 2);
        case BabySkin: return rgb(196, 170, 160);  // greyish pink
        case Teeth: return rgb(220, 210, 170);
        case Brass: return rgb(228, 186, 86);      // keys, the books' gilt: bright, to catch the flashlight
        case Leather: return rgb(110, 26, 18);     // book covers
        case Paper: return rgb(226, 214, 186);     // the books' page edges
        default: return rgb(255, 0, 255);
    }
}

}  // namespace tools
